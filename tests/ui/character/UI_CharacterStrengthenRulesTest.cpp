// What feeding materials to a card will do: experience per material, the level reached under the cap, the ranks
// gained and the order of the materials.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterStrengthen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The rules are static functions over GData, so these tests need neither a page nor a server. The
// store is reset before and after each test, because some tests erase or change rows.
class StrengthenRulesTest : public ::testing::Test {
protected:
    StrengthenRulesTest() {
        GData::ResetStore();
        // Levels 1 to 9 need 100, 200, ... 900; level 10 has a row too, the last cap of these tests.
        for (std::uint16_t lv = 1; lv <= 10; ++lv) {
            TCharLvData row;
            row.lv = lv;
            row.exp = 100u * lv;
            row.money = 10u * lv;
            GData::mCharLvDic.insert_or_assign(lv, row);
        }
        // Experience row 1 gives a base of 100, which every card below shares except 104, whose id
        // 9 has no row.
        GData::mCharExpDic.insert_or_assign(1, TCharExpData{1, 100});
        Row(100, /*npc*/ 10, /*occu*/ 1, /*rare*/ 4, /*giveExp*/ 1);
        Row(101, 11, 1, 3, 1);
        Row(102, 12, 2, 3, 1);
        Row(103, 13, 2, 7, 1);
        Row(104, 14, 2, 3, /*no exp row*/ 9);
        Row(29998, 20, 3, 2, 1);
        Row(29999, 21, 3, 2, 1);
        Row(29901, 22, 3, 1, 1);
        // Character 10, the one behind card 100, started at rarity 4. This decides which common
        // card can raise its rank.
        TCardCollectInfo info;
        info.npcId = 10;
        info.originRare = 4;
        GData::mCardCollectInfoDic.insert_or_assign(10, info);
    }
    ~StrengthenRulesTest() override { GData::ResetStore(); }

    static void Row(std::uint16_t id, std::uint16_t npc, std::uint8_t occu, std::uint8_t rare, std::uint16_t expId) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = npc;
        c.picID = npc;
        c.occuType = occu;
        c.rareVal = rare;
        c.giveExpID = expId;
        GData::mBattleCharDic.insert_or_assign(id, c);
    }
    // Owns a card and gives its card index.
    std::int32_t Own(std::uint16_t cardID, std::uint16_t level = 1, std::uint32_t exp = 0, std::uint8_t rank = 0,
                     std::uint32_t sn = 0) {
        // Each call adds a new card at the next index of bag 0, so the same card id can be owned
        // several times and still be told apart by the returned index.
        TCharacterData c;
        c.CardID = cardID;
        c.Level = level;
        c.Exp = exp;
        c.Rank = rank;
        c.SN = sn;
        c.BagOrder = 0;
        c.BagIndex = next_++;
        EXPECT_TRUE(GFunction::Bag_AddCharacterData(c));
        return GFunction::GetCardIndex(c.BagOrder, c.BagIndex);
    }
    // Builds a card that is in no bag. Rank 2 and SN 77 are there to show that the level walk
    // hands them back untouched.
    static TCharacterData Card(std::uint16_t level, std::uint32_t exp) {
        TCharacterData c;
        c.CardID = 100;
        c.Level = level;
        c.Exp = exp;
        c.Rank = 2;
        c.SN = 77;
        return c;
    }

    engine::testkit::TestEngine t;
    std::uint8_t next_ = 0;
};

TEST_F(StrengthenRulesTest, ExperienceOfAMaterial) {
    const std::int32_t main = Own(100);
    // A material gives its base plus a tenth of the experience it carries, rounded down: 5 adds
    // nothing and 15 adds 1. The profession bonus comes after that sum, so 50 carried gives (100 +
    // 5) x 1.2 = 126. Without an experience row the result is 0, whatever the card carries.
    struct Case {
        std::uint16_t card;
        std::uint16_t level;
        std::uint32_t exp;
        std::int32_t gives;
    };
    // Main profession 1: card 101 shares it (x 1.2 on base plus carried), 102 does not; 104 has no experience row.
    const Case cases[] = {
        {102, 1, 0, 100},
        {101, 1, 0, 120},
        {102, 1, 5, 100},
        {102, 1, 15, 101},
        {101, 1, 50, 126},
        {104, 1, 0, 0},
        {104, 9, 500, 0},
        // Level 3 carries 100 + 200, plus its own 40: 34 more.
        {102, 3, 40, 134},
    };
    for (const Case& c : cases) {
        const std::int32_t eat = Own(c.card, c.level, c.exp);
        EXPECT_EQ(UI_CharacterStrengthen::ExpCom(main, eat), c.gives)
            << "card " << c.card << " level " << c.level << " exp " << c.exp;
    }
    // Sums the needs of the levels below the given one: level 4 has 100 + 200 + 300 = 600 behind
    // it, and levels 0 and 1 have nothing.
    EXPECT_EQ(UI_CharacterStrengthen::GetLevelExp(0), 0);
    EXPECT_EQ(UI_CharacterStrengthen::GetLevelExp(1), 0);
    EXPECT_EQ(UI_CharacterStrengthen::GetLevelExp(2), 100);
    EXPECT_EQ(UI_CharacterStrengthen::GetLevelExp(4), 600);
}

TEST_F(StrengthenRulesTest, LevelReachedUnderTheCap) {
    // Experience is spent level by level: from level 1 with 20, adding 330 makes 350, less 100 and
    // 200 leaves 50 at level 3. Reaching the cap drops the rest, but a card already at the cap
    // keeps the 40 it had.
    struct Case {
        std::uint16_t level;
        std::uint32_t exp;
        std::int32_t add;
        std::int32_t cap;
        std::uint16_t toLevel;
        std::uint32_t toExp;
    };
    const Case cases[] = {
        {1, 0, 50, 10, 1, 50},      // within the level
        {1, 0, 100, 10, 2, 0},      // exactly a level
        {1, 20, 330, 10, 3, 50},    // two levels
        {5, 0, 100000, 10, 10, 0},  // past the cap: the cap, no experience
        {9, 0, 900, 10, 10, 0},     // the last level before the cap
        {10, 40, 5000, 10, 10, 40}  // at the cap: unchanged
    };
    for (const Case& c : cases) {
        const TCharacterData after = UI_CharacterStrengthen::GetAddExpFinish(Card(c.level, c.exp), c.add, c.cap);
        EXPECT_EQ(after.Level, c.toLevel) << "from " << c.level << " + " << c.add;
        EXPECT_EQ(after.Exp, c.toExp) << "from " << c.level << " + " << c.add;
        // Only level and experience may differ from the card passed in.
        EXPECT_EQ(after.CardID, 100);
        EXPECT_EQ(after.Rank, 2);
        EXPECT_EQ(after.SN, 77u);
    }
}

TEST_F(StrengthenRulesTest, AMissingLevelRowOrACardAboveItsCapEndsTheWalk) {
    // The walk pays 200 and 300 to reach level 4 and then finds no row for the next step. It stops
    // there with a warning and keeps the unspent 99500, since the cap of 10 was not reached.
    GData::mCharLvDic.erase(4);
    const TCharacterData stopped = UI_CharacterStrengthen::GetAddExpFinish(Card(2, 0), 100000, 10);
    EXPECT_EQ(stopped.Level, 4);
    EXPECT_EQ(stopped.Exp, 100000u - 200u - 300u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no level row 4")) << t.log().dump();

    // Every row gone above level 3: a card above its cap keeps its level, whatever the experience.
    for (std::uint16_t lv = 5; lv <= 10; ++lv) GData::mCharLvDic.erase(lv);
    // Level 40 is neither pulled down to the cap of 10 nor raised. The experience is simply added,
    // 10 + 500 = 510.
    const TCharacterData above = UI_CharacterStrengthen::GetAddExpFinish(Card(40, 10), 500, 10);
    EXPECT_EQ(above.Level, 40);
    EXPECT_EQ(above.Exp, 510u);
}

TEST_F(StrengthenRulesTest, RanksGained) {
    const std::int32_t main = Own(100, 1, 0, 0);
    const std::int32_t sameRank2 = Own(100, 1, 0, 2);
    const std::int32_t sameRank0 = Own(100);
    const std::int32_t common4 = Own(29998);
    const std::int32_t common5 = Own(29999);
    const std::int32_t other = Own(102);
    using V = std::vector<std::int32_t>;
    // A card of the same character gives its own rank plus one: rank 2 gives 3 and rank 0 gives 1,
    // together 4.
    EXPECT_EQ(UI_CharacterStrengthen::RankGain(main, V{sameRank2, sameRank0}), 4);
    EXPECT_EQ(UI_CharacterStrengthen::RankGain(main, V{other}), 0);
    // With a starting rarity of 4, 29998 counts for one rank and 29999 for none.
    EXPECT_EQ(UI_CharacterStrengthen::RankGain(main, V{common4, common5}), 1);
    EXPECT_TRUE(UI_CharacterStrengthen::GivesRank(main, common4));
    EXPECT_FALSE(UI_CharacterStrengthen::GivesRank(main, common5));
    EXPECT_FALSE(UI_CharacterStrengthen::GivesRank(main, other));

    const std::int32_t rank3 = Own(100, 1, 0, 3);
    const std::int32_t rank5 = Own(100, 1, 0, 5);
    // The gain stops at rank 5: the same materials are worth 4, but a rank 3 card has room for 2
    // and a rank 5 card for none.
    EXPECT_EQ(UI_CharacterStrengthen::RankGain(rank3, V{sameRank2, sameRank0}), 2);
    EXPECT_EQ(UI_CharacterStrengthen::RankGain(rank5, V{sameRank2, sameRank0}), 0);

    // The common cards by the character's starting rarity: 29998 only for 4, 29999 only for 5.
    for (const std::uint8_t origin : {std::uint8_t{3}, std::uint8_t{4}, std::uint8_t{5}, std::uint8_t{6}}) {
        // Changes the stored row in place. The rule reads it on each call, so the cards already
        // owned need not be added again. At 3 and 6 neither common card counts.
        GData::mCardCollectInfoDic[10].originRare = origin;
        EXPECT_EQ(UI_CharacterStrengthen::GivesRank(main, common4), origin == 4) << int(origin);
        EXPECT_EQ(UI_CharacterStrengthen::GivesRank(main, common5), origin == 5) << int(origin);
    }
}

TEST_F(StrengthenRulesTest, MaterialOrder) {
    // The cards are owned and listed out of order on purpose. Rarity 7 must come first, and the
    // two 102 cards must follow their SN, 2 before 5, although the one with 5 was owned earlier.
    const std::int32_t expCard = Own(29901);
    const std::int32_t rare3b = Own(102, 1, 0, 0, 5);
    const std::int32_t rare7 = Own(103);
    const std::int32_t rare3a = Own(101);
    const std::int32_t rare3bFirst = Own(102, 1, 0, 0, 2);
    std::vector<std::int32_t> list{expCard, rare3b, rare7, rare3a, rare3bFirst};
    UI_CharacterStrengthen::SortMaterials(list);
    EXPECT_EQ(list, (std::vector<std::int32_t>{rare7, rare3a, rare3bFirst, rare3b, expCard}));
    // Swapping the arguments must turn the sign, and a card compared with itself must give 0;
    // sorting needs a consistent order.
    EXPECT_GT(UI_CharacterStrengthen::CompareMaterial(expCard, rare3a), 0);
    EXPECT_LT(UI_CharacterStrengthen::CompareMaterial(rare3a, expCard), 0);
    EXPECT_EQ(UI_CharacterStrengthen::CompareMaterial(rare7, rare7), 0);
}

}  // namespace
