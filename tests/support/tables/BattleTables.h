#pragma once

// Fixtures of the battle tables and the battle-mode tables, written field by field in the order of each file.

#include "data/TBattleData.h"
#include "data/TBattleModeData.h"
#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "support/TableWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace support::tables {

// declaredCount replaces the row count (a count that lies, negative ones included).
TableWriter Battle_C(const std::vector<TBattleData>& rows, std::optional<std::int32_t> declaredCount = std::nullopt);
// The armour ids are written in their two-byte form.
TableWriter AIChart_C(const std::vector<TAI>& rows, std::optional<std::int32_t> declaredCount = std::nullopt);
TableWriter BattleTalk(const std::vector<TBattleTalk>& rows, std::optional<std::int32_t> declaredCount = std::nullopt);

// The skipped header, the floors, then the star rewards.
TableWriter Challenge_C(const std::vector<TTowerData>& floors, const std::vector<TTowerRewardData>& rewards);
// One entry per event group, in the given order (the map is groupId / 100).
TableWriter SpecialEvtGroup_C(const std::vector<TSearchTeamReward>& groups);

// An event group as the file holds it: its times as the five raw bytes.
struct EventGroupRow {
    std::uint8_t groupId = 0;
    std::uint8_t sortIdx = 0;
    std::u16string imgStr;
    TCommItemData commItem;
    std::uint8_t keyOpenTime = 0;
    TDateCustom openTime;
    TDateCustom closeTime;
};
TableWriter Event_C(const std::vector<EventGroupRow>& groups, const std::vector<TActStageData>& stages);

TableWriter SanctuaryBattle_C(const std::vector<TSanctuaryData>& rows);
TableWriter Crusade_C(const std::vector<TCrusadeData>& rows);

// A drop list: its key and the eight fixed items (kind 0 for a free slot).
struct TeamFightDrop {
    std::uint16_t key = 0;
    std::array<TCommItemData, 8> items{};
};
struct TeamFightBlock {
    std::vector<TConnectBattle> battles;
    std::vector<TeamFightDrop> drops;
};
TableWriter TeamFight_C(const std::vector<TeamFightBlock>& blocks);

}  // namespace support::tables
