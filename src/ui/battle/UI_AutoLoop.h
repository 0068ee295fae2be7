#pragma once

#include "data/TClientRecords.h"
#include "data/TCommItemData.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The repeat-round screen: the setting of the repeat mode, the progress of a running series with what it gathered,
// the summary before a series starts, and the series' stop and end messages. One of its four panels shows at a
// time; the others wait at x 10000.
class UI_AutoLoop : public UISingleton<UI_AutoLoop> {
    ENGINE_COMPONENT(UI_AutoLoop, engine::Component)

public:
    // True once this file has set its calls in battle/BattleScreenCalls.h.
    static bool BattleScreenCallsSet();
    using Action = std::function<void()>;
    enum class EUIType : std::int32_t { NONE = 0, Setting = 1, Info = 2, Check = 3, MsgBox = 4 };

    // A budget never grows past this many crystals, whatever a long press asks.
    static constexpr std::int64_t kBudgetCap = 2147483647;

    struct TCheckBox {
        engine::Ref<engine::SceneObject> boxObj;
        engine::Ref<engine::Sprite> checkObj;
        void SetChoose(bool on);
        bool Choose();
        void Choose(bool on);
    };
    struct TReward {
        engine::Ref<engine::SceneObject> rewardObj;
        TCommItemData itemData;
        void SetReward(const TCommItemData& item, std::int32_t index);
    };
    struct THorizontalObect {
        std::array<std::int32_t, 4> dataIdx{};
        std::array<TReward, 4> cardAy;
        engine::Ref<engine::SceneObject> groupObj;
    };

    // ---- openers ----
    static void OpenSettingUI();
    static void OpenInfoUI();
    static void OpenCheckUI(Action yesCallback, Action noCallback);
    static void OpenStopMsg(std::u16string titleStr, std::u16string msg, Action yesCallback, Action noCallback,
                            bool isSetBtnStr, std::u16string yesBtnStr, std::u16string noBtnStr, std::int32_t boxDepth);
    void CloseUI();

    // ---- handlers ----
    void B_OpenRoundMode();
    void B_Save();
    void B_SettingCancel() { CloseUI(); }
    void B_StopWhenBattleLose();
    void B_AutoUseAP();
    void B_AutoReborn();
    void B_RandomFriend();
    void B_Shake();
    void B_TeamLvMax(engine::SceneObject* box);
    void B_TeamLvMaxName(const std::string& boxName);
    void B_RunCount(engine::SceneObject* button);
    void Long_RoundCount(engine::SceneObject* button, std::int32_t repeat);
    void Long_ApCount(engine::SceneObject* button, std::int32_t repeat);
    void Long_RebornCount(engine::SceneObject* button, std::int32_t repeat);
    void B_OK();
    void B_Cancel();
    void B_StopRound();
    void B_MsgOk();
    void B_MsgCancel();
    void B_Reward(engine::SceneObject* cell);

    // ---- the count rules (64-bit, so that a long press cannot wrap) ----
    // The step a held count button moves by: the base at the first repeat, growing as the button is held.
    std::int64_t StepOf(std::int64_t base, std::int32_t repeat);
    std::int64_t AddCount(std::int64_t value, std::int64_t max, std::int64_t base, std::int32_t repeat, bool checkMax);
    std::int64_t ReduceCount(std::int64_t value, std::int64_t base, std::int64_t minVal, std::int32_t repeat);
    // A long press on a crystal budget (the AP's or the rebirths'): whole prices up to the crystals held, or down
    // to none.
    void LongCrystalBudget(engine::SceneObject* button, std::int32_t repeat, std::int32_t& budget, bool isAp);
    // Lowers budgets above the currency held to whole prices.
    void ChkeckSettingData();

    // ---- state (read by tests) ----
    EUIType mUIType = EUIType::NONE;
    TStageRoundSetting mSetting;
    std::int64_t mRecordAddCount = 0;
    std::int64_t mNowAddValue = 1;
    const std::u16string& TitleMsg() const { return mMsgBox.mTitleMsg; }
    const std::u16string& Msg() const { return mMsgBox.mMsg; }
    bool HasNoAction() const { return static_cast<bool>(mNoCallback); }

    // The progress panel's list of what the series gathered: its group, clip panel and row sample, the rows in use
    // (recycled as the list scrolls) with the data row and list place of each, and the scroll's offsets. bind()
    // finds the widgets in the screen's layout, the sample hidden.
    struct RewardsPanel {
        engine::Ref<engine::SceneObject> mRoundInfoUI;
        engine::Ref<engine::SceneObject> mRewardGroup;
        engine::Ref<engine::Panel> mRewardPanel;
        engine::Ref<engine::SceneObject> mRewardSample;
        std::int32_t mVerticalCount = 0;
        std::int32_t mNowDataIdx = 0;
        std::int32_t mListIdx = 0;
        std::int32_t mLastListIdx = 0;
        std::int32_t mObjListIdx = 0;
        float mMoveSpacing = 190.0f;
        std::vector<THorizontalObect> mRewardList;
        // How many times each row object was filled since the list was built (the recycling's cost).
        std::array<int, 5> mRowFills{};
        float mOriClipOffset = 0.0f;
        float mChkDragClipOffset = 0.0f;
        bool mIsUpdateList = true;
        void bind(const UI_AutoLoop& screen);
    };
    RewardsPanel mRewards;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void SetUI();
    void SettingUI();
    void InfoUI();
    void CheckUI();
    void RoundMsgUI();
    void SetModeLook();
    void RefreshCounts();
    void PutMask(engine::SceneObject* panel);
    void PutReward(engine::SceneObject* panel);
    void SetRewardObj();
    void SetRewardListData(THorizontalObect& row, std::int32_t dataRow, std::int32_t objIdx);
    void UpdateObjList();
    void ClearRewardList();
    TCheckBox Box(const std::string& path) const;
    // Binds the handler to the button at path below the layout root.
    void Bind(const std::string& path, std::string_view handler);
    engine::Label* LabelAt(const std::string& path) const { return FindInLayout<engine::Label>(path); }
    static std::int64_t Price(bool isAp);
    static void RunOnce(Action& action);

    engine::Ref<engine::SceneObject> mRoundCheckUI, mRoundMask;
    Action mYesCallback, mNoCallback;

    // The setting panel: its group, its mask and its check boxes. bind() finds them in the screen's layout.
    struct SettingPanel {
        engine::Ref<engine::SceneObject> mRoundSettingUI, mSettingMask;
        TCheckBox mStopWhenLoseBox, mAutoAPBox, mAutoRebornBox, mChooseFriendBox, mRandomFriendBox,
            mNotStopWhenTeamLvMaxBox, mStopWhenOneLvMaxBox, mStopWhenAllLvMaxBox, mShakeBox;
        void bind(const UI_AutoLoop& screen);
    };
    SettingPanel mSettingPanel;

    // The stop and end message: its group and panel, its cancel button, its title, text and button texts, and the
    // depth it shows at. bind() finds the widgets in the screen's layout.
    struct MsgBoxPanel {
        engine::Ref<engine::SceneObject> mRoundMsgUI, mMsgCancelBtn;
        engine::Ref<engine::Panel> mMsgPanel;
        std::u16string mMsg, mTitleMsg, mYesBtnStr, mNoBtnStr;
        bool mSetBtnStr = false;
        std::int32_t mMsgBoxDepth = 0;
        void bind(const UI_AutoLoop& screen);
    };
    MsgBoxPanel mMsgBox;
};

// Whoever includes this screen links the file that sets the battle's calls on it.
inline const bool kUI_AutoLoopBattleScreenCallsLinked = UI_AutoLoop::BattleScreenCallsSet();
