// Stage bonuses and activity keys, stage costs, bag room, guild facilities and the competitive gauges.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace {

// Checks the stage, bag and guild rules of GFunction by filling the shared GData tables by hand
// and comparing what the rules make of them. The rules read their input from GData as well as from
// arguments, so a test first writes records and counters and then calls the rule, and a later step
// in the same test still sees what earlier steps left. The store is reset before and after a test,
// which keeps that carry-over inside one test.
class StageRulesTest : public ::testing::Test {
protected:
    StageRulesTest() { GData::ResetStore(); }
    ~StageRulesTest() override { GData::ResetStore(); }

    // The three entries have to agree on id 7: the current bonus id selects both the bonus record
    // and the kind mask. The bonuses are percentages, and bit n of kindBits gives stage kind n the
    // action point bonus. A second call replaces the first.
    static void Bonus(std::uint16_t ap, std::uint16_t money, std::uint16_t explore, std::uint8_t kindBits) {
        TStageBouns b;
        b.bounsId = 7;
        b.apBouns = ap;
        b.moneyBouns = money;
        b.exploreBouns = explore;
        GData::mStageBounsDic.insert_or_assign(7, b);
        GData::mStageKindApBounsDic.insert_or_assign(7, kindBits);
        GData::mNowStageBounsId = 7;
    }
    static void Stage(std::int32_t id, std::uint16_t cost, std::uint8_t kind) {
        TStageData s;
        s.stageID = id;
        s.energyCost = cost;
        s.stageKind = kind;
        GData::mStageDic.insert_or_assign(id, s);
    }

    // A member is built before the constructor body and destroyed after the destructor body, so
    // both resets run while the engine exists.
    engine::testkit::TestEngine t;
};

TEST_F(StageRulesTest, BonusesAndStageCosts) {
    EXPECT_EQ(GFunction::GetExploreBonus(), 1);
    EXPECT_EQ(GFunction::GetMoneyBonus(57), 57);
    Stage(101, 15, 2);
    Stage(102, 15, 3);
    // 8 is too little for the plain cost of 15, and exactly enough once the bonus brings the cost
    // down to 8.
    GData::mRoleData.nowAct = 8;
    EXPECT_FALSE(GFunction::ChkStageCost(101)) << "no bonus: 15";
    EXPECT_FALSE(GFunction::ChkStageCost(999)) << "a stage not in the table";

    // The results are whole numbers: 57 * 150 / 100 = 85.5 gives 86 and 15 * 50 / 100 = 7.5 gives
    // 8, but the explore factor 250 / 100 = 2.5 gives 2.
    Bonus(50, 150, 250, 0b0000'0100);
    EXPECT_EQ(GFunction::GetMoneyBonus(57), 86) << "85.5 rounded up";
    EXPECT_EQ(GFunction::GetExploreBonus(), 2);
    EXPECT_EQ(GFunction::GetStageCost(101), 8) << "kind 2 has the bonus: 7.5 rounded up";
    EXPECT_EQ(GFunction::GetStageCost(102), 15) << "kind 3 has not";
    EXPECT_TRUE(GFunction::ChkStageCost(101));
    // The mask is one byte with bits for kinds 0 to 7, so kind 8 has none.
    EXPECT_FALSE(GFunction::ChkStageKindApBouns(8));
    Bonus(100, 100, 100, 0xFF);
    EXPECT_EQ(GFunction::GetStageCost(101), 15) << "an ap bonus of 100 changes nothing";

    EXPECT_FALSE(GFunction::ChkQuickStageCost());
    GData::mRoleData.InstructionTicket = 1;
    EXPECT_TRUE(GFunction::ChkQuickStageCost());
}

TEST_F(StageRulesTest, ActivityKeysAreStoredInLocalTimeAndCountedByKind) {
    // A count byte comes first, then a group byte and a time in seconds per entry. Both entries
    // name group 4, so one key remains, stored 28800 seconds (eight hours) ahead of the time sent.
    PacketData keys;
    keys.Push(std::uint8_t{2});
    keys.Push(std::uint8_t{4});
    keys.Push(std::int32_t{0});
    keys.Push(std::uint8_t{4});
    keys.Push(std::int32_t{3600});
    GFunction::ReciveActGroupKeys(keys);
    ASSERT_EQ(GData::mActGroupKeyTime.size(), 1u);
    EXPECT_EQ(GData::mActGroupKeyTime[4], GFunction::UnixTimeToSystemDateTime(3600 + 28800)) << "the later time";
    PacketData none;
    // A count of 0 adds nothing and does not clear the keys already stored.
    none.Push(std::uint8_t{0});
    GFunction::ReciveActGroupKeys(none);
    EXPECT_EQ(GData::mActGroupKeyTime.size(), 1u);

    struct Case {
        std::int32_t kind, need;
        bool enough;
    };
    GData::mRoleData.stageKey1 = 3;
    GData::mRoleData.stageKey2 = 1;
    for (const Case& c :
         {Case{1, 3, true}, Case{1, 4, false}, Case{2, 1, true}, Case{2, 2, false}, Case{0, 0, false}}) {
        // The parameters are the key kind and the needed count: kind 1 is compared with stageKey1,
        // kind 2 with stageKey2. Kind 0 names no key and is refused even when 0 are needed.
        TActStageGroupData group;
        group.groupId = 9;
        group.commItem.itemKind = 32;
        group.commItem.itemPraAy = {c.kind, c.need};
        GData::mActBannerList = {group};
        EXPECT_EQ(GFunction::ChkGroupKeyCount(9), c.enough) << c.kind << "/" << c.need;
    }
}

TEST_F(StageRulesTest, BagRoomByBag) {
    GData::PlayerCharacterBagCountMax = 100;
    GData::PlayerEquipmentBagCountMax = 100;
    GData::PlayerWeaponBagCountMax = 100;
    // 99 of 100 places are taken: one more makes 100 and fits, two make 101 and do not.
    GData::PlayerWeaponBag.resize(99);
    EXPECT_FALSE(GFunction::ChkBagFullEX(EBagType::Weapon, 0, 1));
    EXPECT_TRUE(GFunction::ChkBagFullEX(EBagType::Weapon, 0, 2));
    EXPECT_EQ(GFunction::GetFullBagType(0, 2), EBagType::Weapon);
    GData::PlayerCharacterBagCountMax = 1;
    GData::PlayerCharacterBag.resize(1);
    EXPECT_EQ(GFunction::GetFullBagType(0, 1), EBagType::Character) << "the character bag is tested first";

    TItemData held;
    held.ItemId = 401;
    // A stack holds at most 9999, so 9990 + 9 just fits and 9990 + 10 does not.
    held.ItemCount = 9990;
    held.BagOrder = 1;
    ASSERT_TRUE(GFunction::Bag_AddItemData(held));
    EXPECT_FALSE(GFunction::ChkBagFullEX(EBagType::Other, 401, 9));
    EXPECT_TRUE(GFunction::ChkBagFullEX(EBagType::Other, 401, 10));
    EXPECT_FALSE(GFunction::ChkBagFullEX(EBagType::Other, 402, 100000)) << "a new stack always fits";
    EXPECT_FALSE(GFunction::ChkBagFullEX(EBagType::Other, 0, 100000));
    TCommItemData reward;
    reward.itemKind = 6;
    reward.itemPraAy = {401, 10};
    EXPECT_TRUE(GFunction::ChkRewardBagFull(reward));
    reward.itemKind = 5;
    EXPECT_FALSE(GFunction::ChkRewardBagFull(reward)) << "only items";

    TLuckyBagData bag;
    // Three card entries and four pieces of item 401. Type 0 counts the cards as one, types 1 and
    // 3 count three, and type 4 counts nothing.
    for (int i = 0; i < 3; ++i) bag.luckyBagContentAy[static_cast<std::size_t>(i)].itemKind = 5;
    bag.luckyBagContentAy[3].itemKind = 6;
    bag.luckyBagContentAy[3].itemPraAy = {401, 4};
    struct Case {
        std::uint16_t type;
        std::int32_t cards, items;
    };
    for (const Case& c : {Case{0, 1, 4}, Case{1, 3, 4}, Case{3, 3, 4}, Case{4, 0, 0}}) {
        bag.luckyBagType = c.type;
        // The counts start from zero for every type. Reading other[401] creates a 0 when the
        // function put nothing there, which is what type 4 expects.
        std::int32_t card = 0, weapon = 0, armor = 0;
        std::unordered_map<std::int32_t, std::int32_t> other;
        GFunction::AnalyzeLukcyBagQuantity(bag, card, weapon, armor, other);
        EXPECT_EQ(card, c.cards) << c.type;
        EXPECT_EQ(other[401], c.items) << c.type;
        EXPECT_EQ(weapon + armor, 0);
    }
}

// Facility levels come from the server: a level outside the table reads no value.
TEST_F(StageRulesTest, GuildFacilitiesFrontierAndGauges) {
    TGuildFacilityData facility;
    // Levels count from 1: level 1 reads the first value and level 3 the last, which also makes 3
    // the highest level for kind 2 below.
    facility.facilityParm1 = {10, 20, 30};
    GData::mGuildFacilityDataDic.insert_or_assign(2, facility);
    struct Case {
        std::uint8_t kind;
        std::uint16_t level;
        std::uint16_t value;
    };
    for (const Case& c :
         {Case{2, 1, 10}, Case{2, 3, 30}, Case{2, 0, 0}, Case{2, 4, 0}, Case{2, 65535, 0}, Case{9, 1, 0}}) {
        EXPECT_EQ(GFunction::GetGuildFacilityValue(c.kind, c.level), c.value) << int(c.kind) << "/" << c.level;
    }
    TGuildData guild;
    guild.guildAtkBaseLv = 3;
    EXPECT_TRUE(GFunction::ChkIsFacilityLvMax(2, guild));
    guild.guildAtkBaseLv = 2;
    EXPECT_FALSE(GFunction::ChkIsFacilityLvMax(2, guild));
    EXPECT_FALSE(GFunction::ChkIsFacilityLvMax(3, guild)) << "no record";
    EXPECT_EQ(GFunction::GetGuildResName(7), u"G007");
    EXPECT_EQ(GFunction::GetGuildResName(1234), u"G1234");

    GData::mFPointRewardList = {{0, 0, 100, 0, 0}, {0, 0, 300, 0, 0}, {0, 0, 600, 0, 0}};
    // A threshold just reached is no longer the next one: at 300 the answer is 600, and beyond the
    // last threshold it is 0.
    GData::mFrontierNowPoint = 300;
    EXPECT_EQ(GFunction::GetNextPoint(), 600);
    EXPECT_FALSE(GFunction::ChkFrontierFinalPointReward(0));
    GData::mFrontierNowPoint = 601;
    EXPECT_EQ(GFunction::GetNextPoint(), 0);
    EXPECT_TRUE(GFunction::ChkFrontierFinalPointReward(0));
    TCommItemData points;
    points.itemKind = 25;
    points.itemPraAy = {2, 50};
    GFunction::AddSaveFrontierPoint(points);
    EXPECT_EQ(GData::mSaveFrontierPoint, 0);
    points.itemPraAy = {1, 50};
    GFunction::AddSaveFrontierPoint(points);
    EXPECT_EQ(GData::mSaveFrontierPoint, 50);

    GData::mPvpData.classAP = 3;
    GData::mPvpData.classMaxAP = 5;
    EXPECT_FLOAT_EQ(GFunction::GetClassAPFillAmount(), 0.6f);
    GData::mPvpData.robAP = 4;
    GData::mPvpData.robMaxAP = 4;
    EXPECT_EQ(GFunction::GetRobberyAPTimeString(false), u"      MAX");
    EXPECT_EQ(GFunction::GetRobberyAPFillAmount(), 1.0f);
}

}  // namespace
