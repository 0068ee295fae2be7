/*
 * Generates a whole set of sample tables, loads the four stage files from it into the GData
 * dictionaries and checks that the references between them hold. For the small set it follows each
 * story stage down to its steps and from there to the story or the board map a step names, loading
 * those files too. The full set is checked for its counts only. Both tests need the tables written
 * first and the stage family loaded next, because the lookups read the static dictionaries.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace support::sample;

// The exact dictionary sizes checked below hold only if no rows from an earlier test are left in
// GData's static dictionaries, hence the fixture with a fresh store.
class StageSampleTest : public FreshStoreDataTest {
protected:
    // The ASSERT macros return from the function they stand in, so this helper has to be void. A
    // failure leaves the helper, not the calling test.
    static void LoadStageFamily(const TableFiles& files) {
        for (std::string_view file : {GConst::FILE_NAME_STAGE_DATA, GConst::FILE_NAME_STAGE_BONUS_DATA,
                                      GConst::FILE_NAME_STOYRCITY_DATA, GConst::FILE_NAME_MAP_DATA}) {
            const auto it = files.find(file);
            ASSERT_NE(it, files.end()) << file;
            PacketData pd;
            pd.PushBytes(it->second);
            ASSERT_TRUE(GData::LoadDataFile(file, pd)) << file;
        }
    }
    // File names are built in UTF-16 but the set is keyed by UTF-8 strings. A name that isn't in
    // the set gives an empty packet, which the caller notices by the empty record it loads.
    static PacketData Packet(const TableFiles& files, const std::u16string& name) {
        PacketData pd;
        const auto it = files.find(engine::text::toUtf8(name));
        if (it != files.end()) pd.PushBytes(it->second);
        return pd;
    }
};

TEST_F(StageSampleTest, TheSmallSetLoadsCleanlyAndItsReferencesHold) {
    TableFiles files;
    writeStageTables(files, kSmall);
    LoadStageFamily(files);
    // City and event stages are part of the set only when it has free stages, so their counts are
    // added under the same condition.
    EXPECT_EQ(static_cast<int>(GData::mStageDic.size()),
              kSmall.stages + kSmall.freeStages +
                  (kSmall.freeStages > 0 ? SampleCityStages::kCount + SampleEventStages::kCount : 0));
    // The exploration maps, and the sample area maps where their ids lie past them.
    const int areaMapsPast = (SampleAreaMap::kMap > kSmall.explorationMaps ? 1 : 0) +
                             (SampleAreaMap::kClosedMap > kSmall.explorationMaps ? 1 : 0);
    EXPECT_EQ(static_cast<int>(GData::mMapDic.size()), kSmall.explorationMaps + areaMapsPast);
    EXPECT_EQ(static_cast<int>(GData::mStageBounsDic.size()), kSmall.rowsPerTable);
    // The event square's stages: one step of the first story stage's battle each.
    for (const TActStageData& act : SampleEventActStages()) {
        ASSERT_EQ(GData::mStageDic.count(act.stageId), 1u) << act.stageId;
        const TStageData& stage = GFunction::GetStageData(act.stageId);
        ASSERT_EQ(stage.stageStepDataAy.size(), 1u) << act.stageId;
        // In the first main component, value 0 names the story and value 1 the battle.
        EXPECT_EQ(stage.stageStepDataAy[0].mainEvtCompAy[0].praValAy[1], SampleFirstStage::kBattle) << act.stageId;
    }
    // The free stage: on its exploration map's first point, one step of the first story stage's battle, no story.
    ASSERT_EQ(GData::mStageDic.count(SampleFreeStage::kStage), 1u);
    {
        const TStageData& free = GFunction::GetStageData(SampleFreeStage::kStage);
        EXPECT_EQ(GFunction::GetCityIdForStageId(free.stageID), SampleFreeStage::kPoint);
        EXPECT_EQ(GFunction::GetMapID(free.stageID), 1);
        EXPECT_EQ(free.clearTimes, 0);
        EXPECT_TRUE(GFunction::ChkStageIsReborn(free.stageID));
        ASSERT_EQ(free.stageStepDataAy.size(), 1u);
        const auto& values = free.stageStepDataAy[0].mainEvtCompAy[0].praValAy;
        ASSERT_EQ(values.size(), 3u);
        EXPECT_EQ(values[0], 0) << "no story";
        EXPECT_EQ(values[1], SampleFreeStage::kBattle);
    }
    for (const auto& [id, stage] : GData::mStageDic) {
        // The story stages: the free and event stages are checked above.
        if (GFunction::ChkFreeStage(id) || GFunction::ChkActivityStage(id)) continue;
        EXPECT_EQ(GData::mStoryCityDic.count(static_cast<std::uint16_t>(id)), 1u);
        for (const TStageStepData& step : stage.stageStepDataAy) {
            // A step without a board map names its story and battle directly in its first
            // component; any other step has a board whose file must exist and fit.
            if (step.advMapID == 0) {
                EXPECT_LE(step.mainEvtCompAy[0].praValAy[0], kSmall.stories);
                EXPECT_LE(step.mainEvtCompAy[0].praValAy[1], kSmall.battles);
                PacketData story = Packet(files, GFunction::GetAvgFileName(step.mainEvtCompAy[0].praValAy[0]));
                TAvgData avg;
                GData::LoadAvgData(story, &avg);
                // Also catches a missing story file, since an empty packet leaves no events.
                EXPECT_FALSE(avg.avgEventAy.empty());
                continue;
            }
            ASSERT_GE(step.advMapID, 1);
            ASSERT_LE(step.advMapID, kSmall.stageMaps);
            PacketData map = Packet(files, GFunction::GetStageMapFileName(step.advMapID));
            TStageMap board;
            GData::LoadStageMapData(map, &board);
            // A missing map file would leave the id at 0, which can't match because advMapID is at
            // least 1 here.
            EXPECT_EQ(board.mapID, step.advMapID);
            // The components come from the stage table and the board size from the map file, so
            // this is where the two could disagree.
            for (const TStageEvtComp& comp : step.mainEvtCompAy) EXPECT_TRUE(board.Contains(comp.posX, comp.posY));
            EXPECT_FALSE(board.obstacleDic.empty());
        }
    }
    EXPECT_EQ(log_.count(engine::LogLevel::Warning), 0) << log_.dump();
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0) << log_.dump();
    // Four table files went through LoadDataFile. The story and map files loaded in the loop must
    // not add to the progress.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(4));
}

TEST_F(StageSampleTest, TheFullSetGivesItsCounts) {
    TableFiles files;
    writeStageTables(files, kFull);
    EXPECT_TRUE(files.contains("SMAP00020"));
    EXPECT_TRUE(files.contains("SAVG00020"));
    LoadStageFamily(files);
    // The total is the story stages alone: unlike in the small set, no free, city or event stages
    // are added. The sample area maps add nothing to the map count either.
    EXPECT_EQ(static_cast<int>(GData::mStageDic.size()), kFull.stages);
    EXPECT_EQ(static_cast<int>(GData::mMapDic.size()), kFull.explorationMaps);
    EXPECT_EQ(static_cast<int>(GData::mFrontierStoryStageDic.size()), kFull.rowsPerTable);
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

}  // namespace
