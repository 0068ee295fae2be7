// The world map: the preset and the region states from the point states and the story, the names of its regions,
// and a tap that opens an open region's area map as a page.

#include "data/GData.h"
#include "engine/testkit/InputDriver.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/UiReach.h"
#include "support/LogCapture.h"
#include "support/tables/SampleData.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_world_map_test {

using A = support::sample::SampleAreaMap;

TEST(WorldMapPreset, SixRegionsPresetEveryKeyButFive) {
    UI_WorldMap::mMapState.clear();
    UI_WorldMap::PresetMapState(6);
    std::vector<int> keys;
    for (const auto& [k, v] : UI_WorldMap::mMapState) {
        keys.push_back(k);
        EXPECT_EQ(v, 1);
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4, 6, 7}));
    UI_WorldMap::mMapState.clear();
}

TEST(WorldMapNames, RegionAndCityNamesGiveTheirNumbers) {
    std::uint16_t mainland = 9;
    std::uint8_t map = 9;
    EXPECT_TRUE(UI_WorldMap::ParseRegionName("Map_1_2", mainland, map));
    EXPECT_EQ(mainland, 1);
    EXPECT_EQ(map, 2);
    engine::test::LogCapture log;
    EXPECT_FALSE(UI_WorldMap::ParseRegionName("Map_x", mainland, map));
    EXPECT_EQ(map, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "does not parse"));
    EXPECT_EQ(UI_WorldMap::GetDefenceCityIdx("City_3_2"), 3);
    EXPECT_EQ(UI_WorldMap::GetWorldMapId("City_3_2"), 2);
    EXPECT_EQ(UI_WorldMap::GetDefenceCityIdx("City_x_2"), 0);
    EXPECT_EQ(UI_WorldMap::GetWorldMapId("City_3"), 0);
    EXPECT_EQ(UI_WorldMap::getCityID(3), 1021);
    EXPECT_EQ(UI_WorldMap::getCityStr(8), "City01_G");
    EXPECT_EQ(UI_WorldMap::getCityID(9), 0);
    EXPECT_EQ(UI_WorldMap::getCityStr(0), "");
}

class WorldMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        UI_WorldMap::mMapState.clear();
        TMapData map1;
        map1.MapId = 1;
        map1.MapPoint = {TMapPointData{.MapId = 1, .PointId = 1011, .PointCond = {}}};
        TMapData map2;
        map2.MapId = A::kMap;
        map2.MapPoint = support::sample::sampleAreaMapPoints();
        TMapData map3;
        map3.MapId = 3;
        map3.MapPoint = {TMapPointData{.MapId = 3, .PointId = 1031, .PointCond = {3, 50}},
                         TMapPointData{.MapId = 3, .PointId = 10301, .PointCond = {0, 0}}};
        GData::mMapDic.insert_or_assign(1, map1);
        GData::mMapDic.insert_or_assign(2, map2);
        GData::mMapDic.insert_or_assign(3, map3);
        GData::mNowStoryStageID = 10;
        GData::mStoryCityDic.insert_or_assign(10, A::kStoryCity);
    }
    void TearDown() override {
        UI_Map_M::CloseMap();
        UI_WorldMap::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        UI_MainBottom::ClearPageStack();
        t.step(3);
        UI_WorldMap::mMapState.clear();
        GData::ResetStore();
    }
    UI_WorldMap& Open() {
        UI_WorldMap::Inst()->OpenWorldMap();
        EXPECT_TRUE(t.stepUntil([] { return UI_WorldMap::Inst()->IsLoaded(); }, 100));
        t.step();
        return *UI_WorldMap::Inst();
    }
    static const UI_WorldMap::TWorldMapObject* Region(std::uint8_t id) {
        for (const UI_WorldMap::TWorldMapObject& r : UI_WorldMap::Inst()->mMapObjList)
            if (r.MapId == id) return &r;
        return nullptr;
    }
    engine::testkit::TestEngine t;
};

TEST_F(WorldMapTest, RegionsOpenByTheirFirstPointAndStayClosedOnAnUnclearedStory) {
    UI_WorldMap& world = Open();
    // Map 2's first city has no condition: it is stored open and opens its region.
    EXPECT_EQ(GData::mMapPointState.at(A::kStoryCity), 1);
    EXPECT_EQ(UI_WorldMap::mMapState.at(2), 0);
    // Map 3's first city waits for story stage 50; its other point's kind 0 condition closes, not opens.
    EXPECT_EQ(GData::mMapPointState.at(1031), 0);
    EXPECT_EQ(GData::mMapPointState.at(10301), 0);
    EXPECT_EQ(UI_WorldMap::mMapState.at(3), 1);
    ASSERT_NE(Region(2), nullptr);
    EXPECT_TRUE(Region(2)->mapOpen->activeSelf());
    EXPECT_FALSE(Region(2)->mapClose->activeSelf());
    EXPECT_FALSE(Region(3)->mapOpen->activeSelf());
    EXPECT_TRUE(Region(3)->mapClose->activeSelf());
    // The story hint stands on the region of the current story's city.
    ASSERT_TRUE(world.mStoryHint);
    EXPECT_TRUE(world.mStoryHint->activeSelf());
    EXPECT_EQ(world.mStoryHint->parent(), Region(2)->MapObject.get());
}

TEST_F(WorldMapTest, AnOpenRegionOpensItsMapAsAPageAndAClosedOneNothing) {
    UI_MainBottom::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));
    UI_WorldMap& world = Open();
    world.OnClick_MapTouch(Region(3)->MapObject.get());
    t.step(3);
    EXPECT_NE(UI_MainBottom::NowLvAPage().Page, EPage::LOCAL);
    world.OnClick_MapTouch(Region(2)->MapObject.get());
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::LOCAL);
    ASSERT_TRUE(t.stepUntil([] { return UI_Map_M::IsExist() && UI_Map_M::Inst()->IsLoaded(); }, 300));
    EXPECT_EQ(UI_Map_M::Inst()->mCurMapId, 2);
}

// A finger on the screen: the press lights the region under it through the 2D ray, the release over the same region
// opens its map; a release elsewhere, a closed region, a level-B page or a box over the map open nothing.
class WorldMapTouchTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        UI_MainBottom::Inst()->Show(true);
        ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));
        Open();
    }
    static engine::Vec2 At(std::uint8_t id) {
        const engine::widgets::PressPoint p = engine::widgets::pressPoint(*Region(id)->MapObject);
        EXPECT_EQ(p.reach, engine::widgets::Reach::Pressable) << engine::widgets::reachName(p.reach);
        return p.screen;
    }
    static engine::ButtonState Colour(std::uint8_t id) { return Region(id)->mapClickColor->state(); }
    bool MapOpened() {
        t.step(3);
        return UI_MainBottom::NowLvAPage().Page == EPage::LOCAL;
    }
};

TEST_F(WorldMapTouchTest, PressLightsTheRegionAndReleaseOverItOpensItsMap) {
    t.input().press(At(2));
    t.step();
    EXPECT_EQ(Colour(2), engine::ButtonState::Pressed);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::NONE);
    t.input().release();
    t.step();
    EXPECT_EQ(Colour(2), engine::ButtonState::Normal);
    EXPECT_TRUE(MapOpened());
    ASSERT_TRUE(t.stepUntil([] { return UI_Map_M::IsExist() && UI_Map_M::Inst()->IsLoaded(); }, 300));
    EXPECT_EQ(UI_Map_M::Inst()->mCurMapId, 2);
}

TEST_F(WorldMapTouchTest, ReleaseOverAnotherRegionOrAClosedRegionOpensNothing) {
    // Pressed on region 2, let go over region 1: region 2 goes back to its colour and nothing opens.
    t.input().press(At(2));
    t.step();
    t.input().moveTo(At(1), 4);
    t.input().release();
    t.step(6);
    EXPECT_EQ(Colour(2), engine::ButtonState::Normal);
    EXPECT_FALSE(MapOpened());
    // Region 3 is closed: neither lit nor opened.
    t.input().press(At(3));
    t.step();
    EXPECT_EQ(Colour(3), engine::ButtonState::Normal);
    t.input().release();
    EXPECT_FALSE(MapOpened());
}

TEST_F(WorldMapTouchTest, ALevelBPageOrABoxOverTheMapTakesTheTouch) {
    const engine::Vec2 at = At(2);
    UI_MainBottom::Inst()->openLvBPage(
        EPage::FRIEND, [] {}, [] {}, u"", true, true);
    t.step();
    t.input().tap(at);
    t.step(2);
    EXPECT_EQ(Colour(2), engine::ButtonState::Normal);
    EXPECT_NE(UI_MainBottom::NowLvAPage().Page, EPage::LOCAL);
    UI_MainBottom::Inst()->closeLvBPage();
    t.step();
    UI_MsgBox::Inst()->ShowOneBtnMsg(u"box", nullptr, {});
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::ExistAndVisible(); }, 100));
    t.input().tap(at);
    t.step(2);
    EXPECT_FALSE(MapOpened());
    UI_MsgBox::CloseAndDestroy();
}

}  // namespace ui_world_map_test
