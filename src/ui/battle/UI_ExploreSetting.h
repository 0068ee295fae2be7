#pragma once

#include "app/BattleCalls.h"
#include "data/GVersusPageStates.h"
#include "data/TAccountReplies.h"
#include "data/TClientRecords.h"
#include "data/TCommRecords.h"
#include "data/TSocialData.h"
#include "data/TStageEntry.h"
#include "data/TTeamData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

// The last screen before a stage, a battle or a co-op room starts: the five saved teams as pages that are swiped or
// stepped through, each with its ten cells, the friend card, the leader and friend marks, the team's battle value and
// a warning bar on every member that cannot reach the enemy. It edits no team: its buttons lead to team formation,
// the carried items, the auto-battle settings and the repeat-round settings, and its start button runs the checks of
// its setting type and sends the start request. The page stack destroys it when another page is opened over it and
// calls its opener again on the way back; mSaveTeamNum brings the player back to the same page.
class UI_ExploreSetting : public UISingleton<UI_ExploreSetting> {
    ENGINE_COMPONENT(UI_ExploreSetting, engine::Component)

public:
    // True once this file has set its calls in battle/BattleScreenCalls.h.
    static bool BattleScreenCallsSet();
    enum class ESettingType : std::int32_t {
        NORMAL = 0,
        DEFEND = 1,
        CONNECT_BATTLE = 2,
        CONNECT_BATTLE_VIEW = 3,
        CRUSADE = 4,
        // The standard library takes the plain name as a macro.
        INFINITY_TYPE = 5,
        TOWER = 6,
    };

    // One card cell of a page.
    struct TMember {
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::SceneObject> Mask;
        engine::Ref<engine::SceneObject> Lock;
        engine::Ref<engine::TextureWidget> cardT;
        engine::Ref<engine::SceneObject> StateBar;
        engine::Ref<engine::Sprite> classS;
        engine::Ref<engine::Sprite> rareS;
        engine::Ref<engine::Label> StateBarLabel;
        bool isEnoughRange = true;

        void SetReference(engine::SceneObject* cell);
        void SetMask(bool isOpen, bool isLock);
        void SetRange(bool isEnough);
        void SetStateStr();
    };

    // One team page.
    struct TTeam {
        engine::Ref<engine::SceneObject> teamObj;
        std::array<TMember, 10> teamMember;
        engine::Ref<engine::SceneObject> teamLeader;
        engine::Ref<engine::SceneObject> teamFriend;
        engine::Ref<engine::Label> leaderL;
        engine::Ref<engine::Label> friendL;

        void ClearReference() { *this = TTeam{}; }
    };

    // A button with an open and a closed state.
    struct TButton {
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Sprite> mBtnBak;
        engine::Ref<engine::Label> mBtnLabel;
        bool mBtnState = true;

        void SetReference(engine::SceneObject* parent, std::string_view name);
        void IsShowBtn(bool isShow);
        void SetBtnState(bool isOpen, bool isClick);
        void SetBtnBack(const std::string& name);
        void SetBtnLabel(const std::u16string& text);
        void SetLabelColor(const engine::Color& openColor, const engine::Color& closeColor);
    };

    static constexpr std::int32_t MAX_TEAM = 5;

    // ---- openers: each stores what it is given and shows the screen ----
    static void OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t friendCardId,
                                   std::int32_t friendBattleVal);
    static void OpenNpcExploreSetting(std::int32_t stageId, std::int32_t npcIdx, std::uint16_t cardId,
                                      std::int32_t battleVal);
    static void OpenDefendBattleSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t friendCardId);
    static void OpenCrusadeSetting(std::uint64_t crusadeSN, std::uint8_t kind, std::uint32_t friendId,
                                   std::uint16_t friendCardId);
    static void OpenConnectBattleSetting(bool isRoomMaster, std::int32_t stageId, std::int32_t roomSN,
                                         EConnBattRequire require, std::u16string roomMsg, std::u16string roomPw);
    static void OpenInfinitySetting(std::uint16_t floor);
    static void OpenTowerSetting(std::uint16_t towerFloor);
    static void ChkConnectBattleMemberSetting(bool isSelfPlayer, std::uint32_t friendId, std::uint16_t friendCardId,
                                              std::int32_t playerId);

    // ---- closing and queries ----
    static void CloseExploreSetting();
    static void ClearStaticData() { mSaveTeamNum = -1; }
    bool IsConnectBattleView() const { return mSettingType == ESettingType::CONNECT_BATTLE_VIEW; }
    void UpdateStageRoundBtn();
    void UpdateStageAPBouns() {}
    void ChkMemberState();

    // ---- buttons and gestures ----
    void SwitchTeam(engine::SceneObject* button);
    void OnDragTeam(engine::SceneObject* obj, engine::Vec2 dragVec);
    void DragTeamEnd();
    void SetAI();
    void OpenStageRound();
    void OpenBattleSetting();
    void OpenItem();
    void StageInfo();
    void StartStage();
    void QuickStage();
    void GoToCharacterInfo(engine::SceneObject* cell);

    // ---- pages ----
    // t below 0 wraps to 4, 5 or more to 0.
    static std::int32_t CheckTeamNumber(std::int32_t t);
    // Every cell of the page in front and its friend card reach the enemy.
    bool ChkRangeEnough() const;

    ESettingType mSettingType = ESettingType::NORMAL;
    std::int32_t mNowTeamNumber = 0;
    bool mIsSettedUI = false;
    // The player is entering the stage from this screen: a start was accepted, no further start until shown again.
    bool mIsEnterStage = false;

    // The team pages: the page-turn buttons, the list the pages lie in and the member page they are copied from, the
    // drag box, the page number and battle value, the list's slide, the pages built so far with a page drag under
    // way, and the leader with its mark's text. bind() finds the widgets in the screen's layout, the member page
    // hidden.
    struct PagesPanel {
        engine::Ref<engine::SceneObject> mBtnL;
        engine::Ref<engine::SceneObject> mBtnR;
        engine::Ref<engine::SceneObject> mTeamList;
        engine::Ref<engine::SceneObject> mMemberTemplate;
        engine::Ref<engine::SceneObject> mDragBox;
        engine::Ref<engine::Label> mTeamNumLabel;
        engine::Ref<engine::Label> mFightPointLabel;
        engine::tween::Tween mMoveTween;
        std::vector<TTeam> mTeam;
        bool mIsTeamMoving = false;
        float mDragMoveCount = 0.0f;
        std::int32_t mCreateMemberCount = 0;
        std::int32_t mLeader = 0;
        std::u16string mLeaderStr;
        void bind(const UI_ExploreSetting& screen);
    };
    PagesPanel mPages;

    // The start (ui/battle/UI_ExploreSetting_Start.cpp): the start button with its label, the stage information and
    // repeat-round buttons, and what the opener stored for the start request: the stage, the friend's battle value
    // or the lent card's, the crusade, the co-op room and its player, and the repeat-round setting. bind() finds the
    // buttons in the screen's layout.
    struct StartPanel {
        engine::Ref<engine::SceneObject> mBtnStartStage;
        engine::Ref<engine::Label> mStartLabel;
        engine::Ref<engine::SceneObject> mBtnStageInfo;
        TButton mAutoLoopBtn;
        std::int32_t mStageId = 0;
        std::int32_t mFriendBattleVal = 0;
        std::int32_t mNpcIdx = -1;
        std::uint64_t mCrusadeSN = 0;
        std::uint8_t mCrusadeKind = 0;
        EConnBattRequire mRequire{};
        std::u16string mRoomMsg;
        std::u16string mRoomPw;
        std::int32_t mRoomSN = 0;
        bool mIsRoomMaster = false;
        std::int32_t mPlayerId = 0;
        TStageRoundSetting mStageRoundSetting;
        void bind(const UI_ExploreSetting& screen);
    };
    StartPanel mStart;

    // The other buttons: auto-battle, team formation and the carried items, the mask behind the page and the refuge
    // mark. bind() finds them in the screen's layout.
    struct ButtonsPanel {
        engine::Ref<engine::SceneObject> mBtnAuto;
        engine::Ref<engine::SceneObject> mBtnBattleSetting;
        engine::Ref<engine::SceneObject> mBtnSetItem;
        engine::Ref<engine::SceneObject> mMaskbak;
        engine::Ref<engine::SceneObject> mRefugeLabel;
        void bind(const UI_ExploreSetting& screen);
    };
    ButtonsPanel mButtons;
    ReplyFollow<UI_ExploreSetting, TStageStartAccepted> mStartAcceptedFollow{
        this, [](UI_ExploreSetting& s, const TStageStartAccepted&) { s.mIsEnterStage = true; }, EFollowWhen::Shown};
    ReplyFollow<UI_ExploreSetting, TStageBonusStored> mBonusFollow{
        this, [](UI_ExploreSetting& s, const TStageBonusStored&) { s.UpdateStageAPBouns(); }, EFollowWhen::Shown};

    inline static std::int32_t mSaveTeamNum = -1;
    inline static std::uint32_t mChooseFriendId = 0;
    // A quick stage runs: several setters of the player's values store without refreshing meanwhile.
    inline static bool& mIsQuickStage = TStageEntry::mIsQuickStage;
    // In the co-op view: the team shown is the player's own, kept in data for the card names the friend messages
    // give.
    inline static bool& mIsSelf = GConnectTeamView::mIsSelf;
    // The stage chosen on this screen.
    inline static std::int32_t& mGotoStage = TStageEntry::mGotoStage;

    // ---- reach rules (ui/battle/UI_ExploreSetting_Reach.cpp) ----
    // The friend card (ui/battle/UI_ExploreSetting_Reach.cpp): its slot on the page in front, its player (0 for a
    // card the stage lends), its card, and whether it reaches the enemy on each saved team.
    struct FriendPanel {
        std::int32_t mFriend = 0;
        std::uint32_t mFriendId = 0;
        std::uint16_t mFriendCardId = 0;
        std::array<bool, MAX_TEAM> mIsFriendRangeEnough{true, true, true, true, true};
    };
    FriendPanel mFriendCard;

    // Whether own card charIdx on slot standIdx of saved team teamNum reaches the enemy: always from the front
    // column and the bench; from the back column by a long range, a weapon or an open card skill with the
    // back-attack effect, or with nobody in front. The friend slot holds 0 in saved teams, so a friend card in
    // front blocks here, unlike on the team formation screen.
    static bool isInRange(std::int32_t charIdx, std::int16_t standIdx, std::int32_t teamNum);
    // The same for this screen's friend card in saved team teamNum; its weapon and open card skills come from its
    // player's friend record (none for a lent card, which fights with its default weapon).
    bool ChkFriendRange(std::int32_t teamNum) const;
    // An open card skill of own card charIdx (open from the start or by a fully cleared stage) has effect eftID.
    static bool CheckCharSkill(std::int32_t charIdx, std::uint16_t eftID);
    // The same for card cardId whose open skills are bits 1 to 7 of skillOpen (bit i + 1 opens entry i).
    static bool CheckCharSkill(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen);
    // The skills a skill stands for: a group's list up to its first 0, else the skill itself.
    static std::vector<std::int32_t> GetSkillList(std::int32_t skillID);
    // One effect per skill of GetSkillList, with that skill's effect id and parameters.
    static std::vector<TEquipEft> GetSkillEftList(std::uint16_t skillID);

    static constexpr std::uint16_t BACK_ATTACK_EFT_ID = 60;

    // ---- start requests (ui/battle/UI_ExploreSetting_Start.cpp) ----
    void SendServerStartStage();
    void SendServerQuickStage();
    void SendServerDefendBattle();
    void SendServerCrusade();
    void SendServerInfinity();
    void SendServerTower();
    void SendServerEnterRoom();
    void SendServerFriendCard();
    // The checks before a start; isGoStage for story stages (limits and action points).
    void ChkTeamState(bool isGoStage);
    void ChkQuickStage();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    static UI_ExploreSetting* Stored(ESettingType type, std::uint32_t friendId, std::uint16_t friendCardId,
                                     std::int32_t battleVal);
    static void OpenRefugeSetting(ESettingType type, std::uint16_t floor);
    void SetUI();
    void SetTeam();
    void SetTeamObj(std::int32_t teamNum);
    void PreSetTeamData(std::int32_t teamNum);
    void SetCell(TMember& cell, std::uint16_t cardId);
    void SetLeaderFriendLabelPos(std::int32_t teamNum);
    void FixLeaderFriendLabelPos(engine::SceneObject* mark, const TMember& cell);
    void UpdateLeaderAndFriend();
    void RefreshFrontLabels();
    void ChkMainBtnState();
    void SetTeamNumLebal();
    void SetFightPoint();
    void InitTeamPos();
    void SetStageRoundBtn();
    void GoOnStart(bool isGoStage);
    TTeam* Page(std::int32_t teamNum);
    // Creates and fills the page when missing; the page's object or null.
    engine::SceneObject* PreparePage(std::int32_t teamNum);
    void MoveListTo(float x, float secs, engine::tween::Ease ease, std::string button, bool reset);
    void ArrivalTargetPos(const std::string& button, bool resetPos);
    const TBattleTeam* SavedTeam(std::int32_t teamNum) const;
};

// Whoever includes this screen links the file that sets the battle's calls on it.
inline const bool kUI_ExploreSettingBattleScreenCallsLinked = UI_ExploreSetting::BattleScreenCallsSet();
