#pragma once

#include "data/THomeData.h"
#include "data/TPlayerCrusadeData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/ScrollView.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The crusade page: the act's boss figure, the crusade energy with its recovery countdown, the act's end, the
// player's counters and coins, and the boss list drawn through a ring of five rows, each offering what can be done
// with its boss (view and attack, claim a defeated boss's reward, remove an expired one, or search a new boss from
// the player's empty slot). A boss's detail with its participants, the help question and the reward panel are
// panels of the page. The page works on its own copy of the store's boss list; a refresh copies again.
class UI_Crusade : public UISingleton<UI_Crusade> {
    ENGINE_COMPONENT(UI_Crusade, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_Crusade> mRoleFollow{this, &UI_Crusade::OnRoleChange};

public:
    static constexpr int BOSSINFO_OBJ_COUNT = 5;
    static constexpr int PLAYERINFO_OBJ_COUNT = 5;

    using ClickEvent = std::function<void(std::int32_t)>;

    // One row of the boss list.
    struct BossInfoObject {
        engine::Ref<engine::SceneObject> rootObj;
        engine::Ref<engine::SceneObject> grpObj;
        engine::Ref<engine::SceneObject> grpBtn;
        engine::Ref<engine::SceneObject> emptyObj;
        engine::Ref<engine::SceneObject> searchBtn;
        engine::Ref<engine::SceneObject> icon;
        engine::Ref<engine::Label> enemyNameLabel;
        engine::Ref<engine::Label> enemyLevelLabel;
        engine::Ref<engine::Label> enemyHpLabel;
        engine::Ref<engine::Label> playerNameLabel;
        engine::Ref<engine::Label> timeOverLabel;
        engine::Ref<engine::Label> timeLeftLabel;
        engine::Ref<engine::SceneObject> deleteBtn;
        engine::Ref<engine::Label> deleteBtnLabel;
        engine::Ref<engine::Sprite> enemyHpSprite;
        engine::Ref<engine::Sprite> greyMask;
        engine::Ref<engine::SceneObject> helpSprite;
        engine::Ref<engine::SceneObject> newSprite;
        std::int32_t currentIndex = -1;
        std::uint8_t currentTimeState = 255;
        bool isSelf = false;
        bool isToBeDelete = false;
        ClickEvent deleteEvent, getEvent, viewEvent, searchEvent;
        // What the row's action button and touch area do, bound to the index shown when the row was drawn.
        ClickEvent onAction, onView;
        // The countdown shown, to redraw its label only when a second passes.
        std::int64_t shownSecs = -1;

        void SetTimeState(std::uint8_t state);
    };
    // One row of a participant list.
    struct PlayerInfoObject {
        engine::Ref<engine::SceneObject> rootObj;
        engine::Ref<engine::SceneObject> iconObj;
        engine::Ref<engine::Label> nameLabel;
        engine::Ref<engine::Label> damageLabel;
        engine::Ref<engine::Sprite> rankSprite;
        std::int32_t currentIndex = -1;
    };
    // A participant list: its scroll view, end marker and five rows.
    struct PlayerList {
        engine::Ref<engine::ScrollView> view;
        engine::Ref<engine::SceneObject> listEnd;
        std::array<PlayerInfoObject, PLAYERINFO_OBJ_COUNT> rows;
        std::int32_t startIndex = -1;
        bool dragging = false;
        void bind(engine::SceneObject* panel);
    };
    // The boss's name, level, HP and icon, as the detail panel and the help question show them.
    struct EnemyGroup {
        engine::Ref<engine::Label> name, level, hp;
        engine::Ref<engine::SceneObject> icon;
        engine::Ref<engine::Sprite> hpBar;
        void bind(engine::SceneObject* group);
        void Fill(const TCrusadeBossInfo& boss);
    };

    // ---- opening ----
    // The page, after the act's opening story on the first visit of the act.
    static void ShowAndCheckFirstOpen();
    // The page CRUSADE as a first-level page.
    static void ShowUI();
    static void SetShowState(std::uint8_t state, std::uint64_t bossSerial) {
        mShowState = state;
        mShowBossSerial = bossSerial;
    }
    static void ResetShowState() { SetShowState(0, 0); }
    static void ResetStatics();

    // ---- the page ----
    void UpdateCrusadeMini();
    void UpdateCrusadeMiniTime();
    void UpdateCrusadeNumInfo();
    void UpdateBossInfoList(bool resetListPos);
    void UpdateBossInfoObject(bool forceUpdate);
    void UpdateBossInfoObject(int objIdx, int infoIdx);
    FrameTask RefreshBossInfoList(bool resetListPos);
    void StartRefresh(bool resetListPos);
    void OnGetBossInfoResult();
    void SetCharL2D(std::uint16_t iCharId);
    void OnBossListDragStart() { mIsBossListDragging = true; }
    void OnBossListDragEnd() { mIsBossListDragging = false; }
    void OnClickInfoBtn(engine::SceneObject* = nullptr);

    // ---- the rows' handlers ----
    void OnClickCrusadeInfoViewBtn(std::int32_t idx);
    void OnClickCrusadeInfoGetBtn(std::int32_t idx);
    void OnClickCrusadeInfoDeleteBtn(std::int32_t idx);
    void OnClickCrusadeInfoSearchBtn(std::int32_t idx);

    // ---- requests ----
    void SendCrusadeInfoViewProtocol(std::int32_t idx);

    // ---- the detail panel, the help question and the reward panel ----
    void UpdateBossDetailInfo();
    void UpdatePlayerInfoObject(bool forceUpdate);
    void UpdateResultPlayerInfoObject(bool forceUpdate);
    void OpenHelpInfo();
    void OnClickHelpYesBtn(engine::SceneObject* = nullptr);
    void OnClickHelpNoBtn(engine::SceneObject* = nullptr);
    void OnClickCrusadeConfirmGoBlizBtn(engine::SceneObject* = nullptr);
    void OnClickCrusadeConfirmGoFullAtkBtn(engine::SceneObject* = nullptr);
    void OnClickDetailCloseBtn(engine::SceneObject* = nullptr);
    void OnClickResultOkBtn(engine::SceneObject* = nullptr);

    // ---- what the message handlers call ----
    void OnSendGetBossDetailInfoResult(TCrusadeBossDetailInfo info);
    void OnSendGetBossDetailInfoFail();
    void OnSendGetBossDetailInfoFail2();
    void OnSendHelpResultSuccess();
    void OnSendGoCrusadeFailBossDead();
    void OnSendGoCrusadeFailBossExpired();
    void OnSendCrusadeInfoGetResult(std::uint32_t discoverCoin, std::uint32_t crusadeCoin, std::uint32_t bonusCoin);
    void OnSendCrusadeInfoDeleteResult();
    void OnSendGetSearchResult(std::uint16_t bossLV);

    // For tests.
    const std::vector<TCrusadeBossInfo>& BossList() const { return mBossInfoList; }
    const std::array<BossInfoObject, BOSSINFO_OBJ_COUNT>& BossRows() const { return mBossInfoObjectAy; }
    const PlayerList& DetailPlayers() const { return mDetail.mConfirmPlayers; }
    const PlayerList& ResultPlayers() const { return mResult.mResultPlayers; }
    engine::ScrollView* BossListView() const { return mBossListView.get(); }
    engine::SceneObject* BossListEnd() const { return mBossListEnd.get(); }
    std::uint16_t FigureGroup() const { return mFigure.mTalkData.groupId; }
    int FigureLoads() const { return mFigure.mFigureLoads; }
    bool IsRefreshing() const { return mIsRefreshing; }

    // What the page does when it opens after a battle: 0 nothing, 2 view the boss, 3 claim its reward.
    inline static std::uint8_t mShowState = 0;
    inline static std::uint64_t mShowBossSerial = 0;

    std::int32_t mCurrentBossDetailInfoIndex = -1;
    TCrusadeBossDetailInfo mCurrentBossDetailInfo;
    // What the next detail reply is for: 0 view, 1 claim, 2 re-check a boss whose battle could not start.
    std::int32_t mIsSkipDisplay = 0;
    bool mIsSendOk = false;
    // The coins of the last claim, as its reward panel shows them.
    std::array<std::uint32_t, 3> mCoins{};

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void BindBossRows();
    void BindDetail();
    BossInfoObject* RowOf(engine::SceneObject* obj);
    void OnRowView(engine::SceneObject* obj);
    void OnRowAction(engine::SceneObject* obj);
    void OnRowSearch(engine::SceneObject* obj);
    // How far the boss list has scrolled from where it rests.
    float BossListScroll() const;
    void UpdateTimeLeft();
    // Step R: a boss the player neither found nor fought leaves the store's list.
    void RemoveIfNotInvolved();
    const TCrusadeBossInfo* CurrentBoss() const;
    bool CurrentIsOwn() const;
    void AttackWith(std::uint8_t kind, std::uint16_t need);
    static void DrawPlayers(PlayerList& list, const std::vector<TCrusaderInfo>& who, bool forceUpdate);
    static void PlacePlayerList(PlayerList& list, std::size_t count);
    FrameTask OpenBossUI(engine::Ref<UI_Crusade> self, std::uint16_t level);
    FrameTask LoadL2D(engine::Ref<UI_Crusade> self, THometownTalkData talkData);
    void RemoveFigure();

    // A boss's detail: its finder, the participants and the two ways to attack.
    struct DetailPanel {
        engine::Ref<engine::SceneObject> mBattleInfo;
        engine::Ref<engine::SceneObject> mDiscovererIcon;
        engine::Ref<engine::Label> mDiscovererName;
        EnemyGroup mDetailEnemy;
        PlayerList mConfirmPlayers;
        engine::Ref<engine::SceneObject> mCrusadeConfirmGoBlizBtn;
        engine::Ref<engine::SceneObject> mCrusadeConfirmGoFullAtkBtn;
        engine::Ref<engine::Label> mBlizCostLabel;
        engine::Ref<engine::Label> mFullAtkCostLabel;

        void bind(UI_Crusade& screen);
    };
    // The reward panel of a claimed boss.
    struct ResultPanel {
        engine::Ref<engine::SceneObject> mBillingInfo;
        engine::Ref<engine::SceneObject> mResultDiscovererIcon;
        engine::Ref<engine::Label> mResultDiscovererName;
        PlayerList mResultPlayers;
        engine::Ref<engine::Label> mResultInfoText;
        engine::Ref<engine::Label> mResultBillingLabel;

        void bind(UI_Crusade& screen);
    };
    // The question whether to ask the guild for help.
    struct HelpPanel {
        engine::Ref<engine::SceneObject> mHelpInfo;
        engine::Ref<engine::TweenScale> mHelpTween;
        EnemyGroup mHelpEnemy;

        void bind(UI_Crusade& screen);
    };
    // The act's boss figure and the camera that draws it into the page.
    struct FigurePanel {
        engine::Ref<engine::Camera> mLive2DCamera;
        engine::Ref<L2DRender> mLive2DRender;
        std::shared_ptr<engine::render::RenderTexture> mLive2DTexture;
        engine::Ref<engine::SceneObject> mLive2DRoot;
        engine::Ref<L2DModel> mLive2DModel;
        engine::Ref<T2DModel> mTouch2DModel;
        THometownTalkData mTalkData;
        int mFigureLoads = 0;

        void bind(UI_Crusade& screen);
    };

    std::vector<TCrusadeBossInfo> mBossInfoList;
    std::array<BossInfoObject, BOSSINFO_OBJ_COUNT> mBossInfoObjectAy;
    std::int32_t mBossInfoStartIndex = -1;
    float mBossListRestY = 0.0f;
    std::u16string mShownEnergyTime;
    static constexpr std::int64_t kEnergyTimeUnshown = -2;
    std::int64_t mShownEnergySecs = kEnergyTimeUnshown;
    bool mIsBossListDragging = false;
    bool mIsRefreshing = false;

    engine::Ref<engine::Label> mEnergyLabel;
    engine::Ref<engine::Label> mActEndLabel;
    engine::Ref<engine::Sprite> mEnergyGauge;
    engine::Ref<engine::Label> mEnemyNum1;
    engine::Ref<engine::Label> mEnemyNum2;
    engine::Ref<engine::Label> mCoinLabel;
    engine::Ref<engine::ScrollView> mBossListView;
    engine::Ref<engine::SceneObject> mBossListEnd;
    engine::Ref<engine::SceneObject> mInfoBtn;

    DetailPanel mDetail;
    ResultPanel mResult;
    HelpPanel mHelp;
    FigurePanel mFigure;
    ReplyFollow<UI_Crusade, TCrusadeBossDetailInfo> mDetailsFollow{this, &UI_Crusade::OnSendGetBossDetailInfoResult,
                                                                   EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeRewards> mRewardsFollow{
        this, [](UI_Crusade& s, const TCrusadeRewards& coins) {
            s.OnSendCrusadeInfoGetResult(coins.discoverCoin, coins.crusadeCoin, coins.bonusCoin);
        }};
    ReplyFollow<UI_Crusade, TCrusadeBossFound> mFoundFollow{
        this, [](UI_Crusade& s, const TCrusadeBossFound& found) { s.OnSendGetSearchResult(found.bossLv); },
        EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeBossGone> mGoneFollow{
        this, [](UI_Crusade& s, const TCrusadeBossGone&) { s.OnSendGetBossDetailInfoFail(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeBossGoneRead> mGoneReadFollow{
        this, [](UI_Crusade& s, const TCrusadeBossGoneRead&) { s.OnSendGetBossDetailInfoFail2(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeHelpSent> mHelpFollow{
        this, [](UI_Crusade& s, const TCrusadeHelpSent&) { s.OnSendHelpResultSuccess(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeBossDeadRead> mDeadFollow{
        this, [](UI_Crusade& s, const TCrusadeBossDeadRead&) { s.OnSendGoCrusadeFailBossDead(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeBossExpiredRead> mExpiredFollow{
        this, [](UI_Crusade& s, const TCrusadeBossExpiredRead&) { s.OnSendGoCrusadeFailBossExpired(); },
        EFollowWhen::Shown};
    ReplyFollow<UI_Crusade, TCrusadeBossDeleted> mDeletedFollow{
        this, [](UI_Crusade& s, const TCrusadeBossDeleted&) { s.OnSendCrusadeInfoDeleteResult(); }};
};
