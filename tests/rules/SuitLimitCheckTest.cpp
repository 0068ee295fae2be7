// Equipment suits, stage team limits, and the item, purchase and identifier checks.

#include "data/GData.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the GFunction rules on equipment suits, stage team limits, materials and names against
// small tables written into GData. The helpers write a suit, or a character's table record
// together with a card in the bag, and the tests then call the rules with ids or bag indexes that
// lead back to those records. Within a test the steps build on each other: records are overwritten
// and settings stay on, so their order matters. The round setting belongs to GStageRound, so it is
// switched off by hand beside the store reset.
class SuitLimitCheckTest : public ::testing::Test {
protected:
    SuitLimitCheckTest() {
        GData::ResetStore();
        GStageRound::mRoundSetting.isOpenRoundMode = false;
    }
    ~SuitLimitCheckTest() override {
        GData::ResetStore();
        GStageRound::mRoundSetting.isOpenRoundMode = false;
    }

    // The place of a piece in the array is its slot, and 0 means that the suit has no piece there.
    // A tier is the number of pieces needed, then the effect it gives.
    static void Suit(std::uint16_t id, std::array<std::uint16_t, 6> pieces, std::array<TSuitCoef, 5> tiers) {
        GData::mSuitDic.insert_or_assign(id, TSuit{id, pieces, tiers});
    }
    // The card goes into bag order 1, so its index is 1000 + bagIndex: bagIndex 2 is the 1002 that
    // a team slot names. The table record has to exist as well, because occupation and sex are
    // held there and not on the card.
    static void Member(std::uint16_t charID, std::uint8_t occu, std::uint8_t sex, std::uint8_t bagIndex,
                       std::uint32_t hp) {
        TBattleCharData c;
        c.charID = charID;
        c.occuType = occu;
        c.sex = sex;
        c.rareVal = 1;
        c.hp = {hp, hp, 10, 0};
        GData::mBattleCharDic.insert_or_assign(charID, c);
        TCharacterData card;
        card.CardID = charID;
        card.Level = 1;
        card.BagOrder = 1;
        card.BagIndex = bagIndex;
        GFunction::Bag_AddCharacterData(card);
    }
};

TEST_F(SuitLimitCheckTest, SuitTiersCountPiecesInTheirOwnSlots) {
    Suit(1, {10, 11, 12, 13, 14, 15}, {{{2, 101}, {4, 102}, {6, 103}, {0, 104}, {1, 0}}});
    Suit(2, {0, 11, 0, 0, 0, 0}, {{{1, 201}, {}, {}, {}, {}}});
    // Five pieces of suit 1 reach its tiers of 2 and 4 but not 6, and piece 11 alone completes the
    // single tier of suit 2: effects 101, 102 and 201. With the sixth piece 103 joins them, which
    // makes four.
    const std::vector<TSuitUnit> five = GFunction::getSuitEffByEquip(10, 11, 12, 13, 14, 0);
    ASSERT_EQ(five.size(), 3u);
    EXPECT_EQ(five[0].suitCoef.suitEffID, 101);
    EXPECT_EQ(five[1].suitCoef.suitEffID, 102);
    EXPECT_EQ(five[2].suitID, 2) << "a piece counts for every suit it belongs to";
    EXPECT_THAT(GFunction::getSuitEffByEquip(0, 0, 0, 0, 0, 0), IsEmpty());
    EXPECT_THAT(GFunction::getSuitEffByEquip(0, 0, 11, 0, 0, 0), IsEmpty()) << "the head piece as body";
    EXPECT_EQ(GFunction::getSuitEffByEquip(10, 11, 12, 13, 14, 15).size(), 4u) << "tiers 0 and empty effects never";
    // Here 0 leaves a slot open, so six zeros match both suits. Piece 10 in the first slot rules
    // out suit 2, because every named piece has to match.
    EXPECT_THAT(GFunction::getSuitByAllEquip(0, 0, 0, 0, 0, 0), ElementsAre(1, 2));
    EXPECT_THAT(GFunction::getSuitByAllEquip(10, 11, 0, 0, 0, 0), ElementsAre(1));
    // One matching piece is enough here, so the unknown 99 does no harm, but with no piece named
    // nothing matches.
    EXPECT_THAT(GFunction::getSuitByOneEquip(0, 0, 0, 0, 0, 0), IsEmpty());
    EXPECT_THAT(GFunction::getSuitByOneEquip(0, 11, 0, 0, 0, 99), ElementsAre(1, 2));
    // The slot counts from 0: slot 1 is the second place, where both suits have piece 11, and 6 is
    // past the last slot.
    EXPECT_THAT(GFunction::getSuitIdByEquipID(1, 11), ElementsAre(1, 2));
    EXPECT_THAT(GFunction::getSuitIdByEquipID(6, 11), IsEmpty());
    EXPECT_THAT(GFunction::getSuitEffByEquipIdx(-1, -1, -1, -1, -1, -1), IsEmpty());
}

TEST_F(SuitLimitCheckTest, StageLimitsNameEveryBrokenRule) {
    TStageData stage;
    stage.stageID = 50;
    stage.stageFlag = 0x04;
    GData::mStageDic.insert_or_assign(50, stage);
    EXPECT_TRUE(GFunction::HasStageLimit(50));
    EXPECT_FALSE(GFunction::HasStageLimit(51));

    Member(1, 2, 1, 1, 1000);
    Member(2, 3, 2, 2, 2000);
    Member(3, 0, 0, 3, 3000);
    // Slot 2 is the friend's, which leaves three own members: 1001, 1002 and 1003.
    GData::BattleTeam[0].charIdx = {1001, 1002, 0, -1, -1, -1, 1003, -1, -1, -1};
    GData::BattleTeam[0].friendIdx = 2;
    // The same array goes into every call, so a call also has to clear what an earlier one
    // reported: the last entry is 1 for the round mode and 0 again in the next failing check.
    std::array<std::uint8_t, 6> state{};
    const TFriendData noFriend{};
    EXPECT_TRUE(GFunction::CheckStageLimit(50, 0, false, noFriend, state));
    // The mode stays on for the rest of the test. Flag 0x04 is what forbids it, so the later
    // stages without that flag are not refused for it.
    GStageRound::mRoundSetting.isOpenRoundMode = true;
    EXPECT_FALSE(GFunction::CheckStageLimit(50, 0, false, noFriend, state));
    EXPECT_EQ(state, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 1}));

    // Occupation 2 forbidden, at most 2 members, sex 2 forbidden, single power at most 300 (member 2 breaks it
    // first in slot order... member 1 already does).
    stage.stageFlag = 0x10;
    stage.classLimitFlag = 0x04;
    stage.teamMemberNumLimit = 2;
    // The limits are derived from the computed power, so they miss by exactly one whatever the
    // formula gives: member 1 is one above the single limit, and the team is one below the minimum
    // that the negative limit asks for.
    const std::int32_t v1 = GFunction::GetCharBattleVal(GFunction::FindCharacterByIndex(1001));
    stage.singleBattlePowerLimit = v1 - 1;
    stage.teamBattlePowerLimit = -(GFunction::GetTeamTotalBattleValue(0) + 1);
    GData::mStageDic.insert_or_assign(50, stage);
    EXPECT_FALSE(GFunction::CheckStageLimit(50, 0, false, noFriend, state));
    EXPECT_EQ(state, (std::array<std::uint8_t, 6>{0x04, 2, 1, 1, 2, 0}));
    stage.classLimitFlag = 0x05;
    // These limits are met exactly: the team total equals its maximum and three members are
    // allowed. A negative limit is a minimum, so -1 asks for a power of at least 1.
    stage.singleBattlePowerLimit = -1;
    stage.teamBattlePowerLimit = GFunction::GetTeamTotalBattleValue(0);
    stage.teamMemberNumLimit = 3;
    stage.stageFlag = 0;
    GData::mStageDic.insert_or_assign(50, stage);
    EXPECT_TRUE(GFunction::CheckStageLimit(50, 0, false, noFriend, state)) << "0x01 admits every occupation";
    // The friend takes part in the single-power, sex and occupation tests, never in the member count.
    TFriendData fr;
    fr.friendLeaderId = 2;
    fr.friendLeaderLv = 1;
    fr.friendLeaderHp = 5;
    stage.stageFlag = 0x10;
    stage.teamMemberNumLimit = 3;
    GData::mStageDic.insert_or_assign(50, stage);
    // Only the friend, character 2, has sex 2 now, so the 2 in the result can come from nobody
    // else.
    GData::BattleTeam[0].charIdx = {1001, -1, 0, -1, -1, -1, 1003, -1, -1, -1};
    EXPECT_FALSE(GFunction::CheckStageLimit(50, 0, true, fr, state));
    EXPECT_EQ(state, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 2, 0}));

    // A positive limit is an inclusive maximum and reports 1 when exceeded; a negative one is a
    // minimum and reports 2 when missed. A power of 0 passes even a minimum.
    EXPECT_EQ(GFunction::CheckMemberBattleVal(50000, 50000), 0);
    EXPECT_EQ(GFunction::CheckMemberBattleVal(50000, 50001), 1);
    EXPECT_EQ(GFunction::CheckMemberBattleVal(-30000, 29999), 2);
    EXPECT_EQ(GFunction::CheckMemberBattleVal(-30000, 0), 0);
    TBattleCharData occ;
    occ.occuType = 6;
    EXPECT_TRUE(GFunction::ChkMemberClass(0x7E, occ)) << "occupations above 5 are always admitted";
}

TEST_F(SuitLimitCheckTest, MaterialsPurchasesKindsAndNames) {
    // Two stacks of the same item, 2 and 5 pieces. Together they hold 7, yet a need of 3 is
    // refused.
    TItemData stack;
    stack.ItemId = 12001;
    stack.ItemCount = 2;
    stack.BagOrder = 4;
    stack.BagIndex = 1;
    GFunction::Bag_AddItemData(stack);
    stack.ItemCount = 5;
    stack.BagIndex = 2;
    GFunction::Bag_AddItemData(stack);
    TCharExceed ex;
    ex.material[0] = {12001, 3};
    GData::mCharExceedDic.insert_or_assign(77, ex);
    EXPECT_FALSE(GFunction::ChkCharEvoItem(77)) << "only the first stack counts";
    ex.material[0] = {12001, 2};
    ex.material[2] = {13000, 1};
    GData::mCharExceedDic.insert_or_assign(77, ex);
    EXPECT_FALSE(GFunction::ChkCharEvoItem(77)) << "an item not held counts as 0";

    // The first stack of 12001 holds 2; 13000 is not held. Row 1 is left empty in every case.
    struct ForgingCase {
        TForgMatData first, third;
        bool held;
        const char* why;
    };
    const ForgingCase forgingCases[] = {
        {{12001, 2}, {13000, 9}, false, "a row after an empty one is still checked"},
        {{12001, 2}, {12001, 2}, true, "every named row held"},
        {{0, 0}, {12001, 3}, false, "only the first stack counts, after an empty first row too"},
        {{12001, 3}, {0, 0}, false, "a short first row"},
    };
    TForgingData recipe;
    recipe.mainWpID = 900;
    recipe.labLv = 3;
    for (const ForgingCase& c : forgingCases) {
        recipe.materialAy[0] = c.first;
        recipe.materialAy[2] = c.third;
        GData::mForgingDataDic.insert_or_assign(900, recipe);
        EXPECT_EQ(GFunction::ChkWPForgingItem(900), c.held) << c.why;
    }
    // Recipe 900 still has the short first row of the last case above, and 901 has no recipe
    // record; 801 has no entry at all.
    GData::mForgingBaseWpDic.insert_or_assign(800, engine::TableVec<std::uint16_t>{901, 900});
    EXPECT_TRUE(GFunction::ChkBaseWPForgingItem(800));
    EXPECT_FALSE(GFunction::ChkBaseWPForgingItem(801));
    GData::LaboratoryLevel = 2;
    EXPECT_FALSE(GFunction::ChkBaseWPForgingLV(800) && GFunction::ChkWPForgingLV(900));

    TBattleCharData five;
    five.charID = 60;
    five.rareVal = 5;
    GData::mBattleCharDic.insert_or_assign(60, five);
    GData::mGeneUnlockDatas = {{60, 61, 10, 0, 0, 0}};
    EXPECT_FALSE(GFunction::ChkCardIsGeneUnlock(60, 99)) << "rarity 5";

    EXPECT_FALSE(GFunction::ChkHasFirstCharge(24)) << "past the array";
    EXPECT_TRUE(GFunction::ChkHasFirstCharge(0));
    GData::mFirstChargeSaveAy = {0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(GFunction::HasFirstCharge());
    // 0x7F clears the top bit of the third byte, flag 23 of 0 to 23. A set bit means used up, so
    // one clear bit is enough for a first charge to be left.
    GData::mFirstChargeSaveAy[2] = 0x7F;
    EXPECT_TRUE(GFunction::HasFirstCharge());
    EXPECT_FALSE(GFunction::ChkMoneyEvtOver(0));
    EXPECT_FALSE(GFunction::ChkMoneyEvtOver(5));

    EXPECT_FALSE(GFunction::ChkCommItemKindStack(5));
    EXPECT_FALSE(GFunction::ChkCommItemIDStack(5));
    EXPECT_TRUE(GFunction::ChkCommItemKindStack(33));
    EXPECT_TRUE(GFunction::ChkCommItemIDStack(35));
    // The experience cards are the ids 29901 to 29956, both ends included.
    EXPECT_FALSE(GFunction::ChkExpCard(29900));
    EXPECT_TRUE(GFunction::ChkExpCard(29901));
    EXPECT_TRUE(GFunction::ChkExpCard(29956));
    EXPECT_FALSE(GFunction::ChkExpCard(29957));
    // With bounds 4 and 30, letters, digits, @ and + pass, while an underscore, a space or a text
    // that is too short is refused.
    EXPECT_TRUE(GFunction::ChkAlphaNumeric(u"ab@1Z", 4, 30));
    EXPECT_TRUE(GFunction::ChkAlphaNumeric(u"a+b1", 4, 30));
    EXPECT_FALSE(GFunction::ChkAlphaNumeric(u"ab", 4, 30));
    EXPECT_FALSE(GFunction::ChkAlphaNumeric(u"ab_cd", 4, 30));
    EXPECT_FALSE(GFunction::ChkAlphaNumeric(u"ab cd", 4, 30));
    EXPECT_FALSE(GFunction::ChkAlphaNumeric(u"", 4, 30));
    EXPECT_FALSE(GFunction::ChkAlphaNumeric(u"abcd", 4, 4));
    EXPECT_TRUE(GFunction::ChkAlphaNumeric(u"a", 4, 4));
}

}  // namespace
