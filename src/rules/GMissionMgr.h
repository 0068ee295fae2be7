#pragma once

#include "data/GData.h"

#include <cstdint>

// Mission conditions reported by the rest of the game; the mission tables and their conditions come with the
// mission manager's own rules.
enum class EMissionCond : std::uint8_t {
    AccuLoginDays = 54,
    UseEnergy = 85,
};

// The mission manager. For now the report of a condition's progress (no mission is held until the mission tables
// and the player's missions exist, so there is nothing to update) and the level-up request.
class GMissionMgr {
public:
    static void UpdateMissionCond(EMissionCond mCond, std::uint32_t praID, std::uint32_t praVal) {
        (void)mCond;
        (void)praID;
        (void)praVal;
    }
    // Asks the game server for the normal missions a level-up makes available, waiting for its reply.
    static void LvUpGetMission() { GData::SendWaitRequest(6, 1); }
};
