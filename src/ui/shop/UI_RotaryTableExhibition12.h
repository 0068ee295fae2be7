#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"
#include "ui/shop/RotaryExhibitionPrizes.h"
#include "ui/shop/RotaryWheelMotion.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A stand-alone prize wheel of 12 slots that runs on the device alone: an operator sets, behind an access code,
// how many slots each of 12 prizes takes and its chance in basis points; a visitor taps start, the wheel draws a
// prize by those chances, turns onto a slot showing it and shows the prize's picture; the slots are shuffled anew
// after every spin. The prizes are pictures only: nothing is credited to anyone, and no server is asked.
//
// It is the one screen of its own scene, not a page of the page frame: the scene's start shows it (which builds
// it), and closing it destroys its object.
class UI_RotaryTableExhibition12 : public UISingleton<UI_RotaryTableExhibition12> {
    ENGINE_COMPONENT(UI_RotaryTableExhibition12, engine::Component)

public:
    using Action = std::function<void()>;
    static constexpr int PRIZE_COUNT = RotaryExhibitionPrizes::PRIZE_COUNT;
    static constexpr int RATE_TOTAL = RotaryExhibitionPrizes::RATE_TOTAL;
    static constexpr float CIRCLE = 360.0f;
    static constexpr float OFFSET = 15.0f;
    static constexpr float ANGLE = 30.0f;
    static constexpr float SLOT_RADIUS = 260.0f;
    static constexpr float MARK_RADIUS = 320.0f;
    static constexpr std::int32_t MUSIC = 37;
    static constexpr std::int32_t SOUND_FIRST_PRIZE = 402;
    static constexpr std::int32_t SOUND_PRIZE = 104;
    static constexpr std::int32_t SOUND_REVEAL = 8;

    // ---- touch handlers ----
    void OnStartRotaryEvent(engine::SceneObject* = nullptr);
    void OnPasswordOpenEvent(engine::SceneObject* = nullptr);
    void OnPasswordOkEvent(engine::SceneObject* = nullptr);
    void OnPasswordCancelEvent(engine::SceneObject* = nullptr);
    void OnRateSettingOkEvent(engine::SceneObject* = nullptr);
    void OnRateSettingCancelEvent(engine::SceneObject* = nullptr);

    void LockAllBtn(bool flag);
    void ShowStartButton(bool isShow);
    // A new order of the columns on the slots, each slot showing its column's prize.
    void UpdateState();

    // ---- read by tests ----
    const RotaryExhibitionPrizes& Prizes() const { return mPrizes; }
    const RotaryWheelMotion& Motion() const { return mMotion; }
    int GetItemIndex() const { return mGetItemIndex; }
    int GetRolletIndex() const { return mGetRolletIndex; }
    bool IsInRotaryProcess() const { return mIsInRotaryProcess; }
    bool IsLockBtn() const { return mIsLockBtn; }
    bool IsInitialized() const { return mIsInitialized; }
    bool IsTaskRunning() const { return mTask && mTask->IsRunning(); }
    // The sounds played by the spins, in order.
    std::vector<std::int32_t> mPlayedSounds;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    // The draw and the start of the turn; a draw that no slot shows ends the attempt at once.
    void OnRolletStart();
    void StartTask(FrameTask task);
    FrameTask Opening(engine::Ref<UI_RotaryTableExhibition12> self);
    FrameTask Refresh(engine::Ref<UI_RotaryTableExhibition12> self);
    FrameTask StopPresentation(engine::Ref<UI_RotaryTableExhibition12> self);
    void OpenRewardInfoFrame(int group, Action onOk);
    void Acknowledge();
    void OnClickPrizeArea(engine::SceneObject* = nullptr);
    void PlaySound(std::int32_t id);
    // The picture of a group onto a sprite: the atlas and sprite of the group's prize picture.
    void ShowPrizePicture(engine::Sprite* target, int group) const;

    RotaryExhibitionPrizes mPrizes;
    RotaryWheelMotion mMotion{RotaryWheelMotion::Kind::Exhibition};
    int mGetItemIndex = -1;
    int mGetRolletIndex = -1;
    bool mIsInRotaryProcess = false;
    bool mIsLockBtn = false;
    bool mIsInitialized = false;

    std::array<engine::Ref<engine::Sprite>, PRIZE_COUNT> mMaterialAy;      // the prize pictures, by group
    std::array<engine::Ref<engine::Sprite>, PRIZE_COUNT> mPrizeTextureAy;  // the slot pictures, by slot
    std::array<engine::Ref<engine::InputField>, PRIZE_COUNT> mNumInputAy, mRateInputAy;
    engine::Ref<engine::SceneObject> mTable, mWheel, mRewards, mStartBtn, mConfigBtn, mTouchEffect, mLock,
        mFirstPrizeMark, mStartEffect, mFirstPrizeEffect, mNormalPrizeEffect, mChangeEffect, mPrizeFrame, mPrizeArea,
        mSettingPanel, mSettingOk, mSettingCancel, mPasswordPanel, mPasswordOk, mPasswordCancel;
    engine::Ref<engine::Sprite> mPrizePicture;
    engine::Ref<engine::Label> mNumTotal, mRateTotal;
    engine::Ref<engine::InputField> mPasswordInput;
    FrameTaskManager::FrameTaskExPtr mTask;
    Action mPrizeOk;
};
