/*
 * Shows a resource download as a moving bar, with a character figure and text that the player can
 * page through meanwhile. Progress and the character list are static, so both can be set while no
 * screen exists. ShowDownloading makes sure the list is built, loads the first figure and only
 * then shows the screen; OnShow connects that figure to the layout. From then on GoNext sets the
 * target, update moves the bar towards it, and Turn and LoadChar change the character. mLock keeps
 * turns from overlapping and ends paging late in the download.
 */
#include "ui/system/UI_Downloading.h"

#include "app/GDefine.h"
#include "app/ScreenCalls.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/Com_L2DCamera.h"
#include "present/CameraEff.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_BackGround.h"
#include "ui/kit/StaticsReset.h"

#include <cmath>
#include <string_view>

// Back to the values at start: tests start each engine anew.
namespace UI_Downloading_cpp {
const StaticsReset kStaticsReset(&UI_Downloading::ResetStatics);
}

namespace UI_Downloading_ScreenCalls {

// The resource download shows its progress on this screen.
[[maybe_unused]] const bool kScreenCallsSet = (
    ScreenCalls::sShowDownloading = &UI_Downloading::ShowDownloading,
    ScreenCalls::sDownloadingShown = [] { return UI_Downloading::Visible(); },
    ScreenCalls::sDownloadingProgress = [](float progress) { UI_Downloading::GoNext(progress); }, true);

}  // namespace UI_Downloading_ScreenCalls

bool UI_Downloading::ScreenCallsSet() { return UI_Downloading_ScreenCalls::kScreenCallsSet; }

namespace UI_Downloading_cpp {

constexpr std::u16string_view kNoTitle = u"Loading...";

// The pick-up ids of the maintenance service's answer: its entry "msg" split at "_". Anything else in the answer
// gives none, and the defaults stand alone.
std::vector<std::string> PickUps(std::string_view body) {
    std::vector<std::string> out;
    const auto json = engine::codec::parseJson(body);
    if (!json || !json->is_object()) {
        engine::log(engine::LogLevel::Warning, "UI_Downloading", "pick-up list: not a JSON object");
        return out;
    }
    const auto msg = json->find("msg");
    if (msg == json->end() || !msg->is_string()) {
        engine::log(engine::LogLevel::Warning, "UI_Downloading", "pick-up list: no text \"msg\"");
        return out;
    }
    const std::string& text = msg->get_ref<const std::string&>();
    std::size_t from = 0;
    // The missing separator after the last piece becomes the end of the text, and empty pieces are
    // dropped. For "101__102" the loop takes 101 from position 0, finds nothing at 4, takes 102
    // from 5, then stops at 9, past the length of 8.
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('_', from), text.size());
        if (end > from) out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

}  // namespace UI_Downloading_cpp

ENGINE_METHODS(UI_Downloading, BtnRightClick, BtnLeftClick)

void UI_Downloading::ResetStatics() {
    mDebugStr.clear();
    mNowProgress = 0.0f;
    mDownloadProgressLog.clear();
    mBgmID = 0;
    mShowCharList.clear();
    // Has to go back together with the list: if it stayed true, BuildCharList would return at once
    // and leave the emptied list empty.
    mIsCharListBuilt = false;
}

// ---- progress ----

void UI_Downloading::GoNext(float progressNum) {
    // Infinite, NaN and negative values become 0. There is no upper limit here; update deals with
    // values above 1.
    mNowProgress = std::isfinite(progressNum) ? (progressNum < 0.0f ? 0.0f : progressNum) : 0.0f;
    mDownloadProgressLog.push_back(mNowProgress);
    SetAddVal();
}

void UI_Downloading::GoNext() {
    LoadProgress::Advance();
    SetAddVal();
}

// Sets the step to a tenth of the remaining distance: with the bar at 0.2 and the target at 0.7 it
// is 0.05, so about ten frames close the gap. The step stays fixed until the next progress report.
// A bar already at or past the target keeps its old step, which update then does not use.
void UI_Downloading::SetAddVal() {
    if (!IsExist()) return;
    UI_Downloading* screen = Inst();
    const engine::Sprite* bar = screen->mProgressBar.get();
    if (bar && bar->fillAmount() < mNowProgress) screen->mAddVal = (mNowProgress - bar->fillAmount()) / 10.0f;
}

void UI_Downloading::update() {
    engine::Sprite* bar = mProgressBar.get();
    if (!IsLoaded() || !bar) return;
    // Above 1 the bar jumps to full; a target of exactly 1 is still reached step by step. The bar
    // is never lowered here.
    if (mNowProgress > 1.0f) {
        bar->setFillAmount(1.0f);
    } else if (bar->fillAmount() < mNowProgress) {
        bar->setFillAmount(bar->fillAmount() + mAddVal);
    }
    if (engine::Label* label = mProgressLabel.get()) {
        std::u16string text = mNowTitleStr + engine::text::format(u"...{0:#0.00}%", bar->fillAmount() * 100.0f);
        if constexpr (GDefine::_Debug) {
            if (!mDebugStr.empty()) text += u"\n" + mDebugStr;
        }
        // Written only when it differs, so an unchanged text does not touch the label every frame.
        if (label->text() != text) label->setText(std::move(text));
    }
    // Past this fill paging stays shut: LoadChar may release the lock, but the next update takes
    // it again while the bar stands that high.
    if (!mLock && bar->fillAmount() > ARROW_LOCK_FILL) mLock = true;
}

// ---- opening ----

FrameTask UI_Downloading::ShowDownloading(std::int32_t titleTextID, std::int32_t bgmID) {
    // Opened without the start-up's list (it was never built, as in a start that skipped it): the defaults, at
    // once, rather than a wait for the maintenance service before the screen shows.
    if (!mIsCharListBuilt) BuildCharList({});
    UI_Downloading* screen = Inst();
    screen->mLock = false;
    mNowProgress = 0.0f;
    mDownloadProgressLog.clear();
    const std::u16string title = GFunction::GetCommStr(titleTextID);
    screen->mNowTitleStr = title.empty() ? std::u16string(UI_Downloading_cpp::kNoTitle) : title;
    // Asks the base class about this instance, since the class has a static Visible of its own. A
    // screen that is already showing keeps its character and music id and gets only a new title
    // and progress.
    if (!screen->UISingleton::Visible()) {
        const engine::Ref<UI_Downloading> self(screen);
        screen->mNowShowCharIdx = 0;
        mBgmID = bgmID;
        const std::uint16_t first = mShowCharList.empty() ? 0 : mShowCharList.front();
        // Set before ShowFigure, which gives up when this no longer matches the character it was
        // asked for. 0 means that there is no figure to show.
        screen->mLoadedCharID = first;
        // The screen opens with its figure already in the view, not with an empty frame filling in later.
        if (first != 0) co_yield screen->ShowFigure(first);
        // The screen may have been destroyed while the figure loaded; the plain pointer may be
        // used again only after this test.
        if (!self) co_return;
    }
    screen->Show(true);
}

FrameTask UI_Downloading::UpdateCharAy() {
    std::vector<std::string> pickUps;
    if (!GDefine::MAINTAIN_URL.empty()) {
        auto request = engine::net::WebRequest::get(GDefine::MAINTAIN_URL + std::string(GDefine::PICKUP_API));
        co_yield request;
        // A failed request only leaves the pick-ups empty. The list is still built below, from the
        // defaults.
        if (request->error().empty()) {
            pickUps = UI_Downloading_cpp::PickUps(request->textUtf8());
        } else {
            engine::log(engine::LogLevel::Warning, "UI_Downloading", "pick-up list: " + request->error());
        }
    }
    BuildCharList(pickUps);
}

// The first build wins. If ShowDownloading has already built the list from the defaults, pick-ups
// that arrive later are ignored.
void UI_Downloading::BuildCharList(const std::vector<std::string>& pickUps) {
    if (mIsCharListBuilt) return;
    for (const std::string& entry : pickUps) {
        const auto id = engine::text::parseInt<std::uint16_t>(std::string_view(entry));
        if (!id) {
            engine::log(engine::LogLevel::Warning, "UI_Downloading", "pick-up list: not a character id: " + entry);
            continue;
        }
        const std::string figure = "L2D" + engine::text::toUtf8(GFunction::GetCharModelID(*id));
        // A pick-up without its figure file is left out without a warning. The defaults below are
        // not tested here; ShowFigure checks for their file when their turn comes.
        if (RMS::Inst()->ChkResFileExists(figure)) mShowCharList.push_back(*id);
    }
    // Pick-ups stand in front, so the screen opens with one of them if there is any. An id that is
    // also a default appears twice in the paging.
    mShowCharList.insert(mShowCharList.end(), DEFAULT_SHOW_CHARAY.begin(), DEFAULT_SHOW_CHARAY.end());
    mIsCharListBuilt = true;
}

void UI_Downloading::OnLoadComplete() {
    mProgressBar = FindInLayout<engine::Sprite>("G_ProgressBar/S_ProgressBar");
    mProgressLabel = FindInLayout<engine::Label>("L_Progress");
    mNameLabel = FindInLayout<engine::Label>("L_Name");
    mInfoLabel = FindInLayout<engine::Label>("P_Info/L_Info");
    mInfoView = FindInLayout<engine::ScrollView>("P_Info");
    mFigure = FindInLayout<engine::TextureWidget>("T_Figure");
    AddBtnEvent(FindInLayout("B_Right"), "BtnRightClick", 0);
    AddBtnEvent(FindInLayout("B_Left"), "BtnLeftClick", 0);
}

void UI_Downloading::OnShow(bool isShow) {
    Com_L2DCamera* view = Com_L2DCamera::Inst();
    if (!isShow) {
        if (view) {
            // The view is shared through its own instance, so it is switched off and emptied here
            // instead of keeping the last figure after the screen has closed.
            view->Show(false);
            view->Clear();
        }
        if (UI_BackGround::IsExist()) UI_BackGround::Inst()->Show(false);
        return;
    }
    ResetForm();
    if (view) {
        view->Show(true);
        // The figure was loaded before the layout was there: the view's texture reaches the widget only now.
        if (mLoadedCharID != 0) view->SetTexture(mFigure.get(), mLoadedCharID);
    }
    SetChar();
    if (CameraEff::IsExist() && CameraEff::Inst()->IsNoScreen())
        CameraEff::Inst()->StartEffWithColor(ENewCamEffect::FadeIn, 1.0f, engine::Color::white, nullptr, 0);
    if (QuickLoadingEff::NowIsLoading()) QuickLoadingEff::LoadingEnd();
}

void UI_Downloading::ResetForm() {
    // Set directly, because update only ever raises the bar.
    if (engine::Sprite* bar = mProgressBar.get()) bar->setFillAmount(0.0f);
    if (engine::Label* label = mProgressLabel.get()) label->setText(std::u16string(UI_Downloading_cpp::kNoTitle));
    UI_BackGround::Inst()->OpenBg(1, 3);
}

void UI_Downloading::SetChar() {
    // An index that does not fit the list falls back to the first character. An empty list also
    // gives 0, which is why the emptiness test must come before the lookup.
    if (mNowShowCharIdx < 0 || mNowShowCharIdx >= static_cast<std::int32_t>(mShowCharList.size())) mNowShowCharIdx = 0;
    engine::Label* name = mNameLabel.get();
    if (!name || mShowCharList.empty()) return;
    const std::uint16_t id = mShowCharList[static_cast<std::size_t>(mNowShowCharIdx)];
    if (Com_L2DCamera* view = Com_L2DCamera::Inst()) view->SetCharVisible(id);
    name->setText(GFunction::GetCharName(id, true));
    if (engine::Label* info = mInfoLabel.get()) info->setText(GFunction::GetCharInfo(id));
    // The scroll position belonged to the previous character's text; the new one starts at its
    // top.
    if (engine::ScrollView* view = mInfoView.get()) view->resetPosition();
}

// ---- paging ----

void UI_Downloading::BtnRightClick() { Turn(1); }
void UI_Downloading::BtnLeftClick() { Turn(-1); }

void UI_Downloading::Turn(int step) {
    if (mLock || mShowCharList.empty()) return;
    // Taken before the task starts, so another press during loading does nothing. LoadChar gives
    // it back at its end.
    mLock = true;
    const auto count = static_cast<std::int32_t>(mShowCharList.size());
    // The remainder of a negative number is negative in C++, hence the added count. With 5
    // characters, a step left from 0 gives -1, then 4, the last one; a step right from 4 gives 0.
    mNowShowCharIdx = ((mNowShowCharIdx + step) % count + count) % count;
    FrameTaskManager::StartFrameTaskEx(LoadChar(), FrameTaskManager::FrameTaskResNotify(), this);
}

FrameTask UI_Downloading::LoadChar() {
    const engine::Ref<UI_Downloading> self(this);
    const std::uint16_t id = mShowCharList[static_cast<std::size_t>(mNowShowCharIdx)];
    // Marks this character as the wanted one before loading; ShowFigure compares against it after
    // each wait.
    mLoadedCharID = id;
    co_yield ShowFigure(id);
    if (!self) co_return;
    SetChar();
    // The lock is held during this clean-up too, so no new figure starts loading while unused
    // objects are being cleared.
    co_yield RMS::Inst()->ClearUnusedObj();
    if (self) mLock = false;
}

// ---- the figure view ----

// The view is cleared and the character loaded anew on every turn. A character whose package has not come down
// yet (the screen shows while the download runs) is only remembered: the next turn loads it.
FrameTask UI_Downloading::ShowFigure(std::uint16_t charID) {
    const engine::Ref<UI_Downloading> self(this);
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
    // Tested before anything is cleared or loaded. Ending here is no error for the callers:
    // LoadChar goes on to show the name and text without a new figure.
    if (!RMS::Inst()->mIsLoadOk || !RMS::Inst()->ChkResFileExists(name)) co_return;
    co_yield Com_L2DCamera::Prepare();
    Com_L2DCamera* view = Com_L2DCamera::Inst();
    // While waiting, the screen or the view may have gone, or another character may have become
    // the wanted one; a late load must not clear the newer figure.
    if (!self || !view || mLoadedCharID != charID) co_return;
    view->Clear();
    co_yield view->LoadChar(charID, true);
    // Fetched again, because the pointer from before the wait may no longer be valid.
    view = Com_L2DCamera::Inst();
    if (!self || !view || mLoadedCharID != charID) co_return;
    // During opening the screen is not visible yet, so the view stays off and the widget may not
    // exist. OnShow then switches the view on and sets the texture once more.
    view->Show(UISingleton::Visible());
    view->SetTexture(mFigure.get(), charID);
}
