// One headless client of a co-op battle, for runs of several client processes against coop_room_server (the
// client's state is static, so each player needs a process of its own). It logs in on a game peer of its own, in
// this process, over the engine's in-memory network, and to the room server over a real loopback socket; the host
// opens a room and, once the other player has joined, sends the battle start as the room screen will; the other
// player finds the room in the room list and joins it. The battle is played as a person plays it: the auto button,
// the finish screen's touch area and the message boxes are pressed through the input system where they are shown.
//
// What it prints on standard output, one line each, for the test that compares two of them:
//   state N side S wave W turn T: SLOT:HP ...   after every enemy state (120,18) this client read, its enemies
//   holding   once its Nth round result is sent (--hold-after-results N): it stops stepping, the host until a
//             line "go" comes on standard input, the other player until the room server drops its connection, so
//             that the drop comes at one moment of the battle, with neither player's round ended
//   resume answered C   the room server's answer to this client's resume (120,37), by its code
//   resume reported     this client's word that it has taken the battle back (120,38) is sent
//   result end=E reward=R rewards=K page=P alone=A resumes=C...   at the end
// It ends with 0 once the battle has ended on a page; 1 when the battle went wrong (an enemy state this client did
// not take as the server sent it, a frame bound reached, no page), 2 for bad options.
//
// Time: the co-op waits run on real time, which this client's engine takes from its frames. Frames stepped while
// the other process is still playing would run a wait out that a person's client never would, so while a reply or
// the other player's move is awaited each frame first waits (poll) for the room server's next bytes, a short while
// at most. Everything else steps as fast as it goes.

#include "app/Secrets.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/net/Socket.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "net/handlers/LURProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/BattleWire.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRanking.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Server = peers::CoopRoomServer;
using Reply = peers::ServerPeer::Reply;

constexpr std::uint16_t kConnectStage = 7;
constexpr std::uint32_t kBattleSN = 81001;
constexpr std::int64_t kFrameMicros = 22222;
// Bounds in frames: the lobby (log-in, room, start) and the battle to its page.
constexpr int kLobbyFrames = 20000;
constexpr int kBattleFrames = 80000;
// The longest a frame waits for the room server's next bytes while something is awaited.
constexpr int kWaitPollMillis = 20;
// The longest the client holds for the drop it asked for.
constexpr auto kHoldBound = std::chrono::seconds(180);

struct Options {
    std::string name = "Ann";
    std::uint32_t playerId = 0;
    std::uint16_t port = 0;
    bool host = false;
    std::uint64_t seed = 5;
    int holdAfterResults = 0;
};

void printHelp(std::FILE* out) {
    std::fputs(
        "usage: coop_client --port PORT --id PLAYER_ID [--host] [--name NAME] [--seed N] [--hold-after-results N]\n"
        "  --port PORT              the room server's port of this player's seat (on 127.0.0.1)\n"
        "  --id PLAYER_ID           this player's id, one per player of the room\n"
        "  --host                   open the room and start the battle once another player has joined\n"
        "  --name NAME              the player's name (default Ann)\n"
        "  --seed N                 the rules' and the engine's random seed (default 5)\n"
        "  --hold-after-results N   print \"holding\" once the Nth round result is sent and wait before going on:\n"
        "                           the host for a line \"go\" on standard input, the other player for the room\n"
        "                           server to drop its connection\n",
        out);
}

// ---- the room server's bytes, read beside the client ----

// Every byte of the room connection both ways, cut into frames with the servers' own codec, so that what the
// client is told and what it says can be checked against what it does.
struct RoomTap {
    std::vector<wire::ClientFrame> sent;
    std::vector<Reply> received;
    std::size_t sentSeen = 0;
    std::size_t receivedSeen = 0;
    std::vector<std::uint8_t> pending;  // unscrambled bytes of an unfinished server frame
    std::unique_ptr<wire::ClientFrameCutter> cutter;
    int descriptor = -1;
    bool broken = false;

    void Connected(int fd) {
        descriptor = fd;
        pending.clear();
        const Secrets& s = Secrets::Get();
        cutter =
            std::make_unique<wire::ClientFrameCutter>(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY));
    }
    void Received(const std::uint8_t* bytes, std::size_t n) {
        const std::size_t start = pending.size();
        pending.insert(pending.end(), bytes, bytes + n);
        wire::scramble(std::span<std::uint8_t>(pending).subspan(start), Secrets::Get().COMMAND_XOR_BYTE);
        std::size_t at = 0;
        while (pending.size() - at >= 6) {
            wire::Reader header(std::span<const std::uint8_t>(pending).subspan(at));
            const std::uint8_t b1 = header.u8();
            const std::uint8_t b2 = header.u8();
            const std::uint16_t length = header.u16();
            if (b1 != 0xDD || b2 != 0x90 || length < 6) {
                broken = true;
                pending.clear();
                return;
            }
            if (pending.size() - at < length) break;
            Reply r;
            r.main = pending[at + 4];
            r.sub = pending[at + 5];
            r.payload.assign(pending.begin() + static_cast<std::ptrdiff_t>(at + 6),
                             pending.begin() + static_cast<std::ptrdiff_t>(at + length));
            received.push_back(std::move(r));
            at += length;
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void Sent(std::span<const std::uint8_t> bytes) {
        if (!cutter) return;
        for (wire::ClientFrame& f : cutter->feed(bytes)) sent.push_back(std::move(f));
    }
    std::size_t CountSent(std::uint8_t main, std::uint8_t sub) const {
        std::size_t n = 0;
        for (const wire::ClientFrame& f : sent) n += f.main == main && f.sub == sub;
        return n;
    }
};

// The system's socket, with every byte copied to the tap.
class TappedSocket final : public engine::net::TcpSocket {
public:
    TappedSocket(int family, std::shared_ptr<RoomTap> tap) : socket_(family), tap_(std::move(tap)) {}

    void setReceiveBufferSize(int bytes) override { socket_.setReceiveBufferSize(bytes); }
    engine::net::SocketError connect(const engine::net::Address& address, std::uint16_t port,
                                     float timeoutSeconds) override {
        engine::net::SocketError e = socket_.connect(address, port, timeoutSeconds);
        // The connect runs on the main thread (the test engine's inline worker), so the tap is the main thread's.
        if (e.ok()) tap_->Connected(socket_.descriptor());
        return e;
    }
    bool connected() const override { return socket_.connected(); }
    int available() const override { return socket_.available(); }
    int receive(std::uint8_t* buffer, std::size_t max) override {
        const int n = socket_.receive(buffer, max);
        if (n > 0) tap_->Received(buffer, static_cast<std::size_t>(n));
        return n;
    }
    engine::net::SocketError sendAll(std::span<const std::uint8_t> bytes) override {
        tap_->Sent(bytes);
        return socket_.sendAll(bytes);
    }
    void shutdownBoth() override { socket_.shutdownBoth(); }
    void close() override { socket_.close(); }
    engine::net::SocketError lastError() const override { return socket_.lastError(); }

private:
    engine::net::PosixTcpSocket socket_;
    std::shared_ptr<RoomTap> tap_;
};

// The game peer's name on the in-memory network; every other host (the room server's loopback address) through
// the system, tapped.
class SplitSockets final : public engine::net::SocketFactory {
public:
    SplitSockets(std::shared_ptr<engine::net::SocketFactory> fake, std::shared_ptr<RoomTap> tap)
        : fake_(std::move(fake)), tap_(std::move(tap)) {}
    std::optional<engine::net::Address> resolve(std::string_view host) override {
        if (auto named = fake_->resolve(host)) return named;
        return engine::net::resolveFirst(host);
    }
    std::shared_ptr<engine::net::TcpSocket> createTcp(const engine::net::Address& address) override {
        if (!address.hasSockaddr()) return fake_->createTcp(address);
        return std::make_shared<TappedSocket>(address.family(), tap_);
    }

private:
    std::shared_ptr<engine::net::SocketFactory> fake_;
    std::shared_ptr<RoomTap> tap_;
};

// ---- reading ----

// This client's enemies as it took the state: HP as read, and down exactly where the state has HP 0 (the next
// round's start may move a living enemy's HP on the same frame).
std::string ClientEnemies() {
    std::string out;
    for (const TConnectTurnEnd::Enemy& e : ConnectBattle::mReceived.turnEnd.enemies) {
        const bool down =
            e.slot >= 1 && e.slot <= BattleSys::EnemyTeam.size() && BattleSys::EnemyTeam[e.slot - 1u].Hp_Now <= 0;
        out += fmt::format(" {}:{}{}", +e.slot, e.hpNow, down != (e.hpNow <= 0) ? "(down differs)" : "");
    }
    return out;
}
std::string StateEnemies(const Server::TurnEnd& state) {
    std::string out;
    for (const Server::TurnEnd::Enemy& e : state.enemies) out += fmt::format(" {}:{}", +e.slot, e.hpNow);
    return out;
}

bool Shown(std::string_view path, engine::SceneObject* root) {
    const engine::SceneObject* o = engine::widgets::findPath(path, root);
    return o && o->activeInHierarchy();
}

// ---- the client ----

class CoopClient {
public:
    explicit CoopClient(const Options& o)
        : options_(o),
          tap_(std::make_shared<RoomTap>()),
          rig_([this](engine::EngineConfig& c) { c.sockets = std::make_shared<SplitSockets>(c.sockets, tap_); }),
          player_(rig_.engine().engine().inputQueue(), 60.0) {}

    int Run() {
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        if (!battlerig::InstallSampleContent(rig_.engine(), true)) return Fail("the sample content did not install");
        // The heart-beat the game connection keeps once the second server is in use; it wants no answer.
        game_.AddAnswer(1, 8, [](const wire::ClientFrame&) { return std::vector<Reply>{}; });
        game_.AddAnswer(120, 14, [this](const wire::ClientFrame& f) { return GameReward(f); });
        client_ = std::make_unique<peers::BattleRoadClient>(rig_.engine(), game_);
        client_->LogIn(peers::SixCardPlayer(engine::text::toUtf16(options_.name)));
        if (!GData::mIsLoginServer) return Fail("the game peer's login");
        // The id the room server knows this player by (the game peer's login names none).
        GData::mPlayerLoginInfo.playerID = options_.playerId;
        GData::mRandomSeed.seed(options_.seed);
        rig_.engine().engineRandom().seed(options_.seed);
        rig_.SetDeltas(kFrameMicros, kFrameMicros);
        TConnectBattle stage;
        stage.id = kConnectStage;
        GData::mConnectBattleDic[kConnectStage] = stage;

        LURProtocol* socket = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        GData::mLURSocket = socket;
        socket->SocketConnect(peers::ServerPeer::kHost, options_.port);
        if (!Lobby(socket)) return 1;
        return Battle();
    }

private:
    int Fail(const std::string& why) {
        std::fprintf(stderr, "coop_client %s: %s\n", options_.name.c_str(), why.c_str());
        Warnings();
        return 1;
    }
    // The log's warnings and errors, the last ones.
    void Warnings() {
        std::vector<std::string> lines;
        std::string text = rig_.engine().log().dump();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            if (line.starts_with("[W]") || line.starts_with("[E]")) lines.push_back(line);
            at = end + 1;
        }
        for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
            std::fprintf(stderr, "  %s\n", lines[i].c_str());
    }

    // A reply or the other player's move is awaited.
    static bool Awaiting() {
        const QEVSocket* s = GData::mLURSocket.get();
        return (s && s->IsWaitServer()) || ConnectBattle::mWaitBattleStartTime > 0 ||
               ConnectBattle::mWaitAtkBuffTime > 0 || ConnectBattle::mWaitTurnEndTime > 0 ||
               ConnectBattle::mWaitBattleEndTime > 0;
    }
    void AwaitBytes() {
        if (tap_->descriptor < 0 || !GData::mLURSocket || !GData::mLURSocket->Connected()) return;
        pollfd fd{tap_->descriptor, POLLIN, 0};
        ::poll(&fd, 1, kWaitPollMillis);
    }

    void Step(bool waitingAnyway = false) {
        if (waitingAnyway || Awaiting()) AwaitBytes();
        player_.onFrame();
        rig_.Step();
        client_->Exchange();
        ++frames_;
    }

    bool Lobby(LURProtocol* socket) {
        const auto until = [&](const std::function<bool()>& done, bool waiting, const char* what) {
            for (int i = 0; i < kLobbyFrames; ++i) {
                if (done()) return true;
                Step(waiting);
            }
            Fail(fmt::format("{}: not within {} frames", what, kLobbyFrames));
            return false;
        };
        if (!until([&] { return socket->NowIsLogin() && GData::mFirstChatLogReceived && !socket->IsWaitServer(); },
                   true, "the room server's login"))
            return false;
        if (options_.host) {
            GFunction::AskConnOpenRoom(0, kConnectStage, EConnBattRequire::All, u"", u"");
            if (!until([] { return GData::mConnRoomID != 0 && !GData::mLURSocket->IsWaitServer(); }, true,
                       "the room opened"))
                return false;
            std::printf("room %u opened\n", GData::mConnRoomID);
            std::fflush(stdout);
            const auto members = [] {
                int n = 0;
                for (const TConnBattMemInfo& m : GData::mConnMemAry) n += m.playerID != 0;
                return n;
            };
            if (!until([&] { return members() >= 2; }, true, "another player in the room")) return false;
            // The host's start, as the room screen sends it; the screen loads the battle and its own load
            // starts it.
            PacketData start(true);
            start.SendMsg(120, 12, false);
        } else {
            // The room list, asked again until the host's room is in it; then the room joined.
            int asked = 0;
            if (!until(
                    [&] {
                        if (GData::mLURSocket->IsWaitServer()) return false;
                        if (!GData::mConnSearchList.empty()) return true;
                        if (asked++ % 10 == 0) GFunction::AskConnSearch(0);
                        return false;
                    },
                    true, "the host's room in the room list"))
                return false;
            const std::int32_t room = GData::mConnSearchList.front().roomID;
            GFunction::AskConnAddRoom(room, u"", 0);
            if (!until([] { return GData::mConnRoomID != 0 && !GData::mLURSocket->IsWaitServer(); }, true,
                       "the room joined"))
                return false;
            std::printf("room %u joined\n", GData::mConnRoomID);
            std::fflush(stdout);
        }
        return until([] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete; },
                     true, "the battle screen loaded");
    }

    // The game server's reward (120,14) for the co-op battle: what CoopRoomServer::OnGameReward answers for a
    // battle the room server ended. The room server is another process here, so its end is taken from what it
    // sent this client: a (120,14) that carries the room's members is the room's end (one sent to this client
    // alone, playing on by itself, carries none).
    std::vector<Reply> GameReward(const wire::ClientFrame& f) {
        const std::optional<peers::battlewire::CoopEnd> ask = peers::battlewire::readCoopEnd(f.payload);
        std::optional<bool> ended;
        for (const Reply& r : tap_->received)
            if (r.main == 120 && r.sub == 14 && r.payload.size() >= 2 && r.payload[1] > 0) ended = r.payload[0] == 1;
        if (!ask || ask->battleSN != kBattleSN || rewarded_) ended.reset();
        if (ended) rewarded_ = true;
        return Server::GameReward(ended, rewardedExp_);
    }

    void PressAsAPerson() {
        if (UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded()) {
            engine::SceneObject* at = &UI_MsgBox::Inst()->object();
            for (const char* button : {"UI_MsgBox/TweenParent/B_Right", "UI_MsgBox/TweenParent/B_Third"})
                if (Shown(button, at)) {
                    if (player_.tap(button, at)) Note(fmt::format("box {} answered", UI_MsgBox::Inst()->Shown().strID));
                    return;
                }
        }
        // The damage ranking comes first in a room's battle; a tap on its background goes on.
        if (UI_TeamFightRanking::ExistAndVisible() && UI_TeamFightRanking::Inst()->IsLoaded()) {
            if (++finishFrames_ % 45 == 0)
                player_.tap("UI_TeamFightRanking/Background", &UI_TeamFightRanking::Inst()->object());
            return;
        }
        // The finish screen's pages go on by taps on its touch area, about one a second as a reader would.
        if (UI_BattleFinish::ExistAndVisible() && UI_BattleFinish::Inst()->IsLoaded()) {
            if (++finishFrames_ % 45 == 0)
                player_.tap("UI_BattleFinish/Content/TouchArea/TouchObject", &UI_BattleFinish::Inst()->object());
            return;
        }
        if (!UI_Battle::IsExist() || !UI_Battle::Inst()->IsLoaded()) return;
        engine::SceneObject* at = &UI_Battle::Inst()->object();
        if (Shown("UI_Battle/Info_BattleGameFinish/FinishTouch", at)) {
            if (++finishFrames_ % 45 == 0) player_.tap("UI_Battle/Info_BattleGameFinish/FinishTouch", at);
            return;
        }
        // Automatic play, switched on by its button whenever it is off during the fight.
        if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin &&
            BattlePhaseCtrl::BattlePhase >= EBattlePhase::ActPhase && Shown("UI_Battle/Button_Auto", at) &&
            !player_.busy()) {
            if (player_.tap("UI_Battle/Button_Auto", at)) Note("auto play on");
        }
    }

    void Note(const std::string& line) {
        std::fprintf(stderr, "coop_client %s: %s\n", options_.name.c_str(), line.c_str());
    }

    // Stops stepping: the host until a line "go" comes on standard input, the other player until the room server
    // has dropped its connection (its end closed or reset).
    bool Hold() {
        std::printf("holding\n");
        std::fflush(stdout);
        const auto until = std::chrono::steady_clock::now() + kHoldBound;
        std::string line;
        while (std::chrono::steady_clock::now() < until) {
            if (options_.host) {
                pollfd in{STDIN_FILENO, POLLIN, 0};
                if (::poll(&in, 1, 100) <= 0) continue;
                char c = 0;
                const ssize_t n = ::read(STDIN_FILENO, &c, 1);
                if (n <= 0) break;
                if (c != '\n') {
                    line += c;
                    continue;
                }
                if (line == "go") return true;
                line.clear();
                continue;
            }
            pollfd fd{tap_->descriptor, POLLRDHUP, 0};
            if (::poll(&fd, 1, 100) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR))) return true;
        }
        Fail(options_.host ? "no \"go\" came" : "the room server never dropped this connection");
        return false;
    }

    int Battle() {
        std::deque<Server::TurnEnd> pending;
        int states = 0;
        bool held = false;
        bool reported = false;
        bool bad = false;
        std::string page;
        for (int i = 0; i < kBattleFrames && page.empty(); ++i) {
            if (options_.holdAfterResults > 0 && !held &&
                tap_->CountSent(120, 15) >= static_cast<std::size_t>(options_.holdAfterResults)) {
                held = true;
                if (!Hold()) return 1;
            }
            PressAsAPerson();
            Step();
            if (!reported && tap_->CountSent(120, 38) > 0) {
                reported = true;
                std::printf("resume reported\n");
                std::fflush(stdout);
            }
            alone_ = alone_ || BattleSys::mBattleMode == ConnectBattle::MODE_CONNECT_OUT;
            for (; tap_->receivedSeen < tap_->received.size(); ++tap_->receivedSeen) {
                const Reply& r = tap_->received[tap_->receivedSeen];
                if (r.main != 120) continue;
                if (r.sub == 18) {
                    if (auto state = Server::ReadTurnEndState(r.payload)) pending.push_back(*state);
                } else if (r.sub == 37 && !r.payload.empty()) {
                    resumes_ += fmt::format("{}", +r.payload[0]);
                    std::printf("resume answered %u\n", +r.payload[0]);
                    std::fflush(stdout);
                }
            }
            // A state is compared on the frame this client has read it, before the next round's start moves on.
            const TConnectTurnEnd& read = ConnectBattle::mReceived.turnEnd;
            while (!pending.empty() && pending.front().side == read.side && pending.front().wave == read.wave &&
                   pending.front().totalTurn == read.totalTurn) {
                ++states;
                const std::string mine = ClientEnemies();
                std::printf("state %d side %u wave %u turn %u:%s\n", states, +read.side, +read.wave, +read.totalTurn,
                            mine.c_str());
                if (mine != StateEnemies(pending.front())) {
                    Note(fmt::format("state {}: this client holds{}, the server sent{}", states, mine,
                                     StateEnemies(pending.front())));
                    bad = true;
                }
                pending.pop_front();
            }
            if (!UI_Battle::IsExist())
                page = UI_TeamFightRoom::IsExist() ? "room" : UI_TeamFightMain::IsExist() ? "lobby" : "";
        }
        std::fflush(stdout);
        if (tap_->broken) return Fail("the room server's bytes did not cut into frames");
        if (!pending.empty()) return Fail(fmt::format("{} enemy states never read", pending.size()));
        if (page.empty()) return Fail(fmt::format("the battle never ended on a page ({} frames)", frames_));
        std::printf("result end=%u reward=%u rewards=%zu page=%s alone=%d resumes=%s\n",
                    +ConnectBattle::mReceived.endResult, +ConnectBattle::mReceived.rewardResult,
                    ConnectBattle::mReceived.rewards.size(), page.c_str(), alone_ ? 1 : 0,
                    resumes_.empty() ? "none" : resumes_.c_str());
        std::fflush(stdout);
        for (const auto& [main, sub] : client_->TakeUnanswered()) Note(fmt::format("unanswered {},{}", +main, +sub));
        Note(
            fmt::format("{} frames, {} enemy states; sent (120,15) {}, (120,17) {}, (120,37) {}, (120,38) {}; the "
                        "log's warnings:",
                        frames_, states, tap_->CountSent(120, 15), tap_->CountSent(120, 17), tap_->CountSent(120, 37),
                        tap_->CountSent(120, 38)));
        Warnings();
        return bad ? 1 : 0;
    }

    Options options_;
    std::shared_ptr<RoomTap> tap_;
    battlerig::BattleRig rig_;
    engine::widgets::UiPlayer player_;
    peers::BattleRoad game_;
    std::unique_ptr<peers::BattleRoadClient> client_;
    int frames_ = 0;
    int finishFrames_ = 0;
    bool alone_ = false;
    bool rewarded_ = false;
    std::uint32_t rewardedExp_ = 0;
    std::string resumes_;
};

bool Number(const char* text, unsigned long long max, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end && *end == '\0' && end != text && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long n = 0;
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            return 0;
        }
        if (arg == "--host") {
            o.host = true;
        } else if (arg == "--port" && hasValue && Number(argv[++i], 65535, n) && n > 0) {
            o.port = static_cast<std::uint16_t>(n);
        } else if (arg == "--id" && hasValue && Number(argv[++i], 0xFFFFFFFFull, n) && n > 0) {
            o.playerId = static_cast<std::uint32_t>(n);
        } else if (arg == "--name" && hasValue) {
            o.name = argv[++i];
        } else if (arg == "--seed" && hasValue && Number(argv[++i], ~0ull, n)) {
            o.seed = n;
        } else if (arg == "--hold-after-results" && hasValue && Number(argv[++i], 1000, n)) {
            o.holdAfterResults = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "coop_client: bad option %s\n", argv[i]);
            printHelp(stderr);
            return 2;
        }
    }
    if (o.port == 0 || o.playerId == 0) {
        printHelp(stderr);
        return 2;
    }
    // A room server that went away is a closed socket, not the end of this program.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return CoopClient(o).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coop_client: %s\n", e.what());
        return 1;
    }
}
