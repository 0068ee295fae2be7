// A co-op battle the whole way through the test room server, in one thread: this client logs in to the game
// server's battle road and to the room server over the engine's fake network, opens a room that a second player
// joins, starts the battle as the room screen will, loads it on its screen and fights it on auto play to its end.
// The second player is scripted on the wire: it loads, answers every round with a hit of its own and the turn end
// of a copy that agrees with this client's, and reads what reaches it with the servers' codec. After every enemy
// state the server sends, this client's enemies hold what the state says; a tap lock reaches the other player; the
// game server's reward is fetched and the room's page opens. Everything sent either way is kept, and one seed plays
// the same battle again. This client's connection lost mid-round is made again and the battle resumed, or, with the
// resume refused, played on alone to the lobby. When this client is away the second player rolls the enemies and
// reports the end its copy reaches.

#include "app/Secrets.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiReach.h"
#include "net/handlers/LURProtocol.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/GameClockDriver.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRanking.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ConnectBattleEndToEndTest_cpp {

using Server = peers::CoopRoomServer;
using Reply = peers::ServerPeer::Reply;

constexpr const char* kHost = "room.test";
constexpr std::uint16_t kPort = 5174;
constexpr std::uint32_t kBea = 900002;
constexpr std::uint16_t kConnectStage = 7;
constexpr std::uint32_t kBattleSN = 81001;
constexpr std::int32_t kBeaDamage = 40;
constexpr int kLoadFrames = 900;
constexpr int kBattleFrames = 60000;

// Six sample cards of a level that beats the sample monsters, all in team 1 (the team in use).
peers::LoginData Player() { return peers::SixCardPlayer(u"Ann"); }

struct Frame {
    std::size_t seat = 0;
    bool fromClient = false;
    std::uint8_t main = 0, sub = 0;
    std::vector<std::uint8_t> payload;
    bool operator==(const Frame&) const = default;
};

// The room server's two seats in one thread: seat 0 is this client's second-server socket on the fake network,
// seat 1 the scripted second player. Every exchange hands what the client wrote to the server, lets the second
// player answer what reached it, and delivers what the server sent the client, in the order it was sent.
class RoomPump {
public:
    RoomPump(engine::testkit::TestEngine& t, Server& server) : t_(t), server_(server) {
        server_.SetOutbox([this](std::size_t seat, const Reply& f) { outbox_[seat].push_back(f); });
    }

    bool Connect() {
        t_.net().endpoint(kHost, kPort).accept();
        socket_ = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        GData::mLURSocket = socket_;
        socket_->SocketConnect(kHost, kPort);
        if (!t_.stepUntil([&] { return socket_->Connected(); }, 20)) return false;
        // The greeting every accepted connection starts with.
        Deliver({{1, 1, {}}});
        return t_.stepUntil(
            [&] {
                Exchange();
                return socket_->NowIsLogin() && GData::mFirstChatLogReceived && !socket_->IsWaitServer();
            },
            200);
    }

    // The second player's own request.
    void BeaSends(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        frames_.push_back({1, true, main, sub, payload});
        for (const Reply& r : server_.Request(1, Client(main, sub, payload))) outbox_[1].push_back(r);
        Settle();
    }

    // This client's connection lost as a broken link loses it; the server hands the role on as it does.
    void Drop() {
        server_.ResetSeat(0);
        t_.net().endpoint(kHost, kPort).peer().close();
        Settle();
    }

    void Exchange() {
        auto& endpoint = t_.net().endpoint(kHost, kPort);
        // A connection made again starts with the greeting, as every accepted one does.
        if (endpoint.acceptedCount() > accepted_) {
            accepted_ = endpoint.acceptedCount();
            if (accepted_ > 1) Deliver({{1, 1, {}}});
        }
        auto peer = endpoint.peer();
        const Secrets& s = Secrets::Get();
        const auto sent =
            wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY)).feed(peer.written());
        peer.clearWritten();
        for (const wire::ClientFrame& f : sent) {
            frames_.push_back({0, true, f.main, f.sub, f.payload});
            for (const Reply& r : server_.Request(0, f)) outbox_[0].push_back(r);
            // The second player's copy of the enemies agrees with this client's: its turn end is the same.
            if (f.main == 120 && f.sub == 17 && beaPlays_) beaTurnEnds_.push_back(f.payload);
        }
        Settle();
        std::vector<Reply> toClient(outbox_[0].begin(), outbox_[0].end());
        outbox_[0].clear();
        Deliver(toClient);
    }

    // What reached the second player, in order.
    std::vector<Frame> BeaGot(std::uint8_t main, std::uint8_t sub) const {
        std::vector<Frame> out;
        for (const Frame& f : frames_)
            if (f.seat == 1 && !f.fromClient && f.main == main && f.sub == sub) out.push_back(f);
        return out;
    }
    std::size_t ClientSent(std::uint8_t main, std::uint8_t sub) const {
        std::size_t n = 0;
        for (const Frame& f : frames_) n += f.seat == 0 && f.fromClient && f.main == main && f.sub == sub;
        return n;
    }
    const std::vector<Frame>& Frames() const { return frames_; }
    bool BeaRolls() const { return beaRolls_; }
    LURProtocol* Socket() const { return socket_; }
    // The enemy states delivered to this client since the last call.
    std::vector<Server::TurnEnd> TakeStates() { return std::exchange(states_, {}); }

private:
    static wire::ClientFrame Client(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        wire::ClientFrame f;
        f.main = main;
        f.sub = sub;
        f.payload = payload;
        f.signatureMatchesPayload = true;
        return f;
    }

    void Deliver(const std::vector<Reply>& frames) {
        if (frames.empty()) return;
        std::vector<std::uint8_t> bytes;
        for (const Reply& f : frames) {
            frames_.push_back({0, false, f.main, f.sub, f.payload});
            if (f.main == 120 && f.sub == 18)
                if (auto state = Server::ReadTurnEndState(f.payload)) states_.push_back(*state);
            const auto framed = wire::serverFrame(f.main, f.sub, f.payload);
            bytes.insert(bytes.end(), framed.begin(), framed.end());
        }
        wire::scramble(bytes, Secrets::Get().COMMAND_XOR_BYTE);
        t_.net().endpoint(kHost, kPort).peer().deliver(bytes);
    }

    // The second player answers what reached it until nothing more comes.
    void Settle() {
        for (int guard = 0; guard < 64 && (!outbox_[1].empty() || !beaTurnEnds_.empty()); ++guard) {
            std::deque<Reply> got;
            got.swap(outbox_[1]);
            std::vector<std::vector<std::uint8_t>> turnEnds;
            turnEnds.swap(beaTurnEnds_);
            for (const Reply& f : got) {
                frames_.push_back({1, false, f.main, f.sub, f.payload});
                BeaReacts(f);
            }
            for (const auto& payload : turnEnds) BeaRequest(120, 17, payload);
        }
    }

    void BeaRequest(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        frames_.push_back({1, true, main, sub, payload});
        for (const Reply& r : server_.Request(1, Client(main, sub, payload))) outbox_[1].push_back(r);
    }

    void BeaReacts(const Reply& f) {
        if (f.main != 120) return;
        switch (f.sub) {
            case 13:
                beaPlays_ = true;
                BeaRequest(120, 25, {});
                break;
            case 16: {
                // This client's round result: the second player's own, one hit on the first enemy still standing.
                BeaRequest(120, 15, Server::WriteAttackBuff({{lastState_.FirstStanding(), -kBeaDamage, {}}}));
                break;
            }
            case 18:
                if (auto state = Server::ReadTurnEndState(f.payload)) lastState_ = *state;
                break;
            case 3: {
                // A member left: the third id names who rolls now.
                wire::Reader r(f.payload);
                r.i32();
                r.i32();
                beaRolls_ = static_cast<std::uint32_t>(r.i32()) == kBea;
                break;
            }
            default: break;
        }
    }

    engine::testkit::TestEngine& t_;
    Server& server_;
    LURProtocol* socket_ = nullptr;
    std::deque<Reply> outbox_[2];
    std::vector<std::vector<std::uint8_t>> beaTurnEnds_;
    int accepted_ = 0;
    bool beaRolls_ = false;
    std::vector<Frame> frames_;
    std::vector<Server::TurnEnd> states_;
    Server::TurnEnd lastState_;
    bool beaPlays_ = false;
};

// The road of one run: the whole battle on one connection, or this client's connection lost in the players'
// second round and made again, with the resume accepted or refused.
enum class Road { Whole, DropAndResume, DropRefused };

struct Outcome {
    bool screenLoaded = false;
    // The resume's answers (120,37), by their code.
    std::vector<std::uint8_t> resumeCodes;
    bool wentOnAlone = false;
    // The page the battle ended on: "room", "lobby" or none.
    std::string page;
    bool lockReached = false;
    // The other player's lock (120,35) as this client read it.
    bool partnerLockRead = false;
    bool ended = false;
    std::uint8_t endResult = 0;
    std::uint8_t rewardResult = 0;
    std::size_t rewards = 0;
    int states = 0;
    // Enemy states after which this client's enemies held something else, as "slot:hp" lists.
    std::vector<std::string> disagreements;
    std::uint64_t digest = 0;
    std::vector<Frame> roomFrames;
    std::vector<peers::BattleRoadClient::Frame> gameFrames;
};

// One enemy digest: "slot:hp" per enemy. This client's is what it read and put on its enemies (HP as read, and
// down exactly where the state has HP 0: the next round's start may move a living enemy's HP on the same frame).
std::string ClientEnemies() {
    std::ostringstream out;
    for (const TConnectTurnEnd::Enemy& e : ConnectBattle::mReceived.turnEnd.enemies) {
        const bool down = BattleSys::EnemyTeam[e.slot - 1u].Hp_Now <= 0;
        out << +e.slot << ":" << e.hpNow << (down != (e.hpNow <= 0) ? "(down differs)" : "") << " ";
    }
    return out.str();
}
std::string StateEnemies(const Server::TurnEnd& state) {
    std::ostringstream out;
    for (const Server::TurnEnd::Enemy& e : state.enemies) out << +e.slot << ":" << e.hpNow << " ";
    return out.str();
}

// The screen drawn by the capture backend, written at the moments worth looking at: both players' lock marks, the
// wait counter for the other player's result, and the other player's dash-in with its banner, then its hit.
struct Shots {
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
    std::vector<std::string> saved;
    bool lockMarks = false;  // both marks were up when the lock capture was taken
    // Per colour kind, the mark's tint differs from the colour its players' names are written in.
    std::vector<std::string> markColourMisses;
    int bannerFrame = -1;
    bool waitShown = false;
    // The chat window opened by its tap, the stickers the bubbles over the field show, and this player's sticker as
    // the other player received it (its sender and number).
    bool chatWindow = false;
    int chatBubbles = 0;
    std::optional<std::pair<std::uint32_t, std::uint16_t>> chatRelayed;
    std::uint32_t me = 0;

    void Save(const char* name) {
        const std::string path = engine::testkit::saveCapture(*capture, name);
        if (!path.empty()) saved.push_back(name);
    }
};

bool ActiveNow(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

Outcome Play(std::uint64_t seed, Road road = Road::Whole, Shots* shots = nullptr) {
    battlerig::BattleRig rig([shots](engine::EngineConfig& c) {
        if (!shots) return;
        c.renderBackend = shots->capture;
        c.loadFont = true;
    });
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(rig.engine(), true)) return out;
    Server server({{u"Ann", 20, 1}, {u"Bea", 18, 2}});
    peers::battlewire::PveBlock block = battlerig::SampleSixWave(1);
    block.battleSN = kBattleSN;
    server.SetBattleBlock(block);
    server.SetBattles({kConnectStage});
    peers::BattleRoad game;
    // The heart-beat the game connection keeps once the second server is in use; it wants no answer.
    game.AddAnswer(1, 8, [](const wire::ClientFrame&) { return std::vector<Reply>{}; });
    game.AddAnswer(120, 14, [&server](const wire::ClientFrame& f) { return server.OnGameReward(f); });
    peers::BattleRoadClient client(rig.engine(), game);
    client.LogIn(Player());
    GData::mRandomSeed.seed(seed);
    rig.engine().engineRandom().seed(seed);
    rig.SetDeltas(22222, 22222);
    TConnectBattle stage;
    stage.id = kConnectStage;
    GData::mConnectBattleDic[kConnectStage] = stage;

    RoomPump room(rig.engine(), server);
    EXPECT_TRUE(room.Connect()) << "the room server's login";
    const std::uint32_t me = GData::mPlayerLoginInfo.playerID;
    room.BeaSends(1, 1, wire::Writer().text(u"bea").u32(kBea).u8(0).u8(0).bytes());
    const auto pump = [&](int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames && !done(); ++i) {
            rig.Step();
            client.Exchange();
            room.Exchange();
        }
        return done();
    };
    // This client opens the room; the second player joins it.
    GFunction::AskConnOpenRoom(0, kConnectStage, EConnBattRequire::All, u"", u"");
    EXPECT_TRUE(pump(50, [&] { return GData::mConnRoomID != 0 && !room.Socket()->IsWaitServer(); }));
    room.BeaSends(120, 5, wire::Writer().i32(static_cast<std::int32_t>(GData::mConnRoomID)).text(u"").bytes());
    pump(5, [] { return false; });
    EXPECT_EQ(server.Members(GData::mConnRoomID), (std::vector<std::uint32_t>{me, kBea}));

    // The host's start, as the room screen sends it; the screen loads the battle and its own load starts it.
    PacketData start(true);
    start.SendMsg(120, 12, false);
    out.screenLoaded = pump(
        kLoadFrames, [] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete; });
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    if (!out.screenLoaded) {
        ADD_FAILURE() << "the battle screen never loaded\n" << rig.engine().log().dump();
        return out;
    }
    // In this client's first round the player taps an enemy: the lock goes to the other player.
    EXPECT_TRUE(pump(600, [] { return BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase; }))
        << "the players' first round";
    std::uint8_t target = 0;
    for (std::uint8_t stand = 6; stand < 24 && target == 0; ++stand)
        if (BattleSys::isCharExist(stand) && BattleSys::mMecaCtrlDic.contains(stand)) target = stand;
    if (target != 0) {
        rig.engine().input().tap(engine::widgets::pressPoint(BattleSys::mMecaCtrlDic.at(target)->object()).screen);
        pump(3, [] { return false; });
        // The other player locks another enemy (or the same one when it stands alone).
        std::uint8_t other = target;
        for (std::uint8_t stand = target + 1; stand < 24 && other == target; ++stand)
            if (BattleSys::isCharExist(stand) && BattleSys::mMecaCtrlDic.contains(stand)) other = stand;
        room.BeaSends(120, 35, wire::Writer().u8(other).bytes());
        pump(3, [] { return false; });
        out.partnerLockRead =
            ConnectBattle::mReceived.lastLockPlayer == kBea && ConnectBattle::mReceived.lastLockStand == other;
        if (shots && UI_Battle::IsExist()) {
            const UI_Battle& s = *UI_Battle::Inst();
            shots->lockMarks =
                ActiveNow(s.mInputPanel.mDottedline_Target[0].get()) &&
                ActiveNow(
                    s.mInputPanel
                        .mDottedline_Target[static_cast<std::size_t>(std::clamp(GFunction::getColorKind(kBea), 0, 4))]
                        .get());
            for (std::size_t kind = 0; kind < s.mInputPanel.mDottedline_Target.size(); ++kind) {
                std::string_view code = BattleConst::CONNECT_COLOR[kind];
                code.remove_prefix(1);
                code.remove_suffix(1);
                engine::Color want = engine::Color::white;
                // This client's own mark keeps the sprite's own colour; the partners' take theirs.
                if (kind != 0) engine::Color::fromHex(code, want);
                const auto* sprite = s.mInputPanel.mDottedline_Target[kind]->getComponent<engine::Sprite>();
                if (!sprite || sprite->color() != want)
                    shots->markColourMisses.push_back("kind " + std::to_string(kind) + ": " +
                                                      (sprite ? sprite->color().toString() : "no sprite"));
            }
            shots->Save("coop_lock_marks");
            // The stand-in mark is teal, so kind 1's cyan sits close to this client's own mark: the other kinds
            // of a fuller room, each on an enemy of its own, show the marks apart.
            int kind = 2;
            for (std::uint8_t stand = 6; stand < 24 && kind <= 4; ++stand)
                if (stand != target && stand != other && BattleSys::mMecaCtrlDic.contains(stand))
                    UI_Battle::UIport_ConnectLock(kind++, stand);
            pump(1, [] { return false; });
            shots->Save("coop_lock_mark_colours");
            // Three stickers over the field: this player's, chosen by taps in the chat window, and two of the other
            // player's, relayed by the room server.
            const auto tapAt = [&](engine::SceneObject* o) {
                if (!o) return;
                rig.engine().input().tap(engine::widgets::pressPoint(*o).screen);
                pump(3, [] { return false; });
            };
            UI_Battle& screen = *UI_Battle::Inst();
            shots->me = me;
            tapAt(screen.mChatPanel.mChatIconObj.get());
            shots->chatWindow = ActiveNow(screen.mChatPanel.mChatWindowObj.get());
            tapAt(screen.mChatPanel.mChatWindowObj ? screen.mChatPanel.mChatWindowObj->findDescendant("MainTexture2")
                                                   : nullptr);
            room.BeaSends(120, 33, wire::Writer().u16(5).bytes());
            room.BeaSends(120, 33, wire::Writer().u16(9).bytes());
            pump(10, [] { return false; });
            for (const auto& bubble : screen.mChatPanel.mChatShowObj)
                shots->chatBubbles += ActiveNow(bubble.get()) ? 1 : 0;
            shots->Save("coop_chat_bubbles");
            if (const std::vector<Frame> chats = room.BeaGot(120, 33); !chats.empty()) {
                wire::Reader r(chats.back().payload);
                const auto who = static_cast<std::uint32_t>(r.i32());
                const auto sticker = r.u16();
                if (!r.failed() && r.remaining() == 0) shots->chatRelayed = std::pair{who, sticker};
            }
        }
        const std::vector<Frame> locks = room.BeaGot(120, 35);
        if (!locks.empty()) {
            wire::Reader r(locks.back().payload);
            const auto who = static_cast<std::uint32_t>(r.i32());
            const std::uint8_t stand = r.u8();
            out.lockReached = !r.failed() && r.remaining() == 0 && who == me && stand == target;
        }
    }
    BattleSys::clickAIBtn(1);

    std::deque<Server::TurnEnd> pending;
    bool dropped = false;
    bool beaEnded = false;
    for (int frames = 0; frames < kBattleFrames && out.page.empty(); ++frames) {
        if (road != Road::Whole && !dropped && room.ClientSent(120, 15) >= 2) {
            if (road == Road::DropRefused) server.RefuseRestore();
            room.Drop();
            dropped = true;
        }
        rig.Step();
        if (shots && UI_Battle::IsExist()) {
            const UI_Battle& s = *UI_Battle::Inst();
            if (!shots->waitShown && ActiveNow(s.mSystemLinePanel.mInfo_WaitTime.get())) {
                shots->waitShown = true;
                shots->Save("coop_wait_counter");
            }
            if (shots->bannerFrame < 0 && ActiveNow(s.mMessagePanel.ConnectAttackSup.rootObject.get()))
                shots->bannerFrame = frames;
            if (shots->bannerFrame >= 0 && frames == shots->bannerFrame + 8) shots->Save("coop_partner_dash_in");
            if (shots->bannerFrame >= 0 && frames == shots->bannerFrame + 30) shots->Save("coop_partner_hit");
        }
        // Rolling the enemies, the second player reports the end its copy reached, which is this client's while
        // this client is still in the battle.
        if (room.BeaRolls() && !beaEnded && ConnectBattle::mWaitBattleEndTime > 0 &&
            BattleSys::mBattleMode == ConnectBattle::MODE_CONNECT) {
            room.BeaSends(120, 14, wire::Writer().u8(ConnectBattle::mEndIsWin ? 1 : 0).u32(kBattleSN).bytes());
            beaEnded = true;
        }
        out.wentOnAlone = out.wentOnAlone || BattleSys::mBattleMode == ConnectBattle::MODE_CONNECT_OUT;
        // A state is compared on the frame this client has read it, before the next round's start moves on.
        const TConnectTurnEnd& read = ConnectBattle::mReceived.turnEnd;
        while (!pending.empty() && pending.front().side == read.side && pending.front().wave == read.wave &&
               pending.front().totalTurn == read.totalTurn) {
            ++out.states;
            if (ClientEnemies() != StateEnemies(pending.front()))
                out.disagreements.push_back(std::to_string(out.states) + " side " + std::to_string(read.side) +
                                            " turn " + std::to_string(read.totalTurn) + ": " + ClientEnemies() + "/ " +
                                            StateEnemies(pending.front()));
            pending.pop_front();
        }
        if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin) BattleSys::clickAIBtn(1);
        UI_Battle::OnFinishViewTouch();
        // The player taps the damage ranking away, then the finish screen on through its pages.
        if (UI_TeamFightRanking::IsExist() && UI_TeamFightRanking::Inst()->IsLoaded() && frames % 30 == 0)
            UI_TeamFightRanking::Inst()->clickedBackground();
        if (UI_BattleFinish::IsExist() && frames % 30 == 0) UI_BattleFinish::Inst()->OnTouch();
        client.Exchange();
        room.Exchange();
        for (const Server::TurnEnd& state : room.TakeStates()) pending.push_back(state);
        if (!UI_Battle::IsExist())
            out.page = UI_TeamFightRoom::IsExist() ? "room" : UI_TeamFightMain::IsExist() ? "lobby" : "";
    }
    if (!pending.empty()) ADD_FAILURE() << pending.size() << " enemy states never read";
    out.ended = ConnectBattle::mIsConnectBattleFinish;
    out.endResult = ConnectBattle::mReceived.endResult;
    out.rewardResult = ConnectBattle::mReceived.rewardResult;
    out.rewards = ConnectBattle::mReceived.rewards.size();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    if (out.page.empty()) ADD_FAILURE() << "the battle never ended on a page\n" << rig.engine().log().dump();
    for (const Frame& f : room.Frames())
        if (f.seat == 0 && !f.fromClient && f.main == 120 && f.sub == 37 && !f.payload.empty())
            out.resumeCodes.push_back(f.payload[0]);
    out.digest = rig.Log().digest();
    out.roomFrames = room.Frames();
    out.gameFrames = client.Frames();
    return out;
}

TEST(ConnectBattleEndToEndTest, TwoPlayersFightACoopBattleThroughTheRoomServerToItsRewardAndOneSeedPlaysItAgain) {
    const Outcome first = Play(5);
    ASSERT_TRUE(first.screenLoaded);
    EXPECT_TRUE(first.lockReached) << "the tap lock (120,35) reached the other player with this client's id";
    EXPECT_TRUE(first.partnerLockRead) << "the other player's lock reached this client with its id";
    EXPECT_TRUE(first.ended);
    EXPECT_EQ(first.endResult, 1) << "won";
    EXPECT_EQ(first.rewardResult, 1);
    EXPECT_EQ(first.rewards, 1u);
    EXPECT_EQ(first.page, "room");
    EXPECT_TRUE(first.resumeCodes.empty());
    EXPECT_GE(first.states, 2) << "at least one round of each side closed by the server";
    for (const std::string& d : first.disagreements) ADD_FAILURE() << d;

    const Outcome second = Play(5);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.roomFrames, second.roomFrames) << "the same bytes to and from the room server";
    EXPECT_EQ(first.gameFrames, second.gameFrames);
}

TEST(ConnectBattleEndToEndTest, ALostConnectionResumesTheBattleOrWhenTheResumeIsRefusedGoesOnAloneToTheLobby) {
    struct Row {
        const char* name;
        Road road;
        std::vector<std::uint8_t> resumeCodes;
        bool alone;
        std::uint8_t rewardResult;
        const char* page;
    };
    const Row rows[] = {
        {"resumed", Road::DropAndResume, {0}, false, 1, "room"},
        {"refused", Road::DropRefused, {1}, true, 0, "lobby"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome out = Play(5, row.road);
        ASSERT_TRUE(out.screenLoaded);
        EXPECT_EQ(out.resumeCodes, row.resumeCodes);
        EXPECT_EQ(out.wentOnAlone, row.alone);
        EXPECT_EQ(out.rewardResult, row.rewardResult);
        EXPECT_EQ(out.page, row.page);
        for (const std::string& d : out.disagreements) ADD_FAILURE() << d;
    }
}

// Opens build/<preset>/captures/coop_lock_marks.png, coop_lock_mark_colours.png, coop_chat_bubbles.png,
// coop_wait_counter.png,
// coop_partner_dash_in.png and coop_partner_hit.png.
TEST(ConnectBattleEndToEndTest, TheScreenShowsBothLockMarksTheWaitCounterAndThePartnersDashIn) {
    Shots shots;
    const Outcome out = Play(5, Road::Whole, &shots);
    ASSERT_TRUE(out.screenLoaded);
    EXPECT_TRUE(shots.lockMarks) << "this client's mark and the other player's, in its own colour";
    EXPECT_TRUE(shots.markColourMisses.empty()) << ::testing::PrintToString(shots.markColourMisses);
    EXPECT_TRUE(shots.waitShown) << "the wait counter while the other player's result is awaited";
    EXPECT_GE(shots.bannerFrame, 0) << "the other player's banner as its hit is replayed";
    EXPECT_TRUE(shots.chatWindow) << "the chat window opened by a tap on its button";
    EXPECT_EQ(shots.chatBubbles, 3) << "this player's sticker and the other player's two, each in a bubble";
    EXPECT_EQ(shots.chatRelayed, (std::pair<std::uint32_t, std::uint16_t>{shots.me, 3}))
        << "the third sticker of the window, sent under this player's id";
    EXPECT_EQ(shots.saved, (std::vector<std::string>{"coop_lock_marks", "coop_lock_mark_colours", "coop_chat_bubbles",
                                                     "coop_wait_counter", "coop_partner_dash_in", "coop_partner_hit"}));
    EXPECT_EQ(out.page, "room");
}

}  // namespace ConnectBattleEndToEndTest_cpp
