// A figure character's per-frame cost against its budget: its update (follow-up, queues, face values, gaze, lip
// sync, pose, physics, the model) with its draw, plus a touch hit test over 16 areas, measured as the engine frame
// with the figure minus the same frame without it, side by side in one run: `frame_pct` of a 22.2 ms frame
// (target under 1), and `allocs/frame` of the figure's part after warm-up (target 0).
#include "AllocationCount.h"
#include "TargetLines.h"
#include "app/FrameTaskManager.h"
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

// Copies the string's bytes into a text asset, so body need not outlive the call.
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
    // Adds D_REF.05 to D_REF.13, with a zero in front of single digits to keep the ids two digits
    // wide.
    for (int n = 5; n <= 13; ++n) {
        // Each copy keeps the shape of D_REF.04 and changes only the id, so the added areas lie on
        // top of one another.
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
        // Both kinds of rig get the same camera and L2DRender, so what differs between them is the
        // figure. A null model marks the bare rig from here on.
        if (!withFigure) return;
        const content::SampleFigure files = content::figureCharacter(1);
        engine::SceneObject* o = engine::scene::createObject("L2D1", camObj);
        model = o->addComponent<L2DModel>();
        model->mMocFile = Text("L2D1.moc", SixteenAreas(files.files.at("L2D1.moc")));
        model->mPhysicsFile = Text("p", files.files.at("L2D1.physics"));
        model->mPoseFile = Text("q", files.files.at("L2D1.pose"));
        model->mLipSyncFile = Text("t", files.files.at("L2D1_TALK.mtn"));
        for (const char* n : {"I01.mtn", "I02.mtn", "I03.mtn"})
            model->mIdleMtnFilesAy.push_back(Text(n, files.files.at(n)));
        for (const char* n : {"F01.exp", "F02.exp"}) model->mExpFilesAy.push_back(Text(n, files.files.at(n)));
        // Loading runs as a frame task, so it moves forward only while the engine steps; the loop
        // below allows it up to 50 steps.
        FrameTaskManager::StartFrameTaskEx(model->Load(render, true));
        for (int i = 0; i < 50 && !model->Loaded(); ++i) t.step();
        // Face, blush, talk and gaze are set once the loading loop has ended, so the measured
        // frames carry their cost too.
        model->PlayExpression("F01.exp");
        model->BlushVal(0.5f);
        model->PlayTalk();
        model->FocusOn(0.5f, 0.2f);
        model->SetTrakcing(true, false, false);
    }
    void Frame() {
        now += 20;
        // The figure's clock is set before the step that uses it, and moves 20 ms a frame.
        engine::l2d::setUserTimeMSec(now);
        t.step();
        if (model) {
            std::int32_t area = 0;
            // Only the rig with a figure runs the hit test, so its cost stays in the difference.
            // DoNotOptimize keeps the otherwise unused result from being dropped.
            benchmark::DoNotOptimize(model->GetTouchIndex(*cam, 360.0f, 700.0f, area));
        }
    }
};

struct Block {
    // Totals for the whole block, not per frame.
    double seconds = 0.0;
    std::uint64_t allocs = 0;
    std::size_t areas = 0;
};

// One engine runs at a time: a block of frames without the figure and one with it, in turns.
Block Measure(bool withFigure, int frames) {
    // Built anew for each block and destroyed on return, so the next block's engine starts after
    // this one has ended.
    Rig rig(withFigure);
    // Warm-up: 100 frames, or 2 s of the figure's clock, before either counter is read.
    for (int i = 0; i < 100; ++i) rig.Frame();
    Block b;
    const std::uint64_t a0 = bench_alloc::count();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) rig.Frame();
    b.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    b.allocs = bench_alloc::count() - a0;
    b.areas = rig.model ? rig.model->SensorList().size() : 0;
    return b;
}

void BM_FigureFrame(benchmark::State& state) {
    constexpr int kFrames = 1000;
    // Despite its name, blocks counts frames: it grows by 1000 an iteration and reaches 5000 after
    // five.
    double bare = 0.0, figure = 0.0, bareAllocs = 0.0, figureAllocs = 0.0, areas = 0.0, blocks = 0.0;
    for (auto _ : state) {
        const Block b = Measure(false, kFrames);
        const Block f = Measure(true, kFrames);
        bare += b.seconds;
        figure += f.seconds;
        // Converted to double before the subtraction below, so a bare run with more allocations
        // gives a negative number instead of wrapping round.
        bareAllocs += static_cast<double>(b.allocs);
        figureAllocs += static_cast<double>(f.allocs);
        areas = static_cast<double>(f.areas);
        blocks += kFrames;
    }
    // With 1.0 s bare and 1.5 s with the figure over 5000 frames, the figure costs 0.0001 s a
    // frame, about 0.45 percent.
    state.counters["frame_pct"] = 100.0 * (figure - bare) / blocks / kFrameSeconds;
    state.counters["allocs/frame"] = (figureAllocs - bareAllocs) / blocks;
    state.counters["areas"] = areas;
}
// Each iteration builds two rigs and steps 1100 frames in each, warm-up included, so five
// iterations come to 11,000 frames besides loading.
BENCHMARK(BM_FigureFrame)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        return bench::frameShareAndAllocationsLine("a figure character's frame beside the same frame without it",
                                                   bench::counter(run, "frame_pct"), 1.0,
                                                   bench::counter(run, "allocs/frame"));
    });
}
