// The equipment family's part of the sample set loads cleanly and names ids that the other families hold.

#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Brackets each test with a reset of the shared store, because the loaders fill static
// dictionaries that would otherwise carry one sample size into the next test.
class EquipmentSampleTest : public DataTest {
protected:
    EquipmentSampleTest() { GData::ResetStore(); }
    ~EquipmentSampleTest() override { GData::ResetStore(); }
};

TEST_F(EquipmentSampleTest, SmallSetLoadsWithoutALineAndItsReferencesHold) {
    using namespace support::sample;
    TableFiles files;
    writeEquipmentTables(files, kSmall);
    // Pins the number of files, so that the loop below cannot pass by loading fewer tables.
    ASSERT_EQ(files.size(), 9u);
    for (const auto& [name, bytes] : files) {
        support::TableWriter w;
        // Wraps the generated bytes in a writer only to get a packet, the form that LoadDataFile
        // reads.
        w.raw(bytes);
        PacketData pd = w.packet();
        ASSERT_TRUE(GData::LoadDataFile(name, pd)) << name;
        // Ending exactly at the size means that no bytes of the file were left over after its last
        // row.
        EXPECT_EQ(pd.Index(), pd.Size()) << name;
    }
    EXPECT_EQ(log_.count(engine::LogLevel::Warning), 0) << log_.dump();
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0) << log_.dump();

    EXPECT_EQ(GData::mWeaponDic.size(), static_cast<std::size_t>(weaponIds(kSmall)));
    EXPECT_EQ(GData::mArmorDic.size(), static_cast<std::size_t>(armourIds(kSmall)));
    for (const auto& [id, w] : GData::mWeaponDic) {
        EXPECT_TRUE(GData::mEquipmentAbleGrow.contains(w.powerUpGrowKind)) << id;
        // This is an upper bound only, so an effect slot with id 0 passes too.
        for (const TEquipEft& e : w.equipEft) EXPECT_LE(e.skillEftID, kSmall.skills);
        // Level 9 is the last one before the enhance index runs into the ten prices of the next
        // rarity.
        EXPECT_GT(GData::GetEqEnhancePrice(w.rareVal, 9), 0u);
        EXPECT_GT(GData::GetEqRemovePrice(w.rareVal, 10), 0u);
        // Entries 0 to 2 of the decoration prices are never in the file.
        EXPECT_EQ(GData::GetEqDecorationPrice(w.rareVal) > 0u, w.rareVal >= 3);
    }
    for (const auto& [id, suit] : GData::mSuitDic) {
        // Slot 0 of a suit must name a weapon and slot 5 an armour, each looked up in its own
        // dictionary.
        EXPECT_TRUE(GData::mWeaponDic.contains(suit.equipID[0]));
        EXPECT_TRUE(GData::mArmorDic.contains(suit.equipID[5]));
        for (const TSuitCoef& c : suit.suitEff) EXPECT_TRUE(GData::mSuitEffDic.contains(c.suitEffID));
    }
    for (const auto& [mainWp, f] : GData::mForgingDataDic) {
        EXPECT_TRUE(GData::mWeaponDic.contains(mainWp));
        EXPECT_TRUE(GData::mWeaponDic.contains(f.baseWpID));
        EXPECT_TRUE(GData::mMatItemDic.contains(f.materialAy[0].matID));
    }
    EXPECT_FALSE(GData::mForgingBaseWpDic.empty());
    for (const auto* dic : {&GData::mMatItemDic}) EXPECT_EQ(dic->size(), static_cast<std::size_t>(kSmall.items));
    EXPECT_EQ(GData::mItemDic.size(), static_cast<std::size_t>(kSmall.items));
    EXPECT_EQ(GData::mBeadItemDic.size(), static_cast<std::size_t>(kSmall.items));
    EXPECT_EQ(GData::mRobItemDic.size(), static_cast<std::size_t>(kSmall.items));
    // GetKindItem is given nothing but the id, so the sample's ids themselves must tell beads (8),
    // rob items (7) and traffic rows (5) apart.
    EXPECT_EQ(GFunction::GetKindItem(GData::mBeadItemDic.begin()->first), 8);
    EXPECT_EQ(GFunction::GetKindItem(GData::mRobItemDic.begin()->first), 7);
    EXPECT_EQ(GFunction::GetKindItem(GData::mTrafficDic.begin()->first), 5);
    EXPECT_FALSE(GData::mMaker_Weapon.empty());
    EXPECT_FALSE(GData::mMaker_Armor.empty());
    EXPECT_FALSE(GData::mMaker_Other.empty());
}

// The drawn rows stay as every test's content knows them, and the fixed rows after them give the set every rarity
// the enhance and machining pages tell apart.
TEST_F(EquipmentSampleTest, SmallSetHoldsEveryRarityAfterItsDrawnRows) {
    using namespace support::sample;
    TableFiles files;
    writeEquipmentTables(files, kSmall);
    writeTextTables(files, kSmall);
    for (const std::string_view name :
         {GConst::FILE_NAME_EQUIP_DATA, GConst::FILE_NAME_EQUIPABLEGROW, GConst::FILE_NAME_EQUIPSTR_DATA}) {
        support::TableWriter w;
        // A table that was not written makes at throw, so a missing file fails here instead of
        // loading as an empty one.
        w.raw(files.at(std::string(name)));
        PacketData pd = w.packet();
        ASSERT_TRUE(GData::LoadDataFile(name, pd)) << name;
    }

    // Lists the rarities in the dictionary's own order, so the comparisons below also fix where
    // each row stands.
    const auto rarities = [](const auto& dic) {
        std::vector<int> out;
        for (const auto& entry : dic) out.push_back(entry.second.rareVal);
        return out;
    };
    // Both this list and the armour list contain each rarity from 1 to 6 at least once.
    EXPECT_EQ(rarities(GData::mWeaponDic), (std::vector<int>{6, 3, 2, 1, 1, 3, 4, 5}));
    EXPECT_EQ(rarities(GData::mArmorDic), (std::vector<int>{3, 5, 6, 1, 2, 5, 4}));
    // A fixed row is a whole piece: its own model, a growth kind, effects and a price, like the drawn ones.
    for (const int id : {7, 8}) {
        // The dictionary key is 16 bits wide, hence the cast; an absent id throws and ends the
        // test.
        const TWeapon& wp = GData::mWeaponDic.at(static_cast<std::uint16_t>(id));
        EXPECT_EQ(wp.modelID, id);
        EXPECT_TRUE(GData::mEquipmentAbleGrow.contains(wp.powerUpGrowKind)) << id;
        EXPECT_NE(wp.equipEft[0].skillEftID, 0) << id;
        EXPECT_GT(wp.baseAtk, 0) << id;
        EXPECT_FALSE(wp.effectName.str().empty()) << id;
    }
    // Armour row 7 is looked up through armourId, the same mapping that the text check below uses.
    const TArmor& armour = GData::mArmorDic.at(armourId(7));
    EXPECT_TRUE(GData::mEquipmentAbleGrow.contains(armour.powerUpGrowKind));
    EXPECT_GT(armour.baseDef, 0);
    // The names come from the text table, which covers the fixed ids too.
    EXPECT_EQ(GData::mWeaponStrDic.at(8).textStr1, u"Weapon 8");
    EXPECT_EQ(GData::mArmorStrDic.at(armourId(7)).textStr1, u"Armour 7");
}

TEST_F(EquipmentSampleTest, FullSetHoldsTensOfThousandsOfRows) {
    using namespace support::sample;
    TableFiles files;
    writeEquipmentTables(files, kFull);
    for (const auto& [name, bytes] : files) {
        support::TableWriter w;
        w.raw(bytes);
        PacketData pd = w.packet();
        GData::LoadDataFile(name, pd);
    }
    // Sums ten dictionaries, so the bound holds for the family as a whole and not for one table.
    const std::size_t rows = GData::mWeaponDic.size() + GData::mArmorDic.size() + GData::mItemDic.size() +
                             GData::mMatItemDic.size() + GData::mSpItemDic.size() + GData::mPlusItemDic.size() +
                             GData::mTrafficDic.size() + GData::mBeadItemDic.size() + GData::mRobItemDic.size() +
                             GData::mCommItemSourceDic.size();
    EXPECT_GT(rows, 20000u);
    // Counts errors only, while the small set must load without warnings too.
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

}  // namespace
