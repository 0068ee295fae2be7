#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"
#include "support/tables/BattleTables.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the event square: the event stage list (16,0) with the stages' clear states and times,
// the key times and the server clock; a key use (16,2), checked against the group's key item and paid from the
// keys the player holds (too few: result 1, nothing paid); entering an event stage (16,3), allowed for a listed
// stage (any other: result 1). Scripted refusals stand in for the server's other results. Every request is read
// with this road's own codec and checked byte for byte: one that does not match is kept in faults and gets no
// answer. The battle itself goes through the battle road, which starts any stage.
namespace peers {

namespace events {

// One listed event stage, as (16,0) carries it: its clear state and its seconds left (0: no limit).
struct Stage {
    std::int32_t stageId = 0;
    std::uint8_t state = 0;
    std::int32_t time = 0;
};

// A group that takes a key: the key item as the table holds it and the minutes a used key keeps the group open.
struct KeyedGroup {
    TCommItemData key;
    std::uint8_t keyOpenTime = 0;
};

struct State {
    // The server's clock, in seconds since 1970 (UTC).
    std::uint32_t now = 0;
    std::vector<Stage> stages;
    // When each group's key was last used, in the server's seconds since 1970.
    std::map<std::uint8_t, std::int32_t> keyTimes;
    std::map<std::uint8_t, KeyedGroup> keyed;
    // The player's keys of types 1 and 2.
    std::array<std::uint16_t, 2> keys{};
    // The results of the next key uses and stage entries, oldest first, in place of 0.
    std::vector<std::uint8_t> unlockRefusals;
    std::vector<std::uint8_t> enterRefusals;
    std::vector<std::uint8_t> unlocked;
    std::vector<std::int32_t> entered;
    std::map<std::pair<std::uint8_t, std::uint8_t>, int> asked;  // requests answered
    std::vector<std::string> faults;
};

// The sample groups and their stages as the sample content's event table holds them: group 1 always open, group 2
// open but behind one key of type 1 for 30 minutes, group 3 weekly (Monday 00:00 to Sunday 23:59), group 4 closed
// since 2020.
struct SampleTable {
    std::vector<support::tables::EventGroupRow> groups;
    std::vector<TActStageData> stages;
};

}  // namespace events

class EventRoad : public RecordingRoad<events::State> {
public:
    using State = events::State;

    // Ten stages, 1000901 to 1000910, over the four sample groups (3, 2, 3, 2), the first cleared once, 1000905 timed
    // for an hour; the keys the login's player holds.
    static State Sample(std::uint32_t now, std::array<std::uint16_t, 2> keys);
    static events::SampleTable Table();

    void Install(ServerPeer& game);

    static std::vector<ServerPeer::Reply> Answer(State& s, const wire::ClientFrame& f);
    // (16,0) of the road's stages and key times.
    static std::vector<std::uint8_t> StageList(const State& s);
    // The bytes of a key use (16,2) for a group and its key item, as the client must send them.
    static std::vector<std::uint8_t> UnlockRequest(std::uint8_t groupId, const TCommItemData& key);
};

}  // namespace peers
