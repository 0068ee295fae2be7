// A co-op room's life with two players against the test second server on loopback: this client (the one under
// test) and a second player's client speaking the wire on its own. List, open, join, members, ready flags,
// settings, a member's team, a kick, invitations both ways, a new host, leaving, and the room closed by the
// server; after every step the four member slots are what both players' moves make them.

#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "net/handlers/LURProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/GameClockDriver.h"
#include "support/net/PlayerPeer.h"
#include "support/net/WireCodec.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kAda = 100001;
constexpr std::uint32_t kBea = 100002;

// One slot as the test compares it.
struct CoopLifecycleSlot {
    std::uint32_t playerID = 0;
    std::int32_t colorKind = 0;
    bool isReady = false;
    bool isHost = false;
    bool operator==(const CoopLifecycleSlot&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CoopLifecycleSlot& s) {
    return os << "{" << s.playerID << " c" << s.colorKind << (s.isReady ? " ready" : "") << (s.isHost ? " host" : "")
              << "}";
}

class CoopRoomLifecycleTest : public ::testing::Test {
protected:
    CoopRoomLifecycleTest()
        : server({{u"Ada", 42, 10011}, {u"[ff0000]Bea", 17, 10022}}), t([](engine::EngineConfig& c) {
              c.workerPolicy = engine::WorkerPolicy::Threaded;
              c.sockets.reset();  // the system's sockets, against the test server on loopback
          }) {
        GData::ResetStore();
        ConnectBattle::ResetState();
        GMissionMgr::mIsTFLeader = false;
        GData::mPlayerLoginInfo.playerID = kAda;
        GData::mRoleData.roleName = u"Ada";
        GData::mRoleData.roleLV = 42;
        TConnectBattle early, late;
        early.id = 7;
        early.sortID = 1;
        late.id = 9;
        late.sortID = 5;
        GData::mConnectBattleDic[7] = early;
        GData::mConnectBattleDic[9] = late;
        server.SetBattles({9, 7});
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        socket = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        GData::mLURSocket = socket;
        t.setDelta(0);
    }
    ~CoopRoomLifecycleTest() override {
        ConnectBattle::ResetState();
        GData::ResetStore();
    }

    bool Until(const std::function<bool()>& pred) { return t.stepUntil(pred, 50'000'000, std::chrono::seconds(20)); }
    // Steps until no reply is awaited on the second connection.
    bool Answered() {
        return Until([&] { return !socket->IsWaitServer(); });
    }

    static std::vector<CoopLifecycleSlot> Slots() {
        std::vector<CoopLifecycleSlot> out;
        for (const TConnBattMemInfo& m : GData::mConnMemAry)
            out.push_back({m.playerID, m.colorKind, m.isReady, m.isHost});
        return out;
    }
    static void SendFromClient(std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        PacketData request(true);
        request.PushBytes(payload);
        request.SendMsg(120, sub, false);
    }
    // The second player's request, then steps until the server has answered it and its pushes have reached this
    // client (they are written before the answer to the second player).
    bool BeaSends(std::uint8_t sub, const wire::Writer& w) {
        const std::size_t before = bea.Count(120, sub);
        bea.Send(120, sub, w.bytes());
        return Until([&] { return bea.Count(120, sub) > before; });
    }

    peers::CoopRoomServer server;
    peers::PlayerPeer bea;
    engine::testkit::TestEngine t;
    LURProtocol* socket = nullptr;
};

TEST_F(CoopRoomLifecycleTest, TwoPlayersGoThroughARoomFromItsListToItsEnd) {
    using S = CoopLifecycleSlot;
    const S empty{};
    // Both log in; the login fetches this client's chat logs.
    socket->SocketConnect(peers::ServerPeer::kHost, server.Port(0));
    ASSERT_TRUE(Until([&] { return socket->NowIsLogin() && GData::mFirstChatLogReceived && !socket->IsWaitServer(); }));
    ASSERT_TRUE(bea.Connect(server.Port(1)));
    ASSERT_TRUE(Until([&] { return bea.Count(1, 1) == 1; }));
    bea.Send(1, 1, wire::Writer().text(u"bea").u32(kBea).u8(0).u8(0).bytes());
    ASSERT_TRUE(Until([&] { return bea.Count(1, 0) == 1; }));

    // The battles on offer, in their table order; an empty room list with its serial.
    GFunction::AskConnBattStage();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(GData::mConnBattStageList, (std::vector<std::uint16_t>{7, 9}));
    GFunction::AskConnSearch(0);
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(GData::mConnSearchList.empty());
    EXPECT_EQ(GData::mConnSearchSN, 1);

    // This client opens a room: host in slot 0, both heart-beats on, the room page.
    GData::mConnRequire = EConnBattRequire::Warrior;
    GData::mConnRoomMsg = u"come";
    GFunction::AskConnOpenRoom(0, 7, EConnBattRequire::Warrior, u"come", u"");
    ASSERT_TRUE(Answered());
    const std::uint32_t room = GData::mConnRoomID;
    ASSERT_NE(room, 0u);
    EXPECT_EQ(GData::mConnStageID, 7);
    EXPECT_EQ(Slots(), (std::vector<S>{{kAda, 1, false, true}, empty, empty, empty}));
    EXPECT_TRUE(GFunction::IsQEVClientHeartOn());
    EXPECT_TRUE(GFunction::IsLURClientHeartOn());
    ASSERT_TRUE(Until([] { return UI_TeamFightRoom::ExistAndVisible(); }));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CONNECT_WAIT_MEMBER);

    // The list now holds it; the next list request sends back the serial of the last one.
    GFunction::AskConnSearch(0);
    ASSERT_TRUE(Answered());
    ASSERT_EQ(GData::mConnSearchList.size(), 1u);
    EXPECT_EQ(GData::mConnSearchList[0].hostName, u"Ada");
    EXPECT_EQ(GData::mConnSearchList[0].require, EConnBattRequire::Warrior);

    // The second player finds the room, may enter, joins: this client gets the place taken, then the member.
    ASSERT_TRUE(BeaSends(1, wire::Writer().u8(1).i32(static_cast<std::int32_t>(room))));
    ASSERT_TRUE(BeaSends(4, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"")));
    EXPECT_EQ(bea.Last(120, 4)->payload, std::vector<std::uint8_t>{0});
    ASSERT_TRUE(BeaSends(5, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"").u8(0)));
    ASSERT_TRUE(Until([] { return GData::mConnMemAry[1].playerName.size() > 0; }));
    EXPECT_EQ(Slots(), (std::vector<S>{{kAda, 1, false, true}, {kBea, 2, false, false}, empty, empty}));
    EXPECT_EQ(GData::mConnMemAry[1].playerName, GFunction::EscapeMarkup(u"[ff0000]Bea"))
        << "another player's name is escaped";
    EXPECT_EQ(GData::mConnMemAry[1].playerLv, 17);
    EXPECT_FALSE(GFunction::IsConnMemAllReady());

    // Ready: the member's flag arrives, and the room may start.
    ASSERT_TRUE(BeaSends(10, wire::Writer().u8(1)));
    ASSERT_TRUE(Until([] { return GData::mConnMemAry[1].isReady; }));
    EXPECT_TRUE(GFunction::IsConnMemAllReady());

    // The host changes the settings: every ready flag goes, and the host is shown no notice.
    UI_MsgBox::Inst()->Close();
    SendFromClient(29, wire::Writer().u16(9).u16(5).text(u"faster").text(u"pw").bytes());
    ASSERT_TRUE(Until([] { return GData::mConnStageID == 9; }));
    EXPECT_EQ(GData::mConnRequire, EConnBattRequire::Shooter);
    EXPECT_EQ(GData::mConnRoomMsg, u"faster");
    EXPECT_EQ(GData::mConnRoomPw, u"pw");
    EXPECT_FALSE(GData::mConnMemAry[1].isReady);
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
    ASSERT_TRUE(Until([&] { return bea.Count(120, 30) == 1; }));

    // The member's team, shown in the full team information.
    SendFromClient(7, wire::Writer().u32(room).u32(kBea).bytes());
    ASSERT_TRUE(Until([] { return UI_TeamInfoFull::IsExist() && !UI_TeamInfoFull::Inst()->Members().empty(); }));
    EXPECT_EQ(UI_TeamInfoFull::Inst()->PlayerName(), GFunction::EscapeMarkup(u"[ff0000]Bea"));
    EXPECT_EQ(UI_TeamInfoFull::Inst()->Members()[0].cardId, 10022);
    EXPECT_EQ(UI_TeamInfoFull::Inst()->FriendIdx(), 255);

    // A kick: the slot empties here, the kicked player is removed there.
    SendFromClient(8, wire::Writer().u32(kBea).bytes());
    ASSERT_TRUE(Until([] { return GData::mConnMemAry[1].playerID == 0; }));
    EXPECT_EQ(Slots(), (std::vector<S>{{kAda, 1, false, true}, empty, empty, empty}));
    ASSERT_TRUE(Until([&] { return bea.Count(120, 9) == 1; }));

    // An invitation brings the player back, with the new password.
    SendFromClient(41, wire::Writer().u32(kBea).bytes());
    ASSERT_TRUE(Until([&] { return bea.Count(120, 44) == 1; }));
    ASSERT_TRUE(BeaSends(5, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"pw").u8(0)));
    ASSERT_TRUE(
        Until([] { return GData::mConnMemAry[1].playerID == kBea && !GData::mConnMemAry[1].playerName.empty(); }));
    ASSERT_TRUE(BeaSends(10, wire::Writer().u8(1)));
    ASSERT_TRUE(Until([] { return GData::mConnMemAry[1].isReady; }));
    // The ready flags as the server holds them agree.
    GData::mConnMemAry[1].isReady = false;
    GFunction::AskRoomFlag();
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(GData::mConnMemAry[1].isReady);

    // The server hands the room to the second player.
    server.SetHost(room, kBea);
    ASSERT_TRUE(Until([] { return GData::mConnMemAry[1].isHost; }));
    EXPECT_EQ(Slots(), (std::vector<S>{{kAda, 1, false, false}, {kBea, 2, true, true}, empty, empty}));

    // This client leaves: the room is gone here at once, before any answer, and the heart-beats stop.
    GFunction::SendLeaveRoom();
    EXPECT_EQ(GData::mConnRoomID, 0u);
    EXPECT_EQ(Slots(), (std::vector<S>{empty, empty, empty, empty}));
    EXPECT_FALSE(GFunction::IsQEVClientHeartOn());
    EXPECT_FALSE(GFunction::IsLURClientHeartOn());
    ASSERT_TRUE(Until([&] { return bea.Count(120, 3) == 1; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(server.Members(room), std::vector<std::uint32_t>{kBea});

    // The second player invites this one back; the invitation is kept and dropped when it is used.
    ASSERT_TRUE(BeaSends(41, wire::Writer().u32(kAda)));
    ASSERT_TRUE(Until([] { return GData::mConnGetInviList.size() == 1; }));
    EXPECT_EQ(GData::mConnGetInviList[0].roomID, room);
    EXPECT_EQ(GData::mConnGetInviList[0].roomPw, u"pw");
    GFunction::AskConnAddRoom(static_cast<std::int32_t>(room), GData::mConnGetInviList[0].roomPw, 0);
    ASSERT_TRUE(Until([] { return GData::mConnRoomID != 0; }));
    EXPECT_EQ(Slots(), (std::vector<S>{{kBea, 1, true, true}, {kAda, 2, false, false}, empty, empty}));
    EXPECT_TRUE(GData::mConnGetInviList.empty());
    EXPECT_TRUE(GFunction::IsLURClientHeartOn());
    EXPECT_EQ(GData::mConnRoomMsg, u"faster");

    // The server closes the room: removed, back to the lobby, told so.
    ASSERT_TRUE(Answered());
    UI_MsgBox::Inst()->Close();
    server.CloseRoom(room);
    ASSERT_TRUE(Until([] { return GData::mConnRoomID == 0; }));
    EXPECT_EQ(Slots(), (std::vector<S>{empty, empty, empty, empty}));
    EXPECT_FALSE(GFunction::IsLURClientHeartOn());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 110025);
    ASSERT_TRUE(Until([] { return UI_MainBottom::NowLvAPage().Page == EPage::CONNECT_BATTLE_SEARCH; }));
}

}  // namespace
