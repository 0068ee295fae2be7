// The tower screens drawn at 720x1280 and written as captures: the challenge tower's floor list, a floor's
// information panel and the panel of new stars, and its ranking.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Format.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/tower/UI_ChallengeTower.h"
#include "ui/versus/tower/UI_ChallengeTowerRank.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <gtest/gtest.h>

#include <memory>

namespace TowerCaptureTest_cpp {

// Each test fills the static stores in GData and GTowerMgr by hand, opens a screen through its
// Inst(), waits for it with Loaded, and then saves a capture that must have something drawn on it.
// No server reply takes part, so what a screen shows comes from the values set just before it
// opens. The fixture starts and ends the screens around each test and clears the statics the two
// challenge tower screens keep between openings.
constexpr std::uint32_t kMe = 100001;

class TowerCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(kMe);
        UI_ChallengeTower::ResetStatics();
        UI_ChallengeTowerRank::ResetStatics();
    }
    // Closes every screen a test here may have left open, whichever test ran, while the screens'
    // environment is still up. The statics go last, since the first test writes mFloor and
    // mGetStarStatAy directly and the next test must not inherit them.
    void TearDown() override {
        UI_ChallengeTower::CloseAndDestroy();
        UI_ChallengeTowerRank::CloseAndDestroy();
        UI_InFinity::CloseAndDestroy();
        UI_InFinityRank::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        EndScreens();
        UI_ChallengeTower::ResetStatics();
        UI_ChallengeTowerRank::ResetStatics();
    }
};

TEST_F(TowerCaptureTest, TheChallengeTowerIsDrawn) {
    GData::mNowTowerFloor = 4;
    GData::mTowerAct = 3;
    // Floor 1 gets all three conditions and floor 2 only its first, so the list has both a full
    // and a partly starred floor to draw.
    for (int c = 0; c < 3; ++c) GTowerMgr::SetTowerConditionStat(1, c, 1);
    GTowerMgr::SetTowerConditionStat(2, 0, 1);
    UI_ChallengeTower::Inst()->Show(true);
    Loaded<UI_ChallengeTower>();
    EXPECT_EQ(UI_ChallengeTower::Inst()->DataCount(), 4);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "tower_floors"));
    UI_ChallengeTower::Inst()->BtnShowInfoClick(engine::testkit::UiDriver(t).find(
        "UI Root (2D)/Camera/UI_ChallengeTower/UI_ChallengeTower/G_Stage/Item_1/B_Info_1"));
    t.step(5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "tower_floor_info"));
    UI_ChallengeTower::Inst()->BtnHideInfoClick();
    // Sets by hand the state ShowGetStar works from: floor 2 already held condition 0, so the
    // flags 0, 1, 1 mark the other two as new, and the stored conditions are raised to match.
    UI_ChallengeTower::mFloor = 2;
    UI_ChallengeTower::mGetStarStatAy = {0, 1, 1};
    GTowerMgr::SetTowerConditionStat(2, 1, 1);
    GTowerMgr::SetTowerConditionStat(2, 2, 1);
    UI_ChallengeTower::Inst()->ShowGetStar();
    t.step(20);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "tower_new_stars"));
}

TEST_F(TowerCaptureTest, TheTowerRankingIsDrawn) {
    for (std::uint32_t i = 0; i < 12; ++i) {
        // The fifth entry is the player's own, so 30005 is left out of the run of ids. With twelve
        // entries the falling values end at 29 and 16, so the unsigned subtraction never wraps.
        const std::uint32_t id = i == 4 ? kMe : 30001 + i;
        GData::mTowerRankList.push_back({id, static_cast<std::uint16_t>(1 + i % 6), static_cast<std::uint16_t>(40 - i),
                                         i % 3 == 0 ? u"" : u"Star by star.", static_cast<std::uint16_t>(60 - 4 * i)});
        GFunction::SetPlayerNameToCache(id, i == 4 ? u"Guest" : u"Climber " + engine::text::format(u"{0}", i));
    }
    UI_ChallengeTowerRank::Inst()->Show(true);
    Loaded<UI_ChallengeTowerRank>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "tower_ranking"));
}

TEST_F(TowerCaptureTest, TheInfinityTowerAndItsRankingAreDrawn) {
    GData::mInFinityActID = 3;
    GData::mNowInFinityFloor = 2;
    GData::mCommonStrDic.insert_or_assign(10090, TTextData{10090, engine::text::PooledText(u"Floor {0}")});
    GData::mCommonStrDic.insert_or_assign(10094, TTextData{10094, engine::text::PooledText(u"floor {0}")});
    GData::mCommonStrDic.insert_or_assign(10093, TTextData{10093, engine::text::PooledText(u"Friends")});
    // The friends are filed under floor 2, the same floor as mNowInFinityFloor.
    for (std::uint32_t i = 0; i < 7; ++i) GData::mFriendFloorDataDic[2].push_back({900 + i, 1});
    UI_InFinity::Inst()->Show(true);
    Loaded<UI_InFinity>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "infinity_floors"));
    // The floor screen is closed and a few frames run, so that it is gone before the ranking is
    // captured.
    UI_InFinity::CloseAndDestroy();
    t.step(3);
    for (std::uint32_t i = 0; i < 10; ++i) {
        GData::mInFinityRank100List.push_back({30001 + i, static_cast<std::uint16_t>(1 + i % 6),
                                               static_cast<std::uint16_t>(40 - i), i % 3 == 0 ? u"" : u"Upstairs!",
                                               static_cast<std::uint16_t>(30 - 2 * i), 1767225600u + 600u * i});
        GFunction::SetPlayerNameToCache(30001 + i, u"Climber " + engine::text::format(u"{0}", i));
    }
    UI_InFinityRank::Inst()->OpenUI(0);
    Loaded<UI_InFinityRank>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "infinity_ranking"));
}

}  // namespace TowerCaptureTest_cpp
