/*
 * Runs the windows that interrupt the board in the explore view: a chance event told by a random
 * team member, a pick between two buffs of one effect, and a choice whose options lead into a
 * chance event. The board waits while a window is up, and the code run after the window closes
 * steps it on through AdvDoProc. What was picked or gained travels from opening to closing in
 * members such as mSelEvtIdx, mGetBuffID and mSameEffBuffIdx. BindEvents has to come first, since
 * the other methods work on the widgets it finds.
 */
#include "app/StageCalls.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Explore.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"

#include <charconv>
#include <memory>
#include <string>

namespace UI_Explore_Events_cpp {

constexpr const char* kSender = "UI_Explore";
constexpr std::uint8_t kBuffKind = 7;
constexpr std::int32_t kLossEmo = 4;
constexpr std::int32_t kGainEmo = 5;
constexpr std::int32_t kLossSound = 19;
constexpr std::int32_t kGainSound = 17;
// The choice's third button stays hidden whatever the number of options: the board offers two.
constexpr std::size_t kShownOptions = 2;

// The number after the last underscore of an option button's name; -1 for a name without one.
std::int32_t OptionIndex(const engine::SceneObject* btn) {
    if (!btn) return -1;
    const std::string& name = btn->name();
    const std::size_t at = name.rfind('_');
    if (at == std::string::npos) return -1;
    std::int32_t n = -1;
    const char* first = name.data() + at + 1;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // "B_1" gives 1; "B_1x" fails because parsing stops before the end, and "B_" because no digits
    // follow the underscore.
    return ec == std::errc{} && end == last && first != last ? n : -1;
}

// The board is resumed on the next frame: the board's step that opened a window never continues inside its own call.
void ResumeBoardNextFrame() {
    // The delayed call goes through the board, so with no board up the step is made at once.
    if (StageCalls::AdvBoardUp())
        StageCalls::AdvInvokeAfter(0.0f, [] { StageCalls::AdvDoProc(); });
    else
        StageCalls::AdvDoProc();
}

}  // namespace UI_Explore_Events_cpp

// The texts hang under G_ChanceEvtInfo while the member sits under G_Character with a slide of its
// own, so opening and closing have to drive both info and charTween.
void UI_Explore::TChancePanel::bind(engine::SceneObject* chanceEvt) {
    engine::SceneObject* panel = FindUnder(chanceEvt, "G_ChanceEvtInfo");
    info.bind(panel);
    engine::SceneObject* character = FindUnder(chanceEvt, "G_Character");
    charTween = engine::Ref<engine::TweenPosition>(ComponentOf<engine::TweenPosition>(character));
    lblTitle = engine::Ref<engine::Label>(FindUnder<engine::Label>(panel, "L_Title"));
    lblContent = engine::Ref<engine::Label>(FindUnder<engine::Label>(panel, "L_Content"));
    stat = engine::Ref<engine::SceneObject>(FindUnder(panel, "G_Stat"));
    lblStat = engine::Ref<engine::Label>(FindUnder<engine::Label>(stat.get(), "L_Stat"));
    item = engine::Ref<engine::SceneObject>(FindUnder(panel, "G_Item"));
    charRoot = engine::Ref<engine::SceneObject>(FindUnder(character, "G_CharL2D"));
    charPic = engine::Ref<engine::TextureWidget>(FindUnder<engine::TextureWidget>(character, "T_CharPic"));
}

// B_01 stands for the buff already held, B_02 for the new one. No field stores the pick:
// BtnSelBuffOkClick reads it from whether sel2 is active.
void UI_Explore::TBuffSelector::bind(engine::SceneObject* selector) {
    panel.bind(selector);
    engine::SceneObject* first = FindUnder(selector, "B_01");
    engine::SceneObject* second = FindUnder(selector, "B_02");
    sel1 = engine::Ref<engine::SceneObject>(FindUnder(first, "S_Sel"));
    sel2 = engine::Ref<engine::SceneObject>(FindUnder(second, "S_Sel"));
    info1 = engine::Ref<engine::Label>(FindUnder<engine::Label>(first, "L_Info"));
    info2 = engine::Ref<engine::Label>(FindUnder<engine::Label>(second, "L_Info"));
}

void UI_Explore::BindEvents() {
    mChance.bind(FindInLayout("G_ChanceEvt"));
    mBuffSelector.bind(FindInLayout("G_ChanceEvt/G_BuffSelector"));
    engine::SceneObject* selector = FindInLayout("G_EventSelector");
    mEvtSelector.bind(selector);
    mLblEvtText = engine::Ref<engine::Label>(FindUnder<engine::Label>(selector, "L_Text"));
    for (std::size_t i = 0; i < mEvtSelAy.size(); ++i) {
        // The number in the button's name is the option's index: BtnSelEvtClick parses it back, so
        // B_1 picks options[1].
        engine::SceneObject* btn = FindUnder(selector, "B_" + std::to_string(i));
        mEvtSelAy[i].itemObj = engine::Ref<engine::SceneObject>(btn);
        mEvtSelAy[i].lblText = engine::Ref<engine::Label>(FindUnder<engine::Label>(btn, "L_Info"));
        BindClick(btn, &UI_Explore::BtnSelEvtClick);
    }
    BindClick(FindInLayout("G_ChanceEvt/G_ChanceEvtInfo/B_Ok"), &UI_Explore::BtnChanceEvtOkClick);
    BindClick(FindInLayout("G_ChanceEvt/G_BuffSelector/B_01"), &UI_Explore::BtnSelBuff1Click);
    BindClick(FindInLayout("G_ChanceEvt/G_BuffSelector/B_02"), &UI_Explore::BtnSelBuff2Click);
    BindClick(FindInLayout("G_ChanceEvt/G_BuffSelector/B_Ok"), &UI_Explore::BtnSelBuffOkClick);
    kit::SetShown(mChance.item, false);

    // The figures draw through the view's own camera, over the left half of the UI camera's picture, as tall as
    // its own size says; without that camera they have nothing to draw with.
    if (engine::SceneObject* cam = FindInLayout("L2D_Camera")) {
        mL2DRender = engine::Ref<L2DRender>(cam->getOrAddComponent<L2DRender>());
        engine::Camera* camera = cam->getComponent<engine::Camera>();
        const engine::Camera* ui = WidgetUtil::CameraFor2DUI();
        if (camera && ui) {
            // A UI rect of {0, 0.1, 1, 0.8} with a camera y of 0.1 and an orthographicSize of 0.8
            // gives {0, 0.18, 0.5, 0.64}.
            const engine::Rect at = ui->rect();
            camera->setRect(
                {at.x, at.y + camera->rect().y * at.height, at.width * 0.5f, at.height * camera->orthographicSize});
        }
    }
}

// ---- the chance event ----

void UI_Explore::OpenChanceEvt(std::int32_t chanceID, std::int32_t isAdd, const TCommItemData& itemData) {
    // An event reached through a choice goes straight to StartChanceEvt, so mNowSelEvtType still
    // says EVTKIND_SELCHANCE then.
    mNowSelEvtType = EVTKIND_CHANCE;
    StartChanceEvt(chanceID, isAdd, itemData);
}

void UI_Explore::StartChanceEvt(std::int32_t chanceID, std::int32_t isAdd, const TCommItemData& itemData) {
    engine::logf(engine::LogLevel::Info, UI_Explore_Events_cpp::kSender, "chance {} isAdd {} kind {}", chanceID, isAdd,
                 itemData.itemKind);
    FrameTaskManager::StartFrameTaskEx(ChanceEvtTask(chanceID, isAdd, itemData), {}, this);
}

// itemData is taken by value because the task can outlive the call: CloseSelChanceEvtEnd passes
// part of a local that is gone once it returns.
FrameTask UI_Explore::ChanceEvtTask(std::int32_t chanceID, std::int32_t isAdd, TCommItemData itemData) {
    const engine::Ref<UI_Explore> self(this);
    // CloseChanceEvtEnd adds whatever buff mGetBuffID holds, so a leftover from the event before
    // would be granted again.
    mGetBuffID = 0;
    mSameEffBuffIdx = -1;
    mIsGoodBuff = false;
    mChance.closing = false;
    // Without an event id the panel still opens, since its OK button is what lets the board go on.
    if (chanceID < 1) {
        kit::SetShown(mChance.item, false);
        kit::SetShown(mChance.stat, false);
    } else {
        const auto id = static_cast<std::uint16_t>(chanceID);
        kit::SetText(mChance.lblTitle, GFunction::GetChanceEvtTitle(id));
        kit::SetText(mChance.lblContent, GFunction::GetChanceEvtContent(id));
        const auto charID = static_cast<std::uint16_t>(GFunction::GetTeamRndCharID());
        // Steps the inner task by hand and passes on its yields, so the panel opens only after the
        // member is ready. The view may be gone by then.
        for (FrameTask t = ShowChanceChar(charID); t.MoveNext();) co_yield t.TakeYielded();
        if (!self) co_return;
        L2DModel* shown = mNowL2DModel.get();
        if (shown && !shown->Visible()) shown = nullptr;
        // A loss or a buff is told as text, a gained item as an icon. isAdd 1 with kind 3 shows
        // the minus text; isAdd 0 with kind 7 shows the buff's intro and records it as a good
        // buff, to be added in CloseChanceEvtEnd.
        if (isAdd == 1 || itemData.itemKind == UI_Explore_Events_cpp::kBuffKind) {
            if (shown) shown->PlayEmo(isAdd == 1 ? UI_Explore_Events_cpp::kLossEmo : UI_Explore_Events_cpp::kGainEmo);
            kit::SetShown(mChance.item, false);
            kit::SetShown(mChance.stat, true);
            const auto [pra1, pra2] = itemData.itemPraAy;
            if (itemData.itemKind == UI_Explore_Events_cpp::kBuffKind) {
                kit::SetText(mChance.lblStat, GFunction::GetStageBuffIntroStr(static_cast<std::uint16_t>(pra1), -1));
                mGetBuffID = static_cast<std::uint16_t>(pra1);
                mIsGoodBuff = isAdd == 0;
            } else {
                kit::SetText(mChance.lblStat, GFunction::GetMinusRewardStr(itemData.itemKind, pra1, pra2));
            }
        } else {
            if (shown) shown->PlayEmo(UI_Explore_Events_cpp::kGainEmo);
            kit::SetShown(mChance.item, true);
            kit::SetShown(mChance.stat, false);
            GFunction::SetReward(mChance.item.get(), itemData, true, false, false, false, false);
        }
    }
    mChance.info.Open();
    if (engine::TweenPosition* t = mChance.charTween.get()) t->playForward();
}

void UI_Explore::ShowChanceFigure(bool isFigure) {
    if (L2DModel* m = mNowL2DModel.get()) m->Visible(isFigure);
    kit::SetShown(mChance.charPic, !isFigure);
}

FrameTask UI_Explore::ShowChanceChar(std::uint16_t charID) {
    const engine::Ref<UI_Explore> self(this);
    const bool hasFigure = GFunction::ChkCharacterLive2D(charID);
    // For the same member as last time nothing is loaded, but the figure has to be made visible
    // again because CloseChanceEvtEnd hid it. If no figure could be made earlier, the picture
    // widget is shown instead.
    if (charID == mNowChanceCharID) {
        ShowChanceFigure(hasFigure && mNowL2DModel);
        co_return;
    }
    // Set before the first yield, so that the end of this task can tell whether another member was
    // asked for meanwhile.
    mNowChanceCharID = charID;
    if (L2DModel* m = mNowL2DModel.get()) m->Visible(false);
    // The member told before keeps its figure in the cache, but is no longer the one shown.
    mNowL2DModel = nullptr;
    // An entry whose figure no longer exists counts as missing, and the figure is loaded again.
    if (const auto cached = mL2DModelDic.find(charID); cached != mL2DModelDic.end() && cached->second) {
        mNowL2DModel = cached->second;
        ShowChanceFigure(true);
        co_return;
    }
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
    if (!hasFigure) {
        ShowChanceFigure(false);
        if (engine::TextureWidget* pic = mChance.charPic.get()) {
            FrameTask load = GTextureSys::SetCharPic(pic, name);
            co_yield std::move(load);
        }
        co_return;
    }
    // The holder keeps what LoadEx brings in; each exit from here on has to call DelObj first,
    // even when the view is gone.
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (RMS::IsExist()) {
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    if (!self) {
        holder->DelObj();
        co_return;
    }
    ShowChanceFigure(false);
    // The call above has just shown the picture, which may still hold another member's image;
    // picture and figure both stay hidden while the new figure is built.
    kit::SetShown(mChance.charPic, false);
    bool isFigure = false;
    engine::Ref<L2DModel> figure;
    for (FrameTask t = L2DMakeFigure(holder->loadedObj, mChance.charRoot.get(), mL2DRender.get(), isFigure, figure);
         t.MoveNext();)
        co_yield t.TakeYielded();
    holder->DelObj();
    if (!self) co_return;
    if (!isFigure || !figure) {
        // A resource that holds no figure (or none at all) leaves the panel without the member.
        engine::logf(engine::LogLevel::Error, UI_Explore_Events_cpp::kSender, "{} is not a figure", name);
        co_return;
    }
    figure->object().setActive(true);
    // A figure finished late, after another member was asked for, goes into the cache hidden and
    // does not become the current one.
    figure->Visible(mNowChanceCharID == charID);
    mL2DModelDic.insert_or_assign(charID, figure);
    if (mNowChanceCharID == charID) mNowL2DModel = figure;
}

void UI_Explore::BtnChanceEvtOkClick(engine::SceneObject*) {
    // One close per event: a second tap while the panel slides out changes nothing.
    const engine::SceneObject* panel = mChance.info.obj.get();
    if (mChance.closing || !panel || !panel->activeSelf()) return;
    mChance.closing = true;
    UpdateUI();
    if (engine::TweenPosition* t = mChance.charTween.get()) t->playReverse();
    // The callback holds a Ref rather than this, because the view can be gone when the slide ends.
    mChance.info.Close([self = engine::Ref<UI_Explore>(this)] {
        if (UI_Explore* view = self.get()) view->CloseChanceEvtEnd();
    });
}

void UI_Explore::CloseChanceEvtEnd() {
    mChance.closing = false;
    // Hidden, not dropped: mNowL2DModel and mNowChanceCharID stay, so a next event with this
    // member needs no load.
    if (L2DModel* m = mNowL2DModel.get()) m->Visible(false);
    if (mGetBuffID == 0 || !StageCalls::AdvBoardUp()) {
        StageCalls::AdvDoProc();
        return;
    }
    // mIsGoodBuff says which buffs the index refers to, and has to go with it in later calls. -1
    // means none of this effect is held, so the new buff goes in without asking.
    mSameEffBuffIdx = StageCalls::AdvChkSameEffBuff(mGetBuffID, mIsGoodBuff);
    if (mSameEffBuffIdx == -1) {
        StageCalls::AdvAddBuff(mGetBuffID, mIsGoodBuff);
        StageCalls::AdvDoProc();
        return;
    }
    // Two buffs of one effect: the player keeps one, the board waits.
    const std::uint16_t held = StageCalls::AdvBuffIDByIdx(mSameEffBuffIdx, mIsGoodBuff);
    kit::SetText(mBuffSelector.info1,
                 GFunction::GetStageBuffIntroStr(held, StageCalls::AdvBuffNowTurnByIdx(mSameEffBuffIdx, mIsGoodBuff)));
    kit::SetText(mBuffSelector.info2, GFunction::GetStageBuffIntroStr(mGetBuffID, -1));
    // Preselects the held buff, so OK without another tap leaves the buffs as they are. The board
    // is not stepped here; that is left to BtnSelBuffOkClick.
    BtnSelBuff1Click();
    mBuffSelector.closing = false;
    mBuffSelector.panel.Open();
}

// ---- the buff selector ----

void UI_Explore::BtnSelBuff1Click(engine::SceneObject*) {
    kit::SetShown(mBuffSelector.sel1, true);
    kit::SetShown(mBuffSelector.sel2, false);
}

void UI_Explore::BtnSelBuff2Click(engine::SceneObject*) {
    kit::SetShown(mBuffSelector.sel1, false);
    kit::SetShown(mBuffSelector.sel2, true);
}

void UI_Explore::BtnSelBuffOkClick(engine::SceneObject*) {
    if (mBuffSelector.closing) return;
    mBuffSelector.closing = true;
    const engine::SceneObject* second = mBuffSelector.sel2.get();
    if (StageCalls::AdvBoardUp() && second && second->activeSelf()) {
        // Removal comes first, while mSameEffBuffIdx still points at the buff found when the event
        // closed.
        StageCalls::AdvRemoveBuff(mSameEffBuffIdx, mIsGoodBuff);
        StageCalls::AdvAddBuff(mGetBuffID, mIsGoodBuff);
    }
    mBuffSelector.panel.Close([self = engine::Ref<UI_Explore>(this)] {
        if (UI_Explore* view = self.get()) view->mBuffSelector.closing = false;
        // Outside the view check, so the board goes on even if the view is gone.
        StageCalls::AdvDoProc();
    });
}

// ---- the choice event ----

void UI_Explore::OpenSelChanceEvt(const TClientBlockEvt& selEvt) {
    mNowSelEvtType = EVTKIND_SELCHANCE;
    // Copied because CloseSelChanceEvtEnd reads the options again after the selector has closed,
    // when the caller's event may be gone.
    mTempSelChanceEvt = selEvt;
    mSelEvtIdx = -1;
    const std::vector<TEvtItemData>& options = selEvt.itemDataAy;
    engine::logf(engine::LogLevel::Info, UI_Explore_Events_cpp::kSender, "choice {} of {} options", selEvt.praVal1,
                 options.size());
    if (options.empty()) {
        // Nothing to choose would leave the player no button to go on with.
        engine::log(engine::LogLevel::Warning, UI_Explore_Events_cpp::kSender, "choice without options: skipped");
        UI_Explore_Events_cpp::ResumeBoardNextFrame();
        return;
    }
    SetText(mLblEvtText, GFunction::GetChanceEvtContent(static_cast<std::uint16_t>(selEvt.praVal1)));
    // One option shows button 0 alone; three options show buttons 0 and 1.
    for (std::size_t i = 0; i < mEvtSelAy.size(); ++i) {
        // A button past the options would offer what the event does not hold.
        const bool shown = i < options.size() && i < UI_Explore_Events_cpp::kShownOptions;
        kit::SetShown(mEvtSelAy[i].itemObj, shown);
        if (shown) SetText(mEvtSelAy[i].lblText, GFunction::GetChanceEvtTitle(options[i].praID));
    }
    mEvtSelector.Open();
}

void UI_Explore::BtnSelEvtClick(engine::SceneObject* btn) {
    // Once an option is taken the selector is on its way out: a second tap changes nothing.
    if (mNowSelEvtType != EVTKIND_SELCHANCE || mSelEvtIdx != -1) return;
    const std::int32_t n = UI_Explore_Events_cpp::OptionIndex(btn);
    // A button without a number leaves the selector open for another tap.
    if (n < 0) return;
    mSelEvtIdx = n;
    mEvtSelector.Close([self = engine::Ref<UI_Explore>(this)] {
        if (UI_Explore* view = self.get()) view->CloseSelChanceEvtEnd();
    });
}

void UI_Explore::CloseSelChanceEvtEnd() {
    const std::int32_t n = mSelEvtIdx;
    mSelEvtIdx = -1;
    const std::vector<TEvtItemData>& options = mTempSelChanceEvt.itemDataAy;
    if (n < 0 || static_cast<std::size_t>(n) >= options.size()) {
        // Nothing was chosen: the board goes on rather than wait for an event that will not come.
        engine::logf(engine::LogLevel::Warning, UI_Explore_Events_cpp::kSender, "choice {} of {} options", n,
                     options.size());
        StageCalls::AdvDoProc();
        return;
    }
    const TEvtItemData option = options[static_cast<std::size_t>(n)];
    const TCommItemData& item = option.rewardItem;
    // A buff is handed over as a temporary one with its option index; the real adding waits for
    // CloseChanceEvtEnd. Kind 0 has nothing to hand over.
    if (item.itemKind == UI_Explore_Events_cpp::kBuffKind)
        StageCalls::AdvSetTempBuff(item.itemPraAy[0], n);
    else if (item.itemKind != 0)
        StageCalls::AdvAddGotItemFromSel(option, n);
    if (AudioSys* audio = AudioSys::Inst())
        audio->PlaySound(option.isAdd != 0 ? UI_Explore_Events_cpp::kLossSound : UI_Explore_Events_cpp::kGainSound);
    // The chosen option plays out as a chance event of its own, and closing that steps the board;
    // calling AdvDoProc here as well would step it twice.
    StartChanceEvt(option.praID, option.isAdd, item);
}

// ---- release ----

void UI_Explore::UnLoad() {
    // The id goes back to 0 together with the figure; otherwise the next event with the same
    // member would take the short path in ShowChanceChar and load nothing.
    mNowL2DModel = nullptr;
    mNowChanceCharID = 0;
    // Figures are unloaded before the cache is cleared, as the cache is what still reaches the
    // ones not on show.
    for (auto& [id, model] : mL2DModelDic)
        if (L2DModel* m = model.get()) m->UnLoad();
    mL2DModelDic.clear();
    if (engine::TextureWidget* pic = mChance.charPic.get()) pic->mainTexture = {};
    mChance.charPic = nullptr;
}
