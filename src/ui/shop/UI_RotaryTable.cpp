// The roulette page: its state, layout, opening and refresh, countdown, ticker and buttons, and the spin from the
// start button to the acknowledged prize.

#include "ui/shop/UI_RotaryTable.h"

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/shop/UI_RotaryReward.h"
#include "ui/system/UI_Help.h"

#include <cmath>
#include <string>

namespace UI_RotaryTable_cpp {

// The track played while the page opens; MUSIC_AFTER takes over when the page hides, unless
// mIsSkipPlayBGM is set.
constexpr std::int32_t MUSIC = 37;
constexpr std::int32_t MUSIC_AFTER = 2;
constexpr std::int32_t BG_PIC = 26;
constexpr float TICKER_START_X = 1600.0f;
constexpr float TICKER_Y = -1.0f;
// Used for the second prize as well as the first; the remaining single prizes use kSoundPrize.
constexpr std::int32_t kSoundFirstPrize = 402;
constexpr std::int32_t kSoundPrize = 104;
constexpr std::int32_t kSoundReveal = 8;
constexpr std::int32_t kSoundMulti = 425;
constexpr std::uint8_t kPrefOne = 1;
constexpr std::uint8_t kPrefTen = 10;

engine::SceneObject* ParentOf(const engine::Ref<engine::SceneObject>& obj) { return obj ? obj->parent() : nullptr; }

// The lobby of the second server: the wheel's page joins it to hear other players' prizes.
void SendLobby(std::uint8_t enter) {
    PacketData request(true);
    // OnShow pushes 1 when the page appears and 0 when it hides, so the two calls stay paired.
    request.Push(enter);
    request.SendMsg(130, 1, false);
}

// Adapts an action without arguments to the message box's callback type; the list of numbers the
// box passes is ignored, and an empty action does nothing.
UI_MsgBox::MsgBoxEvt Then(UI_RotaryTable::Action action) {
    return [action = std::move(action)](const std::vector<std::int32_t>&) {
        if (action) action();
    };
}

}  // namespace UI_RotaryTable_cpp

// ---- class-wide state ----

void UI_RotaryTable::SendEnterRotaryProtocol() { GFunction::SendAndWait(std::make_shared<PacketData>(), 14, 22, true); }

void UI_RotaryTable::OnSendEnterRotaryProtocolResult(std::uint16_t eventId, std::uint32_t ticketNum,
                                                     std::vector<TRotaryItemInfo> itemInfo, std::uint16_t maxChance,
                                                     std::uint16_t chance) {
    // Runs before the list is copied, so that mItemInfo and mEnter are both taken from the same
    // result.
    KeepWheelSize(itemInfo);
    // During a spin the buttons are already locked by the start handler. Otherwise the lock holds
    // until Refresh has dealt the new cards and unlocks.
    if (!IsInRotaryProcess) LockAllBtn(true);
    mEventId = eventId;
    mTicketNum = ticketNum;
    mItemInfo = itemInfo;
    mEnter = {eventId, ticketNum, std::move(itemInfo), maxChance, chance};
    engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnSendEnterRotaryProtocolResult {} {} {}", eventId,
                 ticketNum, mItemInfo.size());
    // A won spin's counters ask for the state at once; its reply must not deal the cards or unlock while the
    // wheel turns or the prize waits: the acknowledge asks again, and that reply refreshes.
    if (IsInRotaryProcess) return;
    // Before the layout is bound the values are just stored; Opening reads them when the page
    // shows.
    if (mIsInitialized) StartScreenTask(Refresh(engine::Ref<UI_RotaryTable>(this)));
}

// ---- layout ----

void UI_RotaryTable::TablePanel::bind(UI_RotaryTable& screen) {
    // The wheel has two sets of cards, the layout's own and a copy lying exactly over it.
    // UpdateState fills the hidden buffer set and SwapCardSets brings it forward, so that the
    // player does not see cards change their contents one by one.
    mBackground = screen.FindInLayout<engine::TextureWidget>("BG");
    mTable = screen.FindInLayout("Table");
    mWheel = screen.FindInLayout("Table/Wheel");
    mStartEffect = screen.FindInLayout("Table/StartEffect");
    // The order matters: ShowStopEffect picks by index, 0 for the first prize, 1 for the second, 2
    // for the third and 3 for everything else.
    mStopEffects = {screen.FindInLayout("EffFirst"), screen.FindInLayout("EffSecond"), screen.FindInLayout("EffThird"),
                    screen.FindInLayout("EffNormal")};
    mChangeEffect = screen.FindInLayout("Table/Wheel/ChangeEffect");
    mAttentionEffect = screen.FindInLayout("Table/Wheel/AttentionEffect");
    mFirstPrizeMark = screen.FindInLayout("Table/Wheel/FirstPrizeMark");
    for (int k = 0; k < PRIZE_COUNT; ++k) {
        engine::SceneObject* card = screen.FindInLayout("Table/Wheel/CardObject_" + std::to_string(k));
        mCardObjectAy[k] = card;
        // A missing card leaves both of its entries empty, and the code that fills the cards skips
        // that slot.
        if (!card) continue;
        // Hidden before it is copied, so neither set is visible until the first swap.
        card->setActive(false);
        engine::SceneObject* copy = engine::scene::instantiate(*card, card->parent());
        if (copy) {
            copy->transform().setLocalPosition(card->transform().localPosition());
            copy->transform().setLocalRotation(card->transform().localRotation());
            copy->transform().setLocalScale(card->transform().localScale());
            copy->setActive(false);
        }
        mCardObjectBufferAy[k] = copy;
    }
    for (const auto& e : mStopEffects) kit::SetShown(e, false);
    kit::SetShown(mStartEffect, false);
    kit::SetShown(mChangeEffect, false);
    kit::SetShown(mAttentionEffect, false);
    kit::SetShown(mFirstPrizeMark, false);
}

void UI_RotaryTable::ButtonsPanel::bind(UI_RotaryTable& screen) {
    mStartBtn = screen.FindInLayout("Table/B_Start");
    mStartStatus = screen.FindInLayout<engine::Sprite>("Table/B_Start/S_Status");
    mStartCount = screen.FindInLayout<engine::Label>("Table/B_Start/L_Count");
    mRewardBtn = screen.FindInLayout("Table/B_Reward");
    mHelpBtn = screen.FindInLayout("Table/B_Help");
    mBonusBtn = screen.FindInLayout("Table/B_Bonus");
    mBonusLabel = screen.FindInLayout<engine::Label>("Table/B_Bonus/Label");
    mLock = screen.FindInLayout("Lock");
    screen.BindClick(mStartBtn.get(), &UI_RotaryTable::OnStartRotaryEvent);
    screen.BindClick(mRewardBtn.get(), &UI_RotaryTable::OnViewRewardEvent);
    screen.BindClick(mHelpBtn.get(), &UI_RotaryTable::OnViewHelpEvent);
    screen.BindClick(mBonusBtn.get(), &UI_RotaryTable::OnViewBonusEvent);
    // Stays hidden until UpdateState knows whether the event is of the normalized kind, which has
    // no bonus button.
    kit::SetShown(mBonusBtn, false);
    kit::SetShown(mLock, false);
}

void UI_RotaryTable::TickerPanel::bind(UI_RotaryTable& screen) {
    mTicker = screen.FindInLayout<engine::Label>("Table/Ticker/L_Ticker");
    // The label and its tween sit on the same object, so moving the tween moves the text.
    mTickerTween = screen.FindInLayout<engine::TweenPosition>("Table/Ticker/L_Ticker");
    if (engine::Label* t = mTicker.get()) t->setText(u"");
}

void UI_RotaryTable::InfoFramePanel::bind(UI_RotaryTable& screen) {
    // The confirm question and the prize display share this one frame and mask; opening one hides
    // the other's panel.
    mInfoFrame = screen.FindInLayout("InfoFrame");
    mInfoMask = screen.FindInLayout("InfoFrame/Mask");
    mConfirmPanel = screen.FindInLayout("InfoFrame/Confirm");
    mConfirmMsg = screen.FindInLayout<engine::Label>("InfoFrame/Confirm/L_Msg");
    mConfirmTip = screen.FindInLayout<engine::Label>("InfoFrame/Confirm/L_Tip");
    mConfirmOk = screen.FindInLayout("InfoFrame/Confirm/B_OK");
    mConfirmCancel = screen.FindInLayout("InfoFrame/Confirm/B_Cancel");
    mPrizePanel = screen.FindInLayout("InfoFrame/Prize");
    mPrizeCard = screen.FindInLayout("InfoFrame/Prize/Card");
    mPrizeArea = screen.FindInLayout("InfoFrame/Prize/ClickArea");
    screen.BindClick(mConfirmOk.get(), &UI_RotaryTable::OnClickInfoOk);
    screen.BindClick(mConfirmCancel.get(), &UI_RotaryTable::OnClickInfoCancel);
    screen.BindClick(mPrizeArea.get(), &UI_RotaryTable::OnClickPrizeArea);
    kit::SetShown(mInfoFrame, false);
    kit::SetShown(mInfoMask, false);
}

void UI_RotaryTable::OnLoadComplete() {
    mTablePanel.bind(*this);
    mButtons.bind(*this);
    mTickerPanel.bind(*this);
    mInfo.bind(*this);
    mGetItemIndexList.clear();
    // From here on update runs and server replies may start a refresh, so the four panels must be
    // bound first.
    mIsInitialized = true;
    LockAllBtn(true);
    ShowStartButton(false);
    // The table stays hidden until Opening has waited for the background picture.
    kit::SetShown(mTablePanel.mTable, false);
}

void UI_RotaryTable::OnShow(bool isShow) {
    if (isShow) {
        UI_RotaryTable_cpp::SendLobby(1);
        StartScreenTask(Opening(engine::Ref<UI_RotaryTable>(this)));
        UpdateSystemMessageDelayed();
        return;
    }
    UpdateCachedValue();
    if (UI_Reward::ExistAndVisible()) UI_Reward::CloseAndDestroy();
    // Both tasks work on this page's widgets between their waits, so they are stopped before the
    // page goes out of sight.
    for (auto* task : {&mScreenTask, &mTickerPanel.mTickerTask}) {
        if (*task) (*task)->Stop();
        task->reset();
    }
    if (mMotion.IsMoving()) {
        // Leaving while the wheel turns: the input lock it took goes with it.
        mMotion.mCurrentPhase = RotaryPhase::RolletStopped;
        if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    }
    UI_RotaryTable_cpp::SendLobby(0);
    // A skip request counts for one hide and is then cleared: opening the prize list leaves the
    // wheel's music playing, while the next ordinary hide changes the track.
    if (mIsSkipPlayBGM)
        mIsSkipPlayBGM = false;
    else
        AudioSys::Inst()->PlayMusic(UI_RotaryTable_cpp::MUSIC_AFTER);
}

void UI_RotaryTable::onDestroy() {
    // The tasks are stopped before the card references are dropped, so that no step of theirs runs
    // on a half-dismantled page.
    for (auto* task : {&mScreenTask, &mTickerPanel.mTickerTask}) {
        if (*task) (*task)->Stop();
        task->reset();
    }
    for (auto& c : mTablePanel.mCardObjectAy) c = nullptr;
    for (auto& c : mTablePanel.mCardObjectBufferAy) c = nullptr;
    UISingleton<UI_RotaryTable>::onDestroy();
}

bool UI_RotaryTable::IsScreenTaskRunning() const { return mScreenTask && mScreenTask->IsRunning(); }

// A new task replaces the one it follows: two of them would swap the card sets and unlock out of turn.
void UI_RotaryTable::StartScreenTask(FrameTask task) {
    if (mScreenTask) mScreenTask->Stop();
    mScreenTask = FrameTaskManager::StartFrameTaskEx(std::move(task), {}, this);
}

void UI_RotaryTable::LockAllBtn(bool flag) {
    // The flag is kept besides the colliders because the click handlers test it themselves, and
    // ShowStartButton reads it to decide whether the start button may take a touch. The bonus
    // button is not in the collider list below and relies on that test alone.
    mIsLockBtn = flag;
    for (const auto* b : {&mButtons.mStartBtn, &mButtons.mRewardBtn, &mButtons.mHelpBtn})
        if (engine::SceneObject* o = b->get()) EnableCollider(o, !flag);
    kit::SetShown(mButtons.mLock, flag);
}

void UI_RotaryTable::ShowStartButton(bool isShow) {
    if (!isShow) {
        // The attention effect belongs to a startable wheel, so it disappears together with the
        // button.
        kit::SetShown(mButtons.mStartBtn, false);
        kit::SetShown(mTablePanel.mAttentionEffect, false);
        return;
    }
    const TRoleData& role = GData::mRoleData;
    // The state comes from the spins used, the daily total and the time until the next free one.
    // It decides the sprite, whether the label shows, and whether the button can be touched.
    const auto state = RotarySlots::StartState(role.RotaryCountCurrent, role.RotaryCountTotal, role.RotaryNextSeconds,
                                               GData::mSecondsFromGameStart, GFunction::GetRealTimeTotalSecs());
    if (engine::Sprite* s = mButtons.mStartStatus.get()) s->setSpriteName(RotarySlots::StartSprite(state));
    if (engine::Label* l = mButtons.mStartCount.get()) {
        l->object().setActive(state != RotarySlots::EStartState::AllUsed);
        if (state == RotarySlots::EStartState::Free) {
            l->setText(engine::text::toUtf16(RotarySlots::CountText(role.RotaryCountCurrent, role.RotaryCountTotal)));
            // Forgets the last second written. The label now holds the spin count, so the
            // countdown must write again when it next runs, even for the same second.
            mButtons.mShownSecond = -1;
        }
    }
    const bool free = state == RotarySlots::EStartState::Free;
    // The button can be visible yet untouchable: it needs both a free spin and an unlocked page.
    // LockAllBtn changes the same collider, so this method has to run after it to have the last
    // word.
    if (engine::SceneObject* b = mButtons.mStartBtn.get()) EnableCollider(b, free && !mIsLockBtn);
    kit::SetShown(mTablePanel.mAttentionEffect, free);
    kit::SetShown(mButtons.mStartBtn, true);
}

// Writes to the buffer cards, which are out of sight, so nothing changes on screen until
// SwapCardSets. Slots beyond the end of the prize list are not touched.
void UI_RotaryTable::UpdateState() {
    for (int slot = 0; slot < PRIZE_COUNT && slot < static_cast<int>(mItemInfo.size()); ++slot) {
        engine::SceneObject* card = mTablePanel.mCardObjectBufferAy[slot].get();
        if (!card) continue;
        // A slot is not the same as a position in mItemInfo: CardOfSlot does the mapping for this
        // event. Without a match the card is filled from an empty record, so it does not keep the
        // prize of an earlier deal.
        const auto lookup = RotarySlots::CardOfSlot(mEventId, mItemInfo, slot);
        const TRotaryItemData record =
            lookup ? GFunction::GetRotaryItemData(lookup->lookup.itemId, lookup->lookup.groupId) : TRotaryItemData{};
        GFunction::SetReward(card, record.itemData, true, false, false, false, true);
    }
    if (engine::SceneObject* bonus = mButtons.mBonusBtn.get()) {
        // A normalized event has no bonus; for the others the button carries the event's name.
        bonus->setActive(!IsNormalized());
        if (!IsNormalized())
            if (engine::Label* l = mButtons.mBonusLabel.get())
                l->setText(
                    GFunction::GetCommStr(static_cast<std::int32_t>(GFunction::GetRotaryData(mEventId).eventName)));
    }
}

void UI_RotaryTable::SwapCardSets() {
    for (int k = 0; k < PRIZE_COUNT; ++k) {
        kit::SetShown(mTablePanel.mCardObjectAy[k], false);
        // Only the slots the list fills show a card.
        kit::SetShown(mTablePanel.mCardObjectBufferAy[k], k < static_cast<int>(mItemInfo.size()));
        // After the exchange mCardObjectAy again means the visible set, and the cards just hidden
        // become the buffer for the next UpdateState. One fill must therefore go before each swap,
        // or an older deal would come back.
        std::swap(mTablePanel.mCardObjectAy[k], mTablePanel.mCardObjectBufferAy[k]);
    }
}

FrameTask UI_RotaryTable::Opening(engine::Ref<UI_RotaryTable> self) {
    // The coroutine uses the page's members directly, so self is tested again after each wait: the
    // page may have been destroyed in the meantime.
    if (!self) co_return;
    AudioSys::Inst()->PlayMusic(UI_RotaryTable_cpp::MUSIC);
    // The opening waits for the picture to be set, so that the table does not appear in front of
    // an empty background.
    if (engine::TextureWidget* bg = mTablePanel.mBackground.get())
        co_yield GTextureSys::SetTexture(bg, GFunction::GetBgPicFileName(UI_RotaryTable_cpp::BG_PIC));
    if (!self) co_return;
    kit::SetShown(mTablePanel.mTable, true);
    UpdateState();
    const TRoleData& role = GData::mRoleData;
    // The start effect plays for one second when a free spin is waiting. The whole sequence after
    // the background then takes 1.75 s, and 0.75 s without it.
    if (RotarySlots::HasFreeRotary(role.RotaryCountCurrent, role.RotaryCountTotal, role.RotaryNextSeconds,
                                   GData::mSecondsFromGameStart, GFunction::GetRealTimeTotalSecs())) {
        kit::SetShown(mTablePanel.mStartEffect, true);
        co_yield engine::seconds(1.0f);
        if (!self) co_return;
        kit::SetShown(mTablePanel.mStartEffect, false);
    }
    kit::SetShown(mTablePanel.mChangeEffect, true);
    co_yield engine::seconds(0.25f);
    if (!self) co_return;
    // The swap falls a quarter second into the change effect, which covers the moment the cards
    // are exchanged.
    SwapCardSets();
    co_yield engine::seconds(0.5f);
    if (!self) co_return;
    kit::SetShown(mTablePanel.mChangeEffect, false);
    // Unlocking comes last, so that a spin cannot start while cards are still being dealt, and
    // before ShowStartButton, which reads the lock flag.
    LockAllBtn(false);
    ShowStartButton(true);
}

// Deals a new set of cards on a page that is already open: the same as the end of Opening, but
// with the wheel turned back to its starting angle.
FrameTask UI_RotaryTable::Refresh(engine::Ref<UI_RotaryTable> self) {
    if (!self) co_return;
    UpdateState();
    kit::SetShown(mTablePanel.mChangeEffect, true);
    co_yield engine::seconds(0.25f);
    if (!self) co_return;
    // The motion's own angle and the wheel's transform are reset together. Were the first
    // forgotten, the next spin would jump to the old angle on its first frame. Both happen under
    // the change effect, at the moment of the swap.
    mMotion.SetRotaryRotation(0.0f);
    if (engine::SceneObject* w = mTablePanel.mWheel.get()) w->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    SwapCardSets();
    co_yield engine::seconds(0.5f);
    if (!self) co_return;
    kit::SetShown(mTablePanel.mChangeEffect, false);
    LockAllBtn(false);
    ShowStartButton(true);
}

void UI_RotaryTable::update() {
    if (!mIsInitialized) return;
    if (mMotion.IsMoving()) {
        // Step reports true on the frame in which the wheel comes to rest, and the presentation
        // starts from there. The final angle is applied first, so the stop effect appears over a
        // wheel already in place.
        const bool stopped = mMotion.Step(engine::clock().delta(), engine::random());
        if (engine::SceneObject* w = mTablePanel.mWheel.get())
            w->transform().setLocalEulerAngles({0.0f, 0.0f, mMotion.mCurrentRotation_Z});
        if (stopped) StartScreenTask(StopPresentation(engine::Ref<UI_RotaryTable>(this)));
    }
    UpdateCountdown();
}

void UI_RotaryTable::UpdateCountdown() {
    engine::Label* label = mButtons.mStartCount.get();
    if (!label) return;
    const TRoleData& role = GData::mRoleData;
    // There is nothing to count when the spins are used up or no wait is set; ShowStartButton has
    // then taken care of the label.
    if (role.RotaryCountCurrent >= role.RotaryCountTotal || role.RotaryNextSeconds == 0) return;
    // With a start mark of 1,000, a wait of 90 and the clock at 1,030.4, 59.6 s remain and the
    // label shows 59.
    const double due = GData::mSecondsFromGameStart + role.RotaryNextSeconds;
    const double now = GFunction::GetRealTimeTotalSecs();
    if (due > now) {
        // This runs every frame: the time is formatted only when its whole second changes.
        const auto second = static_cast<std::int64_t>(std::floor(due - now));
        if (second != mButtons.mShownSecond) {
            mButtons.mShownSecond = second;
            char16_t time[GTimes::kTimeUnits];
            label->assignText(GTimes::WriteSimpleTime(time, static_cast<std::uint32_t>(second)));
        }
        return;
    }
    // The wait is over, so the server is asked for the new state. The test for a pending request
    // keeps this from sending one each frame until the answer comes.
    if (!GFunction::IsWaitServer()) SendEnterRotaryProtocol();
}

// ---- the buttons ----

void UI_RotaryTable::OnViewRewardEvent(engine::SceneObject*) {
    if (mIsLockBtn) return;
    LockAllBtn(true);
    // The wheel's music is to go on under the prize list, so the coming hide must not change the
    // track.
    mIsSkipPlayBGM = true;
    // Handed over before the page opens, because the prize list is built once while it loads, from
    // this id.
    UI_RotaryReward::mEventId = mEventId;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::ROLLETREWARD, [] { UI_RotaryReward::Inst()->Show(true); }, [] { UI_RotaryReward::CloseAndDestroy(); },
        u"", true, 1, true, true);
}

void UI_RotaryTable::OnViewBonusEvent(engine::SceneObject*) {
    if (mIsLockBtn) return;
    LockAllBtn(true);
    // The box may outlive the page, so the callback holds a reference and checks it instead of
    // capturing this.
    const engine::Ref<UI_RotaryTable> self(this);
    UI_MsgBox::Inst()->ShowOneBtnMsg(
        GFunction::GetGachaStr(static_cast<std::int32_t>(GFunction::GetRotaryData(mEventId).eventStr)),
        UI_RotaryTable_cpp::Then([self] {
            if (UI_RotaryTable* s = self.get()) s->LockAllBtn(false);
        }),
        {});
}

void UI_RotaryTable::OnViewHelpEvent(engine::SceneObject*) {
    if (mIsLockBtn) return;
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::ROLLET);
}

// ---- the ticker ----

UI_RotaryTable::TickerSlide UI_RotaryTable::TickerSlideFor(float width) {
    // The text slides from x 1600 at a steady 0.006 s per unit, so the duration is the distance
    // times that. Up to width 700 it ends at -355: 1,955 units, 11.73 s. Width 1,000 ends at 345 -
    // 1,000 = -655: 2,255 units, 13.53 s. Both branches agree at 700, so there is no jump between
    // them.
    if (width <= 700.0f) return {-355.0f, (700.0f - 345.0f + 1600.0f) * 0.006f};
    return {345.0f - width, (width - 345.0f + 1600.0f) * 0.006f};
}

void UI_RotaryTable::UpdateSystemMessage() {
    engine::Label* label = mTickerPanel.mTicker.get();
    if (!label) return;
    // The text is set first, because the width measured on the next line decides how far and how
    // long it slides.
    label->setText(GData::mRotaryBroadcastStr);
    const TickerSlide slide = TickerSlideFor(static_cast<float>(label->width()));
    if (engine::TweenPosition* tw = mTickerPanel.mTickerTween.get()) {
        tw->from = {UI_RotaryTable_cpp::TICKER_START_X, UI_RotaryTable_cpp::TICKER_Y, 0.0f};
        tw->to = {slide.x, UI_RotaryTable_cpp::TICKER_Y, 0.0f};
        tw->duration = slide.duration;
        // Rewinds the tween, since a finished or half-finished slide would otherwise go on from
        // where it stood.
        tw->resetToBeginning();
        tw->playForward();
    }
}

void UI_RotaryTable::UpdateSystemMessageDelayed() {
    // Forgetting the last text lets the current announcement slide again when the page is
    // reopened; the old task is stopped so that two tickers do not fight over the label.
    mTickerPanel.mTickerShown.clear();
    if (mTickerPanel.mTickerTask) mTickerPanel.mTickerTask->Stop();
    mTickerPanel.mTickerTask = FrameTaskManager::StartFrameTaskEx(Ticker(engine::Ref<UI_RotaryTable>(this)), {}, this);
}

// Decided: the ticker runs while the page shows. Every 5 s, once the running slide has passed 0.9 of its way, an
// announcement not slid yet on this page slides, so that a prize announced while the page is open is seen once.
FrameTask UI_RotaryTable::Ticker(engine::Ref<UI_RotaryTable> self) {
    while (self) {
        co_yield engine::seconds(5.0f);
        if (!self) co_return;
        // Looks once per frame until the slide may be replaced. A missing or disabled tween ends
        // the wait at once, since its progress would never reach 0.9.
        while (self) {
            const engine::TweenPosition* tw = mTickerPanel.mTickerTween.get();
            if (!tw || !tw->enabled() || tw->tweenFactor() >= 0.9f) break;
            co_yield nullptr;
        }
        if (!self) co_return;
        if (!GData::mRotaryBroadcastStr.empty() && GData::mRotaryBroadcastStr != mTickerPanel.mTickerShown) {
            // Remembered before it slides, so the same text is not started again after the next
            // five seconds. One string is kept, so of several announcements arriving during the
            // wait the latest is shown.
            mTickerPanel.mTickerShown = GData::mRotaryBroadcastStr;
            UpdateSystemMessage();
        }
    }
}

// ---- the spin ----

void UI_RotaryTable::UnlockAndShowStart() {
    // The lock goes first: ShowStartButton reads the flag, and in the other order the start button
    // would come back unable to take a touch.
    LockAllBtn(false);
    ShowStartButton(true);
}

void UI_RotaryTable::OnStartRotaryEvent(engine::SceneObject*) {
    if (mIsLockBtn) return;
    // Locked before any check, because the bag question, the confirmation and the server's answer
    // each take time, during which a second tap must not begin another spin.
    LockAllBtn(true);
    ShowStartButton(false);
    const engine::Ref<UI_RotaryTable> self(this);
    const auto unlock = [self] {
        if (UI_RotaryTable* s = self.get()) s->UnlockAndShowStart();
    };
    // Bags are checked before the spin, as a prize may be a character, a weapon or armor. The
    // first check that returns true ends the attempt, and its callbacks give the button back.
    for (const EBagType bag : {EBagType::Character, EBagType::Weapon, EBagType::Armor})
        if (GFunction::CheckBagIsFull(bag, unlock, unlock, 0, 1, true)) return;
    ConfirmStartRotary();
}

void UI_RotaryTable::ConfirmStartRotary() {
    const TRoleData& role = GData::mRoleData;
    // A free spin goes first and needs no question; a ticket is offered when none is free.
    if (RotarySlots::HasFreeRotary(role.RotaryCountCurrent, role.RotaryCountTotal, role.RotaryNextSeconds,
                                   GData::mSecondsFromGameStart, GFunction::GetRealTimeTotalSecs())) {
        ShowStartButton(false);
        SendRolletStartProtocol();
        return;
    }
    if (mTicketNum == 0) {
        // Nothing to spin with: the button comes back able to take a touch once a free spin is due.
        UnlockAndShowStart();
        return;
    }
    const engine::Ref<UI_RotaryTable> self(this);
    OpenConfirmInfoFrame(
        GFunction::GetFormatCommStr(ShopTexts::RotaryConfirmTicket, u"1"),
        [self] {
            if (UI_RotaryTable* s = self.get()) {
                // The request goes out with the page still locked, and it stays so until the spin
                // is refused, abandoned or acknowledged and refreshed.
                s->SendRolletStartProtocol();
                s->HideInfoFrame();
            }
        },
        [self] {
            if (UI_RotaryTable* s = self.get()) {
                // Declining sends nothing, so the page is unlocked here; no reply will come to do
                // it.
                s->HideInfoFrame();
                s->UnlockAndShowStart();
            }
        },
        u"");
}

void UI_RotaryTable::OnConfirmStartRotaryCrystal(engine::SceneObject*) {
    HideInfoFrame();
    const engine::Ref<UI_RotaryTable> self(this);
    // Passed for both outcomes of the shortage dialog, so whichever way it closes the start button
    // comes back. The spin is sent when IsCrystalEnough returns true.
    const auto unlock = [self] {
        if (UI_RotaryTable* s = self.get()) s->UnlockAndShowStart();
    };
    if (GFunction::IsCrystalEnough(GFunction::GetRotaryData(mEventId).rolletPrice, unlock, unlock, nullptr,
                                   EProductType::All, u""))
        SendRolletStartProtocol();
}

void UI_RotaryTable::OnClickOneBtnEvent(engine::SceneObject*) {
    GPlayerPrefs::RotaryPref(UI_RotaryTable_cpp::kPrefOne);
}
void UI_RotaryTable::OnClickTenBtnEvent(engine::SceneObject*) {
    GPlayerPrefs::RotaryPref(UI_RotaryTable_cpp::kPrefTen);
}

void UI_RotaryTable::SendRolletStartProtocol() {
    auto request = std::make_shared<PacketData>();
    request->Push(mEventId);
    request->Push(static_cast<std::uint8_t>(1));
    GFunction::SendAndWait(request, 14, 23, true);
    // From here until the prize is acknowledged or the spin fails, OnRoleChange holds back the old
    // coin, crystal and action values, so that the top bar does not give the result away, and a
    // state reply does not deal new cards.
    IsInRotaryProcess = true;
}

// The common way out when a reply cannot be shown as a spin. It ends the process, releases the
// held values and gives the button back, since no wheel movement or prize tap will follow to do
// so.
void UI_RotaryTable::AbandonSpin(const char* why) {
    engine::logf(engine::LogLevel::Warning, "UI_RotaryTable", "the spin ends: {}", why);
    IsInRotaryProcess = false;
    UpdateCachedValue();
    UnlockAndShowStart();
}

// Turns the server's answer into a wheel movement. A refusal leads to a message; a prize is first
// located on the wheel, because the wheel needs a slot to stop at and the presentation needs the
// entry to show.
void UI_RotaryTable::OnReceiveRolletStartProtocolResult(std::uint8_t res, std::uint8_t group, std::uint8_t id) {
    engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnReceiveRolletStartProtocolResult {} {} {}", res, group,
                 id);
    const engine::Ref<UI_RotaryTable> self(this);
    const auto unlock = UI_RotaryTable_cpp::Then([self] {
        if (UI_RotaryTable* s = self.get()) s->UnlockAndShowStart();
    });
    if (res != 0) {
        // Every refusal lets the held values through, so that none leaves the top bar behind.
        IsInRotaryProcess = false;
        UpdateCachedValue();
    }
    switch (res) {
        case 0: break;
        case 1: UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::RotaryNoSpinLeft, unlock, {}); return;
        case 2:
            // The cards no longer match the event, so closing the box asks for the state instead
            // of unlocking. That reply refreshes the wheel and unlocks it, which works because the
            // process flag was cleared above.
            UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::RotaryEventChanged,
                                             [](const std::vector<std::int32_t>&) { SendEnterRotaryProtocol(); }, {});
            return;
        case 3: UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::RotarySpinRefused3, unlock, {}); return;
        case 4: UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::RotarySpinRefused4, unlock, {}); return;
        default:
            // A refusal this client does not know would leave the wheel locked for good.
            AbandonSpin("unknown refusal");
            return;
    }
    const TRotaryItemData record = GFunction::GetRotaryItemData(id, group);
    // The prize must belong to the event shown and be in its list. The entry is its position in
    // mItemInfo, the slot its place on the wheel; they are kept apart because one prize list can
    // be laid out differently per event.
    const int entry = record.eventId == mEventId ? RotarySlots::EntryOf(mItemInfo, record.itemId, group) : -1;
    const int slot = RotarySlots::SlotOfEntry(mEventId, entry);
    if (entry < 0 || slot < 0) {
        AbandonSpin("the prize is not on the wheel");
        return;
    }
    mGetItemIndex = entry;
    mGetRolletIndex = slot;
    // Blocks touches while the wheel turns. StopPresentation lifts it once the prize is open, and
    // OnShow lifts it if the page is left while the wheel is moving.
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    // Nothing more happens here; update moves the wheel frame by frame until it stops at this
    // slot.
    mMotion.Start(slot);
}

void UI_RotaryTable::ShowStopEffect(int slot) {
    // The ordinary effect is the default, and a normalized event keeps it for every slot, since
    // its slots have no ranks.
    std::size_t effect = 3;
    if (!IsNormalized()) {
        if (slot == RotarySlots::INDEX_FIRST_PRIZE)
            effect = 0;
        else if (slot == RotarySlots::INDEX_SECOND_PRIZE)
            effect = 1;
        else if (slot == RotarySlots::INDEX_THIRD_PRIZE_1 || slot == RotarySlots::INDEX_THIRD_PRIZE_2)
            effect = 2;
    }
    if (engine::SceneObject* e = mTablePanel.mStopEffects[effect].get()) {
        // The eight-part wheel has a slot each 45 degrees, so slot 3 turns the effect to 135.
        e->transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(slot) * 45.0f});
        e->setActive(true);
    }
    PlaySound(effect <= 1 ? UI_RotaryTable_cpp::kSoundFirstPrize : UI_RotaryTable_cpp::kSoundPrize);
}

void UI_RotaryTable::HideStopEffects() {
    for (const auto& e : mTablePanel.mStopEffects) kit::SetShown(e, false);
}

void UI_RotaryTable::PlaySound(std::int32_t id) {
    mPlayedSounds.push_back(id);
    AudioSys::Inst()->PlaySound(id);
}

// Runs from the moment the wheel stops: the stop effect for one second, then the prize frame. The
// spin is not over yet; it ends when the player taps the prize and Acknowledge runs.
FrameTask UI_RotaryTable::StopPresentation(engine::Ref<UI_RotaryTable> self) {
    if (!self) co_return;
    ShowStopEffect(mGetRolletIndex);
    co_yield engine::seconds(1.0f);
    if (!self) co_return;
    PlaySound(UI_RotaryTable_cpp::kSoundReveal);
    HideStopEffects();
    TCommItemData prize;
    // A state reply during the spin may have replaced mItemInfo, so the index is checked before
    // use; out of range, the frame opens with an empty item.
    if (mGetItemIndex >= 0 && mGetItemIndex < static_cast<int>(mItemInfo.size())) {
        const TRotaryItemInfo& won = mItemInfo[static_cast<std::size_t>(mGetItemIndex)];
        prize = GFunction::GetRotaryItemData(won.itemId, won.groupId).itemData;
    }
    OpenRewardInfoFrame(prize, [self, prize] {
        if (UI_RotaryTable* s = self.get()) s->Acknowledge({prize});
    });
    // Lifted after the frame is open, because the player needs to be able to tap the prize to go
    // on.
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
}

void UI_RotaryTable::Acknowledge(std::vector<TCommItemData> prizes) {
    // Cleared before the state is asked for again, since a reply arriving during a spin is stored
    // without refreshing the wheel. With the flag down, that reply deals the cards and unlocks the
    // page.
    IsInRotaryProcess = false;
    UpdateCachedValue();
    HideInfoFrame();
    // The state request waits for UI_Meet to finish, so that the wheel is not dealt anew while the
    // prizes are still being presented.
    UI_Meet::Meet(
        UI_Meet::EMeetType::Rotary, [] { SendEnterRotaryProtocol(); }, std::move(prizes));
}

void UI_RotaryTable::OnReceiveRolletStartProtocolResult10(std::uint8_t res, std::vector<std::uint8_t> group,
                                                          std::vector<std::uint8_t> id, std::uint8_t chanceIdx) {
    mSpinGroups = group;
    mSpinItems = id;
    engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnReceiveRolletStartProtocolResult10 {} {} {}", res,
                 group.size(), chanceIdx);
    if (res != 0) {
        IsInRotaryProcess = false;
        UpdateCachedValue();
        UnlockAndShowStart();
        return;
    }
    mGetItemIndexList.clear();
    std::vector<TCommItemData> prizes;
    // Group and id are read in pairs, and a surplus at the end of the longer list is ignored:
    // three groups with two ids make two prizes.
    for (std::size_t i = 0; i < group.size() && i < id.size(); ++i) {
        const TRotaryItemData record = GFunction::GetRotaryItemData(id[i], group[i]);
        const int entry = record.eventId == mEventId ? RotarySlots::EntryOf(mItemInfo, record.itemId, group[i]) : -1;
        if (entry < 0) {
            // One prize that cannot be found abandons the whole result, so the list must not keep
            // the entries gathered so far.
            mGetItemIndexList.clear();
            AbandonSpin("a prize is not on the wheel");
            return;
        }
        mGetItemIndexList.push_back(entry);
        const TRotaryItemInfo& own = mItemInfo[static_cast<std::size_t>(entry)];
        prizes.push_back(GFunction::GetRotaryItemData(own.itemId, own.groupId).itemData);
    }
    if (prizes.empty()) {
        AbandonSpin("no prize named");
        return;
    }
    StartScreenTask(MultiStop(engine::Ref<UI_RotaryTable>(this), std::move(prizes)));
}

// Decided: the prizes of one spin that names several open as one package of lucky bags, whose close acknowledges
// them all.
FrameTask UI_RotaryTable::MultiStop(engine::Ref<UI_RotaryTable> self, std::vector<TCommItemData> prizes) {
    if (!self) co_return;
    // The wheel does not turn for several prizes; the sound plays and touches stay blocked for one
    // second before the bag window opens.
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    PlaySound(UI_RotaryTable_cpp::kSoundMulti);
    GFunction::CheckLuckyBagHint(prizes);
    co_yield engine::seconds(1.0f);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    if (!self) co_return;
    UI_LuckyBag::SetTitle(false);
    UI_LuckyBag::AddData(prizes, 0);
    // The prizes are captured by value, because the window closes long after this coroutine and
    // its own list are gone. Title, data and callback are set before Show.
    UI_LuckyBag::SetCallback([self, prizes] {
        if (UI_RotaryTable* s = self.get()) s->Acknowledge(prizes);
    });
    UI_LuckyBag::Inst()->Show(true);
}

void UI_RotaryTable::OnChangeRotaryEvent(engine::SceneObject*) {
    if (mIsLockBtn) return;
    LockAllBtn(true);
    const engine::Ref<UI_RotaryTable> self(this);
    // Read once and captured, so the coins checked after the player agrees are the amount named in
    // the question.
    const std::uint16_t price = GFunction::GetRotaryData(mEventId).changeContentPrice;
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(ShopTexts::RotaryConfirmChange, engine::text::toUtf16(std::to_string(price))),
        [self, price](const std::vector<std::int32_t>&) {
            if (!self) return;
            // When the coins do not suffice, the callback given here unlocks the page and nothing
            // is sent.
            if (GFunction::IsCoinEnough(price, [self] {
                    if (UI_RotaryTable* s = self.get()) s->LockAllBtn(false);
                }))
                self->SendChangeRotaryProtocol();
        },
        [self](const std::vector<std::int32_t>&) {
            if (UI_RotaryTable* s = self.get()) s->LockAllBtn(false);
        },
        true, {});
}

void UI_RotaryTable::SendChangeRotaryProtocol() {
    // The page stays locked until the reply, because a spin started now could land on cards about
    // to be replaced.
    LockAllBtn(true);
    auto request = std::make_shared<PacketData>();
    request->Push(mEventId);
    GFunction::SendAndWait(request, 14, 24, true);
}

void UI_RotaryTable::OnSendChangeRotaryProtocolResult(std::uint8_t res, std::vector<TRotaryItemInfo> itemInfo) {
    mChanged = itemInfo;
    engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnSendChangeRotaryProtocolResult {} {}", res,
                 itemInfo.size());
    const engine::Ref<UI_RotaryTable> self(this);
    switch (res) {
        case 0:
            // Success brings a new prize list for the same event. Refresh deals it onto the wheel
            // and unlocks at its end, so nothing is unlocked here.
            KeepWheelSize(itemInfo);
            mItemInfo = std::move(itemInfo);
            if (mIsInitialized) StartScreenTask(Refresh(self));
            return;
        case 1:
            UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::RotaryChangeRefused, UI_RotaryTable_cpp::Then([self] {
                                                 if (UI_RotaryTable* s = self.get()) s->UnlockAndShowStart();
                                             }),
                                             {});
            return;
        case 2:
            // As with a refused spin, the event shown is out of date: the state is asked for
            // again, and its reply unlocks the page.
            UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::RotaryEventChanged,
                                             [](const std::vector<std::int32_t>&) { SendEnterRotaryProtocol(); }, {});
            return;
        default: return;
    }
}

// ---- the info frame ----

void UI_RotaryTable::OpenConfirmInfoFrame(const std::u16string& msg, Action onOk, Action onCancel,
                                          const std::u16string& tip) {
    kit::SetShown(mInfo.mInfoFrame, true);
    kit::SetShown(mInfo.mInfoMask, true);
    kit::SetShown(mInfo.mPrizePanel, false);
    kit::SetShown(mInfo.mConfirmPanel, true);
    if (engine::Label* l = mInfo.mConfirmMsg.get()) l->setText(msg);
    if (engine::Label* l = mInfo.mConfirmTip.get()) {
        // Without a tip the label is switched off, so it does not show the text of an earlier
        // question.
        l->object().setActive(!tip.empty());
        l->setText(tip);
    }
    // The new handlers replace any left from a question that was hidden without an answer.
    mInfo.mInfoOk = std::move(onOk);
    mInfo.mInfoCancel = std::move(onCancel);
}

void UI_RotaryTable::OpenRewardInfoFrame(const TCommItemData& reward, Action onOk) {
    kit::SetShown(mInfo.mInfoFrame, true);
    kit::SetShown(mInfo.mInfoMask, true);
    kit::SetShown(mInfo.mPrizePanel, true);
    kit::SetShown(mInfo.mConfirmPanel, false);
    if (engine::SceneObject* card = mInfo.mPrizeCard.get())
        GFunction::SetReward(card, reward, true, false, false, false, false);
    GFunction::CheckLuckyBagHint(reward);
    // Kept apart from the handlers of the confirm question, so that its two buttons cannot
    // acknowledge a prize.
    mInfo.mPrizeOk = std::move(onOk);
}

void UI_RotaryTable::HideInfoFrame() {
    // Hides the frame and mask but leaves the handlers and the inner panels as they are; the next
    // opening sets them.
    kit::SetShown(mInfo.mInfoFrame, false);
    kit::SetShown(mInfo.mInfoMask, false);
}

// Each handler is taken before it runs, so that a second tap in the same frame runs nothing twice.
void UI_RotaryTable::OnClickInfoOk(engine::SceneObject*) {
    Action ok = std::move(mInfo.mInfoOk);
    mInfo.mInfoOk = nullptr;
    // One answer settles the question, so the other handler goes too. Both are cleared before the
    // call, because ok() may open a new question whose handlers must not be wiped afterwards.
    mInfo.mInfoCancel = nullptr;
    if (ok) ok();
}

void UI_RotaryTable::OnClickInfoCancel(engine::SceneObject*) {
    Action cancel = std::move(mInfo.mInfoCancel);
    mInfo.mInfoOk = nullptr;
    mInfo.mInfoCancel = nullptr;
    if (cancel) cancel();
}

void UI_RotaryTable::OnClickPrizeArea(engine::SceneObject*) {
    Action ok = std::move(mInfo.mPrizeOk);
    mInfo.mPrizeOk = nullptr;
    if (ok) ok();
}

ENGINE_METHODS(UI_RotaryTable, OnStartRotaryEvent, OnViewRewardEvent, OnViewHelpEvent, OnViewBonusEvent, OnSkipEvent,
               OnChangeRotaryEvent, OnConfirmStartRotaryCrystal, OnClickOneBtnEvent, OnClickTenBtnEvent)

// A spin holds what the bars showed before its first change of each value; a free spin come due asks again.
void UI_RotaryTable::OnRoleChange(const TRoleChange& change) {
    // Old values are kept back just during a spin, and not for a change marked as retold.
    const bool held = !change.retold && IsInRotaryProcess;
    switch (change.field) {
        case ERoleField::RotaryRoulette:
            // No seconds left means a free spin has come due, and the server is asked for the
            // state. During a spin the reply is stored without disturbing the wheel.
            if (GData::mRoleData.RotaryNextSeconds == 0) SendEnterRotaryProtocol();
            return;
        case ERoleField::Coin:
            // The old value is saved, not the new one, so the bar can go on showing it until
            // UpdateCachedValue lets the change through.
            if (held) SaveCoinCache(change.oldValue);
            return;
        case ERoleField::Crystals:
            if (held) SaveCrystalCache(change.oldValue, change.oldExtra);
            return;
        case ERoleField::NowAct:
            if (held) SaveApCache(static_cast<std::uint16_t>(change.oldValue));
            return;
        default: return;
    }
}
