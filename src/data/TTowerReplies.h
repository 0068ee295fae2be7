#pragma once

#include "data/TBattleModeData.h"
#include "data/TBoardData.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The challenge tower's replies as the handlers read them, handed to the tower's pages.

// The tower progress: the highest floor and its star bits.
struct TTowerProgress {
    std::uint8_t floor = 0;
    std::vector<std::uint8_t> starFlags;
};

// A tower battle's result after its result byte. The conditions come only when the message goes on past the floor.
struct TTowerResult {
    std::uint8_t cleared = 0;  // 1 won
    std::uint8_t floor = 0;
    bool hasConditions = false;
    std::array<std::uint8_t, 3> met{};  // 1 met
};

// The tower ranking: result 0 carries the list's serial and its rows, each with the player's name for the cache.
struct TTowerRanking {
    std::uint8_t result = 0;
    std::uint32_t serial = 0;
    std::vector<std::pair<TTowerRankData, std::u16string>> rows;
};

// A friend on the endless tower, with the name for the cache.
struct TInFinityFriendFloor {
    std::uint32_t playerId = 0;
    std::u16string name;
    std::uint16_t headPic = 0;
    std::uint16_t floor = 0;
};

// An endless tower ranking: the friends' (with the player's own arrival time) or the top hundred (result 0 with
// its serial; results 0 and 1 empty the list held), each row with the player's name for the cache.
struct TInFinityRanking {
    std::uint8_t result = 0;
    std::uint32_t serial = 0;
    std::uint32_t arriveTime = 0;
    std::vector<std::pair<TInFinityRankData, std::u16string>> rows;
};

// The tower's energy as a property update (33) sets it, for the tower page that is up.
struct TTowerAct {
    std::uint8_t act = 0;
};

// What the tower's pages keep between their showings, written by the tower's replies.
struct TTowerState {
    TTowerState() = delete;

    // Game-clock second of the last tower data reply and of the last ranking reply; 0 = none yet.
    inline static std::uint32_t mLastOpenTime = 0;
    inline static std::uint32_t mRankOpenTime = 0;
    // The floor just fought, which of its stars this battle won, and whether any did.
    inline static std::int32_t mFloor = 0;
    inline static std::array<std::uint8_t, 3> mGetStarStatAy{};
    inline static bool mNeedShowGetStar = false;
};
