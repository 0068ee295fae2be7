#pragma once

#include "support/net/CoopRoomServer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

namespace partner {
// Who the partner is, wherever another player is scripted for the local run: the room server's seat 1 and the
// chat's other speaker are one player.
inline constexpr std::uint32_t kId = 900002;
inline constexpr char16_t kName[] = u"Bea";
}  // namespace partner

// A second player on one seat of the co-op room server, played in the servers' process on the wire with the
// server's codec, for a client on another seat: when that client's room shows (its (120,34)) the partner joins
// it, says a line and sends a sticker on the lobby channel (the page the room's chat shows), and readies; it answers
// each text the client's player says there; in the battle the host starts it loads, answers each of the host's round
// results with a hit of its own on the first enemy standing and reports the same turn end as the host (its copy
// agrees). Until then it waits in a room of its own, which the client's lobby lists. When the client first leaves a
// room the partner opens a room of its own and invites the client's player to it (once). Its reactions run on its own
// thread, in the order things reached it; the server's callbacks only queue them.
class CoopPartner {
public:
    struct Script {
        std::uint32_t playerId = partner::kId;
        std::u16string line = u"Hello! Ready when you are.";
        // What it says back to a text of the client's player on the lobby channel; empty says nothing.
        std::u16string answer = u"Sounds good, let's go!";
        std::uint8_t sticker = 3;
        std::int32_t damage = 40;
        // The co-op battle of the room it invites to; 0 invites nobody.
        std::uint16_t inviteBattle = 1;
        // The co-op battle of the room it waits in from its login, which the lobby lists until it goes to the
        // client's room; 0 waits in none.
        std::uint16_t waitBattle = 2;
    };
    using Log = std::function<void(const std::string&)>;

    CoopPartner(CoopRoomServer& server, std::size_t seat, std::size_t hostSeat, Script script, Log log = {});
    ~CoopPartner();
    CoopPartner(const CoopPartner&) = delete;
    CoopPartner& operator=(const CoopPartner&) = delete;

    // The partner's login, then its thread; before the client can show a room.
    void Start();

private:
    struct Event {
        enum Kind { Pushed, HostRoomShown, HostTurnEnd, HostLeft } kind = Pushed;
        ServerPeer::Reply frame;
    };
    void Run();
    void React(const Event& event);
    void Join();
    void OpenAndInvite();
    // Opens a room of the partner's for the battle; its id, 0 when the server refused.
    std::uint32_t Open(std::uint16_t battle);
    void AnswerLine(const std::vector<std::uint8_t>& payload);
    std::vector<ServerPeer::Reply> Send(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload);
    void Note(const std::string& line) const;

    CoopRoomServer& server_;
    const std::size_t seat_;
    const std::size_t hostSeat_;
    const Script script_;
    Log log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Event> events_;
    bool stop_ = false;
    // The partner thread's own state.
    bool playing_ = false;
    bool invited_ = false;
    CoopRoomServer::TurnEnd lastState_;
    std::thread thread_;
};

}  // namespace peers
