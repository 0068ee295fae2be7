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

    static constexpr const char* BTN_COLOR_STR = "[c][692F00FF]";
    static constexpr const char* BTN_BG_OPEN_STR = "btn_022";
    static constexpr const char* BTN_BG_CLOSE_STR = "btn_002";
    static constexpr const char* CHECK_BOX_STR = "CheckBox";
    static constexpr const char* ADD_BTN_STR = "B2";
    static constexpr const char* REDUCE_BTN_STR = "B1";
    static constexpr const char* AP_TYPE_STR = "Ap";
    static constexpr const char* ROUND_TYPE_STR = "RoundCount";
    static constexpr const char* REBORN_TYPE_STR = "Reborn";
    static constexpr std::int32_t ADD_VALUE = 2;
    static constexpr std::int32_t ADD_COUNT = 10;
    static constexpr std::int32_t ADD_ONCE_COUNT = 15;
    static constexpr std::int32_t HORIZONTAL_COUNT = 4;
    static constexpr std::int32_t VERTICAL_COUNT = 5;
    static constexpr float BOX_SPACING_Y = 160.0f;
    static constexpr float BOX_SPACING_X = 140.0f;
    static constexpr float LIST_ORI_POSITION_Y = 30.0f;
    static constexpr float LIST_ORI_POSITION_X = -230.0f;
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
    std::int32_t mVerticalCount = 0;
    std::int32_t mNowDataIdx = 0;
    std::int32_t mListIdx = 0;
    std::int32_t mLastListIdx = 0;
    std::int32_t mObjListIdx = 0;
    float mMoveSpacing = 190.0f;
    std::vector<THorizontalObect> mRewardList;
    const std::u16string& TitleMsg() const { return mTitleMsg; }
    const std::u16string& Msg() const { return mMsg; }
    bool HasNoAction() const { return static_cast<bool>(mNoCallback); }
    // How many times each row object was filled since the list was built (the recycling's cost).
    std::array<int, 5> mRowFills{};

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
    TCheckBox Box(const std::string& path);
    // Binds the handler to the button at path below the layout root.
    void Bind(const std::string& path, std::string_view handler);
    engine::Label* LabelAt(const std::string& path) const { return FindInLayout<engine::Label>(path); }
    static std::int64_t Price(bool isAp);
    static void RunOnce(Action& action);

    engine::Ref<engine::SceneObject> mRoundSettingUI, mRoundInfoUI, mRoundCheckUI, mRoundMsgUI;
    engine::Ref<engine::SceneObject> mRewardGroup, mRoundMask, mSettingMask, mMsgCancelBtn;
    engine::Ref<engine::Panel> mRewardPanel, mMsgPanel;
    engine::Ref<engine::SceneObject> mRewardSample;
    TCheckBox mStopWhenLoseBox, mAutoAPBox, mAutoRebornBox, mChooseFriendBox, mRandomFriendBox,
        mNotStopWhenTeamLvMaxBox, mStopWhenOneLvMaxBox, mStopWhenAllLvMaxBox, mShakeBox;
    Action mYesCallback, mNoCallback;
    std::u16string mMsg, mTitleMsg, mYesBtnStr, mNoBtnStr;
    bool mSetBtnStr = false;
    std::int32_t mMsgBoxDepth = 0;
    float mOriClipOffset = 0.0f;
    float mChkDragClipOffset = 0.0f;
    bool mIsUpdateList = true;
};

// Whoever includes this screen links the file that sets the battle's calls on it.
inline const bool kUI_AutoLoopBattleScreenCallsLinked = UI_AutoLoop::BattleScreenCallsSet();
