#pragma once

#include "data/TBoardData.h"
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
    // The frontier ranking event, (16,20) and (16,21).
    struct Frontier {
        std::uint8_t open = 0;
        std::int32_t actId = 0;
        std::int32_t point = 0;
        std::int32_t rank = 0;
        // The ranking snapshot's serial, sent back with each ranking request.
        std::int32_t rankSN = 0;
        // Best players (list type 1) and those around the player (2).
        std::vector<TPlayerRank> top;
        std::vector<TPlayerRank> around;
        // The results of the next ranking requests (1 to 5), oldest first, in place of 0 and the rows.
        std::vector<std::uint8_t> rankRefusals;
        // The list types asked for, with the serial each request carried.
        std::vector<std::pair<std::uint8_t, std::int32_t>> rankAsks;
    } frontier;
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
    // for an hour; the keys the login's player holds; the frontier's sample ranking.
    static State Sample(std::uint32_t now, std::array<std::uint16_t, 2> keys);
    static events::SampleTable Table();

    void Install(ServerPeer& game);

    static std::vector<ServerPeer::Reply> Answer(State& s, const wire::ClientFrame& f);
    // (16,0) of the road's stages and key times.
    static std::vector<std::uint8_t> StageList(const State& s);
    // The bytes of a key use (16,2) for a group and its key item, as the client must send them.
    static std::vector<std::uint8_t> UnlockRequest(std::uint8_t groupId, const TCommItemData& key);

    // The frontier: an open event (activity 1) with the player at 1250 points, rank 12, twelve best players and
    // five around the player, the messages of some wider than a row's field.
    static State::Frontier SampleFrontier();
    // (16,20), which the map road also answers on the default peers: installed on its own where it is wanted.
    void InstallFrontierState(ServerPeer& game);
    // The (16,21) answer for a list type, as the client reads it: the type, result 0, the serial and the rows.
    static std::vector<std::uint8_t> RankingReply(const State::Frontier& f, std::uint8_t type);
};

}  // namespace peers
