/*
 * Writes the shop family's sample tables into memory, loads them through GData and checks that the
 * ids in the loaded rows point at rows the same sample set can hold. writeShopTables fills a map
 * from file name to bytes; each file then goes through its own PacketData into the static GData
 * tables, which the checks read. Because those tables outlive a test, the fixture resets the store
 * on both sides of it.
 */
#include "DataTest.h"
#include "data/THomeData.h"
#include "data/TRewardData.h"
#include "data/TShopData.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

namespace {

using namespace support::sample;

class ShopSampleTest : public DataTest {
protected:
    ShopSampleTest() { GData::ResetStore(); }
    ~ShopSampleTest() override { GData::ResetStore(); }
};

TEST_F(ShopSampleTest, TheSmallSetLoadsCleanlyAndItsReferencesHold) {
    TableFiles files;
    writeShopTables(files, kSmall);
    EXPECT_EQ(files.size(), 32u);
    for (const auto& [file, bytes] : files) {
        PacketData pd;
        pd.PushBytes(bytes);
        ASSERT_TRUE(GData::LoadDataFile(file, pd)) << file;
        // The reader must stop exactly at the end: bytes left over would mean that writer and
        // loader disagree on a row's length even though the load succeeded.
        EXPECT_EQ(pd.Index(), pd.Size()) << file;
    }
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(32));

    const int n = kSmall.rowsPerTable;
    EXPECT_EQ(GData::mGachaMachineDic.size(), std::size_t(n) + gacha::kOffered.size() + 1);
    EXPECT_EQ(GData::mMissionDataDic.size(), std::size_t(n));
    EXPECT_EQ(GData::mRotaryItemDic.size(), 5u);
    EXPECT_FALSE(GData::mAllSearchTime.empty());
    // A machine of HireKind 2 offers armours, whose ids lie above kArmourIdBase; other machines
    // offer characters, numbered from 1.
    for (const auto& [id, m] : GData::mGachaMachineDic)
        for (std::uint16_t card : m.CardAry)
            EXPECT_TRUE(m.HireKind == 2 ? card > kArmourIdBase && card <= armourId(kSmall.armours)
                                        : card >= 1 && card <= kSmall.characters);
    // For kinds 5 and 6 the first parameter is checked as the id of a character or an item; other
    // kinds carry nothing checked here and pass.
    const auto named = [](const TCommItemData& it) {
        if (it.itemKind == 5) return it.Param(0) >= 1 && it.Param(0) <= kSmall.characters;
        if (it.itemKind == 6) return it.Param(0) >= 1 && it.Param(0) <= kSmall.items;
        return true;
    };
    for (const auto& [id, p] : GData::mPackageDic) EXPECT_TRUE(named(p.item));
    for (const auto& [id, m] : GData::mMissionDataDic)
        for (const TCommItemData& it : m.PrizeAy) EXPECT_TRUE(named(it));
    for (const auto& [month, days] : GData::mLoginRewardDic)
        for (const TLoginReward& d : days) EXPECT_TRUE(GData::mPackageDic.contains(d.packageID));
    for (const auto& [id, t] : GData::mHometownTalkData) EXPECT_TRUE(t.charId >= 1 && t.charId <= kSmall.characters);
    // One routine per character, and the shared one of the figures that name no action set (id 0).
    EXPECT_EQ(GData::mMoraleRoutineDataDic.size(), std::size_t(kSmall.characters) + 1);
    EXPECT_TRUE(GData::mMoraleRoutineDataDic.contains(0));
    EXPECT_EQ(GData::mCardCollectInfoDic.size(), std::size_t(kSmall.characters));
    EXPECT_EQ(GData::mGuildFacilityDataDic.at(1).ParmAt(10), 100);
}

TEST_F(ShopSampleTest, TheFullSetGivesItsRowsPerTable) {
    TableFiles files;
    writeShopTables(files, kFull);
    PacketData pd;
    pd.PushBytes(files.at(std::string(GConst::FILE_NAME_MISSION_DATA)));
    GData::LoadDataFile(GConst::FILE_NAME_MISSION_DATA, pd);
    EXPECT_EQ(GData::mMissionDataDic.size(), std::size_t(kFull.rowsPerTable));
}

}  // namespace
