#pragma once

#include "data/TCharacterData.h"
#include "data/TCommItemData.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <vector>

// The ending a battle's finish page opens on: the team fought with, the experience its cards and the player gained, the
// outcome (1 won), the finish kind, and the bond gained (below 0: no bond change to show).
struct TBattleFinishEnding {
    std::int32_t team = 0;
    std::int32_t charExp = 0;
    std::int32_t playerExp = 0;
    std::uint8_t winCheck = 0;
    std::uint8_t finishKind = 0;
    std::int32_t kizuna = -1;
};

// What a battle's end hands the finish page before it opens: the team's members as they came out of the battle
// (by card index), the items won, and the values of the ending the page opens on.
struct TBattleFinishData {
    TBattleFinishData() = delete;

    inline static std::vector<TCommItemData> mGetItemS;
    inline static tsl::ordered_map<std::int32_t, TCharacterData> mDic_BattleTeamMemberData;
    inline static TBattleFinishEnding mEnding;

    // Members without a card index are left out.
    static void SetMembers(const std::vector<TCharacterData>& members) {
        mDic_BattleTeamMemberData.clear();
        for (const TCharacterData& member : members)
            if (member.Index != -1) mDic_BattleTeamMemberData.emplace(member.Index, member);
    }
    static void SetItems(const std::vector<TCommItemData>& items) {
        mGetItemS.clear();
        for (const TCommItemData& item : items) mGetItemS.push_back(item.Clone());
    }
};
