// One frame of 20 battle effects playing at once: 10 looping effects attached to a moving world object (the
// status and gauge effects of a full field) and 10 effects of skill timelines that live until destroyed, each a
// particle system with its renderer, moved every frame so that their sort orders are applied to their renderers.
// Then a steady battle field: twelve stand-in fighters from the sample model bundle looping their rests, with
// twenty of the sample effect bundle's lasting effects on them. Targets: no heap allocation in a steady frame of
// either (`allocs/frame`); the frame's time is reported as `frame_pct` of a 22.2 ms frame, the field's next to an
// empty engine frame of the same run (`empty_us`).
#include "HeadlessEngine.h"
#include "StandInField.h"
#include "TargetLines.h"
#include "engine/assets/Prefab.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "present/EffectItem.h"
#include "present/EffectManager.h"
#include "present/WorldObject2D.h"
#include "res/MMS.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrameSeconds = 0.0222;
constexpr int kLooping = 10;
constexpr int kTimeline = 10;

AssetRef<> EffectTemplate(const std::string& name) {
    const std::string json = R"({"format":"layout/1","root":{"name":")" + name +
                             R"(","components":[{"type":"ParticleSystem","duration":1,"loop":true,"rate":20,)"
                             R"("startLifetime":0.8,"maxParticles":32},{"type":"ParticleRenderer"}],)"
                             R"("children":[{"name":"Glow","components":[{"type":"ParticleRenderer"}]}]}})";
    std::string error;
    return AssetRef<assets::Prefab>::make(name, assets::Prefab::parse(name, json, error));
}

void BM_TwentyEffectsSteadyFrame(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    MMS::Inst()->SetParticle("EFstatus", EffectTemplate("EFstatus"));
    MMS::Inst()->SetParticle("EFskill", EffectTemplate("EFskill"));
    SceneObject* field = scene::createObject("Field");
    std::vector<WorldObject2D*> owners;
    std::vector<EffectItem*> items;
    for (int i = 0; i < kLooping; ++i) {
        SceneObject* stand = scene::createObject("Stand", field);
        auto* owner = stand->addComponent<WorldObject2D>();
        owners.push_back(owner);
        items.push_back(EffectManager::PlayEft("status", &stand->transform(), nullptr, owner, ERenderLayer::HitEff));
    }
    for (int i = 0; i < kTimeline; ++i) {
        TEffectPlayInfo info;
        info.effectName = u"skill";
        info.parent = &field->transform();
        info.SyncOrder = true;
        info.startPos = {static_cast<float>(i), 0.0f, 0.0f};
        EffectManager::PlayEft(info);
    }
    for (EffectItem* item : scene::findObjectsOfType<EffectItem>())
        if (!item->mIsLoop) items.push_back(item);
    float y = 0.0f;
    auto frame = [&] {
        y = y > 5.0f ? -5.0f : y + 0.01f;
        for (EffectItem* item : items) item->PositionLocal({item->PositionLocal().x, y, 0.0f});
        engine.step(20'000);
    };
    for (int i = 0; i < 200; ++i) frame();  // particle storage grows to its steady size
    const long long before = bench::g_allocations.load();
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        spent += std::chrono::steady_clock::now() - start;
    }
    const long long allocations = bench::g_allocations.load() - before;
    const double perFrame = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["effects"] = static_cast<double>(items.size());
    state.counters["frame_pct"] = 100.0 * perFrame / kFrameSeconds;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TwelveModelsTwentyEffectsSteadyFrame(benchmark::State& state) {
    engine::testkit::TestEngine t;
    t.setDelta(22'222);
    t.step(10);
    constexpr int kEmptyFrames = 2000;
    auto start = std::chrono::steady_clock::now();
    t.step(kEmptyFrames);
    const double emptyMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kEmptyFrames;

    bench::StandInField field(t);
    if (!field.Ready()) {
        state.SkipWithError("the stand-in field could not be built");
        return;
    }
    // Three rests of every fighter: each timeline player and clip has been used and recycled.
    t.step(150);
    const long long before = bench::g_allocations.load();
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        start = std::chrono::steady_clock::now();
        t.step();
        spent += std::chrono::steady_clock::now() - start;
    }
    const long long allocations = bench::g_allocations.load() - before;
    const double perFrame =
        std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(state.iterations());
    state.counters["models"] = static_cast<double>(field.Models().size());
    state.counters["effects"] = field.Effects();
    state.counters["weapon_glows"] = bench::StandInField::AllEffects() - field.Effects();
    state.counters["clips"] = field.PlayingClips();
    state.counters["empty_us"] = emptyMicros;
    state.counters["frame_pct"] = 100.0 * perFrame / (kFrameSeconds * 1e6);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_TwentyEffectsSteadyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(bench::repetitions(3));
BENCHMARK(BM_TwelveModelsTwentyEffectsSteadyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(bench::repetitions(3));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const double allocs = bench::counter(run, "allocs/frame");
        const double pct = bench::counter(run, "frame_pct");
        if (run.benchmark_name().starts_with("BM_TwentyEffectsSteadyFrame"))
            return bench::format(
                "20 effects: %.2f allocations per steady frame (target 0) %s, %.3f %% of a 22.2 ms frame", allocs,
                bench::verdict(allocs == 0.0), pct);
        return bench::format(
            "%.0f models (%.0f playing their rest's clip) and %.0f effects (and %.0f weapon glows): %.2f allocations "
            "per steady frame (target 0) %s, %.3f %% of a 22.2 ms frame (empty engine frame %.2f us)",
            bench::counter(run, "models"), bench::counter(run, "clips"), bench::counter(run, "effects"),
            bench::counter(run, "weapon_glows"), allocs, bench::verdict(allocs == 0.0), pct,
            bench::counter(run, "empty_us"));
    });
}
