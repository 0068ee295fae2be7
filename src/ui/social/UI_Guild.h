#pragma once

#include "app/FrameTask.h"
#include "data/GGuildStore.h"
#include "data/TFacilityData.h"
#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "data/TTeamData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <stack>
#include <string>
#include <vector>

// The screen of the player's own guild: its main page with the job-dependent buttons, the guild message and the
// application switch, and the sub-pages of members, applicants and jobs, with a back stack of its own inside the
// page. Which of its lists must be fetched again outlives the screen.
class UI_Guild : public UISingleton<UI_Guild> {
    ENGINE_COMPONENT(UI_Guild, engine::Component)

public:
    enum class EShowPage : std::int32_t {
        NONE = 0,
        MAIN = 1,
        JOB_SET = 2,
        APPLYLIST = 3,
        BASE = 4,
        MEMBERLIST = 5,
        DEFEND_BATTLE = 6,
        SETJOB_LIST = 7
    };

    // One action button of the main page: the button, its object and its label "Label".
    struct TButton {
        engine::Ref<engine::Button> mBtn;
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Label> mBtnLabel;

        TButton() = default;
        TButton(engine::SceneObject* parent, std::string_view name);
        void SetBtnState(bool isOpen);
        bool BtnState() const;
        void IsShowBtn(bool isShow);
        void SetLabelColor(const engine::Color& openColor, const engine::Color& closeColor);
        void SetBtnLabel(std::u16string btnStr);
    };

    // One pooled row of the member lists: the copy of the sample row and its widgets.
    struct TGuildMember {
        std::uint32_t playerId = 0;
        engine::Ref<engine::SceneObject> guildMemberObj, memberMask;
        engine::Ref<engine::Sprite> rarityS, professionS;
        engine::Ref<engine::Label> cardLvL, memberRank, memberPoint, memberName, memberLv, memberLastOnline;
        engine::Ref<engine::TextureWidget> cardPic;

        TGuildMember() = default;
        explicit TGuildMember(engine::SceneObject* aRow);
        void SetMemberData(const TGuildMemberData& memberData, EShowPage nowPage);
    };

    // One facility box of the facility page: the copy of the sample box, its labels, its contribute button and its
    // level-up effect.
    struct TGuildBase {
        engine::Ref<engine::SceneObject> baseObj;
        TButton baseContribution;
        engine::Ref<engine::Label> baseNameL, baseInfoL, baseNowValueL, baseNextValueL, baseNextInfoL;
        engine::Ref<engine::SceneObject> baseLvUpEff;

        TGuildBase() = default;
        explicit TGuildBase(engine::SceneObject* aObj);
        void SetBaseData(const TGuildFacilityData* gFacilityData, const TGuildData& gData, int buildIdx);
        static FrameTask ShowLvUpEff(TGuildBase box);
    };

    static constexpr float BOX_SPACING = 190.0f;
    static constexpr int SHOW_BOX_COUNT = 7;
    static constexpr int GUILD_LIST_MAX_COUNT = 50;
    static constexpr int GUILD_FACILITY_COUNT = 4;
    static constexpr std::int64_t GUILD_CONTRIBUTION_MONEY = 1000;
    // Which of the guild's lists must be fetched again, kept in the guild store.
    inline static bool& mIsNeedGetSelfGuildData = GGuildStore::mIsNeedGetSelfGuildData;
    inline static bool& mIsNeedGetGuildMemberData = GGuildStore::mIsNeedGetGuildMemberData;
    inline static bool& mIsNeedGetApplyListData = GGuildStore::mIsNeedGetApplyListData;
    // The next opening goes to the guild page.
    inline static bool mIsGoGuildPage = false;

    // Back to the values at start.
    static void ResetStatics() {
        GGuildStore::Reset();
        mIsGoGuildPage = false;
    }

    // ---- what the guild messages hand the screen, read by their handlers ----
    // The own guild's record as stored: the main page again.
    void ReciveGuildData();
    // With the own guild's record stored and no screen up: the guild page, when GetGuildData asked for it.
    static void OpenGuildPageIfAsked();
    // The own guild's data is asked for again once it is older than the screen allows.
    static void ChkSelfGuildDataTime();
    // Makes the own guild's record and member list current, then shows the guild screen (or its main page).
    static FrameTask GetGuildData(bool openUI);
    void ReciveApplyMemberData(TGuildMemberList applicants);
    void ReciveAddFriend(const TFriendRequestAnswer& answer);
    void TakeFriendRequestAnswer(const TFriendRequestAnswer& answer);
    // The box that the guild is gone (as its master or as a member), whose OK goes home.
    static void ShowGuildLeftMsg(bool leader);
    // The guild page shown says the guild is gone, unless the store shows over it (its guild exchange says so).
    void TakeGuildLeft(const TGuildLeft& left);
    void ReciveMemberTeam(const TTeamView& view);
    void ReciveGuildMessage(std::uint8_t result);
    void ReciveApplyMember(const TGuildMemberAnswer& answer);
    void ReciveOutMember(const TGuildMemberAnswer& answer);
    void ReciveSetJob(const TGuildJobAnswer& answer);
    void ReciveFacility(const TGuildContribution& contribution);
    void ReciveFacilityLvUp(const TGuildFacilityLevel& facility);
    void ReciveApplyState(std::uint8_t result);

    static FrameTask WaitListSpacingTime() { return GGuildStore::WaitMemberListSpacing(); }
    static FrameTask WaitApplyListSpacingTime() { return GGuildStore::WaitApplyListSpacing(); }

    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

    // ---- pages ----
    void ShowUI(EShowPage showPage);
    void BackUI();
    void SetUI(EShowPage showPage);
    void ShowMask(bool isShow, engine::SceneObject* parentObj);

    // ---- the main page ----
    void SetMain();
    void SetGuildPermissions();
    void SetApplyStateBtn(bool isOpen);
    void OpenOrCloseEditUI(bool isOpen, bool isClearStr);
    void ResetGuildMessage();
    void B_MessageEdit(engine::SceneObject* aObj);
    void B_MessageEditOK(engine::SceneObject* aObj);
    void I_GuildMessageInput();
    void B_SendGuildMail(engine::SceneObject* aObj);
    void B_OpenApply(engine::SceneObject* aObj);
    void B_MemberApply(engine::SceneObject* aObj);
    void B_MemberList(engine::SceneObject* aObj);
    void B_JobSet(engine::SceneObject* aObj);
    void B_Contribution(engine::SceneObject* aObj);
    void B_QuitGuild(engine::SceneObject* aObj);
    void B_Disband(engine::SceneObject* aObj);
    void B_Defend(engine::SceneObject* aObj);
    void B_GuildExchange(engine::SceneObject* aObj);
    FrameTask WaitApplyBtnState();
    // A message as the editor shows it: the stored form without the zero-width spaces that keep its brackets
    // from forming markup.
    static std::u16string EditableMessage(std::u16string_view stored);

    // ---- facilities and contribution ----
    void SetBase();
    void SetFacilityData();
    void B_OpenContribution(engine::SceneObject* aObj);
    void SetContribution();
    void OnMoneySliderChange();
    void B_ContributionValue(engine::SceneObject* aObj);
    void Long_ContributionValue(engine::SceneObject* aObj, int aCount);
    void B_ContributionOK(engine::SceneObject* aObj);
    void B_ContributionCanel(engine::SceneObject* aObj);
    void OpenOrCloseContribution(bool isOpen);
    // A facility value as a box shows it: facilities 2 and 3 in hundredths, in the short form of a float.
    static std::u16string FacilityValueText(int buildIdx, std::uint16_t value);
    // The slider's steps for the coins held and the coins the facility still needs (0: it cannot be touched).
    static int SliderSteps(std::uint32_t coins, std::int32_t need);
    // The amount a slider position stands for: p of (steps − 1) thousands, rounded to a thousand, halves up.
    static std::int64_t SliderAmount(int steps, float position);

    // ---- members, applicants and jobs ----
    void SetList();
    void ListOnDragEvent(engine::SceneObject* aObj, engine::Vec2 mPos);
    // The entry the first pooled row shows for a list clipped `offset` down.
    static int FirstRecordAt(float offset, float pitch, int count);
    void B_GuildBox(engine::SceneObject* aObj);
    void B_Master(engine::SceneObject* aObj);
    void B_SubMaster(engine::SceneObject* aObj);
    void OpenTeamInfo(std::uint32_t playerId);
    // Refuses an applicant (no answer comes) and leaves the list, or the page when none is left.
    void RefuseApplicant(std::uint32_t playerId);
    void AfterApplicantLeft();
    int GetMemberRankCount(std::uint8_t sRank) const;
    // The last-online text of a row for a login at `lastOnline` seen at `nowUnix` (both Unix seconds).
    static std::u16string LastOnlineText(std::uint32_t lastOnline, double nowUnix);

    EShowPage mShowPage = EShowPage::NONE;
    EShowPage mBackPage = EShowPage::NONE;
    std::stack<EShowPage> mBeforePage;
    engine::Ref<engine::SceneObject> mMain, mMember, mBase, mSetJob;
    engine::Ref<engine::Sprite> mMask;
    engine::tween::Tween mMaskTween;
    std::uint8_t mSelfRank = 0;

    // For tests and benchmarks, which read the panels' widgets and state.
    std::uint32_t& ChosenPlayerId() { return mMembers.mChosenPlayerId; }
    std::map<std::uint32_t, std::vector<TTeamInfoData>>& MemberTeamDic() { return mMembers.mMemberTeamDic; }
    std::u16string& EditMessage() { return mMessage.mEditMessage; }
    bool& IsMessageEditorOpen() { return mMessage.mIsMessageEditorOpen; }
    bool IsOpenApply() const { return mMainPage.mIsOpenApply; }
    std::uint16_t LvUpEffectKind() const { return mFacilities.mLvUpEffectKind; }
    const engine::Ref<engine::SceneObject>& MessageEditUI() const { return mMessage.mMessageEditUI; }
    const engine::Ref<engine::SceneObject>& GuildMessageOKBtn() const { return mMessage.mGuildMessageOKBtn; }
    const engine::Ref<engine::SceneObject>& EditGuildMessageBtn() const { return mMessage.mEditGuildMessageBtn; }
    const engine::Ref<engine::SceneObject>& SendGuildMailBtn() const { return mMessage.mSendGuildMailBtn; }
    const engine::Ref<engine::InputField>& EditMessageInput() const { return mMessage.mEditMessageInput; }
    const engine::Ref<engine::Button>& OpenApply() const { return mMainPage.mOpenApply; }
    const engine::Ref<engine::Sprite>& OpenApplyS() const { return mMainPage.mOpenApplyS; }
    const TButton& MemberApplyBtn() const { return mMainPage.mMemberApplyBtn; }
    const TButton& QuitGuildBtn() const { return mMainPage.mQuitGuildBtn; }
    const TButton& DisbandBtn() const { return mMainPage.mDisbandBtn; }
    const TButton& MemberListBtn() const { return mMainPage.mMemberListBtn; }
    const TButton& JobSetBtn() const { return mMainPage.mJobSetBtn; }
    const TButton& ContributionBtn() const { return mMainPage.mContributionBtn; }
    const TButton& DefendBattleBtn() const { return mMainPage.mDefendBattleBtn; }
    const TButton& ExchangeBtn() const { return mMainPage.mExchangeBtn; }
    const engine::Ref<engine::Label>& GuildNameL() const { return mMainPage.mGuildNameL; }
    const engine::Ref<engine::Label>& GuildMemberCountL() const { return mMainPage.mGuildMemberCountL; }
    const engine::Ref<engine::Label>& GuildIDL() const { return mMainPage.mGuildIDL; }
    const engine::Ref<engine::Label>& GuildBaseL() const { return mMainPage.mGuildBaseL; }
    const engine::Ref<engine::Label>& GuildEnergyBaseL() const { return mMainPage.mGuildEnergyBaseL; }
    const engine::Ref<engine::Label>& GuildMessageL() const { return mMainPage.mGuildMessageL; }
    const engine::Ref<engine::TextureWidget>& GuildPic() const { return mMainPage.mGuildPic; }
    const std::vector<std::shared_ptr<TGuildMemberData>>& GuildMemberList() const { return mMembers.mGuildMemberList; }
    const std::vector<TGuildMember>& GuildMemberObjList() const { return mMembers.mGuildMemberObjList; }
    int GuildMemberCount() const { return mMembers.mGuildMemberCount; }
    int GuildMemberIdx() const { return mMembers.mGuildMemberIdx; }
    const engine::Ref<engine::SceneObject>& GuildmemberSample() const { return mMembers.mGuildmemberSample; }
    const engine::Ref<engine::SceneObject>& BottomObj() const { return mMembers.mBottomObj; }
    const engine::Ref<engine::SceneObject>& DragBox() const { return mMembers.mDragBox; }
    const engine::Ref<engine::Panel>& ListPanel() const { return mMembers.mListPanel; }
    const engine::Ref<engine::Label>& GuildMemberListCountL() const { return mMembers.mGuildMemberListCountL; }
    const engine::Ref<engine::SceneObject>& MasterBtn() const { return mJobs.mMasterBtn; }
    const engine::Ref<engine::SceneObject>& SubMasterBtn() const { return mJobs.mSubMasterBtn; }
    std::uint8_t& SetRank() { return mJobs.mSetRank; }
    const engine::Ref<engine::SceneObject>& BuildSample() const { return mFacilities.mBuildSample; }
    const engine::Ref<engine::SceneObject>& List() const { return mFacilities.mList; }
    const std::array<TGuildBase, GUILD_FACILITY_COUNT>& GuildBase() const { return mFacilities.mGuildBase; }
    const engine::Ref<engine::SceneObject>& ContributionUI() const { return mContribution.mContributionUI; }
    const engine::Ref<engine::SceneObject>& AddValueBtn() const { return mContribution.mAddValueBtn; }
    const engine::Ref<engine::SceneObject>& ReduceValueBtn() const { return mContribution.mReduceValueBtn; }
    const engine::Ref<engine::Label>& ContributionValueL() const { return mContribution.mContributionValueL; }
    const engine::Ref<engine::Slider>& MoneySlider() const { return mContribution.mMoneySlider; }
    const engine::Ref<engine::BoxCollider>& MoneySliderCollider() const { return mContribution.mMoneySliderCollider; }
    int& ChooseFacilityIdx() { return mContribution.mChooseFacilityIdx; }
    std::int64_t NowAddValue() const { return mContribution.mNowAddValue; }

private:
    // The guild message's editor on the main page (ui/social/UI_Guild_Main.cpp): the editor with its OK button
    // and input, the edit and guild-mail buttons, and the editor's scale. bind() finds them on the main page and
    // binds the buttons and the input's submit to the screen's handlers.
    struct MessagePanel {
        engine::Ref<engine::SceneObject> mMessageEditUI, mGuildMessageOKBtn, mEditGuildMessageBtn, mSendGuildMailBtn;
        engine::Ref<engine::InputField> mEditMessageInput;
        engine::tween::Tween mEditorTween;
        // The guild message being edited, and whether its editor is open.
        std::u16string mEditMessage;
        bool mIsMessageEditorOpen = false;
        void bind(UI_Guild& screen, engine::SceneObject* main);
    };
    MessagePanel mMessage;

    // The main page's guild record and job-dependent buttons (ui/social/UI_Guild_Main.cpp): the application
    // switch with its fade, the eight action buttons, the guild's name, rank, points, members, id, facilities,
    // message and picture. bind() finds them on the main page and binds the buttons to the screen's handlers.
    struct MainPagePanel {
        engine::Ref<engine::Button> mOpenApply;
        engine::Ref<engine::Sprite> mOpenApplyS;
        engine::tween::Tween mApplySwitchTween;
        TButton mMemberApplyBtn, mQuitGuildBtn, mDisbandBtn, mMemberListBtn, mJobSetBtn, mContributionBtn,
            mDefendBattleBtn, mExchangeBtn;
        engine::Ref<engine::Label> mGuildNameL, mGuildRankL, mGuildPointL, mGuildMemberCountL, mGuildIDL,
            mGuildMessageL;
        engine::Ref<engine::Label> mGuildBaseL, mGuildAtkBaseL, mGuildDefBaseL, mGuildEnergyBaseL;
        engine::Ref<engine::TextureWidget> mGuildPic;
        // Whether the screen shows applications as open.
        bool mIsOpenApply = false;
        void bind(UI_Guild& screen, engine::SceneObject* main);
    };
    MainPagePanel mMainPage;

    // The member and applicant lists (ui/social/UI_Guild_Member.cpp): the list shown in display order, its pooled
    // rows (row k shows entry k mod 7) made from the sample row, the first entry shown, the drag box and the count.
    // bind() finds them on the member page and binds the drag to the screen's handler.
    struct MemberListPanel {
        std::vector<std::shared_ptr<TGuildMemberData>> mGuildMemberList;
        std::vector<TGuildMember> mGuildMemberObjList;
        int mGuildMemberCount = 0;
        int mGuildMemberIdx = 0;
        float mMoveSpacing = BOX_SPACING;
        engine::Ref<engine::SceneObject> mGuildmemberSample, mBottomObj, mDragBox;
        engine::Ref<engine::Panel> mListPanel;
        engine::Ref<engine::Label> mGuildMemberListCountL;
        // The player of the last clicked row, whose team the screen asked for.
        std::uint32_t mChosenPlayerId = 0;
        // Teams of guild members and of applicants by player id, as the team view shows them.
        std::map<std::uint32_t, std::vector<TTeamInfoData>> mMemberTeamDic;
        std::map<std::uint32_t, std::vector<TTeamInfoData>> mApplyTeamDic;
        // The friend's and the leader's slot of each team fetched, by player id, so that a team shown again from
        // the cache keeps its own slots.
        std::map<std::uint32_t, std::pair<std::uint8_t, std::uint8_t>> mTeamSlotDic;
        void bind(UI_Guild& screen);
    };
    MemberListPanel mMembers;

    // The facility page's boxes made from the sample box (ui/social/UI_Guild_Base.cpp). bind() finds the sample
    // and the list on the facility page.
    struct FacilitiesPanel {
        engine::Ref<engine::SceneObject> mBuildSample, mList;
        std::array<TGuildBase, GUILD_FACILITY_COUNT> mGuildBase;
        // The facility whose level-up effect played last (0: none).
        std::uint16_t mLvUpEffectKind = 0;
        void bind(UI_Guild& screen);
    };
    FacilitiesPanel mFacilities;

    // The contribution box over the facility page (ui/social/UI_Guild_Base.cpp): its OK, cancel and step
    // buttons, the amount, the texts, the slider, the facility chosen and the long press's escalation: its level
    // and its step in coins, in 64 bits so that the last steps cannot wrap. bind() finds them in the box and
    // binds the buttons, the long presses and the slider to the screen's handlers.
    struct ContributionPanel {
        engine::Ref<engine::SceneObject> mContributionUI, mOkBtn, mCanelBtn, mAddValueBtn, mReduceValueBtn;
        engine::Ref<engine::Label> mContributionValueL, mInfoL, mSelfMoneyL;
        engine::Ref<engine::Slider> mMoneySlider;
        engine::Ref<engine::BoxCollider> mMoneySliderCollider;
        int mChooseFacilityIdx = 0;
        int mRecordAddCount = 0;
        std::int64_t mNowAddValue = GUILD_CONTRIBUTION_MONEY;
        void bind(UI_Guild& screen);
    };
    ContributionPanel mContribution;

    // The job list's master and sub-master buttons and the rank being set (ui/social/UI_Guild_Member.cpp). bind()
    // finds them in the screen's layout and binds the buttons to the screen's handlers.
    struct JobSetPanel {
        engine::Ref<engine::SceneObject> mMasterBtn, mSubMasterBtn;
        std::uint8_t mSetRank = 0;
        void bind(UI_Guild& screen);
    };
    JobSetPanel mJobs;

    ReplyFollow<UI_Guild, TSelfGuildStored> mSelfGuildFollow{
        this, [](UI_Guild& s, const TSelfGuildStored&) { s.ReciveGuildData(); }};
    ReplyFollow<UI_Guild, TGuildMessageAnswer> mMessageFollow{
        this, [](UI_Guild& s, const TGuildMessageAnswer& answer) { s.ReciveGuildMessage(answer.result); }};
    ReplyFollow<UI_Guild, TGuildApplicants> mApplicantsFollow{
        this, [](UI_Guild& s, const TGuildApplicants& list) { s.ReciveApplyMemberData(list.applicants); }};
    ReplyFollow<UI_Guild, TGuildApplicantAnswer> mApplicantFollow{
        this, [](UI_Guild& s, const TGuildApplicantAnswer& answer) { s.ReciveApplyMember(answer.answer); }};
    ReplyFollow<UI_Guild, TGuildExpelAnswer> mExpelFollow{
        this, [](UI_Guild& s, const TGuildExpelAnswer& answer) { s.ReciveOutMember(answer.answer); }};
    ReplyFollow<UI_Guild, TGuildJobAnswer> mJobFollow{this, &UI_Guild::ReciveSetJob};
    ReplyFollow<UI_Guild, TGuildContribution> mContributionFollow{this, &UI_Guild::ReciveFacility};
    ReplyFollow<UI_Guild, TGuildFacilityLevel> mFacilityFollow{this, &UI_Guild::ReciveFacilityLvUp};
    ReplyFollow<UI_Guild, TGuildApplySwitch> mSwitchFollow{
        this, [](UI_Guild& s, const TGuildApplySwitch& answer) { s.ReciveApplyState(answer.result); }};
    // The friend page, when it exists, takes the answer instead.
    ReplyFollow<UI_Guild, TFriendRequestAnswer> mRequestFollow{this, &UI_Guild::TakeFriendRequestAnswer};
    ReplyFollow<UI_Guild, TGuildLeft> mLeftFollow{this, &UI_Guild::TakeGuildLeft, EFollowWhen::Shown};
    ReplyFollow<UI_Guild, TGuildMemberTeam> mMemberTeamFollow{
        this, [](UI_Guild& s, const TGuildMemberTeam& team) { s.ReciveMemberTeam(team.view); }};
};
