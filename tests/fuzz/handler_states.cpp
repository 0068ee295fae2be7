// Hostile messages for every handler of both connections, from the states where they matter: logged in, a stage
// battle loading, a stage battle running and a co-op battle running, each built by the battle road's rig (the game
// peer's battle road answers what the client asks meanwhile). Connection losses, refused and accepted reconnects
// come as events between the messages. Beyond no crash, no hang and no freed memory, a message refused as cut
// short must leave the store and the battle as they were.
//
// Input: byte 0 the starting state (modulo the four). Then one entry after another, each
//   byte 0     bit 0: the connection (0 the game server, 1 the second server); bits 1-3: frames to run after it;
//              bit 4: an event on that connection instead of a message, bits 5-6 its kind (the server closes
//              it, the next connects are refused, the next are accepted)
//   bytes 1-2  main, sub: the handler with these numbers, else the next one in that connection's table
//   bytes 3-4  payload length, little endian, cut to the bytes left
//   then the payload.

#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "fuzz/FuzzInput.h"
#include "net/NetMsgTable.h"
#include "net/NetTestUtil.h"
#include "net/QEVSocket.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/net/LoginRoad.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

enum class Start : std::uint8_t { LoggedIn, StageLoading, StageRunning, CoopRunning };
constexpr std::uint8_t kStarts = 4;
constexpr std::array<int, 8> kFramesAfter{0, 1, 2, 3, 5, 10, 50, 250};
constexpr int kFramesAtTheEnd = 50;
constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr std::uint32_t kMe = 100001;

peers::LoginData Player() {
    peers::LoginData d = peers::LoginRoad::GeneratedPlayer(u"Ann");
    d.role.teamUse = 1;
    d.charBag.capacity = 20;
    std::vector<peers::LoginData::CharCard> cards;
    for (std::uint8_t i = 1; i <= 6; ++i) {
        peers::LoginData::CharCard c;
        c.index = i;
        c.cardId = i;
        c.sn = 500u + i;
        c.level = 20;
        cards.push_back(c);
    }
    d.charBag.orders = {cards};
    d.teams = {};
    d.teams[0].leaderSlot = 1;
    for (std::uint8_t s = 0; s < 6; ++s)
        d.teams[0].members[s] = {1, static_cast<std::uint8_t>(s + 1), static_cast<std::uint16_t>(s + 1)};
    return d;
}

// The co-op start (120,13): the roller 200, this player and one other, battle 1 of one wave.
std::vector<std::uint8_t> CoopStart() {
    return wire::Writer()
        .u32(200)
        .u8(2)
        .u32(kMe)
        .u16(3)
        .u16(4)
        .text(u"Me")
        .u32(200)
        .u16(5)
        .u16(0)
        .text(u"B")
        .u16(1)
        .u32(2)
        .u8(1)
        .u16(0)
        .u16(0)
        .u8(1)
        .u8(1)
        .u8(1)
        .u16(1)
        .u8(1)
        .u16(1)
        .u8(0)
        .u8(0)
        .bytes();
}

// What a message refused as cut short must not touch: the battle's identity, mode, waves, my team's cards and the
// saved battle, and the player's own values.
auto StoreAndBattle() {
    std::vector<std::int32_t> team;
    for (const TCharacter_BattleData& c : BattleSys::BattleTeam) team.push_back(c.CardId);
    for (const TBattleTeam& t : GData::BattleTeam)
        for (const std::int32_t idx : t.charIdx) team.push_back(idx);
    return std::make_tuple(BattleSys::mBattleMode, BattleSys::mBattleSN, BattleSys::mBattleWave.size(), team,
                           BattleMemory::isSaveBattle(EBattle::Normal), GData::mRoleData.BattleTeamUse,
                           GData::mRoleData.nowAct, GData::mRoleData.rebornWater, GData::mIsLoginServer,
                           GStageMgr::StageID);
}

bool BattleSettled(EBattlePhase phase) { return phase >= EBattlePhase::BattleWin; }

const NetMsgRoute& Pick(std::span<const NetMsgRoute> table, std::uint8_t main, std::uint8_t sub) {
    const auto key = static_cast<std::uint16_t>(main << 8 | sub);
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const NetMsgRoute& r, std::uint16_t k) { return r.key() < k; });
    return it != table.end() ? *it : table.front();
}

void Run(std::span<const std::uint8_t> input) {
    fuzz::Input in(input);
    const auto start = static_cast<Start>(in.next() % kStarts);
    // Every input from the same start, whatever the one before left.
    net_test::ResetNetState();
    GData::ResetStore();
    ConnectBattle::ResetState();
    GStageMgr::StageID = 0;
    battlerig::BattleRig rig;
    engine::testkit::TestEngine& t = rig.engine();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(t)) return;
    peers::BattleRoad road;
    peers::BattleRoadClient client(t, road);
    client.LogIn(Player());
    GData::mPlayerLoginInfo.playerID = kMe;
    peers::SecondServerLink link{t};
    const bool second = link.Connect();
    if (start == Start::CoopRunning && !second) return;
    GData::mRandomSeed.seed(5);
    rig.SetDeltas(22222, 22222);

    if (start == Start::StageLoading || start == Start::StageRunning) {
        GStageMgr::StageID = kStage;
        peers::BattleRoadClient::SendBattleStart(kBattle, kStage);
        client.Exchange();
        if (!GStageMgr::mNowInBattle) return;
    }
    if (start == Start::StageRunning) {
        for (int frames = 0; frames < 600 && rig.Log().count(BattleLogKind::ScreenPort, "ShowBattle") == 0; ++frames) {
            rig.Step();
            client.Exchange();
        }
        if (rig.Log().count(BattleLogKind::ScreenPort, "ShowBattle") == 0) return;
        battlerig::OpenLoadedBattle(rig);
        rig.Step(20);
        client.Exchange();
    }
    if (start == Start::CoopRunning) {
        link.Deliver(120, 13, CoopStart());
        if (!ConnectBattle::IsConnectBattleing()) return;
    }

    if (!GData::mLURSocket) return;
    const std::array<std::span<const NetMsgRoute>, 2> tables{GData::mQEVSocket->NetMsgTable(),
                                                             GData::mLURSocket->NetMsgTable()};
    const std::array<const char*, 2> hosts{"game.test", peers::SecondServerLink::kHost};
    const std::array<std::uint16_t, 2> ports{5172, peers::SecondServerLink::kPort};
    while (!in.done()) {
        const std::uint8_t head = in.next();
        const std::size_t connection = head & 1;
        const int framesAfter = kFramesAfter[head >> 1 & 7];
        auto endpoint = t.net().endpoint(hosts[connection], ports[connection]);
        if (head & 0x10) {
            switch (head >> 5 & 3) {
                case 0: endpoint.peer().close(); break;
                case 1: endpoint.refuse(); break;
                default: endpoint.accept(); break;
            }
            rig.Step(framesAfter);
            client.Exchange();
            continue;
        }
        const std::uint8_t main = in.next();
        const std::uint8_t sub = in.next();
        const NetMsgRoute& route = Pick(tables[connection], main, sub);
        const std::uint8_t lengthLow = in.next();
        const std::size_t length = lengthLow | static_cast<std::size_t>(in.next()) << 8;
        const std::span<const std::uint8_t> payload = in.take(length);
        const auto before = StoreAndBattle();
        const EBattlePhase phaseBefore = BattlePhaseCtrl::BattlePhase;
        t.log().clear();
        if (connection == 0) {
            client.Deliver({{route.main, route.sub, std::vector<std::uint8_t>(payload.begin(), payload.end())}});
            rig.Step();
        } else {
            link.Deliver(route.main, route.sub, std::vector<std::uint8_t>(payload.begin(), payload.end()));
        }
        // A refusal for a cut message changes nothing, unless the battle went on to its end meanwhile.
        const bool refused = std::ranges::any_of(t.log().lines(), [](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Error && l.text.find("is cut short; dropped") != std::string::npos;
        });
        if (refused && !BattleSettled(BattlePhaseCtrl::BattlePhase) && !BattleSettled(phaseBefore))
            check(StoreAndBattle() == before);
        rig.Step(framesAfter);
        client.Exchange();
    }
    rig.Step(kFramesAtTheEnd);
    GStageMgr::StageID = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run(std::span<const std::uint8_t>(data, size));
    return 0;
}
