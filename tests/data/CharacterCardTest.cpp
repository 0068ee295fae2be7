/*
 * Checks how a card the player owns gets its stats, skills, bonuses, names and attack order from
 * tables held in static storage. Before each test the fixture clears that storage and loads one
 * card row, number 5, with its skill and potential rows. An owned card carries little more than
 * its id, level and rank, so computed values are looked up through GData when asked for. Packet
 * tests write their bytes with TableWriter, while bag tests put records straight into GData, which
 * is why the store is cleared again afterwards.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/CharacterTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;
using ::testing::ElementsAre;

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using C = GConst;

class CharacterCardTest : public DataTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        TBattleCharData r;
        r.charID = 5;
        r.npcID = 105;
        r.picID = 205;
        r.modelIdx = 2;
        r.occuType = 1;
        r.rareVal = 5;
        r.wpID = 3;
        // Skills 21 and 22 need no stage, 23 needs stage 7, which no test clears, and the last
        // slot is empty. SkillState thus meets each kind of slot.
        r.charSkill = {{{21, 0}, {22, 0}, {23, 7}, {0, 0}}};
        // Group 9 has no row in the potential table loaded below, so the card also names a group
        // without nodes.
        r.potentialGroupID = {7, 8, 9};
        r.hp = {1000, 9000, 10, 100};
        r.atk = {100, 900, 10, 20};
        r.def = {50, 450, 20, 5};
        r.fireResist = 40;
        r.coldResist = 20;
        r.disableResist = 10;
        Load(C::FILE_NAME_CHAR_DATA, Character_C({r}));
        // Effect 150 adds attack, 151 defence and 159 maximum hit points. The lower and upper
        // value are equal in each row, so a bonus is a fixed number. Skills 1011, 1013 and 1021
        // belong to potential nodes.
        Load(C::FILE_NAME_SKILL_DATA, Skill({{21, 1, 150, 1, 0, {10, 10}, 0},
                                             {22, 1, 151, 1, 0, {5, 5}, 0},
                                             {23, 1, 159, 1, 0, {7, 7}, 0},
                                             {1011, 1, 150, 1, 0, {1, 1}, 0},
                                             {1013, 1, 150, 1, 0, {2, 2}, 0},
                                             {1021, 1, 151, 1, 0, {4, 4}, 0}}));
        TPotentialTableData g7{7, {}}, g8{8, {}};
        // Node n costs 3 points and leads to skill 1000 + n, so node 11 gives skill 1011. Skill
        // 1012 of node 12 has no row.
        for (u8 n : {11, 12, 13}) g7.potentialDatas.push_back({n, 0, {0, 0}, 3, static_cast<u16>(1000 + n), u""});
        g8.potentialDatas.push_back({21, 0, {0, 0}, 5, 1021, u""});
        Load(C::FILE_NAME_POTENTIAL_TABLE_DATA, Potential_C({{g7}, {g8}}));
        log_.clear();
    }
    // Tables and bags are static members and would otherwise carry over into the next test.
    void TearDown() override { GData::ResetStore(); }
    static TCharacterData Owned(u16 level, u8 rank) {
        TCharacterData c;
        c.CardID = 5;
        c.Level = level;
        c.Rank = rank;
        return c;
    }
};

// The growth is (max - base) * t^(third value / 10), cut to a whole number, where t is the level's
// place in the rarity's range; rank times the last value is added. Level 50 at rarity 5, with
// levels 1 to 100, has t = 49/99: 1000 + 3959 + 2 * 100 = 5159. A third value of 20 squares t, so
// the growth is 1959 and the result 2959.
TEST_F(CharacterCardTest, StatsFollowTheCurveOfTheRarityAndTheRankBonus) {
    struct Case {
        TCharAbility curve;
        std::int32_t lv, rare;
        u8 rank;
        std::uint32_t want;
    } cases[] = {
        {{1000, 9000, 10, 100}, 1, 5, 0, 1000},
        {{1000, 9000, 10, 100}, 100, 5, 0, 9000},
        {{1000, 9000, 10, 100}, 50, 5, 2, 5159},
        {{1000, 9000, 20, 100}, 50, 5, 0, 2959},
        {{1000, 9000, 10, 100}, 130, 8, 1, 5100},
        // A level below the rarity's lowest, or a rarity outside the tables, counts as the start of the curve.
        {{1000, 9000, 15, 100}, 0, 5, 0, 1000},
        {{1000, 9000, 10, 100}, 50, 0, 3, 1300},
        {{1000, 9000, 10, 100}, 50, 12, 0, 1000},
        // A falling curve stays a number and never wraps.
        {{9000, 1000, 10, 0}, 100, 5, 0, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GFunction::GetCharHp(c.curve, c.lv, c.rare, c.rank), c.want) << c.lv << " " << c.rare;
    // The card's own methods have to find curve and rarity through CardID and pass on its level
    // and rank.
    const TCharacterData card = Owned(50, 2);
    EXPECT_EQ(card.CharHp(), 5159u);
    EXPECT_EQ(card.CharAtk(), GFunction::GetCharAtk({100, 900, 10, 20}, 50, 5, 2));
    EXPECT_EQ(card.CharDef(), GFunction::GetCharDef({50, 450, 20, 5}, 50, 5, 2));
    EXPECT_EQ(Owned(50, 0).CharHp(), 4959u);
}

// Skill n sets bit n and bit 0 stays clear, so skills 1 and 2 give 2 + 4 = 6.
TEST_F(CharacterCardTest, SkillStateSetsBitsOneToFourForOpenSkills) {
    const TCharacterData card = Owned(1, 0);
    // Skills 1 and 2 open from the start, skill 3's stage not cleared, slot 4 empty.
    EXPECT_EQ(card.SkillState(), 6);
    EXPECT_EQ(TCharacterData{}.SkillState(), 0);
}

TEST_F(CharacterCardTest, SkillAndPotentialBonusesSumTheirEffects) {
    const TCharacterData card = Owned(1, 0);
    // The mask leaves out skill 3, so its 7 hit points are missing here. GetAllSkillBonusStats
    // counts them without asking for the stage.
    TBonusStats open = card.GetSkillBonusStats(card.SkillState());
    EXPECT_EQ(open.atk, 10);
    EXPECT_EQ(open.def, 5);
    EXPECT_EQ(open.hpMax, 0);
    EXPECT_EQ(card.GetSkillBonusStats(0), TBonusStats{});
    const TBonusStats all = card.GetAllSkillBonusStats();
    EXPECT_EQ(all.hpMax, 7);
    EXPECT_EQ(all.atk, 10);
    TBonusStats acc = all;
    // This overload adds to the stats passed in instead of overwriting them: 7 + 7 = 14.
    card.GetAllSkillBonusStats(acc);
    EXPECT_EQ(acc.hpMax, 14);

    // A repeated skill counts each time it is listed: 10 + 10 attack from 21, and 5 defence from
    // 22.
    const std::vector<u16> twice{21, 21, 22};
    const TBonusStats pot = card.GetPotentialBonusState(twice);
    EXPECT_EQ(pot.atk, 20);
    EXPECT_EQ(pot.def, 5);
    // A card the table lacks has no skills.
    TCharacterData stranger;
    stranger.CardID = 77;
    EXPECT_EQ(stranger.GetAllSkillBonusStats(), TBonusStats{});
    EXPECT_EQ(stranger.BattleData().charSkill[0].skillID, 0);
}

TEST_F(CharacterCardTest, CopyOwnsItsEquipmentAndStringsOfAMissingCardAreEmpty) {
    TCharacterData card = Owned(3, 1);
    // -1 marks an empty equipment slot. 255 is the bag position of a card that has not been
    // placed.
    EXPECT_THAT(card.EquipmentIndex, ElementsAre(-1, -1, -1, -1, -1, -1));
    EXPECT_EQ(card.BagIndex, 255);
    TCharacterData copy = card.Copy();
    // If both cards shared one equipment list, this write would show up in the original.
    copy.EquipmentIndex[0] = 1002;
    EXPECT_EQ(card.EquipmentIndex[0], -1);
    EXPECT_EQ(copy.Level, 3);
    const TCharStrData texts = card.StringData();
    EXPECT_EQ(texts.charID, 0);
    EXPECT_EQ(texts.charName, u"");
    // The text row arrives after the card was made and is still found, because StringData looks in
    // the table at each call.
    GData::mCharStrDic.emplace(u16{5}, TCharStrData{5, u"Aria", u"", u"", u""});
    EXPECT_EQ(card.StringData().charName, u"Aria");
    EXPECT_EQ(card.Name(), u"Aria");
}

TEST_F(CharacterCardTest, NamesOfModelsAndPictures) {
    // The model id is picID, an underscore and modelIdx, and the other names put a prefix before
    // it. Card 6 has no row and gets the fixed fallback 10003.
    EXPECT_EQ(GFunction::GetCharModelID(5), u"205_2");
    EXPECT_EQ(GFunction::GetCharModelID(6), u"10003");
    EXPECT_EQ(GFunction::GetCharModelName(5), u"CM205_2");
    EXPECT_EQ(GFunction::GetCharHeadPicName(5), u"CS205_2");
    EXPECT_EQ(GFunction::GetCharHeadPicName(0), u"CS00000");
    EXPECT_EQ(GFunction::GetAvgCharPicName(5), u"CBPNG205_2");
    EXPECT_EQ(GFunction::GetCharPicName(5), u"CBPNG205_2");

    // For this card GetCharName gives the player's role name unless the second argument asks for
    // the table's name. modelIdx is left unset, so the model id is the bare picID without a
    // suffix.
    TBattleCharData self;
    self.charID = 9;
    self.npcID = 10001;
    self.picID = 4;
    GData::mBattleCharDic.emplace(u16{9}, self);
    GData::mCharStrDic.emplace(u16{9}, TCharStrData{9, u"Hero", u"", u"", u""});
    GData::mRoleData.roleName = u"Player";
    EXPECT_EQ(GFunction::GetCharName(9, false), u"Player");
    EXPECT_EQ(GFunction::GetCharName(9, true), u"Hero");
    EXPECT_EQ(GFunction::GetCharModelID(9), u"4");
}

TEST_F(CharacterCardTest, ServerCardReadsThirtyBytesAndPlacesTheCard) {
    // The card takes 14 bytes of fixed fields, six equipment pairs and 4 more bytes, 30 in all.
    // The final 0xEE lies past its end and must stay unread, or whatever follows a card in a
    // packet would be read from the wrong place.
    TableWriter w;
    w.u16(5).u32(0xA0B0C0D0).u16(40).u32(777).u8(2).u8(0x03);
    // Equipment is sent as pairs of bag and position and stored as bag * 1000 + position, so 1 and
    // 2 become 1002. A pair of zeros becomes -1.
    w.u8(1).u8(2);
    for (int i = 0; i < 5; ++i) w.u8(0).u8(0);
    w.u8(2).u8(5).u16(0xFFFF).u8(0xEE);
    PacketData pd = w.packet();
    const TCharacterData card = GFunction::SocketGet_CharacterCard(pd, 1, 3);
    EXPECT_EQ(pd.Index(), 30);
    EXPECT_EQ(card.SN, 0xA0B0C0D0u);
    EXPECT_EQ(card.Level, 40);
    EXPECT_EQ(card.Exp, 777u);
    EXPECT_EQ(card.Rank, 2);
    EXPECT_TRUE(card.Lock);
    EXPECT_THAT(card.EquipmentIndex, ElementsAre(1002, -1, -1, -1, -1, -1));
    EXPECT_EQ(card.potentialTableIndex, 2005);
    // The card's own place is not in the packet but in the two arguments: 1 and 3 give 1 * 1000 +
    // 3.
    EXPECT_EQ(card.Index, 1003);
    EXPECT_EQ(card.BagOrder, 1);
    EXPECT_EQ(card.BagIndex, 3);
}

TEST_F(CharacterCardTest, AttackOrderComesFromTheOwnWeaponOrTheEquippedOne) {
    TWeapon own;
    own.weaponID = 3;
    // A zero is an unused place and is skipped, which leaves 2, 1. The weapon is found through
    // wpID 3 in the row of card 5.
    own.atkID = {2, 0, 1};
    GData::mWeaponDic.emplace(3, own);
    TCharacterData card = Owned(1, 0);
    EXPECT_THAT(card.AtkOrder(), ElementsAre(2, 1));
    TWeaponData equipped;
    equipped.Index = 1002;
    equipped.AtkOrderVal = 5;
    GData::PlayerWeaponBag.push_back(equipped);
    // A weapon in slot 0 takes the place of the row's own. The slot holds a bag index, which must
    // equal Index of an entry in PlayerWeaponBag.
    card.EquipmentIndex[0] = 1002;
    EXPECT_THAT(card.AtkOrder(), ElementsAre(1, 2, 3));
}

TEST_F(CharacterCardTest, PotentialRecordGivesTheSkillsOfTheTableInUse) {
    // The record has 10 bytes of head, three tables of 24 bytes and 8 bytes of tail, 90 in all. A
    // table is a name of nine 16-bit units and one word of node states for each of the card's
    // three groups.
    TableWriter w;
    w.i32(42).u16(5).u8(1).u8(3).u8(0x02).u8(3);
    const std::u16string names[3] = {u"First", u"Second", u"Third"};
    // Bit i of a word switches on node i of its group, counted from 0. In the third table 0x5 sets
    // nodes 11 and 13 of group 7, and 0x1 sets node 21 of group 8.
    const std::uint16_t words[3][3] = {{0x7, 0x1, 0}, {0x2, 0x0, 0xFF}, {0x5, 0x1, 0}};
    for (int t = 0; t < 3; ++t) {
        std::u16string n = names[t];
        // Names have a fixed width, so short ones are filled with spaces, and the reader keeps
        // those spaces.
        n.resize(9, u' ');
        for (char16_t ch : n) w.u16(ch);
        for (std::uint16_t word : words[t]) w.u16(word);
    }
    w.i32(1).i32(2);
    ASSERT_EQ(w.size(), 90u);
    PacketData pd = w.packet();
    const TCharPotentialData record = GFunction::ReceivePotentialData(pd, 2, 5);
    EXPECT_EQ(pd.Index(), 90);
    EXPECT_EQ(record.Index(), 2005);
    EXPECT_EQ(record.CardIndex(), 1003);
    EXPECT_EQ(record.nowUseTableIdx, 2);
    ASSERT_EQ(record.potentialInfos.size(), 3u);
    EXPECT_TRUE(record.potentialInfos[0].isTableUnlock);
    EXPECT_FALSE(record.potentialInfos[1].isTableUnlock);
    EXPECT_TRUE(record.potentialInfos[2].isTableUnlock);
    EXPECT_EQ(record.potentialInfos[1].tableName, u"Second   ");
    const auto& g7 = record.potentialInfos[2].nodeStateDic->at(7);
    ASSERT_EQ(g7.size(), 3u);
    EXPECT_EQ(g7[2].nodeID, 13);
    EXPECT_EQ(g7[2].nodeState, 1);
    EXPECT_EQ(g7[1].nodeState, 0);
    // Group 9 keeps its key even without nodes; at() would throw if the reader left it out.
    EXPECT_TRUE(record.potentialInfos[2].nodeStateDic->at(9).empty());
    EXPECT_EQ(record.potentialInfos[2].UsePoint(), 3 + 3 + 5);

    TCharacterData card = Owned(1, 0);
    card.Index = 1003;
    // The skill lookup goes from the card's index to this value and on to the record whose Index
    // matches. Without the link no skills would be found.
    card.potentialTableIndex = record.Index();
    GData::PlayerCharacterBag.push_back(card);
    GData::mPlayerPotentialBag.push_back(record);
    EXPECT_THAT(GFunction::GetPotentialSkillIDList(1003), ElementsAre(1011, 1013, 1021));
    EXPECT_TRUE(GFunction::GetPotentialSkillIDList(1004).empty());
    // Attack is 1 from skill 1011 plus 2 from 1013, and defence is the 4 of skill 1021.
    const TBonusStats self = card.GetSelfPotentialBonusState();
    EXPECT_EQ(self.atk, 3);
    EXPECT_EQ(self.def, 4);

    // A table index the record does not have gives nothing.
    GData::mPlayerPotentialBag[0].nowUseTableIdx = 7;
    EXPECT_TRUE(GFunction::GetPotentialSkillIDList(1003).empty());

    TableWriter other;
    // This form has an unpadded name and no unlock flag, and the table reads as unlocked. 0x2
    // switches on node 12 and 0x1 node 21, which uses 3 + 5 points.
    other.wstr(u"Mine").u16(0x2).u16(0x1).u16(0);
    PacketData op = other.packet();
    const TPotentialInfo info = GFunction::ReceivePlayerPotentialData(op, 5);
    EXPECT_TRUE(info.isTableUnlock);
    EXPECT_EQ(info.tableName, u"Mine");
    EXPECT_EQ(info.nodeStateDic->at(7)[1].nodeState, 1);
    EXPECT_EQ(info.UsePoint(), 3 + 5);
}

// For the percentage effects 5000 means half: card 5 starts with 100 attack, so effect 6 gives 50,
// and resistances of 40, 20 and 10 give 20, 10 and 5. Equal bounds keep chance out of the results.
// A fourth parameter of 1 lets an effect apply to this card, while 2 shuts it out.
TEST_F(CharacterCardTest, EffectBonusesByTheirTable) {
    struct Case {
        TEquipEft eft;
        TBonusStats want;
    } cases[] = {
        {{6, {5000, 5000}}, {.atk = 50}},
        {{3, {100, 100, 0, 1}}, {.hpMax = 10}},
        {{8, {7, 7, 0, 2}}, {}},
        {{8, {7, 7, 0, 0, 1}}, {.critical = 7}},
        {{150, {30, 30}}, {.atk = 30}},
        {{15, {5000, 5000}}, {.fireResist = 20, .coldResist = 10, .disableResist = 5}},
        {{41, {5000, 5000}}, {.fireResist = -20, .coldResist = -10, .disableResist = -5}},
        {{208, {3, 3}},
         {.fireResist = -3,
          .coldResist = -3,
          .mindResist = -3,
          .fearResist = -3,
          .palsyResist = -3,
          .disableResist = -3}},
        {{19, {9, 9, 2, 3}}, {}},
        {{184, {4, 4}}, {.beFlyDamage = -4}},
        {{2, {9, 9}}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(BattleSet::GetEftBonusVal(c.eft, 5, 1, 0, 0), c.want) << c.eft.skillEftID;
    // A limited effect that does not apply draws no roll.
    engine::Random before = GData::mRandomSeed;
    BattleSet::GetEftBonusVal({8, {1, 100, 0, 2}}, 5, 1, 0, 0);
    EXPECT_EQ(GData::mRandomSeed.next(0, 1000000), before.next(0, 1000000));
    const TBonusStats rolled = BattleSet::GetEftBonusVal({150, {10, 20}}, 5, 1, 0, 0);
    EXPECT_GE(rolled.atk, 10);
    EXPECT_LE(rolled.atk, 20);
}

}  // namespace
