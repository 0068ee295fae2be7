// Stat curves, battle values, team values and member records, player and character levels, strengthen cost, gene
// ranks, affection and morale.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using support::TableWriter;

using ::testing::ElementsAre;

// The tables, bags and teams the tests fill are static in GData, so the store is reset on both
// sides of each test.
class CharValueTest : public ::testing::Test {
protected:
    CharValueTest() { GData::ResetStore(); }
    ~CharValueTest() override { GData::ResetStore(); }

    // A character row with one curve for all three stats.
    static TBattleCharData Row(std::uint16_t id, std::uint8_t rare, TCharAbility ability, std::uint8_t critical = 0) {
        TBattleCharData c;
        c.charID = id;
        c.rareVal = rare;
        c.hp = ability;
        c.atk = ability;
        c.def = ability;
        c.critical = critical;
        GData::mBattleCharDic.insert_or_assign(id, c);
        return c;
    }
    // Adds the card to the character bag and returns a copy whose Index is worked out here, so
    // that a test can place it in a team. Two cards of one test need different positions: a second
    // add to a taken position fails the check.
    static TCharacterData Owned(std::uint16_t cardID, std::uint8_t order, std::uint8_t index, std::uint16_t level,
                                std::uint8_t rank = 0) {
        TCharacterData c;
        c.CardID = cardID;
        c.Level = level;
        c.Rank = rank;
        c.BagOrder = order;
        c.BagIndex = index;
        EXPECT_TRUE(GFunction::Bag_AddCharacterData(c));
        c.Index = GFunction::GetCardIndex(order, index);
        return c;
    }
    // Fills all ten slots of one team, where -1 is an empty slot. A friendIdx of 255 lies past the
    // ten slots, so no slot is the friend's.
    static void Team(std::size_t t, std::array<std::int32_t, 10> idx, std::uint8_t friendIdx, std::uint8_t leader = 0) {
        GData::BattleTeam[t].charIdx = idx;
        GData::BattleTeam[t].friendIdx = friendIdx;
        GData::BattleTeam[t].leaderIdx = leader;
    }

    engine::testkit::TestEngine t;
};

// Expected values worked out apart from the client, step by step in single precision.
TEST_F(CharValueTest, StatCurveGoldenTable) {
    struct Case {
        std::uint32_t base, max;
        std::uint8_t power;
        std::uint16_t bonus;
        std::int32_t lv, rare;
        std::uint8_t breakCount;
        std::uint32_t expected;
    };
    // At rarity 5 the levels run from 1 to 100, and the curve is base + (max - base) * fraction ^
    // (power / 10), cut to a whole number, plus breakCount * bonus. The first case gives 1000 +
    // 4000 * 49 / 99 = 2979.8, so 2979, and 2 * 100 makes 3179. Power 20 squares the fraction:
    // 1979.9 becomes 1979. Power 0 gives the maximum even at level 1, since zero to the power of
    // zero counts as 1.
    const Case cases[] = {
        {1000, 5000, 10, 100, 50, 5, 2, 3179},     {1000, 5000, 20, 100, 50, 5, 0, 1979},
        {1000, 5000, 15, 100, 100, 5, 0, 5000},    {1000, 5000, 10, 100, 1, 5, 2, 1200},
        {1000, 5000, 0, 100, 1, 5, 0, 5000},       {800, 3200, 12, 50, 150, 8, 3, 4854},
        {1200, 9800, 13, 80, 37, 3, 1, 4971},      {450, 2300, 7, 25, 60, 2, 4, 2400},
        {5000, 24000, 17, 300, 175, 10, 5, 18150}, {3000, 15000, 11, 150, 113, 7, 2, 10771},
        {700, 4100, 25, 40, 77, 4, 0, 3786},       {2100, 13300, 9, 120, 199, 11, 6, 13514},
    };
    for (const Case& c : cases) {
        const TCharAbility a{c.base, c.max, c.power, c.bonus};
        SCOPED_TRACE(testing::Message() << "base " << c.base << " power " << int(c.power) << " lv " << c.lv);
        EXPECT_EQ(GFunction::GetCharHp(a, c.lv, c.rare, c.breakCount), c.expected);
        EXPECT_EQ(GFunction::GetCharAtk(a, c.lv, c.rare, c.breakCount), c.expected);
        EXPECT_EQ(GFunction::GetCharDef(a, c.lv, c.rare, c.breakCount), c.expected);
    }
    // The curve ends: baseNum at the rarity's first level, maxNum at its cap, for every rarity.
    for (std::int32_t rare = 1; rare <= 11; ++rare) {
        // With a bonus of 0 and a breakCount of 0 the bare curve remains, so both ends must be hit
        // exactly. Rarities count from 1 and the level arrays from 0, hence rare - 1 below.
        const TCharAbility a{321, 6543, 14, 0};
        EXPECT_EQ(GFunction::GetCharHp(a, GConst::LV_MIN[rare - 1], rare, 0), 321u) << rare;
        EXPECT_EQ(GFunction::GetCharHp(a, GConst::LV_MAX[rare - 1], rare, 0), 6543u) << rare;
    }
}

TEST_F(CharValueTest, StatsByKindRankBonusAndLevelCaps) {
    TBattleCharData row;
    row.rareVal = 5;
    row.hp = {1000, 5000, 10, 100};
    row.atk = {200, 1000, 10, 10};
    row.def = {100, 500, 10, 5};
    // The first argument chooses the stat: 0 hit points, 1 attack, 2 defence, anything else here
    // gives 0. Level 100 is the cap of rarity 5, so each curve is at its maximum and rank 1 adds
    // one bonus: 5000 + 100, 1000 + 10 and 500 + 5.
    EXPECT_EQ(GFunction::GetCharData(0, row, 100, 1), 5100);
    EXPECT_EQ(GFunction::GetCharData(1, row, 100, 1), 1010);
    EXPECT_EQ(GFunction::GetCharData(2, row, 100, 1), 505);
    EXPECT_EQ(GFunction::GetCharData(3, row, 100, 1), 0);
    // The rank bonus alone, without the curve: rank 3 times 100, 10 and 5.
    EXPECT_EQ(GFunction::GetCharDataRankBonus(0, row, 3), 300);
    EXPECT_EQ(GFunction::GetCharDataRankBonus(1, row, 3), 30);
    EXPECT_EQ(GFunction::GetCharDataRankBonus(2, row, 3), 15);
    EXPECT_EQ(GFunction::GetCharDataRankBonus(3, row, 3), 0);
    // Rarities 0 and 12 lie outside 1 to 11 and get the lowest cap, 50, rather than a read past
    // the table.
    EXPECT_EQ(GFunction::GetCharLevelMax(0, 0), 50);
    EXPECT_EQ(GFunction::GetCharLevelMax(12, 0), 50);
    EXPECT_EQ(GFunction::GetCharLevelMax(6, 0), 100);
    EXPECT_EQ(GFunction::GetCharLevelMax(11, 0), 200);
}

TEST_F(CharValueTest, BattleValueGoldenTable) {
    struct Case {
        std::int32_t hp, atk, def, critical, crtDamage, flyDamage, expected;
    };
    // The rows reach from all zeros, which must give 0, to a result of 211200, which would not fit
    // in 16 bits.
    const Case cases[] = {
        {10000, 2000, 1500, 10, 50, 30, 5420},    {5000, 1000, 800, 5, 50, 30, 2740},
        {12345, 3456, 2345, 25, 80, 45, 8753},    {0, 0, 0, 0, 0, 0, 0},
        {98765, 12345, 8765, 37, 150, 60, 46837}, {1, 1, 1, 1, 1, 1, 2},
        {54321, 7777, 3333, 12, 55, 33, 21855},   {250000, 40000, 30000, 100, 250, 120, 211200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GFunction::GetCharBattleVal(c.hp, c.atk, c.def, c.critical, c.crtDamage, c.flyDamage), c.expected)
            << c.hp << " " << c.atk;
}

// No equipment, skills or potential: the curves alone, critical from the row, damage bonuses 50 and 30.
TEST_F(CharValueTest, CharacterAndTeamBattleValuesLeaveTheFriendOut) {
    // One curve with no bonus serves all three stats, so the level 100 card has 5000 of each and
    // the level 1 card 1000 of each. These are the numbers passed by hand below, to compare with
    // the overload that takes a card.
    Row(101, 5, {1000, 5000, 10, 0}, 10);
    const TCharacterData a = Owned(101, 1, 1, 100);
    const TCharacterData b = Owned(101, 1, 2, 1);
    const std::int32_t va = GFunction::GetCharBattleVal(5000, 5000, 5000, 10, 50, 30);
    const std::int32_t vb = GFunction::GetCharBattleVal(1000, 1000, 1000, 10, 50, 30);
    EXPECT_EQ(GFunction::GetCharBattleVal(a), va);
    EXPECT_EQ(GFunction::GetCharBattleVal(b), vb);

    // Slot 1 is the friend's slot: its card does not count; slot 7 is a support.
    Team(0, {a.Index, a.Index, -1, -1, -1, -1, -1, b.Index, -1, -1}, 1);
    EXPECT_EQ(GFunction::GetTeamBattleVal(0), va + vb);
    EXPECT_EQ(GFunction::GetTeamTotalBattleValue(0), va + vb);
    // The forward value and the member count leave the support in slot 7 out as well: card a in
    // slot 0 remains.
    EXPECT_EQ(GFunction::GetFowardTeamTotalBattleValue(0), va);
    EXPECT_EQ(GFunction::GetTeamMemberNum(0), 1);
    // The flag decides whether supports count towards the level. Without them it is 100; with them
    // it is the average of 100 and 1, cut to 50.
    EXPECT_EQ(GFunction::GetTeamLv(0, false), 100);
    EXPECT_EQ(GFunction::GetTeamLv(0, true), (100 + 1) / 2);
    // A card index of 0 counts nowhere; a team without members has level 0, not a division by zero.
    Team(1, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 255);
    EXPECT_EQ(GFunction::GetTeamTotalBattleValue(1), 0);
    EXPECT_EQ(GFunction::GetTeamMemberNum(1), 0);
    Team(2, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 255);
    EXPECT_EQ(GFunction::GetTeamLv(2, true), 0);
    // This test sets up no team 7, and its value is 0.
    EXPECT_EQ(GFunction::GetTeamBattleVal(7), 0);
}

TEST_F(CharValueTest, EquipmentAttackAndDefenceBySlot) {
    TWeapon w;
    w.weaponID = 500;
    w.baseAtk = 100;
    // The growth kind links the weapon to the table row with kindId 1 added below. The armour gets
    // no kind and stands at its base value.
    w.powerUpGrowKind = 1;
    GData::mWeaponDic.insert_or_assign(500, w);
    TArmor ar;
    ar.armorID = 600;
    ar.baseDef = 40;
    GData::mArmorDic.insert_or_assign(600, ar);
    TAbleGrow grow;
    grow.kindId = 1;
    // Percentages for levels 1 to 10, so level 2 reads the second entry, 110, as a factor of 1.1.
    // Levels 0 and 11, and a kind without a row, give 1.0 and so leave a value unchanged.
    grow.growable = {100, 110, 125, 150, 200, 200, 200, 200, 200, 200};
    GData::mEquipmentAbleGrow.insert_or_assign(1, grow);
    EXPECT_FLOAT_EQ(GFunction::GetEquipmentAbleGrow(1, 2), 1.1f);
    EXPECT_FLOAT_EQ(GFunction::GetEquipmentAbleGrow(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(GFunction::GetEquipmentAbleGrow(1, 11), 1.0f);
    EXPECT_FLOAT_EQ(GFunction::GetEquipmentAbleGrow(9, 2), 1.0f);
    // This is the added part, not the total: level 3 has 125 percent, so a base of 100 gains 25,
    // and level 1 at 100 percent gains nothing.
    EXPECT_EQ(GFunction::GetEquipLevelUpAddVal(1, 100, 3), 25);
    EXPECT_EQ(GFunction::GetEquipLevelUpAddVal(1, 100, 1), 0);

    TWeaponData wp;
    wp.EquipmentID = 500;
    wp.Level = 3;
    wp.BagOrder = 2;
    wp.BagIndex = 1;
    ASSERT_TRUE(GFunction::Bag_AddWeaponData(wp));
    TArmorData piece;
    piece.EquipmentID = 600;
    piece.BagOrder = 3;
    piece.BagIndex = 1;
    ASSERT_TRUE(GFunction::Bag_AddDefData(piece));
    TCharacterData c;
    // Slot 0 holds the weapon and the others hold armour. The level 3 weapon gives 100 * 1.25 =
    // 125. The armour piece of 40 is worn in slots 1 and 3 and counts once for each, which makes
    // 80.
    c.EquipmentIndex = {2001, 3001, -1, 3001, -1, -1};
    EXPECT_EQ(GFunction::GetCharEquipAtk(c), 125);
    EXPECT_EQ(GFunction::GetCharEquipDef(c), 80) << "slots 1 and 3";
    // Slot 0 never counts as armour, even holding an armour piece's index.
    c.EquipmentIndex = {3001, -1, -1, -1, -1, -1};
    EXPECT_EQ(GFunction::GetCharEquipDef(c), 0);
    EXPECT_EQ(GFunction::GetCharEquipAtk(c), 0) << "no weapon has that index";
    c.EquipmentIndex[0] = -1;
    EXPECT_EQ(GFunction::GetCharEquipAtk(c), 0);
}

TEST_F(CharValueTest, TeamInfoFromAPacketSkipsTheFriendSlot) {
    TableWriter w;
    auto record = [&](std::uint16_t id, std::uint16_t lv) {
        w.u16(id).u16(lv).u32(70000).u16(1200).u16(900).u8(6).u16(500).u8(2).u8(15).u16(60).u16(35);
    };
    record(101, 10);
    // A card id of 0 marks an empty record. It still takes up its full 21 bytes and its place in
    // the team.
    record(0, 0);
    record(103, 30);
    record(104, 40);
    // A marker byte behind the four records. The read index must stop in front of it.
    w.u8(0xEE);
    // The fields add up to 21 bytes a record (u32 hit points, u16 critical and fly damage, as the records hold them).
    ASSERT_EQ(w.size(), 4u * 21 + 1);
    PacketData pd = w.packet();
    // Slot 2 is the friend's and has no record, so the four records stand for slots 0, 1, 3 and 4.
    // The second record is empty and is not listed, which leaves the slots 0, 3 and 4.
    const std::vector<TTeamInfoData> list = GFunction::GetTeamInfoList(2, pd, 4);
    EXPECT_EQ(pd.Index(), 4 * 21);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].cardIdx, 0);
    EXPECT_EQ(list[1].cardIdx, 3) << "the empty record keeps its place";
    EXPECT_EQ(list[1].cardId, 103);
    EXPECT_EQ(list[2].cardIdx, 4);
    // 70000 does not fit in 16 bits, so this shows that the hit points are read as 32 bits.
    EXPECT_EQ(list[2].cardHp, 70000u);
    EXPECT_EQ(list[2].cardCritical, 15);
    EXPECT_EQ(list[2].cardFlyDmg, 35);
    PacketData none = w.packet();
    // A count of 0 gives an empty list and reads no byte of the packet.
    EXPECT_TRUE(GFunction::GetTeamInfoList(255, none, 0).empty());
    EXPECT_EQ(none.Index(), 0);
    // A packet shorter than its count ends the list instead of adding zero records.
    TableWriter shortW;
    // These 4 bytes do not fill even one record of 21, so the record that was begun is dropped
    // too.
    shortW.u16(101).u16(10);
    PacketData cut = shortW.packet();
    EXPECT_TRUE(GFunction::GetTeamInfoList(255, cut, 9).empty());
}

TEST_F(CharValueTest, LeaderRandomMemberAndSameCharacter) {
    TBattleCharData r = Row(101, 5, {1000, 5000, 10, 0});
    r.wpID = 77;
    r.npcID = 9;
    // Row() has already stored the row, but without wpID and npcID, so the changed copy has to be
    // inserted again.
    GData::mBattleCharDic.insert_or_assign(101, r);
    const TCharacterData a = Owned(101, 1, 1, 10);
    const TCharacterData b = Owned(101, 1, 2, 10);
    Team(3, {-1, -1, -1, -1, -1, -1, -1, a.Index, b.Index, -1}, 255, 7);
    // Functions that take no team number, such as GetLeaderInfo, work on the team in use.
    GData::mRoleData.BattleTeamUse = 3;
    // Both outputs start at 1, a value that neither result has, so an output left unwritten would
    // be noticed.
    std::uint16_t charID = 1;
    std::uint16_t wpID = 1;
    GFunction::GetLeaderInfo(charID, wpID);
    EXPECT_EQ(charID, 101);
    EXPECT_EQ(wpID, 77) << "the character's own weapon";
    EXPECT_EQ(GFunction::GetLeaderCardID(3), 101);
    // Slot 0 is empty, and an empty leader slot gives card id 0.
    GData::BattleTeam[3].leaderIdx = 0;
    EXPECT_EQ(GFunction::GetLeaderCardID(3), 0);
    GData::BattleTeam[3].leaderIdx = 200;
    EXPECT_EQ(GFunction::GetLeaderCardID(3), 0) << "a leader slot past the team";
    // The pick is random, but both cards in the team have id 101, so the result is fixed. A team
    // with no card falls back to character 10003.
    EXPECT_EQ(GFunction::GetTeamRndCharID(), 101);
    Team(3, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 255);
    EXPECT_EQ(GFunction::GetTeamRndCharID(), 10003);
    TBattleCharData other = r;
    other.charID = 102;
    // The charID is not what decides: 102 still counts as the same character as 101. A different
    // modelIdx makes it another one.
    EXPECT_TRUE(GFunction::IsSameChar(a.Index, other));
    other.modelIdx = 1;
    EXPECT_FALSE(GFunction::IsSameChar(a.Index, other));
}

// The percentage of experience the server sends past what the level table can hold: kept where it fits, held at
// the int range where it does not, and nothing for a level that needs none; a level above the table is its top level.
TEST_F(CharValueTest, ExperiencePercentagesPastTheIntRangeHoldAtItsEnds) {
    GData::mPlayerLvDic.insert_or_assign(1, TPlayerLvData{1, 2000});
    GData::mPlayerLvDic.insert_or_assign(2, TPlayerLvData{2, 0});
    GData::mPlayerLvDic.insert_or_assign(3, TPlayerLvData{3, 4000});
    struct Case {
        std::uint16_t level;
        std::uint32_t exp;
        const char16_t* text;
    };
    // The value is held as hundredths of a percent in an int. For level 3, 4000000000 / 4000 is
    // 1000000 times the need, or 10000000000 hundredths, so it stops at 2147483647, whose whole
    // percent part is 21474836. Levels 20 and 9 both use the need of level 3, the top of the
    // table: 20 / 4000 is 0.50%.
    const Case cases[] = {
        {1, 3000, u"150.00%"},              // past the level's need, in range
        {0, 1234, u"123400.00%"},           // a level the table lacks needs 1
        {20, 20, u"0.50%"},                 // above the table: the top level's need, not 2000.00%
        {9, 1000, u"25.00%"},               // likewise
        {3, 4000000000u, u"21474836.00%"},  // past the int range
        {2, 5, u"21474836.00%"},            // a level that needs nothing: an infinite fraction
        {2, 0, u"0.00%"},                   // 0 of 0
    };
    for (const Case& c : cases) {
        GData::mRoleData.roleLV = c.level;
        GData::mRoleData.roleExp = c.exp;
        EXPECT_EQ(engine::text::toUtf8(GFunction::GetRoleExpPercentStr()), engine::text::toUtf8(c.text))
            << c.level << " " << c.exp;
    }
}

TEST_F(CharValueTest, LevelsExperienceStrengthenCostAndGeneRanks) {
    // The highest level comes from the table itself, so two rows make it 2.
    GData::mPlayerLvDic.insert_or_assign(1, TPlayerLvData{1, 2000});
    GData::mPlayerLvDic.insert_or_assign(2, TPlayerLvData{2, 10000});
    EXPECT_EQ(GFunction::GetRoleLvMax(), 2u);
    GData::mRoleData.roleLV = 1;
    GData::mRoleData.roleExp = 1999;
    // 1999 of 2000 must not be rounded up to a full bar.
    EXPECT_EQ(GFunction::GetRoleExpPercentStr(), u"99.95%");
    GData::mRoleData.roleExp = 0;
    EXPECT_EQ(GFunction::GetRoleExpPercentStr(), u"0.00%");
    GData::mRoleData.roleLV = 2;
    GData::mRoleData.roleExp = 1234;
    EXPECT_EQ(GFunction::GetRoleExpPercentStr(), u"12.34%");
    GData::mRoleData.roleLV = 9;
    EXPECT_FLOAT_EQ(GFunction::GetRoleExpPercentage(), 0.1234f) << "a level above the table needs the top one's";
    EXPECT_EQ(GFunction::GetRoleLvUpExp(0), 1u) << "a level the table lacks needs 1";
    // With the action points at their maximum there is nothing to wait for, so the time text is
    // empty.
    GData::mRoleData.nowAct = 5;
    GData::mRoleData.maxAct = 5;
    EXPECT_EQ(GFunction::GetPlayerApTime(), u"");
    // The sprite numbers do not run on across this border: 15 ends in 085 but 16 in 186, so the
    // name cannot be had by adding the level to one base.
    EXPECT_EQ(GFunction::GetVipSpriteName(15), u"UI_085");
    EXPECT_EQ(GFunction::GetVipSpriteName(16), u"UI_186");

    TCharLvData lv;
    lv.lv = 10;
    lv.money = 300;
    lv.exp = 4000;
    GData::mCharLvDic.insert_or_assign(10, lv);
    EXPECT_EQ(GFunction::GetCharLevelExp(10), 4000u);
    // Level 11 has no row. Its need reads as 1, which keeps a division by it valid.
    EXPECT_EQ(GFunction::GetCharLevelExp(11), 1u);
    Row(101, 5, {});
    const TCharacterData c10 = Owned(101, 1, 1, 10);
    const TCharacterData c11 = Owned(101, 1, 2, 11);
    // The cost is the level's money times the count, 300 * 3. A level without a row costs the
    // largest int even for a count of 0, where a listed level costs 0.
    EXPECT_EQ(GFunction::GetCharStrengthenCost(c10.Index, 3), 900u);
    EXPECT_EQ(GFunction::GetCharStrengthenCost(c10.Index, 0), 0u);
    EXPECT_EQ(GFunction::GetCharStrengthenCost(c11.Index, 0), 2147483647u);

    // The record is made up and belongs to no bag, so its Index and BagIndex keep their defaults
    // and it cannot be looked up by card index.
    const TCharacterData v = GFunction::GenerateVirtualCharacterData(555, 1, 7, 0);
    EXPECT_EQ(v.CardID, 555);
    EXPECT_EQ(v.Exp, 7u);
    EXPECT_EQ(v.Index, TCharacterData{}.Index);
    EXPECT_EQ(v.BagIndex, TCharacterData{}.BagIndex);

    // The rank does not rise steadily with the level cap: 150 gives 0, between 1 for 120 and 5 for
    // 200. A cap must therefore be matched exactly and not compared as a range.
    for (auto [cap, rank] : std::vector<std::pair<int, int>>{{50, 0}, {100, 0}, {120, 1}, {150, 0}, {200, 5}})
        EXPECT_EQ(GFunction::GetGeneRank(static_cast<std::uint16_t>(cap)), rank) << cap;
    // This agrees with the ranks by cap: rarity 6 has cap 100 and rank 0, rarity 11 has cap 200
    // and rank 5.
    EXPECT_EQ(GFunction::GetGeneRankByRarity(6), 0);
    EXPECT_EQ(GFunction::GetGeneRankByRarity(11), 5);
    EXPECT_EQ(GFunction::GetGeneRankByRarity(5), 0);
    // Both rows belong to card 7. The lookup returns the first one, which leads to card 8.
    GData::mGeneUnlockDatas = {{7, 8, 50, 0, 0, 0}, {7, 9, 60, 0, 0, 0}};
    EXPECT_EQ(GFunction::GetGeneUnlockData(7).upgradeCardID, 8);
}

TEST_F(CharValueTest, KizunaLevelsBoundsRewardsAndMorale) {
    TCardCollectInfo info;
    info.npcId = 9;
    // The lookups go in two steps, from the npcId to its group here and from the group to the list
    // of steps stored below. An npcId without an entry, such as 10, ends at the first step.
    info.kizunaGrp = 4;
    info.unlockInfo[0] = {1005, 300, 0};
    GData::mCardCollectInfoDic.insert_or_assign(9, info);
    TKizunaData step;
    engine::TableVec<TKizunaData> steps;
    for (auto [val, lv] : std::vector<std::pair<int, int>>{{0, 1}, {100, 2}, {300, 3}, {600, 4}, {1000, 5}}) {
        step.kizunaVal = static_cast<std::uint16_t>(val);
        step.kizunaLv = static_cast<std::uint8_t>(lv);
        // The item kind repeats the level, so a reward tells which step it came from.
        step.itemData.itemKind = static_cast<std::uint8_t>(lv);
        steps.push_back(step);
    }
    GData::mKizunaDataDic.insert_or_assign(4, steps);
    EXPECT_TRUE(GFunction::ChkCharKizunaShow(9));
    EXPECT_FALSE(GFunction::ChkCharKizunaShow(10));
    // The level is that of the last step whose value has been reached: 99 is still level 1, 100 is
    // level 2, and anything from 1000 up stays at 5.
    for (auto [val, lv] : std::vector<std::pair<int, int>>{{0, 1}, {99, 1}, {100, 2}, {999, 4}, {1000, 5}, {5000, 5}})
        EXPECT_EQ(GFunction::GetCharKizunaLv(9, static_cast<std::uint16_t>(val)), lv) << val;
    EXPECT_EQ(GFunction::GetCharKizunaMin(9, 3), 300);
    // The upper bound is the next step's value less one, 600 - 1. Level 5 has no next step and
    // uses its own value, 1000 - 1 = 999.
    EXPECT_EQ(GFunction::GetCharKizunaMax(9, 3), 599);
    EXPECT_EQ(GFunction::GetCharKizunaMax(9, 5), 999);
    // Without an entry the level is 1 and both bounds are 0.
    EXPECT_EQ(GFunction::GetCharKizunaLv(10, 500), 1);
    EXPECT_EQ(GFunction::GetCharKizunaMin(10, 3), 0);
    EXPECT_EQ(GFunction::GetCharKizunaMax(10, 3), 0);
    // Rewards belong to the exact amount: 300 is the value of step 3, while 301 matches no step
    // and gives an empty reward. The story name is likewise empty at 301.
    EXPECT_EQ(GFunction::GetCharKizunaReward(9, 300).itemKind, 3);
    EXPECT_EQ(GFunction::GetCharKizunaReward(9, 301).itemKind, 0);
    EXPECT_EQ(GFunction::GetCharKizunaStoryName(9, 301), u"");
    EXPECT_EQ(GFunction::GetKizunaSpriteName(0), "UIp_081");
    EXPECT_EQ(GFunction::GetKizunaSpriteName(5), "UIp_085a");
    EXPECT_EQ(GFunction::GetMoraleSpriteName(4), "UIp_0810");
    // The pairs stand on both sides of each border: levels 1, 2, 3 and 4 begin at 42, 103, 174 and
    // 236.
    for (auto [v, lv] : std::vector<std::pair<int, int>>{
             {0, 0}, {41, 0}, {42, 1}, {102, 1}, {103, 2}, {173, 2}, {174, 3}, {235, 3}, {236, 4}, {255, 4}})
        EXPECT_EQ(GFunction::GetMoraleLevel(static_cast<std::uint8_t>(v)), lv) << v;
    // Gives these text ids recognisable texts, C followed by the id, so the names below show which
    // id was chosen.
    rules_test::CommonMarkers({60046, 60050, 60051, 60055, 60057});
    EXPECT_EQ(GFunction::GetKizunaName(0), u"C60055");
    EXPECT_EQ(GFunction::GetKizunaName(5), u"C60057");
    EXPECT_EQ(GFunction::GetKizunaName(6), u"");
    EXPECT_EQ(GFunction::GetKizunaName(-1), u"");
    // The morale text ids run downwards as the level rises, from 60050 at level 0 to 60046 at
    // level 4. A level outside the range gives an empty name.
    EXPECT_EQ(GFunction::GetMoraleName(0), u"C60050");
    EXPECT_EQ(GFunction::GetMoraleName(4), u"C60046");
    EXPECT_EQ(GFunction::GetMoraleName(5), u"");
}

}  // namespace
