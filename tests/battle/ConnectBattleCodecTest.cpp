// The co-op battle's attack results and turn ends against the room server's own codec, both ways: what this
// client builds the server reads as meant, and what the server relays this client keeps, dropping entries that
// name no enemy.

#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "packet/PacketData.h"
#include "support/battle/BattleFixture.h"
#include "support/net/CoopRoomServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ConnectBattleCodecTest {

using Server = peers::CoopRoomServer;

// The third field and the last are fixed and must match PeerBuff below, since the tests compare
// buffs built by one with buffs read back as the other. The negative last field also makes a lost
// sign show up in that comparison.
TBuffInfo Buff(std::uint16_t id, std::uint16_t v1, std::int16_t turns) { return TBuffInfo{id, v1, 2, turns, -7}; }
Server::Buff PeerBuff(std::uint16_t id, std::uint16_t v1, std::int16_t turns) { return {id, v1, 2, turns, -7}; }

// Only the first Size() bytes belong to the message, so the copy stops there and not at the end of
// Data().
std::vector<std::uint8_t> Bytes(const PacketData& pd) { return {pd.Data().begin(), pd.Data().begin() + pd.Size()}; }

// ConnectBattle keeps its state in statics that outlive a test, so the received state and the
// player list are reset before each one. Player 201 becomes mPlayerInfo[0]; relayed messages must
// carry that id for their hits to land where the tests look.
struct Codec : battlerig::BattleFixture {
    Codec() {
        ConnectBattle::mReceived = TConnectBattleReceived{};
        ConnectBattle::mPlayerInfo.clear();
        TConnectBattlePlayer other;
        other.playerID = 201;
        other.modelIdx = 100;
        ConnectBattle::mPlayerInfo.push_back(other);
    }
    // Empties the static list again so that player 201 is not left behind for whichever test runs
    // next.
    ~Codec() override { ConnectBattle::mPlayerInfo.clear(); }
};

// Hits are recorded by field stand but travel by enemy number, which is the stand less 5: stand 6
// goes out as 1, stand 12 as 7 and stand 23 as 18.
TEST_F(Codec, TheAttackResultTravelsInTheOrderTheEnemiesWereFirstHit) {
    struct Hit {
        std::uint8_t stand;
        std::int32_t hp;
        std::vector<TBuffInfo> buffs;
    };
    // The hits are applied in the listed order, and want is what the server should read. Repeated
    // hits on one stand add up in the entry made by the first: 9, 6, 9 with -5, -1, -5 gives enemy
    // 4 at -10, then enemy 1 at -1. A sum of zero still keeps its entry.
    struct Row {
        const char* name;
        std::vector<Hit> hits;
        std::vector<Server::Hit> want;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"no hits",              {},                                        {}},
        {"damage",               {{6, -450, {}}},                           {{1, -450, {}}}},
        {"a heal",               {{7, 30, {}}},                             {{2, 30, {}}}},
        {"no net change",        {{8, 20, {}}, {8, -20, {}}},               {{3, 0, {}}}},
        {"first-hit order",      {{9, -5, {}}, {6, -1, {}}, {9, -5, {}}},   {{4, -10, {}}, {1, -1, {}}}},
        {"a multi-cell enemy",   {{12, -3, {}}, {23, -4, {}}},              {{7, -3, {}}, {18, -4, {}}}},
        {"one buff per id",      {{6, 0, {Buff(30, 1, 2), Buff(31, 1, 1), Buff(30, 9, 3)}}},
                                 {{1, 0, {PeerBuff(31, 1, 1), PeerBuff(30, 9, 3)}}}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The hit list is static and adds up, so without this a row would also send the hits of
        // the row before.
        ConnectBattle::mHitInfo.clear();
        for (const Hit& h : r.hits) {
            // A zero change is not recorded here, so in the buff row the entry has to come from
            // addHitBuff alone, with an HP change of 0.
            if (h.hp != 0) ConnectBattle::addHitHp(h.stand, h.hp);
            // A second buff with the same id replaces the first and moves to the end: 30, 31, 30
            // leaves 31 and then 30 with the later values 9 and 3.
            for (const TBuffInfo& b : h.buffs) ConnectBattle::addHitBuff(h.stand, b);
        }
        const std::vector<std::uint8_t> sent = Bytes(ConnectBattle::buildAttackBuff());
        // A round without hits is still a message, a single count byte of zero, and not an empty
        // payload.
        if (r.hits.empty()) {
            EXPECT_EQ(sent, (std::vector<std::uint8_t>{0}));
        }
        const auto read = Server::ReadAttackBuff(sent);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, r.want);

        // The same hits relayed to this client come back as they were sent.
        PacketData relayed;
        relayed.PushBytes(Server::WriteRelayedAttackBuff(201, r.want));
        ConnectBattle::getAttackBuff(relayed);
        const std::vector<TConnectBattleEnemyHit>& kept = ConnectBattle::mPlayerInfo[0].enemyHitInfo;
        // The player entry is shared by all rows, so equal sizes also show that a new message
        // replaces the earlier hits and does not append to them.
        ASSERT_EQ(kept.size(), r.want.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // On the receiving side the stand field holds the enemy number from the wire, 1 to 18,
            // and not the field stand that addHitHp takes.
            EXPECT_EQ(kept[i].stand, r.want[i].enemy);
            EXPECT_EQ(kept[i].hpChangeValue, r.want[i].hpChange);
            EXPECT_EQ(kept[i].getBuff.size(), r.want[i].buffs.size());
        }
        EXPECT_TRUE(ConnectBattle::mPlayerInfo[0].isGetAtkBuff);
    }
}

TEST_F(Codec, RelayedHitsOnNoEnemyAreSkippedAndAMessageCutShortChangesNothing) {
    PacketData relayed;
    // The numbers sit on both sides of the valid range 1 to 18: 0 and 19 are dropped with a
    // warning each, while 5 and 18 stay in their order.
    relayed.PushBytes(Server::WriteRelayedAttackBuff(201, {{0, -1, {}}, {5, -2, {}}, {19, -3, {}}, {18, -4, {}}}));
    t.log().clear();
    ConnectBattle::getAttackBuff(relayed);
    const std::vector<TConnectBattleEnemyHit>& kept = ConnectBattle::mPlayerInfo[0].enemyHitInfo;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].stand, 5);
    EXPECT_EQ(kept[1].stand, 18);
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 2) << t.log().dump();

    const std::vector<std::uint8_t> whole = Server::WriteRelayedAttackBuff(201, {{1, -9, {PeerBuff(30, 1, 2)}}});
    // Every length short of the whole message is tried, from zero bytes up. The two hits kept
    // above must survive each time, so the list may be replaced only once a message has been read
    // to its end; the whole message would leave one hit.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        PacketData shorter;
        shorter.PushBytes(std::span(whole).first(cut));
        ConnectBattle::getAttackBuff(shorter);
        ASSERT_EQ(ConnectBattle::mPlayerInfo[0].enemyHitInfo.size(), 2u);
    }
}

// An HP change travels as a sign and a size as wide as the change is: the lowest damage's size is 2^31. A size
// whose signed change does not fit is skipped, and the hits after it are still read in their place.
TEST_F(Codec, AnHpChangeIsReadAsWideAsItWasWrittenAndOneThatDoesNotFitIsSkipped) {
    // The sign and the size are written apart. With heal 0, a size of 0x80000000 is exactly
    // INT32_MIN; with heal 1 the same size is one more than INT32_MAX, so nothing is kept.
    struct Row {
        std::uint8_t stand;
        std::uint8_t heal;
        std::uint32_t size;
        std::optional<std::int32_t> kept;
    };
    // clang-format off
    const std::vector<Row> rows{
        {1, 0, 0x80000000u, INT32_MIN},
        {2, 1, 0x80000000u, std::nullopt},
        {3, 0, 0xFFFFFFFFu, std::nullopt},
        {4, 1, 0x7FFFFFFFu, INT32_MAX},
        {5, 0, 450,         -450},
        {6, 1, 0,           0},
    };
    // clang-format on
    for (const bool withBuffs : {false, true}) {
        SCOPED_TRACE(withBuffs);
        PacketData pd;
        pd.Push(static_cast<std::uint8_t>(rows.size()));
        for (const Row& r : rows) {
            pd.Push(r.stand);
            pd.Push(r.heal);
            pd.Push(r.size);
            if (withBuffs) {
                pd.Push(std::uint8_t{1});
                // The buff's first value repeats the stand, so a buff attached to the wrong hit
                // after a skipped one is caught below.
                pd.Push(Buff(30, r.stand, 2));
            }
        }
        t.log().clear();
        const std::vector<TConnectBattleEnemyHit> hits = ConnectBattle::readHits(pd, withBuffs);
        // A skipped hit must still have all its bytes consumed, its buffs included, or the
        // following reads would be out of step.
        EXPECT_FALSE(pd.HasReadError());
        std::vector<std::pair<std::uint8_t, std::int32_t>> got, want;
        for (const TConnectBattleEnemyHit& h : hits) {
            got.emplace_back(h.stand, h.hpChangeValue);
            if (withBuffs) {
                EXPECT_EQ(h.getBuff.at(0).buffVal1, h.stand);
            }
        }
        for (const Row& r : rows)
            if (r.kept) want.emplace_back(r.stand, *r.kept);
        EXPECT_EQ(got, want);
        EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 2);
    }
    // The lowest damage goes out and comes back as it was.
    PacketData out;
    // The size of INT32_MIN cannot be had by negating it as a 32-bit signed value, because 2^31
    // does not fit; this round trip covers that case.
    ConnectBattle::pushHits(out, {{7, INT32_MIN, {}}}, false);
    PacketData in;
    in.PushBytes(out.Data().first(static_cast<std::size_t>(out.Size())));
    const std::vector<TConnectBattleEnemyHit> back = ConnectBattle::readHits(in, false);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].hpChangeValue, INT32_MIN);
}

TEST_F(Codec, RelayedEnemyActionsAndLocksNamingNoEnemyAreSkipped) {
    struct Row {
        std::uint8_t number;
        bool kept;
    };
    for (const Row& r : std::vector<Row>{{0, false}, {1, true}, {18, true}, {19, false}}) {
        // The plus sign promotes the byte to int, so the trace shows a number and not a character.
        SCOPED_TRACE(+r.number);
        // Cleared for each row so that the size below counts this message's action alone.
        ConnectBattle::mReceived.enemyActions.clear();
        PacketData pd;
        pd.PushBytes(Server::WriteEnemyActMode({r.number, 1, 3}));
        ConnectBattle::getEnemyActMode(pd);
        EXPECT_EQ(ConnectBattle::mReceived.enemyActions.size(), r.kept ? 1u : 0u);
    }
    // A lock names a field stand, unlike the enemy numbers above, and is accepted only where
    // somebody stands. With stand 9 filled, a lock on 10 leaves the last lock player at 0 and a
    // lock on 9 is recorded.
    place(9, 50, 300);
    ConnectBattle::getConnectLock(201, 10);
    EXPECT_EQ(ConnectBattle::mReceived.lastLockPlayer, 0u) << "nobody stands on 10";
    ConnectBattle::getConnectLock(201, 9);
    EXPECT_EQ(ConnectBattle::mReceived.lastLockStand, 9);
}

TEST_F(Codec, TheTurnEndListsEveryEnemyPresentOrFallenByItsSlotAndTheStateComesBackBySlot) {
    BattleSys::mNowWave = 2;
    // A turn number above 255 does not fit in one byte, so a field written too narrow would change
    // it.
    BattleSys::totalTurnNum = 300;
    TCharacter_BattleData& small = place(7, 40, 300);
    small.Hp_Max = 90;
    small.BuffState = {Buff(58, 1, 2)};
    // A fallen multi-cell enemy whose lowest cell is slot 1 of the team.
    TCharacter_BattleData& big = place(12, 0, 301);
    big.Hp_Max = 500;
    const auto read = Server::ReadTurnEnd(Bytes(ConnectBattle::buildTurnEnd(true)));
    ASSERT_TRUE(read.has_value());
    Server::TurnEnd want{1, 2, 300, {}};
    // Slots on the wire count from 1, while modelToTeamIdx counts from 0, hence the added one.
    want.enemies.push_back({static_cast<std::uint8_t>(BattleSys::modelToTeamIdx(7) + 1), 40, 90, {PeerBuff(58, 1, 2)}});
    // The fallen enemy stays in the list with 0 HP and its maximum.
    want.enemies.push_back({static_cast<std::uint8_t>(BattleSys::modelToTeamIdx(12) + 1), 0, 500, {}});
    EXPECT_EQ(*read, want);

    // The server's state: slots outside 1-6 are dropped with their buffs, the rest kept.
    Server::TurnEnd state{0, 2, 301, {}};
    state.enemies.push_back({2, 35, 90, {PeerBuff(58, 1, 1)}});
    state.enemies.push_back({0, 1, 1, {PeerBuff(40, 1, 1)}});
    state.enemies.push_back({7, 1, 1, {}});
    PacketData pd;
    pd.PushBytes(Server::WriteTurnEndState(state));
    t.log().clear();
    ConnectBattle::getTurnEnd(pd);
    const TConnectTurnEnd& got = ConnectBattle::mReceived.turnEnd;
    EXPECT_EQ(got.totalTurn, 301);
    ASSERT_EQ(got.enemies.size(), 1u);
    EXPECT_EQ(got.enemies[0].slot, 2);
    EXPECT_EQ(got.enemies[0].hpNow, 35);
    // Received buffs lie in one list beside the enemies and not inside them, so a dropped enemy's
    // buffs have to be filtered out separately.
    ASSERT_EQ(got.buffs.size(), 1u);
    EXPECT_EQ(got.buffs[0].buff.buffID, 58);
    // The three warnings match the two dropped enemies, slots 0 and 7, and the one buff that came
    // with slot 0.
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 3) << t.log().dump();
}

// The drivers read the server's state back to compare two clients' battles: head and enemies as written, and
// nothing from a state cut short.
TEST(CoopStateReadBack, TheStateReadsBackAsWrittenAndACutOneReadsNothing) {
    // Both directions here are the server's own codec, so no battle fixture is needed.
    Server::TurnEnd state{1, 3, 42, {}};
    state.enemies.push_back({2, 35, 90, {PeerBuff(58, 1, 1)}});
    state.enemies.push_back({5, 0, 120, {}});
    const std::vector<std::uint8_t> bytes = Server::WriteTurnEndState(state);
    const std::optional<Server::TurnEnd> got = Server::ReadTurnEndState(bytes);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->side, 1);
    EXPECT_EQ(got->wave, 3);
    EXPECT_EQ(got->totalTurn, 42);
    ASSERT_EQ(got->enemies.size(), 2u);
    EXPECT_EQ(got->enemies[0].slot, 2);
    EXPECT_EQ(got->enemies[0].hpNow, 35);
    EXPECT_EQ(got->enemies[1].hpMax, 120);
    // Ten bytes end before the second enemy is complete, and the reader must then return no state
    // at all, not the part it managed to read.
    EXPECT_FALSE(Server::ReadTurnEndState(std::span(bytes).first(10)));
}

}  // namespace ConnectBattleCodecTest
