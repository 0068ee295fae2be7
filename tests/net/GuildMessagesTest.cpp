// Main 18 and (21,2) from the test game server: guild lists and details, the own guild, members, jobs,
// facilities and their levels, the guild message box, the notices, and the prestige state at login.

#include "data/GPageStates.h"
#include "net/SocialTestServer.h"
#include "ui/event/UI_PrestigeLoginNew.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"
#include "ui/social/UI_GuildMenu.h"

namespace {

// The own-guild block after the id: base level 2, the other facilities 1, 2 and 3.
wire::Writer& GuildBlock(wire::Writer& w, std::u16string_view name, std::uint16_t baseLv) {
    // Returns the writer so that callers can append what differs: the message and four need values
    // for the own guild, the message alone for another, nothing in a list.
    return w.text(name).u16(4).u16(12).u8(1).u16(baseLv).u16(1).u16(2).u16(3);
}

// Writes a member up to the message text and stops short of the rank byte and the four-byte
// points. Callers must add those two; leaving them off is how a cut list is made below.
wire::Writer& MemberEntry(wire::Writer& w, std::uint32_t id, std::u16string_view name) {
    w.u32(id).text(name).u32(20).u32(0).u16(5).u16(6).u32(7).u16(8).u16(9).u8(1).u16(10).u8(2).u8(3).u16(4).u16(5);
    return w.text(u"msg");
}

// Fixture for the guild replies. The facility table has three base levels with member limits 10,
// 20 and 30, and the player is 900, the id used for the own row in member lists.
class GuildMessagesTest : public social_test::SocialServerTest {
protected:
    GuildMessagesTest() {
        UI_Guild::ResetStatics();
        TGuildFacilityData base = TGuildFacilityData::Make(3);
        // Level 1 reads the first entry, so level 2 allows 20 members. Levels past 3 have no entry
        // and are expected to give 0.
        base.facilityParm1 = {10, 20, 30};
        GData::mGuildFacilityDataDic[1] = base;
        GData::mPlayerLoginInfo.playerID = 900;
    }
    ~GuildMessagesTest() override { UI_Guild::ResetStatics(); }
    // Dereferences without a check: mSelfGuildData must be set before this is called.
    static TGuildData& Own() { return *GData::mSelfGuildData; }
};

TEST_F(GuildMessagesTest, DetailsGoToTheOwnGuildOrToTheScreensThatAsked) {
    // A details reply is taken for the own guild when its id equals this one; 42 matches the first
    // reply and -5 does not.
    GData::mRoleData.guildId = 42;
    wire::Writer own;
    own.u8(0).i32(42);
    GuildBlock(own, u"Ours", 2).text(u"Welcome").i32(100).i32(200).i32(300).i32(400);
    Send(18, 31, own);
    EXPECT_EQ(Own().guildID, 42);
    EXPECT_EQ(Own().guildName, u"Ours");
    EXPECT_EQ(Own().guildMemberMaxCount, 20);
    EXPECT_EQ(Own().guildMessage, u"Welcome");
    EXPECT_EQ(Own().guildEnergyBaseNeedValue, 400);
    EXPECT_FALSE(UI_Guild::mIsNeedGetSelfGuildData);

    // Both screens are created before the reply for the other guild, since that reply is kept for
    // them and not in the own record.
    UI_GuildMenu* menu = UI_GuildMenu::Inst();
    UI_GuildInfo* info = UI_GuildInfo::Inst();
    wire::Writer other;
    other.u8(0).i32(-5);
    GuildBlock(other, u"Theirs", 9).text(u"Hello");
    Send(18, 31, other);
    EXPECT_EQ(menu->ChosenGuild().guildName, u"Theirs");
    EXPECT_EQ(menu->ChosenGuild().guildMemberMaxCount, 0) << "a base level the table lacks gives no limit";
    EXPECT_EQ(info->mGuildData.guildName, u"Theirs") << "both screens read the one record";
    EXPECT_EQ(Own().guildName, u"Ours");

    // A refusal shows its box and also closes the info screen, which is gone after two frames.
    Send(18, 31, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 50115);
    t.step(2);
    EXPECT_FALSE(UI_GuildInfo::IsExist());

    // Without a guild the role's id is 0, and so is the id in this reply. The match must not count
    // as the own guild, so the stored record keeps its name.
    GData::mRoleData.guildId = 0;
    wire::Writer none;
    none.u8(0).i32(0);
    GuildBlock(none, u"Nobody", 1);
    Send(18, 31, none);
    EXPECT_EQ(Own().guildName, u"Ours");
}

TEST_F(GuildMessagesTest, MemberListsFillWithoutAScreenAndACutListIsDropped) {
    // No guild screen exists yet: the list goes straight to the store, keyed by player id.
    wire::Writer w;
    w.u8(2);
    MemberEntry(w, 900, u"Me").u8(2).i32(50);
    MemberEntry(w, 901, u"Boss").u8(1).i32(70);
    Send(18, 45, w);
    ASSERT_EQ(GData::mGuildMemberDataList.size(), 2u);
    EXPECT_EQ(GData::mGuildMemberDataList.at(901u)->guildRank, 1);
    EXPECT_EQ(GData::mGuildMemberDataList.at(900u)->leaderFlyDmg, 5);
    EXPECT_FALSE(UI_Guild::mIsNeedGetGuildMemberData);

    wire::Writer cut;
    // One member is promised but its rank and points are missing. The two members from before must
    // stay, so nothing may be replaced until the whole list is read.
    cut.u8(1);
    MemberEntry(cut, 902, u"Cut");
    Send(18, 45, cut);
    EXPECT_EQ(GData::mGuildMemberDataList.size(), 2u);
    EXPECT_TRUE(ErrorLogged("(18,45) is cut short"));

    UI_Guild::Inst();
    // Player 900 becomes master with rank 1. Since 901 held that rank, it falls to 2 in the same
    // step and the guild keeps a single master.
    Send(18, 41, wire::Writer().u8(0).u32(900).u8(1));
    EXPECT_EQ(GData::mGuildMemberDataList.at(900u)->guildRank, 1);
    EXPECT_EQ(GData::mGuildMemberDataList.at(901u)->guildRank, 2) << "the old master steps down";
    // Nobody has id 12345. The present master must not be demoted before the new one is found, or
    // the guild would be left without one.
    Send(18, 41, wire::Writer().u8(0).u32(12345).u8(1));
    EXPECT_TRUE(ErrorLogged("(18,41)"));
    EXPECT_EQ(GData::mGuildMemberDataList.at(900u)->guildRank, 1);
}

TEST_F(GuildMessagesTest, ContributionsAndLevelsWriteTheOwnGuild) {
    wire::Writer members;
    members.u8(1);
    MemberEntry(members, 900, u"Me").u8(2).i32(50);
    Send(18, 45, members);
    UI_Guild* guild = UI_Guild::Inst();
    // Kind 2 carries the facility's new need value, 777, then the player's points, 80. The points
    // go both to the member's row and to the role.
    Send(18, 43, wire::Writer().u8(0).u8(2).i32(777).i32(80));
    EXPECT_EQ(Own().guildAtkBaseNeedValue, 777);
    EXPECT_EQ(GData::mGuildMemberDataList.at(900u)->guildPoint, 80);
    EXPECT_EQ(GData::mRoleData.guildPointAll, 80u);
    // One number follows here instead of two. Reading it as a need value would overwrite 777 and
    // leave the points unread.
    Send(18, 43, wire::Writer().u8(0).u8(5).i32(90));
    EXPECT_EQ(GData::mRoleData.guildPointAll, 90u) << "kind 5 carries only the points";
    EXPECT_EQ(Own().guildAtkBaseNeedValue, 777);

    Send(18, 46, wire::Writer().u16(1).u16(3));
    EXPECT_EQ(Own().guildBaseLv, 3);
    EXPECT_EQ(Own().guildMemberMaxCount, 30);
    // The level is stored as sent, while the member limit falls back to 0 because the table ends
    // at level 3.
    Send(18, 46, wire::Writer().u16(1).u16(60000));
    EXPECT_EQ(Own().guildBaseLv, 60000);
    EXPECT_EQ(Own().guildMemberMaxCount, 0) << "a level past the table indexes nothing";
    Send(18, 46, wire::Writer().u16(9).u16(4));
    // Still 1 from the base level-up before it, so the unknown kind started no effect.
    EXPECT_EQ(guild->LvUpEffectKind(), 1) << "kind 9 names no facility";
}

// The box's button applies the message as it was sent, also when the editor changed and another message came
// in while the box was up.
TEST_F(GuildMessagesTest, TheGuildMessageBoxAppliesTheMessageItWasShownFor) {
    UI_Guild* guild = UI_Guild::Inst();
    guild->EditMessage() = u"First";
    guild->IsMessageEditorOpen() = true;
    Send(18, 35, wire::Writer().u8(0));
    EXPECT_EQ(BoxShown(), 50131);
    // The editor's text changes and another guild message arrives before the button is pressed.
    // Reading the editor at the press would store Second.
    guild->EditMessage() = u"Second";
    Send(18, 48, wire::Writer().u8(1));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(Own().guildMessage, u"First");
    EXPECT_FALSE(guild->IsMessageEditorOpen());

    guild->IsMessageEditorOpen() = true;
    // A refusal closes the editor as well, but the stored message stays, although the editor now
    // holds other text.
    Send(18, 35, wire::Writer().u8(1));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(Own().guildMessage, u"First");
    EXPECT_FALSE(guild->IsMessageEditorOpen());
}

TEST_F(GuildMessagesTest, MenuAnswersAndNotices) {
    UI_GuildMenu* menu = UI_GuildMenu::Inst();
    wire::Writer list;
    list.u8(1).i32(8);
    GuildBlock(list, u"Eight", 1);
    Send(18, 0, list);
    ASSERT_EQ(GData::mCheckGuildDataList.size(), 1u);
    EXPECT_EQ(GData::mCheckGuildDataList[0]->guildMemberMaxCount, 10);
    // The same bytes serve both replies: (18,0) fills the check list and (18,30) the search list.
    Send(18, 30, list);
    EXPECT_EQ(GData::mSearchGuildDataList.size(), 1u);

    net_test::SetCommStr(50160, u"left {0}");
    // The chosen guild as its details bring it, with a name typed with markup.
    wire::Writer details;
    details.u8(0).i32(8);
    GuildBlock(details, u"[b]Eight", 1).text(u"Hi");
    // The details must come first: the (18,1) reply is a bare result, so the name in its box is
    // taken from the guild chosen here.
    Send(18, 31, details);
    ASSERT_EQ(menu->ChosenGuild().guildID, 8);
    Send(18, 1, wire::Writer().u8(0));
    EXPECT_TRUE(GData::mCheckGuildDataList.empty());
    EXPECT_NE(UI_MsgBox::Inst()->Shown().msgStr.find(u"left"), std::u16string::npos);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr.find(u"[b]"), std::u16string::npos) << "the name is escaped";

    for (const auto& [result, text] : std::vector<std::pair<std::uint8_t, std::int32_t>>{{3, 50117}, {7, 50208}}) {
        Send(18, 33, wire::Writer().u8(result));
        EXPECT_EQ(BoxShown(), text);
    }
    net_test::SetCommStr(50162, u"wait {0}{1}");
    net_test::SetCommStr(50090, u"h");
    // 7300 s are 2 hours and 100 s; the box shows whole hours and drops the rest.
    Send(18, 34, wire::Writer().u8(6).i32(7300));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"wait 2h");

    GData::mIsNewApply = true;
    // Result 2 leaves the new-application flag as it was, and 0 clears it.
    Send(18, 48, wire::Writer().u8(2));
    EXPECT_TRUE(GData::mIsNewApply);
    Send(18, 48, wire::Writer().u8(0));
    EXPECT_FALSE(GData::mIsNewApply);
    // Closed first, so that the box read next belongs to the (18,50) reply.
    UI_MsgBox::Inst()->Close();
    Send(18, 50, wire::Writer().u8(1).i32(0));
    EXPECT_EQ(BoxShown(), 50124);
}

TEST_F(GuildMessagesTest, ThePrestigeLoginStoresTheRankAndShowsAtLeastRankOne) {
    // The fields are 3 days in a row, a zero, 1500 points, rank 4, then the old 900 points and old
    // rank 0. That old rank is raised to 1 for display, while the current rank is stored
    // unchanged.
    Send(21, 2, wire::Writer().u16(3).u16(0).u32(1500).u8(4).u32(900).u8(0));
    EXPECT_EQ(GData::mRoleData.vipPoint, 1500u);
    EXPECT_EQ(GData::mRoleData.vipRank, 4);
    EXPECT_EQ(GPrestigeLogin::ContinueDay(), 3);
    EXPECT_EQ(GPrestigeLogin::OldRank(), 1);
    EXPECT_EQ(GPrestigeLogin::OldPoint(), 900u);
    EXPECT_TRUE(UI_PrestigeLoginNew::IsNeedOpen()) << "the login chain opens it next";
    // Ends after the points, so the rank and the old values are missing and the message is
    // reported as cut short.
    Send(21, 2, wire::Writer().u16(3).u16(0).u32(1500));
    EXPECT_TRUE(ErrorLogged("(21,2) is cut short"));
}

}  // namespace
