#pragma once

#include "app/BattleCalls.h"
#include "app/FrameTask.h"
#include "data/TBattleFinishData.h"
#include "data/TCharacterData.h"
#include "data/TCommItemData.h"
#include "data/TStageData.h"
#include "data/TTeamData.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/kit/UISingleton.h"

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Com_BattleFinish_ExpBox;
namespace engine {
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

// The result screen after a battle, and the stage-clear rewards on the same screen: the player's experience bar
// and one box per team member with its experience and affection bars, then page by page the player's level-up,
// the affection level-ups, the items won with their chests or the stage's rewards, and the hand-over back to the
// stage, the co-op battle or the endless mode by finish kind.
class UI_BattleFinish : public UISingleton<UI_BattleFinish> {
    ENGINE_COMPONENT(UI_BattleFinish, engine::Component)

public:
    // True once this file has set its calls in battle/BattleScreenCalls.h.
    static bool BattleScreenCallsSet();
    enum class BattleFinishState : std::uint8_t { MainPage = 0, PlayerLevelUpPage = 1, GetItemPage = 2 };

    static constexpr int BOX_COUNT = 9;
    static constexpr int BOX_ROW = 3;
    static constexpr float BOX_X0 = -188.0f;
    static constexpr float BOX_DX = 188.0f;
    static constexpr float BOX_Y0 = 498.0f;
    static constexpr float BOX_DY = 230.0f;
    static constexpr int cStageItemLineMax = 4;
    static constexpr int STAGE_REWARD_BOXES = 5;
    // Seconds the bars take for the whole gain.
    static constexpr float BAR_RUN_SECS = 2.0f;
    static constexpr std::int32_t SOUND_RUN = 102;
    static constexpr std::int32_t SOUND_LEVEL_UP = 104;
    static constexpr std::int32_t SOUND_CHEST = 32;
    static constexpr std::int32_t SOUND_ITEM_PAGE = 407;
    static constexpr std::int32_t SOUND_ENTER = 5;

    // ---- static data handed in before the screen opens ----
    // The player's level before the last level-up, which the finish screen shows beside the new one.
    inline static std::uint16_t& PLAYER_LAST_LEVEL = BattleCalls::PLAYER_LAST_LEVEL;
    inline static std::vector<TCommItemData>& mGetItemS = TBattleFinishData::mGetItemS;
    inline static tsl::ordered_map<std::int32_t, TCharacterData>& mDic_BattleTeamMemberData =
        TBattleFinishData::mDic_BattleTeamMemberData;
    inline static std::unordered_map<std::uint16_t, std::uint16_t> mTeamKizunaOldDic;
    inline static std::vector<TKizunaShow> mKizunaLvUpList;
    // The battle was won (the last entry's).
    inline static bool mWinCheck = false;
    // What the last entry was handed, as it was handed.
    inline static std::int32_t mCharExp = 0;
    inline static std::int32_t mPlayerExp = 0;
    inline static std::int32_t mAffection = 0;
    inline static std::int32_t mKizunaOldTeamIdx = -1;
    // The same list under the name older callers read.
    inline static std::vector<TCommItemData>& mRewards = mGetItemS;

    // ---- entries ----
    static void BattleTeamMemberDataUpdate(const std::vector<TCharacterData>& MemberList);
    static void GetAllItemData(const std::vector<TCommItemData>& AllGetItem);
    static void BattleKizunaOldListUpdate(std::int32_t teamIdx);
    void Value_SetBattleFinishData(std::int32_t TeamIndex, std::int32_t CharacterExp, std::int32_t PlayerExp,
                                   std::uint8_t winCheck, std::uint8_t finishKind, std::int32_t CharKizuna);
    // The page opens on the ending held in data.
    static void OpenBattleFinish();
    // The stage-clear part's values: the team in use and the experience gained.
    void SetStageClearData(std::int32_t getExp);
    // The items gathered on the stage's map (none without a map) become the items shown.
    void SetStageExploreGetItem(const std::vector<TStageGotReward>* allGetItem);
    void SetQuickStageExploreGetItem(const std::vector<TCommItemData>& allGetItem);
    // Opens the stage-clear part when it has something to show, else closes at once.
    void OpenStageClearFinishUI();
    // The extra rewards of a quick stage of several steps.
    void SetTempRewardListData(const std::vector<TCommItemData>& allGetItem);
    // Opens the result of a quick stage once the action points have settled.
    static FrameTask WaitAPAndEnterStage(std::int32_t TeamIndex, std::int32_t CharacterExp, std::int32_t PlayerExp,
                                         std::int32_t stageID);
    void SetQuickStageFinish(std::int32_t TeamIndex, std::int32_t CharacterExp, std::int32_t PlayerExp,
                             std::int32_t stageId);

    // ---- pages and taps ----
    // A tap on the screen, also while a stage is repeated.
    void ClickNextStep();
    // The tap area's click; ignored while a stage is repeated.
    void OnTouch();
    bool IsExpFinish() const;
    bool IsPlayerLvUp() const { return Check_PlayerLevelUp; }
    std::size_t LoveValUpCount() const { return mKizunaLvUpList.size(); }
    void PlaySoundLevelUp();
    // The card's head picture on the widget: the one preloaded for the finish, else loaded as every head picture is.
    void Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex);
    void OnClick_DetailOpen(engine::SceneObject* clicked);
    void StageRewardBoxClick(engine::SceneObject* clicked);

    // ---- the hand-over ----
    // Hands control back by finish kind, once per entry, and destroys the screen.
    void CloseBattleFinish();
    FrameTask OpenExploreSettingUI();
    void B_StageRound();
    void StopStageRound();
    void SetStageRoundMask(bool isOpen) { (void)isOpen; }

    // ---- state ----
    std::int32_t mBattleTeamIdx = 0;
    // The battle team's head pictures, preloaded before the boxes are filled, by card id.
    std::unordered_map<std::uint16_t, engine::AssetRef<>> mDic_CharTexSave;
    std::vector<std::int32_t> mScratchInt;
    std::int32_t mDoTaskIndex = 0;
    std::uint8_t mFinishPageKind = 0;
    bool mIsQuickFinish = false;
    std::int32_t mStageId = 0;
    BattleFinishState mBattleFinishState = BattleFinishState::MainPage;
    std::int32_t mCharacterExp = 0;
    std::int32_t mPlayerLevel = 0;
    std::int32_t mOrig_PlayerLevel = 0;
    // Experience inside the bar's level (the handed gain is mPlayerExp above), and that level's requirement.
    float mPlayerExpNow = 0.0f;
    float mPlayerExp_Max = 0.0f;
    float mPlayerExp_AddExp = 0.0f;
    float mPlayerExp_Add = 0.0f;
    bool mPlayerExpSwitch = false;
    bool Check_PlayerLevelUp = false;
    float mLevelUpSoundTime = -1.0f;
    bool mCheckOpenBoxFinish = true;
    bool mCheckLevelUpFirst = false;
    bool mTouchClose = true;
    std::vector<TCommItemData> mQuickRewardList;
    // The boxes that take part, in box order.
    std::vector<Com_BattleFinish_ExpBox*> ActiveBoxes() const;
    const std::vector<engine::Ref<engine::SceneObject>>& RewardSlots() const { return mRewardsPanel.AllBoxS; }
    // The items placed on the get-item page (at most one per reward slot).
    std::size_t ShownItemCount() const { return mRewardsPanel.mShownItems; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void LoadStep();
    FrameTask Prepare();
    // The team the battle was fought with; an empty team for an index outside the teams.
    TBattleTeam BattleTeam() const;
    void DoBattleResult(std::int32_t team, std::int32_t kizuna, std::int32_t charExp, std::int32_t playerExp,
                        std::uint8_t finishKind);
    void DoStageClear(std::int32_t team, std::int32_t playerExp, std::int32_t charExp);
    void SetResult(std::int32_t team, std::int32_t kizuna, std::int32_t charExp, std::int32_t playerExp,
                   std::uint8_t finishKind);
    void OpenMainPage();
    void PlayerBarStep(float e);
    void PlayerLevelUpSteps(std::int32_t level);
    void Skip();
    void NextPage();
    void OpenPlayerLevelUpPage();
    void CheckRewardPage();
    void OpenGetItemPage();
    void OpenAllBoxes();
    void OpenStageClearPage();
    void PresentList();
    bool QuickStageCheck();
    void ShowOnly(engine::SceneObject* page);
    void Delay(engine::SceneObject* obj, bool active, float secs);
    engine::SceneObject* PutReward(engine::SceneObject* parent, const TCommItemData& item, const std::string& name);
    engine::SceneObject* Effect(std::int32_t rarity);
    engine::SceneObject* TapArea() const;

    // The screen's content and its four pages, the tap area and the repeat button.
    struct PagesPanel {
        engine::Ref<engine::SceneObject> mContent;
        engine::Ref<engine::SceneObject> mMainPage, mPlayerLevelUpPage, mGetItemPage, mStageClearPage;
        engine::Ref<engine::SceneObject> mTouch, mStageRoundBtn;
        void bind(UI_BattleFinish& screen);
    };
    // The main page's member boxes with the ones taking part, the player's experience bar, counts, name, level-up
    // mark, tip and quick-stage mark, and the level-up page's old and new values.
    struct MainPanel {
        std::array<engine::Ref<engine::SceneObject>, BOX_COUNT> CharacterBox{};
        std::vector<Com_BattleFinish_ExpBox*> mBoxes;
        engine::Ref<engine::Label> mUserExpCount, mCharExpCount, mPlayerName;
        engine::Ref<engine::Sprite> mUserBar;
        engine::Ref<engine::SceneObject> mUserLevelUp, mInfoTip, mQuickMark;
        std::array<engine::Ref<engine::Label>, 8> mLevelLabels{};
        void bind(UI_BattleFinish& screen);
    };
    // The rewards: the get-item page's slots and how many show, the stage-clear page's reward and item boxes with
    // their places, and the rarity effects and reward template they are copied from. bind() finds the slots of the
    // page the entry shows (task 1 the get-item page, 2 the stage-clear page), hidden, and the templates.
    struct RewardsPanel {
        std::vector<engine::Ref<engine::SceneObject>> AllBoxS;
        std::size_t mShownItems = 0;
        std::array<engine::Ref<engine::SceneObject>, STAGE_REWARD_BOXES> mStageRewardBoxsAy{};
        engine::Ref<engine::SceneObject> mRewardBox, mItemBox, mItemTemplate;
        engine::Vec3 cStageRewardBoxPos{}, cStageItemStartPos{};
        engine::Vec2 cStageItemGap{};
        engine::Ref<engine::SceneObject> mEfClone, mRewardTemplate;
        std::array<engine::Ref<engine::SceneObject>, 7> mEffBoxAy{};
        void bind(UI_BattleFinish& screen, std::int32_t doTaskIndex);
    };

    PagesPanel mPages;
    MainPanel mMain;
    RewardsPanel mRewardsPanel;
    bool mRunSoundStopped = false;
};

// Whoever includes this screen links the file that sets the battle's calls on it.
inline const bool kUI_BattleFinishBattleScreenCallsLinked = UI_BattleFinish::BattleScreenCallsSet();
