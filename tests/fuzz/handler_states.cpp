// Hostile messages for every handler of both connections, from the states where they matter: logged in, a stage
// battle loading, a stage battle running and a co-op battle running, each brought up as the battle road's tests
// bring it up (the game peer's battle road answers what the client asks meanwhile). Connection losses, refused and
// accepted reconnects come as events between the messages. Beyond no crash, no hang and no freed memory, a
// message refused as cut short must leave the store and the battle as they were.
//
// The client comes up once per process: one engine, the sample tables in the store and the sample content
// fetched. The store as it stands then is kept; before each input every object the last input left in the scene
// goes, the frame tasks stop, the battle statics and the store are put back and the input's state is entered
// anew (a login, then the battle's start and load), so an input reproduces from itself and that one start.
// Statics outside the store and the battle that no test resets either (a screen's remembered tab, say) may carry
// over from one input to the next.
//
// Input: byte 0 the starting state (modulo the four). Then one entry after another, each
//   byte 0     bit 0: the connection (0 the game server, 1 the second server); bits 1-3: frames to run after it;
//              bit 4: an event on that connection instead of a message, bits 5-6 its kind (the server closes
//              it, the next connects are refused, the next are accepted)
//   bytes 1-2  main, sub: the handler with these numbers, else the next one in that connection's table
//   bytes 3-4  payload length, little endian, cut to the bytes left
//   then the payload.
// At the process's end one line "fuzz-stats: handler_states: ..." gives the inputs, their pace, how many came up
// in each state and the messages handed to the handlers there; with HANDLER_STATES_WHY=1 a state that did not come
// up says which step failed, with the client's log.

#include "app/BattleLog.h"
#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"
#include "net/NetMsgTable.h"
#include "net/NetTestUtil.h"
#include "net/QEVSocket.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "stage/GStageMgr.h"
#include "support/app/StoreCopy.h"
#include "support/battle/BattleRig.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SampleBattle.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

enum class Start : std::uint8_t { LoggedIn, StageLoading, StageRunning, CoopRunning };
constexpr std::uint8_t kStarts = 4;
constexpr std::array<const char*, kStarts> kStartNames{"logged in", "stage loading", "stage running", "co-op running"};
constexpr std::array<int, 8> kFramesAfter{0, 1, 2, 3, 5, 10, 50, 250};
constexpr int kFramesAtTheEnd = 50;
constexpr int kLoadFrames = 600;
// Into the stage battle when the messages begin.
constexpr int kFramesIntoTheBattle = 20;
constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr std::uint32_t kMe = 100001;

struct Stats {
    std::chrono::steady_clock::time_point first{};
    std::uint64_t inputs = 0;
    std::array<std::uint64_t, kStarts> tried{}, cameUp{}, messages{};
    std::uint64_t refused = 0, events = 0;
};

Stats& stats() {
    static Stats s;
    return s;
}

void PrintStats() {
    const Stats& s = stats();
    if (s.inputs == 0) return;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.first).count();
    std::fprintf(stderr, "fuzz-stats: handler_states: %llu inputs in %.1f s (%.1f a second);",
                 static_cast<unsigned long long>(s.inputs), secs, secs > 0 ? s.inputs / secs : 0.0);
    for (std::size_t i = 0; i < kStarts; ++i)
        std::fprintf(stderr, " %s %llu of %llu up, %llu messages;", kStartNames[i],
                     static_cast<unsigned long long>(s.cameUp[i]), static_cast<unsigned long long>(s.tried[i]),
                     static_cast<unsigned long long>(s.messages[i]));
    std::fprintf(stderr, " %llu refused as cut short, %llu connection events\n",
                 static_cast<unsigned long long>(s.refused), static_cast<unsigned long long>(s.events));
}

// The client as it stands once its tables and content are in: one per process, never destroyed (the process
// ends with it, and the engine's own statics may go first).
struct Client {
    battlerig::BattleRig rig;
    std::unordered_set<const engine::SceneObject*> baseObjects;
    std::optional<support::app::StoreCopy> store;

    Client() {
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        if (!battlerig::InstallSampleContent(rig.engine())) return;
        rig.Step();
        for (engine::Scene* scene : engine::scene::scenes().loaded())
            if (scene != nullptr)
                for (const engine::SceneObject* root : scene->roots()) baseObjects.insert(root);
        store.emplace();
    }

    // Everything the last input left goes: its frame tasks, its objects, its battle, its store.
    void PutBack() {
        // The player data handler keeps a broken login run's mark for the process, by the connection's serial,
        // which the next input's new connection shares: a section 0 on the old connection ends that run (what it
        // does besides goes with the rest below).
        if (auto* game = dynamic_cast<QEVProtocol*>(GData::mQEVSocket.get())) {
            const std::array<std::uint8_t, 1> section{0};
            PacketData end;
            end.PushBytes(section);
            game->NetMsg_002_003(end);
        }
        FrameTaskManager::StopAllFrameTaskEx();
        std::vector<engine::SceneObject*> left;
        for (engine::Scene* scene : engine::scene::scenes().loaded())
            if (scene != nullptr)
                for (engine::SceneObject* root : scene->roots())
                    if (!baseObjects.contains(root)) left.push_back(root);
        for (engine::SceneObject* object : left) engine::scene::destroyImmediate(object);
        rig.Step();
        battlerig::ResetBattleState();
        ConnectBattle::ResetState();
        net_test::ResetNetState();
        GStageMgr::StageID = 0;
        GStageMgr::mNowInBattle = false;
        store->Restore();
        rig.engine().log().clear();
        rig.Log().clear();
    }
};

Client* TheClient() {
    static Client* client = [] {
        std::atexit(PrintStats);
        return new Client;
    }();
    return client->store ? client : nullptr;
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

// The input's starting state entered from the logged-out client: null when it came up, else the step that failed.
const char* Enter(Start start, battlerig::BattleRig& rig, peers::BattleRoadClient& client,
                  peers::SecondServerLink& link) {
    client.LogIn(peers::SixCardPlayer(u"Ann"));
    // The road answers what entering the game asks (the gacha state), which the second server's log waits for.
    client.Exchange();
    GData::mPlayerLoginInfo.playerID = kMe;
    if (!GData::mIsLoginServer) return "the login";
    if (!link.Connect()) return "the second server's connect";
    GData::mRandomSeed.seed(5);
    rig.SetDeltas(22222, 22222);
    switch (start) {
        case Start::LoggedIn: return nullptr;
        case Start::StageLoading:
            return battlerig::AskRoadStageBattle(client, kBattle, kStage) ? nullptr : "the stage battle's start";
        case Start::StageRunning:
            if (!battlerig::AskRoadStageBattle(client, kBattle, kStage)) return "the stage battle's start";
            if (!battlerig::OpenRoadStageBattle(rig, client, kLoadFrames)) return "the stage battle's load";
            rig.Step(kFramesIntoTheBattle);
            client.Exchange();
            return BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd ? nullptr : "the stage battle's run";
        case Start::CoopRunning:
            link.Deliver(120, 13, CoopStart());
            return ConnectBattle::IsConnectBattleing() ? nullptr : "the co-op battle's start";
    }
    return "no such state";
}

void Run(std::span<const std::uint8_t> input) {
    Client* c = TheClient();
    check(c != nullptr);
    Stats& s = stats();
    if (s.inputs++ == 0) s.first = std::chrono::steady_clock::now();
    fuzz::Input in(input);
    const auto start = static_cast<Start>(in.next() % kStarts);
    const auto at = static_cast<std::size_t>(start);
    ++s.tried[at];
    c->PutBack();
    battlerig::BattleRig& rig = c->rig;
    engine::testkit::TestEngine& t = rig.engine();
    peers::BattleRoad road;
    peers::BattleRoadClient client(t, road);
    peers::SecondServerLink link{t};
    if (const char* failed = Enter(start, rig, client, link)) {
        // HANDLER_STATES_WHY=1: why a state did not come up, with the client's log.
        if (std::getenv("HANDLER_STATES_WHY") != nullptr)
            std::fprintf(stderr, "%s: %s failed\n%s\n", kStartNames[at], failed, t.log().dump().c_str());
        return;
    }
    ++s.cameUp[at];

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
            ++s.events;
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
        ++s.messages[at];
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
        s.refused += refused;
        if (refused && !BattleSettled(BattlePhaseCtrl::BattlePhase) && !BattleSettled(phaseBefore))
            check(StoreAndBattle() == before);
        rig.Step(framesAfter);
        client.Exchange();
    }
    rig.Step(kFramesAtTheEnd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run(std::span<const std::uint8_t>(data, size));
    return 0;
}
