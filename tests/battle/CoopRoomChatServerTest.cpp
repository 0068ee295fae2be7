// The room server's chat and battle end for three seats handed to it in order: a line reaches the others of the
// sender's room, lobby channel or private receiver as (110,0), the sender gets its own answer, an absent receiver
// and a channel past 100 are refused, a cut line reaches nobody, and the battle's end carries the scripted damages.
// One seat's own outbox beside the others' ports, with every request watched.

#include "engine/text/Utf.h"
#include "support/battle/SampleBattle.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace CoopRoomChatServerTest {

using Server = peers::CoopRoomServer;
using Reply = peers::ServerPeer::Reply;

constexpr std::uint32_t kTime = 1700000000;

struct Seats {
    Server server{{{u"Ann", 20, 1}, {u"Bea", 18, 2}, {u"Cid", 9, 3}}};
    std::vector<Reply> pushed[3];

    Seats() {
        server.SetBattleBlock(battlerig::SampleSixWave(1));
        server.SetBattles({7});
        server.SetChatTime(kTime);
        server.SetOutbox([this](std::size_t seat, const Reply& r) { pushed[seat].push_back(r); });
        for (std::size_t seat = 0; seat < 3; ++seat)
            server.Request(seat, wire::clientFrame(1, 1, wire::Writer().text(u"p").u32(900001 + seat).u8(0).u8(0)));
        // Ann and Bea share a room; Cid stays outside.
        const auto opened =
            server.Request(0, wire::clientFrame(120, 2, wire::Writer().u8(0).u16(7).u16(0).text(u"").text(u"")));
        wire::Reader r(opened.at(0).payload);
        r.u8();
        server.Request(1, wire::clientFrame(120, 5, wire::Writer().i32(r.i32()).text(u"").u8(0)));
        Clear();
    }
    void Clear() {
        for (auto& p : pushed) p.clear();
    }
    std::uint8_t Code(std::size_t seat, const wire::ClientFrame& f) {
        const std::vector<Reply> replies = server.Request(seat, f);
        return replies.empty() || replies[0].payload.empty() ? 255 : replies[0].payload[0];
    }
    // The (110,0) lines a seat got, as "kind speaker body".
    std::vector<std::string> Lines(std::size_t seat) const {
        std::vector<std::string> out;
        for (const Reply& p : pushed[seat]) {
            if (p.main != 110 || p.sub != 0) continue;
            wire::Reader r(p.payload);
            EXPECT_EQ(static_cast<std::uint32_t>(r.i32()), kTime);
            const std::uint8_t kind = r.u8();
            std::string line = std::to_string(kind);
            if (kind == 1) line += " ch" + std::to_string(r.u16());
            line += " " + std::to_string(r.i32());
            line += " " + engine::text::toUtf8(r.text());
            const std::uint8_t msgKind = r.u8();
            if (msgKind == 1) {
                line += " \"" + engine::text::toUtf8(r.text()) + "\"";
            } else {
                line += " sticker " + std::to_string(r.u8());
            }
            EXPECT_FALSE(r.failed());
            EXPECT_EQ(r.remaining(), 0u);
            out.push_back(line);
        }
        return out;
    }
};

TEST(CoopRoomChatServerTest, LinesReachTheRoomTheChannelOrTheReceiverAndBadOnesNobody) {
    Seats s;
    // The room: Bea only.
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(4).u8(1).text(u"hello"))), 0);
    EXPECT_EQ(s.Lines(1), (std::vector<std::string>{"4 900001 Ann \"hello\""}));
    EXPECT_TRUE(s.Lines(0).empty() && s.Lines(2).empty());
    s.Clear();
    EXPECT_EQ(s.Code(1, wire::clientFrame(110, 1, wire::Writer().u8(4).u8(2).u8(7))), 0);
    EXPECT_EQ(s.Lines(0), (std::vector<std::string>{"4 900002 Bea sticker 7"}));
    s.Clear();

    // The lobby: everyone on the sender's channel; Cid moves away, then a channel past 100 is refused.
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(1).u8(1).text(u"all"))), 0);
    EXPECT_EQ(s.Lines(1), (std::vector<std::string>{"1 ch1 900001 Ann \"all\""}));
    EXPECT_EQ(s.Lines(2), (std::vector<std::string>{"1 ch1 900001 Ann \"all\""}));
    s.Clear();
    EXPECT_EQ(s.Code(2, wire::clientFrame(110, 3, wire::Writer().u16(100))), 0);
    EXPECT_EQ(s.Code(2, wire::clientFrame(110, 3, wire::Writer().u16(101))), 1);
    EXPECT_EQ(s.server.Channel(2), 100);
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(1).u8(1).text(u"all"))), 0);
    EXPECT_TRUE(s.Lines(2).empty());
    EXPECT_EQ(s.Code(2, wire::clientFrame(110, 3, wire::Writer().u16(0))), 0);
    s.Clear();

    // Private: to the receiver alone; one nobody is logged in as is refused.
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(2).u32(900003).u8(1).text(u"psst"))), 0);
    EXPECT_EQ(s.Lines(2), (std::vector<std::string>{"2 900001 Ann \"psst\""}));
    EXPECT_TRUE(s.Lines(1).empty());
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(2).u32(123).u8(1).text(u"psst"))), 1);
    s.Clear();

    // A guild line without a guild, a cut line and an unknown kind: nobody hears them.
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(3).u8(1).text(u"guild"))), 0);
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(4).u8(1))), 2);
    EXPECT_EQ(s.Code(0, wire::clientFrame(110, 1, wire::Writer().u8(9).u8(1).text(u"x"))), 2);
    EXPECT_EQ(s.Code(2, wire::clientFrame(110, 3, wire::Writer().u8(1))), 1);
    for (std::size_t seat = 0; seat < 3; ++seat) EXPECT_TRUE(s.Lines(seat).empty()) << seat;
}

TEST(CoopRoomChatServerTest, TheBattleEndCarriesTheScriptedDamagesInMemberOrder) {
    Seats s;
    s.server.SetDamages({500});
    s.server.Request(1, wire::clientFrame(120, 10, wire::Writer().u8(1)));
    s.server.Request(0, wire::clientFrame(120, 12));
    for (std::size_t seat : {0u, 1u}) s.server.Request(seat, wire::clientFrame(120, 25));
    s.Clear();
    s.server.Request(0, wire::clientFrame(120, 14, wire::Writer().u8(1)));
    for (std::size_t seat : {0u, 1u}) {
        ASSERT_EQ(s.pushed[seat].size(), 1u) << seat;
        wire::Reader r(s.pushed[seat][0].payload);
        EXPECT_EQ(r.u8(), 1);
        ASSERT_EQ(r.u8(), 2);
        EXPECT_EQ(static_cast<std::uint32_t>(r.i32()), 900001u);
        EXPECT_EQ(r.i32(), 500);
        EXPECT_EQ(static_cast<std::uint32_t>(r.i32()), 900002u);
        EXPECT_EQ(r.i32(), 0) << "a member past the script dealt nothing";
    }
}

// One seat's outbox beside the others' ports, as the local servers run a partner next to a client: only that
// seat's pushes reach it, every request is watched before its answer, and the rooms say who is in which.
TEST(CoopRoomChatServerTest, ASeatsOwnOutboxTakesOnlyItsPushesAndTheWatchSeesEveryRequest) {
    Server server{{{u"Ann", 20, 1}, {u"Bea", 18, 2}}};
    std::vector<Reply> toBea;
    std::vector<std::string> watched;
    server.SetSeatOutbox(1, [&](std::size_t seat, const Reply& r) {
        EXPECT_EQ(seat, 1u);
        toBea.push_back(r);
    });
    server.SetRequestWatch([&](std::size_t seat, const wire::ClientFrame& f) {
        watched.push_back(std::to_string(seat) + ":" + std::to_string(f.main) + "," + std::to_string(f.sub));
    });
    for (std::size_t seat = 0; seat < 2; ++seat)
        server.Request(seat, wire::clientFrame(1, 1, wire::Writer().text(u"p").u32(900001 + seat).u8(0).u8(0)));
    EXPECT_EQ(server.RoomIdOf(0), 0u);
    const auto opened =
        server.Request(0, wire::clientFrame(120, 2, wire::Writer().u8(0).u16(7).u16(0).text(u"").text(u"")));
    wire::Reader r(opened.at(0).payload);
    r.u8();
    const auto room = static_cast<std::uint32_t>(r.i32());
    server.Request(1, wire::clientFrame(120, 5, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"")));
    EXPECT_EQ(server.RoomIdOf(0), room);
    EXPECT_EQ(server.RoomIdOf(1), room);
    toBea.clear();
    server.Request(0, wire::clientFrame(110, 1, wire::Writer().u8(4).u8(1).text(u"hello")));
    ASSERT_EQ(toBea.size(), 1u);
    EXPECT_EQ(std::pair(toBea[0].main, toBea[0].sub), std::pair(std::uint8_t{110}, std::uint8_t{0}));
    // Bea's line goes to Ann's port, which no client holds: nothing reaches Bea's outbox.
    server.Request(1, wire::clientFrame(110, 1, wire::Writer().u8(4).u8(1).text(u"hi")));
    EXPECT_EQ(toBea.size(), 1u);
    server.Request(1, wire::clientFrame(120, 3));
    EXPECT_EQ(server.RoomIdOf(1), 0u);
    EXPECT_EQ(watched,
              (std::vector<std::string>{"0:1,1", "1:1,1", "0:120,2", "1:120,5", "0:110,1", "1:110,1", "1:120,3"}));
}

}  // namespace CoopRoomChatServerTest
