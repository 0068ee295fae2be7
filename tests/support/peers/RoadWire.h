#pragma once

#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the scripted roads of the game server share when they read a request and write its answer: the replies of
// one request, the fault a request that does not match leaves in its road's state, and the few records more than
// one road writes.
namespace peers::roadwire {

using Replies = std::vector<ServerPeer::Reply>;

// "(main,sub)", as fault and log lines name a request.
inline std::string Named(const wire::ClientFrame& f) {
    return "(" + std::to_string(f.main) + "," + std::to_string(f.sub) + ")";
}

// Keeps what was wrong with the request in the state's faults.
template <class State>
void Fault(State& s, const wire::ClientFrame& f, const std::string& what) {
    s.faults.push_back(Named(f) + " " + what);
}

// Whether the request carried exactly `size` bytes; a fault when not.
template <class State>
bool Sized(State& s, const wire::ClientFrame& f, std::size_t size) {
    if (f.payload.size() == size) return true;
    Fault(s, f, "carried " + std::to_string(f.payload.size()) + " bytes, expected " + std::to_string(size));
    return false;
}

// A u32 as two little-endian u16 halves, the low one first.
inline std::uint32_t U32(wire::Reader& r) {
    const std::uint32_t lo = r.u16();
    const std::uint32_t hi = r.u16();
    return lo | (hi << 16);
}

// A u64 as two little-endian u32 halves, the low one first.
inline std::uint64_t U64(wire::Reader& r) {
    const std::uint64_t lo = U32(r);
    const std::uint64_t hi = U32(r);
    return lo | (hi << 32);
}

// A battle's start accepted: result 0, then the start itself.
inline std::vector<std::uint8_t> Accepted(std::span<const std::uint8_t> start) {
    std::vector<std::uint8_t> out = wire::Writer().u8(0).bytes();
    out.insert(out.end(), start.begin(), start.end());
    return out;
}

// Another player's team as a friend's team answer carries it: result 0, the player, the leader in slot 0, the
// friend's place, then `members` sample members from that player's card round the six sample cards.
inline std::vector<std::uint8_t> PlayerTeam(std::uint32_t id, std::uint8_t friendPlace, std::uint16_t members,
                                            std::uint16_t card, std::uint16_t level) {
    wire::Writer w;
    w.u8(0).u32(id).u8(1).u8(friendPlace);
    for (std::uint16_t i = 0; i < members; ++i) {
        const auto memberCard = static_cast<std::uint16_t>(1 + (card - 1 + i) % 6);
        w.u16(memberCard).u16(level).u32(1000 + memberCard).u16(100).u16(50).u8(0).u16(0).u8(0).u8(5).u16(150).u16(0);
    }
    return w.bytes();
}

}  // namespace peers::roadwire
