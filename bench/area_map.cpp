// The area map drawn at 720x1280 on the largest map its point ids allow: ten cities (C_0 to C_9) and a hundred road
// points (P_00 to P_99), every road ready to open and so carrying its cost hint. Each run measures the map's frames
// side by side with filling the same frame once, and is repeated, its median read:
//  - the leader walking from road to road (target ratio <= 8);
//  - the map zoomed in and out between its limits, a step a frame, as a pinch drives it (target ratio <= 8);
//  - standing still: target <= 0.05 of a full redraw and no heap allocation per frame once warm;
//  - the map rebuilt from the store, as a walk reply does: target <= 10 % of a 22.2 ms frame (2.22 ms).

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/TStageData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/SpringPanel.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/kit/WidgetFind.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kMap = 2;
constexpr int kCities = 10;
constexpr int kRoads = 100;
constexpr std::uint16_t kFirstCity = 1020;   // C_0 of map 2
constexpr std::uint16_t kFirstRoad = 10200;  // P_00 of map 2
constexpr double kFrameBudgetMs = 22.2;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Copies of the layout's first city, road point and road segment under their parents, up to the full set, each
// placed on a grid over the map's picture (1400 x 1800).
void FillLayout(engine::SceneObject& content) {
    engine::SceneObject* points = FindUnder(&content, "P");
    engine::SceneObject* roads = FindUnder(&content, "Road");
    engine::SceneObject* city = FindUnder(points, "C_1");
    engine::SceneObject* point = FindUnder(points, "P_01");
    engine::SceneObject* road = FindUnder(roads, "R_10201");
    if (!points || !roads || !city || !point || !road) return;
    const auto place = [](engine::SceneObject* o, float x, float y) { o->transform().setLocalPosition({x, y, 0.0f}); };
    for (int c = 0; c < kCities; ++c) {
        const std::string name = "C_" + std::to_string(c);
        engine::SceneObject* o = FindUnder(points, name);
        if (!o) {
            o = engine::scene::instantiate(*city, points);
            o->setName(name);
        }
        place(o, -630.0f + 140.0f * static_cast<float>(c), 850.0f);
    }
    for (int r = 0; r < kRoads; ++r) {
        const std::string suffix = TwoDigits(r);
        engine::SceneObject* p = FindUnder(points, "P_" + suffix);
        if (!p) {
            p = engine::scene::instantiate(*point, points);
            p->setName("P_" + suffix);
        }
        engine::SceneObject* s = FindUnder(roads, "R_102" + suffix);
        if (!s) {
            s = engine::scene::instantiate(*road, roads);
            s->setName("R_102" + suffix);
        }
        const float x = -630.0f + 140.0f * static_cast<float>(r % 10);
        const float y = -810.0f + 160.0f * static_cast<float>(r / 10);
        place(p, x, y);
        place(s, x, y - 50.0f);
    }
}

// The store's map 2 of the same size: the cities open, each road behind the city of its column and ready.
void FillStore() {
    GData::ResetStore();
    UI_Map_M::ResetStatics();
    TMapData map;
    map.MapId = kMap;
    for (int c = 0; c < kCities; ++c)
        map.MapPoint.push_back(TMapPointData{
            .MapId = kMap, .PointId = static_cast<std::uint16_t>(kFirstCity + c), .PointCond = {0, 0}, .eventType = 1});
    for (int r = 0; r < kRoads; ++r) {
        const auto back = static_cast<std::uint16_t>(kFirstCity + r % 10);
        map.MapPoint.push_back(TMapPointData{.MapId = kMap,
                                             .PointId = static_cast<std::uint16_t>(kFirstRoad + r),
                                             .PointCond = {2, back},
                                             .CostAP = static_cast<std::uint8_t>(1 + r % 9),
                                             .BackPointId = back});
    }
    GData::mMapDic.insert_or_assign(kMap, map);
    GData::mIsFirstSendServer.assign(3, true);
    GData::mStageBounsDic.insert_or_assign(1, TStageBouns{.bounsId = 1, .apBouns = 50});
    GData::mStageKindApBounsDic.insert_or_assign(1, 0x01);
    GData::mNowStageBounsId = 1;
    GData::PlayerCharacterBagCountMax = 50;
    GData::PlayerWeaponBagCountMax = 50;
    GData::PlayerEquipmentBagCountMax = 50;
}

// The map shown, its layout filled out and rebound; null (and the run skipped) when it does not come up.
UI_Map_M* OpenFullMap(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    UI_Map_M::OpenMapById(kMap);
    if (!t.stepUntil([] { return UI_Map_M::IsExist() && UI_Map_M::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the area map did not load");
        return nullptr;
    }
    UI_Map_M& map = *UI_Map_M::Inst();
    engine::SceneObject* content = FindUnder(&map.object(), "M_2");
    if (!content) {
        state.SkipWithError("no map M_2 in the layout");
        return nullptr;
    }
    FillLayout(*content);
    map.SetMap();
    // The opening's spring brings the view to the walker over some two seconds: every run starts after it.
    const auto springing = [content] {
        const engine::SpringPanel* spring = content->getComponent<engine::SpringPanel>();
        return spring && spring->enabled();
    };
    if (!t.stepUntil([&] { return !springing(); }, 600)) {
        state.SkipWithError("the opening spring did not settle");
        return nullptr;
    }
    t.step(2);
    map.mBattleReturnLock = false;
    std::size_t hinted = 0;
    for (const UI_Map_M::THint& h : map.HintList())
        if (h.hintObj && h.hintObj->activeSelf()) ++hinted;
    if (map.MapPointList().size() < static_cast<std::size_t>(kCities + kRoads) || hinted < kRoads) {
        state.SkipWithError("the full map did not bind every point and hint");
        return nullptr;
    }
    return &map;
}

void Close(engine::testkit::TestEngine& t) {
    UI_Map_M::CloseMap();
    t.step(3);
    UI_Map_M::ResetStatics();
    GData::ResetStore();
}

void BM_AreaMapWalked(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Map_M* map = OpenFullMap(t, state);
    if (!map) return;
    std::vector<engine::Vec2> roads;
    for (const UI_Map_M::TMapPoint& p : map->MapPointList())
        if (p.pType == UI_Map_M::EPointType::RoadPoint) roads.push_back(p.PivotPos);
    std::size_t next = 0;
    // A new walk starts unmeasured whenever the last one has ended; the frames of the walk are measured.
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); },
        [&] {
            if (map->IsWalking()) return;
            map->CharacterMove1(roads[next]);
            next = (next + 11) % roads.size();
        });
    Close(t);
}
BENCHMARK(BM_AreaMapWalked)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_AreaMapPinched(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Map_M* map = OpenFullMap(t, state);
    if (!map) return;
    float step = 0.02f;
    bench::measureFramesAgainstFill(state, [&] {
        if (map->UpdateScale() >= UI_Map_M::MAP_SIZE_MAX) step = -0.02f;
        if (map->UpdateScale() <= UI_Map_M::MAP_SIZE_MIN) step = 0.02f;
        map->UpdateMapSize(step);
        t.step();
    });
    Close(t);
}
BENCHMARK(BM_AreaMapPinched)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_AreaMapStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Map_M* map = OpenFullMap(t, state);
    if (!map) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 60);
    Close(t);
}
BENCHMARK(BM_AreaMapStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// The rebuild alone, with no frame drawn, beside the fill; its own time is read against the frame budget.
void BM_AreaMapReload(benchmark::State& state) {
    bench::ScreenEngine rig(false);
    engine::testkit::TestEngine& t = rig.t;
    UI_Map_M* map = OpenFullMap(t, state);
    if (!map) return;
    bench::measureFramesAgainstFill(state, [&] { map->ReLoadMap(kMap); });
    Close(t);
}
BENCHMARK(BM_AreaMapReload)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (name == "BM_AreaMapStill") return bench::stillLine(run, "area map of 10 cities and 100 hinted roads");
        if (name == "BM_AreaMapReload") {
            const double ms = bench::counter(run, "frame_ms");
            const double share = ms / kFrameBudgetMs;
            return bench::format(
                "area map of 10 cities and 100 hinted roads rebuilt: %.3f ms, %.3f of the 22.2 ms frame "
                "(target <= 0.1) %s; ratio %.2f to a fill",
                ms, share, share <= 0.1 ? "holds" : "MISSED", ratio);
        }
        const char* what = name == "BM_AreaMapWalked" ? "walked road to road" : "zoomed in and out";
        return bench::format(
            "area map of 10 cities and 100 hinted roads %s against a fill: ratio %.2f (target <= 8) %s; %.2f heap "
            "allocations per frame",
            what, ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs);
    });
}
