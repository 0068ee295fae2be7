#include "support/peers/GmRoad.h"

#include <memory>

namespace peers {

GmRoad::State GmRoad::Sample() {
    State s;
    s.gameMaster = true;
    s.intProperties = {{5, 1000}, {6, 5000}};
    return s;
}

std::vector<std::uint8_t> GmRoad::IntProperty(std::uint16_t id, std::int32_t value) {
    return wire::Writer().u16(id).i32(value).bytes();
}

std::vector<ServerPeer::Reply> GmRoad::Answer(const wire::ClientFrame& f) {
    std::lock_guard lock(shared_->mutex);
    State& s = shared_->state;
    if (!s.gameMaster) {
        s.refused.push_back({f.sub, f.payload});
        return {};
    }
    s.served.push_back({f.sub, f.payload});
    if (f.sub != 3) return {};
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    const auto it = s.intProperties.find(id);
    if (it == s.intProperties.end()) return {};
    const std::int32_t value = r.i32();
    if (r.failed() || r.remaining() != 0) {
        s.faults.push_back("(99,3) for property " + std::to_string(id) + ": not one ushort and one int");
        return {};
    }
    it->second = value;
    return {{3, 0, IntProperty(id, value)}};
}

void GmRoad::Install(ServerPeer& game) {
    // The sub-kinds of main 99 the debug tools send. The road object stays where it is once installed.
    constexpr std::uint8_t kSubs[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 14, 20, 21, 22, 24, 26, 27, 30, 33, 35, 36, 37};
    for (std::uint8_t sub : kSubs) {
        game.on(99, sub, [this](const wire::ClientFrame& f) { return Answer(f); });
    }
}

}  // namespace peers
