/*
 * Answers four requests from one shared state: (9,1) reports whether a feast window is open, (9,2)
 * uses that window up, (14,32) lists the assistant flags and named ids, and (14,33) sets the
 * current assistant. Both feast handlers ask OpenWindow, so a window taken by (9,2) is no longer
 * offered by (9,1). Each handler holds the shared mutex for its whole run and replies with nothing
 * when the payload has the wrong size.
 */
#include "support/peers/HomeFacilitiesRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"

#include <algorithm>

namespace peers {

namespace HomeFacilitiesRoad_cpp {

// The eight hours are added before the division, so the day turns at 16:00 UTC: 57600 gives 86400
// / 3600 = 24, and 24 % 24 is hour 0.
int ServerHour(std::uint32_t unixSeconds) { return static_cast<int>((unixSeconds + 8u * 3600u) / 3600u % 24u); }

const HomeFacilitiesRoad::Window* OpenWindow(const HomeFacilitiesRoad::State& s) {
    const int hour = ServerHour(s.serverTime);
    // The start hour counts and the end hour does not: at hour 12 the sample's first window (0 to
    // 12) is over and the second is open.
    for (const auto& w : s.windows)
        if (w.startHour <= hour && hour < w.endHour && w.id != s.usedWindow) return &w;
    return nullptr;
}

}  // namespace HomeFacilitiesRoad_cpp

HomeFacilitiesRoad::State HomeFacilitiesRoad::SampleDay(std::uint32_t serverTime) {
    State s;
    s.serverTime = serverTime;
    s.windows = {{.id = 1, .startHour = 0, .endHour = 12, .value = 30},
                 {.id = 2, .startHour = 12, .endHour = 24, .value = 40}};
    s.choosable = {1, 2, 3};
    return s;
}

void HomeFacilitiesRoad::Install(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    game.on(9, 1, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 0)) return {};
        const std::uint8_t result = HomeFacilitiesRoad_cpp::OpenWindow(s) ? 0 : 1;
        return {{9, 1, wire::Writer().u8(result).u32(s.serverTime).u8(s.usedWindow).bytes()}};
    });
    game.on(9, 2, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 0)) return {};
        if (const Window* w = HomeFacilitiesRoad_cpp::OpenWindow(s)) {
            // Set before the reply is built, so the usedWindow sent is the id just taken.
            s.usedWindow = w->id;
            return {{9, 2, wire::Writer().u8(0).u8(w->value).u32(s.serverTime).u8(s.usedWindow).bytes()}};
        }
        return {{9, 2, wire::Writer().u8(1).u32(s.serverTime).u8(s.usedWindow).bytes()}};
    });
    game.on(14, 32, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 0)) return {};
        wire::Writer w;
        // 25 flags go out whatever the vector's size: missing ones as 0, extra ones left out.
        for (std::size_t i = 0; i < 25; ++i) w.u8(i < s.flags.size() ? s.flags[i] : 0);
        w.u16(static_cast<std::uint16_t>(s.named.size()));
        for (const std::uint16_t id : s.named) w.u16(id);
        return {{14, 32, w.bytes()}};
    });
    game.on(14, 33, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 2)) return {};
        const std::uint16_t id = wire::Reader(f.payload).u16();
        if (std::find(s.choosable.begin(), s.choosable.end(), id) == s.choosable.end())
            return {{14, 33, wire::Writer().u8(1).bytes()}};
        s.current = id;
        return {{14, 33, wire::Writer().u8(0).u16(id).bytes()}};
    });
}

}  // namespace peers
