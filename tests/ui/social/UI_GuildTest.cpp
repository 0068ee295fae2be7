// The own guild's screen on its layout and over the game connection: every object it looks up, the back stack of
// its pages, the controls each job sees, the guild message's length and line rules, the member rows and their
// recycling, the job chooser's mask, the battle team fetched once, the applicants and the application switch.

#include "engine/scene/Transform.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "support/peers/GuildRoad.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"
#include "ui/versus/TowerFixture.h"
#include "ui/versus/UI_TeamInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_GuildTest_cpp {

using Guild = UI_Guild;
using Page = UI_Guild::EShowPage;
using tower_test::Text;
// The trailing slash lets a test append a path relative to the screen's inner root, as in kRoot +
// "Main/B_Edit".
const std::string kRoot = "UI Root (2D)/Camera/UI_Guild/UI_Guild/";
// The player's own id, which is also the id of the open guild's master in most tests. Members()
// counts up from it, so 901 is the first other member, while the applicants use 950 and 951 to
// stay clear of that range.
constexpr std::uint32_t kSelf = 900;

// The screen keeps its state in statics and reads its data from GData, so the fixture sets up
// both: a guild record in place before the screen opens, the screen's statics reset, and the
// screens closed through the hooks. The tests then drive the screen by calling its handlers
// directly, look at the requests with SentAs and feed replies with Deliver. In both calls the two
// numbers pick the message and the payload is compared byte for byte.
class UI_GuildTest : public tower_test::TowerFixture {
protected:
    void ResetScreens() override { Guild::ResetStatics(); }
    void Prepare() override {
        GData::mPlayerLoginInfo.playerID = kSelf;
        // The blanks at the end of these texts matter: a label is the text with its value put
        // straight behind it, so "Members " and 6/30 give "Members 6/30".
        Text(50126, u"Members ");
        Text(50243, u"ID ");
        Text(50178, u"No message yet.");
        Text(50241, u"Lv");
        Text(50140, u"Pts ");
        Text(50141, u"Master");
        Text(50142, u"Sub-master");
        Text(50143, u"Member");
        Text(50133, u"Hand over to {0}?");
        Text(50132, u"Dismiss {0}?");
        Text(50134, u"Appoint {0}?");
        Text(50161, u"{0} joined");
        // Texts whose wording is of no interest read as their own id in angle brackets, so an
        // expected value such as "59<60016>" also proves which text was picked.
        for (std::int32_t id : {50183, 50135, 50306, 60016, 60017, 60018})
            Text(id, u"<" + engine::text::toString(id) + u">");
        auto own = std::make_shared<TGuildData>();
        own->guildID = 8001;
        own->guildName = u"Lanterns";
        own->guildMemberCount = 6;
        own->guildMemberMaxCount = 30;
        own->isOpenApply = 1;
        // GData holds the same object through a shared pointer. Tests change its fields later
        // through GData::mSelfGuildData, then call SetMain or SetBase to make the screen read them
        // again.
        GData::mSelfGuildData = own;
        GData::mRoleData.guildId = 8001;
        // No test here delivers the own guild's record or its member list, so the screen has to
        // work from the data set by hand. Both flags are therefore cleared.
        Guild::mIsNeedGetSelfGuildData = false;
        Guild::mIsNeedGetGuildMemberData = false;
    }
    // The message box goes first because its buttons run code that acts on the guild screen, which
    // is closed last.
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        UI_TeamInfo::CloseAndDestroy();
        UI_GuildInfo::CloseAndDestroy();
        Guild::CloseAndDestroy();
    }
    // Returns the singleton itself, so the reference is good until the screen is destroyed. A
    // failed load is recorded with EXPECT_TRUE because the ASSERT macros cannot be used in a
    // function that returns a value.
    Guild& Opened() {
        // As the home's guild button opens it once the own guild is current.
        UI_MainBottom::Inst()->openLvAPage(
            EPage::GUILD, [] { Guild::Inst()->Show(true); }, [] { UISingleton<Guild>::CloseAndDestroy(); }, u"", true,
            1, true, true);
        EXPECT_TRUE(Loaded<Guild>());
        return *Guild::Inst();
    }
    // A member (rank 0 to 2) or, with rank 255, an applicant.
    static void Add(std::uint32_t id, std::u16string name, std::uint8_t rank) {
        // Stored under the id, so adding an id again replaces the earlier record. The points equal
        // the id, which gives each record a different value.
        auto m = std::make_shared<TGuildMemberData>();
        m->playerId = id;
        m->playerName = std::move(name);
        // 255 only selects the map here; the record itself gets rank 0. An applicant therefore
        // looks like a plain member in its data and differs just by the list it is in.
        m->guildRank = rank == 255 ? 0 : rank;
        m->guildPoint = static_cast<std::int32_t>(id);
        (rank == 255 ? GData::mGuildApplyMemberDataList : GData::mGuildMemberDataList)[id] = m;
    }
    // The player as master, then n − 1 plain members 901 on.
    static void Members(int n) {
        // Clears the members first but leaves applicants alone. Members(8) gives "Me" at 900 and
        // M1 to M7 at 901 to 907, so the number in a name is its place in the list counted from 0.
        GData::mGuildMemberDataList.clear();
        Add(kSelf, u"Me", 1);
        for (int i = 1; i < n; ++i) Add(kSelf + static_cast<std::uint32_t>(i), u"M" + engine::text::toString(i), 0);
    }
    // Puts the screen on a page by setting the field, then lays out the page and builds its rows
    // at once. It does not go through ShowUI, so a test that needs a page to go back to must call
    // ShowUI as well, as the applicant test does.
    void On(Guild& g, Page p) {
        g.mShowPage = p;
        g.SetUI(p);
        g.SetList();
    }
    // Reads the box through its singleton, so it is meant for moments when a box is up. Tests in
    // which there may be none ask IsExist first.
    static const UI_MsgBox::TShown& Box() { return UI_MsgBox::Inst()->Shown(); }
};

TEST_F(UI_GuildTest, EveryObjectTheScreenLooksUpIsThere) {
    Guild& g = Opened();
    // These paths are checked against the layout itself, so a failure names the missing object.
    // The checks after the loop look at the pointers the screen has bound, which could be null
    // even when the object is there.
    for (const char* p : {"Main/AnnouncementEdit/B_Right",
                          "Main/AnnouncementEdit/Input",
                          "Main/B_Edit",
                          "Main/B_SendMail",
                          "Main/OpenApplication/Sprite",
                          "Main/B_1",
                          "Main/B_2",
                          "Main/B_3",
                          "Main/B_4",
                          "Main/B_5",
                          "Main/B_6",
                          "Main/B_7",
                          "Main/B_8",
                          "Main/L_Name",
                          "Main/L_Rank",
                          "Main/L_Point",
                          "Main/L_Member",
                          "Main/L_Id",
                          "Main/L_Building1",
                          "Main/L_Building4",
                          "Main/InfoText",
                          "Main/MainPicture",
                          "Member/List/BottomObject",
                          "Member/List",
                          "Member/Quantity",
                          "Member/DragBox",
                          "Base/Info/B_OK",
                          "Base/Info/B_CANCEL",
                          "Base/Info/AddButton",
                          "Base/Info/ReduceButton",
                          "Base/Info/ContributionCount",
                          "Base/Info/Info",
                          "Base/Info/Info2",
                          "Base/Info/MoneySlider",
                          "Base/List",
                          "SetJob/B_Master",
                          "SetJob/B_SubMaster",
                          "GuildMemberSample/memberMask",
                          "GuildMemberSample/CardObject/RaritySprite",
                          "BuildingSample",
                          "Mask"})
        EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    EXPECT_TRUE(g.mMain && g.mMember && g.mBase && g.mSetJob && g.mMask && g.MessageEditUI() && g.GuildMessageOKBtn() &&
                g.EditMessageInput() && g.EditGuildMessageBtn() && g.SendGuildMailBtn() && g.OpenApply() &&
                g.OpenApplyS() && g.GuildNameL() && g.GuildMemberCountL() && g.GuildIDL() && g.GuildMessageL() &&
                g.GuildBaseL() && g.GuildEnergyBaseL() && g.GuildPic() && g.BottomObj() && g.GuildmemberSample() &&
                g.ListPanel() && g.GuildMemberListCountL() && g.DragBox() && g.MasterBtn() && g.SubMasterBtn() &&
                g.BuildSample() && g.ContributionUI() && g.List());
    // A button counts as bound when its three parts are: the button, its object and its label.
    for (const Guild::TButton* b : {&g.MemberApplyBtn(), &g.DisbandBtn(), &g.JobSetBtn(), &g.ExchangeBtn(),
                                    &g.QuitGuildBtn(), &g.MemberListBtn(), &g.ContributionBtn(), &g.DefendBattleBtn()})
        EXPECT_TRUE(b->mBtn && b->mBtnObj && b->mBtnLabel);
    // The row is built on the sample itself, not on a copy. The constructor looks up the row's
    // parts, so a part missing from the sample shows here before a list is ever filled.
    const Guild::TGuildMember row(g.GuildmemberSample().get());
    EXPECT_TRUE(row.memberMask && row.rarityS && row.professionS && row.cardLvL && row.cardPic && row.memberRank &&
                row.memberPoint && row.memberName && row.memberLv && row.memberLastOnline);
    // The main page as it opens: the record's name, id and count, and the empty message's stand-in.
    EXPECT_TRUE(g.mMain->activeSelf());
    EXPECT_EQ(g.GuildNameL()->text(), u"Lanterns");
    EXPECT_EQ(g.GuildIDL()->text(), u"ID 8001");
    // The 6 is the record's own member count; this test adds nobody to the member list.
    EXPECT_EQ(g.GuildMemberCountL()->text(), u"Members 6/30");
    EXPECT_EQ(g.GuildMessageL()->text(), u"No message yet.");
}

// ShowUI remembers the page it leaves and BackUI returns to the latest one. With applicants and
// then facilities the stack grows to main, applicants; one back shows the applicants and leaves
// the main page on it.
TEST_F(UI_GuildTest, BackGoesThroughTheStackAndLeavesFromTheMainPage) {
    Guild& g = Opened();
    const struct {
        const char* what;
        std::vector<Page> shown;
        std::vector<Page> backs;  // the page each back shows, in order
    } cases[] = {
        {"members", {Page::MEMBERLIST}, {Page::MAIN}},
        {"jobs, then the chooser", {Page::JOB_SET, Page::SETJOB_LIST}, {Page::JOB_SET, Page::MAIN}},
        {"applicants, back, facilities", {Page::APPLYLIST, Page::BASE}, {Page::APPLYLIST}},
    };
    for (const auto& c : cases) {
        // One screen serves all the cases, so the current page, the back page and the stack are
        // cleared before each. Although a case starts from NONE, its last step back still has to
        // reach the main page.
        g.mShowPage = Page::NONE;
        g.mBackPage = Page::NONE;
        g.mBeforePage = {};
        for (Page p : c.shown) g.ShowUI(p);
        for (Page expected : c.backs) {
            g.BackUI();
            EXPECT_EQ(g.mShowPage, expected) << c.what;
        }
    }
    // Applicants, back, facilities: the stack holds the main page and the applicants once each.
    EXPECT_EQ(g.mBeforePage.size(), 1u);
    // The third case went back just once, so the main page is still waiting; this step takes it
    // and leaves the stack empty.
    g.BackUI();
    EXPECT_EQ(g.mShowPage, Page::MAIN);
    EXPECT_TRUE(g.mBeforePage.empty());
}

// Rank 0 is a plain member, 1 the master and 2 a sub-master. The screen finds the player's rank in
// the member list, so a player who is not listed gets a plain member's controls; in that last case
// the 1 appears in the failure text alone.
TEST_F(UI_GuildTest, EachJobSeesItsOwnControls) {
    const struct {
        std::uint8_t rank;
        bool listed;
        bool master, officer;
    } cases[] = {{0, true, false, false}, {1, true, true, true}, {2, true, false, true}, {1, false, false, false}};
    Guild& g = Opened();
    for (const auto& c : cases) {
        GData::mGuildMemberDataList.clear();
        if (c.listed) Add(kSelf, u"Me", c.rank);
        g.SetMain();
        const std::string what = "rank " + std::to_string(c.rank) + (c.listed ? "" : ", not listed");
        EXPECT_EQ(g.OpenApply()->object().activeSelf(), c.master) << what;
        EXPECT_EQ(g.DisbandBtn().mBtnObj->activeSelf(), c.master) << what;
        EXPECT_EQ(g.JobSetBtn().mBtnObj->activeSelf(), c.master) << what;
        // Quitting is the opposite of disbanding: the master sees the disband button, and anyone
        // else, listed or not, sees the quit button.
        EXPECT_EQ(g.QuitGuildBtn().mBtnObj->activeSelf(), !c.master) << what;
        EXPECT_EQ(g.SendGuildMailBtn()->activeSelf(), c.officer) << what;
        EXPECT_EQ(g.EditGuildMessageBtn()->activeSelf(), c.officer) << what;
        EXPECT_EQ(g.MemberApplyBtn().mBtnObj->activeSelf(), c.officer) << what;
        for (const Guild::TButton* b : {&g.ExchangeBtn(), &g.MemberListBtn(), &g.ContributionBtn()})
            EXPECT_TRUE(b->mBtnObj->activeSelf()) << what;
    }
}

TEST_F(UI_GuildTest, TheMessageIsSentUnderOneHundredTwentyUnitsWithoutLineBreaks) {
    Guild& g = Opened();
    Add(kSelf, u"Me", 1);
    // The record keeps the message with its markup escaped so that the label shows it literally.
    // The editor has to undo this, or the player would edit the escape characters too.
    GData::mSelfGuildData->guildMessage = GFunction::EscapeMarkup(u"[b]Hi");
    g.SetMain();
    g.B_MessageEdit(nullptr);
    EXPECT_EQ(g.EditMessageInput()->value(), u"[b]Hi") << "the editor starts from the message as it was typed";
    EXPECT_TRUE(g.MessageEditUI()->activeSelf());

    // The length is checked on the text as typed, before line breaks are taken out. A line break
    // within 119 units is sent as 118; one within 120 units is refused, even though 119 would
    // remain without it.
    const struct {
        std::u16string typed;
        bool sent;
        std::u16string wire;
    } cases[] = {
        {std::u16string(119, u'a'), true, std::u16string(119, u'a')},
        {std::u16string(120, u'a'), false, {}},
        {u"a\nb" + std::u16string(116, u'c'), true, u"ab" + std::u16string(116, u'c')},
        {u"a\nb" + std::u16string(117, u'c'), false, {}},
    };
    for (const auto& c : cases) {
        // No reply is delivered inside this loop, so the wait that an earlier send may have
        // started is ended by hand before the next press.
        game->ForceStopWaitServer();
        // SentAs gives the requests sent so far in the whole test, so a case is judged by how much
        // the list has grown.
        const std::size_t before = SentAs(18, 35).size();
        g.EditMessageInput()->setValue(c.typed);
        g.B_MessageEditOK(nullptr);
        t.step(1);
        const auto sent = SentAs(18, 35);
        ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0)) << c.typed.size();
        if (c.sent) {
            EXPECT_EQ(sent.back().payload, wire::Writer().text(c.wire).bytes());
        } else {
            EXPECT_EQ(Box().strID, 50183);
            ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
            // The cut keeps the first 119 units exactly as typed, including a line break among
            // them.
            EXPECT_EQ(g.EditMessageInput()->value(), c.typed.substr(0, 119));
        }
    }
    // The accepted message lands on the main page and the editor closes.
    game->ForceStopWaitServer();
    g.EditMessageInput()->setValue(u"Defence at nine");
    g.B_MessageEditOK(nullptr);
    // The reply is a single result byte, 0 for success, and does not repeat the message. The
    // screen therefore has to show the text it sent itself.
    Deliver(18, 35, wire::Writer().u8(0));
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(g.GuildMessageL()->text(), u"Defence at nine");
    t.stepFor(0.15);
    EXPECT_FALSE(g.MessageEditUI()->activeSelf()) << "shrunk away";
}

// The input field's own submit handler is tested here, apart from the OK button. 120 units on the
// main page bring up the box and are cut to 119; the same 120 with the member page current stay as
// they are.
TEST_F(UI_GuildTest, ASubmittedMessageOverTheLimitIsCutOnlyOnTheMainPage) {
    Guild& g = Opened();
    Add(kSelf, u"Me", 1);
    g.SetMain();
    g.B_MessageEdit(nullptr);
    const struct {
        Page page;
        std::size_t typed;
        bool cut;
    } cases[] = {{Page::MAIN, 120, true}, {Page::MAIN, 119, false}, {Page::MEMBERLIST, 120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A box left from the case before would satisfy the check below, so it is removed and
        // given a frame to go.
        UI_MsgBox::CloseAndDestroy();
        t.step(1);
        g.mShowPage = c.page;
        g.EditMessageInput()->setValue(std::u16string(c.typed, u'a'));
        g.I_GuildMessageInput();
        t.step(1);
        // The existence test comes first so that the box is not read when there is none.
        EXPECT_EQ(UI_MsgBox::IsExist() && Box().strID == 50183, c.cut);
        if (c.cut) {
            ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        }
        EXPECT_EQ(g.EditMessageInput()->value().size(), c.cut ? 119u : c.typed);
    }
}

// Units are rounded down: two days and five seconds read as 2 days, three hours and 59 seconds as
// 3 hours. Less than a minute, or a time ahead of the clock, reads as 1 minute. From 31 days on,
// the cases expect a fixed text with no number.
TEST_F(UI_GuildTest, LastOnlineReadsInDaysHoursOrMinutes) {
    // The current time is passed in, so the results do not depend on the clock of the machine.
    const double now = 1'800'000'000.0;
    const struct {
        double ago;
        const char16_t* shown;
    } cases[] = {{45 * 86400.0, u"<50306>"},     {31 * 86400.0, u"<50306>"}, {2 * 86400.0 + 5, u"2<60018>"},
                 {3 * 3600.0 + 59, u"3<60017>"}, {30, u"1<60016>"},          {-7200, u"1<60016>"},
                 {59 * 60.0, u"59<60016>"}};
    Opened();
    for (const auto& c : cases)
        EXPECT_EQ(Guild::LastOnlineText(static_cast<std::uint32_t>(now - c.ago), now), c.shown) << c.ago;
}

// The first record is the offset divided by the 190 pitch, rounded down and kept between 0 and the
// count less the seven rows. With 50 records, 5000 gives 26 and 9000 would give 47 but is held at
// 43; with 8 records, 380 would give 2 but is held at 1.
TEST_F(UI_GuildTest, SevenRowsFollowTheClipOffsetOfALongerList) {
    for (const auto& [offset, count, first] : std::vector<std::tuple<float, int, int>>{
             {190, 8, 1}, {189, 8, 0}, {380, 8, 1}, {-40, 8, 0}, {9000, 50, 43}, {5000, 50, 26}, {600, 7, 0}})
        EXPECT_EQ(Guild::FirstRecordAt(offset, 190, count), first) << offset << " " << count;

    Guild& g = Opened();
    // Rows start at 455 and lie 190 apart, so the bottom marker after seven is at 455 - 7 * 190 =
    // -875 and after eight at -1065. Below seven members the marker stays at 455. The count is
    // what lies beyond the seven rows, but with three members it is the full 3.
    const struct {
        int members;
        std::size_t rows;
        int count;
        float bottom;
    } lists[] = {{7, 7, 0, -875.0f}, {8, 7, 1, -1065.0f}, {3, 3, 3, 455.0f}};
    for (const auto& c : lists) {
        Members(c.members);
        On(g, Page::MEMBERLIST);
        EXPECT_EQ(g.GuildMemberObjList().size(), c.rows) << c.members;
        EXPECT_EQ(g.GuildMemberCount(), c.count) << c.members;
        EXPECT_FLOAT_EQ(g.BottomObj()->transform().localPosition().y, c.bottom) << c.members;
        EXPECT_EQ(g.GuildMemberListCountL()->text(), engine::text::toString(c.members) + u"/30");
    }
    // Eight members: the list coasts one pitch with no drag event, and the top row shows the eighth.
    Members(8);
    On(g, Page::MEMBERLIST);
    EXPECT_FLOAT_EQ(g.GuildMemberObjList()[6].guildMemberObj->transform().localPosition().y, -685.0f);
    // Scrolling down makes the clip offset negative. The offset is set without a drag, so the
    // change must be noticed during the frame that follows.
    g.ListPanel()->setClipOffset({0.0f, -190.0f});
    t.step(1);
    EXPECT_EQ(g.GuildMemberIdx(), 1);
    // The row that left at the top is moved, not recreated: it goes from 455 to the eighth place,
    // 455 - 7 * 190 = -875, and is filled with the eighth member.
    EXPECT_FLOAT_EQ(g.GuildMemberObjList()[0].guildMemberObj->transform().localPosition().y, -875.0f);
    EXPECT_EQ(g.GuildMemberObjList()[0].memberName->text(), u"M7");
    EXPECT_EQ(g.GuildMemberObjList()[0].memberRank->text(), u"Member");
    // One unit short of a full pitch, so the first record is 0 again and the same row must be
    // refilled with the first member.
    g.ListPanel()->setClipOffset({0.0f, -189.0f});
    t.step(1);
    EXPECT_EQ(g.GuildMemberIdx(), 0);
    EXPECT_EQ(g.GuildMemberObjList()[0].memberName->text(), u"Me");
    EXPECT_EQ(g.GuildMemberObjList()[0].memberRank->text(), u"Master");
}

// Handing over the master's job (1) lists the four sub-masters. Choosing sub-masters (2) lists
// them for dismissal and the plain member for appointment, five rows in all. The player is in
// neither list.
TEST_F(UI_GuildTest, TheJobChooserListsWhomTheJobCanGoTo) {
    Guild& g = Opened();
    Members(1);
    for (std::uint32_t id : {901u, 902u, 903u, 904u}) Add(id, u"S" + engine::text::toString(id), 2);
    Add(905, u"Plain", 0);
    const struct {
        std::uint8_t setRank;
        std::size_t listed;
        int masked;
    } cases[] = {{1, 4, 0}, {2, 5, 1}};
    for (const auto& c : cases) {
        g.SetRank() = c.setRank;
        On(g, Page::SETJOB_LIST);
        EXPECT_EQ(g.GuildMemberList().size(), c.listed) << int(c.setRank);
        int masked = 0;
        for (const auto& row : g.GuildMemberObjList()) masked += row.memberMask->activeSelf() ? 1 : 0;
        EXPECT_EQ(masked, c.masked) << "with four sub-masters a plain member cannot be appointed";
    }
    // A masked row does nothing; a sub-master's row asks to dismiss, and yes sends the new job.
    g.B_GuildBox(g.GuildMemberObjList()[4].guildMemberObj.get());
    EXPECT_FALSE(UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsShow());
    g.B_GuildBox(g.GuildMemberObjList()[0].guildMemberObj.get());
    EXPECT_EQ(Box().msgStr, u"Dismiss S901?");
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(1);
    const auto sent = SentAs(18, 41);
    ASSERT_EQ(sent.size(), 1u);
    // The request holds the member's id and the new job, 0 for plain member. The reply carries the
    // same two behind its result byte.
    EXPECT_EQ(sent[0].payload, wire::Writer().u32(901).u8(0).bytes());
    Deliver(18, 41, wire::Writer().u8(0).u32(901).u8(0));
    EXPECT_EQ(GData::mGuildMemberDataList.at(901u)->guildRank, 0);
    // The list is not rebuilt by the test, so the reply itself has to refresh the rows. Row 4 is
    // still 905, since the dismissed 901 stays listed as a plain member.
    EXPECT_EQ(g.GuildMemberObjList()[4].memberMask->activeSelf(), false) << "three sub-masters: the mask is gone";
    // A job outside the table changes nothing.
    Deliver(18, 41, wire::Writer().u8(0).u32(902).u8(7));
    // The reply reports success, but 7 is no known job, so 902 must stay a sub-master.
    EXPECT_EQ(GData::mGuildMemberDataList.at(902u)->guildRank, 2);
}

TEST_F(UI_GuildTest, AMembersTeamIsFetchedOncePerScreen) {
    Guild& g = Opened();
    Members(3);
    On(g, Page::MEMBERLIST);
    wire::Writer team;
    team.u8(0).u32(901).u8(1).u8(3);
    for (std::uint16_t id : {100, 101, 103, 104, 105})
        team.u16(id).u16(10).u32(500).u16(50).u16(40).u8(1).u16(0).u8(0).u8(0).u16(0).u16(0);
    for (int press = 0; press < 2; ++press) {
        // Row 0 is the player, so row 1 is M1 with id 901, the id in the prepared reply.
        g.B_GuildBox(g.GuildMemberObjList()[1].guildMemberObj.get());
        // The reply comes after the first press alone. The second press has to fill the team card
        // from what the screen kept.
        if (press == 0) Deliver(15, 26, team);
        game->ForceStopWaitServer();
        ASSERT_TRUE(UI_TeamInfo::IsExist());
        EXPECT_EQ(UI_TeamInfo::Inst()->mPlayerName, u"M1");
        EXPECT_EQ(UI_TeamInfo::Inst()->mFrinedIdx, 2) << "the cached team keeps its own slots";
    }
    EXPECT_EQ(SentAs(15, 26).size(), 1u);
}

TEST_F(UI_GuildTest, AcceptingTheLastApplicantGoesBack) {
    Guild& g = Opened();
    Members(2);
    // The name is stored escaped, as the list expects it, so the brackets show as characters and
    // do not color the label.
    Add(950, GFunction::EscapeMarkup(u"[FF0000]Red"), 255);
    g.ShowUI(Page::APPLYLIST);
    On(g, Page::APPLYLIST);
    // Applicants are counted against 50, not against the guild's 30 places.
    EXPECT_EQ(g.GuildMemberListCountL()->text(), u"1/50");
    EXPECT_EQ(g.GuildMemberObjList()[0].memberName->text(), GFunction::EscapeMarkup(u"[FF0000]Red"))
        << "a name with markup is shown as typed";
    // The applicant's stored rank is 0, which would read "Member" in the member list; here the
    // label has to stay empty.
    EXPECT_EQ(g.GuildMemberObjList()[0].memberRank->text(), u"");
    // No accept button was pressed: the id in the reply is enough to move the record from the
    // applicants to the members. As 950 was the last applicant, the page then goes back to the
    // main one.
    Deliver(18, 37, wire::Writer().u8(0).u32(950));
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_TRUE(GData::mGuildApplyMemberDataList.empty());
    EXPECT_TRUE(GData::mGuildMemberDataList.contains(950u));
    EXPECT_EQ(g.mShowPage, Page::MAIN);
    // A cut-short answer changes nothing.
    Add(951, u"Late", 255);
    // Success byte first, but just two bytes follow where a four-byte id belongs. The applicant
    // must stay, even with a result of 0.
    Deliver(18, 37, wire::Writer().u8(0).u16(9));
    EXPECT_TRUE(GData::mGuildApplyMemberDataList.contains(951u));
}

TEST_F(UI_GuildTest, TheApplicationSwitchLocksForThreeSecondsAndARefusalKeepsIt) {
    Guild& g = Opened();
    Add(kSelf, u"Me", 1);
    g.SetMain();
    ASSERT_TRUE(g.IsOpenApply());
    g.B_OpenApply(nullptr);
    t.step(1);
    ASSERT_EQ(SentAs(18, 51).size(), 1u);
    // The request carries the wanted state, here 0 because the switch was on.
    EXPECT_EQ(SentAs(18, 51)[0].payload, (std::vector<std::uint8_t>{0}));
    EXPECT_FALSE(g.OpenApply()->isEnabled());
    Deliver(18, 51, wire::Writer().u8(1));
    EXPECT_TRUE(g.IsOpenApply()) << "refused: the switch stays";
    // The same request is answered a second time, now with success. The wanted state must have
    // outlived the refusal for the switch and the record to turn off.
    Deliver(18, 51, wire::Writer().u8(0));
    EXPECT_FALSE(g.IsOpenApply());
    EXPECT_EQ(GData::mSelfGuildData->isOpenApply, 0);
    t.stepFor(0.1);
    EXPECT_FLOAT_EQ(g.OpenApplyS()->alpha(), 0.0f);
    // The lock ends with time and needs no further call; 400 steps are the upper bound.
    ASSERT_TRUE(t.stepUntil([&] { return g.OpenApply()->isEnabled(); }, 400));
}

// The mask under the message editor fades in to half and out again before it goes, the editor grows in and shrinks
// away, a mask shown again while it fades out stays, and the application switch's mark fades too.
TEST_F(UI_GuildTest, TheMaskAndTheEditorFadeInAndOutAndTheSwitchMarkFades) {
    Guild& g = Opened();
    Add(kSelf, u"Me", 1);
    g.SetMain();
    engine::Sprite& mask = *g.mMask;
    engine::SceneObject& editor = *g.MessageEditUI();
    g.B_MessageEdit(nullptr);
    EXPECT_TRUE(mask.object().activeSelf());
    // The mask takes 0.2 seconds to reach 0.5, so 0.1 seconds should give about 0.25. The
    // tolerance allows for whole frames not landing exactly on that moment.
    t.stepFor(0.1);
    EXPECT_NEAR(mask.alpha(), 0.25f, 0.06f) << "halfway in";
    t.stepFor(0.15);
    EXPECT_FLOAT_EQ(mask.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(editor.transform().localScale().x, 1.0f);

    g.OpenOrCloseEditUI(false, false);
    t.stepFor(0.05);
    EXPECT_TRUE(editor.activeSelf()) << "still shrinking";
    EXPECT_LT(editor.transform().localScale().x, 1.0f);
    t.stepFor(0.05);
    EXPECT_TRUE(mask.object().activeSelf()) << "still fading out";
    EXPECT_NEAR(mask.alpha(), 0.25f, 0.06f);
    t.stepFor(0.15);
    EXPECT_FALSE(mask.object().activeSelf());
    EXPECT_FALSE(editor.activeSelf());

    // The mask is shown again 0.05 seconds into its fade-out. The old fade would have ended within
    // the 0.3 seconds waited below, and if its end still ran it would switch the mask off while
    // the editor is open.
    g.OpenOrCloseEditUI(true, false);
    t.stepFor(0.25);
    g.OpenOrCloseEditUI(false, false);
    t.stepFor(0.05);
    g.OpenOrCloseEditUI(true, false);
    t.stepFor(0.3);
    EXPECT_TRUE(mask.object().activeSelf()) << "the fade-out's end no longer puts it away";
    EXPECT_FLOAT_EQ(mask.alpha(), 0.5f);
    EXPECT_TRUE(editor.activeSelf());
    EXPECT_FLOAT_EQ(editor.transform().localScale().x, 1.0f);

    g.SetApplyStateBtn(false);
    t.stepFor(0.04);
    EXPECT_GT(g.OpenApplyS()->alpha(), 0.0f) << "fading";
    EXPECT_LT(g.OpenApplyS()->alpha(), 1.0f);
    t.stepFor(0.06);
    EXPECT_FLOAT_EQ(g.OpenApplyS()->alpha(), 0.0f);
}

// No reply is delivered: once the player has confirmed, the empty request goes out and the screen
// turns to the home page without waiting for an answer.
TEST_F(UI_GuildTest, LeavingSendsAndGoesHomeAtOnce) {
    Guild& g = Opened();
    Add(kSelf, u"Me", 0);
    g.SetMain();
    g.B_QuitGuild(nullptr);
    EXPECT_EQ(Box().strID, 50135);
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(1);
    const auto sent = SentAs(18, 39);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_TRUE(t.stepUntil([] { return UI_MainBottom::NowLvAPage().Page == EPage::HOME; }, 120));
}

// Facilities 2 and 3 in hundredths, at the levels the server may send: inside the table, at its top, above it,
// and 0.
TEST_F(UI_GuildTest, FacilityBoxesShowTheirLevelsValuesAndNeeds) {
    Text(50106, u"Attack ");
    Text(50107, u"Defence ");
    Text(50242, u"MAX");
    Text(50244, u"Needs ");
    for (std::uint8_t id = 1; id <= 4; ++id) {
        TGuildFacilityData row;
        // Level n uses entry n - 1, so level 3 shows 1250 as 12.5% and the next entry, 1500, as
        // 15%. Levels 5 and 6 both show the last entry and MAX. Level 0 has no entry of its own
        // and shows the first, which is also its next value, hence 10% twice.
        row.facilityParm1 = {1000, 1100, 1250, 1500, 2000};
        GData::mGuildFacilityDataDic[id] = row;
    }
    const struct {
        std::uint16_t level;
        const char16_t *name, *now, *next;
        bool button;
    } cases[] = {{3, u"Attack 3", u"12.5% >>", u"15%", true},
                 {5, u"Attack MAX", u"20%", u"", false},
                 {6, u"Attack MAX", u"20%", u"", false},
                 {0, u"Attack 0", u"10% >>", u"10%", true}};
    Guild& g = Opened();
    for (const auto& c : cases) {
        GData::mSelfGuildData->guildAtkBaseLv = c.level;
        GData::mSelfGuildData->guildAtkBaseNeedValue = 4600;
        // The box only ever hides its button; a test that goes back below the top shows it again.
        if (c.button && g.GuildBase()[1].baseObj) g.GuildBase()[1].baseContribution.mBtnObj->setActive(true);
        // The first call creates the boxes and later ones refill them, which is why the button
        // above is touched only if the box exists.
        g.SetBase();
        const Guild::TGuildBase& b = g.GuildBase()[1];
        ASSERT_TRUE(b.baseObj) << c.level;
        EXPECT_EQ(b.baseNameL->text(), c.name) << c.level;
        EXPECT_EQ(b.baseNowValueL->text(), c.now) << c.level;
        EXPECT_EQ(b.baseNextValueL->text(), c.next) << c.level;
        // The record still holds a need of 4600 at the top level, yet the box must not show it.
        EXPECT_EQ(b.baseNextInfoL->text(), c.button ? u"Needs 4600" : u"") << c.level;
        EXPECT_EQ(b.baseContribution.mBtnObj->activeSelf(), c.button) << c.level;
    }
    EXPECT_FLOAT_EQ(g.GuildBase()[3].baseObj->transform().localPosition().y, -280.0f);
    // Facility 1 shows its value as a plain number, while the same 1250 reads 12.5% for facility
    // 2.
    EXPECT_EQ(Guild::FacilityValueText(1, 1250), u"1250");
}

TEST_F(UI_GuildTest, TheSliderAndTheStepsStayWithinTheCoinsAndTheNeed) {
    // Coins count in whole thousands: 5400 allow 5 steps and 999 none. The need limits the steps
    // too, but even a need of 0 leaves one as long as there are a thousand coins.
    const struct {
        std::uint32_t coins;
        std::int32_t need;
        int steps;
    } ranges[] = {{5400, 4600, 5}, {999, 4600, 0}, {5000, 300, 1}, {1000, 0, 1}};
    for (const auto& c : ranges) EXPECT_EQ(Guild::SliderSteps(c.coins, c.need), c.steps) << c.coins;
    // Five steps are the positions 0 to 4000, so the far end is (5 - 1) * 1000. Positions between
    // steps snap to a thousand: with three steps, 0.25 lies at 500 and becomes 1000.
    for (const auto& [steps, pos, amount] : std::vector<std::tuple<int, float, std::int64_t>>{
             {5, 1.0f, 4000}, {5, 0.5f, 2000}, {5, 0.0f, 0}, {3, 0.25f, 1000}, {0, 0.0f, 0}})
        EXPECT_EQ(Guild::SliderAmount(steps, pos), amount) << steps << " " << pos;

    Text(15044, u"too few coins");
    GData::mRoleData.gameCoin = 5400;
    GData::mSelfGuildData->guildBaseNeedValue = 4600;
    Guild& g = Opened();
    g.mShowPage = Page::BASE;
    g.SetUI(Page::BASE);
    g.SetBase();
    // The facility must be chosen before SetContribution, which takes the need from it; facility 1
    // uses guildBaseNeedValue.
    g.ChooseFacilityIdx() = 1;
    g.SetContribution();
    EXPECT_EQ(g.MoneySlider()->numberOfSteps, 5);
    EXPECT_EQ(g.ContributionValueL()->text(), u"0") << "the panel opens at 0";
    g.MoneySlider()->setValue(1.0f);
    EXPECT_EQ(g.ContributionValueL()->text(), u"4000");
    engine::SceneObject* add = g.AddValueBtn().get();
    g.B_ContributionValue(add);
    // The slider ends at 4000, so the rest of the need is reached with the plus button: 4000 +
    // 1000 is cut to 4600. The next press passes the need and would reach 5600, but 5400 coins
    // allow 5000.
    EXPECT_EQ(g.ContributionValueL()->text(), u"4600") << "a single press stops at the need";
    g.B_ContributionValue(add);
    EXPECT_EQ(g.ContributionValueL()->text(), u"5000") << "then at the coins, rounded down";
    g.B_ContributionValue(g.ReduceValueBtn().get());
    EXPECT_EQ(g.ContributionValueL()->text(), u"4000");
    for (int repeat = 1; repeat <= 3; ++repeat) {
        // The label's text is the amount itself: the handlers read it, change it and write it
        // back. Setting the text is therefore enough to start from a given amount, also for the
        // confirm below.
        g.ContributionValueL()->setText(u"4000");
        g.Long_ContributionValue(add, repeat);
        EXPECT_EQ(g.ContributionValueL()->text(), u"4600") << "a hold stops at the need on every repeat";
    }
    // Confirming sends the facility's byte and the amount.
    g.ContributionValueL()->setText(u"4000");
    g.B_ContributionOK(nullptr);
    t.step(1);
    ASSERT_EQ(SentAs(18, 43).size(), 1u);
    EXPECT_EQ(SentAs(18, 43)[0].payload, wire::Writer().u8(1).i32(4000).bytes());
    game->ForceStopWaitServer();
    // With 999 coins the slider cannot be touched and the plus button asks for coins.
    GData::mRoleData.gameCoin = 999;
    g.SetContribution();
    EXPECT_EQ(g.MoneySlider()->numberOfSteps, 0);
    EXPECT_FALSE(g.MoneySliderCollider()->enabled());
    g.B_ContributionValue(add);
    EXPECT_EQ(Box().strID, 15044);
    EXPECT_EQ(g.ContributionValueL()->text(), u"0");
}

TEST_F(UI_GuildTest, AHeldPlusEscalatesItsStepAndFallsBackAtACap) {
    // Coins and need are both above the thousand million at which the amount is capped, so neither
    // gets in the way, and both still fit in 32 signed bits.
    GData::mRoleData.gameCoin = 2'000'000'000;
    GData::mSelfGuildData->guildBaseNeedValue = 2'000'000'000;
    Guild& g = Opened();
    g.mShowPage = Page::BASE;
    g.SetUI(Page::BASE);
    g.SetBase();
    g.ChooseFacilityIdx() = 1;
    g.SetContribution();
    g.ContributionValueL()->setText(u"0");
    // The step changes after each fifteen repeats, multiplied by 2, 4, 6 and so on up to 14: 1000,
    // 2000, 8000, 48000, up to 645120000.
    const struct {
        int repeat;
        std::int64_t step;
    } steps[] = {{15, 1000},   {16, 2000},      {31, 8000},       {46, 48000},
                 {61, 384000}, {76, 3'840'000}, {91, 46'080'000}, {106, 645'120'000}};
    std::size_t next = 0;
    // The repeats run without a gap because the step is carried from call to call. The amount is
    // put back to 0 each time, so that the cap is not reached and the step does not fall back
    // early.
    for (int repeat = 1; repeat <= 106; ++repeat) {
        g.ContributionValueL()->setText(u"0");
        g.Long_ContributionValue(g.AddValueBtn().get(), repeat);
        if (next < std::size(steps) && repeat == steps[next].repeat) {
            EXPECT_EQ(g.NowAddValue(), steps[next].step) << repeat;
            ++next;
        }
    }
    // Without this, a checkpoint that was never reached would go unnoticed.
    EXPECT_EQ(next, std::size(steps));
    // A cap: the amount stops at a thousand million and the step falls back to a thousand.
    g.ContributionValueL()->setText(u"999000000");
    // 999000000 plus the last step of 645120000 would pass the cap, so one call shows both the
    // stop and the reset.
    g.Long_ContributionValue(g.AddValueBtn().get(), 107);
    EXPECT_EQ(g.ContributionValueL()->text(), u"1000000000");
    EXPECT_EQ(g.NowAddValue(), 1000);
}

TEST_F(UI_GuildTest, TheCardShowsTheOwnGuildAtOnceAndAnotherOnItsReply) {
    Text(50105, u"Base ");
    Text(50108, u"Energy ");
    GData::mSelfGuildData->guildBaseLv = 4;
    // 8001 is the own guild's id, so the card is filled from GData and no request goes out.
    UI_GuildInfo::openGuildInfo(8001);
    ASSERT_TRUE(Loaded<UI_GuildInfo>());
    UI_GuildInfo& card = *UI_GuildInfo::Inst();
    EXPECT_TRUE(SentAs(18, 31).empty());
    EXPECT_EQ(card.mMemberLabel->text(), u"Members 6/30");
    EXPECT_EQ(card.mBaseLabel->text(), u"Base 4");
    UI_GuildInfo::CloseAndDestroy();
    t.step(2);

    // The refusal comes first: it must leave a message box and no card, and the same guild must
    // open normally afterwards.
    for (const std::uint8_t result : {1, 0}) {
        game->ForceStopWaitServer();
        UI_GuildInfo::openGuildInfo(8005);
        t.step(1);
        EXPECT_FALSE(UI_GuildInfo::Inst()->IsLoaded()) << "nothing shows before the reply";
        wire::Writer reply;
        reply.u8(result);
        if (result == 0) {
            reply.i32(8005).text(u"[b]Ember").u16(7).u16(12).u8(1).u16(1).u16(2).u16(3).u16(60000);
            // Extra data behind the last field that the card uses must not upset the reading.
            reply.text(u"not read here");
        }
        Deliver(18, 31, reply);
        if (result == 1) {
            EXPECT_EQ(Box().strID, 50115);
            EXPECT_FALSE(UI_GuildInfo::IsExist());
            UI_MsgBox::Inst()->Close();
        }
    }
    EXPECT_EQ(SentAs(18, 31).back().payload, wire::Writer().i32(8005).bytes());
    ASSERT_TRUE(Loaded<UI_GuildInfo>());
    UI_GuildInfo& other = *UI_GuildInfo::Inst();
    // The name travels as typed and is escaped on arrival, so its markup shows as text.
    EXPECT_EQ(other.mNameLabel->text(), GFunction::EscapeMarkup(u"[b]Ember"));
    EXPECT_EQ(other.mIDLabel->text(), u"ID 8005");
    EXPECT_EQ(other.mEnergyLabel->text(), u"Energy 60000") << "a level past the table shows as a plain number";
    EXPECT_EQ(other.mGuildData.guildPicId, 7);
    EXPECT_EQ(GFunction::GetGuildResName(7), u"G007");
}

}  // namespace UI_GuildTest_cpp
