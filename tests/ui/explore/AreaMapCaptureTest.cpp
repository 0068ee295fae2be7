// The adventure's screens drawn at 720x1280 and written as captures: the mode menu, the world map, the area map with
// closed, open and ready points, a discounted hint and the story arrow, the zoom at both limits, the treasure pop-up
// and the chapter card.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "stage/GStageMgr.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Chapter.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_Reward.h"

#include <gtest/gtest.h>

#include <memory>

namespace area_map_capture_test {

using A = support::sample::SampleAreaMap;

// The area map is drawn on the store as the test fills it, without the sample tables.
class AreaMapCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // Builds by hand what the adventure screens need. Statics of the map are reset before the
    // store is filled, so nothing of an earlier map is carried over.
    void SetUp() override {
        StartScreensOnAnEmptyStore();
        UI_Map_M::ResetStatics();
        TMapData map2;
        map2.MapId = A::kMap;
        map2.MapPoint = support::sample::sampleAreaMapPoints();
        GData::mMapDic.insert_or_assign(A::kMap, map2);
        // Map 3 gets an id but no points, unlike the sample map above.
        TMapData closed;
        closed.MapId = 3;
        GData::mMapDic.insert_or_assign(3, closed);
        GData::mIsFirstSendServer.assign(3, true);
        GData::mNowStoryStageID = 10;
        // The key must equal mNowStoryStageID, set above, for the current story stage to lead to a
        // city on the map.
        GData::mStoryCityDic.insert_or_assign(10, A::kThirdCity);
        GData::mMapPointState.insert_or_assign(A::kFirstRoad, 1);
        GData::PlayerCharacterBagCountMax = 50;
        GData::PlayerWeaponBagCountMax = 50;
        GData::PlayerEquipmentBagCountMax = 50;
        GData::mStageBounsDic.insert_or_assign(1, TStageBouns{.bounsId = 1, .apBouns = 50});
        GData::mStageKindApBounsDic.insert_or_assign(1, 0x01);
        // Selects the bonus row inserted above under id 1; the two ids have to agree.
        GData::mNowStageBounsId = 1;
        // Only the first element spells out its pair type. The list's element type is deduced from
        // it, and the plain braces after it are converted to that type.
        for (const auto& [id, name] : {std::pair<std::uint16_t, const char16_t*>{1020, u"Outpost"},
                                       {1021, u"Harbor"},
                                       {1022, u"Mill"},
                                       {1023, u"Ridge"}})
            GData::mCityStrDic.insert_or_assign(id, TTextUshortIdData{id, name});
    }
    // Closes every screen the test may have opened, even those it closes itself, so that a test
    // ended early by a failed check leaves none behind.
    void TearDown() override {
        UI_Map_M::CloseMap();
        UI_WorldMap::CloseAndDestroy();
        UI_QuestEntrance::CloseAndDestroy();
        UI_Reward::CloseAndDestroy();
        UI_Chapter::CloseAndDestroy();
        EndScreens();
        UI_Map_M::ResetStatics();
    }
};

TEST_F(AreaMapCaptureTest, TheAdventureScreensAreDrawn) {
    UI_QuestEntrance::Inst()->Show(true);
    Loaded<UI_QuestEntrance>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_mode_menu", 2));
    // Each screen is closed before the next is opened, so that a capture shows one screen and not
    // the one beneath it.
    UI_QuestEntrance::CloseAndDestroy();

    UI_WorldMap::Inst()->OpenWorldMap();
    Loaded<UI_WorldMap>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_world_map"));
    UI_WorldMap::CloseAndDestroy();
    t.step(2);

    UI_Map_M::OpenMapById(A::kMap);
    Loaded<UI_Map_M>();
    UI_Map_M& map = *UI_Map_M::Inst();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_area_map"));
    map.mBattleReturnLock = false;
    // Ten steps of 0.1 add up to 1.0, twice the 0.5 between the limits 0.7 and 1.2, so the zoom
    // ends at its limit from any starting size. The same holds for the way back.
    for (int i = 0; i < 10; ++i) map.UpdateMapSize(0.1f);
    t.step(5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_area_map_zoom_1_2"));
    for (int i = 0; i < 10; ++i) map.UpdateMapSize(-0.1f);
    t.step(5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_area_map_zoom_0_7"));
    // The reward is set before the point's answer is handed in, because the pop-up opened by that
    // answer shows it.
    map.mGetReward = TCommItemData{.itemKind = 1, .itemRarity = 0, .itemPraAy = {0, 300}};
    map.RecievePoint(3, A::kTreasure, 0);
    Loaded<UI_Reward>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_treasure"));
    UI_Reward::CloseAndDestroy();
    UI_Map_M::CloseMap();
    t.step(3);

    GStageMgr::mStageData = TStageData{};
    // The chapter card finds its title by this stage id, so it has to match the key of the name
    // inserted next.
    GStageMgr::mStageData.stageID = 1;
    GData::mStageNameDic.insert_or_assign(1, TTextData{1, u"The Harbor@Chapter 1"});
    UI_Chapter::OpenUI(nullptr);
    Loaded<UI_Chapter>();
    // The card is given a second to play in before it is captured.
    t.stepFor(1.0);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_chapter_card", 2));
    // Static data outlives the test, so it is emptied again here.
    GStageMgr::mStageData = TStageData{};
}

}  // namespace area_map_capture_test
