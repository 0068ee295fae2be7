#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The game server's side of the area map: the player's point states, the walk to a point (7,5) with its refusals
// and its kinds of answer (a road opened, a city's stage list, a treasure, a battle point, the refusal kind 7), the
// stage bonus (2,36), the frontier's state (16,20), and the pushes of a map's reset (7,2) and of new frontier points
// (16,22). A local run serves one player at a time, so one state stands for the account logged in.
namespace peers {

namespace area_map {
struct Point {
    std::uint8_t event = 0;  // 3 a treasure, 4 a battle point whose stage is its point id
};
struct State {
    std::map<std::uint16_t, std::uint8_t> stored;                   // the point states kept for the player
    std::map<std::uint16_t, std::vector<std::int32_t>> cityStages;  // what a city's answer lists
    std::map<std::uint16_t, Point> points;                          // the road points' events
    std::map<std::int32_t, std::uint8_t> stageStates;               // the state sent beside a listed stage
    std::uint8_t refusal = 0;                                       // 1 to 6: the next walks are refused with it
    std::uint8_t forceKind = 0;                                     // 7: the next walks answer kind 7
    std::uint8_t treasure[10] = {1, 0, 0, 0, 0, 0, 44, 1, 0, 0};    // kind, rarity, two ints: 300 coins
    std::uint16_t stageBonus = 0, stageItemBonus = 0;
    std::uint8_t frontierOpen = 1;
    std::int32_t frontierActId = 1, frontierPoint = 0, frontierRank = 0;
    std::vector<std::uint16_t> walked;  // the points of the walks answered, in order
};
}  // namespace area_map

class MapRoad : public RecordingRoad<area_map::State> {
public:
    using Point = area_map::Point;
    using State = area_map::State;

    void Install(ServerPeer& game);
    // The sample map 2: its cities' stages (the story stages up to storyStage, the player's current one) and its
    // treasure and battle point; for a returning player the first road walked, so that the map shows closed, open
    // and ready points at once.
    static State SampleMap(bool returning, int storyStage = 1);

    // The answer to one walk request, as the wire carries it; exposed for the client-side tests.
    static std::vector<std::uint8_t> WalkAnswer(State& s, std::uint8_t isAuto, std::uint16_t point);
    // Pushes to the connected client.
    static void PushMapReset(ServerPeer& game, std::uint16_t mapId, std::uint8_t state);
    static void PushFrontierPoint(ServerPeer& game, std::int32_t point);
};

}  // namespace peers
