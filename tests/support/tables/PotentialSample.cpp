#include "support/tables/PotentialSample.h"

#include "app/GConst.h"
#include "support/tables/SampleWrite.h"

#include <algorithm>
#include <string>

namespace support::sample {

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

// The groups the set itself writes (one per table row, at least one per table of a card).
int setGroups(const Scale& s) {
    return std::min(std::max(std::max(s.rowsPerTable, 1), GConst::POTENTIAL_TABLE_COUNT), 255);
}

// A raising (even) skill id of the set, wrapped.
u16 raising(int k, const Scale& s) { return static_cast<u16>(s.skills > 1 ? 2 * (k % (s.skills / 2)) + 2 : 1); }

}  // namespace

bool hasPotentialCards(const Scale& s) {
    return s.characters >= 1 && s.characters + 2 <= 0xFFFF && setGroups(s) + GConst::POTENTIAL_TABLE_COUNT <= 255;
}

std::vector<std::uint8_t> potentialCardGroups(const Scale& s) {
    std::vector<std::uint8_t> groups;
    if (!hasPotentialCards(s)) return groups;
    for (int k = 1; k <= GConst::POTENTIAL_TABLE_COUNT; ++k) groups.push_back(static_cast<u8>(setGroups(s) + k));
    return groups;
}

std::uint16_t potentialCardId(const Scale& s) { return hasPotentialCards(s) ? static_cast<u16>(s.characters + 1) : 0; }
std::uint16_t geneUpgradeCardId(const Scale& s) {
    return hasPotentialCards(s) ? static_cast<u16>(s.characters + 2) : 0;
}

void addPotentialCards(std::vector<TBattleCharData>& chars, const Scale& s) {
    if (!hasPotentialCards(s) || chars.size() < static_cast<std::size_t>(s.characters)) return;
    const std::vector<u8> groups = potentialCardGroups(s);
    const TBattleCharData base = chars[static_cast<std::size_t>(s.characters - 1)];
    // Both are the last sample character (its figure, pictures and voice), stronger at each rarity.
    for (const u16 id : {potentialCardId(s), geneUpgradeCardId(s)}) {
        TBattleCharData r = base;
        r.charID = id;
        r.rareVal = static_cast<u8>(id == potentialCardId(s) ? 7 : 8);
        r.hp.maxNum *= 2;
        r.atk.maxNum *= 2;
        r.def.maxNum *= 2;
        for (std::size_t k = 0; k < r.potentialGroupID.size() && k < groups.size(); ++k)
            r.potentialGroupID[k] = groups[k];
        chars.push_back(r);
    }
}

std::vector<TGeneUnlockData> geneRows(const Scale& s) {
    std::vector<TGeneUnlockData> genes;
    const int rows = std::max(s.rowsPerTable, 1);
    for (int i = 1; i <= std::min(rows, s.characters - 1); ++i)
        genes.push_back({static_cast<u16>(i), static_cast<u16>(i + 1), static_cast<u16>(50),
                         static_cast<u16>(10000 + (s.items > 0 ? i % s.items + 1 : 0)), static_cast<u8>(1 + i % 3),
                         5000 * i});
    if (hasPotentialCards(s))
        genes.push_back(
            {potentialCardId(s), geneUpgradeCardId(s), kPotentialCardLevel, kGeneItem, kGeneItemCount, kGeneCost});
    return genes;
}

void addPotentialLevel(std::vector<TCharLvData>& levels, const Scale& s) {
    if (!hasPotentialCards(s)) return;
    const auto has = [](const TCharLvData& l) { return l.lv == kPotentialCardLevel; };
    if (std::any_of(levels.begin(), levels.end(), has)) return;
    // Twelve points: the whole first table's first two layers and a little of the third.
    levels.push_back({kPotentialCardLevel, 50u * kPotentialCardLevel, 10u * kPotentialCardLevel,
                      5u * kPotentialCardLevel, kPotentialCardLevel, 12});
}

void addPotentialGroups(std::vector<std::vector<TPotentialTableData>>& blocks, const Scale& s) {
    int k = 0;
    for (const u8 g : potentialCardGroups(s)) {
        // Layer 1: three nodes open from the start; layer 2: two behind them once 2 points are spent; layer 3: one
        // behind both once 4 are.
        TPotentialTableData t{g, {}};
        const auto node = [&](u8 id, u8 openPoint, u8 needA, u8 needB, u8 cost) {
            t.potentialDatas.push_back({id,
                                        openPoint,
                                        {needA, needB},
                                        cost,
                                        raising(g * 7 + id, s),
                                        ascii("PotentialIcon" + std::to_string(id / 10))});
        };
        node(11, 0, 0, 0, 1);
        node(12, 0, 0, 0, 1);
        node(13, 0, 0, 0, 2);
        node(21, 2, 11, 0, 2);
        node(22, 2, 12, 13, 2);
        node(31, 4, 21, 22, static_cast<u8>(3 + k));
        blocks.push_back({t});
        ++k;
    }
}

}  // namespace support::sample
