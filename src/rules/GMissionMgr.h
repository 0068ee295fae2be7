#pragma once

#include "data/GData.h"

#include <cstdint>

// Mission conditions reported by the rest of the game; the mission tables and their conditions come with the
// mission manager's own rules.
enum class EMissionCond : std::uint8_t {
    GetWeapon = 7,
    GetArmor = 8,
    GetItem = 9,
    GetMaterial = 10,
    GetExploreItem = 11,
    GetPlusItem = 12,
    GetCarItem = 13,
    CharExceed = 15,
    CharRankUP = 16,
    AccuLoginDays = 54,
    GetBeadItem = 73,
    EnhanceCharacter = 75,
    EnhanceEqTimes = 77,
    WpReorderTimes = 80,
    DecorationTimes = 82,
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
    // Items gained, reported by the condition of their family (1 items, 2 materials, 3 exploration, 4 plus,
    // 5 vehicles, 8 beads); other families report nothing.
    static void UpdateMissionCondItem(std::int32_t itemID, std::int32_t itemCount, std::int32_t itemKind) {
        EMissionCond cond{};
        switch (itemKind) {
            case 1:
                cond = EMissionCond::GetItem;
                break;
            case 2:
                cond = EMissionCond::GetMaterial;
                break;
            case 3:
                cond = EMissionCond::GetExploreItem;
                break;
            case 4:
                cond = EMissionCond::GetPlusItem;
                break;
            case 5:
                cond = EMissionCond::GetCarItem;
                break;
            case 8:
                cond = EMissionCond::GetBeadItem;
                break;
            default:
                return;
        }
        UpdateMissionCond(cond, static_cast<std::uint32_t>(itemID), static_cast<std::uint32_t>(itemCount));
    }
    // Asks the game server for the normal missions a level-up makes available, waiting for its reply.
    static void LvUpGetMission() { GData::SendWaitRequest(6, 1); }
};
