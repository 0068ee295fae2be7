// The battle table, the AI charts and the battle talk, and their look-ups.

#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/BattleTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

using support::TableWriter;
using namespace support::tables;

namespace {

// The three tables live in static dictionaries of GData, and GFunction's look-ups read from them.
// The reset before and after each test stops a look-up from finding rows that another test loaded.
class BattleTablesTest : public DataTest {
protected:
    BattleTablesTest() { GData::ResetStore(); }
    ~BattleTablesTest() override { GData::ResetStore(); }
};

// Just the first map and the first talk can be set. A different map value tells two rows of one id
// apart.
TBattleData Battle(std::uint16_t id, std::uint16_t firstMap = 0, std::uint16_t talk1 = 0) {
    TBattleData b;
    b.battleID = id;
    b.map[0] = firstMap;
    b.talk[0] = talk1;
    return b;
}

TAI Chart(std::uint16_t id) {
    TAI a;
    a.patternID = id;
    return a;
}

TBattleTalk Talk(std::uint16_t id, std::uint16_t firstLines) {
    TBattleTalk t;
    t.talkID = id;
    t.talkGrp[0].talkStrID = firstLines;
    return t;
}

TEST_F(BattleTablesTest, RowsHaveTheirFixedSizes) {
    struct Case {
        const char* table;
        std::size_t oneRow;
        std::size_t rowSize;
    };
    // Each writer gets a single row, so its size is the four-byte count plus the row. In a battle
    // row the five maps and ten talks, at two bytes each, take 30 of the 37 bytes.
    const Case cases[] = {
        {"Battle_C", Battle_C({Battle(1)}).size(), 37},
        {"AIChart_C", AIChart_C({Chart(1)}).size(), 175},
        {"BattleTalk", BattleTalk({Talk(1, 0)}).size(), 42},
    };
    for (const Case& c : cases) EXPECT_EQ(c.oneRow, 4 + c.rowSize) << c.table;
}

TEST_F(BattleTablesTest, BattleRowsKeepEveryFieldAndTheFirstOfAnId) {
    TBattleData full;
    full.battleID = 7;
    full.map = {11, 12, 13, 14, 15};
    full.monsterMusic = 21;
    full.bossMusic = 22;
    full.showWinProp = 3;
    // 65535 in the last slot is the largest 16-bit value; it must come back whole, not as -1.
    full.talk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 65535};
    // The second row repeats id 7 with map 99 and must be dropped without a log line. Three rows
    // therefore leave two entries.
    const TableWriter file = Battle_C({full, Battle(7, 99), Battle(8, 1, 4)});
    PacketData pd = file.packet();
    GData::LoadBattleData(pd);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mBattleDic.size(), 2u);
    const TBattleData& b = GData::mBattleDic.at(7);
    EXPECT_EQ(b.map, full.map);
    EXPECT_EQ(b.monsterMusic, 21);
    EXPECT_EQ(b.bossMusic, 22);
    EXPECT_EQ(b.showWinProp, 3);
    EXPECT_EQ(b.talk, full.talk);
    EXPECT_EQ(GFunction::GetBattleData(8).GetWaveTalk(1), 4);
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(1));
    EXPECT_TRUE(log_.lines().empty()) << log_.dump();
}

TEST_F(BattleTablesTest, WaveTalkOutsideTheTenWavesIsNone) {
    TBattleData b;
    // Waves count from 1, so wave n reads slot n - 1: wave 10 gives the last talk, 10. Waves 0, 11
    // and -1 lie outside and give 0, the value for no talk.
    b.talk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(b.GetWaveTalk(0), 0);
    EXPECT_EQ(b.GetWaveTalk(1), 1);
    EXPECT_EQ(b.GetWaveTalk(10), 10);
    EXPECT_EQ(b.GetWaveTalk(11), 0);
    EXPECT_EQ(b.GetWaveTalk(-1), 0);
}

TEST_F(BattleTablesTest, AiChartWidensTheArmourAndKeepsAllSixteenRules) {
    TAI a = Chart(300);
    a.wpEquip = 65535;
    a.headEquip = 65535;
    a.bodyEquip = 2;
    a.pantsEquip = 3;
    a.handEquip = 4;
    a.otherEquip = 5;
    a.actTimes = 2;
    a.skillEft[0] = {101, 1, 50, 60, 2, 9};
    a.skillEft[15] = {116, 2, 1, 2, 3, 4};
    // The second chart has the same id but no equipment or rules, so the checks below would fail
    // if it replaced the first.
    Load(GConst::FILE_NAME_AI_DATA, AIChart_C({a, Chart(300)}));
    ASSERT_EQ(GData::mAIDic.size(), 1u);
    const TAI got = GFunction::GetAIData(300);
    EXPECT_EQ(got.wpEquip, 65535);
    EXPECT_EQ(got.headEquip, 65535);
    EXPECT_EQ(got.otherEquip, 5);
    EXPECT_EQ(got.actTimes, 2);
    EXPECT_EQ(got.skillEft[0].actPriority, 9);
    EXPECT_EQ(got.skillEft[15].actPattern, 116);
    EXPECT_EQ(got.skillEft[15].actPriority, 4);
    // Only the first and last rules were filled. If the loader's step from rule to rule were
    // wrong, values would turn up in the fourteen between them.
    for (std::size_t i = 1; i < 15; ++i) EXPECT_TRUE(got.skillEft[i].IsEmpty()) << i;
    // Rules count from 0, unlike waves: 15 is the last, while 16 and -1 give an empty rule.
    EXPECT_EQ(got.GetRule(15).actPattern, 116);
    EXPECT_TRUE(got.GetRule(16).IsEmpty());
    EXPECT_TRUE(got.GetRule(-1).IsEmpty());
}

TEST_F(BattleTablesTest, BattleTalkKeepsTheFirstRowOfAnId) {
    TBattleTalk t = Talk(5, 900);
    // Index 7 is the last group of a talk, so a loader that stopped early would leave it at zero.
    t.talkGrp[7] = {3, 4, 5, 901};
    Load(GConst::FILE_NAME_BATTLE_TALK_DATA, BattleTalk({t, Talk(5, 1), Talk(6, 2)}));
    ASSERT_EQ(GData::mBattleTalkDic.size(), 2u);
    const TBattleTalk got = GFunction::GetBattleTalkData(5);
    EXPECT_EQ(got.talkGrp[0].talkStrID, 900);
    EXPECT_EQ(got.talkGrp[7].condition, 3);
    EXPECT_EQ(got.talkGrp[7].parm2, 5);
    EXPECT_EQ(got.talkGrp[7].talkStrID, 901);
}

// Each of the three tables: what an odd file leaves in its dictionary, and the one progress step it always makes.
TEST_F(BattleTablesTest, OddFilesOfEachTable) {
    // One set of function pointers per table lets the same checks run on all three. A declared
    // count replaces the true one in the file's head; without it the writer puts the real number
    // of rows.
    struct Table {
        std::string_view file;
        TableWriter (*make)(std::uint16_t firstKey, std::optional<std::int32_t> declared);
        std::size_t (*size)();
        bool (*has)(std::uint16_t);
    };
    const Table tables[] = {
        {GConst::FILE_NAME_BATTLE_DATA,
         [](std::uint16_t k, std::optional<std::int32_t> d) { return Battle_C({Battle(k)}, d); },
         [] { return GData::mBattleDic.size(); }, [](std::uint16_t k) { return GData::mBattleDic.contains(k); }},
        {GConst::FILE_NAME_AI_DATA,
         [](std::uint16_t k, std::optional<std::int32_t> d) { return AIChart_C({Chart(k)}, d); },
         [] { return GData::mAIDic.size(); }, [](std::uint16_t k) { return GData::mAIDic.contains(k); }},
        {GConst::FILE_NAME_BATTLE_TALK_DATA,
         [](std::uint16_t k, std::optional<std::int32_t> d) { return BattleTalk({Talk(k, 1)}, d); },
         [] { return GData::mBattleTalkDic.size(); },
         [](std::uint16_t k) { return GData::mBattleTalkDic.contains(k); }},
    };
    // The count runs on across the tables because progress adds up and isn't set back by a load.
    // Seven loads for each of three tables make 21 steps.
    int steps = 0;
    for (const Table& t : tables) {
        SCOPED_TRACE(std::string(t.file));
        auto load = [&](const TableWriter& w, Loads expect = Loads::Whole) {
            Load(t.file, w, expect);
            EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(++steps));
        };
        load(TableWriter());
        EXPECT_EQ(t.size(), 0u);
        // The row's bytes are in the file, but the count says 0, so none is read. A negative count
        // has the same result.
        load(t.make(4, 0));
        EXPECT_EQ(t.size(), 0u);
        load(t.make(4, -5));
        EXPECT_EQ(t.size(), 0u);
        // Rows past the end read as key 0: the first is kept, the rest are its duplicates.
        load(t.make(4, 3), Loads::Refused);
        EXPECT_EQ(t.size(), 2u);
        EXPECT_TRUE(t.has(4) && t.has(0));
        // A hostile count over a short file adds no more than the bytes could hold.
        load(t.make(4, 0x7fffffff), Loads::Refused);
        // The outcome is the same as with a count of 3: key 4, then key 0 once, however many rows
        // are declared.
        EXPECT_EQ(t.size(), 2u);
        // Cut inside the only row: what was read stays.
        load(t.make(4, std::nullopt).truncated(7), Loads::Refused);
        // Seven bytes are the count and three bytes of the row. The two-byte id was read in full,
        // so the row is kept under key 4.
        EXPECT_EQ(t.size(), 1u);
        EXPECT_TRUE(t.has(4));
        // A second load replaces the first.
        load(t.make(9, std::nullopt));
        EXPECT_EQ(t.size(), 1u);
        EXPECT_TRUE(t.has(9));
    }
    // Refused files are reported through the load's result alone; these three loaders write no log
    // line.
    EXPECT_TRUE(log_.lines().empty()) << log_.dump();
}

TEST_F(BattleTablesTest, MissingIdsGiveFlagRecordsWithFullArrays) {
    Load(GConst::FILE_NAME_BATTLE_DATA, Battle_C({Battle(1, 5)}));
    // The table holds only battle 1. Looking up 2 gives a blank record with id 0, whose arrays
    // still have their full length, so callers can index them without a check.
    const TBattleData b = GFunction::GetBattleData(2);
    EXPECT_EQ(b.battleID, 0);
    EXPECT_EQ(b.map, (std::array<std::uint16_t, 5>{}));
    EXPECT_EQ(b.talk, (std::array<std::uint16_t, 10>{}));
    // No chart or talk file was loaded in this test, so id 1 is missing from both of those tables
    // too.
    const TAI a = GFunction::GetAIData(1);
    EXPECT_EQ(a.patternID, 0);
    for (const TActDetermine& r : a.skillEft) EXPECT_TRUE(r.IsEmpty());
    const TBattleTalk t = GFunction::GetBattleTalkData(1);
    for (const TBattleTalkGrp& g : t.talkGrp) EXPECT_EQ(g.talkStrID, 0);
}

}  // namespace
