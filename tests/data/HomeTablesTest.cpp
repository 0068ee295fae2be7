/*
 * Covers the tables behind the home screen and the character collection: homes, talk lines, live
 * face values, touch points, morale routines, memory chapters, assistants and collection rows.
 * Each test builds its bytes in memory, loads them under the table's file name and reads the
 * result from the static dictionaries of GData, which the fixture resets on both sides of a test.
 * Repeated ids appear in many of the inputs, since the first row is the one that stays. Expected
 * byte counts pin the row layouts, so a field that changes its width shows up before its values
 * are compared. Random talk lines are drawn with a fixed seed.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/core/Random.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"
#include "support/tables/ShopTables.h"

#include <gtest/gtest.h>

#include <map>

using support::TableWriter;
using namespace support::tables;

namespace {

class HomeTablesTest : public DataTest {
protected:
    HomeTablesTest() { GData::ResetStore(); }
    ~HomeTablesTest() override { GData::ResetStore(); }
};

TEST_F(HomeTablesTest, HomesKeepTheFirstOfAnIdInTheTableAndEveryRowInTheList) {
    // The group and background values run from 1 to 12 without a repeat, so two fields read in the
    // wrong order would give a wrong number below.
    THometownData a{.homeId = 1,
                    .unlockStage = 1005,
                    .mainMenuL2DGroup = 1,
                    .mainMenuBg = 2,
                    .loungeL2DGroup = 3,
                    .loungeBg = 4,
                    .biotechnologyL2DGroup = 5,
                    .biotechnologyBg = 6,
                    .laboratoryL2DGroup = 7,
                    .laboratoryBg = 8,
                    .infoCenterL2DGroup = 9,
                    .infoCenterBg = 10,
                    .inStoreL2DGroup = 11,
                    .inStoreBg = 12};
    THometownData b{.homeId = 1, .unlockStage = 2000};
    const TableWriter file = Hometown({a, b});
    // The count takes 4 bytes and each row 36, which makes 76 for the two rows.
    EXPECT_EQ(file.size(), 4u + 2 * 36);
    Load(GConst::FILE_NAME_HOMETOWN_DATA, file);
    ASSERT_EQ(GData::mHometownData.size(), 1u);
    const THometownData& got = GData::mHometownData.at(1);
    EXPECT_EQ(got.unlockStage, 1005u);
    EXPECT_EQ(got.biotechnologyL2DGroup, 5);
    EXPECT_EQ(got.infoCenterBg, 10);
    EXPECT_EQ(got.laboratoryBg, 8);
    // The list keeps the second row with the same id, which the dictionary drops.
    ASSERT_EQ(GData::mHometownDataList.size(), 2u);
    EXPECT_EQ(GData::mHometownDataList[1].unlockStage, 2000u);
}

TEST_F(HomeTablesTest, TalkLinesReadTheirSensorsAndPlayTime) {
    THometownTalkData t{.groupId = 4, .charId = 12};
    // Index 31 is filled while the entries before it stay zero, so a read that stops early or
    // starts at the wrong place is noticed.
    t.sensorAreaIdAy[31] = 9;
    // The top bit of sensorArea is set to show that the mask keeps its full 32 unsigned bits.
    t.messageList = {{.sensorArea = 0x80000001u,
                      .sensorGreet = 4,
                      .messageId = 77,
                      .actionSetId = 3,
                      .voiceId = 5,
                      .voiceId2 = 6,
                      .forcePlayTime = 2.5f}};
    // The second row repeats group 4 with another character, and the check for charId 12 fails if
    // it wins.
    Load(GConst::FILE_NAME_HOMETOWN_TALK_DATA, HometownTalk({t, {.groupId = 4, .charId = 99}}));
    const THometownTalkData& got = GData::mHometownTalkData.at(4);
    EXPECT_EQ(got.charId, 12);
    EXPECT_EQ(got.sensorAreaIdAy[31], 9);
    ASSERT_EQ(got.messageList.size(), 1u);
    EXPECT_EQ(got.messageList[0].sensorArea, 0x80000001u);
    EXPECT_EQ(got.messageList[0].forcePlayTime, 2.5f);
    EXPECT_EQ(got.messageList[0].voiceId2, 6u);
}

TEST_F(HomeTablesTest, ARandomLineAnswersTheTouchOrTheGreetingBits) {
    THometownTalkData t{.groupId = 1, .charId = 2};
    t.messageList = {{.sensorArea = 1, .sensorGreet = 0, .messageId = 10},
                     {.sensorArea = 2, .sensorGreet = 1, .messageId = 20},
                     {.sensorArea = 3, .sensorGreet = 0, .messageId = 30}};
    // The fixed seed makes the draws, and so the counts further down, the same on each run.
    engine::Random rnd(7);
    struct Case {
        std::uint16_t sensorIdx;
        std::uint32_t mask;
        std::vector<std::int32_t> possible;
    } cases[] = {{0, 1, {10, 30}}, {1, 2, {20, 30}}, {2, 1, {20}}, {2, 2, {}}, {0, 4, {}}, {0, 0, {}}};
    for (const Case& c : cases) {
        // The choice is random, so one draw could hide a line that should not be possible; twenty
        // make that unlikely.
        for (int i = 0; i < 20; ++i) {
            const TTalkMessage m = t.GetSensorRndMsg(c.sensorIdx, c.mask, rnd);
            if (c.possible.empty()) {
                // No match is answered with a zeroed message, so callers can tell it by messageId
                // 0.
                EXPECT_EQ(m.messageId, 0);
                EXPECT_EQ(m.sensorArea, 0u);
            } else {
                EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), m.messageId), c.possible.end());
            }
        }
    }
    // Three matching lines: each comes up about a third of the time.
    t.messageList[1].sensorArea = 1;
    std::map<std::int32_t, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[t.GetSensorRndMsg(0, 1, rnd).messageId];
    ASSERT_EQ(seen.size(), 3u);
    // With 3000 draws at one in three the standard deviation is about 26, so a margin of 150
    // leaves nearly six of them.
    for (const auto& [id, n] : seen) EXPECT_NEAR(n, 1000, 150) << id;

    // Without a character there is no line, although the same index and mask matched three just
    // above.
    THometownTalkData noChar = t;
    noChar.charId = 0;
    EXPECT_EQ(noChar.GetSensorRndMsg(0, 1, rnd).messageId, 0);
    THometownTalkData copy = t.Clone();
    copy.messageList[0].messageId = 99;
    EXPECT_EQ(t.messageList[0].messageId, 10);
}

TEST_F(HomeTablesTest, LiveFaceValuesAndTouchPointsAreScaledFromTheirFileUnits) {
    TableWriter sets;
    sets.i32(2);
    // The 16-bit values are ten-thousandths: 2500 becomes 0.25. The eye value is also shifted down
    // by one, so 10000 means 0 and 0 means -1.
    sets.u16(1).raw({1, 2, 3, 255}).u16(2500).u16(10000).u16(0);
    sets.u16(2).raw({0, 0, 0, 0}).u16(0).u16(0).u16(10000);
    Load(GConst::FILE_NAME_L2D_ACTION_SET_DATA, sets);
    EXPECT_EQ(GData::mL2DActionSetData.at(1).emotionAfter, 255);
    EXPECT_EQ(GData::mL2DActionSetData.at(1).blush, 0.25f);
    EXPECT_EQ(GData::mL2DActionSetData.at(1).eyeReflect, 0.0f);
    EXPECT_EQ(GData::mL2DActionSetData.at(2).eyeReflect, -1.0f);
    EXPECT_EQ(GData::mL2DActionSetData.at(2).yandere, 1.0f);

    TableWriter area;
    // Both factors are stored in hundredths: 150 is 1.5 and 25 is 0.25.
    area.u32(1).u16(40).u16(150).u16(25);
    // Four points follow, each with two coordinate bytes and a 16-bit base value. A coordinate is
    // (byte - 100) / 10, so 105 gives 0.5, and the limits 0 and 255 give -10 and 15.5. The base
    // value is in hundredths, so 1 gives 0.01.
    area.raw({100, 105}).u16(100).raw({0, 255}).u16(50).raw({110, 90}).u16(0).raw({100, 100}).u16(1);
    Load(GConst::FILE_NAME_TOUCHCOORD_DATA, area);
    const TTouchAreaCoordInfo& a = GData::mTouchAreaCoordInfo.at(40);
    EXPECT_EQ(a.brushFactor, 1.5f);
    EXPECT_EQ(a.touchFactor, 0.25f);
    EXPECT_EQ(a.coord[0].x, 0.0f);
    EXPECT_EQ(a.coord[0].y, 0.5f);
    EXPECT_EQ(a.coord[1].x, -10.0f);
    EXPECT_EQ(a.coord[1].y, 15.5f);
    EXPECT_EQ(a.coord[2].y, -1.0f);
    EXPECT_EQ(a.baseValue[0], 1.0f);
    EXPECT_EQ(a.baseValue[3], 0.01f);
}

TEST_F(HomeTablesTest, MoraleStepsJoinTheGroupStartedLast) {
    // The fractions are sums of powers of two and have an exact float form, which is why the
    // checks below can use plain equality.
    TActionRoutineItem s{.textId = 5,
                         .itemType = 1,
                         .act = 2,
                         .blush = 0.5f,
                         .eyeReflect = -0.25f,
                         .yandere = 1,
                         .voice = 9,
                         .voiceStart = 0.5f,
                         .voiceVol = 0.75f,
                         .voicePitch = 1.25f,
                         .time = 3,
                         .isInteruptible = false};
    TChatRoutineData r{.id = 3, .charId = 7};
    r.coordList = {{.phaseLimit = 2, .coord = {0.5f, -1.0f}, .defaultExp = 4}};
    // Two steps for group 11 and one for group 12 show where the reader changes groups: a step
    // goes to the group opened last, and a new group must not take back earlier steps.
    r.actionList = {{.subGroupId = 11, .routineItems = {s, s}}, {.subGroupId = 12, .routineItems = {s}}};
    Load(GConst::FILE_NAME_MORALE_ROUTINE_DATA, moraleData({r, {.id = 3, .charId = 1}}));
    const TChatRoutineData& got = GData::mMoraleRoutineDataDic.at(3);
    EXPECT_EQ(got.charId, 7);
    EXPECT_EQ(got.coordList.at(0).coord.y, -1.0f);
    EXPECT_EQ(got.coordList.at(0).defaultExp, 4);
    ASSERT_EQ(got.actionList.size(), 2u);
    EXPECT_EQ(got.actionList[0].subGroupId, 11);
    EXPECT_EQ(got.actionList[0].routineItems.size(), 2u);
    EXPECT_EQ(got.actionList[1].routineItems.size(), 1u);
    const TActionRoutineItem& step = got.actionList[1].routineItems[0];
    EXPECT_EQ(step.blush, 0.5f);
    EXPECT_EQ(step.eyeReflect, -0.25f);
    EXPECT_EQ(step.voiceVol, 0.75f);
    EXPECT_EQ(step.voicePitch, 1.25f);
    EXPECT_EQ(step.time, 3.0f);
    EXPECT_FALSE(step.isInteruptible);
    // The default is true, so the false read above must have come from the file. The same
    // reasoning holds for voiceVol, which defaults to 1 and was read as 0.75.
    EXPECT_TRUE(TActionRoutineItem{}.isInteruptible);
    EXPECT_EQ(TActionRoutineItem{}.voiceVol, 1.0f);

    // A first step without a group id still starts a group, so it is kept.
    TChatRoutineData loose{.id = 4};
    loose.actionList = {{.subGroupId = 0, .routineItems = {s}}};
    Load(GConst::FILE_NAME_MORALE_ROUTINE_DATA, moraleData({loose}));
    EXPECT_EQ(GData::mMoraleRoutineDataDic.at(4).actionList.at(0).routineItems.size(), 1u);
}

TEST_F(HomeTablesTest, MemoryChaptersFrom32CarryADateAndACutFileLogsAFormatError) {
    const TEpisodeData ep{1, 500, 60};
    const TableWriter early = Memory({{.ChapterID = 5, .EpisodeDataAy = {ep}}});
    const TableWriter late = Memory({{.ChapterID = 40, .OffDate = {25, 6, 1, 12}, .EpisodeDataAy = {ep}}});
    // The date has four parts of one byte each, and they are the whole difference between chapter
    // 5 and chapter 40.
    EXPECT_EQ(early.size() + 4, late.size());
    Load(GConst::FILE_NAME_MEMORY_DATA,
         Memory({{.ChapterID = 5, .EpisodeDataAy = {ep}},
                 {.ChapterID = 40, .OffDate = {25, 6, 1, 12}, .EpisodeDataAy = {ep, {2, 501, 61}}}}));
    // A chapter without a date in its row keeps zeros there, and the reader has to skip nothing,
    // or chapter 40 after it would be misread.
    EXPECT_EQ(GData::mMemoryDataDic.at(5).OffDate.Year, 0);
    EXPECT_EQ(GData::mMemoryDataDic.at(40).OffDate.Hour, 12);
    EXPECT_EQ(GData::mMemoryDataDic.at(40).EpisodeNum, 2);
    EXPECT_EQ(GData::mMemoryDataDic.at(40).EpisodeDataAy.at(1).AVGBytes, 61);
    EXPECT_TRUE(ErrorTexts().empty());

    // One missing byte is enough for the format error, yet the chapter that was being read stays
    // in the table.
    Load(GConst::FILE_NAME_MEMORY_DATA, late.truncated(late.size() - 1), Loads::Refused);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Memory format error!"});
    EXPECT_TRUE(GData::mMemoryDataDic.contains(40));
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(HomeTablesTest, AssistantsReadFullAndShortRowsFirstIdWins) {
    // The full rows come first, so the short row for id 1 loses to them. A short row carries fewer
    // fields: the sevens given for id 2 are not written and must come back as zero.
    Load(GConst::FILE_NAME_L2DSELL_DATA, L2Dsell_C({{1, 10, 2, 3, 4}}, {{1, 99, 0, 9, 0}, {2, 20, 7, 5, 7}}));
    EXPECT_EQ(GData::mAssistantDic.at(1).GroupID, 10);
    const TAssistantData& s = GData::mAssistantDic.at(2);
    EXPECT_EQ(s.GroupID, 20);
    EXPECT_EQ(s.SortPosition, 5);
    EXPECT_EQ(s.SavePosition, 0);
    EXPECT_EQ(s.CollectionRequire, 0);
}

TEST_F(HomeTablesTest, CollectionRowsAreFoundByNpcIdAndBirthPlacesAreKeptOnce) {
    TCardCollectInfo a{
        .charId = 100, .npcId = 1, .idx = 3, .kizunaGrp = 2, .originRare = 4, .birth = 7, .bgIdx = 1, .meetAVG = 9001};
    // The last of the five unlock entries is filled, so an offset error in the earlier ones would
    // reach it.
    a.unlockInfo[4] = {1005, 300, 5};
    TCardCollectInfo b{.charId = 101, .npcId = 2, .birth = 7};
    TCardCollectInfo c{.charId = 102, .npcId = 1, .birth = 8};
    const TableWriter file = collect_C({a, b, c});
    // A row has 14 fixed bytes and five unlock entries of 7 bytes, 49 in total, so three rows and
    // the count make 151.
    EXPECT_EQ(file.size(), 4u + 3 * (14 + 5 * 7));
    Load(GConst::FILE_NAME_CARD_COLLECT_DATA, file);
    ASSERT_EQ(GData::mCardCollectInfoDic.size(), 2u);
    EXPECT_EQ(GData::mCardCollectInfoDic.at(1).charId, 100);
    EXPECT_EQ(GData::mCardCollectInfoDic.at(1).unlockInfo[4].kizunaNeed, 300);
    EXPECT_EQ(GData::mCardCollectInfoDic.at(1).meetAVG, 9001u);
    // Character 100 is in the table, but its key is npcId 1.
    EXPECT_FALSE(GData::mCardCollectInfoDic.contains(100));
    // Place 8 comes from the third row, which was dropped for repeating npcId 1. The list is
    // therefore filled even from rows that do not enter the dictionary.
    EXPECT_EQ(GData::mBirthPlaceList, (std::vector<std::uint16_t>{7, 8}));
    // A second reading adds only new places.
    Load(GConst::FILE_NAME_CARD_COLLECT_DATA, collect_C({{.npcId = 3, .birth = 2}, {.npcId = 4, .birth = 8}}));
    // The list keeps the order of arrival and is not sorted. It also survives a reload, while the
    // dictionary is replaced and holds just the two new rows.
    EXPECT_EQ(GData::mBirthPlaceList, (std::vector<std::uint16_t>{7, 8, 2}));
    EXPECT_EQ(GData::mCardCollectInfoDic.size(), 2u);
}

TEST_F(HomeTablesTest, ARepeatedDisplayEntryIsLoggedAndDropped) {
    // The repeated row for id 5 differs in both other fields, so either check below would notice
    // if it replaced the first.
    Load(GConst::FILE_NAME_CARD_COLLECT_DISPLAY_DATA, CollectList_C({{5, 1, 0}, {6, 2, 1}, {5, 3, 1}}));
    ASSERT_EQ(GData::mCardCollectDisplayInfoDic.size(), 2u);
    EXPECT_EQ(GData::mCardCollectDisplayInfoDic.at(5).flagIdx, 1);
    EXPECT_FALSE(GData::mCardCollectDisplayInfoDic.at(5).IsInvisible());
    EXPECT_TRUE(GData::mCardCollectDisplayInfoDic.at(6).IsInvisible());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log_.lines()[0].text, "5 char id duplicate");
}

}  // namespace
