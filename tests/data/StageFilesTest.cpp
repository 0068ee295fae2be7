/*
 * Writes stage map and story files into memory, runs them through the GData loaders and compares
 * the resulting records, the bytes read and the logged error texts with what went in. LoadMap and
 * LoadStory start from records that already hold entries, so a loader that failed to clear its
 * target would show up as leftovers. The map tests cover header values, duplicate cells and cells
 * off the board. The story tests cover the count limits, replacement of older content and a
 * parameter count larger than the file. Error texts gather in the fixture's log, which a test has
 * to empty itself when it loads several files in a row.
 */
#include "DataTest.h"

#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"
#include "support/tables/StageTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;

namespace {

class StageFilesTest : public DataTest {};

TStageMap Head(std::int32_t id, std::uint8_t w, std::uint8_t h, std::uint16_t grp) {
    TStageMap m;
    m.mapID = id;
    m.mapWidth = w;
    m.mapHeight = h;
    m.defaultBlockGrp = grp;
    return m;
}

// The 0_0 block put in beforehand is a leftover the loader has to remove, even when the packet
// holds no bytes. The index check makes sure that reading stopped at or before the end.
TStageMap LoadMap(const TableWriter& w) {
    PacketData pd = w.packet();
    TStageMap map;
    map.customBlockDic.emplace(u"0_0", TMapBlockObj{});
    GData::LoadStageMapData(pd, &map);
    EXPECT_LE(pd.Index(), pd.Size());
    return map;
}

TEST_F(StageFilesTest, AnEmptyMapFileHasItsSizeAndNoEntries) {
    const TableWriter file = StageMapFile(Head(7, 10, 6, 3), {}, {}, {});
    EXPECT_EQ(file.size(), 14u);
    const TStageMap map = LoadMap(file);
    EXPECT_EQ(map.mapID, 7);
    EXPECT_EQ(map.mapWidth, 10);
    EXPECT_EQ(map.mapHeight, 6);
    EXPECT_EQ(map.defaultBlockGrp, 3);
    EXPECT_TRUE(map.customBlockDic.empty());
    EXPECT_TRUE(map.customCompDic.empty());
    EXPECT_TRUE(map.obstacleDic.empty());
    // No bytes at all: the map stays cleared.
    EXPECT_EQ(LoadMap(TableWriter()).mapID, 0);
    EXPECT_TRUE(LoadMap(TableWriter()).customBlockDic.empty());
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StageFilesTest, CellsKeepTheirFirstEntryPerListAndObstaclesRelateToNoComponent) {
    const TableWriter file = StageMapFile(Head(12, 10, 20, 1), {{3, 12, 501}, {3, 12, 777}, {0, 0, 302}},
                                          {{3, 12, 9001}}, {{3, 12, 5, 5}, {9, 19, 0, 0}});
    // The repeated cell is still written: 14 + 12 + 4 + 4 = 34 bytes. An obstacle takes two bytes,
    // so the 5, 5 given above never reaches the file and the loaded relation is -1.
    EXPECT_EQ(file.size(), 14u + 4 * 3 + 4 * 1 + 2 * 2);
    const TStageMap map = LoadMap(file);
    ASSERT_EQ(map.customBlockDic.size(), 2u);
    // Of the two block entries for 3_12 the first one wins: 501 stays, 777 is dropped without a
    // log line.
    EXPECT_EQ(map.customBlockDic.at(u"3_12").customObj, 501);
    // Iteration starts with the cell that came first in the file, although 0_0 sorts before 3_12.
    EXPECT_EQ(map.customBlockDic.begin()->first, u"3_12");
    EXPECT_EQ(map.customCompDic.at(u"3_12").customObj, 9001);
    ASSERT_EQ(map.obstacleDic.size(), 2u);
    EXPECT_EQ(map.obstacleDic.at(u"3_12").relateCmpX, -1);
    EXPECT_EQ(map.obstacleDic.at(u"9_19").relateCmpY, -1);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StageFilesTest, CellsOutsideTheMapAreRefusedWithALogLine) {
    // On a 5x3 board x runs from 0 to 4 and y from 0 to 2, so 4_2 is the last cell that fits,
    // while x = 5 and y = 3 are one too far. A refused cell doesn't stop the load: the entries and
    // lists after it are still read.
    const TStageMap map = LoadMap(StageMapFile(Head(4, 5, 3, 1), {{5, 0, 1}, {4, 2, 2}}, {{0, 3, 1}}, {{255, 255}}));
    EXPECT_EQ(map.customBlockDic.size(), 1u);
    EXPECT_TRUE(map.customBlockDic.contains(u"4_2"));
    EXPECT_TRUE(map.customCompDic.empty());
    EXPECT_TRUE(map.obstacleDic.empty());
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"LoadStageMapData map 4 block 5_0 outside 5x3",
                                                      "LoadStageMapData map 4 component 0_3 outside 5x3",
                                                      "LoadStageMapData map 4 obstacle 255_255 outside 5x3"}));
}

TEST_F(StageFilesTest, MissingTargetsAreLoggedAndNothingIsRead) {
    PacketData pd = StageMapFile(Head(1, 1, 1, 1), {}, {}, {}).packet();
    GData::LoadStageMapData(pd, nullptr);
    GData::LoadAvgData(pd, nullptr);
    // The null check comes before the first read, so the packet can still be read from its start.
    EXPECT_EQ(pd.Index(), 0);
    EXPECT_EQ(ErrorTexts(),
              (std::vector<std::string>{"LoadStageMapData param mapData null", "LoadAvgData param avgData null"}));
}

TAvgData Story(std::size_t actors, std::size_t events) {
    TAvgData s;
    s.avgID = 305;
    s.initBgPicID = 2;
    s.initBgmID = 3;
    for (std::size_t i = 0; i < actors; ++i) s.actorAy.push_back(static_cast<std::uint16_t>(100 + i));
    for (std::size_t i = 0; i < events; ++i)
        s.avgEventAy.push_back({static_cast<std::uint16_t>(i), 7, {static_cast<std::int32_t>(i), -1}});
    return s;
}

// The default target holds 3 actors and 30 events, which must be gone after the load, whatever the
// file contains.
TAvgData LoadStory(const TableWriter& w, TAvgData into = Story(3, 30)) {
    PacketData pd = w.packet();
    GData::LoadAvgData(pd, &into);
    EXPECT_LE(pd.Index(), pd.Size());
    return into;
}

TEST_F(StageFilesTest, StoriesLoadUpToTheirLimits) {
    struct Case {
        std::size_t actors, events;
        std::size_t gotActors, gotEvents;
        const char* error;
    };
    // Both limits are inclusive. Too many actors end the load before the events, so 21 actors
    // leave both lists empty; too many events come to light after the actors are stored, so those
    // 2 stay. The ids read earlier survive in either case.
    const Case cases[] = {
        {20, 2000, 20, 2000, nullptr},
        {21, 1, 0, 0, "LoadAvgData story 305 actor count 21 above 20"},
        {2, 2001, 2, 0, "LoadAvgData story 305 event count 2001 above 2000"},
        {0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actors);
        // Without this, the error of one case would still be in the list compared for the next.
        log_.clear();
        const TAvgData want = Story(c.actors, c.events);
        const TAvgData got = LoadStory(AvgFile(want));
        EXPECT_EQ(got.avgID, 305);
        EXPECT_EQ(got.initBgmID, 3);
        EXPECT_EQ(got.actorAy.size(), c.gotActors);
        ASSERT_EQ(got.avgEventAy.size(), c.gotEvents);
        if (c.gotEvents > 0) {
            // The last event ends with the values 1999, -1 in the largest case; they match only if
            // each event before it was read at its right length.
            EXPECT_EQ(got.avgEventAy.back().praAy, want.avgEventAy.back().praAy);
        }
        EXPECT_EQ(ErrorTexts(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

TEST_F(StageFilesTest, AStoryReplacesTheLongerOneBeforeAndEventsWithoutParametersTakeSixBytes) {
    TAvgData s = Story(1, 2);
    s.avgEventAy[1].praAy.clear();
    const TableWriter file = AvgFile(s);
    // Five 16-bit header values make 10 bytes and one actor 2. The first event has three 16-bit
    // values and two 32-bit parameters, 6 + 8; the second has no parameters left, 6. Together that
    // is 32.
    EXPECT_EQ(file.size(), 10u + 2 + (6 + 8) + 6);
    const TAvgData got = LoadStory(file, Story(5, 40));
    ASSERT_EQ(got.avgEventAy.size(), 2u);
    EXPECT_TRUE(got.avgEventAy[1].praAy.empty());
    EXPECT_EQ(got.actorAy, (std::vector<std::uint16_t>{100}));
    EXPECT_TRUE(LoadStory(TableWriter()).avgEventAy.empty());
}

TEST_F(StageFilesTest, AHostileParameterCountIsBoundedByTheBytesLeft) {
    TableWriter w;
    w.u16(1).u16(0).u16(0).u16(0).u16(2000);
    // The first event announces 65535 parameters but only four bytes follow. The value 42 is read,
    // the list may grow to 4 entries at most, and the remaining events of the announced 2000 exist
    // with empty parameter lists.
    w.u16(1).u16(1).u16(65535).i32(42);
    const TAvgData got = LoadStory(w);
    ASSERT_EQ(got.avgEventAy.size(), 2000u);
    EXPECT_LE(got.avgEventAy[0].praAy.size(), 4u);
    EXPECT_EQ(got.avgEventAy[0].praAy.at(0), 42);
    EXPECT_TRUE(got.avgEventAy[1999].praAy.empty());
}

}  // namespace
