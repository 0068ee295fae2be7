#pragma once

#include "data/TTeamData.h"
#include "data/TTeamsSent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class Camera;
class Label;
class Panel;
class Sprite;
class TextureWidget;
}  // namespace engine
class QEVSocket;

// The team formation screen: the five teams the server keeps, arranged by dragging member cards between the ten
// slots of a team, with the leader, the main team and (per battle kind) the attack, defence and refuge teams.
// One screen serves six battle contexts, chosen by its setting type before it is shown. Edits stay in a working
// copy until the page closes; then the changed teams and the chosen numbers go to the server in one burst.
//
// The screen is destroyed whenever the character bag or the character information page opens over it, so the
// working teams and the choices of such a trip are kept in the class-wide state and read back when the page
// stack shows the screen again.
class UI_BattleSetting : public UISingleton<UI_BattleSetting> {
    ENGINE_COMPONENT(UI_BattleSetting, engine::Component)

public:
    enum class SettingType : std::int32_t {
        NORMAL_TEAM = 0,
        EXPLORE_TEAM = 1,
        RANK_TEAM = 2,
        FIGHT_TEAM = 3,
        REFUGE_TEAM = 4,
        CONNECT_TEAM = 5,
    };

    // What differs between the setting types; one row per type.
    struct TTypeRule {
        bool offered = true;              // an opener shows this type
        std::int32_t pages = 5;           // team pages
        bool benchLocked = false;         // the bench takes no part (locked, undraggable, no bag trip)
        bool friendLocked = false;        // the friend slot is shown locked
        bool mainChoice = true;           // the main-team button
        bool atkDefChoice = false;        // attack and defence buttons, class and attack AI instead of normal AI
        bool refugeChoice = false;        // the refuge button
        bool frontBlocksFromOne = false;  // a front slot blocks its row from value 1 (else from any value but -1)
        std::int32_t fightSlots = 10;     // slots counted in the fight point
        bool sendsAtkDef = false;         // (8,7) at every close
        bool sendsRefuge = false;         // (16,27) at every close
        bool sendsConnect = false;        // (120,28) when the team in use changes
    };
    static const TTypeRule& RuleOf(SettingType type);

    // One member card of a page.
    struct TMember {
        engine::Ref<engine::SceneObject> MemberObj;
        engine::Ref<engine::SceneObject> Mask;
        engine::Ref<engine::SceneObject> Lock;
        engine::Ref<engine::TextureWidget> CardTexture;
        engine::Ref<engine::SceneObject> StateBar;
        engine::Ref<engine::Sprite> ProfSprite;
        engine::Ref<engine::Sprite> RareSprite;
        engine::Ref<engine::Label> StateBarLabel;

        TMember() = default;
        explicit TMember(engine::SceneObject* cardObj);
        void SetMask(bool isOpen, bool isLock);
        void SetRange(bool isEnough);
        void SetStateStr(std::int32_t commStrId);
        void SetMemberObj(const TMember& teamMember);
        void SetDragObj(const TMember& dragMember);
        // No picture, no class, the empty rarity frame.
        void Clear();
        bool HasPicture() const;
        void CopyPicture(const TMember& from);
    };

    // One team page.
    struct TTeam {
        engine::Ref<engine::SceneObject> teamObj;
        std::array<TMember, 10> teamMember{};
        engine::Ref<engine::SceneObject> teamLeader;
        engine::Ref<engine::SceneObject> teamFriend;
        engine::Ref<engine::Label> friendL;
        engine::Ref<engine::Label> leaderL;

        TTeam() = default;
        explicit TTeam(engine::SceneObject* pageObj);
        void ClearReference() { *this = TTeam{}; }
        void SetLeaderObjLayer(std::int32_t setLayer, std::int32_t setLabelLayer);
        bool Exists() const { return static_cast<bool>(teamObj); }
    };

    // One button with its label.
    struct TButton {
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Label> mBtnLabel;

        TButton() = default;
        explicit TButton(engine::SceneObject* btnObj);
        void SetBtnState(bool isOpen, bool isSetColor);
        void IsShowBtn(bool isShow);
        void SetBtnLabel(const std::u16string& text);
        bool IsOpen() const;
    };

    static constexpr const char* DEFAULT_RARE_STR = "00_Ns";
    static constexpr std::int32_t TEAM_SUP_NUMBER = 6;
    static constexpr std::int32_t TEAM_FRIEND_NUMBER = 9;
    static constexpr std::int32_t CHARACTER_BAG = 0;
    static constexpr std::int32_t CHARACTER_INFO = 1;
    static constexpr std::int32_t TEAM_COUNT = 5;
    static constexpr std::int32_t SLOT_COUNT = 10;

    // ---- remembered state (kept while the screen is closed) ----
    inline static std::array<TBattleTeam, 5> mStaticSaveTeam{};
    inline static std::int32_t mStaticNowTeamNumber = -1;
    inline static std::int32_t mStaticMemberLineUp = -1;
    inline static std::int32_t mStaticGoToPage = -1;
    inline static std::int32_t mstaticChallengeNumber = -1;
    inline static std::int32_t mstaticDefendNumber = -1;
    inline static std::int32_t mstaticMainTeamNumber = -1;
    inline static std::int32_t mstaticRefugeNumber = -1;
    inline static std::array<std::int32_t, 5> mRecordChangeTeamSetting{};
    // Every remembered value back to its start; for tests and a new login.
    static void ResetStatics();

    // ---- openers (each caller runs ClearStaticData first) ----
    static void OpenBattleSetting();
    static void OpenExploreBattleSetting();
    static void OpenRankBattleSetting();
    static void OpenFightBattleSetting();
    static void OpenRefugeBattleSetting();
    static void OpenConnectBattleSetting();
    // The trip state and the attack, defence and refuge numbers to -1; the main team, the saved teams and the
    // change marks stay.
    static void ClearStaticData();
    // The page's close action: sends what changed, then the screen goes.
    static void CloseBattleSetting();
    // Sets the screen's calls of app/BattleCalls.h (its own file does it when the program starts); true.
    static bool BattleCallsSet();

    // ---- the replies of the number requests (ui/battle/UI_BattleSetting_Send.cpp) ----
    // Each reply commits the number its own request carried: the oldest one still unanswered. None when
    // nothing was asked (logged).
    static std::optional<std::int32_t> TakeSentMainTeam();
    // The requests themselves: (5,15), (16,27) and, on the second server, (120,28), each one byte of team + 1.
    static void SendMainTeam(std::int32_t team);
    static void SendRefugeTeam(std::int32_t team);
    static void SendConnectTeam(std::int32_t team);

    // ---- working state ----
    SettingType mSettingType = SettingType::NORMAL_TEAM;
    std::array<TBattleTeam, 5> mTeamData{};
    std::int32_t mNowTeamNumber = 0;

    // The team pages (ui/battle/UI_BattleSetting_Pages.cpp): the page-turn buttons and the page number, the list the
    // pages lie in and the page sample they are copied from, the pages built so far, and a page drag under way.
    // bind() finds the widgets in the screen's layout.
    struct PagesPanel {
        engine::Ref<engine::SceneObject> mSwitchTeamLBtn;
        engine::Ref<engine::SceneObject> mSwitchTeamRBtn;
        engine::Ref<engine::Label> mNowTeamNumL;
        engine::Ref<engine::SceneObject> mTeamList;
        engine::Ref<engine::SceneObject> mTeamSampleObj;
        std::vector<TTeam> mTeam;
        std::int32_t mTeamObjNumber = 5;
        std::int32_t mCreateMemberCount = 0;
        float mDragMoveCount = 0.0f;
        bool mIsTeamMoving = false;
        void bind(const UI_BattleSetting& screen);
    };
    PagesPanel mPages;

    // The team's choices (ui/battle/UI_BattleSetting_Edit.cpp): the leader and the friend slot with the leader's
    // mark text, the leader being chosen with its backdrop and change mark, and the attack, defence and refuge
    // teams. bind() finds the widgets in the screen's layout.
    struct ChoicesPanel {
        engine::Ref<engine::SceneObject> mLeaderBg;
        engine::Ref<engine::SceneObject> mChangeLeader;
        std::int32_t mLeader = -1;
        std::int32_t mFriend = -1;
        std::int32_t mTempLeader = -1;
        std::int32_t mChallengeNumber = -1;
        std::int32_t mDefendNumber = -1;
        std::int32_t mRefugeNumber = -1;
        std::u16string mLeaderStr;
        // The leader mark's text and glow: on the main team, and on the others.
        static constexpr const char16_t* MAIN_LEADER_COLOR_STR = u"[c][FFF799FF]";
        static constexpr const char16_t* ORI_COLOR_STR = u"[c][D2FEFEFF]";
        static constexpr engine::Color ORI_EFFECT_COLOR{0.007f, 0.16f, 0.22f, 1.0f};
        static constexpr engine::Color MAIN_EFFECT_COLOR{0.41f, 0.18f, 0.0f, 1.0f};
        void bind(const UI_BattleSetting& screen);
    };
    ChoicesPanel mChoices;

    // A member card's drag (ui/battle/UI_BattleSetting_Edit.cpp): the camera the pointer is read through, the
    // removal zone, the card that follows the pointer with its copy of the card held, the drag box, and whether a
    // card is held or moving. bind() finds the widgets in the screen's layout and binds the removal zone's hover
    // to the screen's handlers, the zone hidden.
    struct DragPanel {
        engine::Ref<engine::Camera> mMainCamera;
        engine::Ref<engine::SceneObject> mOutHintObj;
        engine::Ref<engine::SceneObject> mDragObj;
        engine::Ref<engine::BoxCollider> mDragBox;
        TMember mDragMember;
        bool mDragBuilt = false;
        bool mIsMemberMove = false;
        bool mIsDragMember = false;
        void bind(UI_BattleSetting& screen);
    };
    DragPanel mDrag;

    // The buttons (ui/battle/UI_BattleSetting_Edit.cpp): confirm, the column of choices with the leader's panel, the
    // fight point, the attack, defence and refuge marks and the ranked page's settings. bind() finds them in the
    // screen's layout.
    struct ButtonsPanel {
        engine::Ref<engine::SceneObject> mOKBtn;
        engine::Ref<engine::SceneObject> mOtherBtn;
        TButton mSetLeader, mSetMain, mChallengBtn, mDefendBtn, mRefugeBtn, mClassAIBtn, mNormalAIBtn, mItemSettingBtn,
            mChallengAIBtn;
        engine::Ref<engine::Label> mFightNum;
        engine::Ref<engine::Label> mChallengeL;
        engine::Ref<engine::Label> mDefendL;
        engine::Ref<engine::Label> mRefugeL;
        engine::Ref<engine::Panel> mLeaderDepth;
        engine::Ref<engine::SceneObject> mPvpSetting;
        // The attack, defence and refuge marks on the team they name, and on the others.
        static constexpr engine::Color RANK_TEXT_OPEN_COLOR{0.82f, 1.0f, 1.0f, 1.0f};
        static constexpr engine::Color RANK_TEXT_CLOSE_COLOR{0.39f, 0.39f, 0.39f, 0.39f};
        void bind(const UI_BattleSetting& screen);
    };
    ButtonsPanel mButtons;

    const TTypeRule& Rule() const { return RuleOf(mSettingType); }
    bool IsBusy() const { return mPages.mIsTeamMoving || mDrag.mIsMemberMove || mDrag.mIsDragMember; }

    // ---- pages, cards and reach (ui/battle/UI_BattleSetting_Pages.cpp) ----
    static std::int32_t CheckTeamNumber(std::int32_t tNum);
    void SetTeamObj(std::int32_t teamNum);
    void InitTeamPos();
    void PreSetTeamData(std::int32_t teamNum);
    // The page exists and is filled.
    void EnsurePage(std::int32_t teamNum);
    void SwitchTeam(engine::SceneObject* aBtn);
    void OnDragTeam(engine::SceneObject* aObj, engine::Vec2 dragVec);
    void DragTeamEnd();
    void ArrivalTargetPos(engine::SceneObject* aObj, bool resetPos);
    void SetLeaderPos(std::int32_t aIdx, TTeam& aTeam);
    void SetFriendPos(std::int32_t aIdx, TTeam& aTeam);
    void UpdateLeaderAndFriend();
    void SetTeamNumLebal(std::int32_t tNum);
    void SetChallengeDefendTeamLabel();
    void SetRefugeTeamLabel();
    void ChkMainBtnState();
    void ChkAtkDefBtnState();
    void ChkRefugeBtnState();
    void SetFightPoint();
    bool isInRange(std::int32_t charIdx, std::int16_t standIdx, std::int32_t teamNum) const;
    void ChkOtherMemberRange(const TBattleTeam& teamData, std::int32_t memIdx);
    // The page shown; null before it exists.
    TTeam* ShownPage();

    // ---- editing (ui/battle/UI_BattleSetting_Edit.cpp) ----
    void DragMemberStart(engine::SceneObject* card);
    void OnDragMember(engine::SceneObject* card);
    void DragMemberEnd(engine::SceneObject* card);
    void DragOutHint();
    void DragOverHint();
    engine::SceneObject* GetHitObj() const;
    void SetMask(std::int32_t slotNumber, bool isOpen);
    void ChkDragEndMemberMask();
    void MoveSwitchMember(engine::SceneObject* drop, engine::SceneObject* hit, std::int32_t dropIdx,
                          std::int32_t hitIdx);
    void SwitchMember(engine::SceneObject* drop, engine::SceneObject* hit);
    void CanelMember(engine::SceneObject* card);
    void SetLeader();
    void SetLeaderData(engine::SceneObject* copy);
    void TeamOK();
    void SetMain();
    void SetChallengeTeam();
    void SetDefend();
    void SetRefuge();
    void SetClassAI();
    void SetChallengeAI();
    void SetNormalAI();
    void SetItem();

    // ---- trips (ui/battle/UI_BattleSetting.cpp) ----
    void GoToCharacterBag(engine::SceneObject* card);
    void GoToCharacterInfo(engine::SceneObject* card);

    // ---- requests (ui/battle/UI_BattleSetting_Send.cpp) ----
    void SendServer(std::int32_t aCount, const std::vector<std::int32_t>& cTeamSetting);
    void SendAtkDefTeamNum();
    void SendMainTeamNum();
    void SendRefugeTeamNum();
    void SendConnectTeamNum();

    // The slot (0 to 9) named by a card object "Card_N"; -1 when the name carries no slot.
    static std::int32_t SlotOfName(const engine::SceneObject* obj);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    static void Open(SettingType type);
    void LoadTeamData();
    void MergeBagChoice();
    void SetUI();
    void SetNormalTeam();
    void SetRankAndFightTeam();
    void SetRefugeTeam();
    void ReopenItemSetting();
    void SetupShownPage();
    void MarkShownChanged();
    void RememberTrip(std::int32_t slot);
    void Close();
    void SetMemberObj(std::int32_t slot);
    enum class MaskMoment { Filled, AfterDrop, Confirmed };
    // The masks of a page by setting type at one of three moments.
    void SetTeamMask(TTeam& page, MaskMoment moment);
    void SetCardDisplay(TMember& card, std::int32_t value);
    void RefreshRange(std::int32_t slot);
    // Every end of a drop: the removal zone goes, the other buttons come back, the masks as after a drop.
    void EndDrop();

    inline static std::deque<std::int32_t>& mSentMainTeam = TTeamsSent::mMainTeam;
    inline static std::deque<std::int32_t>& mSentRefugeTeam = TTeamsSent::mRefugeTeam;
    inline static std::deque<std::int32_t>& mSentConnectTeam = TTeamsSent::mConnectTeam;
};

// Whoever includes this screen links the file that sets its calls.
inline const bool kUI_BattleSettingBattleCallsLinked = UI_BattleSetting::BattleCallsSet();
