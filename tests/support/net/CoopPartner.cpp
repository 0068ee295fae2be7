/*
 * Plays the scripted second player by feeding requests straight into the server through Send and
 * reading the direct answers it returns. Frames pushed to its seat, and the host's requests seen
 * by the watch, arrive through two callbacks that run under the server's lock and queue events
 * under mutex_. Run takes these one at a time and React turns them into further requests. Start
 * logs in before hooking the callbacks and launches the thread last; the destructor unhooks before
 * it joins. The battle and invitation flags need no lock, as they are used on the partner's thread
 * alone.
 */
#include "support/net/CoopPartner.h"

#include "support/net/WireCodec.h"

#include <fmt/format.h>

#include <utility>

namespace peers {

namespace CoopPartner_cpp {

// The room's chat shows the lobby channel's page (its fight page is hidden), so the partner speaks there.
constexpr std::uint8_t kLobbyChat = 1;
constexpr std::uint8_t kText = 1;
constexpr std::uint8_t kSticker = 2;

// Builds a request as if it had come off the wire with its signature already verified, since it
// skips the socket and goes to the server's handler directly.
wire::ClientFrame Frame(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
    wire::ClientFrame f;
    f.main = main;
    f.sub = sub;
    f.payload = payload;
    f.signatureMatchesPayload = true;
    return f;
}

}  // namespace CoopPartner_cpp

CoopPartner::CoopPartner(CoopRoomServer& server, std::size_t seat, std::size_t hostSeat, Script script, Log log)
    : server_(server), seat_(seat), hostSeat_(hostSeat), script_(std::move(script)), log_(std::move(log)) {}

CoopPartner::~CoopPartner() {
    // The server's callbacks go first, under its lock, so none is under way on a partner that is gone.
    server_.SetRequestWatch({});
    // An empty outbox makes SendTo fall back to the seat's connection or peer.
    server_.SetSeatOutbox(seat_, {});
    {
        // stop_ changes under mutex_ so that Run cannot test its condition, miss the change and go
        // to sleep just after the notification. Events still queued are dropped, because Run looks
        // at stop_ first.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The thread is not joinable if Start was never called.
    if (thread_.joinable()) thread_.join();
}

void CoopPartner::Start() {
    // The account text is empty, so the server describes this player from its own seat table and
    // not from the login road.
    Send(1, 1, wire::Writer().text(u"").i32(static_cast<std::int32_t>(script_.playerId)).bytes());
    server_.SetSeatOutbox(seat_, [this](std::size_t, const ServerPeer::Reply& frame) {
        {
            // This runs with the server's lock held and then takes mutex_. The partner must
            // therefore never call the server while holding mutex_, or the two threads could wait
            // for each other.
            std::lock_guard lock(mutex_);
            events_.push_back({Event::Pushed, frame});
        }
        wake_.notify_all();
    });
    // The server calls the watch before it handles the request, so a reaction may start early; its
    // first call into the server then waits for the lock until the host's request is done.
    server_.SetRequestWatch([this](std::size_t seat, const wire::ClientFrame& f) {
        if (seat != hostSeat_ || f.main != 120 || (f.sub != 34 && f.sub != 17 && f.sub != 3)) return;
        const Event::Kind kind =
            f.sub == 34 ? Event::HostRoomShown : (f.sub == 17 ? Event::HostTurnEnd : Event::HostLeft);
        {
            std::lock_guard lock(mutex_);
            events_.push_back({kind, {f.main, f.sub, f.payload}});
        }
        wake_.notify_all();
    });
    if (script_.waitBattle != 0) {
        const std::uint32_t room = Open(script_.waitBattle);
        Note(room != 0 ? fmt::format("waits in room {}", room) : std::string("could not open a room to wait in"));
    }
    thread_ = std::thread([this] { Run(); });
}

void CoopPartner::Run() {
    for (;;) {
        Event event;
        {
            // The lock covers just the wait and the removal from the queue. React must run without
            // it: a turn end it sends can be pushed back to this very seat during the call, and
            // the outbox callback locks mutex_ on the same thread.
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !events_.empty(); });
            if (stop_) return;
            event = std::move(events_.front());
            events_.pop_front();
        }
        React(event);
    }
}

std::vector<ServerPeer::Reply> CoopPartner::Send(std::uint8_t main, std::uint8_t sub,
                                                 const std::vector<std::uint8_t>& payload) {
    return server_.Request(seat_, CoopPartner_cpp::Frame(main, sub, payload));
}

void CoopPartner::Note(const std::string& line) const {
    if (log_) log_("partner: " + line);
}

void CoopPartner::React(const Event& event) {
    if (event.kind == Event::HostRoomShown) {
        Join();
        return;
    }
    if (event.kind == Event::HostLeft) {
        OpenAndInvite();
        return;
    }
    if (event.kind == Event::HostTurnEnd) {
        // The host's payload is sent back unchanged as the partner's own view, which lets the
        // server close the round once each connected member has reported.
        if (playing_) Send(120, 17, event.frame.payload);
        return;
    }
    const ServerPeer::Reply& f = event.frame;
    if (f.main == 110 && f.sub == 0) {
        AnswerLine(f.payload);
        return;
    }
    if (f.main != 120) return;
    switch (f.sub) {
        case 13:
            playing_ = true;
            // The enemies of an earlier battle must not choose the target of the first hit in this
            // one.
            lastState_ = {};
            Note("the battle starts; loaded");
            Send(120, 25, {});
            break;
        // A negative change is damage: with a damage of 40 the hit holds -40 and goes out as flag
        // 0 and size 40. The server does not relay a result to its sender, so this cannot answer
        // itself.
        case 16: {
            // The host's round result: the partner's own, one hit on the first enemy still standing.
            Send(120, 15, CoopRoomServer::WriteAttackBuff({{lastState_.FirstStanding(), -script_.damage, {}}}));
            break;
        }
        case 18:
            if (auto state = CoopRoomServer::ReadTurnEndState(f.payload)) lastState_ = *state;
            break;
        case 14:
            playing_ = false;
            Note("the battle is over");
            break;
        default: break;
    }
}

void CoopPartner::Join() {
    const std::uint32_t room = server_.RoomIdOf(hostSeat_);
    const std::uint32_t mine = server_.RoomIdOf(seat_);
    // The host's client may ask for its room's flags repeatedly; once the partner is in that room,
    // or while the host has none, nothing more is done.
    if (room == 0 || room == mine) return;
    // A room left behind (its host went on to another) is left first, as a player would.
    if (mine != 0) Send(120, 3, {});
    // The password sent is empty, so a room that has one refuses the partner.
    const std::vector<ServerPeer::Reply> answer =
        Send(120, 5, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"").bytes());
    if (answer.empty() || answer[0].payload.empty() || answer[0].payload[0] != 0) {
        Note(fmt::format("room {} refused the partner", room));
        return;
    }
    Note(fmt::format("joined room {}; a line, a sticker, ready", room));
    Send(110, 1, wire::Writer().u8(CoopPartner_cpp::kLobbyChat).u8(CoopPartner_cpp::kText).text(script_.line).bytes());
    Send(110, 1,
         wire::Writer().u8(CoopPartner_cpp::kLobbyChat).u8(CoopPartner_cpp::kSticker).u8(script_.sticker).bytes());
    Send(120, 10, wire::Writer().u8(1).bytes());
}

// A text the client's player said on the lobby channel gets the partner's answer there, once a line.
void CoopPartner::AnswerLine(const std::vector<std::uint8_t>& payload) {
    // Reads the line in the order OnChat writes it: time, channel kind, channel number on the
    // lobby alone, speaker, name, message kind, text. The checks wait until the end because the
    // reader remembers a failed read.
    wire::Reader r(payload);
    r.i32();
    const std::uint8_t kind = r.u8();
    if (kind == CoopPartner_cpp::kLobbyChat) r.u16();
    const auto speaker = static_cast<std::uint32_t>(r.i32());
    r.text();
    const std::uint8_t msgKind = r.u8();
    const std::u16string text = msgKind == CoopPartner_cpp::kText ? r.text() : std::u16string();
    if (r.failed() || kind != CoopPartner_cpp::kLobbyChat || msgKind != CoopPartner_cpp::kText ||
        speaker != server_.PlayerId(hostSeat_) || script_.answer.empty())
        return;
    Note("answers a line");
    Send(110, 1,
         wire::Writer().u8(CoopPartner_cpp::kLobbyChat).u8(CoopPartner_cpp::kText).text(script_.answer).bytes());
}

std::uint32_t CoopPartner::Open(std::uint16_t battle) {
    const std::vector<ServerPeer::Reply> opened =
        Send(120, 2, wire::Writer().u8(0).u16(battle).u16(0).text(script_.line).text(u"").bytes());
    return opened.empty() ? 0 : server_.RoomIdOf(seat_);
}

void CoopPartner::OpenAndInvite() {
    if (invited_ || script_.inviteBattle == 0) return;
    // Set before the attempt, so a refused room or invitation is not tried again the next time the
    // host leaves.
    invited_ = true;
    if (server_.RoomIdOf(seat_) != 0) Send(120, 3, {});
    const std::uint32_t room = Open(script_.inviteBattle);
    if (room == 0) {
        Note("could not open a room");
        return;
    }
    const std::uint32_t player = server_.PlayerId(hostSeat_);
    const std::vector<ServerPeer::Reply> answer =
        Send(120, 41, wire::Writer().i32(static_cast<std::int32_t>(player)).bytes());
    const bool sent = !answer.empty() && !answer[0].payload.empty() && answer[0].payload[0] == 0;
    Note(fmt::format("opened room {} and {} player {}", room, sent ? "invited" : "could not invite", player));
}

}  // namespace peers
