#pragma once

// Fixture builders of the character, skill and motion tables, written from the table layouts.

#include "data/TBattleCharData.h"
#include "data/TSkill.h"
#include "support/TableWriter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace support::tables {

// A uint count, then 129-byte rows (the potential groups right after the four stage skills).
TableWriter Character_C(const std::vector<TBattleCharData>& rows, std::int64_t declaredCount = -1);
void writeRow(TableWriter& w, const TBattleCharData& r);
// An int count, then 26-byte rows.
TableWriter Exceed_C(const std::vector<TCharExceed>& rows);
// Three sections, each a uint count and its rows.
TableWriter LvUp(const std::vector<TPlayerLvData>& players, const std::vector<TCharLvData>& chars,
                 const std::vector<TCharExpData>& exps);
// One block per group: a lead int (not kept), the group byte, a step count and 10-byte rewards.
struct KizunaGroup {
    std::uint8_t group = 0;
    std::vector<TKizunaData> steps;
};
TableWriter KizunaReward_C(const std::vector<KizunaGroup>& groups);
TableWriter Geneunlock_C(const std::vector<TGeneUnlockData>& rows);
// One block per entry: a group count and the groups with their nodes.
TableWriter Potential_C(const std::vector<std::vector<TPotentialTableData>>& blocks);
TableWriter Skill(const std::vector<TSkill>& rows);
TableWriter WeaponSkeleton(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& rows);
// Entries until the end, clip names in the UTF-16 form.
TableWriter MotionData(const std::vector<TCharAniData>& entries);
// The file version, an entry count and the entries; each event carries the fields of that version.
TableWriter CharSkill(std::int32_t version, const std::vector<TCharSkillData>& entries);
void writeFatalEvent(TableWriter& w, std::int32_t version, const TFatalSkillEvent& e);

}  // namespace support::tables
