// One frame of 20 battle effects playing at once: 10 looping effects attached to a moving world object (the
// status and gauge effects of a full field) and 10 effects of skill timelines that live until destroyed, each a
// particle system with its renderer, moved every frame so that their sort orders are applied to their renderers.
// Target: no heap allocation in a steady frame (`allocs/frame`), and the frame's time reported as `frame_pct` of a
// 22.2 ms frame.
#include "HeadlessEngine.h"
#include "battle/WorldObject2D.h"
#include "battle/view/EffectItem.h"
#include "battle/view/EffectManager.h"
#include "engine/assets/Prefab.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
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

BENCHMARK(BM_TwentyEffectsSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
