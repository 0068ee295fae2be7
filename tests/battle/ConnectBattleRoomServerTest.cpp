// The room server's rules for a member dropped in the middle of a round, played on the server alone (the frames
// of both seats handed to it in order): resumed, the member counts again and the round waits for its turn end;
// with the resume refused it plays on alone, so the other's round closes without it, nothing it sends later makes
// it count again, and the battle's messages no longer reach it.

#include "support/battle/SampleBattle.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ConnectBattleRoomServerTest {

using Server = peers::CoopRoomServer;
using Reply = peers::ServerPeer::Reply;

constexpr std::uint32_t kAnn = 900001;
constexpr std::uint32_t kBea = 900002;

// A member's turn end (120,17) of the players' first round: one enemy left at 50 of 100.
wire::Writer TurnEnd() { return wire::Writer().u8(0).u8(0).u8(1).u16(1).u8(1).u8(1).i32(50).i32(100).u8(0); }

struct Room {
    Server server{{{u"Ann", 20, 1}, {u"Bea", 18, 2}}};
    // What the server pushed each seat, as "main,sub" in order.
    std::vector<std::string> pushed[2];

    Room() {
        server.SetBattleBlock(battlerig::SampleSixWave(1));
        server.SetBattles({7});
        server.SetOutbox([this](std::size_t seat, const Reply& r) { pushed[seat].push_back(Name(r)); });
        LogIn(0, kAnn);
        LogIn(1, kBea);
        const auto opened =
            server.Request(0, wire::clientFrame(120, 2, wire::Writer().u8(0).u16(7).u16(0).text(u"").text(u"")));
        wire::Reader r(opened.at(0).payload);
        r.u8();
        const auto roomId = static_cast<std::int32_t>(r.i32());
        server.Request(1, wire::clientFrame(120, 5, wire::Writer().i32(roomId).text(u"").u8(0)));
        server.Request(0, wire::clientFrame(120, 12));
        for (std::size_t seat : {0u, 1u}) server.Request(seat, wire::clientFrame(120, 25));
        // Both members' results of the round are in.
        for (std::size_t seat : {0u, 1u})
            server.Request(seat,
                           wire::clientFrame(120, 15, wire::Writer().raw(Server::WriteAttackBuff({{1, -30, {}}}))));
        Clear();
    }
    static std::string Name(const Reply& r) { return std::to_string(r.main) + "," + std::to_string(r.sub); }
    void LogIn(std::size_t seat, std::uint32_t id) {
        server.Request(seat, wire::clientFrame(1, 1, wire::Writer().text(u"p").u32(id).u8(0).u8(0)));
    }
    void Clear() {
        pushed[0].clear();
        pushed[1].clear();
    }
    // The code of the answer to a request that has one.
    std::uint8_t Code(std::size_t seat, const wire::ClientFrame& f) {
        const std::vector<Reply> replies = server.Request(seat, f);
        return replies.empty() || replies[0].payload.empty() ? 255 : replies[0].payload[0];
    }
};

TEST(ConnectBattleRoomServerTest, ADroppedMemberResumedCountsAgainAndOneRefusedIsOutOfTheBattle) {
    struct Row {
        const char* name;
        bool refuse;
        std::uint8_t resumeCode;
        // Pushed to each seat after the host's turn end, then after the dropped member's own turn end.
        std::vector<std::string> afterHost0, afterHost1, afterBea0, afterBea1;
    };
    const Row rows[] = {
        {"resumed", false, 0, {}, {}, {"120,18"}, {"120,18"}},
        {"refused", true, 1, {"120,18"}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Room room;
        room.server.ResetSeat(1);
        if (row.refuse) room.server.RefuseRestore();
        room.LogIn(1, kBea);
        EXPECT_EQ(room.Code(1, wire::clientFrame(120, 37)), row.resumeCode);
        if (!row.refuse) {
            EXPECT_EQ(room.Code(1, wire::clientFrame(120, 38, wire::Writer().u8(1))), 0);
        }
        // Refused, the member plays on alone: its own end is answered to it alone and makes it count no more.
        if (row.refuse) {
            EXPECT_EQ(room.Code(1, wire::clientFrame(120, 14, wire::Writer().u8(1).u32(81001))), 1);
        }
        room.Clear();
        EXPECT_EQ(room.Code(0, wire::clientFrame(120, 17, TurnEnd())), 0);
        EXPECT_EQ(room.pushed[0], row.afterHost0) << "the host's turn end";
        EXPECT_EQ(room.pushed[1], row.afterHost1);
        room.Clear();
        if (!row.refuse) {
            EXPECT_EQ(room.Code(1, wire::clientFrame(120, 17, TurnEnd())), 0);
            EXPECT_EQ(room.pushed[0], row.afterBea0) << "the resumed member's turn end closes the round";
            EXPECT_EQ(room.pushed[1], row.afterBea1);
        }
        // The host's next result is relayed to the resumed member only.
        room.Clear();
        room.server.Request(0, wire::clientFrame(120, 15, wire::Writer().raw(Server::WriteAttackBuff({{1, -5, {}}}))));
        EXPECT_EQ(room.pushed[1], row.refuse ? std::vector<std::string>{} : std::vector<std::string>{"120,16"});
    }
}

}  // namespace ConnectBattleRoomServerTest
