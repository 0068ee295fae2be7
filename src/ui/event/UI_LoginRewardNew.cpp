/*
 * Fills a calendar of up to 31 reward cells, marks the collected days and animates a day just
 * taken from the queue. OnShow reads the server date, then SetUI pops at most one entry from
 * GData::mLoginRewardDay, goes over the cells and places the two markers. While a cell animates,
 * mIsLock makes the OK and re-sign buttons ignore clicks; the end of the fade calls UnLock. OK
 * then goes by the open mode: show the next queued day, go on to GFunction::CheckLoginReward, or
 * close.
 */
#include "ui/event/UI_LoginRewardNew.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace UI_LoginRewardNew_cpp {

// A package of this kind means the month's table has nothing for that day, and SetUI hides the
// cell.
constexpr std::uint8_t kItemKindNone = 0;

// Restarts a tween that played before: on from its first frame.
void Replay(engine::UITweener* tween) {
    // The tweens are looked up by name and may be missing, so null is let through here and in
    // Stop.
    if (!tween) return;
    tween->setEnabled(true);
    tween->resetToBeginning();
    tween->playForward();
}

// Disables the tween without rewinding it; Replay does the rewinding when the day animates again.
void Stop(engine::UITweener* tween) {
    if (tween) tween->setEnabled(false);
}

}  // namespace UI_LoginRewardNew_cpp

void UI_LoginRewardNew::OpenLoginRewardDay(std::int32_t openMode) {
    UI_LoginRewardNew* screen = Inst();
    // The mode is set before Show because SetUI reads it to decide whether to take a queued day
    // and lock the buttons.
    screen->mOpenMode = openMode;
    screen->Show(true);
}

void UI_LoginRewardNew::OnLoadComplete() {
    engine::SceneObject* grid = FindInLayout("G_Reward");
    for (int i = 0; i < MAX_DAY; ++i) {
        TRewardItem& day = mRewardItemList[static_cast<std::size_t>(i)];
        // The layout counts cells from 1 and the array from 0: RewardObject_1 is
        // mRewardItemList[0].
        engine::SceneObject* obj = FindUnder(grid, "RewardObject_" + std::to_string(i + 1));
        day.itemObj = obj;
        day.itemTrans = obj;
        day.effGetObj = FindUnder(obj, "G_Get");
        day.taGet = ComponentOf<engine::TweenAlpha>(day.effGetObj.get());
        day.tsGet = ComponentOf<engine::TweenScale>(day.effGetObj.get());
        day.tsGetRoot = ComponentOf<engine::TweenScale>(obj);
        day.effGet = FindUnder<engine::ParticleSystem>(obj, "Particle System");
        day.imgRarity = FindUnder<engine::Sprite>(obj, "S_Rarity");
        day.imgBak = FindUnder<engine::Sprite>(obj, "S_Bg");
        if (engine::TweenAlpha* tween = day.taGet.get()) {
            // The callback holds a Ref and tests it before use, so a fade that ends after the
            // window is gone does nothing.
            engine::Ref<UI_LoginRewardNew> self(this);
            // Kept past its first run: the same day may animate again on a later show.
            tween->onFinished.set(
                [self] {
                    if (UI_LoginRewardNew* live = self.get()) live->UnLock();
                },
                false);
        }
    }
    mTransNextReSign = FindInLayout("G_NextReSign");
    mTransToday = FindInLayout("G_Today");
    mDayLabel = FindInLayout<engine::Label>("L_Info");
    mBtnReSignObj = FindInLayout("B_Sign");
    BindClick(mBtnReSignObj.get(), &UI_LoginRewardNew::BtnReSignClick);
    BindClick(FindInLayout("B_Close"), &UI_LoginRewardNew::BtnOkClick);
}

void UI_LoginRewardNew::OnShow(bool isShow) {
    if (!isShow) return;
    // The date is read again on each show and before SetUI, which compares the collected days and
    // the shown month with it.
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    mNowGSMonth = now.month();
    mNowGSDay = now.day();
    SetUI();
}

void UI_LoginRewardNew::SetUI() {
    // Only modes 1 and 3 take a queued day. Any other mode leaves the queue alone, starts unlocked
    // and shows the current server month.
    if (mOpenMode == 1 || mOpenMode == 3) {
        mIsLock = true;
        if (!GData::mLoginRewardDay.empty()) {
            // A copy, not a reference: the pop on the next line destroys the front entry, and its
            // month and number are read after that.
            const TLoginRewardGetInfo head = GData::mLoginRewardDay.front();
            GData::mLoginRewardDay.pop();
            mNowMonth = head.getMonth;
            GData::mLoginRewardDayGet = head.getNum;
        } else {
            mNowMonth = mNowGSMonth;
        }
    } else {
        mIsLock = false;
        mNowMonth = mNowGSMonth;
    }
    // More days than a month has would mark days that are not there and move the markers past the grid.
    mRewardIdx = std::min<std::uint8_t>(GData::mLoginRewardDayGet, MAX_DAY);
    RefreshLoginDay();

    bool animating = false;
    const auto month = static_cast<std::uint8_t>(mNowMonth);
    for (int i = 0; i < MAX_DAY; ++i) {
        TRewardItem& day = mRewardItemList[static_cast<std::size_t>(i)];
        if (!day.itemObj) continue;
        const auto idx = static_cast<std::uint8_t>(i);
        const TPackage package = GFunction::GetLoginRewardDay(idx, month);
        if (package.item.itemKind == UI_LoginRewardNew_cpp::kItemKindNone) {
            SceneObjectUtil::SetGobjActive(day.itemObj, false);
            continue;
        }
        SceneObjectUtil::SetGobjActive(day.itemObj, true);
        SceneObjectUtil::SetGobjActive(day.effGetObj, i < mRewardIdx);
        // mRewardIdx is a count and i an index, so the newest day is the cell where i + 1 equals
        // the count. With 5 days collected, cells 0 to 4 show the mark and cell 4 alone animates.
        if (mRewardIdx == i + 1 && mIsLock) {
            // Only a day that has the alpha tween counts as animating, since that tween's finish
            // callback is what unlocks the buttons.
            animating = static_cast<bool>(day.taGet);
            UI_LoginRewardNew_cpp::Replay(day.taGet.get());
            UI_LoginRewardNew_cpp::Replay(day.tsGet.get());
            UI_LoginRewardNew_cpp::Replay(day.tsGetRoot.get());
            if (engine::ParticleSystem* effect = day.effGet.get()) effect->play();
        } else {
            UI_LoginRewardNew_cpp::Stop(day.taGet.get());
            UI_LoginRewardNew_cpp::Stop(day.tsGet.get());
            UI_LoginRewardNew_cpp::Stop(day.tsGetRoot.get());
        }
        if (!mIsLoaded) {
            GFunction::SetReward(day.itemObj.get(), package.item, false, false, false, true, false);
            if (engine::Sprite* bak = day.imgBak.get())
                bak->setSpriteName(GFunction::GetLoginRewardData(idx, month).isRare ? BAK_SPECIAL : BAK_NORMAL);
        }
    }
    mIsLoaded = true;
    // Locked with no fade to wait for (no queued day, a day past the month's table): nothing would ever unlock the
    // buttons.
    if (!animating) mIsLock = false;

    // The day as a cell index. On the 10th with 9 days collected, both today and mRewardIdx are 9,
    // so the today marker is parked to leave that cell to the re-sign marker. With 5 collected,
    // today goes to cell 9 and re-sign to cell 5. In another month's calendar the today marker is
    // parked as well.
    const int today = mNowGSDay - 1;
    if (today == mRewardIdx || mNowGSMonth != mNowMonth)
        MoveMarker(mTransToday.get(), -1);
    else
        MoveMarker(mTransToday.get(), today);
    // As an index, the count points at the first day not yet collected. The marker waits until the
    // queue is empty, since each queued entry still brings a new count.
    if (mRewardIdx < mNowGSDay && GData::mLoginRewardDay.empty())
        MoveMarker(mTransNextReSign.get(), mRewardIdx);
    else
        MoveMarker(mTransNextReSign.get(), -1);

    std::uint32_t cost = 0;
    // Only the answer matters here and the price is dropped. A true answer also hides an open
    // message box.
    SceneObjectUtil::SetGobjActive(mBtnReSignObj, CheckResign(false, cost));
    // The lock is still set at this point only if a day is animating, so the sound goes with the
    // animation.
    if (mIsLock && AudioSys::IsExist()) AudioSys::Inst()->PlaySound(SOUND_GET);
}

void UI_LoginRewardNew::MoveMarker(engine::SceneObject* marker, int day) {
    if (!marker) return;
    const engine::SceneObject* target =
        day >= 0 && day < MAX_DAY ? mRewardItemList[static_cast<std::size_t>(day)].itemTrans.get() : nullptr;
    // A day outside 0 to 30, such as the -1 SetUI passes, or a cell that was not found parks the
    // marker at HIDE_POS; the marker itself stays active.
    if (!target) {
        marker->transform().setLocalPosition(HIDE_POS);
        return;
    }
    const engine::Vec3 at = target->transform().localPosition();
    marker->transform().setLocalPosition({at.x, at.y + OFFSET_Y, at.z});
}

void UI_LoginRewardNew::RefreshLoginDay() {
    if (engine::Label* label = mDayLabel.get())
        label->setText(GTexts::GetFormatCommStr(EventTexts::LoginDays, GData::mRoleAccuData.loginDays));
}

bool UI_LoginRewardNew::CheckResign(bool chkCost, std::uint32_t& needCost) {
    // On this early return needCost is left as the caller set it. Queued days come first, and a
    // count that has reached today's date leaves no missed day.
    if (!GData::mLoginRewardDay.empty() || mRewardIdx >= mNowGSDay) return false;
    const auto& prices = GData::mLoginRewardRegetPriceAy;
    // The store keeps one price a day of the longest month; re-signs beyond them all cost the 31st.
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(prices)>> == MAX_DAY);
    const std::size_t count = GData::mLoginRewardResignCount;
    // The count of re-signs already made is the index of the next price: the first re-sign costs
    // prices[0], and a count of 40 falls back to prices[30].
    needCost = prices[count < prices.size() ? count : MAX_DAY - 1];
    if (chkCost && !GFunction::IsCrystalEnough(
                       needCost, nullptr, nullptr, [] { CloseAndDestroy(); }, EProductType::All, u""))
        return false;
    if (UI_MsgBox::IsExist()) UI_MsgBox::Inst()->Show(false);
    return true;
}

void UI_LoginRewardNew::BtnReSignClick(engine::SceneObject*) {
    if (mIsLock) return;
    std::uint32_t cost = 0;
    // Besides testing for a missed day, this fetches the price quoted in the question and hides
    // any open box before the new one is shown.
    if (!CheckResign(false, cost)) return;
    engine::Ref<UI_LoginRewardNew> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GTexts::GetFormatCommStr(EventTexts::ResignAsk, cost),
                                     [self](const std::vector<std::int32_t>&) {
                                         UI_LoginRewardNew* live = self.get();
                                         std::uint32_t need = 0;
                                         // Checked again on the answer, because the window, the
                                         // queue or the date fields may have changed while the box
                                         // was open. Only this second check asks for the crystals.
                                         if (!live || !live->CheckResign(true, need)) return;
                                         auto request = std::make_shared<PacketData>();
                                         GFunction::SendAndWait(request, 2, 4, true);
                                     },
                                     nullptr, false, {});
}

void UI_LoginRewardNew::BtnOkClick(engine::SceneObject*) {
    // The back key comes through here too, so it is also ignored during the animation.
    if (mIsLock) return;
    switch (mOpenMode) {
        case 3:
            // Showing again lets SetUI pop the next queued day, so several days are presented one
            // by one, each with its own animation.
            if (!GData::mLoginRewardDay.empty())
                Show(true);
            else
                CloseAndDestroy();
            break;
        case 1: GFunction::CheckLoginReward(); break;
        default: CloseAndDestroy(); break;
    }
}
