// The challenge tower's star conditions as one table of kinds, parameters, battle counters and team, with the
// texts they show, and the star bits with their floor bounds.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "rules/RulesTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Checks the tower's star conditions by running one fixed battle result through a table of
// condition kinds. The fixture fills the bag, the team, the battle counters and a tower of four
// floors; a test writes a condition onto the last floor, then asks GTowerMgr whether it is met and
// which text it shows. The inputs are static data shared by the tests, so they are set up and put
// back around each one. The star bits are checked apart from this, directly on the packed flag
// array.
constexpr std::uint16_t kTowerFloor = 4;

// A member's card index, card id and table record.
void TowerMember(std::int32_t index, std::uint16_t cardId, std::uint8_t occu, std::uint8_t sex, std::uint16_t npc,
                 std::uint8_t rare) {
    // The index is split the way the bag stores it: 1003 becomes bag order 1 and bag index 3. The
    // team slots use the joined number.
    TCharacterData card;
    card.CardID = cardId;
    card.Index = index;
    card.BagOrder = static_cast<std::uint8_t>(index / 1000);
    card.BagIndex = static_cast<std::uint8_t>(index % 1000);
    GData::PlayerCharacterBag.push_back(card);
    TBattleCharData row;
    row.charID = cardId;
    row.occuType = occu;
    row.sex = sex;
    row.npcID = npc;
    row.rareVal = rare;
    GData::mBattleCharDic[cardId] = row;
}

class TowerConditionTest : public ::testing::Test {
protected:
    TowerConditionTest() {
        GData::ResetStore();
        // Texts that show their id and arguments.
        for (const std::int32_t id : {10149, 10150, 10151, 10152, 10153, 10155, 10156, 10158, 10161, 10168})
            rules_test::SetCommon(id, rules_test::Marker(u'C', id) + u":{0}");
        // These texts take two arguments, so a result such as C10157:C10162:C27995 shows the
        // chosen text and both names put into it.
        for (const std::int32_t id : {10154, 10157, 10159})
            rules_test::SetCommon(id, rules_test::Marker(u'C', id) + u":{0}:{1}");
        // Plain names without arguments. An id that is not set up shows as empty text, which is
        // why some expected texts have nothing between or after the colons.
        rules_test::CommonMarkers({10160, 10162, 10163, 11000, 11004, 27995, 10165});
        // The team that fought: slot 0 is the friend's (never counted), slot 4 empty.
        TowerMember(1001, 301, 1, 1, 100, 7);
        TowerMember(1002, 302, 2, 2, 200, 5);
        TowerMember(1003, 303, 1, 2, 300, 6);
        TowerMember(1004, 304, 3, 1, 400, 3);
        TBattleTeam team;
        // The counted members are 301, 302 and 303 in slots 1 to 3. Card 304 in the friend's slot
        // has an occupation and a rarity none of them has, so counting it would change the results
        // of kinds 8 and 13.
        team.charIdx = {1004, 1001, 1002, 1003, 0, -1, -1, -1, -1, -1};
        team.friendIdx = 0;
        // The team is stored under 2, not 0, so a condition that ignored BattleSys::teamIdx would
        // find another team.
        GData::BattleTeam[2] = team;
        BattleSys::teamIdx = 2;
        // The counters of kinds 1 to 5 are all different, so a condition that reads the wrong one
        // fails in the table.
        BattleSys::totalTurnNum = 5;
        BattleSys::mTotalUseActPower = 20;
        BattleSys::mSkillCount = 3;
        BattleSys::mHealItemUseCount = 1;
        BattleSys::mDownTime = 2;
        // Effect 30 is counted in the first entry and effect 68 in the fifth, with 4 and 2 hits.
        BattleSys::mDebuffCountAy = {4, 0, 0, 0, 2, 0};
        BattleSys::mIsDefended = 0;
        BattleSys::mTeamLossTotalHP = 1500;
        GData::mTowerDataList.resize(kTowerFloor);
        // Floors count from 1 and the list from 0, so floor f sits at f - 1.
        for (std::uint16_t f = 1; f <= kTowerFloor; ++f) GData::mTowerDataList[f - 1u].towerFloor = f;
    }
    // The battle counters are not part of the GData store and have to be put back one by one.
    // mIsDefended is not among them, as the constructor already leaves it at 0.
    ~TowerConditionTest() override {
        GData::ResetStore();
        BattleSys::teamIdx = 0;
        BattleSys::totalTurnNum = 0;
        BattleSys::mTotalUseActPower = 0;
        BattleSys::mSkillCount = 0;
        BattleSys::mHealItemUseCount = 0;
        BattleSys::mDownTime = 0;
        BattleSys::mDebuffCountAy = {};
        BattleSys::mTeamLossTotalHP = 0;
    }
    void SetCondition(std::int32_t idx, std::uint8_t kind, std::int32_t p1, std::int32_t p2) {
        TTowerCondition& c = GData::mTowerDataList[kTowerFloor - 1u].towerConditionAy[static_cast<std::size_t>(idx)];
        c.conditionKind = kind;
        c.pra1 = p1;
        c.pra2 = p2;
    }
};

struct TowerConditionCase {
    std::uint8_t kind;
    std::int32_t p1;
    std::int32_t p2;
    bool met;
    std::u16string text;  // empty: not checked unless noText
    bool noText = false;
};

TEST_F(TowerConditionTest, EveryKindTestsItsCounterOrTeamAndWritesItsText) {
    // Kinds 1 to 5, 12 and 15 set a maximum: the exact value is met and one less is not. Kinds 6
    // and 8 set a minimum, so one more fails. For kinds 9 and 10, p1 = 0 asks for a member with
    // the value p2 and p1 = 1 forbids one. Kind 13 compares p1 with the members of rarity p2: two
    // of 6, because 7 counts as 6, one of 5 and none of 3.
    const std::vector<TowerConditionCase> cases = {
        {1, 0, 5, true, u"C10149:5"},
        {1, 0, 4, false, u"C10149:4"},
        {1, 0, -1, false, u"C10149:-1"},
        {2, 0, 20, true, u"C10150:20"},
        {2, 0, 19, false, {}},
        {3, 0, 3, true, u"C10151:3"},
        {3, 0, 2, false, {}},
        {4, 0, 1, true, u"C10152:1"},
        {4, 0, 0, false, {}},
        {5, 0, 2, true, u"C10153:2"},
        {5, 0, 1, false, {}},
        {6, 30, 4, true, u"C10154:C11000:4"},
        {6, 30, 5, false, {}},
        {6, 68, 2, true, u"C10154:C11004:2"},
        // An effect the battle does not count is never met, and has no name.
        {6, 31, 0, false, u"C10154::0"},
        {7, 0, INT_MAX, true, {}},
        {7, 0, -1, false, {}},
        // Occupations 1 and 2 among the members; the friend's 3 does not count.
        {8, 0, 2, true, u"C10156:2"},
        {8, 0, 3, false, {}},
        {9, 0, 1, true, u"C10157:C10162:C27995"},
        {9, 0, 3, false, {}},
        {9, 1, 3, true, {}},
        {9, 1, 2, false, {}},
        {10, 0, 2, true, u"C10157:C10162:C10165"},
        {10, 1, 1, false, {}},
        {10, 1, 9, true, u"C10157:C10163:"},
        {11, 0, 200, true, {}},
        {11, 1, 400, false, {}},
        // Rarity 7 counts as 6 stars: 6 + 5 + 6.
        {12, 0, 17, true, u"C10158:17"},
        {12, 0, 16, false, {}},
        {13, 2, 6, true, u"C10159:2:6"},
        {13, 1, 5, true, {}},
        {13, 0, 3, true, {}},
        {13, 1, 6, false, {}},
        {14, 0, 0, true, u"C10160"},
        {14, 0, 2, true, u"C10168:2"},
        {14, 0, -1, false, {}, true},
        {15, 0, 1500, true, u"C10161:1500"},
        {15, 0, 1499, false, {}},
        {0, 0, 100, false, {}, true},
        {16, 0, 100, false, {}, true},
    };
    for (const TowerConditionCase& c : cases) {
        // The kind is a byte and would be printed as a character without the cast.
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " p1 " << c.p1 << " p2 " << c.p2);
        SetCondition(1, c.kind, c.p1, c.p2);
        EXPECT_EQ(GTowerMgr::ChkTowerCondition(kTowerFloor, 1), c.met);
        const std::u16string text = GTowerMgr::GetTowerStarInfo(kTowerFloor, 1);
        if (c.noText) {
            EXPECT_EQ(text, u"");
        } else if (!c.text.empty()) {
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST_F(TowerConditionTest, FloorsAndConditionsThatDoNotExistAreNeverMetAndHaveNoText) {
    // The limit of 100 is well above the 20 points used, so this condition is met and the refusals
    // below come from the floor or condition number alone.
    SetCondition(0, 2, 0, 100);
    EXPECT_TRUE(GTowerMgr::ChkTowerCondition(kTowerFloor, 0));
    for (const auto& [floor, cond] :
         std::vector<std::pair<int, int>>{{0, 0}, {kTowerFloor + 1, 0}, {-3, 0}, {kTowerFloor, 3}, {kTowerFloor, -1}}) {
        SCOPED_TRACE(testing::Message() << floor << "/" << cond);
        EXPECT_FALSE(GTowerMgr::ChkTowerCondition(floor, cond));
        EXPECT_EQ(GTowerMgr::GetTowerStarInfo(floor, cond), u"");
    }
    // An unknown floor gives an empty record with floor 0, not a failure.
    EXPECT_EQ(GTowerMgr::GetTowerData(kTowerFloor + 1).towerFloor, 0);
    EXPECT_EQ(GTowerMgr::GetTowerData(2).towerFloor, 2);
}

TEST_F(TowerConditionTest, StarBitsSitAtThreePerFloorAndIgnoreFloorsTheyCannotHold) {
    // The bit number is (floor - 1) * 3 + condition. Floor 2, condition 1 is bit 4, or 0x10 in
    // byte 0; floor 3, condition 2 is bit 8, the first of byte 1.
    GTowerMgr::SetTowerConditionStat(2, 1, 1);
    EXPECT_EQ(GData::mTowerStarFlagAy[0], 0x10);
    // Any value but 0 sets the one bit: 5 leaves 0x01 in the byte, not 0x05.
    GTowerMgr::SetTowerConditionStat(3, 2, 5);
    EXPECT_EQ(GData::mTowerStarFlagAy[1], 0x01);
    EXPECT_TRUE(GTowerMgr::GetTowerConditionStat(3, 2));
    // Bit 599, the top bit of byte 74, is the last one used.
    GTowerMgr::SetTowerConditionStat(200, 2, 1);
    EXPECT_EQ(GData::mTowerStarFlagAy[74], 0x80);
    const auto before = GData::mTowerStarFlagAy;
    // Without a range check, condition 3 of floor 1 would land on bit 3, which belongs to floor 2,
    // and floor 0 with condition 2 would give bit -1.
    for (const auto& [floor, cond] : std::vector<std::pair<int, int>>{{0, 2}, {201, 0}, {1, 3}, {1, -1}})
        GTowerMgr::SetTowerConditionStat(floor, cond, 1);
    EXPECT_EQ(GData::mTowerStarFlagAy, before);
    EXPECT_FALSE(GTowerMgr::GetTowerConditionStat(201, 0));
    GTowerMgr::SetTowerConditionStat(2, 1, 0);
    EXPECT_EQ(GData::mTowerStarFlagAy[0], 0x00);
}

}  // namespace
