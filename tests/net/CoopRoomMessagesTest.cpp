// Main 120 from the second server, message by message: where a found room's answer goes, hostile member ids and
// slots, the notices of a changed room, invitations, and the co-op battle's messages read into its entry points.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Chat.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

// Plays the second server's side of main 120 against the client and checks what each message
// leaves in the shared static state of GData, ConnectBattle and BattleSys. The builders below
// write wire records field by field, the link delivers them, and the tests then read slots, log
// lines, the message box or the requests sent back. As that state is static, the fixture clears it
// before and after each test, and InRoom gives most tests their starting room. Several tests run
// as one long story in which a later step relies on the slots left by an earlier one, so steps
// can't be reordered freely.
constexpr std::uint32_t kMe = 100001;
// 301 is 0x012D, so in the requests compared below it appears as the little-endian bytes 2D 01 00
// 00.
constexpr std::uint32_t kRoom = 301;

// A room record as the server writes it.
wire::Writer& CoopRoomRecord(wire::Writer& w, std::int32_t roomID, std::uint16_t require = 3) {
    // Appends to the caller's writer and hands the same one back, so a header can be chained in
    // front. The field order is the wire order: the room id first, the requirement third, the
    // message text last. The host name carries markup so that escaping can be checked.
    return w.i32(roomID).u16(7).u16(require).u32(200).text(u"[b]Host").u8(30).u16(10011).u8(2).u8(0).text(u"hi");
}
// The name is made from the last digit of the id, so 201 arrives as "M1". The ready flag is the
// last byte; a record is appended in place, which lets InRoom write several in a row.
wire::Writer& CoopMemberRecord(wire::Writer& w, std::uint32_t id, std::uint8_t ready = 0) {
    return w.u32(id).u8(10).text(u"M" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10))).u16(10022).u8(ready);
}

// A co-op turn-end record after what w holds already: 300 turns in all, one enemy of at most 99 HP, buff 58.
wire::Writer CoopTurnEnd(wire::Writer w) {
    // The writer is taken by value, so the caller's prefix is copied and stays as it was. (120,24)
    // carries this record behind a leading 0 byte, while (120,18) carries it with nothing in
    // front.
    w.u8(1).u8(2).u16(300).u8(1).u8(3).u8(0).i32(10).i32(99).u8(1).u8(3).u16(58).u16(0).u16(0).u16(2).i32(0);
    return w;
}

// Copies the four slots into plain tuples, so that a snapshot taken before a message can be
// compared with one taken after it. Index 0 is the player id, 1 the colour, 2 ready, 3 host, 4 the
// name and 5 the damage.
auto CoopSlotsOf() {
    std::vector<std::tuple<std::uint32_t, std::int32_t, bool, bool, std::u16string, std::int32_t>> out;
    for (const TConnBattMemInfo& m : GData::mConnMemAry)
        out.emplace_back(m.playerID, m.colorKind, m.isReady, m.isHost, m.playerName, m.damage);
    return out;
}

class CoopRoomMessagesTest : public ::testing::Test {
protected:
    CoopRoomMessagesTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        ConnectBattle::ResetState();
        GMissionMgr::mIsTFLeader = false;
        GData::mPlayerLoginInfo.playerID = kMe;
        // A constructor can't use the ASSERT macros, since they return a value-less result. A
        // failed connection is therefore recorded here, but the test body still runs.
        EXPECT_TRUE(link.Connect());
    }
    ~CoopRoomMessagesTest() override {
        ConnectBattle::ResetState();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // This client in room kRoom as a member, with the host 200 and the members given (up to three).
    void InRoom(std::initializer_list<std::uint32_t> others) {
        // Writes the whole (120,5) answer: result 0, room, stage 7, host 200, requirement 3,
        // password, message, then the member count and records. The host field stays 200 even when
        // 200 is not among the members given. The password stands before the message, as it does
        // in (120,30).
        wire::Writer w;
        w.u8(0).u32(kRoom).u16(7).u32(200).u16(3).text(u"").text(u"msg").u8(static_cast<std::uint8_t>(others.size()));
        // Each member arrives ready, so a later message that clears the flags has something to
        // clear. This player is not in the list and takes the first slot behind it.
        for (const std::uint32_t id : others) CoopMemberRecord(w, id, 1);
        link.Deliver(120, 5, w);
        // A fatal failure here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_EQ(GData::mConnRoomID, kRoom);
    }
    // Gives 0 when no box is shown, so one comparison covers both "this notice" and "no notice". A
    // box left open by an earlier step would be read as the new one, hence the Close calls before
    // many deliveries.
    int BoxText() { return UI_MsgBox::Inst()->IsShow() ? UI_MsgBox::Inst()->Shown().strID : 0; }
    // Looks at Info lines only; dropped messages are logged as Warning or Error and need their own
    // check.
    bool Logged(const std::string& text) { return t.log().contains(engine::LogLevel::Info, text); }

    engine::testkit::TestEngine t;
    // Declared after the engine because it is built from it: members are constructed in this order
    // and destroyed in reverse.
    peers::SecondServerLink link{t};
};

TEST_F(CoopRoomMessagesTest, AFoundRoomGoesToTheTopmostWindowThatCouldHaveAskedOnly) {
    // A room id other than 5, so that the case with room 77 is a search that found the player's
    // own room.
    GData::mConnRoomID = 77;
    struct Case {
        bool invite, chat, room, lobby;
        std::int32_t roomID;  // 0: the search found nothing (result 1)
        const char* told;     // the one log line expected; nullptr for none
        int box;
    };
    // clang-format off
    const Case cases[] = {
        {true, true, true, true, 5, "(UI_TeamFightInvite) GetRoomInfo 5", 0},
        {false, true, true, true, 5, "(UI_TeamFightInfo) OpenUI 5", 0},
        {false, false, true, true, 5, "(UI_TeamFightInfo) OpenUI 5", 0},
        {false, false, true, true, 77, nullptr, 0},  // the player's own room
        {false, false, false, true, 5, "(UI_TeamFightMain) GetSearRoomIdResult 5", 0},
        {true, true, true, true, 0, "(UI_TeamFightInvite) GetRoomInfo 0", 0},
        {false, true, true, true, 0, nullptr, 110048},
        {false, false, false, true, 0, "(UI_TeamFightMain) GetSearRoomIdResult 0", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The trace spells the four visibility flags as digits, for instance "0110 room 5" would
        // mean chat and room shown.
        SCOPED_TRACE(testing::Message() << c.invite << c.chat << c.room << c.lobby << " room " << c.roomID);
        // The box and the information window may still be open from the case before and would be
        // counted for this one.
        UI_MsgBox::Inst()->Close();
        UI_TeamFightInfo::CloseAndDestroy();
        UI_TeamFightInvite::Inst()->Show(c.invite);
        UI_Chat::Inst()->Show(c.chat);
        UI_TeamFightRoom::Inst()->Show(c.room);
        UI_TeamFightMain::Inst()->Show(c.lobby);
        t.step(2);
        // Cleared only after the windows have been shown and stepped, so the lines counted below
        // come from the delivery alone.
        t.log().clear();
        wire::Writer w;
        // The first byte 1 marks the answer to a search by id, the second is its result. A found
        // room is result 0 followed by a record; nothing found is result 1 with no record at all.
        if (c.roomID != 0)
            CoopRoomRecord(w.u8(1).u8(0), c.roomID);
        else
            w.u8(1).u8(1);
        link.Deliver(120, 1, w);
        int told = 0;
        // Counts how many of the three possible receivers were told. With all four windows shown
        // and room 5 the sum must be 1, which proves that the windows lower down were passed over,
        // and not merely that the topmost one was reached.
        for (const char* line : {"GetRoomInfo", "OpenUI", "GetSearRoomIdResult"}) told += Logged(line) ? 1 : 0;
        EXPECT_EQ(told, c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(Logged(c.told));
        }
        EXPECT_EQ(BoxText(), c.box);
    }
    // The lobby was given room 5 in an earlier case and nothing in the last one, so a 0 here shows
    // that the old result was overwritten.
    EXPECT_EQ(UI_TeamFightMain::Inst()->SearchedRoom().roomID, 0) << "nothing found is the empty room";
}

TEST_F(CoopRoomMessagesTest, RoomListsKeepTheirSerialAndACutListChangesNothing) {
    wire::Writer one;
    // A list answer starts with 0, then result 0, the serial 12, another 32-bit field and the
    // number of records.
    CoopRoomRecord(one.u8(0).u8(0).u32(12).u32(0).u16(1), 5);
    link.Deliver(120, 1, one);
    ASSERT_EQ(GData::mConnSearchList.size(), 1u);
    EXPECT_EQ(GData::mConnSearchSN, 12);
    EXPECT_EQ(GData::mConnSearchList[0].hostName, GFunction::EscapeMarkup(u"[b]Host"));
    EXPECT_EQ(GData::mConnSearchList[0].message, u"hi");

    t.log().clear();
    wire::Writer cut;
    // Announces two records but holds one. The first record is readable, so this catches a handler
    // that stores while it reads: the serial must stay 12 and the list must still hold room 5, not
    // room 6.
    CoopRoomRecord(cut.u8(0).u8(0).u32(13).u32(0).u16(2), 6);
    link.Deliver(120, 1, cut);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "the room list (120,1) is cut short"));
    EXPECT_EQ(GData::mConnSearchSN, 12);
    ASSERT_EQ(GData::mConnSearchList.size(), 1u);
    EXPECT_EQ(GData::mConnSearchList[0].roomID, 5);

    // An unknown requirement reads as none in particular, with a log line.
    wire::Writer odd;
    CoopRoomRecord(odd.u8(0).u8(0).u32(14).u32(0).u16(1), 8, 99);
    link.Deliver(120, 1, odd);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "requirement 99 unknown"));
    EXPECT_EQ(GData::mConnSearchList.at(0).require, EConnBattRequire::All);

    // A complete list of no rooms is valid and, unlike the cut one, replaces both the old list and
    // the serial.
    link.Deliver(120, 1, wire::Writer().u8(0).u8(0).u32(15).u32(0).u16(0));
    EXPECT_TRUE(GData::mConnSearchList.empty());
    EXPECT_EQ(GData::mConnSearchSN, 15);

    // The next list request sends that serial back; a search by id never does.
    link.ClearSent();
    GFunction::AskConnSearch(0);
    // Answers the list request before the search by id is made.
    link.Deliver(120, 1, wire::Writer().u8(0).u8(2));
    GFunction::AskConnSearch(kRoom);
    // The list request is kind 0, serial 15 in four bytes and four zero bytes. The search is kind
    // 1 and the room id only, 301 as 2D 01 00 00.
    EXPECT_EQ(link.Requests(120, 1),
              (std::vector<std::vector<std::uint8_t>>{{0, 15, 0, 0, 0, 0, 0, 0, 0}, {1, 0x2D, 0x01, 0, 0}}));
}

TEST_F(CoopRoomMessagesTest, HostileMemberIdsAndSlotsAreDroppedWithALogLineAndChangeNothing) {
    // Three others and this player fill all four slots, which is what makes any further arrival a
    // hostile one.
    InRoom({200, 201, 202});
    // One snapshot serves all cases. The room is not rebuilt between them, so each message must
    // leave it exactly as InRoom did.
    const auto slots = CoopSlotsOf();
    EXPECT_EQ(std::get<0>(slots[3]), kMe) << "the player takes the last free slot";
    EXPECT_EQ(std::get<1>(slots[3]), 4);
    EXPECT_TRUE(std::get<3>(slots[0])) << "the host's slot";

    struct Case {
        std::uint8_t sub;
        wire::Writer w;
        const char* line;  // logged when dropped; nullptr when ignored quietly
    };
    std::vector<Case> cases;
    {
        wire::Writer w;
        CoopMemberRecord(w, 203);
        cases.push_back({39, w, "member 203 finds the room full"});
    }
    {
        wire::Writer w;
        // Id 0 is what an empty slot holds, so it can't be accepted as a player.
        CoopMemberRecord(w, 0);
        cases.push_back({39, w, "a member record without a player"});
    }
    // The room number is checked before the room's space: a place taken in room 999 is ignored
    // quietly, while the same message for this room is reported as finding it full.
    cases.push_back({6, wire::Writer().i32(999).u32(204), nullptr});
    cases.push_back({6, wire::Writer().i32(kRoom).u32(204), "player 204 finds the room full"});
    cases.push_back({3, wire::Writer().u32(555).u32(0).u32(0), "player 555 was not in the room"});
    cases.push_back({3, wire::Writer().u32(0).u32(0).u32(0), "player 0 was not in the room"});
    // Names this player as the one leaving and 201 as the next host. Neither part is applied: the
    // player keeps the slot and the host flag stays with 200.
    cases.push_back({3, wire::Writer().u32(kMe).u32(201).u32(0), nullptr});
    cases.push_back({32, wire::Writer().u32(556), "player 556 is not in the room"});
    cases.push_back({32, wire::Writer().u32(0), "player 0 is not in the room"});
    cases.push_back({8, wire::Writer().u8(0).u32(557), "player 557 is not in the room"});
    cases.push_back({11, wire::Writer().u32(558).u8(0), "player 558 is not in the room"});
    cases.push_back({7, wire::Writer().u8(0).u32(559).u8(1).u8(0).u8(0), "player 559 is not in the room"});
    // A removal from room 302 while the player is in 301; acting on it would clear a room the
    // player is still in.
    cases.push_back({9, wire::Writer().u32(kRoom + 1), nullptr});
    // Says two flags follow but holds one pair.
    cases.push_back({34, wire::Writer().u8(0).u8(2).u32(560).u8(1), "the ready flags (120,34) is cut short"});
    // Cut behind the host id, with a room id of 306. A handler that stored fields as it read them
    // would show up as a changed mConnRoomID.
    cases.push_back({5, wire::Writer().u8(0).u32(kRoom + 5).u16(7).u32(200), "the room joined (120,5) is cut short"});
    // Uses stage 8 for the same purpose: the stage must still be 7 after the cut message.
    cases.push_back({30, wire::Writer().u32(kRoom).u16(8), "the room settings (120,30) is cut short"});
    cases.push_back({44, wire::Writer().u32(5).text(u"x"), "the invitation (120,44) is cut short"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(120," << int(c.sub) << ") " << (c.line ? c.line : ""));
        t.log().clear();
        link.Deliver(120, c.sub, c.w);
        if (c.line) {
            // The level is left open, Error or Warning. For the quiet cases no log check is made,
            // only the check of the state.
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, c.line) ||
                        t.log().contains(engine::LogLevel::Warning, c.line));
        }
        EXPECT_EQ(CoopSlotsOf(), slots);
        EXPECT_EQ(GData::mConnRoomID, kRoom);
        EXPECT_EQ(GData::mConnStageID, 7);
        EXPECT_EQ(GData::mConnRoomMsg, u"msg");
        EXPECT_TRUE(GData::mConnGetInviList.empty());
    }
}

TEST_F(CoopRoomMessagesTest, MembersComeAndGoAndTheRoomsSettingsResetEveryReadyFlag) {
    InRoom({200});
    // Host 200 has slot 0 and this player slot 1; a colour is the slot index plus one.
    EXPECT_EQ(std::get<1>(CoopSlotsOf()[1]), 2);
    // A place is taken, then the member arrives in it.
    link.Deliver(120, 6, wire::Writer().i32(kRoom).u32(201));
    EXPECT_EQ(GData::mConnMemAry[2].playerID, 201u);
    EXPECT_EQ(GData::mConnMemAry[2].colorKind, 3);
    wire::Writer arrival;
    CoopMemberRecord(arrival, 201, 1);
    // The arrival must find the slot already held for 201 and fill in its name and flag. Taking a
    // new slot would put the player into slot 3 as well.
    link.Deliver(120, 39, arrival);
    EXPECT_TRUE(GData::mConnMemAry[2].isReady);
    EXPECT_EQ(GData::mConnMemAry[2].playerName, u"M1");
    EXPECT_EQ(GData::mConnMemAry[3].playerID, 0u) << "one slot for one member";

    // The host leaves and names the next host.
    UI_TeamFightRoom::Inst()->Show(true);
    t.log().clear();
    // The leaver comes first, the next host after it. Slot 0 is emptied but nobody moves up: 201
    // stays in slot 2 and becomes host there.
    link.Deliver(120, 3, wire::Writer().u32(200).u32(201).u32(201));
    EXPECT_EQ(GData::mConnMemAry[0].playerID, 0u);
    EXPECT_TRUE(GData::mConnMemAry[2].isHost);
    EXPECT_TRUE(Logged("(UI_TeamFightRoom) UpdateCharHost"));
    EXPECT_EQ(GFunction::getColorKind(200), 0) << "a player who left has no colour";

    // New settings: every ready flag goes; the notice is for members who are not the host.
    GData::mConnMemAry[1].isReady = true;
    t.log().clear();
    link.Deliver(120, 30, wire::Writer().u32(kRoom).u16(9).u16(6).text(u"pw").text(u"new"));
    EXPECT_EQ(GData::mConnStageID, 9);
    EXPECT_EQ(GData::mConnRequire, EConnBattRequire::Magician);
    EXPECT_EQ(GData::mConnRoomPw, u"pw");
    for (const TConnBattMemInfo& m : GData::mConnMemAry) EXPECT_FALSE(m.isReady);
    // The 2 is the slot of the new host, 201.
    EXPECT_TRUE(Logged("(UI_TeamFightRoom) UpdateCharReady 2 host waiting"));
    EXPECT_EQ(BoxText(), 110044);
    UI_MsgBox::Inst()->Close();
    // The host flag is set by hand on this player's own slot, the one that decides whether the
    // notice is shown.
    GData::mConnMemAry[1].isHost = true;
    link.Deliver(120, 30, wire::Writer().u32(kRoom).u16(9).u16(6).text(u"pw").text(u"newer"));
    EXPECT_EQ(BoxText(), 0) << "the host is not told of its own change";

    // A member's team: places behind an absent friend count from 1 too.
    link.Deliver(120, 7,
                 wire::Writer()
                     .u8(0)
                     .u32(201)
                     .u8(2)
                     .u8(0)
                     .u8(2)
                     .u8(1)
                     .u16(11)
                     .u16(1)
                     .u32(2)
                     .u16(3)
                     .u16(4)
                     .u8(5)
                     .u16(6)
                     .u8(7)
                     .u8(8)
                     .u16(9)
                     .u16(10)
                     .u8(3)
                     .u16(12)
                     .u16(1)
                     .u32(2)
                     .u16(3)
                     .u16(4)
                     .u8(5)
                     .u16(6)
                     .u8(7)
                     .u8(8)
                     .u16(9)
                     .u16(10));
    // Places on the wire count from 1 and indexes from 0: place 1 gives index 0, place 3 gives
    // index 2, and leader 2 gives index 1. A friend place of 0 means no friend and is shown as
    // 255.
    ASSERT_EQ(UI_TeamInfoFull::Inst()->Members().size(), 2u);
    EXPECT_EQ(UI_TeamInfoFull::Inst()->Members()[0].cardIdx, 0);
    EXPECT_EQ(UI_TeamInfoFull::Inst()->Members()[1].cardIdx, 2);
    EXPECT_EQ(UI_TeamInfoFull::Inst()->Members()[1].cardFlyDmg, 10);
    EXPECT_EQ(UI_TeamInfoFull::Inst()->FriendIdx(), 255);
    EXPECT_EQ(UI_TeamInfoFull::Inst()->LeaderIdx(), 1);
    // A leader, friend or member place outside the team of two and a friend reaches no screen.
    struct HostileTeam {
        std::uint8_t leader, friendPos, firstPlace;
    };
    // Each entry breaks one value and keeps the others valid: a leader of 9, a leader of 0, a
    // friend at 7, a member at 0 and a member at 9. Valid places are 1 to 3.
    for (const HostileTeam& h : {HostileTeam{9, 0, 1}, HostileTeam{0, 0, 1}, HostileTeam{2, 7, 1}, HostileTeam{2, 0, 0},
                                 HostileTeam{2, 0, 9}}) {
        SCOPED_TRACE(testing::Message() << int(h.leader) << " " << int(h.friendPos) << " " << int(h.firstPlace));
        wire::Writer w;
        w.u8(0).u32(201).u8(h.leader).u8(h.friendPos).u8(1).u8(h.firstPlace);
        // Card 13 differs from the card 11 already on the screen, so the check below can tell
        // whether the bad team replaced the good one.
        w.u16(13).u16(1).u32(2).u16(3).u16(4).u8(5).u16(6).u8(7).u8(8).u16(9).u16(10);
        link.Deliver(120, 7, w);
        ASSERT_EQ(UI_TeamInfoFull::Inst()->Members().size(), 2u);
        EXPECT_EQ(UI_TeamInfoFull::Inst()->Members()[0].cardId, 11);
        EXPECT_EQ(UI_TeamInfoFull::Inst()->LeaderIdx(), 1);
        EXPECT_EQ(UI_TeamInfoFull::Inst()->FriendIdx(), 255);
    }

    // Removed: the room goes, the heart-beats stop, back to the lobby with the notice.
    UI_MsgBox::Inst()->Close();
    link.Deliver(120, 9, wire::Writer().u32(kRoom));
    EXPECT_EQ(GData::mConnRoomID, 0u);
    EXPECT_FALSE(GFunction::IsLURClientHeartOn());
    EXPECT_EQ(BoxText(), 110025);
}

TEST_F(CoopRoomMessagesTest, InvitationsReplaceThoseOfTheSameRoomAndAJoinDropsThem) {
    // Returns a writer by value, so each call gives a record of its own that can be delivered
    // alone or packed into a list.
    const auto invite = [](std::uint32_t from, std::uint32_t room) {
        return wire::Writer().u32(from).text(u"[i]Inv").u8(9).u32(room).u16(10011).u8(3).u32(0).text(u"pw");
    };
    link.Deliver(120, 44, invite(200, kRoom));
    link.Deliver(120, 44, invite(201, kRoom));
    link.Deliver(120, 44, invite(202, 999));
    // The invitation from 201 took the place of the one from 200, as both are for room 301; the
    // one for room 999 stands beside it.
    ASSERT_EQ(GData::mConnGetInviList.size(), 2u);
    EXPECT_EQ(GData::mConnGetInviList[0].playerID, 201u);
    EXPECT_EQ(GData::mConnGetInviList[0].playerName, GFunction::EscapeMarkup(u"[i]Inv"));
    link.ClearSent();
    InRoom({201});
    ASSERT_EQ(GData::mConnGetInviList.size(), 1u);
    EXPECT_EQ(GData::mConnGetInviList[0].roomID, 999u);
    // Joining also tells the server, with one request that names the room whose invitation was
    // dropped.
    EXPECT_EQ(link.Requests(120, 42), (std::vector<std::vector<std::uint8_t>>{{0x2D, 0x01, 0, 0}}));

    wire::Writer all;
    // (120,43) carries a count and then whole invitation records. It replaces the kept list
    // instead of adding to it: the one for room 999 is gone afterwards.
    all.u8(2).raw(invite(203, 5).bytes()).raw(invite(204, 6).bytes());
    link.Deliver(120, 43, all);
    ASSERT_EQ(GData::mConnGetInviList.size(), 2u);
    EXPECT_EQ(GData::mConnGetInviList[1].playerID, 204u);
}

TEST_F(CoopRoomMessagesTest, CoopBattleMessagesReachTheBattleOnlyWhenTheyCanBeRead) {
    InRoom({200, 201});
    // A start refused starts nothing and keeps the leader flag.
    GMissionMgr::mIsTFLeader = true;
    link.Deliver(120, 12, wire::Writer().u8(1));
    EXPECT_FALSE(ConnectBattle::IsConnectBattleing());
    EXPECT_TRUE(GMissionMgr::mIsTFLeader);
    // A start cut in its players' list starts nothing either.
    link.Deliver(120, 12, wire::Writer().u8(0).u32(200).u8(3).u32(200).u16(1).u16(2).text(u"A"));
    EXPECT_FALSE(ConnectBattle::IsConnectBattleing());
    EXPECT_TRUE(GMissionMgr::mIsTFLeader);
    // (120,13) starts without counting the leader's mission.
    link.Deliver(120, 13,
                 wire::Writer()
                     .u32(200)
                     .u8(3)
                     .u32(200)
                     .u16(1)
                     .u16(2)
                     .text(u"A")
                     .u32(kMe)
                     .u16(3)
                     .u16(4)
                     .text(u"Me")
                     .u32(201)
                     .u16(5)
                     .u16(0)
                     .text(u"B")
                     // battle 1, serial 2, win kind 1, no waves
                     .u16(1)
                     .u32(2)
                     .u8(1)
                     .u16(0)
                     .u16(0)
                     .u8(0));
    EXPECT_TRUE(ConnectBattle::IsConnectBattleing());
    EXPECT_TRUE(GMissionMgr::mIsTFLeader);
    ASSERT_EQ(ConnectBattle::mPlayerInfo.size(), 2u) << "this player is not one of the others";
    // Colours come from the room's slots and not from the order of the battle's list. Player 201
    // has slot 1 and so colour 2; this player is second in the list but has slot 2 and so colour
    // 3.
    EXPECT_EQ(ConnectBattle::mPlayerInfo[1].colorKind, 2);
    // The first field of the start message, the player whose random actions are used.
    EXPECT_EQ(ConnectBattle::mNeedRandActID, 200u);
    EXPECT_EQ(ConnectBattle::mColorKind, 3);

    // Hits of a player not in the battle are ignored; those of a member are kept with their buffs.
    link.Deliver(120, 16, wire::Writer().u32(999).u8(0));
    EXPECT_EQ(ConnectBattle::mReceived.atkBuffPlayerID, 0u);
    link.Deliver(120, 16,
                 wire::Writer().u32(201).u8(1).u8(7).u8(0).i32(450).u8(1).u16(30).u16(1).u16(2).u16(0xFFFF).i32(-5));
    ASSERT_EQ(ConnectBattle::mReceived.atkBuff.size(), 1u);
    // The wire holds the damage as a positive 450, and the entry point gets it as a change of HP,
    // so the sign is turned.
    EXPECT_EQ(ConnectBattle::mReceived.atkBuff[0].hpChangeValue, -450);
    ASSERT_EQ(ConnectBattle::mReceived.atkBuff[0].getBuff.size(), 1u);
    // 0xFFFF is read as a signed 16-bit number and gives -1.
    EXPECT_EQ(ConnectBattle::mReceived.atkBuff[0].getBuff[0].buffTurn, -1);

    // Turn-end checks: named or not.
    link.Deliver(120, 24, wire::Writer().u8(2).u8(1).u32(201));
    EXPECT_EQ(ConnectBattle::mReceived.resentTurnEnd, 0);
    link.Deliver(120, 24, wire::Writer().u8(2).u8(2).u32(201).u32(kMe));
    EXPECT_EQ(ConnectBattle::mReceived.resentTurnEnd, 1);
    // With result 0 the same message holds a full turn-end record.
    link.Deliver(120, 24, CoopTurnEnd(wire::Writer().u8(0)));
    EXPECT_EQ(ConnectBattle::mReceived.turnEnd.totalTurn, 300);
    ASSERT_EQ(ConnectBattle::mReceived.turnEnd.enemies.size(), 1u);
    EXPECT_EQ(ConnectBattle::mReceived.turnEnd.enemies[0].hpMax, 99);
    EXPECT_EQ(ConnectBattle::mReceived.turnEnd.buffs.at(0).buff.buffID, 58);

    // The end: damages for members only; the battle ends whoever is listed.
    link.Deliver(120, 14, wire::Writer().u8(1).u8(2).u32(201).i32(1234).u32(999).i32(5));
    EXPECT_EQ(GData::mConnMemAry[1].damage, 1234);
    for (const TConnBattMemInfo& m : GData::mConnMemAry) EXPECT_NE(m.damage, 5);
    // The win's phases run from their first.
    EXPECT_GE(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin);
    EXPECT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleLose);
    // Takes the phase out of the win by hand, so that the removal below arrives in the middle of a
    // battle.
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleSetting;

    // Removed during the battle: out of it, going on alone, with the room cleared.
    link.Deliver(120, 9, wire::Writer().u32(kRoom));
    EXPECT_FALSE(ConnectBattle::IsConnectBattleing());
    EXPECT_EQ(GData::mConnRoomID, 0u);
    // Leaving through a removal clears the leader flag, which the refused and the cut start had to
    // keep.
    EXPECT_FALSE(GMissionMgr::mIsTFLeader);
}

// The second connection logged in again (a reconnect): a room the server has forgotten is left with a notice; a
// running co-op battle asks to be resumed instead.
TEST_F(CoopRoomMessagesTest, ASecondLoginLeavesTheRoomTheServerForgotOrResumesTheBattle) {
    InRoom({200});
    // Without the heart-beat running first, finding it off after the login would prove nothing.
    ASSERT_TRUE(GFunction::IsLURClientHeartOn());
    UI_MsgBox::Inst()->Close();
    link.ClearSent();
    link.Deliver(1, 0, std::vector<std::uint8_t>{1});
    EXPECT_EQ(GData::mConnRoomID, 0u);
    EXPECT_EQ(std::get<0>(CoopSlotsOf()[0]), 0u);
    EXPECT_FALSE(GFunction::IsLURClientHeartOn());
    EXPECT_FALSE(GFunction::IsQEVClientHeartOn());
    EXPECT_EQ(BoxText(), 110038);
    // No battle was running, so nothing may be asked to resume.
    EXPECT_TRUE(link.Requests(120, 37).empty());
    EXPECT_TRUE(link.Requests(110, 4).empty()) << "both chat logs were fetched at the first login";

    InRoom({200});
    // The mode and phase are set by hand, which is enough to make the login see a co-op battle
    // under way without a start message.
    BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
    BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
    link.ClearSent();
    link.Deliver(1, 0, std::vector<std::uint8_t>{1});
    EXPECT_EQ(GData::mConnRoomID, kRoom);
    // One resume request with the single byte 0, and the room is kept this time.
    EXPECT_EQ(link.Requests(120, 37), (std::vector<std::vector<std::uint8_t>>{{0}}));
}

TEST_F(CoopRoomMessagesTest, ARoulettePrizeIsAnnouncedOnlyForASlotTheWheelHas) {
    // The template puts a bar between its parts, which lets the check below match the escaped name
    // and the second part exactly.
    net_test::SetCommStr(60109, u"{0}|{1}|{2}");
    net_test::SetCommStr(60111, u"small");
    TRotaryItemData slot;
    slot.itemId = 4;
    slot.eventId = 9;
    slot.itemData.itemKind = 0;
    GData::mRotaryItemDic[1][4] = slot;
    link.Deliver(130, 1, wire::Writer().u32(0).text(u"[b]Win").u8(1).u8(4));
    // A copy, so that the two messages that follow can be compared with the text as it was.
    const std::u16string announced = GData::mRotaryBroadcastStr;
    // rfind with position 0 is a test for the beginning of the string; the third part is left
    // unchecked.
    EXPECT_EQ(announced.rfind(GFunction::EscapeMarkup(u"[b]Win") + u"|small|", 0), 0u);
    // The first pair has a known group with an unknown item, the second an unknown group with a
    // known item number, so both keys must be looked up.
    for (const auto& [group, item] : {std::pair{1, 5}, std::pair{2, 4}}) {
        link.Deliver(130, 1, wire::Writer().u32(0).text(u"Other").u8(group).u8(item));
        EXPECT_EQ(GData::mRotaryBroadcastStr, announced);
    }
}

TEST_F(CoopRoomMessagesTest, TheGameServersTeamFightEndReadsTheRewardAndForgetsThePartners) {
    QEVProtocol* game = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
    net_test::EndReportSent(EBattle::Connect, 120, 14);
    // Any value other than -1 would do; it makes the reset visible.
    GData::mStaticChkPantnerTicks = 12345;
    GData::mConnStageID = 7;
    PacketData reward;
    const std::vector<std::uint8_t> bytes =
        wire::Writer().u8(0).u16(40).u16(50).u8(0).u8(1).u8(2).u8(3).i32(100).i32(2).bytes();
    reward.PushBytes(bytes);
    // The handler is called directly, as this message belongs to the game server's connection and
    // not to the link used elsewhere.
    game->NetMsg_120_014(reward);
    EXPECT_EQ(GData::mStaticChkPantnerTicks, -1);
    EXPECT_EQ(ConnectBattle::mCharExp, 40);
    EXPECT_EQ(ConnectBattle::mPlayerExp, 50);
    ASSERT_EQ(ConnectBattle::mReceived.rewards.size(), 1u);
    EXPECT_EQ(ConnectBattle::mReceived.rewards[0].itemPraAy[0], 100);
}

// The battle side's messages act only on a co-op battle under way, and a resume answer only on a resume asked:
// with no battle, or a battle of another mode, each changes nothing and says why in the log.
TEST_F(CoopRoomMessagesTest, CoopBattleMessagesActOnlyOnACoopBattleUnderWay) {
    using Bytes = std::vector<std::uint8_t>;
    struct Mode {
        const char* name;
        std::int32_t mode;
        EBattlePhase phase;
        // True in every row of the table, so that a resume answer dropped there is dropped because
        // of the mode or phase, and not because nobody asked.
        bool resumeAsked;
        bool acts;
    };
    // clang-format off
    const Mode modes[] = {
        {"no battle",                     0, EBattlePhase::BattleEnd, true,  false},
        {"a stage battle",                0, EBattlePhase::ActPhase,  true,  false},
        {"a class battle",                1, EBattlePhase::ActPhase,  true,  false},
        {"a co-op battle that has ended", ConnectBattle::MODE_CONNECT, EBattlePhase::BattleEnd, true, false},
        {"a co-op battle",                ConnectBattle::MODE_CONNECT, EBattlePhase::ActPhase,  true, true},
    };
    // clang-format on
    struct Message {
        std::uint8_t sub;
        Bytes payload;
        // What the message does to a co-op battle.
        std::function<bool()> acted;
    };
    const auto turnEnd = CoopTurnEnd(wire::Writer()).bytes();
    // A resume answer with 1, and (120,38) with 1, both take the player out of the shared battle,
    // seen as this mode.
    const auto out = [] { return BattleSys::mBattleMode == ConnectBattle::MODE_CONNECT_OUT; };
    const std::vector<Message> messages{
        {14, {1, 0}, [] { return BattlePhaseCtrl::BattlePhase >= EBattlePhase::BattleWin; }},
        {14, {0, 0}, [] { return BattlePhaseCtrl::BattlePhase >= EBattlePhase::BattleLose; }},
        {18, turnEnd, [] { return ConnectBattle::mReceived.turnEnd.totalTurn == 300; }},
        {21, {0}, [] { return !BattleSys::mIsNeedRandAct; }},
        {37, {1}, out},
        {38, {1}, out},
    };
    // Collects copies of all the values that the messages above could change, so that a dropped
    // message can be shown to have changed none of them.
    const auto digest = [] {
        return std::make_tuple(BattleSys::mBattleMode, BattlePhaseCtrl::BattlePhase,
                               ConnectBattle::mReceived.turnEnd.totalTurn, ConnectBattle::mIsConnectBattleFinish,
                               ConnectBattle::mReceived.endResult, ConnectBattle::mResumeAsked,
                               BattleSys::mIsNeedRandAct, CoopSlotsOf());
    };
    InRoom({200, 201});
    for (const Mode& m : modes)
        for (const Message& msg : messages) {
            SCOPED_TRACE(std::string(m.name) + ", (120," + std::to_string(msg.sub) + ")");
            // Everything is set anew for each pair, since a message that acted leaves the battle
            // ended or left and would spoil the next one.
            ConnectBattle::mReceived = {};
            ConnectBattle::mIsConnectBattleFinish = false;
            BattleSys::mBattleMode = m.mode;
            BattlePhaseCtrl::BattlePhase = m.phase;
            // Starts true so that (120,21), which clears it, has a visible effect.
            BattleSys::mIsNeedRandAct = true;
            ConnectBattle::mResumeAsked = m.resumeAsked;
            t.log().clear();
            const auto before = digest();
            link.Deliver(120, msg.sub, msg.payload);
            if (m.acts) {
                EXPECT_TRUE(msg.acted());
                EXPECT_FALSE(t.log().contains(engine::LogLevel::Warning, "dropped"));
            } else {
                EXPECT_EQ(digest(), before);
                EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "dropped"));
            }
        }
    // A resume answer nobody asked for is dropped even in a co-op battle; an answer to the one asked is taken once.
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        // The mode is set again in each round, because an answer that is taken changes it.
        BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        ConnectBattle::mResumeAsked = asked;
        link.Deliver(120, 37, Bytes{1});
        EXPECT_EQ(out(), asked);
        // The flag is off in both rounds: in the second, taking the answer used it up, so a
        // repeated answer would count as not asked for.
        EXPECT_FALSE(ConnectBattle::mResumeAsked);
    }
    // The game server's reward of a co-op battle: taken after the battle's end, alone or not, never for another mode.
    QEVProtocol* game = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
    for (const std::int32_t mode : {0, 1, ConnectBattle::MODE_CONNECT, ConnectBattle::MODE_CONNECT_OUT}) {
        SCOPED_TRACE(mode);
        net_test::EndReportSent(EBattle::Connect, 120, 14);
        BattleSys::mBattleMode = mode;
        // At BattleEnd the second server's messages above are dropped, but the game server's
        // reward comes after the end and must still be taken.
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
        // Cleared in every round, or the 40 of one mode would still be there for the next.
        ConnectBattle::mCharExp = 0;
        PacketData reward;
        reward.PushBytes(wire::Writer().u8(0).u16(40).u16(50).u8(0).u8(0).bytes());
        game->NetMsg_120_014(reward);
        // The comparison relies on both co-op modes being numbered from MODE_CONNECT upwards and
        // on modes 0 and 1 lying below it.
        EXPECT_EQ(ConnectBattle::mCharExp, mode >= ConnectBattle::MODE_CONNECT ? 40 : 0);
    }
}

}  // namespace
