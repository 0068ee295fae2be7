/*
 * Plays the server's side of a roulette from a scripted state: which entry each spin wins, which
 * spins are refused and which slots a change brings. Answer is the single way in and takes the
 * lock; it handles entering, changing and the lobby itself and passes spins to Spin. Install puts
 * the same responder on two peers, and its copies all work on one state.
 */
#include "support/peers/RouletteRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"

#include <algorithm>

namespace peers {

namespace RouletteRoad_cpp {

void PutSlots(wire::Writer& w, const std::vector<RouletteRoad::Slot>& slots) {
    w.u8(static_cast<std::uint8_t>(slots.size()));
    for (const RouletteRoad::Slot& slot : slots) w.u8(slot.group).u8(slot.item);
}

}  // namespace RouletteRoad_cpp

RouletteRoad::State RouletteRoad::Sample() {
    State s;
    s.eventId = 1;
    for (std::uint8_t k = 0; k < 8; ++k) s.slots.push_back({5, static_cast<std::uint8_t>(101 + k)});
    // The same eight slots in reverse, so a change can be seen: entry 0 goes from item 101 to 108.
    s.changed = {s.slots.rbegin(), s.slots.rend()};
    s.wins = {1, 5};
    // Keys count spins asked from 0, while `wins` counts only those won. Here the first spin wins
    // entry 1, the second is refused with result 3, and the third wins entry 5.
    s.refuseOn = {{1, 3}};
    return s;
}

RouletteRoad::State RouletteRoad::SampleEvent() {
    State s;
    s.eventId = 2;
    s.slots = {{1, 101}, {2, 101}, {3, 101}, {3, 102}, {4, 101}, {4, 102}, {4, 103}, {4, 104}};
    // Equal to the current slots, so a change in this sample succeeds without altering the list.
    s.changed = s.slots;
    s.wins = {0, 4};
    s.announced = {1, 101};
    return s;
}

std::vector<std::uint8_t> RouletteRoad::Enter(const State& s) {
    wire::Writer w;
    w.u16(s.eventId).u8(s.total).u8(s.current).u32(s.nextSeconds).u32(s.tickets);
    RouletteRoad_cpp::PutSlots(w, s.slots);
    return w.u16(s.maxChance).u16(s.chance).bytes();
}

std::vector<std::uint8_t> RouletteRoad::Won(const State& s, const std::vector<Slot>& prizes, std::uint8_t chanceIdx) {
    wire::Writer w;
    w.u8(0).u8(static_cast<std::uint8_t>(prizes.size()));
    for (const Slot& p : prizes) w.u8(p.group).u8(p.item);
    return w.u8(chanceIdx).u8(s.total).u8(s.current).u32(s.nextSeconds).bytes();
}

std::vector<std::uint8_t> RouletteRoad::Refused(std::uint8_t result) { return wire::Writer().u8(result).bytes(); }

std::vector<std::uint8_t> RouletteRoad::Changed(const std::vector<Slot>& slots) {
    wire::Writer w;
    w.u8(0);
    RouletteRoad_cpp::PutSlots(w, slots);
    return w.bytes();
}

std::vector<std::uint8_t> RouletteRoad::Announcement(const std::u16string& player, Slot prize) {
    return wire::Writer().u32(0).text(player).u8(prize.group).u8(prize.item).bytes();
}

// A free spin while one is left, else a ticket; a refusal scripted for it comes first.
std::vector<ServerPeer::Reply> RouletteRoad::Spin(State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 3)) return {};
    wire::Reader r(f.payload);
    const std::uint16_t eventId = r.u16();
    const std::uint8_t count = r.u8();
    if (eventId != s.eventId || count != 1) {
        roadwire::Fault(s, f, "asked " + std::to_string(count) + " spins of event " + std::to_string(eventId));
        return {};
    }
    s.asked.emplace_back(f.main, f.sub);
    // Counted before the refusal check, so a refused spin uses up its place in the script but no
    // free spin, ticket or win.
    const std::size_t asked = s.spins++;
    if (const auto refused = s.refuseOn.find(asked); refused != s.refuseOn.end())
        return {{14, 23, Refused(refused->second)}};
    if (s.current < s.total) {
        ++s.current;
        // The wait applies only while free spins remain; after the last one it is 0.
        s.nextSeconds = s.current < s.total ? s.waitAfterSpin : 0;
    } else if (s.tickets > 0) {
        --s.tickets;
    } else {
        return {{14, 23, Refused(1)}};
    }
    // Past its end the script repeats its last win: with {1, 5}, the third win is entry 5 again.
    // An empty script wins entry 0.
    const std::size_t entry = s.wins.empty() ? 0 : s.wins[std::min(s.won, s.wins.size() - 1)];
    ++s.won;
    if (entry >= s.slots.size()) {
        roadwire::Fault(s, f, "scripted to win entry " + std::to_string(entry));
        return {};
    }
    return {{14, 23, Won(s, {s.slots[entry]}, 0)}};
}

// Nullopt means the request is not this road's; an empty list means it is, but gets no reply.
// Callers can tell the two apart.
std::optional<std::vector<ServerPeer::Reply>> RouletteRoad::Answer(const wire::ClientFrame& f) {
    std::lock_guard lock(shared_->mutex);
    State& s = shared_->state;
    if (f.main == 14 && f.sub == 22) {
        if (!roadwire::Sized(s, f, 0)) return std::vector<ServerPeer::Reply>{};
        s.asked.emplace_back(f.main, f.sub);
        return std::vector<ServerPeer::Reply>{{14, 22, Enter(s)}};
    }
    if (f.main == 14 && f.sub == 23) return Spin(s, f);
    if (f.main == 14 && f.sub == 24) {
        if (!roadwire::Sized(s, f, 2)) return std::vector<ServerPeer::Reply>{};
        s.asked.emplace_back(f.main, f.sub);
        // The replacement set stays in place, so a second change gives the same slots again.
        s.slots = s.changed;
        return std::vector<ServerPeer::Reply>{{14, 24, Changed(s.slots)}};
    }
    if (f.main == 130 && f.sub == 1) {
        if (!roadwire::Sized(s, f, 1)) return std::vector<ServerPeer::Reply>{};
        s.lobby.push_back(f.payload[0]);
        // Every byte is recorded, but only 1 brings the announcement.
        if (f.payload[0] != 1) return std::vector<ServerPeer::Reply>{};
        return std::vector<ServerPeer::Reply>{{130, 1, Announcement(s.rival, s.announced)}};
    }
    return std::nullopt;
}

void RouletteRoad::Install(ServerPeer& game, ServerPeer& second) {
    // The responders hold the shared state, not the road, so the road may move once installed.
    const auto answer = [road = *this](const wire::ClientFrame& f) mutable -> roadwire::Replies {
        // A peer's responder has no way to say "not mine", so nullopt becomes an empty list.
        return road.Answer(f).value_or(roadwire::Replies{});
    };
    for (std::uint8_t sub : {22, 23, 24}) game.on(14, sub, answer);
    second.on(130, 1, answer);
}

}  // namespace peers
