// The battle family's part of the sample set loads cleanly and its references meet.

#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

using support::sample::Scale;

// GData's tables are static, so the store is reset around each test. The tests load a generated
// set of files through one helper, then follow the ids from table to table, which needs the whole
// family in the store first.
class BattleSampleTest : public DataTest {
protected:
    BattleSampleTest() { GData::ResetStore(); }
    ~BattleSampleTest() override { GData::ResetStore(); }

    // The family's files through the store's table of loaders.
    static std::size_t LoadFamily(const Scale& scale) {
        support::sample::TableFiles files;
        support::sample::writeBattleTables(files, scale);
        PacketData pd;
        for (const auto& [name, bytes] : files) {
            // One buffer serves all the files in turn. It is cleared before each, so that the
            // index and size compared below belong to the current file alone.
            pd.Clear();
            pd.PushBytes(bytes);
            // A failure here is recorded and the loop goes on, so one run names each bad file. The
            // fatal ASSERT forms can't be used in a function that returns a value.
            EXPECT_TRUE(GData::LoadDataFile(name, pd)) << name;
            EXPECT_EQ(pd.Index(), pd.Size()) << name << " has bytes its loader did not read";
        }
        return files.size();
    }
};

TEST_F(BattleSampleTest, SmallSetLoadsWithoutALineAndItsReferencesMeet) {
    const Scale& s = support::sample::kSmall;
    EXPECT_EQ(LoadFamily(s), 10u);
    EXPECT_TRUE(log_.lines().empty()) << log_.dump();
    // The dictionary holds one row per id, so a repeated id in the sample would make it smaller
    // than the number of battles asked for.
    EXPECT_EQ(GData::mBattleDic.size(), static_cast<std::size_t>(s.battles));
    EXPECT_EQ(GData::mAIDic.size(), static_cast<std::size_t>(s.aiCharts));
    // Talk 0 means that a wave has no talk, so it needs no row.
    for (const auto& [id, b] : GData::mBattleDic)
        for (std::uint16_t talk : b.talk) EXPECT_TRUE(talk == 0 || GData::mBattleTalkDic.contains(talk)) << id;
    for (const auto& [id, a] : GData::mAIDic) {
        // Equipment and skill ids are compared with the ranges that the scale sets, not looked up
        // in a table.
        EXPECT_TRUE(a.wpEquip >= 1 && a.wpEquip <= s.weapons) << id;
        EXPECT_TRUE(a.headEquip >= support::sample::armourId(1) && a.headEquip <= support::sample::armourId(s.armours))
            << id;
        EXPECT_TRUE(a.skillEft[0].actPattern >= 1 && a.skillEft[0].actPattern <= s.skills) << id;
    }
    // An empty dictionary would let the loop below pass without checking a thing, so the test
    // stops here.
    ASSERT_FALSE(GData::mConnectBattleDic.empty());
    for (const auto& [id, c] : GData::mConnectBattleDic) {
        EXPECT_TRUE(GData::mBattleDic.contains(c.battleID)) << id;
        // A drop list is found by the fight's own id, not by the id of its battle.
        EXPECT_TRUE(GData::mConnectDropDic.contains(id)) << id;
    }
    for (const auto& [id, d] : GData::mDefenceDic) EXPECT_TRUE(GData::mBattleDic.contains(d.battleID)) << id;
    ASSERT_EQ(GData::mTowerDataList.size(), static_cast<std::size_t>(s.rowsPerTable));
    for (std::size_t f = 0; f < GData::mTowerDataList.size(); ++f) {
        // Index 0 must hold floor 1, index 1 floor 2 and so on, which rules out gaps and repeated
        // floors.
        EXPECT_EQ(GData::mTowerDataList[f].towerFloor, f + 1);
        for (std::uint16_t card : GData::mTowerDataList[f].cardIDAy) EXPECT_TRUE(card >= 1 && card <= s.characters);
    }
    // Only the event square's fixed stages, each in a group of the table (the stage table holds their rows): no
    // story stage is an event stage.
    using E = support::sample::SampleEventStages;
    std::size_t fixed = 0;
    for (const auto& [id, st] : GData::mActStageDic) {
        EXPECT_TRUE(id >= E::kFirst && id < E::kFirst + E::kCount) << id;
        const auto group = st.groupId;
        EXPECT_TRUE(std::any_of(GData::mActBannerList.begin(), GData::mActBannerList.end(),
                                [group](const TActStageGroupData& g) { return g.groupId == group; }))
            << id;
        ++fixed;
    }
    // The ids are unique keys and each was checked to lie in a range of kCount values, so reaching
    // that count means that no stage of the range is missing.
    EXPECT_EQ(fixed, static_cast<std::size_t>(E::kCount));
    EXPECT_FALSE(GData::mSearchTeamDataList.empty());
    EXPECT_FALSE(GData::mCrusadeDataList.empty());
    EXPECT_FALSE(GData::mSanctuaryDic.empty());
    EXPECT_FALSE(GData::mActBannerList.empty());
}

TEST_F(BattleSampleTest, FullScaleGivesThousandsOfRows) {
    // The returned number of files isn't needed here; the helper itself checks that each file
    // loads and is read to its end.
    LoadFamily(support::sample::kFull);
    EXPECT_TRUE(log_.lines().empty()) << log_.dump();
    EXPECT_EQ(GData::mBattleDic.size(), static_cast<std::size_t>(support::sample::kFull.battles));
    EXPECT_EQ(GData::mAIDic.size(), static_cast<std::size_t>(support::sample::kFull.aiCharts));
    EXPECT_EQ(GData::mConnectBattleDic.size(), static_cast<std::size_t>(support::sample::kFull.rowsPerTable));
}

}  // namespace
