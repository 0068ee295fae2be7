// A figure character's per-frame cost against its budget: its update (follow-up, queues, face values, gaze, lip
// sync, pose, physics, the model) with its draw, plus a touch hit test over 16 areas, measured as the engine frame
// with the figure minus the same frame without it, side by side in one run: `frame_pct` of a 22.2 ms frame
// (target under 1), and `allocs/frame` of the figure's part after warm-up (target 0).
#include "AllocationCount.h"
#include "content/build/FigureCharacters.h"
#include "engine/assets/TextAsset.h"
#include "engine/codec/Json.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 0.0222;

engine::AssetRef<engine::assets::TextAsset> Text(const std::string& name, const std::string& body) {
    return engine::AssetRef<engine::assets::TextAsset>::make(
        name, std::make_shared<engine::assets::TextAsset>(name, std::vector<std::uint8_t>(body.begin(), body.end())));
}

// Character 1's model with nine more touch areas, 16 in all.
std::string SixteenAreas(const std::string& moc) {
    engine::codec::Json model = *engine::codec::parseJson(moc);
    engine::codec::Json extra;
    for (const auto& d : model["drawables"])
        if (d["id"] == "D_REF.04") extra = d;
    for (int n = 5; n <= 13; ++n) {
        engine::codec::Json d = extra;
        d["id"] = "D_REF." + std::string(n < 10 ? "0" : "") + std::to_string(n);
        model["drawables"].push_back(d);
    }
    return model.dump();
}

struct Rig {
    engine::testkit::TestEngine t;
    L2DModel* model = nullptr;
    engine::Camera* cam = nullptr;
    std::int64_t now = 0;

    explicit Rig(bool withFigure) {
        engine::l2d::initialize();
        engine::SceneObject* camObj = engine::scene::createObject("cam");
        cam = camObj->addComponent<engine::Camera>();
        cam->orthographicSize = 1.6f;
        cam->nearClip = -10.0f;
        auto* render = camObj->addComponent<L2DRender>();
        if (!withFigure) return;
        const content::SampleFigure files = content::figureCharacter(1);
        engine::SceneObject* o = engine::scene::createObject("L2D1", camObj);
        model = o->addComponent<L2DModel>();
        model->mMocFile = Text("L2D1.moc", SixteenAreas(files.files.at("L2D1.moc")));
        model->mPhysicsFile = Text("p", files.files.at("L2D1.physics"));
        model->mPoseFile = Text("q", files.files.at("L2D1.pose"));
        model->mLipSyncFile = Text("t", files.files.at("L2D1_TALK.mtn"));
        for (const char* n : {"I01.mtn", "I02.mtn", "I03.mtn"}) model->mIdleMtnFilesAy.push_back(Text(n, files.files.at(n)));
        for (const char* n : {"F01.exp", "F02.exp"}) model->mExpFilesAy.push_back(Text(n, files.files.at(n)));
        FrameTask load = model->Load(render, true);
        while (load.MoveNext()) {
        }
        model->PlayExpression("F01.exp");
        model->BlushVal(0.5f);
        model->PlayTalk();
        model->FocusOn(0.5f, 0.2f);
        model->SetTrakcing(true, false, false);
    }
    void Frame() {
        now += 20;
        engine::l2d::setUserTimeMSec(now);
        t.step();
        if (model) {
            std::int32_t area = 0;
            benchmark::DoNotOptimize(model->GetTouchIndex(*cam, 360.0f, 700.0f, area));
        }
    }
};

// Both rigs step in turns, so that both see the same machine.
void BM_FigureFrame(benchmark::State& state) {
    Rig bare(false);
    Rig figure(true);
    for (int i = 0; i < 200; ++i) {
        bare.Frame();
        figure.Frame();
    }
    double bareSeconds = 0.0, figureSeconds = 0.0;
    std::uint64_t bareAllocs = 0, figureAllocs = 0;
    for (auto _ : state) {
        std::uint64_t a0 = bench_alloc::count();
        auto t0 = Clock::now();
        bare.Frame();
        auto t1 = Clock::now();
        std::uint64_t a1 = bench_alloc::count();
        figure.Frame();
        auto t2 = Clock::now();
        std::uint64_t a2 = bench_alloc::count();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        figureSeconds += std::chrono::duration<double>(t2 - t1).count();
        bareAllocs += a1 - a0;
        figureAllocs += a2 - a1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_pct"] = 100.0 * (figureSeconds - bareSeconds) / n / kFrameSeconds;
    state.counters["allocs/frame"] = (static_cast<double>(figureAllocs) - static_cast<double>(bareAllocs)) / n;
    state.counters["areas"] = static_cast<double>(figure.model->SensorList().size());
}
BENCHMARK(BM_FigureFrame)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
