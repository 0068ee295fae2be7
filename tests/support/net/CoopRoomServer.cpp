/*
 * Plays the room, chat and battle server for a fixed set of seats, each with its own peer and an
 * entry in the tables indexed by seat. Requests from a peer or from Request enter OnRequest, which
 * takes mutex_, finds the seat, and handles the request there or in OnChat or OnBattle. Direct
 * answers are returned, while frames for other seats leave through SendTo before that return. A
 * battle runs from start (12) and loaded (25) through results (15) and turn ends (17) to the end
 * (14), which records who may claim a reward. The private helpers expect mutex_ to be held
 * already; the payload readers and writers use no server state.
 */
#include "support/net/CoopRoomServer.h"

#include "support/net/LoginRoad.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace peers {

namespace {

// Writes the low half first: 0x100000002 goes out as the u32 values 2 and 1.
void PushI64(wire::Writer& w, std::int64_t v) {
    w.u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu));
    w.u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
}

// Each half passes through uint32 before it is widened. A low half of 0xFFFFFFFF is read as -1,
// and widening that directly would fill the high half with ones as well.
std::int64_t ReadI64(wire::Reader& r) {
    const std::uint64_t low = static_cast<std::uint32_t>(r.i32());
    const std::uint64_t high = static_cast<std::uint32_t>(r.i32());
    return static_cast<std::int64_t>(low | high << 32);
}

constexpr std::size_t kRoomSize = 4;
constexpr std::uint16_t kFirstChannel = 1;
constexpr std::uint16_t kLastChannel = 100;
// OnChat checks the kind as a range from kLobby to kRoomChat, so the values must stay contiguous
// with these two at the ends.
enum ChatKind : std::uint8_t { kLobby = 1, kPrivate = 2, kGuild = 3, kRoomChat = 4 };
enum ChatMsg : std::uint8_t { kText = 1, kSticker = 2 };

}  // namespace

// The tables get their full size before handlers are installed, as a handler indexes them by seat.
// An id of 0 marks a seat nobody has logged in to, and a link with connection 0 means the seat is
// reached through its own peer.
CoopRoomServer::CoopRoomServer(std::vector<Player> seats) : players_(std::move(seats)) {
    ids_.assign(players_.size(), 0);
    accounts_.resize(players_.size());
    for (std::size_t seat = 0; seat < players_.size(); ++seat) links_.push_back({seat, 0});
    channels_.assign(players_.size(), kFirstChannel);
    invites_.resize(players_.size());
    for (std::size_t seat = 0; seat < players_.size(); ++seat) {
        peers_.push_back(std::make_unique<ServerPeer>());
        Install(seat);
    }
}

CoopRoomServer::~CoopRoomServer() { Stop(); }

void CoopRoomServer::Stop() {
    // A seat's thread answering a request pushes to the other seats' peers: all of them stop before any goes.
    for (const std::unique_ptr<ServerPeer>& peer : peers_) peer->stop();
}

// Gives 0 until the seat has logged in. The seat must be within the table, as it is not checked.
std::uint32_t CoopRoomServer::PlayerId(std::size_t seat) const {
    std::lock_guard lock(mutex_);
    return ids_[seat];
}

void CoopRoomServer::SetBattles(std::vector<std::uint16_t> connectIds) {
    std::lock_guard lock(mutex_);
    battles_ = std::move(connectIds);
}

// Lists ids in the order the members joined, which need not put the host first after SetHost; an
// unknown room gives an empty list.
std::vector<std::uint32_t> CoopRoomServer::Members(std::uint32_t roomId) const {
    std::lock_guard lock(mutex_);
    std::vector<std::uint32_t> out;
    for (const Room& room : rooms_)
        if (room.id == roomId)
            for (const Member& m : room.members) out.push_back(ids_[m.seat]);
    return out;
}

// The payload must be exactly four bytes; a short one or one with bytes left over gives no value.
std::optional<CoopRoomServer::EnemyActMode> CoopRoomServer::ReadEnemyActMode(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    EnemyActMode act;
    act.stand = r.u8();
    act.actTime = r.u8();
    act.actMode = r.u16();
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return act;
}

std::vector<std::uint8_t> CoopRoomServer::WriteEnemyActMode(const EnemyActMode& act) {
    return wire::Writer().u8(act.stand).u8(act.actTime).u16(act.actMode).bytes();
}

namespace {

// A buff takes 12 bytes. The turn count is signed but travels as a u16, so 0xFFFF is read as -1
// and WriteBuff turns it back.
CoopRoomServer::Buff ReadBuff(wire::Reader& r) {
    CoopRoomServer::Buff b;
    b.id = r.u16();
    b.value1 = r.u16();
    b.value2 = r.u16();
    b.turns = static_cast<std::int16_t>(r.u16());
    b.source = r.i32();
    return b;
}

void WriteBuff(wire::Writer& w, const CoopRoomServer::Buff& b) {
    w.u16(b.id).u16(b.value1).u16(b.value2).u16(static_cast<std::uint16_t>(b.turns)).i32(b.source);
}

// The one-byte count limits the list to 255 entries whatever the payload claims. Running out of
// bytes is left in the reader for the caller to test.
std::vector<CoopRoomServer::Buff> ReadBuffs(wire::Reader& r) {
    std::vector<CoopRoomServer::Buff> out(r.u8());
    for (CoopRoomServer::Buff& b : out) b = ReadBuff(r);
    return out;
}

void WriteBuffs(wire::Writer& w, const std::vector<CoopRoomServer::Buff>& buffs) {
    w.u8(static_cast<std::uint8_t>(buffs.size()));
    for (const CoopRoomServer::Buff& b : buffs) WriteBuff(w, b);
}

}  // namespace

// The wire holds a direction flag and a size, joined here into one signed change: flag 1 with 40
// becomes +40, any other flag with 40 becomes -40. A short payload or trailing bytes refuse the
// whole list.
std::optional<std::vector<CoopRoomServer::Hit>> CoopRoomServer::ReadAttackBuff(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    std::vector<Hit> hits(r.u8());
    for (Hit& h : hits) {
        h.enemy = r.u8();
        const bool heal = r.u8() == 1;
        const std::int32_t size = r.i32();
        h.hpChange = heal ? size : -size;
        h.buffs = ReadBuffs(r);
        if (r.failed()) return std::nullopt;
    }
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return hits;
}

// A result as a member sends it is the relayed form without the leading player id, so it is built
// with id 0 and the first four bytes are cut off. Both forms thus share one layout.
std::vector<std::uint8_t> CoopRoomServer::WriteAttackBuff(const std::vector<Hit>& hits) {
    const std::vector<std::uint8_t> relayed = WriteRelayedAttackBuff(0, hits);
    return {relayed.begin() + 4, relayed.end()};
}

std::vector<std::uint8_t> CoopRoomServer::WriteRelayedAttackBuff(std::uint32_t playerId, const std::vector<Hit>& hits) {
    wire::Writer w;
    w.u32(playerId).u8(static_cast<std::uint8_t>(hits.size()));
    for (const Hit& h : hits) {
        // A change of 0 is written as damage of size 0, because the healing flag is set for
        // positive values alone.
        w.u8(h.enemy).u8(h.hpChange > 0 ? 1 : 0).i32(h.hpChange < 0 ? -h.hpChange : h.hpChange);
        WriteBuffs(w, h.buffs);
    }
    return w.bytes();
}

// Reads a member's own view of the finished round. Here the buffs follow each enemy, unlike in the
// state the server sends out, so the two layouts need separate readers. A first byte other than 0
// refuses the view.
std::optional<CoopRoomServer::TurnEnd> CoopRoomServer::ReadTurnEnd(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    TurnEnd state;
    if (r.u8() != 0) return std::nullopt;
    state.side = r.u8();
    state.wave = r.u8();
    state.totalTurn = r.u16();
    state.enemies.resize(r.u8());
    for (TurnEnd::Enemy& e : state.enemies) {
        e.slot = r.u8();
        e.hpNow = r.i32();
        e.hpMax = r.i32();
        e.buffs = ReadBuffs(r);
        if (r.failed()) return std::nullopt;
    }
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return state;
}

// Writes the agreed state with all enemies first and then one common list of buffs, each preceded
// by its enemy's slot. Unlike a member's report it has no leading byte, and it puts a zero byte
// after each slot.
std::vector<std::uint8_t> CoopRoomServer::WriteTurnEndState(const TurnEnd& state) {
    wire::Writer w;
    w.u8(state.side).u8(state.wave).u16(state.totalTurn).u8(static_cast<std::uint8_t>(state.enemies.size()));
    // The total must be known before the list starts: enemies with 2 and 1 buffs give a count of
    // 3, followed by the three entries in enemy order.
    std::size_t buffs = 0;
    for (const TurnEnd::Enemy& e : state.enemies) {
        w.u8(e.slot).u8(0).i32(e.hpNow).i32(e.hpMax);
        buffs += e.buffs.size();
    }
    w.u8(static_cast<std::uint8_t>(buffs));
    for (const TurnEnd::Enemy& e : state.enemies)
        for (const Buff& b : e.buffs) WriteBuff(w.u8(e.slot), b);
    return w.bytes();
}

// Stops after the enemies and leaves the buff list unread, so the enemies returned have no buffs
// and leftover bytes are not an error.
std::optional<CoopRoomServer::TurnEnd> CoopRoomServer::ReadTurnEndState(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    TurnEnd s;
    s.side = r.u8();
    s.wave = r.u8();
    s.totalTurn = r.u16();
    s.enemies.resize(r.u8());
    for (TurnEnd::Enemy& e : s.enemies) {
        e.slot = r.u8();
        r.u8();
        e.hpNow = r.i32();
        e.hpMax = r.i32();
    }
    if (r.failed()) return std::nullopt;
    return s;
}

namespace CoopRoomServer_cpp {

// A request reaches OnRequest from a socket only if its pair is listed here, so a new case in the
// handlers needs an entry as well. Request does not consult this list.
constexpr std::pair<std::uint8_t, std::uint8_t> kRequests[] = {
    {1, 1},    {1, 8},    {110, 4},  {120, 0},  {120, 1},  {120, 2},  {120, 3},  {120, 4},
    {120, 5},  {120, 7},  {120, 8},  {120, 10}, {120, 12}, {120, 14}, {120, 15}, {120, 17},
    {120, 19}, {120, 21}, {120, 24}, {120, 25}, {120, 27}, {120, 29}, {120, 33}, {120, 34},
    {120, 35}, {120, 37}, {120, 38}, {120, 41}, {120, 42}, {120, 43}, {110, 1},  {110, 3}};

}  // namespace CoopRoomServer_cpp

void CoopRoomServer::Install(std::size_t seat) {
    for (const auto& [main, sub] : CoopRoomServer_cpp::kRequests)
        peers_[seat]->on(main, sub, [this, seat](const wire::ClientFrame& f) { return OnRequest(seat, f); });
}

// Registers the login and the 120 group for the seat once more, leaving (1,8) and the 110 group to
// whatever handler the peer has for them.
void CoopRoomServer::TakeRooms(std::size_t seat) {
    for (const auto& [main, sub] : CoopRoomServer_cpp::kRequests)
        if (main == 120 || (main == 1 && sub == 1))
            peers_[seat]->on(main, sub, [this, seat](const wire::ClientFrame& f) { return OnRequest(seat, f); });
}

// Returns an id and not a pointer, since the room may be gone as soon as the lock is released; 0
// means the seat is in no room.
std::uint32_t CoopRoomServer::RoomIdOf(std::size_t seat) const {
    std::lock_guard lock(mutex_);
    for (const Room& room : rooms_)
        for (const Member& m : room.members)
            if (m.seat == seat) return room.id;
    return 0;
}

// The figures go by a member's place in the room when the battle ends, not by seat or player id.
void CoopRoomServer::SetDamages(std::vector<std::int32_t> damages) {
    std::lock_guard lock(mutex_);
    damages_ = std::move(damages);
}

void CoopRoomServer::SetChatTime(std::uint32_t unixTime) {
    std::lock_guard lock(mutex_);
    chatTime_ = unixTime;
}

std::uint16_t CoopRoomServer::Channel(std::size_t seat) const {
    std::lock_guard lock(mutex_);
    return seat < channels_.size() ? channels_[seat] : 0;
}

// Handles a channel change (110,3) and a message (110,1). A message is read in full and checked
// before anything is sent, so a malformed one gets 2 and reaches nobody; 1 means a channel number
// that is too high or a private receiver that is not found.
CoopRoomServer::Replies CoopRoomServer::OnChat(std::size_t seat, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const auto answer = [&](std::uint8_t result) {
        return Replies{{f.main, f.sub, wire::Writer().u8(result).bytes()}};
    };
    if (f.sub == 3) {
        const std::uint16_t channel = r.u16();
        if (r.failed() || channel > kLastChannel) return answer(1);
        channels_[seat] = channel;
        return answer(0);
    }
    const std::uint8_t kind = r.u8();
    // The receiver is on the wire for a private message alone; reading it for other kinds would
    // shift the fields after it.
    const std::uint32_t receiver = kind == kPrivate ? static_cast<std::uint32_t>(r.i32()) : 0;
    const std::uint8_t msgKind = r.u8();
    std::u16string text;
    std::uint8_t sticker = 0;
    if (msgKind == kText)
        text = r.text();
    else if (msgKind == kSticker)
        sticker = r.u8();
    if (r.failed() || kind < kLobby || kind > kRoomChat || (msgKind != kText && msgKind != kSticker)) return answer(2);
    wire::Writer w;
    // The time is the one set by SetChatTime and not a clock, so the same message gives the same
    // bytes on each run. The channel number follows for the lobby alone, and readers of the line
    // depend on that.
    w.u32(chatTime_).u8(kind);
    if (kind == kLobby) w.u16(channels_[seat]);
    w.u32(ids_[seat]).text(PlayerLocked(seat).name).u8(msgKind);
    if (msgKind == kText)
        w.text(text);
    else
        w.u8(sticker);
    switch (kind) {
        case kLobby:
            // A lobby line goes to the logged-in seats on the speaker's channel, whatever room
            // they are in. The speaker gets just the answer, not its own line.
            for (std::size_t other = 0; other < ids_.size(); ++other)
                if (other != seat && ids_[other] != 0 && channels_[other] == channels_[seat])
                    SendTo(other, 110, 0, w.bytes());
            break;
        case kPrivate: {
            const auto to = std::find(ids_.begin(), ids_.end(), receiver);
            // Seats without a login hold id 0, so a receiver of 0 would match one of them if it
            // were not refused.
            if (receiver == 0 || to == ids_.end()) return answer(1);
            SendTo(static_cast<std::size_t>(to - ids_.begin()), 110, 0, w.bytes());
            break;
        }
        case kRoomChat:
            // Outside a room the message is still answered with 0 and goes to nobody.
            if (const Room* room = RoomOf(seat)) PushToRoom(*room, seat, 110, 0, w.bytes());
            break;
        default: break;
    }
    return answer(0);
}

// The pointer leads into rooms_ and must not be used after a room is added or erased.
CoopRoomServer::Room* CoopRoomServer::FindRoom(std::uint32_t roomId) {
    for (Room& room : rooms_)
        if (room.id == roomId) return &room;
    return nullptr;
}

CoopRoomServer::Room* CoopRoomServer::RoomOf(std::size_t seat) {
    for (Room& room : rooms_)
        for (const Member& m : room.members)
            if (m.seat == seat) return &room;
    return nullptr;
}

void CoopRoomServer::SetOutbox(Outbox outbox) {
    std::lock_guard lock(mutex_);
    outbox_ = std::move(outbox);
}

// The way in for a player in the same process: the request gets the same lock, watch and handling
// as one from a socket, with the seat standing in for the port.
std::vector<ServerPeer::Reply> CoopRoomServer::Request(std::size_t seat, const wire::ClientFrame& frame) {
    return OnRequest(seat, frame);
}

// The table grows when first needed, so SendTo checks its size before looking up a seat. An empty
// function takes the seat's outbox away again.
void CoopRoomServer::SetSeatOutbox(std::size_t seat, Outbox outbox) {
    std::lock_guard lock(mutex_);
    if (seatOutboxes_.size() <= seat) seatOutboxes_.resize(seat + 1);
    seatOutboxes_[seat] = std::move(outbox);
}

void CoopRoomServer::SetRequestWatch(Watch watch) {
    std::lock_guard lock(mutex_);
    watch_ = std::move(watch);
}

// Picks the first route that applies: the outbox for all seats, the seat's own outbox, its
// connection on a shared port, then its own peer. Outboxes are called with mutex_ held, so they
// should hand the frame over and return.
void CoopRoomServer::SendTo(std::size_t seat, std::uint8_t main, std::uint8_t sub,
                            const std::vector<std::uint8_t>& payload) {
    if (outbox_)
        outbox_(seat, {main, sub, payload});
    else if (seat < seatOutboxes_.size() && seatOutboxes_[seat])
        seatOutboxes_[seat](seat, {main, sub, payload});
    else if (const Link& link = links_[seat]; link.connection != 0)
        peers_[link.port]->sendTo(link.connection, main, sub, payload);
    else
        peers_[seat]->send(main, sub, payload);
}

// The exception is a seat number. Callers pass players_.size(), which no seat has, to reach all
// members.
void CoopRoomServer::PushToRoom(const Room& room, std::size_t except, std::uint8_t main, std::uint8_t sub,
                                const std::vector<std::uint8_t>& payload) {
    for (const Member& m : room.members)
        if (m.seat != except) SendTo(m.seat, main, sub, payload);
}

// Also passes over members marked out, who were refused a restore and play on alone.
void CoopRoomServer::PushToBattle(const Room& room, std::size_t except, std::uint8_t main, std::uint8_t sub,
                                  const std::vector<std::uint8_t>& payload) {
    for (const Member& m : room.members)
        if (m.seat != except && !m.out) SendTo(m.seat, main, sub, payload);
}

// The password itself is not in the record, just a flag that there is one. If the host's id
// belongs to no seat, the search gives an index past the end and PlayerLocked supplies an empty
// player.
std::vector<std::uint8_t> CoopRoomServer::RoomRecord(const Room& room) const {
    const std::size_t hostSeat = std::find(ids_.begin(), ids_.end(), room.hostId) - ids_.begin();
    const Player host = PlayerLocked(hostSeat);
    wire::Writer w;
    w.i32(static_cast<std::int32_t>(room.id)).u16(room.connectId).u16(room.require).u32(room.hostId);
    w.text(host.name).u8(host.level).u16(host.cardId).u8(static_cast<std::uint8_t>(room.members.size()));
    w.u8(room.password.empty() ? 0 : 1).text(room.message);
    return w.bytes();
}

std::vector<std::uint8_t> CoopRoomServer::MemberRecord(const Member& member) const {
    const Player p = PlayerLocked(member.seat);
    wire::Writer w;
    w.u32(ids_[member.seat]).u8(p.level).text(p.name).u16(p.cardId).u8(member.ready ? 1 : 0);
    return w.bytes();
}

std::vector<std::uint8_t> CoopRoomServer::InviteRecord(const Invite& invite) const {
    const Player p = PlayerLocked(invite.from);
    // The password is looked up when the record is written, so a held invitation follows a later
    // change of the room's settings. It is empty if the room has closed.
    std::u16string password;
    for (const Room& room : rooms_)
        if (room.id == invite.roomId) password = room.password;
    wire::Writer w;
    // The inviter was last active when it invited: the time the server's chat lines carry.
    w.u32(ids_[invite.from]).text(p.name).u8(p.level).u32(invite.roomId).u16(p.cardId).u8(p.level).u32(chatTime_);
    w.text(password);
    return w.bytes();
}

// Takes the seat out first, so the next host is chosen from those who remain. With host 11 and
// members 12 and 13, the others are told 11, 12, 12 when 11 leaves, but 13, 0, 11 when 13 leaves;
// the middle 0 means the host has not changed.
void CoopRoomServer::LeaveLocked(std::size_t seat) {
    Room* room = RoomOf(seat);
    if (room == nullptr) return;
    std::erase_if(room->members, [seat](const Member& m) { return m.seat == seat; });
    if (room->members.empty()) {
        // The id is copied because room points into rooms_, whose elements move during the erase.
        const std::uint32_t id = room->id;
        std::erase_if(rooms_, [id](const Room& r) { return r.id == id; });
        return;
    }
    std::uint32_t newHost = 0;
    if (room->hostId == ids_[seat]) {
        newHost = ids_[room->members.front().seat];
        room->hostId = newHost;
    }
    wire::Writer w;
    w.u32(ids_[seat]).u32(newHost).u32(room->hostId);
    PushToRoom(*room, seat, 120, 3, w.bytes());
}

void CoopRoomServer::SetHost(std::uint32_t roomId, std::uint32_t playerId) {
    std::lock_guard lock(mutex_);
    Room* room = FindRoom(roomId);
    if (room == nullptr) return;
    room->hostId = playerId;
    PushToRoom(*room, players_.size(), 120, 32, wire::Writer().u32(playerId).bytes());
}

void CoopRoomServer::CloseRoom(std::uint32_t roomId) {
    std::lock_guard lock(mutex_);
    Room* room = FindRoom(roomId);
    if (room == nullptr) return;
    // The members are told before the erase, which takes the member list with it.
    PushToRoom(*room, players_.size(), 120, 9, wire::Writer().u32(roomId).bytes());
    std::erase_if(rooms_, [roomId](const Room& r) { return r.id == roomId; });
}

// Keeps a pointer, so the login road must outlive its use here.
void CoopRoomServer::TakePlayersFrom(const LoginRoad& login) {
    std::lock_guard lock(mutex_);
    login_ = &login;
}

// Prefers the character data of the seat's account and falls back to the seat table when there is
// no login road, no account name or no data. A seat past the end gives an empty player, so callers
// may pass the result of a search that found nothing.
CoopRoomServer::Player CoopRoomServer::PlayerLocked(std::size_t seat) const {
    if (seat >= players_.size()) return {};
    // The login road's lock is taken under this server's, never the other way round.
    const std::optional<LoginData> data =
        login_ && !accounts_[seat].empty() ? login_->CharacterData(accounts_[seat]) : std::nullopt;
    if (!data) return players_[seat];
    // The level travels in one byte, so 300 becomes 255 and does not wrap to 44.
    return {data->role.name, static_cast<std::uint8_t>(std::min<std::uint16_t>(data->role.lv, 255)),
            data->LeaderCardId()};
}

void CoopRoomServer::ShareSeats(std::size_t port) {
    std::lock_guard lock(mutex_);
    sharedPort_ = port;
}

// Maps a frame to a seat. The port is the seat unless the port is shared and the frame names a
// connection; then a login chooses the seat and links it, and later frames are matched by that
// link. A connection without a link counts as the port's own seat.
std::optional<std::size_t> CoopRoomServer::SeatOfLocked(std::size_t port, const wire::ClientFrame& f) {
    if (sharedPort_ != port || f.connection == 0) return port;
    if (f.main != 1 || f.sub != 1) {
        for (std::size_t seat = 0; seat < links_.size(); ++seat)
            if (links_[seat].port == port && links_[seat].connection == f.connection) return seat;
        return port;
    }
    wire::Reader r(f.payload);
    r.text();
    const auto id = static_cast<std::uint32_t>(r.i32());
    // A known player gets its old seat back, a new one takes the port's own seat if that is free,
    // or else the first free seat. With ids 11, 0, 0 on port 0, a login as 12 finds seat 0 taken
    // and gets seat 1. With no seat left the login is refused.
    std::size_t seat = std::find(ids_.begin(), ids_.end(), id) - ids_.begin();
    if (seat == ids_.size() && ids_[port] == 0) seat = port;
    if (seat == ids_.size()) seat = std::find(ids_.begin(), ids_.end(), 0u) - ids_.begin();
    if (r.failed() || id == 0 || seat == ids_.size()) return std::nullopt;
    // Replacing the link moves a returning player's pushes to the new connection.
    links_[seat] = {port, f.connection};
    return seat;
}

CoopRoomServer::Replies CoopRoomServer::OnRequest(std::size_t port, const wire::ClientFrame& f) {
    std::lock_guard lock(mutex_);
    const std::optional<std::size_t> routed = SeatOfLocked(port, f);
    if (!routed) return {{1, 0, wire::Writer().u8(0).bytes()}};
    const std::size_t seat = *routed;
    // The watch sees the request before any state changes, and runs under the lock.
    if (watch_) watch_(seat, f);
    wire::Reader r(f.payload);
    const std::uint32_t me = ids_[seat];
    const auto reply = [&](const wire::Writer& w) { return Replies{{f.main, f.sub, w.bytes()}}; };
    if (f.main == 1 && f.sub == 1) {
        accounts_[seat] = r.text();
        ids_[seat] = static_cast<std::uint32_t>(r.i32());
        return {{1, 0, wire::Writer().u8(1).bytes()}};
    }
    if (f.main == 1) return reply(wire::Writer());
    if (f.main == 110 && (f.sub == 1 || f.sub == 3)) return OnChat(seat, f);
    if (f.main == 110) return reply(wire::Writer().u8(0));
    // The group is no longer tested here because 1 and 110 have returned above. These subs need a
    // room and go to OnBattle, apart from the room requests in the switch below.
    static constexpr std::uint8_t kBattleSubs[] = {12, 14, 15, 17, 21, 24, 25, 27, 33, 35, 37, 38};
    if (std::find(std::begin(kBattleSubs), std::end(kBattleSubs), f.sub) != std::end(kBattleSubs)) {
        Room* room = RoomOf(seat);
        // Outside a room nothing can be started or followed; an answer of failure keeps the sender from waiting
        // on a reply that would never come (the messages without one stay unanswered).
        static constexpr std::uint8_t kUnanswered[] = {14, 33, 35};
        if (room == nullptr)
            return std::find(std::begin(kUnanswered), std::end(kUnanswered), f.sub) != std::end(kUnanswered)
                       ? Replies{}
                       : reply(wire::Writer().u8(1));
        return OnBattle(seat, *room, f);
    }

    switch (f.sub) {
        case 0: {
            wire::Writer w;
            w.u8(static_cast<std::uint8_t>(battles_.size()));
            for (const std::uint16_t id : battles_) w.u16(id);
            return reply(w);
        }
        case 1: {
            const std::uint8_t mode = r.u8();
            wire::Writer w;
            w.u8(mode);
            if (mode != 0) {
                const Room* room = FindRoom(static_cast<std::uint32_t>(r.i32()));
                if (room == nullptr) return reply(w.u8(1));
                return reply(w.u8(0).raw(RoomRecord(*room)));
            }
            // The client's serial is read but does not narrow the answer: the full list goes out
            // each time with a serial one higher.
            const std::int64_t after = ReadI64(r);
            (void)after;
            PushI64(w.u8(0), ++serial_);
            w.u16(static_cast<std::uint16_t>(rooms_.size()));
            for (const Room& room : rooms_) w.raw(RoomRecord(room));
            return reply(w);
        }
        case 2: {
            Room room;
            r.u8();
            room.id = nextRoomId_++;
            room.connectId = r.u16();
            room.require = r.u16();
            room.message = r.text();
            room.password = r.text();
            room.hostId = me;
            room.members.push_back({seat, false});
            // The old room is left before the new one is added, so LeaveLocked cannot pick the new
            // room. The room is a local copy until then, which keeps it valid if the old one is
            // erased.
            LeaveLocked(seat);
            rooms_.push_back(room);
            return reply(wire::Writer().u8(0).u32(room.id).u16(room.connectId));
        }
        case 3: LeaveLocked(seat); return reply(wire::Writer().u32(me).u32(0).u32(0));
        case 4:
        // Sub 4 only asks whether joining would work and 5 joins. The question tells a missing
        // room (1), a full one (2) and a wrong password (3) apart, while joining answers 1 for
        // both the first and the last.
        case 5: {
            const auto roomId = static_cast<std::uint32_t>(r.i32());
            const std::u16string password = r.text();
            Room* room = FindRoom(roomId);
            const bool gone = room == nullptr;
            const bool full = !gone && room->members.size() >= kRoomSize;
            const bool wrongPassword = !gone && room->password != password;
            if (f.sub == 4) return reply(wire::Writer().u8(gone ? 1 : full ? 2 : wrongPassword ? 3 : 0));
            if (gone || wrongPassword) return reply(wire::Writer().u8(1));
            if (full) return reply(wire::Writer().u8(2));
            const Member joiner{seat, false};
            // The others hear of the joiner before it is added, and the joiner's answer lists just
            // those already there. Adding it before the list is written would make it appear in
            // its own list.
            PushToRoom(*room, seat, 120, 6, wire::Writer().i32(static_cast<std::int32_t>(roomId)).u32(me).bytes());
            PushToRoom(*room, seat, 120, 39, MemberRecord(joiner));
            wire::Writer w;
            w.u8(0).u32(room->id).u16(room->connectId).u32(room->hostId).u16(room->require);
            w.text(room->password).text(room->message).u8(static_cast<std::uint8_t>(room->members.size()));
            for (const Member& m : room->members) w.raw(MemberRecord(m));
            room->members.push_back(joiner);
            return reply(w);
        }
        case 7: {
            r.i32();
            const auto playerId = static_cast<std::uint32_t>(r.i32());
            wire::Writer w;
            // Leader in place 1, no friend; one card of the owner's.
            const std::size_t owner = std::find(ids_.begin(), ids_.end(), playerId) - ids_.begin();
            const std::uint16_t card = PlayerLocked(owner).cardId;
            w.u8(0).u32(playerId).u8(1).u8(0).u8(1);
            w.u8(1).u16(card).u16(30).u32(5000).u16(300).u16(200).u8(1).u16(0).u8(0).u8(5).u16(150).u16(120);
            return reply(w);
        }
        // Only the host may remove a member, and the player must be in the host's own room. The
        // removed seat gets the push; the host learns the id from its answer.
        case 8: {
            const auto kicked = static_cast<std::uint32_t>(r.i32());
            Room* room = RoomOf(seat);
            const std::size_t kickedSeat = std::find(ids_.begin(), ids_.end(), kicked) - ids_.begin();
            if (room == nullptr || room->hostId != me || kickedSeat >= ids_.size() || RoomOf(kickedSeat) != room)
                return reply(wire::Writer().u8(1));
            std::erase_if(room->members, [kickedSeat](const Member& m) { return m.seat == kickedSeat; });
            SendTo(kickedSeat, 120, 9, wire::Writer().u32(room->id).bytes());
            return reply(wire::Writer().u8(0).u32(kicked));
        }
        // Only 1 counts as ready, but the byte is passed on to the others and back to the sender
        // as it came.
        case 10: {
            const std::uint8_t ready = r.u8();
            Room* room = RoomOf(seat);
            if (room == nullptr) return reply(wire::Writer().u8(1).u8(ready));
            for (Member& m : room->members)
                if (m.seat == seat) m.ready = ready == 1;
            PushToRoom(*room, seat, 120, 11, wire::Writer().u32(me).u8(ready).bytes());
            return reply(wire::Writer().u8(0).u8(ready));
        }
        case 19: {
            // No answer to the roller; a message that is not exactly the choice is dropped.
            const std::optional<EnemyActMode> act = ReadEnemyActMode(f.payload);
            Room* room = RoomOf(seat);
            if (act && room != nullptr) PushToBattle(*room, seat, 120, 20, WriteEnemyActMode(*act));
            return {};
        }
        // The host changes the room's settings, which clears all ready flags since they were given
        // for the old ones. The push passes over the host, so its answer carries the (120,30)
        // frame as well.
        case 29: {
            Room* room = RoomOf(seat);
            if (room == nullptr || room->hostId != me) return reply(wire::Writer().u8(1));
            room->connectId = r.u16();
            room->require = r.u16();
            room->message = r.text();
            room->password = r.text();
            for (Member& m : room->members) m.ready = false;
            wire::Writer settings;
            settings.u32(room->id).u16(room->connectId).u16(room->require).text(room->password).text(room->message);
            PushToRoom(*room, seat, 120, 30, settings.bytes());
            return {{120, 29, wire::Writer().u8(0).bytes()}, {120, 30, settings.bytes()}};
        }
        case 34: {
            const Room* room = RoomOf(seat);
            wire::Writer w;
            w.u8(0).u8(room ? static_cast<std::uint8_t>(room->members.size()) : 0);
            if (room)
                for (const Member& m : room->members) w.u32(ids_[m.seat]).u8(m.ready ? 1 : 0);
            return reply(w);
        }
        case 41: {
            const auto invited = static_cast<std::uint32_t>(r.i32());
            const Room* room = RoomOf(seat);
            const std::size_t to = std::find(ids_.begin(), ids_.end(), invited) - ids_.begin();
            if (room == nullptr || to >= ids_.size()) return reply(wire::Writer().u8(1));
            const Invite invite{seat, room->id};
            // A room has at most one invitation in a player's list: inviting again drops the held
            // one and puts the new one at the end.
            std::erase_if(invites_[to], [&](const Invite& held) { return held.roomId == invite.roomId; });
            invites_[to].push_back(invite);
            SendTo(to, 120, 44, InviteRecord(invite));
            return reply(wire::Writer().u8(0));
        }
        case 42: {
            const auto roomId = static_cast<std::uint32_t>(r.i32());
            std::erase_if(invites_[seat], [roomId](const Invite& held) { return held.roomId == roomId; });
            return reply(wire::Writer().u8(0));
        }
        case 43: {
            wire::Writer w;
            w.u8(static_cast<std::uint8_t>(invites_[seat].size()));
            for (const Invite& invite : invites_[seat]) w.raw(InviteRecord(invite));
            return reply(w);
        }
        default: return {};
    }
}

// ---- the co-op battle ----

void CoopRoomServer::SetBattleBlock(battlewire::PveBlock block) {
    // The block is read at the start of a battle and its battleSN again at the end, so replacing
    // it in between files the result under another number.
    std::lock_guard lock(mutex_);
    block_ = std::move(block);
}

// Applies to one restore: the next request (120,37) made while a battle runs uses it up.
void CoopRoomServer::RefuseRestore() {
    std::lock_guard lock(mutex_);
    refuseRestore_ = true;
}

std::optional<CoopRoomServer::TurnEnd> CoopRoomServer::LastState() const {
    std::lock_guard lock(mutex_);
    return lastState_;
}

// Chooses who leads the battle next: the first member by joining order who is connected and has
// not lost, or 0 if there is none.
std::uint32_t CoopRoomServer::StandingLocked(const Room& room) const {
    for (const Member& m : room.members)
        if (m.connected && !m.lost) return ids_[m.seat];
    return 0;
}

// Names the connected members whose turn end, or round result, has not come yet. A member who has
// lost is still waited for; one who is disconnected is not.
std::vector<std::uint32_t> CoopRoomServer::MissingLocked(const Room& room, bool turnEnds) const {
    std::vector<std::uint32_t> out;
    for (const Member& m : room.members) {
        const std::uint32_t id = ids_[m.seat];
        const bool held = turnEnds ? room.battle.turnEnds.contains(id) : room.battle.results.contains(id);
        if (m.connected && !held) out.push_back(id);
    }
    return out;
}

void CoopRoomServer::ResetSeat(std::size_t seat) {
    std::lock_guard lock(mutex_);
    // Seats shared on one port have each a connection of their own there; the port's newest is another player's.
    if (const Link& link = links_[seat]; link.connection != 0)
        peers_[link.port]->resetConnection(link.connection);
    else
        peers_[seat]->resetConnection();
    Room* room = RoomOf(seat);
    if (room == nullptr) return;
    // The member keeps its place in the room and is just not waited for; its next battle request
    // marks it connected again. This must come before the search for a new roller, or the seat
    // could be chosen again.
    for (Member& m : room->members)
        if (m.seat == seat) m.connected = false;
    if (room->battle.roller == ids_[seat]) room->battle.roller = StandingLocked(*room);
    PushToRoom(*room, seat, 120, 3, wire::Writer().u32(ids_[seat]).u32(room->hostId).u32(room->battle.roller).bytes());
}

CoopRoomServer::Replies CoopRoomServer::OnBattle(std::size_t seat, Room& room, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint32_t me = ids_[seat];
    Battle& b = room.battle;
    const auto reply = [&](const wire::Writer& w) { return Replies{{f.main, f.sub, w.bytes()}}; };
    // Writes hits without their buffs, unlike the relayed result, for the answers to (120,27) and
    // (120,37).
    const auto writeHits = [](wire::Writer& w, const std::vector<Hit>& hits) {
        w.u8(static_cast<std::uint8_t>(hits.size()));
        for (const Hit& h : hits)
            w.u8(h.enemy).u8(h.hpChange > 0 ? 1 : 0).i32(h.hpChange < 0 ? -h.hpChange : h.hpChange);
    };
    // A battle request of any kind shows that the member is back. One marked out stays uncounted
    // until a new battle clears the mark.
    for (Member& m : room.members)
        if (m.seat == seat && !m.out) m.connected = true;
    switch (f.sub) {
        case 12: {
            if (room.hostId != me) return reply(wire::Writer().u8(1));
            // Results, turn ends and the last state of an earlier battle go together, so none of
            // them can count towards the first round of this one.
            b = Battle{};
            b.running = true;
            b.roller = me;
            lastState_.reset();
            std::vector<battlewire::CoopPlayer> players;
            for (Member& m : room.members) {
                // The flags are cleared before the push below, which would otherwise pass over
                // members who were out of the previous battle.
                m.loaded = false;
                m.lost = false;
                m.out = false;
                const Player p = PlayerLocked(m.seat);
                players.push_back({ids_[m.seat], p.cardId, 0, p.name});
            }
            const battlewire::Bytes start = battlewire::CoopStart(me, players, block_);
            PushToBattle(room, seat, 120, 13, start);
            wire::Writer w;
            w.u8(0).raw(start);
            return reply(w);
        }
        case 25: {
            for (Member& m : room.members)
                if (m.seat == seat) m.loaded = true;
            Replies out{{120, 25, wire::Writer().u8(0).bytes()}};
            // The last member to load sets off (120,26) for everybody, itself included. The test
            // covers all members, also those not connected.
            if (std::all_of(room.members.begin(), room.members.end(), [](const Member& m) { return m.loaded; }))
                PushToBattle(room, players_.size(), 120, 26, {});
            return out;
        }
        case 15: {
            const std::optional<std::vector<Hit>> hits = ReadAttackBuff(f.payload);
            if (!hits) return reply(wire::Writer().u8(1));
            // Kept by player id, so a result sent twice in a round replaces the first and does not
            // count double.
            b.results[me] = *hits;
            PushToBattle(room, seat, 120, 16, WriteRelayedAttackBuff(me, *hits));
            return reply(wire::Writer().u8(0));
        }
        // Answers 2 with the ids still awaited, or 0 with all results. If 11 has reported and a
        // connected 12 has not, the answer is 2, a count of 1 and the id 12.
        case 27: {
            const std::vector<std::uint32_t> missing = MissingLocked(room, false);
            wire::Writer w;
            if (!missing.empty()) {
                w.u8(2).u8(static_cast<std::uint8_t>(missing.size()));
                for (std::uint32_t id : missing) w.u32(id);
                return reply(w);
            }
            w.u8(0).u8(static_cast<std::uint8_t>(b.results.size()));
            for (const auto& [id, hits] : b.results) writeHits(w.u32(id), hits);
            return reply(w);
        }
        case 17: {
            const std::optional<TurnEnd> view = ReadTurnEnd(f.payload);
            if (!view) return reply(wire::Writer().u8(1));
            b.side = view->side;
            b.wave = view->wave;
            b.totalTurn = view->totalTurn;
            b.turnEnds[me] = *view;
            Replies out{{120, 17, wire::Writer().u8(0).bytes()}};
            // The report that completes the set closes the round. The roller's view becomes the
            // agreed state, and if the roller has none the first one held is taken; there is at
            // least one, as the sender's was just stored.
            if (MissingLocked(room, true).empty()) {
                const auto roller = b.turnEnds.find(b.roller);
                TurnEnd state = roller != b.turnEnds.end() ? roller->second : b.turnEnds.begin()->second;
                b.last = state;
                lastState_ = state;
                b.turnEnds.clear();
                // Results belong to the round of side 0 and are kept until it ends, so a member
                // can still ask for them with (120,27) or (120,37).
                if (state.side == 0) b.results.clear();
                // The next round is the other side's.
                b.side = state.side == 0 ? 1 : 0;
                PushToBattle(room, players_.size(), 120, 18, WriteTurnEndState(state));
            }
            return out;
        }
        case 24: {
            const std::uint8_t wave = r.u8();
            const std::uint16_t turn = r.u16();
            wire::Writer w;
            // The closed state is given only if it is the very round asked for and no reports for
            // the next have come in; otherwise the answer names those still awaited.
            if (b.last && b.last->wave == wave && b.last->totalTurn == turn && b.turnEnds.empty()) {
                w.u8(0).raw(WriteTurnEndState(*b.last));
                return reply(w);
            }
            const std::vector<std::uint32_t> missing = MissingLocked(room, true);
            w.u8(2).u8(static_cast<std::uint8_t>(missing.size()));
            for (std::uint32_t id : missing) w.u32(id);
            return reply(w);
        }
        // A member who has lost stays connected and in the battle, but gives up the roller's part.
        // The mark is set first so that StandingLocked does not return the same member.
        case 21: {
            for (Member& m : room.members)
                if (m.seat == seat) m.lost = true;
            if (b.roller == me) b.roller = StandingLocked(room);
            PushToBattle(room, seat, 120, 22, wire::Writer().u32(me).u32(b.roller).bytes());
            return reply(wire::Writer().u8(0));
        }
        case 33: {
            const std::uint16_t chat = r.u16();
            if (!r.failed()) PushToBattle(room, seat, 120, 33, wire::Writer().u32(me).u16(chat).bytes());
            return {};
        }
        case 35: {
            const std::uint8_t stand = r.u8();
            if (!r.failed()) PushToBattle(room, seat, 120, 35, wire::Writer().u32(me).u8(stand).bytes());
            return {};
        }
        case 14: {
            const std::uint8_t isWin = r.u8();
            if (r.failed()) return {};
            // Anyone else's end (a member out of the battle, playing on alone) ends only its own wait.
            if (!b.running || b.roller != me) return reply(wire::Writer().u8(isWin == 1 ? 1 : 0).u8(0));
            b.running = false;
            // Filed by the battle's number for the reward claim. An entry left from an earlier end
            // is overwritten, and members marked out are not entitled.
            Ended& ended = ended_[block_.battleSN];
            ended.won = isWin == 1;
            ended.members.clear();
            for (const Member& m : room.members)
                if (!m.out) ended.members.push_back(ids_[m.seat]);
            // Back in the room everybody readies anew for the next battle: the room flags (120,34) say so.
            for (Member& m : room.members) m.ready = false;
            wire::Writer w;
            w.u8(isWin == 1 ? 1 : 0).u8(static_cast<std::uint8_t>(room.members.size()));
            // Damages are matched by place: with {500} set and two members, the first gets 500 and
            // the second 0.
            for (std::size_t i = 0; i < room.members.size(); ++i)
                w.u32(ids_[room.members[i].seat]).i32(i < damages_.size() ? damages_[i] : 0);
            PushToBattle(room, players_.size(), 120, 14, w.bytes());
            // The sender needs no direct answer, because the push above reaches it as well.
            return {};
        }
        case 37: {
            // The order of the test matters: with no battle running the restore is refused without
            // using up a pending RefuseRestore.
            if (!b.running || std::exchange(refuseRestore_, false)) {
                // Refused, the member plays on alone: the others' rounds no longer wait for it.
                for (Member& m : room.members)
                    if (m.seat == seat) {
                        m.out = true;
                        m.connected = false;
                    }
                if (b.running && b.roller == me) b.roller = StandingLocked(room);
                return reply(wire::Writer().u8(1));
            }
            wire::Writer w;
            w.u8(0).u8(static_cast<std::uint8_t>(room.members.size()));
            for (const Member& m : room.members) w.u32(ids_[m.seat]).u8(m.lost ? 1 : 0);
            w.u8(b.wave).u16(b.totalTurn).u8(b.side);
            // What follows depends on whose round it is. After a state with side 0 has closed,
            // b.side is 1 and the enemies of the last agreed state are sent; with side 0 the
            // results gathered so far are sent.
            if (b.side != 0) {
                const std::vector<TurnEnd::Enemy> none;
                const std::vector<TurnEnd::Enemy>& enemies = b.last ? b.last->enemies : none;
                w.u8(static_cast<std::uint8_t>(enemies.size()));
                for (const TurnEnd::Enemy& e : enemies) w.u8(e.slot).u8(0).i32(e.hpNow).i32(e.hpMax);
            } else {
                w.u8(static_cast<std::uint8_t>(b.results.size()));
                for (const auto& [id, hits] : b.results) writeHits(w.u32(id), hits);
            }
            return reply(w);
        }
        case 38: return reply(wire::Writer().u8(0));
        default: return {};
    }
}

// Gives the battle's outcome once for each claim. There is none if the request cannot be read, the
// battle is not on record, or the player is not on its list or has already claimed. Without a
// player id the first claim uses up the whole record.
std::optional<bool> CoopRoomServer::TakeRewardLocked(const wire::ClientFrame& f,
                                                     std::optional<std::uint32_t> playerId) {
    const std::optional<battlewire::CoopEnd> ask = battlewire::readCoopEnd(f.payload);
    const auto ended = ask ? ended_.find(ask->battleSN) : ended_.end();
    if (ended == ended_.end()) return std::nullopt;
    // Copied because the erases below destroy the record it comes from.
    const bool won = ended->second.won;
    std::vector<std::uint32_t>& members = ended->second.members;
    if (!playerId) {
        ended_.erase(ended);
        return won;
    }
    const auto member = std::find(members.begin(), members.end(), *playerId);
    if (member == members.end()) return std::nullopt;
    members.erase(member);
    // The last claim removes the record, so ended_ does not keep battles that are fully settled.
    if (members.empty()) ended_.erase(ended);
    return won;
}

// Without a player id the experience is added up under key 0, apart from the totals of named
// players.
std::vector<ServerPeer::Reply> CoopRoomServer::OnGameReward(const wire::ClientFrame& f) {
    std::lock_guard lock(mutex_);
    return GameReward(TakeRewardLocked(f, std::nullopt), rewardedExp_[0]);
}

std::vector<ServerPeer::Reply> CoopRoomServer::OnGameReward(const wire::ClientFrame& f, std::uint32_t playerId) {
    std::lock_guard lock(mutex_);
    return GameReward(TakeRewardLocked(f, playerId), rewardedExp_[playerId]);
}

// Builds the reward frames and updates the total passed by reference. Without an outcome it sends
// a reward of zeros, and a loss ends in a closing 0 and leaves the total alone.
std::vector<ServerPeer::Reply> CoopRoomServer::GameReward(std::optional<bool> won, std::uint32_t& playerExp) {
    wire::Writer w;
    if (!won) return {{120, 14, w.u8(0).u16(0).u16(0).u8(0).u8(0).bytes()}};
    w.u8(*won ? 1 : 0).u16(kRewardCharExp).u16(kRewardPlayerExp).u8(0);
    if (!*won) return {{120, 14, w.u8(0).bytes()}};
    w.u8(1).u8(1).u8(0).i32(0).i32(100);
    playerExp += kRewardPlayerExp;
    constexpr std::uint16_t kPropertyExp = 3;
    // The property frame comes before the reward and carries the new total, not the gain: a second
    // win sends twice kRewardPlayerExp if the total began at 0.
    return {{3, 0, wire::Writer().u16(kPropertyExp).u32(playerExp).bytes()}, {120, 14, w.bytes()}};
}

}  // namespace peers
