// The area map: its points and their states from the store and the story progress, its openings, taps and locks,
// the walk request and the replies, the walker's timing and zoom, and the hints, on the sample map 2's layout.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "support/LogCapture.h"
#include "support/peers/MapRoad.h"
#include "support/tables/SampleData.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/kit/WidgetFind.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ui_map_m_test {

using A = support::sample::SampleAreaMap;
using States = std::map<std::uint16_t, std::uint8_t>;

class MapTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        GData::ResetStore();
        LoginBench::SetUp();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ConnectAndGreet();
        UI_Map_M::ResetStatics();
        TMapData map2;
        map2.MapId = A::kMap;
        map2.MapPoint = support::sample::sampleAreaMapPoints();
        GData::mMapDic.insert_or_assign(A::kMap, map2);
        TMapData map1;
        map1.MapId = 1;
        map1.MapPoint = {TMapPointData{.MapId = 1, .PointId = 1011, .PointCond = {}}};
        GData::mMapDic.insert_or_assign(1, map1);
        // The first reply of each map has been seen: every reload redraws.
        GData::mIsFirstSendServer.assign(3, true);
        GData::mStoryCityDic.insert_or_assign(1, A::kStoryCity);
        GData::mStoryCityDic.insert_or_assign(12, A::kThirdCity);
        GData::mNowStoryStageID = 10;
        // Room in the bag: a full bag drops every tap.
        GData::PlayerCharacterBagCountMax = 50;
        GData::PlayerWeaponBagCountMax = 50;
        GData::PlayerEquipmentBagCountMax = 50;
        GData::mCityStrDic.insert_or_assign(A::kStoryCity, TTextUshortIdData{A::kStoryCity, u"Harbor"});
    }
    void TearDown() override {
        UI_Map_M::CloseMap();
        UI_Reward::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        UI_MainBottom::ClearPageStack();
        t.step(3);
        UI_Map_M::ResetStatics();
        LoginBench::TearDown();
        GData::ResetStore();
    }

    UI_Map_M& OpenShown(std::uint8_t mapId = A::kMap) {
        UI_Map_M::OpenMapById(mapId);
        EXPECT_TRUE(t.stepUntil([] { return UI_Map_M::Inst()->IsLoaded(); }, 200));
        t.step(2);
        return *UI_Map_M::Inst();
    }
    static const UI_Map_M::TMapPoint* Point(std::uint16_t id) {
        for (const UI_Map_M::TMapPoint& p : UI_Map_M::Inst()->MapPointList())
            if (p.PointId == id) return &p;
        return nullptr;
    }
    static std::uint8_t Stored(std::uint16_t id) {
        const auto it = GData::mMapPointState.find(id);
        return it == GData::mMapPointState.end() ? 255 : it->second;
    }
    static bool Under(const engine::SceneObject* o, const engine::SceneObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    // The walk requests (7,5) sent so far: isAuto and the point.
    std::vector<std::pair<std::uint8_t, std::uint16_t>> Walks() {
        std::vector<std::pair<std::uint8_t, std::uint16_t>> out;
        for (const wire::ClientFrame& f : SentAs(7, 5)) {
            wire::Reader r(f.payload);
            const std::uint8_t isAuto = r.u8();
            out.emplace_back(isAuto, r.u16());
        }
        return out;
    }
};

// ---- points and their states ----

TEST_F(MapTest, PointStatesFollowTheStoreTheStoryAndTheBackPoints) {
    struct Case {
        const char* name;
        std::int32_t story;
        States stored;
        States shown;  // every point of the map
    };
    const Case cases[] = {
        {"a new player: the two cities without condition",
         1,
         {},
         {{1020, 1}, {1021, 1}, {10201, 0}, {1022, 0}, {10202, 0}, {10203, 0}, {1023, 0}, {10204, 0}}},
        {"story 1 cleared: the first road is ready, and what lies behind the closed city stays closed",
         10,
         {},
         {{1020, 1}, {1021, 1}, {10201, 2}, {1022, 0}, {10202, 0}, {10203, 0}, {1023, 0}, {10204, 0}}},
        {"the first road walked: its city opens, the next roads are ready",
         10,
         {{10201, 1}},
         {{1020, 1}, {1021, 1}, {10201, 1}, {1022, 1}, {10202, 2}, {10203, 2}, {1023, 0}, {10204, 0}}},
        {"a city without condition stored closed by the server is open again",
         10,
         {{1021, 0}, {10201, 1}, {10202, 1}},
         {{1020, 1}, {1021, 1}, {10201, 1}, {1022, 1}, {10202, 1}, {10203, 2}, {1023, 1}, {10204, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GData::mNowStoryStageID = c.story;
        GData::mMapPointState.clear();
        for (const auto& [id, s] : c.stored) GData::mMapPointState.insert_or_assign(id, s);
        UI_Map_M& map = OpenShown();
        for (const auto& [id, s] : c.shown) {
            const UI_Map_M::TMapPoint* p = Point(id);
            ASSERT_NE(p, nullptr) << id;
            EXPECT_EQ(p->PointState, s) << id;
            EXPECT_EQ(map.PointState().at(id), s) << id;
            // State 2 is shown only: it is never stored.
            EXPECT_NE(Stored(id), 2) << id;
        }
        UI_Map_M::CloseMap();
        t.step(2);
    }
}

TEST_F(MapTest, PointsArePaintedByState) {
    GData::mMapPointState.insert_or_assign(10201, 1);
    UI_Map_M& map = OpenShown();
    const UI_Map_M::TMapPoint* ready = Point(A::kSecondRoad);
    const UI_Map_M::TMapPoint* closedCity = Point(A::kThirdCity);
    const UI_Map_M::TMapPoint* openCity = Point(A::kStoryCity);
    ASSERT_TRUE(ready && closedCity && openCity);
    EXPECT_EQ(ready->PointS->spriteName(), "M01_Point_2");
    EXPECT_EQ(map.MapRoadList().at(A::kSecondRoad)->spriteName(), "M01_Road_1");
    EXPECT_EQ(map.MapRoadList().at(A::kFirstRoad)->spriteName(), "M01_Road_1");
    EXPECT_EQ(map.MapRoadList().at(A::kBattlePoint)->spriteName(), "M01_Road_0");
    EXPECT_EQ(openCity->PointBgS->spriteName(), "M02_BG01_1");
    EXPECT_EQ(closedCity->PointBgS->spriteName(), "M02_BG01_0");
    EXPECT_FLOAT_EQ(closedCity->PointS->color().r, 0.49f);
    EXPECT_FLOAT_EQ(closedCity->PointNameL->alpha(), 0.137f);
    EXPECT_FLOAT_EQ(openCity->PointNameL->alpha(), 1.0f);
    EXPECT_EQ(openCity->PointNameL->text(), u"Harbor");
    EXPECT_EQ(openCity->PointNameS->width(), static_cast<int>(openCity->PointNameL->printedSize().x + 80.0f));
    EXPECT_EQ(ready->pEvent, UI_Map_M::EPointEvent::Non);
    EXPECT_EQ(Point(A::kTreasure)->pEvent, UI_Map_M::EPointEvent::Treasure);
    EXPECT_EQ(openCity->pType, UI_Map_M::EPointType::CityPoint);
    EXPECT_EQ(openCity->PointSize, "M");
}

TEST(MapPointIds, IdsComeFromTheObjectNames) {
    struct Case {
        std::uint8_t map;
        const char* name;
        std::uint16_t id;
    };
    for (const Case& c : {Case{2, "C_1", 1021}, Case{2, "P_01", 10201}, Case{12, "C_3", 1123}, Case{2, "C_0", 1020},
                          Case{10, "C_0", 1100}, Case{2, "C_x", 0}, Case{2, "C_", 0}, Case{2, "Road", 0},
                          Case{99, "P_99", 19999}, Case{99, "P_999", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UI_Map_M::PointIdFromName(c.map, c.name), c.id);
    }
}

TEST_F(MapTest, OnlyPlayableUnclearedStagesOfKindOneCount) {
    struct Case {
        std::uint8_t kind;
        std::vector<TStageCondData> conds;
        bool cleared;
        bool counts;
    };
    const Case cases[] = {{0, {}, false, false},           {1, {}, false, true},
                          {2, {}, false, false},           {3, {}, false, false},
                          {4, {}, false, false},           {5, {}, false, false},
                          {200, {}, false, false},         {1, {{3, {1, 0}}}, false, false},
                          {1, {{0, {0, 0}}}, false, true}, {1, {}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int{c.kind});
        TStageData stage;
        stage.stageID = 500;
        stage.stageKind = c.kind;
        for (const TStageCondData& cond : c.conds) stage.openCondAy.push_back(cond);
        GData::mStageDic.insert_or_assign(500, stage);
        // A story stage is cleared once the story has gone past it.
        GData::mNowStoryStageID = c.cleared ? 600 : 10;
        EXPECT_EQ(UI_Map_M::ChkStageState(500), c.counts);
    }
}

// ---- openings ----

TEST_F(MapTest, OpeningsStandOnTheRightPointAndRegisterTheirPages) {
    UI_MainBottom::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));

    UI_Map_M::OpenMap(12);  // a story stage of city 1023
    UI_Map_M& map = *UI_Map_M::Inst();
    EXPECT_EQ(map.mCurMapId, A::kMap);
    EXPECT_EQ(map.mBeforeStoryStageId, 12);
    EXPECT_EQ(map.mNowPoint, A::kThirdCity);
    EXPECT_EQ(GData::mMapDic.at(A::kMap).NowPointId, A::kThirdCity);
    EXPECT_EQ(GPlayerPrefs::GetPointId(A::kMap), A::kThirdCity);
    EXPECT_TRUE(map.mBattleReturnLock);
    EXPECT_TRUE(map.mIsStageBack);
    EXPECT_EQ(UI_MainBottom::BattleReturnKind(), 0);
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[0].Page, EPage::LOCAL);
    ASSERT_TRUE(t.stepUntil([] { return UI_Map_M::Inst()->IsLoaded(); }, 200));
    // Shown for a stage: the city's stage list is asked for at once.
    t.step(2);
    EXPECT_FALSE(Walks().empty());
    EXPECT_EQ(Walks().back().second, A::kThirdCity);
    UI_Map_M::CloseMap();
    t.step(2);

    // An activity stage: map (id / 10000) mod 100, on the map's activity city.
    UI_Map_M::OpenMap(1020001);
    EXPECT_EQ(UI_Map_M::Inst()->mCurMapId, 2);
    EXPECT_EQ(UI_Map_M::Inst()->mNowPoint, 1020);
    EXPECT_EQ(UI_Map_M::Inst()->mBeforeStoryStageId, 0);
    UI_Map_M::CloseMap();
    t.step(2);

    // The frontier map: its own page and return kind.
    UI_Map_M::OpenMapByCity(1011);
    EXPECT_EQ(UI_Map_M::Inst()->mCurMapId, 1);
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[1].Page, EPage::FRONTIER_MAP);
    UI_Map_M::CloseMap();
    t.step(2);

    // A road point: through the page stack, the current point left as it was.
    GData::mMapDic.at(A::kMap).SetNowPointId(A::kStoryCity);
    UI_Map_M::OpenMap(A::kFirstRoad);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::LOCAL);
    EXPECT_FALSE(UI_Map_M::Inst()->mBattleReturnLock);
    EXPECT_EQ(GData::mMapDic.at(A::kMap).NowPointId, A::kStoryCity);
}

TEST_F(MapTest, ASecondOpenOfAShownMapIsIgnoredAndTheActionKeepsItsMap) {
    UI_Map_M& map = OpenShown();
    UI_Map_M::OpenMapById(3);
    EXPECT_EQ(map.mCurMapId, A::kMap);
    EXPECT_EQ(UI_Map_M::mLastMapId, A::kMap);
    UI_Map_M::CloseMap();
    t.step(3);
    OpenShown(3);
    EXPECT_EQ(UI_Map_M::Inst()->mCurMapId, 3);
}

// Every reply redraws the map: its points keep one drag handler each, however often they are bound again.
TEST_F(MapTest, RedrawsBindEachPointOnce) {
    UI_Map_M& map = OpenShown();
    for (int i = 0; i < 3; ++i) map.SetMap();
    for (const UI_Map_M::TMapPoint& p : map.MapPointList()) {
        ASSERT_TRUE(p.PointObject);
        EXPECT_EQ(engine::EventListener::get(*p.PointObject).onDrag.size(), 1u) << p.PointId;
    }
}

// ---- taps, locks and replies ----

TEST_F(MapTest, TheFirstTapAfterABattleOnlyUnlocksAndFastTapsAreDropped) {
    GData::mMapPointState.insert_or_assign(10201, 1);
    UI_Map_M& map = OpenShown();
    map.mBattleReturnLock = true;
    const std::size_t before = Walks().size();
    engine::SceneObject* road = Point(A::kSecondRoad)->PointObject.get();
    map.OnClick_MapBoxTouch(road);
    EXPECT_FALSE(map.mBattleReturnLock);
    EXPECT_FALSE(map.IsWalking());
    map.OnClick_MapBoxTouch(road);
    EXPECT_TRUE(map.IsWalking());
    EXPECT_TRUE(map.mLock);
    // Within 0.5 s a second tap is dropped; after it the fast-tap lock is gone.
    t.step(5);
    EXPECT_TRUE(map.mLock);
    t.stepFor(0.6);
    EXPECT_FALSE(map.mLock);
    ASSERT_TRUE(t.stepUntil([&] { return !map.IsWalking(); }, 400));
    const auto walks = Walks();
    ASSERT_EQ(walks.size(), before + 1);
    EXPECT_EQ(walks.back(), (std::pair<std::uint8_t, std::uint16_t>{0, A::kSecondRoad}));
    EXPECT_EQ(GData::mMapDic.at(A::kMap).NowPointId, A::kSecondRoad);
    // The road is not stored open before the server says so.
    EXPECT_NE(Stored(A::kSecondRoad), 1);
}

TEST_F(MapTest, ClosedAndOpenRoadsIgnoreTaps) {
    GData::mMapPointState.insert_or_assign(10201, 1);
    UI_Map_M& map = OpenShown();
    const std::size_t before = Walks().size();
    map.OnClick_MapBoxTouch(Point(A::kBattlePoint)->PointObject.get());  // closed
    t.stepFor(0.6);
    map.OnClick_MapBoxTouch(Point(A::kFirstRoad)->PointObject.get());  // open
    t.stepFor(0.6);
    EXPECT_FALSE(map.IsWalking());
    EXPECT_EQ(Walks().size(), before);
}

TEST_F(MapTest, RepliesOpenTheRoadOrChangeNothingWhenTheyNameNoPointOfTheMap) {
    UI_Map_M& map = OpenShown();
    {
        engine::test::LogCapture log;
        map.RecievePoint(0, 10301, 0);  // a point of map 3
        map.RecievePoint(9, A::kFirstRoad, 0);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not on map 2"));
    }
    EXPECT_NE(Stored(10301), 1);
    EXPECT_NE(Stored(A::kFirstRoad), 1);
    EXPECT_EQ(Point(A::kFirstRoad)->PointState, 2);

    GData::mMapDic.at(A::kMap).SetNowPointId(A::kFirstRoad);
    map.RecievePoint(0, A::kFirstRoad, 0);
    EXPECT_EQ(Stored(A::kFirstRoad), 1);
    EXPECT_EQ(Point(A::kFirstRoad)->PointState, 1);
    EXPECT_EQ(Point(A::kSecondCity)->PointState, 1);
    // Walks on by itself to the city the road opens.
    EXPECT_TRUE(map.IsWalking());
}

TEST_F(MapTest, ATreasureReplyShowsTheRewardOverTheMask) {
    GData::mMapPointState.insert_or_assign(10201, 1);
    UI_Map_M& map = OpenShown();
    map.mGetReward = TCommItemData{.itemKind = 1, .itemRarity = 0, .itemPraAy = {0, 300}};
    map.RecievePoint(3, A::kTreasure, 0);
    EXPECT_EQ(Stored(A::kTreasure), 1);
    EXPECT_TRUE(map.mMask->activeSelf());
    EXPECT_TRUE(UI_Reward::ExistAndVisible());
    EXPECT_TRUE(UI_Reward::HasCallBack());
    EXPECT_EQ(UI_Reward::mReward1().itemPraAy[1], 300);
}

// ---- walker and zoom ----

TEST(MapWalker, WalksTakeTheirManhattanDistanceOver300) {
    EXPECT_FLOAT_EQ(UI_Map_M::SpendTime({0, 0, 0}, {150, -150, 0}), 1.0f);
    EXPECT_FLOAT_EQ(UI_Map_M::SpendTime({0, 0, 0}, {180, -180, 0}), 1.2f);  // the same road at zoom 1.2
    EXPECT_FLOAT_EQ(UI_Map_M::SpendTime({10, 10, 0}, {10, 10, 0}), 0.0f);
}

TEST_F(MapTest, ZoomStopsExactlyAtItsLimitsAndIsKeptAcrossOpenings) {
    UI_Map_M& map = OpenShown();
    ASSERT_TRUE(t.stepUntil([&] { return !map.mBattleReturnLock && !GFunction::IsWaitServer(); }, 200));
    map.mBattleReturnLock = false;
    for (int i = 0; i < 5; ++i) map.UpdateMapSize(0.07f);
    EXPECT_FLOAT_EQ(map.UpdateScale(), 1.2f);
    EXPECT_FLOAT_EQ(UI_Map_M::mSaveUpdateScale, 1.2f);
    const UI_Map_M::TMapPoint* p = Point(A::kFirstRoad);
    const std::size_t i = static_cast<std::size_t>(p - map.MapPointList().data());
    EXPECT_FLOAT_EQ(p->PivotPos.x, map.PointPosList()[i].x * 1.2f);
    for (int k = 0; k < 10; ++k) map.UpdateMapSize(-0.1f);
    // The 1400 × 1800 map never fits the 720 × 1280 view above 0.7, so shrinking goes on to the limit.
    EXPECT_FLOAT_EQ(map.UpdateScale(), 0.7f);
    map.UpdateMapSize(0.1f);
    UI_Map_M::CloseMap();
    t.step(3);
    EXPECT_FLOAT_EQ(OpenShown().UpdateScale(), 0.8f);
}

// Two fingers through the input queue, on a device that reports one finger until a screen asks for more (as the
// client starts it): the map asks while it shows, its picture takes both fingers, and the spread and the closing
// stop at the limits; closing the map gives the device back its one finger.
TEST_F(MapTest, TwoFingersThroughTheInputZoomTheMapWithinItsLimits) {
    engine::device::device().setMultiTouch(false);
    UI_Map_M& map = OpenShown();
    // The bottom bar the map opens asks for the gacha state once it has loaded (the overlay of that wait would take
    // the fingers): it is answered first.
    ASSERT_TRUE(t.stepUntil([&] { return !SentAs(14, 1).empty(); }, 200));
    Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
    ASSERT_TRUE(t.stepUntil(
        [&] { return !map.mBattleReturnLock && !GFunction::IsWaitServer() && !UI_Connect::ExistAndVisible(); }, 200));
    EXPECT_TRUE(engine::device::device().multiTouch());
    // The middle of the view, between the bars.
    const engine::Vec2 c{360.0f, 640.0f};
    engine::testkit::UiDriver ui(t, &map.object());
    const std::size_t walks = Walks().size();
    const std::size_t sent = Sent().size();
    engine::InputQueue& q = engine::inputQueue();
    // Fingers `half` either side of the picture's point, moved there over `frames` frames, then lifted.
    const auto pinch = [&](float from, float to) {
        q.touchDown(1, c.x - from, c.y);
        q.touchDown(2, c.x + from, c.y);
        t.step();
        for (int f = 1; f <= 10; ++f) {
            const float half = from + (to - from) * static_cast<float>(f) / 10.0f;
            for (const float x : {c.x - half, c.x + half}) {
                const engine::SceneObject* hit = ui.receiverAt(x, c.y);
                EXPECT_TRUE(Under(hit, &map.object()))
                    << "a finger at " << x << " reaches " << (hit ? hit->name() : "nothing");
            }
            q.touchMove(1, c.x - half, c.y);
            q.touchMove(2, c.x + half, c.y);
            t.step();
        }
        q.touchUp(1);
        q.touchUp(2);
        t.step(2);
    };
    {
        engine::test::LogCapture log;
        // 60 px apart on each side growing to 200: far more than the 0.2 of zoom left.
        pinch(60.0f, 200.0f);
        EXPECT_FLOAT_EQ(map.UpdateScale(), UI_Map_M::MAP_SIZE_MAX);
        EXPECT_TRUE(log.contains(engine::LogLevel::Info, "pinched to zoom 1.20"));
    }
    EXPECT_FALSE(map.IsTouchMove());
    ASSERT_TRUE(map.SrcollView());
    EXPECT_TRUE(map.SrcollView()->enabled());
    pinch(300.0f, 20.0f);
    EXPECT_FLOAT_EQ(map.UpdateScale(), UI_Map_M::MAP_SIZE_MIN);
    // The fingers pressed only the map: no point walked, nothing asked of the server.
    EXPECT_EQ(Walks().size(), walks);
    EXPECT_EQ(Sent().size(), sent);
    UI_Map_M::CloseMap();
    t.step(2);
    EXPECT_FALSE(engine::device::device().multiTouch());
}

// The walker stands where the map draws its point, in screen pixels, at every zoom a pinch passes through: two
// fingers spread and closed over the picture, with the view pressed against its edge (where the scroll view's
// restriction moves the content under the fingers), and after the walker was put back on another point.
TEST_F(MapTest, TheWalkerStaysOnItsPointWhileTheMapIsPinched) {
    GData::mMapPointState.insert_or_assign(10201, 1);
    GData::mMapPointState.insert_or_assign(A::kSecondCity, 1);
    GData::mMapDic.at(A::kMap).SetNowPointId(A::kSecondCity);
    UI_Map_M& map = OpenShown();
    ASSERT_TRUE(t.stepUntil([&] { return !SentAs(14, 1).empty(); }, 200));
    Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
    ASSERT_TRUE(t.stepUntil(
        [&] { return !map.mBattleReturnLock && !GFunction::IsWaitServer() && !UI_Connect::ExistAndVisible(); }, 400));
    ASSERT_TRUE(map.CharObj() && map.MapPointParent());
    // How far the walker's foot is from the point it stands on, on the screen.
    const auto offRoad = [&](std::uint16_t id) {
        const UI_Map_M::TMapPoint* p = Point(id);
        if (!p) return 1e9f;
        const engine::Vec2 local = map.PointPosList()[static_cast<std::size_t>(p - map.MapPointList().data())];
        engine::Vec3 road = map.MapPointParent()->transform().transformPoint({local.x, local.y, 0.0f});
        engine::Vec3 walker = map.CharObj()->transform().position();
        if (engine::Camera* cam = map.MainCamera().get()) {
            road = cam->worldToScreenPoint(road);
            walker = cam->worldToScreenPoint(walker);
        }
        return std::hypot(road.x - walker.x, road.y - walker.y);
    };
    engine::InputQueue& q = engine::inputQueue();
    float worst = 0.0f;
    float zoomLow = 2.0f, zoomHigh = 0.0f;
    const auto pinch = [&](std::uint16_t id, engine::Vec2 c, float from, float to) {
        q.touchDown(1, c.x - from, c.y);
        q.touchDown(2, c.x + from, c.y);
        t.step();
        for (int f = 1; f <= 12; ++f) {
            const float half = from + (to - from) * static_cast<float>(f) / 12.0f;
            q.touchMove(1, c.x - half, c.y);
            q.touchMove(2, c.x + half, c.y);
            t.step();
            worst = std::max(worst, offRoad(id));
            zoomLow = std::min(zoomLow, map.UpdateScale());
            zoomHigh = std::max(zoomHigh, map.UpdateScale());
        }
        q.touchUp(1);
        q.touchUp(2);
        t.step(2);
        // The view's spring after the fingers lift moves the map and the walker together.
        for (int f = 0; f < 60; ++f) {
            t.step();
            worst = std::max(worst, offRoad(id));
        }
    };
    struct Leg {
        const char* name;
        engine::Vec2 centre;
        float from, to;
    };
    const Leg legs[] = {{"spread in the middle", {360.0f, 640.0f}, 60.0f, 160.0f},
                        {"closed to the smallest", {360.0f, 640.0f}, 250.0f, 20.0f},
                        {"spread near the top edge", {360.0f, 300.0f}, 40.0f, 200.0f}};
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        worst = 0.0f;
        pinch(A::kSecondCity, leg.centre, leg.from, leg.to);
        EXPECT_LT(worst, 0.5f) << "the walker left its city by " << worst << " px";
    }
    EXPECT_FLOAT_EQ(zoomLow, UI_Map_M::MAP_SIZE_MIN);
    EXPECT_GT(zoomHigh, 1.0f);

    // Put back on the point behind the road it stands on (as a lost battle does), then pinched.
    map.RePositionCharacter(A::kFirstRoad);
    const std::uint16_t back = static_cast<std::uint16_t>(GData::mMapDic.at(A::kMap).NowPointId);
    ASSERT_NE(back, A::kSecondCity);
    EXPECT_LT(offRoad(back), 0.5f);
    worst = 0.0f;
    pinch(back, {360.0f, 640.0f}, 60.0f, 200.0f);
    EXPECT_LT(worst, 0.5f) << "the walker put back left its point by " << worst << " px";
}

// ---- the frontier map ----

// The points panel of the frontier map over rewards at 1,000, 2,000 and 3,000 points: the points, the next reward's
// points and its card (a package's item), and nothing further once the last reward is reached.
TEST_F(MapTest, TheFrontierPanelShowsThePointsAndTheNextReward) {
    GData::mFPointRewardList = {{.rewardKind = 2, .itemId = 11, .rewardPoint = 1000},
                                {.rewardKind = 2, .itemId = 12, .rewardPoint = 2000},
                                {.rewardKind = 2, .itemId = 13, .rewardPoint = 3000}};
    GData::mPackageDic.insert_or_assign(12, TPackage{.packageID = 12, .item = {.itemKind = 2, .itemPraAy = {0, 50}}});
    GData::mPackageDic.insert_or_assign(13, TPackage{.packageID = 13, .item = {.itemKind = 3, .itemPraAy = {0, 1}}});
    GData::mActStrDic.insert_or_assign(400, TTextData{400, u"Frontier campaign"});
    struct Row {
        std::int32_t points;
        std::u16string now, next;
        bool card;  // the card and "L_Next" shown
    };
    for (const Row& row : {Row{1250, u"1250pt", u"/ 2000pt", true}, Row{2000, u"2000pt", u"/ 3000pt", true},
                           Row{3000, u"3000pt", u"", false}, Row{3500, u"3500pt", u"", false}}) {
        SCOPED_TRACE(row.points);
        GData::mFrontierNowPoint = row.points;
        UI_Map_M& map = OpenShown(1);
        ASSERT_TRUE(map.FrontierInfo() && map.NowPointL() && map.NextPointL() && map.NowActName());
        EXPECT_EQ(map.NowActName()->text(), u"Frontier campaign");
        EXPECT_EQ(map.NowPointL()->text(), row.now);
        EXPECT_EQ(map.NextPointL()->text(), row.next);
        EXPECT_EQ(map.FrontierReward()->activeSelf(), row.card);
        EXPECT_EQ(map.FrontierNextLabel()->activeSelf(), row.card);
        if (row.card) {
            // The card draws the reward: its picture or its card face, framed.
            const engine::SceneObject* picture = FindUnder(map.FrontierReward().get(), "G_Reward");
            const engine::SceneObject* face = FindUnder(map.FrontierReward().get(), "G_Card");
            ASSERT_TRUE(picture && face);
            EXPECT_TRUE(picture->activeSelf() || face->activeSelf());
        }
        UI_Map_M::CloseMap();
        t.step(3);
    }
}

// ---- hints ----

TEST_F(MapTest, HintsStandOverReadyPointsWithTheirCost) {
    GData::mMapPointState.insert_or_assign(10201, 1);
    UI_Map_M& map = OpenShown();
    int shown = 0;
    for (const UI_Map_M::THint& h : map.HintList())
        if (h.hintObj->activeSelf()) ++shown;
    EXPECT_EQ(shown, 2);  // the second road and the treasure
    const UI_Map_M::THint& road = map.HintList()[0];
    EXPECT_EQ(road.hintObj->name(), "P_02");
    EXPECT_EQ(road.apCostL->text(), u"4");
    EXPECT_EQ(road.hintS->spriteName(), "M01_hint_Event");
    const UI_Map_M::THint& chest = map.HintList()[1];
    EXPECT_EQ(chest.hintS->spriteName(), "M01_hint_Chest");
    EXPECT_EQ(chest.apCostL->text(), u"");
}

// A hint that moves grows from nothing to its size in 0.1 s, linear; a redraw that leaves it in place keeps it.
TEST_F(MapTest, AMovedHintPopsInAndOneLeftInPlaceKeepsItsSize) {
    UI_Map_M& map = OpenShown();
    t.step(10);
    engine::Transform& hint = map.HintList()[0].hintObj->transform();
    EXPECT_FLOAT_EQ(hint.localScale().x, 1.0f);
    hint.setLocalPosition({-999.0f, -999.0f, 0.0f});
    map.SetHint();
    EXPECT_FLOAT_EQ(hint.localScale().x, 0.0f);
    std::vector<float> seen;
    for (int frame = 0; frame < 6; ++frame) {
        t.step();
        seen.push_back(hint.localScale().x);
    }
    const std::vector<float> want = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 0.01f) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(hint.localScale().y, hint.localScale().x);
    map.SetHint();
    t.step();
    EXPECT_FLOAT_EQ(hint.localScale().x, 1.0f) << "in place: no second pop";
}

TEST_F(MapTest, ADiscountedCostIsRoundedUpAndYellow) {
    GData::mStageBounsDic.insert_or_assign(1, TStageBouns{.bounsId = 1, .apBouns = 50});
    GData::mStageKindApBounsDic.insert_or_assign(1, 0x01);
    GData::mNowStageBounsId = 1;
    EXPECT_EQ(UI_Map_M::HintCostText(A::kFirstRoad, 5), u"[c][FFFF00]3");
    GData::mStageBounsDic.insert_or_assign(1, TStageBouns{.bounsId = 1, .apBouns = 100});
    EXPECT_EQ(UI_Map_M::HintCostText(A::kFirstRoad, 5), u"5");
}

TEST_F(MapTest, TheStoryArrowSitsOnTheBorderOfTheViewBox) {
    UI_Map_M& map = OpenShown();
    const UI_Map_M::ArrowPlace right = map.PlaceArrow({0, 0}, {2000, 0});
    EXPECT_FLOAT_EQ(right.pos.x, 300.0f);
    EXPECT_FLOAT_EQ(right.pos.y, 0.0f);
    EXPECT_FLOAT_EQ(right.rotation, 0.0f);
    const float r = 2000.0f;
    const float rad = 60.0f * 3.14159265f / 180.0f;
    const UI_Map_M::ArrowPlace up = map.PlaceArrow({0, 0}, {r * std::cos(rad), r * std::sin(rad)});
    EXPECT_NEAR(up.pos.x, 260.0f, 1.0f);
    EXPECT_FLOAT_EQ(up.pos.y, 450.0f);
    EXPECT_NEAR(up.rotation, 60.0f, 0.05f);
    EXPECT_NEAR(map.MaxDegreeW(), 56.31f, 0.01f);
}

}  // namespace ui_map_m_test

// ---- the map road's answers through the client's handlers ----

namespace ui_map_m_test {

class MapRoadAnswersTest : public MapTest {
protected:
    void DeliverWalk(peers::MapRoad::State& s, std::uint16_t point) {
        wire::Writer w;
        for (const std::uint8_t b : peers::MapRoad::WalkAnswer(s, 0, point)) w.u8(b);
        Deliver(7, 5, w);
    }
};

// The city's list puts the last story stage it names at the front and shows no other story stage, so the road
// names only the story stages the player has reached: a new player's list starts with stage 1.
TEST_F(MapRoadAnswersTest, TheStoryCityListsOnlyTheStoryStagesReached) {
    UI_MainBottom::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));
    OpenShown();
    const struct {
        int storyStage;
        std::vector<std::int32_t> story;
    } cases[] = {{1, {A::kStoryStage}}, {2, {A::kStoryStage, 2}}, {10, {A::kStoryStage, 2}}};
    for (const auto& c : cases) {
        peers::MapRoad::State s = peers::MapRoad::SampleMap(false, c.storyStage);
        DeliverWalk(s, A::kStoryCity);
        std::vector<std::int32_t> story;
        for (const std::int32_t stage : GData::mStageList)
            if (stage < support::sample::SampleCityStages::kFirst) story.push_back(stage);
        EXPECT_EQ(story, c.story) << c.storyStage;
        UI_MainBottom::Inst()->closeLvBPage();
        t.step(3);
    }
}

TEST_F(MapRoadAnswersTest, EachKindOfAnswerReachesTheMap) {
    UI_MainBottom::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));
    peers::MapRoad::State s = peers::MapRoad::SampleMap(true, 2);
    UI_Map_M& map = OpenShown();
    // A road opened.
    GData::mMapDic.at(A::kMap).SetNowPointId(A::kFirstRoad);
    DeliverWalk(s, A::kFirstRoad);
    EXPECT_EQ(Stored(A::kFirstRoad), 1);
    EXPECT_EQ(map.mLastPointKind, 0);
    ASSERT_TRUE(t.stepUntil([&] { return !map.IsWalking(); }, 400));
    // A city's stage list: its story stages and its free stages, on a second-level page.
    DeliverWalk(s, A::kStoryCity);
    ASSERT_GE(GData::mStageList.size(), 2u);
    EXPECT_EQ(GData::mStageList[0], A::kStoryStage);
    EXPECT_EQ(GData::mStageList[1], 2);
    EXPECT_EQ(UI_MainBottom::Inst()->NowLvBPage().Page, EPage::CITY);
    UI_MainBottom::Inst()->closeLvBPage();
    t.step(3);
    // A treasure: its 10-byte item.
    DeliverWalk(s, A::kTreasure);
    EXPECT_EQ(map.mGetReward.itemPraAy[1], 300);
    EXPECT_TRUE(UI_Reward::ExistAndVisible());
    UI_Reward::CloseAndDestroy();
    t.step(2);
    // A refusal leaves the map as it was.
    const int replies = map.mRecievePointCount;
    s.refusal = 1;
    DeliverWalk(s, A::kSecondRoad);
    EXPECT_EQ(map.mRecievePointCount, replies);
    EXPECT_NE(Stored(A::kSecondRoad), 1);
    // A cut-short answer too.
    Deliver(7, 5, wire::Writer().u8(0).u16(A::kSecondRoad));
    EXPECT_EQ(map.mRecievePointCount, replies);
    // The frontier points pushed while the map exists, and a reset of the map's points.
    Deliver(7, 2, wire::Writer().u16(A::kMap).u8(0));
    EXPECT_EQ(Stored(A::kFirstRoad), 0);
    EXPECT_EQ(Point(A::kFirstRoad)->PointState, 2);
}

// A stage is entered from the team setting opened over the map, and the bars are gone while it runs. Back on
// the map, the bar comes back on the map's own page with nothing stacked under it, so its home button, pressed as
// a player does, closes the map rather than the team setting left behind: the story map whose walk opens the
// city, the same map whose walk is refused, and the frontier map.
struct BackFromAStage {
    const char* name;
    std::int32_t stage;
    std::uint16_t city;
    EPage page;
    std::uint8_t refusal;
    EPage overlay;
    bool box;
};

class BackFromAStageTest : public MapRoadAnswersTest, public ::testing::WithParamInterface<BackFromAStage> {};

TEST_P(BackFromAStageTest, TheBarIsOnTheMapsOwnPageAndItsHomeButtonClosesTheMap) {
    const BackFromAStage& c = GetParam();
    UI_MainBottom::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));
    GData::mMapDic.at(A::kMap).SetNowPointId(A::kStoryCity);
    UI_Map_M::OpenMap(A::kFirstRoad);
    OpenShown();
    ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::LOCAL);
    UI_MainBottom::Inst()->openLvAPage(EPage::SET_PARTNER, {}, {}, u"partner", true, 1, true, true);
    t.step(3);
    UI_MainBottom::Inst()->openLvAPage(EPage::EXPLORE_INFO, {}, {}, u"explore", true, 1, true, true);
    t.step(3);
    ASSERT_EQ(UI_MainBottom::nowLvAPageCount(), 3);
    // The stage starts.
    UI_Map_M::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    UI_MainTop::CloseAndDestroy();
    t.step(3);

    GStageMgr::StageID = c.stage;
    GStageMgr::mBattleWinLose = 1;
    FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(false));
    ASSERT_TRUE(t.stepUntil([] { return UI_Map_M::IsExist() && UI_Map_M::Inst()->IsLoaded(); }, 300));
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::IsExist() && UI_MainBottom::Inst()->IsLoaded(); }, 100));
    t.step(2);
    ASSERT_FALSE(Walks().empty());
    EXPECT_EQ(Walks().back().second, c.city);
    peers::MapRoad::State s = peers::MapRoad::SampleMap(false, 1);
    s.refusal = c.refusal;
    DeliverWalk(s, c.city);
    t.step(3);
    EXPECT_EQ(UI_MainBottom::Inst()->NowLvBPage().Page, c.overlay);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.page);
    EXPECT_EQ(UI_MainBottom::nowLvAPageCount(), 1) << "nothing stacked under the map";

    // The bar shown again asks for the gacha prices and holds its buttons until they come.
    Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
    if (c.box) {
        // The story's next arrival message, or the refusal's, closed first.
        ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded(); }, 100));
        t.step(30);
        ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).tap("UI_MsgBox/TweenParent/B_Right"));
        ASSERT_TRUE(t.stepUntil([] { return !UI_MsgBox::ExistAndVisible(); }, 100));
    }
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->isEventAnimeDone(); }, 200));
    ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_MainBottom::Inst()->object()).tap("UI_MainBottom/DownBtnGrp/B_Main"));
    ASSERT_TRUE(t.stepUntil([] { return !UI_Map_M::IsExist(); }, 200)) << "the map closed and destroyed";
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::HOME);
    EXPECT_FALSE(UI_MainBottom::Inst()->isLvBPageOpenned());
    EXPECT_FALSE(engine::device::device().multiTouch()) << "the pinch touches given back";
}

INSTANTIATE_TEST_SUITE_P(
    Maps, BackFromAStageTest,
    ::testing::Values(
        BackFromAStage{"StoryWalkOpensTheCity", A::kStoryStage, A::kStoryCity, EPage::LOCAL, 0, EPage::CITY, true},
        BackFromAStage{"StoryWalkRefused", A::kStoryStage, A::kStoryCity, EPage::LOCAL, 1, EPage::NONE, true},
        BackFromAStage{"Frontier", 101101, 1011, EPage::FRONTIER_MAP, 1, EPage::NONE, true}),
    [](const ::testing::TestParamInfo<BackFromAStage>& info) { return std::string(info.param.name); });

}  // namespace ui_map_m_test
