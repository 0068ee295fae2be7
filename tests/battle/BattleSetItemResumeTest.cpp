// The carried items of a resumed battle: the counts the turn file saved, matched by bag index, in the modes that
// keep them.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/TTeamData.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace BattleSetItemResumeTest {

struct SetItemResume : battlerig::BattleFixture {};

// A saved entry is spent on one slot, and a later entry with the same index moves on to the next
// slot that carries it: {3001, 1}, {3002, 3}, {3001, 0} gives {1, 3, 0}. An entry whose index is
// in no slot is dropped, and a slot without an entry keeps its bag count.
TEST_F(SetItemResume, RestoredCountsGoToTheFirstSlotOfTheirBagIndexInStageAndEndlessTowerBattles) {
    struct Row {
        const char* name;
        EBattle mode;
        std::vector<TItemMemoryInfo> saved;
        std::array<std::uint16_t, 3> counts;
    };
    // Slots 0 and 2 carry item 3001 (2 and 5 of it), slot 1 item 3002 (4).
    // clang-format off
    const std::vector<Row> rows{
        {"stage",                EBattle::Normal,    {{3002, 1}, {3001, 0}}, {0, 1, 5}},
        {"endless tower",        EBattle::Sanctuary, {{3002, 3}},            {2, 3, 5}},
        {"no slot of its index", EBattle::Normal,    {{4000, 9}},            {2, 4, 5}},
        {"two slots, two counts", EBattle::Normal,   {{3001, 1}, {3002, 3}, {3001, 0}}, {1, 3, 0}},
        {"fresh start",          EBattle::Normal,    {},                     {2, 4, 5}},
        {"tower",                EBattle::Tower,     {{3002, 1}, {3001, 0}}, {2, 4, 5}},
        {"defence",              EBattle::Defence,   {{3002, 1}},            {2, 4, 5}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Comes before the row's data, since the bags, the mode and the saved items are static and
        // outlive a row.
        reset();
        for (std::int32_t index : {3001, 3002}) {
            TItemData owned;
            owned.ItemId = index % 100;
            owned.Index = index;
            // More than the 2, 4 and 5 carried, so the owned stock is not what limits a count.
            owned.ItemCount = 40;
            GData::PlayerItemBag.push_back(owned);
        }
        GData::PlayerBattleItemBag.fill(TBattleItemData{-1, 0});
        GData::PlayerBattleItemBag[0] = {3001, 2};
        GData::PlayerBattleItemBag[1] = {3002, 4};
        GData::PlayerBattleItemBag[2] = {3001, 5};
        BattleSys::mBattleMode = static_cast<std::int32_t>(r.mode);
        // SetItem reads the mode and the saved counts, so both are set before it runs.
        BattleMemory::mItemInfo = r.saved;
        BattleSet::SetItem();
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(BattleSys::mBattleItemBag[i].ItemCount, r.counts[i]) << i;
    }
    // The last row had put {3002, 1} in the saved items; after the delete nothing is left to load.
    BattleMemory::deleteBattle();
    EXPECT_TRUE(BattleMemory::loadItem().empty());
}

}  // namespace BattleSetItemResumeTest
