/*
 * Builds binary tables in memory, sends them through the loaders and compares what lands in GData
 * with what the lookups in GFunction return. The size checks pin the byte layout of the rows,
 * since a reader that is off by one field would still return numbers. Other tests cover
 * duplicates, missing keys, empty files, files cut short and counts larger than the file can hold.
 * The last one loads a whole sample set and follows its references from table to table. Loads
 * within a test share the store and the progress value, so their order matters.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/CharacterTables.h"
#include "support/tables/GrowthRows.h"
#include "support/tables/GuideSample.h"
#include "support/tables/PotentialSample.h"
#include "support/tables/SampleData.h"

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

class CharacterTablesTest : public FreshStoreDataTest {};

// Ids derive from the argument, so card 5 gets npcID 105 and picID 205. Neighbouring fields mostly
// hold different values, so a reader that swaps or shifts them is noticed.
TBattleCharData Card(u16 id) {
    TBattleCharData r;
    r.charID = id;
    r.npcID = static_cast<u16>(id + 100);
    r.picID = static_cast<u16>(id + 200);
    r.modelIdx = 2;
    r.rareVal = 5;
    r.skillConsumeAy = {{{11, 1, 0}, {12, 2, 1}, {13, 3, 2}}};
    r.fatalSkillID = {14, 4, 1};
    // The last stageID consists of four different bytes, so a wrong byte order or a shifted read
    // changes it.
    r.charSkill = {{{21, 0}, {22, 0}, {23, 7}, {24, 0x01020304}}};
    r.potentialGroupID = {7, 8, 9};
    r.hp = {1000, 9000, 10, 100};
    r.atk = {100, 900, 10, 20};
    r.def = {50, 450, 10, 5};
    r.critical = 3;
    r.disableResist = 66;
    r.baseWeight = 4;
    r.buyCost = 123456;
    r.live2DActionId = 777;
    r.otherSkill = {{{31, 1}, {32, 2}, {33, 3}, {34, 4}, {35, 5}}};
    return r;
}

TEST_F(CharacterTablesTest, CharacterRowIs129BytesWithTheGroupsAfterTheStageSkills) {
    const TableWriter file = Character_C({Card(5)});
    EXPECT_EQ(file.size(), 4u + 129u);
    Load(C::FILE_NAME_CHAR_DATA, file);
    const TBattleCharData r = GFunction::GetBattleCharData(5);
    EXPECT_EQ(r.npcID, 105);
    EXPECT_EQ(r.charSkill[3].stageID, 0x01020304u);
    EXPECT_THAT(r.potentialGroupID, ElementsAre(7, 8, 9));
    EXPECT_EQ(r.hp.baseNum, 1000u);
    EXPECT_EQ(r.hp.breakBonus, 100);
    EXPECT_EQ(r.def.maxNum, 450u);
    EXPECT_EQ(r.disableResist, 66);
    EXPECT_EQ(r.live2DActionId, 777);
    EXPECT_EQ(r.otherSkill[4].skillID, 35);
    EXPECT_EQ(r.otherSkill[4].fatalType, 5);
    // Loading this table moves the progress on by one step.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));

    // Written in declared order (groups last), the curves shift by three bytes.
    TableWriter declared;
    declared.u32(1);
    TableWriter row;
    writeRow(row, Card(5));
    std::vector<std::uint8_t> bytes = row.bytes();
    // The groups start at byte 55: 31 bytes of earlier fields, then four stage skills of 6 bytes.
    // The 12 stands for three consumed skills of 4 bytes and the 4 for the fatal skill.
    const std::size_t groupsAt = 2 + 2 + 2 + 1 + 2 + 1 + 1 + 2 + 1 + 1 + 12 + 4 + 24;
    // The groups must be copied out before the erase, which removes them and moves up all that
    // follows. The row keeps its length of 129 bytes, so no short read gives the wrong order away
    // and only the values can show it.
    std::vector<std::uint8_t> groups(bytes.begin() + groupsAt, bytes.begin() + groupsAt + 3);
    bytes.erase(bytes.begin() + groupsAt, bytes.begin() + groupsAt + 3);
    bytes.insert(bytes.end(), groups.begin(), groups.end());
    declared.raw(bytes);
    Load(C::FILE_NAME_CHAR_DATA, declared);
    EXPECT_NE(GFunction::GetBattleCharData(5).hp.baseNum, 1000u);
}

TEST_F(CharacterTablesTest, CharacterFirstRowWinsSecondLoadReplacesEmptyFileSteps) {
    TBattleCharData dup = Card(5);
    dup.npcID = 999;
    // Of the two rows for card 5 the earlier stays, with npcID 105 and not 999.
    Load(C::FILE_NAME_CHAR_DATA, Character_C({Card(5), dup, Card(6)}));
    EXPECT_EQ(GData::mBattleCharDic.size(), 2u);
    EXPECT_EQ(GData::mBattleCharDic.at(5).npcID, 105);
    // A new load clears the table first, so cards 5 and 6 are gone and only card 7 is left.
    Load(C::FILE_NAME_CHAR_DATA, Character_C({Card(7)}));
    EXPECT_EQ(GData::mBattleCharDic.size(), 1u);
    // A file without even a row count still clears the table and moves the progress on, and it
    // logs no error.
    Load(C::FILE_NAME_CHAR_DATA, TableWriter());
    EXPECT_TRUE(GData::mBattleCharDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
    EXPECT_TRUE(ErrorTexts().empty());
    // A missing card is an empty row.
    const TBattleCharData none = GFunction::GetBattleCharData(5);
    EXPECT_EQ(none.charID, 0);
    EXPECT_EQ(none.hp.maxNum, 0u);
}

// A count taken from a file must not decide alone how much is reserved or looped over, since
// 0x7FFFFFFF rows would use up memory or time. Each file here claims more rows than its bytes can
// hold, some of them in a count nested inside a row or block.
TEST_F(CharacterTablesTest, HostileCountsAreBoundedByTheBytesLeft) {
    struct Case {
        std::string_view file;
        TableWriter bytes;
    } cases[] = {
        {C::FILE_NAME_CHAR_DATA, Character_C({Card(1)}, 0xFFFFFFFFll)},
        {C::FILE_NAME_EXCEED_DATA, TableWriter().i32(0x7FFFFFFF).u16(1)},
        {C::FILE_NAME_GENE_UNLOCK_DATA, TableWriter().i32(0x7FFFFFFF).u16(1)},
        {C::FILE_NAME_LV_EXP_DATA, TableWriter().u32(0xFFFFFFFF).u32(0xFFFFFFFF)},
        {C::FILE_NAME_KIZUNA_DATA, TableWriter().i32(1).u8(1).i32(0x7FFFFFFF).u16(5)},
        {C::FILE_NAME_POTENTIAL_TABLE_DATA, TableWriter().i32(0x7FFFFFFF).u8(1).i32(0x7FFFFFFF)},
        {C::FILE_NAME_SKILL_DATA, TableWriter().i32(0x7FFFFFFF).u16(1)},
        {C::FILE_NAME_WEAPON_SKELETON_DATA, TableWriter().u32(0xFFFFFFFF).u8(1)},
        {C::FILE_NAME_CHAR_SKILL_DATA, TableWriter().i32(9).i32(0x7FFFFFFF).i32(1).i32(0).i32(0x7FFFFFFF)},
        {C::FILE_NAME_MOTION_DATA, TableWriter().u16(1).u16(1).u8(255)},
    };
    for (auto& c : cases) {
        // The load has to be refused, but rows read up to that point may stay. Their number is
        // therefore compared with the file's length, which it cannot exceed when a row takes at
        // least one byte.
        Load(c.file, c.bytes, Loads::Refused);
        EXPECT_LE(GData::mGeneUnlockDatas.size(), c.bytes.size()) << c.file;
        EXPECT_LE(GData::mPotentialTableList.size(), c.bytes.size()) << c.file;
        EXPECT_LE(GData::mCharSkillDataDic.size(), c.bytes.size()) << c.file;
    }
    // One byte follows the count in the skeleton file, enough for one entry. Nothing clears the
    // store between the cases, so the entry outlives the later loads.
    EXPECT_EQ(GData::mWeaponSkeletonDic.size(), 1u);
}

TEST_F(CharacterTablesTest, ExceedRowsAre26BytesAndANonPositiveCountReadsNothing) {
    TCharExceed e{3, 4, {}, 5000};
    e.material[0] = {10001, 2};
    e.material[5] = {10006, 9};
    // Two ids of 2 bytes, six materials of 3 and 4 bytes of money make 4 + 18 + 4 = 26, after the
    // 4-byte row count.
    EXPECT_EQ(Exceed_C({e}).size(), 4u + 26u);
    // Both rows have id 3. The lookup gives afterID 4, so the later row with 9 was dropped.
    Load(C::FILE_NAME_EXCEED_DATA, Exceed_C({e, TCharExceed{3, 9, {}, 1}}));
    const TCharExceed got = GFunction::GetCharExceedData(3);
    EXPECT_EQ(got.afterID, 4);
    EXPECT_EQ(got.material[5].itemID, 10006);
    EXPECT_EQ(got.material[5].itemNum, 9);
    EXPECT_EQ(got.costMoney, 5000u);
    // A complete row follows the count of -1. It must stay unread, and the rows of the load before
    // must go all the same.
    Load(C::FILE_NAME_EXCEED_DATA, TableWriter().i32(-1).append(Exceed_C({e}).truncated(30)));
    EXPECT_TRUE(GData::mCharExceedDic.empty());
    EXPECT_EQ(GFunction::GetCharExceedData(3).material[0].itemID, 0);
}

TEST_F(CharacterTablesTest, LvUpSectionsFollowEachOtherAndMissingLevelsReadAsOne) {
    // Each of the three sections has its own count, so the empty one still takes 4 bytes: 4 + (4 +
    // 20) + (4 + 6).
    const TableWriter file = LvUp({}, {{2, 300, 10, 20, 30, 40}}, {{7, 900}});
    EXPECT_EQ(file.size(), 4u + 4 + 20 + 4 + 6);
    Load(C::FILE_NAME_LV_EXP_DATA, file);
    EXPECT_TRUE(GData::mPlayerLvDic.empty());
    EXPECT_EQ(GData::mCharLvDic.at(2).potentialPoint, 40u);
    EXPECT_EQ(GData::mCharExpDic.at(7).giveExp, 900u);
    EXPECT_EQ(GFunction::GetPotentialTotalPoint(2), 40u);
    EXPECT_EQ(GFunction::GetPotentialTotalPoint(3), 0u);
    // An unknown player level gives a row of ones, so dividing by exp or apMax stays possible. The
    // potential points of an unknown card level above are 0 instead.
    const TPlayerLvData missing = GFunction::GetPlayerUpperLimitData(70000);
    EXPECT_EQ(missing.exp, 1u);
    EXPECT_EQ(missing.apMax, 1);
    EXPECT_EQ(missing.friendMax, 1);

    const TableWriter players = LvUp({{1, 10, 20, 30, 1, 5}, {1, 99, 99, 99, 0, 0}}, {}, {});
    EXPECT_EQ(players.size(), 4u + 2 * 13 + 4 + 4);
    Load(C::FILE_NAME_LV_EXP_DATA, players);
    EXPECT_EQ(GFunction::GetPlayerUpperLimitData(1).apMax, 20);
    EXPECT_EQ(GFunction::GetPlayerUpperLimitData(1).bp, 5);
    // One load replaces all three tables, so card level 2 of the first file is gone although this
    // file brings no card levels.
    EXPECT_TRUE(GData::mCharLvDic.empty());
}

TEST_F(CharacterTablesTest, KizunaRewardsTakeTenBytesAndARepeatedGroupIsDropped) {
    // Blocks follow each other with no count for the whole file. Each has a 9-byte head, and a
    // reward takes 2 bytes of value, 1 of level and 10 of item: kind, rarity and two 4-byte
    // parameters.
    const TableWriter file = KizunaReward_C({
        {3, {{100, 1, TCommItemData{0, 0, {0, 0}}}, {300, 2, TCommItemData{6, 2, {1001, 5}}}}},
        {3, {{1, 9, TCommItemData{6, 1, {1, 1}}}}},
        {4, {{50, 3, TCommItemData{0, 7, {8, 9}}}}},
    });
    EXPECT_EQ(file.size(), (9u + 2 * 13) + (9 + 13) + (9 + 13));
    Load(C::FILE_NAME_KIZUNA_DATA, file);
    ASSERT_EQ(GData::mKizunaDataDic.size(), 2u);
    // The second block for group 3 is read through and discarded, not merged. Its bytes still have
    // to be consumed, or group 4 behind it would not be found.
    const auto& g3 = GData::mKizunaDataDic.at(3);
    ASSERT_EQ(g3.size(), 2u);
    EXPECT_EQ(g3[1].kizunaVal, 300);
    EXPECT_EQ(g3[1].itemData.itemPraAy, (std::array<std::int32_t, 2>{1001, 5}));
    // Kind 0 still carries its rarity and parameters.
    EXPECT_EQ(GData::mKizunaDataDic.at(4)[0].itemData.itemRarity, 7);
    EXPECT_EQ(GData::mKizunaDataDic.at(4)[0].itemData.itemPraAy, (std::array<std::int32_t, 2>{8, 9}));
    // Unlike the character table, this one leaves the load progress alone.
    EXPECT_EQ(UI_Downloading::mLoadProgress, 0.0f);
}

TEST_F(CharacterTablesTest, KizunaLevelIsTheLargestReachedAndAtLeastOne) {
    // The thresholds are stored as 100, 300, 200. A search that stopped at the first one above the
    // value would give 250 level 2, but the largest one reached is 200, which is level 3.
    Load(C::FILE_NAME_KIZUNA_DATA, KizunaReward_C({{3, {{100, 2, {}}, {300, 4, {}}, {200, 3, {}}}}}));
    TCardCollectInfo info;
    info.npcId = 55;
    // The lookup goes from the npc id through this entry to the reward group. Npc 56 has no entry
    // and therefore gets level 1.
    info.kizunaGrp = 3;
    GData::mCardCollectInfoDic.emplace(u16{55}, info);
    struct Case {
        u16 npc, value;
        u8 lv;
    } cases[] = {{55, 0, 1}, {55, 99, 1}, {55, 100, 2}, {55, 250, 3}, {55, 300, 4}, {55, 65535, 4}, {56, 500, 1}};
    for (const auto& c : cases) EXPECT_EQ(GFunction::GetCharKizunaLv(c.npc, c.value), c.lv) << c.value;
}

TEST_F(CharacterTablesTest, GeneUnlocksKeepEveryRowAndTheLookupFindsTheFirst) {
    const TableWriter file = Geneunlock_C({{1, 2, 50, 10001, 3, -5}, {1, 9, 0, 0, 0, 0}});
    EXPECT_EQ(file.size(), 4u + 2 * 13);
    Load(C::FILE_NAME_GENE_UNLOCK_DATA, file);
    // The rows form a list and not a map, so both with id 1 stay and the lookup returns the one
    // nearer the front. An unknown id gives an empty row.
    ASSERT_EQ(GData::mGeneUnlockDatas.size(), 2u);
    EXPECT_EQ(GFunction::GetGeneUnlockData(1).upgradeCardID, 2);
    // The cost is signed; read as unsigned, -5 would turn into 4294967291.
    EXPECT_EQ(GFunction::GetGeneUnlockData(1).costMoney, -5);
    EXPECT_EQ(GFunction::GetGeneUnlockData(2).upgradeCardID, 0);
}

// Node n leads to skill n + 1000, so the expected skill can be read off the node: 12 gives 1012.
TPotentialTableData PotentialGroup(u8 id, std::vector<std::pair<u8, u8>> nodesAndCosts) {
    TPotentialTableData t{id, {}};
    for (auto [node, cost] : nodesAndCosts)
        t.potentialDatas.push_back({node, 1, {0, 0}, cost, static_cast<u16>(node + 1000), u"icon"});
    return t;
}

TEST_F(CharacterTablesTest, PotentialTablesByGroupWithLayersAndFormatErrors) {
    const TableWriter file = Potential_C(
        {{PotentialGroup(1, {{11, 1}, {35, 2}, {21, 3}})}, {PotentialGroup(2, {}), PotentialGroup(3, {{12, 4}})}});
    Load(C::FILE_NAME_POTENTIAL_TABLE_DATA, file);
    // Each group of a block is a record of its own.
    ASSERT_EQ(GData::mPotentialTableList.size(), 3u);
    // A node's layer is its tens digit and the highest one counts, so node 35 gives 3 although
    // node 21 comes after it. A group without nodes has 0 layers.
    EXPECT_EQ(GFunction::GetTableData(1).MaxLayer(), 3);
    EXPECT_EQ(GFunction::GetTableData(2).MaxLayer(), 0);
    EXPECT_EQ(GFunction::GetNodeData(3, 12).skillID, 1012);
    // An unknown node and an unknown group are both answered with an empty node, whose skill is 0.
    EXPECT_EQ(GFunction::GetNodeData(3, 13).skillID, 0);
    EXPECT_EQ(GFunction::GetNodeData(9, 12).skillID, 0);
    EXPECT_EQ(GFunction::GetNodeData(1, 35).iconName, u"icon");
    EXPECT_TRUE(ErrorTexts().empty());

    // A truncated last block is still appended before the loader logs and stops.
    log_.clear();
    // The cut falls behind the cost of the last node, so its cost of 4 is still read while its
    // skill comes out as 0.
    const TableWriter cut = file.truncated(file.size() - 7);
    Load(C::FILE_NAME_POTENTIAL_TABLE_DATA, cut, Loads::Refused);
    EXPECT_EQ(GData::mPotentialTableList.size(), 3u);
    EXPECT_EQ(GFunction::GetNodeData(3, 12).costPoint, 4);
    EXPECT_EQ(GFunction::GetNodeData(3, 12).skillID, 0);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Potential_C format error!"));
    // The refused load counts as a step too.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(CharacterTablesTest, UsePointSumsUnlockedCostsModulo256) {
    std::vector<std::pair<u8, u8>> nodes;
    // Nodes 11 to 21 cost 260 together. Node 40 stays locked; if its 200 were counted, the result
    // would be 460 - 256 = 204.
    for (u8 i = 0; i < 11; ++i) nodes.push_back({static_cast<u8>(11 + i), i < 10 ? u8{25} : u8{10}});
    nodes.push_back({40, 200});
    Load(C::FILE_NAME_POTENTIAL_TABLE_DATA, Potential_C({{PotentialGroup(4, nodes)}}));
    TPotentialInfo info;
    std::vector<TPotentialNodeState> states;
    for (const auto& [node, cost] : nodes) states.push_back({node, static_cast<u8>(node == 40 ? 0 : 1)});
    // The info holds states only. The costs come from the loaded table, so this key has to be the
    // id of the group loaded above.
    info.nodeStateDic->emplace(u8{4}, states);
    EXPECT_EQ(info.UsePoint(), 4);  // 10 x 25 + 10 = 260
}

TEST_F(CharacterTablesTest, SampleSetLoadsCleanlyWithItsReferences) {
    support::sample::TableFiles files;
    support::sample::writeCharacterTables(files, support::sample::kSmall);
    for (const auto& [name, bytes] : files) {
        PacketData pd;
        pd.PushBytes(bytes);
        EXPECT_TRUE(GData::LoadDataFile(name, pd)) << name;
    }
    // A load can succeed and still log rows it dropped, so the log is checked besides the return
    // value.
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0) << log_.dump();
    EXPECT_EQ(log_.count(engine::LogLevel::Warning), 0) << log_.dump();
    const auto& s = support::sample::kSmall;
    // The generated cards, the two growth materials, the potential card with the card its gene unlock makes, and
    // the novice's card, whose first card skill launches what its hits strike, the cards the tutorial lends and the
    // robbery tutorial's NPC.
    ASSERT_TRUE(support::sample::hasPotentialCards(s));
    namespace guide = support::sample::guide;
    // The 6 are the two materials, the potential card, its upgraded card, the novice's card and
    // the robbery NPC. The lent cards are counted separately.
    ASSERT_EQ(GData::mBattleCharDic.size(), static_cast<std::size_t>(s.characters) + 6 + std::size(guide::kLentCards));
    EXPECT_TRUE(GData::mBattleCharDic.contains(guide::kRobberyTutorialTarget));
    for (const std::uint16_t lent : guide::kLentCards)
        EXPECT_EQ(GData::mBattleCharDic.at(lent).atkRange, guide::kLentCardReach) << lent;
    const TBattleCharData& novice = GData::mBattleCharDic.at(guide::kTutorialCard);
    EXPECT_EQ(novice.charSkill[0].skillID, guide::kLaunchOnHitSkill);
    // Stage 0 means the skill is open from the start, without any stage cleared.
    EXPECT_EQ(novice.charSkill[0].stageID, 0u);
    const TSkill onHit = GFunction::GetSkillData(guide::kLaunchOnHitSkill);
    EXPECT_EQ(onHit.skillEffID, guide::kLaunchOnHitEffect);
    // The second parameter names the skill to be launched, so it has to be the id of a row in the
    // same table.
    EXPECT_EQ(onHit.skillPar[1], guide::kLaunchSkill);
    EXPECT_EQ(GFunction::GetSkillData(guide::kLaunchSkill).skillEffID, guide::kLaunchEffect);
    EXPECT_EQ(GData::mBattleCharDic.at(support::sample::kSampleExpCard).rareVal, 3);
    EXPECT_EQ(GData::mBattleCharDic.at(support::sample::kSampleRare7Material).rareVal, 7);
    EXPECT_TRUE(GFunction::ChkExpCard(support::sample::kSampleExpCard));
    EXPECT_GE(GData::mCharLvDic.size(), static_cast<std::size_t>(support::sample::kSampleCardLevels));
    const std::uint16_t potentialCard = support::sample::potentialCardId(s);
    EXPECT_EQ(GFunction::GetBattleCharData(potentialCard).rareVal, 7);
    EXPECT_EQ(GFunction::GetGeneUnlockData(potentialCard).upgradeCardID, support::sample::geneUpgradeCardId(s));
    EXPECT_TRUE(GFunction::ChkCardIsGeneUnlock(potentialCard, support::sample::kPotentialCardLevel));
    EXPECT_GT(GFunction::GetPotentialTotalPoint(support::sample::kPotentialCardLevel), 0u);
    // Checks each card's references directly in the tables, because several lookups answer a
    // missing key with an empty row and would hide the gap.
    for (const auto& [id, row] : GData::mBattleCharDic) {
        for (const auto& k : row.charSkill) {
            EXPECT_TRUE(GData::mSkillDic.contains(k.skillID));
            // A skill tied to a stage beyond the last one could never open.
            EXPECT_LE(k.stageID, static_cast<std::uint32_t>(s.stages));
        }
        EXPECT_TRUE(GData::mSkillDic.contains(row.fatalSkillID.skillID));
        EXPECT_GE(row.wpID, 1);
        EXPECT_LE(row.wpID, s.weapons);
        for (u8 g : row.potentialGroupID) EXPECT_EQ(GFunction::GetTableData(g).groupID, g);
        EXPECT_TRUE(GData::mCharAniDataDic.contains(id));
        EXPECT_TRUE(GData::mCharSkillDataDic.contains(id));
        EXPECT_GE(row.rareVal, 1);
    }
    // The generated skills, the novice's launch and the card skill that sets it off.
    EXPECT_EQ(GData::mSkillDic.size(), static_cast<std::size_t>(s.skills) + 2);
    EXPECT_FALSE(GData::mCharLvDic.empty());
    EXPECT_FALSE(GData::mKizunaDataDic.empty());
}

}  // namespace
