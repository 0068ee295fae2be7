#pragma once

#include "app/FrameTask.h"
#include "data/GRotaryWheel.h"
#include "data/TCommItemData.h"
#include "data/TOfferReplies.h"
#include "data/TRotaryItemInfo.h"
#include "data/TShopData.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/shop/RotarySlots.h"
#include "ui/shop/RotaryWheelMotion.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
class TextureWidget;
class TweenPosition;
}  // namespace engine

// The roulette page: eight prize cards on a wheel that the server's result turns onto the won slot, free spins
// with a wait between them or tickets, a prize list, help, an event's bonus text and a ticker of other players'
// prizes. The state of the wheel is class-wide, written by the enter reply before the page opens. While a spin is
// under way coins, crystals and action points are held back so that the top bar does not tell the prize first.
class UI_RotaryTable : public UISingleton<UI_RotaryTable> {
    ENGINE_COMPONENT(UI_RotaryTable, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_RotaryTable> mRoleFollow{this, &UI_RotaryTable::OnRoleChange};
    ReplyFollow<UI_RotaryTable, TRotaryEntered> mEnteredFollow{
        this,
        [](UI_RotaryTable& s, const TRotaryEntered& r) {
            TRotaryEnterState e = r.state;
            s.OnSendEnterRotaryProtocolResult(e.eventId, e.ticketNum, std::move(e.itemInfo), e.maxChance, e.chance);
        },
        EFollowWhen::Shown};
    ReplyFollow<UI_RotaryTable, TRotarySpun> mSpunFollow{
        this,
        [](UI_RotaryTable& s, const TRotarySpun& r) {
            if (r.ten)
                s.OnReceiveRolletStartProtocolResult10(r.result, r.groups, r.ids, r.chanceIdx);
            else if (r.result != 0 || r.groups.empty() || r.ids.empty())
                s.OnReceiveRolletStartProtocolResult(r.result, 0, 0);
            else
                s.OnReceiveRolletStartProtocolResult(r.result, r.groups[0], r.ids[0]);
        },
        EFollowWhen::Shown};
    ReplyFollow<UI_RotaryTable, TRotaryChanged> mChangedFollow{
        this, [](UI_RotaryTable& s, const TRotaryChanged& r) { s.OnSendChangeRotaryProtocolResult(r.result, r.items); },
        EFollowWhen::Shown};

public:
    using Action = std::function<void()>;
    static constexpr int PRIZE_COUNT = RotarySlots::PRIZE_COUNT;

    // ---- class-wide state, kept while the page is closed ----
    inline static std::uint16_t& mEventId = GRotaryWheel::mEventId;
    inline static std::uint32_t& mTicketNum = GRotaryWheel::mTicketNum;
    inline static std::vector<TRotaryItemInfo>& mItemInfo = GRotaryWheel::mItemInfo;
    static bool IsNormalized() { return RotarySlots::IsNormalized(mEventId); }

    // ---- entry points ----
    // The enter request (14,22); its reply opens or refreshes the page.
    static void SendEnterRotaryProtocol();
    static void SetState(std::uint16_t eventId, std::uint32_t ticketNum, std::vector<TRotaryItemInfo> itemInfo,
                         std::uint16_t maxChance, std::uint16_t chance) {
        GRotaryWheel::SetState(eventId, ticketNum, std::move(itemInfo), maxChance, chance);
    }
    void OnSendEnterRotaryProtocolResult(std::uint16_t eventId, std::uint32_t ticketNum,
                                         std::vector<TRotaryItemInfo> itemInfo, std::uint16_t maxChance,
                                         std::uint16_t chance);
    // The wheel has eight slots: a longer list keeps its first eight.
    static void KeepWheelSize(std::vector<TRotaryItemInfo>& itemInfo) { GRotaryWheel::KeepWheelSize(itemInfo); }

    // ---- the spin ----
    void OnStartRotaryEvent(engine::SceneObject* = nullptr);
    void ConfirmStartRotary();
    void OnConfirmStartRotaryCrystal(engine::SceneObject* = nullptr);
    void SendRolletStartProtocol();
    void OnReceiveRolletStartProtocolResult(std::uint8_t res, std::uint8_t group, std::uint8_t id);
    void OnReceiveRolletStartProtocolResult10(std::uint8_t res, std::vector<std::uint8_t> group,
                                              std::vector<std::uint8_t> id, std::uint8_t chanceIdx);
    void OnChangeRotaryEvent(engine::SceneObject* = nullptr);
    void SendChangeRotaryProtocol();
    void OnSendChangeRotaryProtocolResult(std::uint8_t res, std::vector<TRotaryItemInfo> itemInfo);
    void OnSkipEvent(engine::SceneObject* = nullptr) { mMotion.OnSkipEvent(); }
    void OnClickOneBtnEvent(engine::SceneObject* = nullptr);
    void OnClickTenBtnEvent(engine::SceneObject* = nullptr);

    // ---- the buttons around the wheel ----
    void OnViewRewardEvent(engine::SceneObject* = nullptr);
    void OnViewHelpEvent(engine::SceneObject* = nullptr);
    void OnViewBonusEvent(engine::SceneObject* = nullptr);
    void LockAllBtn(bool flag);
    void ShowStartButton(bool isShow);

    // ---- the ticker ----
    void UpdateSystemMessage();
    void UpdateSystemMessageDelayed();
    // Where a label of this width slides to, and for how long.
    struct TickerSlide {
        float x;
        float duration;
    };
    static TickerSlide TickerSlideFor(float width);

    // ---- held values ----
    bool IsInRotaryProcess = false;
    void SaveCoinCache(std::uint32_t coin) {
        mHeld.SaveCoinCache(coin);
        LogAction("SaveCoinCache");
    }
    void SaveCrystalCache(std::uint32_t freeVal, std::uint32_t payVal) {
        mHeld.SaveCrystalCache(freeVal, payVal);
        LogAction("SaveCrystalCache");
    }
    void SaveApCache(std::uint16_t ap) {
        mHeld.SaveApCache(ap);
        LogAction("SaveApCache");
    }
    void UpdateCachedValue() { mHeld.UpdateCachedValue(); }
    RotaryHeldValues mHeld;

    // ---- read by tests ----
    // The last entry stored while the page was closed, the last one the shown page took, the last spin's pairs
    // and the last change's list.
    using TEnterState = TRotaryEnterState;
    inline static TEnterState& mKeptState = GRotaryWheel::mKeptState;
    TEnterState mEnter;
    std::vector<std::uint8_t> mSpinGroups, mSpinItems;
    std::vector<TRotaryItemInfo> mChanged;
    bool IsLockBtn() const { return mIsLockBtn; }
    bool IsInitialized() const { return mIsInitialized; }
    int GetItemIndex() const { return mGetItemIndex; }
    int GetRolletIndex() const { return mGetRolletIndex; }
    const RotaryWheelMotion& Motion() const { return mMotion; }
    engine::SceneObject* ShownCard(int slot) const { return mTablePanel.mCardObjectAy[slot].get(); }
    bool IsScreenTaskRunning() const;
    // The sounds played by the spin, in order.
    std::vector<std::int32_t> mPlayedSounds;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void UpdateState();
    void SwapCardSets();
    void StartScreenTask(FrameTask task);
    FrameTask Opening(engine::Ref<UI_RotaryTable> self);
    FrameTask Refresh(engine::Ref<UI_RotaryTable> self);
    FrameTask StopPresentation(engine::Ref<UI_RotaryTable> self);
    FrameTask MultiStop(engine::Ref<UI_RotaryTable> self, std::vector<TCommItemData> prizes);
    FrameTask Ticker(engine::Ref<UI_RotaryTable> self);
    void UpdateCountdown();
    void ShowStopEffect(int slot);
    void HideStopEffects();
    void OpenConfirmInfoFrame(const std::u16string& msg, Action onOk, Action onCancel, const std::u16string& tip);
    void OpenRewardInfoFrame(const TCommItemData& reward, Action onOk);
    void HideInfoFrame();
    void Acknowledge(std::vector<TCommItemData> prizes);
    // The end of a spin that cannot go on: nothing is held back any more and the player may try again.
    void AbandonSpin(const char* why);
    void UnlockAndShowStart();
    void PlaySound(std::int32_t id);
    void OnClickInfoOk(engine::SceneObject* = nullptr);
    void OnClickInfoCancel(engine::SceneObject* = nullptr);
    void OnClickPrizeArea(engine::SceneObject* = nullptr);

    RotaryWheelMotion mMotion{RotaryWheelMotion::Kind::Roulette};
    bool mIsInitialized = false;
    bool mIsLockBtn = false;
    bool mIsSkipPlayBGM = false;
    int mGetItemIndex = -1;
    int mGetRolletIndex = -1;
    std::vector<int> mGetItemIndexList;
    FrameTaskManager::FrameTaskExPtr mScreenTask;

    // The wheel: the backdrop, the table and the wheel, the cards shown on it and the second set dealt behind them,
    // and the effects of the start, the change, the first prize's attention and mark and each prize's stop. bind()
    // finds them, makes the second set from the first and hides the cards and effects.
    struct TablePanel {
        engine::Ref<engine::TextureWidget> mBackground;
        engine::Ref<engine::SceneObject> mTable, mWheel, mStartEffect, mChangeEffect, mAttentionEffect, mFirstPrizeMark;
        std::array<engine::Ref<engine::SceneObject>, 4> mStopEffects;  // first, second, third, normal prize
        std::array<engine::Ref<engine::SceneObject>, PRIZE_COUNT> mCardObjectAy, mCardObjectBufferAy;
        void bind(UI_RotaryTable& screen);
    };

    // The buttons around the wheel: the start button with its status and count (and the whole second its countdown
    // shows, -1: none, its label shows the spin count), the reward, help and bonus buttons and the lock over them.
    // bind() finds them, binds their clicks and hides the bonus button and the lock.
    struct ButtonsPanel {
        engine::Ref<engine::SceneObject> mStartBtn, mRewardBtn, mHelpBtn, mBonusBtn, mLock;
        engine::Ref<engine::Sprite> mStartStatus;
        engine::Ref<engine::Label> mStartCount, mBonusLabel;
        std::int64_t mShownSecond = -1;
        void bind(UI_RotaryTable& screen);
    };

    // The ticker of other players' prizes: its label and slide, its task and the announcement it slid last. bind()
    // finds it and clears it.
    struct TickerPanel {
        engine::Ref<engine::Label> mTicker;
        engine::Ref<engine::TweenPosition> mTickerTween;
        FrameTaskManager::FrameTaskExPtr mTickerTask;
        std::u16string mTickerShown;
        void bind(UI_RotaryTable& screen);
    };

    // The frame over the wheel: its mask, the confirmation with its message, tip and buttons, the prize with its
    // card and click area, and what each button runs. bind() finds them, binds the buttons and hides the frame.
    struct InfoFramePanel {
        engine::Ref<engine::SceneObject> mInfoFrame, mInfoMask, mConfirmPanel, mPrizePanel, mPrizeCard, mPrizeArea,
            mConfirmOk, mConfirmCancel;
        engine::Ref<engine::Label> mConfirmMsg, mConfirmTip;
        Action mInfoOk, mInfoCancel, mPrizeOk;
        void bind(UI_RotaryTable& screen);
    };

    TablePanel mTablePanel;
    ButtonsPanel mButtons;
    TickerPanel mTickerPanel;
    InfoFramePanel mInfo;
};
