#include "support/peers/MapRoad.h"

#include "support/net/WireCodec.h"
#include "support/tables/SampleData.h"

#include <vector>

namespace peers {

MapRoad::State MapRoad::SampleMap(bool returning, int storyStage) {
    using A = support::sample::SampleAreaMap;
    using M = support::sample::SampleMapStage;
    State s;
    // The first city holds the first two story stages; as a server does, its list names only the ones the player's
    // story has reached (the client puts the last story stage listed at the front and shows no other).
    std::vector<std::int32_t>& first = s.cityStages[A::kStoryCity];
    first = {A::kStoryStage};
    if (storyStage >= M::kStage) first.push_back(M::kStage);
    for (int i = 0; i < support::sample::SampleCityStages::kCount; ++i)
        first.push_back(support::sample::SampleCityStages::kFirst + i);
    s.points[A::kTreasure] = {3};
    s.points[A::kBattlePoint] = {4};
    if (returning) s.stored[A::kFirstRoad] = 1;
    return s;
}

std::vector<std::uint8_t> MapRoad::WalkAnswer(State& s, std::uint8_t isAuto, std::uint16_t point) {
    wire::Writer w;
    if (s.refusal >= 1 && s.refusal <= 6) return w.u8(s.refusal).u16(point).bytes();
    w.u8(0).u16(point);
    s.walked.push_back(point);
    if (s.forceKind == 7) return w.u8(7).bytes();
    // The map's first request only takes note of the map: its city, with no stages listed.
    if (isAuto == 1) return w.u8(1).u8(0).bytes();
    if (point <= 9999) {
        const auto it = s.cityStages.find(point);
        const std::vector<std::int32_t> stages = it == s.cityStages.end() ? std::vector<std::int32_t>{} : it->second;
        w.u8(1).u8(static_cast<std::uint8_t>(stages.size()));
        for (const std::int32_t stage : stages) {
            const auto st = s.stageStates.find(stage);
            w.i32(stage).u8(st == s.stageStates.end() ? 0 : st->second);
        }
        s.stored[point] = 1;
        return w.bytes();
    }
    const auto p = s.points.find(point);
    const std::uint8_t event = p == s.points.end() ? 0 : p->second.event;
    if (event == 3) {
        s.stored[point] = 1;
        w.u8(3);
        for (const std::uint8_t b : s.treasure) w.u8(b);
        return w.bytes();
    }
    if (event == 4) return w.u8(4).u16(point).bytes();
    s.stored[point] = 1;
    return w.u8(0).bytes();
}

void MapRoad::Install(ServerPeer& game) {
    auto shared = shared_;
    game.on(7, 5, [shared](const wire::ClientFrame& frame) {
        wire::Reader r(frame.payload);
        const std::uint8_t isAuto = r.u8();
        const std::uint16_t point = r.u16();
        // A walk the server cannot read gets no answer, as a server drops what it cannot read.
        if (r.failed() || r.remaining() != 0) return std::vector<ServerPeer::Reply>{};
        std::lock_guard lock(shared->mutex);
        return std::vector<ServerPeer::Reply>{{7, 5, WalkAnswer(shared->state, isAuto, point)}};
    });
    game.on(2, 36, [shared](const wire::ClientFrame&) {
        std::lock_guard lock(shared->mutex);
        const State& s = shared->state;
        return std::vector<ServerPeer::Reply>{{2, 36, wire::Writer().u16(s.stageBonus).u16(s.stageItemBonus).bytes()}};
    });
    game.on(16, 20, [shared](const wire::ClientFrame&) {
        std::lock_guard lock(shared->mutex);
        const State& s = shared->state;
        return std::vector<ServerPeer::Reply>{
            {16, 20,
             wire::Writer().u8(s.frontierOpen).i32(s.frontierActId).i32(s.frontierPoint).i32(s.frontierRank).bytes()}};
    });
}

void MapRoad::PushMapReset(ServerPeer& game, std::uint16_t mapId, std::uint8_t state) {
    game.send(7, 2, wire::Writer().u16(mapId).u8(state).bytes());
}

void MapRoad::PushFrontierPoint(ServerPeer& game, std::int32_t point) {
    game.send(16, 22, wire::Writer().i32(point).bytes());
}

}  // namespace peers
