// The co-op invitation window on its layout: the received invitations accepted (the room looked up, its
// information opened with the invitation's password, or a gone room's invitations dropped) and refused, and the
// friends page's sort, filter and invite-everyone lock.

#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/TeamFightFixture.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace team_fight_invite_test {

// Plays the server's side of the invitation window. Tests fill GData::mConnGetInviList, open the
// window through Received(), tap a row's button by its path, and then compare the sent requests
// with what is left in the shared list and shown in the rows. The list is filled before the window
// opens, and the link must be connected before a tap can send. The last three tests need no
// window: they call its static functions with fixed values. An invitation's player is derived from
// its room, so Invite(302) comes from player 900302, named Inviter 302.
TConnInvite Invite(std::uint32_t room, std::u16string password = u"") {
    return TConnInvite{.playerID = 900000 + room,
                       .playerName = u"Inviter " + engine::text::toString(room),
                       .playerLv = 12,
                       .roomID = room,
                       .cardID = 1,
                       .cardLv = 5,
                       .lastOnline = 0,
                       .roomPw = std::move(password)};
}

// Level and last-online time are the two sort keys, so callers give them values that rank
// differently. The leader is card 1 unless given, which leaves the profession and rarity filter
// nothing to tell friends apart by.
TFriendData Friend(std::uint32_t id, std::uint32_t level, std::uint32_t lastOnline, std::uint16_t leader = 1) {
    TFriendData f;
    f.friendId = id;
    f.friendName = u"Friend " + engine::text::toString(id);
    f.friendLv = level;
    f.lastOnline = lastOnline;
    f.friendLeaderId = leader;
    return f;
}

class TeamFightInviteTest : public team_fight_test::TeamFightFixture {
protected:
    // The base fixture does not close this window, so it goes first, before the base steps its
    // last frames and resets the store the window works on.
    void TearDown() override {
        UI_TeamFightInvite::CloseAndDestroy();
        TeamFightFixture::TearDown();
    }
    // The wait is checked with EXPECT_TRUE because ASSERT macros need a function returning void.
    // The reference is good until CloseAndDestroy; a test that reopens the window must call this
    // again.
    UI_TeamFightInvite& Received() {
        UI_TeamFightInvite::Inst()->OpenForGetInvite();
        EXPECT_TRUE(
            t.stepUntil([] { return UI_TeamFightInvite::IsExist() && UI_TeamFightInvite::Inst()->IsLoaded(); }, 300));
        t.step(3);
        return *UI_TeamFightInvite::Inst();
    }
    // Takes the window's object at the time of the call, so ask for a new driver after closing and
    // reopening the window.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_TeamFightInvite::Inst()->object()); }
    static std::string Row(int i) { return "UI_TeamFightInvite/Grp_GetInvite/ListPanel/" + std::to_string(i); }
    // Gives one flag for each row object, a missing one counting as hidden. Comparing the whole
    // vector therefore also pins the number of rows at six.
    std::vector<bool> RowsShown() {
        std::vector<bool> out;
        for (const auto& row : UI_TeamFightInvite::Inst()->InviteObjList()) out.push_back(row && row->activeSelf());
        return out;
    }
};

TEST_F(TeamFightInviteTest, ThreeInvitationsShowThreeOfSixRowsAndARefusalHidesTheThird) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    GData::mConnGetInviList = {Invite(301), Invite(302), Invite(303)};
    Received();
    engine::testkit::UiDriver ui = Ui();
    EXPECT_TRUE(ui.active("UI_TeamFightInvite/Grp_GetInvite"));
    EXPECT_FALSE(ui.active("UI_TeamFightInvite/Grp_Invite"));
    EXPECT_EQ(RowsShown(), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(ui.text(Row(1) + "/L_Name"), u"Inviter 302");
    EXPECT_EQ(ui.text(Row(1) + "/L_Lv"), u"Lv12");
    EXPECT_EQ(ui.text(Row(1) + "/CardObject/L_CardLv"), u"Lv5");

    // Forgets what was sent so far, so the single request counted below belongs to the tap.
    link.ClearSent();
    ASSERT_TRUE(ui.tap(Row(1) + "/B_Refuse"));
    t.step(2);
    const auto deletes = link.Requests(120, 42);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(wire::Reader(deletes[0]).i32(), 302);
    // The middle entry is the one refused, so 301, 302, 303 becomes 301, 303: the last invitation
    // moves up to index 1 and row 1, and the third row is left empty.
    ASSERT_EQ(GData::mConnGetInviList.size(), 2u);
    EXPECT_EQ(GData::mConnGetInviList[1].roomID, 303u);
    EXPECT_EQ(RowsShown(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(ui.text(Row(1) + "/L_Name"), u"Inviter 303");
}

// Accepting looks the invitation's room up; what the server finds decides where the player goes.
TEST_F(TeamFightInviteTest, AcceptingOpensTheFoundRoomWithItsPasswordOrDropsAGoneRoomsInvitations) {
    struct Case {
        const char* what;
        bool found;
    };
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    for (const Case c : {Case{"the room is there", true}, Case{"the room is gone", false}}) {
        SCOPED_TRACE(c.what);
        // Room 302 is invited to twice, so dropping a gone room's invitations has to remove both
        // and leave just 301.
        GData::mConnGetInviList = {Invite(301), Invite(302, u"pw2"), Invite(302, u"pw2")};
        UI_TeamFightInvite& window = Received();
        link.ClearSent();
        ASSERT_TRUE(Ui().tap(Row(1) + "/B_Confirm"));
        t.step(2);
        const auto asks = link.Requests(120, 1);
        ASSERT_EQ(asks.size(), 1u);
        wire::Reader r(asks[0]);
        EXPECT_EQ(r.u8(), 1);
        EXPECT_EQ(r.i32(), 302);
        // The window keeps the accepted invitation while the search runs, because the room handed
        // back has a lock flag but no password.
        EXPECT_EQ(window.AcceptedInvite().roomID, 302u);

        TConnBattSearRoom room;
        if (c.found) {
            room.roomID = 302;
            room.connectID = 1;
            room.isLock = 1;
        }
        // The room goes straight to the window instead of through the link, so the request itself
        // is still unanswered until the end of the case. A default room stands for one that is
        // gone.
        window.GetRoomInfo(room);
        t.step(3);
        if (c.found) {
            ASSERT_TRUE(UI_TeamFightInfo::IsExist());
            EXPECT_EQ(UI_TeamFightInfo::Inst()->Room().roomID, 302);
            EXPECT_EQ(UI_TeamFightInfo::Inst()->Password(), u"pw2");
            EXPECT_EQ(GData::mConnGetInviList.size(), 3u);
        } else {
            EXPECT_FALSE(UI_TeamFightInfo::IsExist());
            ASSERT_EQ(UI_MsgBox::Inst()->Shown().strID, 110048);
            EXPECT_EQ(GData::mConnGetInviList.size(), 3u) << "nothing goes before the OK";
            // The right button is the OK. Pressing it takes the list from three entries to one,
            // and the rows follow.
            UI_MsgBox::Inst()->BtnRightClick();
            t.step(2);
            ASSERT_EQ(GData::mConnGetInviList.size(), 1u);
            EXPECT_EQ(RowsShown(), (std::vector<bool>{true, false, false, false, false, false}));
        }
        // Both cases share one store and link. An information window left over from the first
        // would break the second's check that none exists.
        UI_TeamFightInvite::CloseAndDestroy();
        UI_TeamFightInfo::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(3);
        // The search's answer ends its wait; no screen is left to take it.
        link.Deliver(120, 1, std::vector<std::uint8_t>{1, 1});
        t.step(2);
    }
}

TEST_F(TeamFightInviteTest, TheLastOnlineTextCountsMinutesHoursDaysAndLongAgo) {
    constexpr double kNow = 1'800'000'000.0;
    struct Case {
        double ago;
        std::u16string text;
    };
    // Under a minute still reads as 1, as with 20 seconds; 3 * 3600 + 5 seconds rounds down to 3
    // hours; exactly 30 days is still counted in days, and 31 gives the fixed text without a
    // number.
    const Case cases[] = {{20, u"1" + GFunction::GetCommStr(60016)},
                          {3 * 3600 + 5, u"3" + GFunction::GetCommStr(60017)},
                          {30 * 86400.0, u"30" + GFunction::GetCommStr(60018)},
                          {31 * 86400.0, GFunction::GetCommStr(50306)}};
    for (const Case& c : cases)
        EXPECT_EQ(UI_TeamFightInvite::GetLastOnlineStr(static_cast<std::uint32_t>(kNow - c.ago), kNow), c.text)
            << c.ago;
}

TEST_F(TeamFightInviteTest, FriendsSortByTheChosenValueAndFilterByProfessionAndRarity) {
    const std::vector<TFriendData> friends = {Friend(1, 30, 500), Friend(2, 10, 100), Friend(3, 20, 300)};
    const auto ids = [](const std::vector<TFriendData>& list) {
        std::vector<std::uint32_t> out;
        for (const TFriendData& f : list) out.push_back(f.friendId);
        return out;
    };
    struct Case {
        ESortKind kind;
        bool highToLow;
        std::vector<std::uint32_t> order;
    };
    // For the last play time, high to low means the longest away first: the times 100, 300, 500
    // give friends 2, 3, 1. For the level it is the plain order 30, 20, 10, which gives 1, 3, 2.
    const Case cases[] = {{ESortKind::LastPlayTime, true, {2, 3, 1}},
                          {ESortKind::LastPlayTime, false, {1, 3, 2}},
                          {ESortKind::PlayerLV, true, {1, 3, 2}},
                          {ESortKind::PlayerLV, false, {2, 3, 1}}};
    for (const Case& c : cases) {
        const TSortFilterDataSave setting{static_cast<std::uint8_t>(c.kind), c.highToLow, {}};
        EXPECT_EQ(ids(UI_TeamFightInvite::SortedFriends(friends, setting)), c.order)
            << static_cast<int>(c.kind) << " " << c.highToLow;
    }
    // Filter values 10 and 20 restrict nothing; a profession and a rarity keep only the leaders that have both.
    const TBattleCharData& leader = GFunction::GetBattleCharData(1);
    const std::vector<TFriendData> mixed = {Friend(1, 1, 1, 1), Friend(2, 1, 2, 2)};
    const TSortFilterDataSave nothing{0, false, {{10, 20}}};
    EXPECT_EQ(UI_TeamFightInvite::SortedFriends(mixed, nothing).size(), 2u);
    // Both filters share one list: a profession goes in as it is, a rarity with 10 added, so the
    // two ranges do not mix.
    const TSortFilterDataSave both{
        0, false, {{static_cast<std::uint16_t>(leader.occuType), static_cast<std::uint16_t>(10 + leader.rareVal)}}};
    for (const TFriendData& f : UI_TeamFightInvite::SortedFriends(mixed, both)) {
        const TBattleCharData& kept = GFunction::GetBattleCharData(f.friendLeaderId);
        EXPECT_EQ(kept.occuType, leader.occuType);
        EXPECT_EQ(kept.rareVal, leader.rareVal);
    }
}

TEST_F(TeamFightInviteTest, InvitingEveryoneLocksTheButtonForAMinuteCountedUp) {
    struct Case {
        double last, now;
        std::int32_t wait;
    };
    // A last time of 0 means nobody was invited yet, so there is no wait at 5 seconds. Otherwise
    // it is 60 seconds less the time passed, rounded up: 110.2 leaves 49.8 and gives 50, 159.9
    // leaves 0.1 and gives 1.
    for (const Case c : {Case{0.0, 5.0, 0}, Case{100.0, 100.0, 60}, Case{100.0, 110.2, 50}, Case{100.0, 160.0, 0},
                         Case{100.0, 159.9, 1}})
        EXPECT_EQ(UI_TeamFightInvite::InviteAllWait(c.last, c.now), c.wait) << c.last << " " << c.now;
}

}  // namespace team_fight_invite_test
