// The sample figure's costs, each against the budget it must keep:
//  - update and draw list: three motion queues (an idle, the looping talk motion, an expression), physics and
//    pose, the model's update and its draw list, as a figure does once per frame: `frame_pct` of a 22.2 ms frame
//    (target under 2), with `allocs/frame` 0 after warm-up;
//  - rasterising the figure full height on the 720 × 1280 screen against a plain fill of that frame, timed in
//    the same run: `x_fill` (target at most 4);
//  - a point query over 64 sensor polygons beside 10,000 other scene objects, and beside none, timed in the same
//    run: `x_alone` (about 1) and `frame_pct` (target under 0.1).
#include "HeadlessEngine.h"
#include "TargetLines.h"
#include "content/build/FigureContent.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Physics.h"
#include "engine/l2d/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
// Budget the frame_pct counters are measured against: 0.000444 s of work per frame reads as 100 ×
// 0.000444 / 0.0222 = 2 percent.
constexpr double kFrameSeconds = 0.0222;

// The sample figure with its motions, as a figure component holds it.
struct Figure {
    // Filled by its member initializer before the constructor body runs, which reads the texture,
    // model and motion files out of it.
    content::SampleFigure files = content::makeSampleFigure();
    AssetRef<render::Texture2D> texture;
    std::unique_ptr<l2d::Model> model;
    std::shared_ptr<l2d::Motion> idle, talk;
    std::shared_ptr<l2d::Expression> face;
    std::unique_ptr<l2d::Physics> physics;
    std::unique_ptr<l2d::Pose> pose;
    l2d::MotionQueue main, lipSync, expression;

    Figure() {
        l2d::initialize();
        auto tex = render::Texture2D::create(files.texture.width, files.texture.height, 4, false);
        tex->loadRawData(files.texture.rgba.data(), files.texture.rgba.size());
        texture = AssetRef<render::Texture2D>::make("figure", tex);
        model = l2d::Model::load(files.files.at(content::kSampleFigureModel));
        model->setTexture(0, texture);
        idle = l2d::Motion::load(files.files.at("I01.mtn"));
        idle->setLoop(true);
        talk = l2d::Motion::load(files.files.at(content::kSampleFigureTalk));
        talk->setLoop(true);
        face = l2d::Expression::load(files.files.at("F01.exp"));
        physics = l2d::Physics::load(files.files.at(content::kSampleFigurePhysics));
        pose = l2d::Pose::load(files.files.at(content::kSampleFigurePose));
        // Full height on the 720 × 1280 screen, one world unit a pixel: the canvas's 1.5 aspect at 1280 tall.
        const float w = model->canvasWidth();
        const float h = model->canvasHeight();
        Mat4 local;
        // Maps canvas pixels, y downwards from the top left, to a centred space with y upwards: x
        // from 0..w to -1..1, y from 0..h to h/w..-h/w. Both axes divide by w, so the figure keeps
        // its proportions.
        local.m = {2 / w, 0, 0, 0, 0, -2 / w, 0, 0, 0, 0, -1, 0, -1, h / w, 0, 1};
        const float half = 1280.0f / (2.0f * h / w);
        // The scaling applies after local. With h/w = 1.5, half is 1280 / 3 = 426.67, so the top
        // edge lands at 1.5 × 426.67 = 640, the camera's orthographicSize in the benchmarks below.
        model->setMatrix(Mat4::scaling({half, half, 1}) * local);
        // update() opens with loadParams(), so a saved set has to exist before the first frame.
        model->saveParams();
        main.start(idle);
        lipSync.start(talk);
        expression.start(face);
    }

    // One frame of the figure, without its draw.
    void update(std::int64_t ms) {
        // Set before any queue is applied, so that the whole frame works from one time. The caller
        // owns this clock and moves it on.
        l2d::setUserTimeMSec(ms);
        // Goes back to the parameters saved after the main motion of the previous frame, which
        // drops what the expression, lip sync, pose and physics then added.
        model->loadParams();
        main.apply(*model);
        // Saved here, between the main motion and the layers above it. Saved any later, the
        // expression's changes would be carried into the next frame and pile up.
        model->saveParams();
        expression.apply(*model);
        lipSync.apply(*model);
        pose->apply(*model);
        // Physics follows the queues and the pose because it responds to the parameters they have
        // set; update() comes last and works out the model from the final values.
        physics->apply(*model);
        model->update();
    }
};

// Runs a callback in a camera's after-render event, where a figure draws.
class AfterRender : public Component {
    ENGINE_COMPONENT(AfterRender, Component)

public:
    std::function<void()> run;

private:
    void onPostRender(Camera&) override {
        // An unset run is skipped, since calling an empty std::function throws. The component
        // exists for a moment before its callback is assigned.
        if (run) run();
    }
};

// Keeps the items of the last list it was given (the figure's, drawn after the camera's own).
class KeepLastList : public render::Backend {
public:
    void beginFrame(const render::FrameTarget&) override {}
    void drawList(const render::CameraView& view, std::span<const render::DrawItem* const> items) override {
        last.clear();
        // Items are copied by value, so the list can still be drawn after the engine's frame is
        // over.
        for (const render::DrawItem* item : items) last.push_back(*item);
        this->view = view;
    }
    void endFrame() override {}
    std::vector<render::DrawItem> last;
    render::CameraView view;
};

// Times only the callback's work, not the whole engine step: the counters come from spent and
// counted, while the library's own time column covers all of engine.step.
void BM_FigureUpdateAndDrawList(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    Figure figure;
    SceneObject* cam = scene::createObject("cam");
    // Orthographic size is half the visible height, so 640 shows 1280 world units, one for each
    // pixel of a 1280 tall screen.
    cam->addComponent<Camera>()->orthographicSize = 640;
    auto* after = cam->addComponent<AfterRender>();
    std::int64_t ms = 0;
    Clock::duration spent{};
    long long counted = 0;
    bool measuring = false;
    // Holds the locals by reference, so they must stay alive for as long as the engine steps.
    after->run = [&] {
        // The allocation counter is read outside the clock's span on both sides, so reading it
        // adds nothing to the measured time.
        const long long before = bench::g_allocations.load();
        const Clock::time_point start = Clock::now();
        figure.update(ms);
        figure.model->draw();
        spent += Clock::now() - start;
        if (measuring) counted += bench::g_allocations.load() - before;
        // The figure's own clock moves 22 ms a call, whatever the engine's step. It isn't reset
        // after warm-up, so measuring starts at 200 × 22 = 4400 ms with the motions already under
        // way.
        ms += 22;
    };
    for (int i = 0; i < 200; ++i) engine.step(20'000);  // warm-up: every storage at its steady size
    // Drops the warm-up's time; its allocations were never counted, because measuring was still
    // false.
    spent = {};
    measuring = true;
    for (auto _ : state) engine.step(20'000);
    // Dividing by iterations holds because the one camera runs the callback once per step.
    const double perFrame = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["frame_pct"] = 100.0 * perFrame / kFrameSeconds;
    state.counters["allocs/frame"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
}

// Captures the draw list of one engine frame, then rasterises that same list again in each
// iteration, so neither the engine nor the figure's update enters the timing.
void BM_FigureRasterAgainstPlainFill_720x1280(benchmark::State& state) {
    // Shared with the engine's config, so the captured list and view can be read here after the
    // step.
    auto keep = std::make_shared<KeepLastList>();
    EngineConfig config = bench::headlessConfig();
    config.renderBackend = keep;
    Engine engine(std::move(config));
    Figure figure;
    SceneObject* cam = scene::createObject("cam");
    cam->addComponent<Camera>()->orthographicSize = 640;
    cam->addComponent<AfterRender>()->run = [&] {
        figure.update(1000);
        figure.model->draw();
    };
    engine.step(20'000);
    const std::vector<render::DrawItem> items = keep->last;
    std::vector<const render::DrawItem*> list;
    // The pointers refer to elements of items, which is const and so can't reallocate beneath
    // them.
    for (const render::DrawItem& i : items) list.push_back(&i);
    // The plain fill: one white quad over the whole frame.
    render::DrawItem fill;
    const Color32 white{255, 255, 255, 255};
    // The quad spans 720 × 1280 world units around the origin. A half height of 640 at 720:1280
    // gives a half width of 360, so it meets the screen's edges exactly.
    fill.vertices = {{{-360, -640, 0}, {0, 0}, white},
                     {{-360, 640, 0}, {0, 1}, white},
                     {{360, 640, 0}, {1, 1}, white},
                     {{360, -640, 0}, {1, 0}, white}};
    fill.indices = {0, 1, 2, 0, 2, 3};
    // Both draws use the captured camera view, so figure and fill go through the same transform.
    const render::CameraView view = keep->view;
    render::Rasterizer raster;
    Clock::duration figureTime{};
    Clock::duration fillTime{};
    for (auto _ : state) {
        // Starting the frame comes before the first clock read, so its cost falls on neither side
        // of the ratio.
        raster.begin(720, 1280);
        Clock::time_point start = Clock::now();
        raster.draw(view, list);
        figureTime += Clock::now() - start;
        start = Clock::now();
        raster.draw(view, fill);
        fillTime += Clock::now() - start;
    }
    // Both totals cover the same iterations, so they divide directly: 6 ms of figure against 2 ms
    // of fill gives 3.
    state.counters["x_fill"] =
        std::chrono::duration<double>(figureTime).count() / std::chrono::duration<double>(fillTime).count();
    // Shows that the figure really drew something; an empty list would make x_fill look very good.
    state.counters["items"] = static_cast<double>(items.size());
}

// An eight-point outline around (x, y).
std::vector<float> octagon(float x, float y, float r) {
    // Holds x, y pairs one after the other, 16 floats in all. The step of 0.785398 is a quarter of
    // pi, and the first point is (x + r, y).
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        out.push_back(x + r * std::cos(a));
        out.push_back(y + r * std::sin(a));
    }
    return out;
}

void BM_SensorQueryBesideOtherObjects(benchmark::State& state) {
    constexpr int kUi = 5;
    Engine engine(bench::headlessConfig());
    for (int i = 0; i < 64; ++i) {
        SceneObject* o = scene::createObject("sensor");
        o->setLayer(kUi);
        // The sensors form an 8 × 8 grid 40 apart. With a radius of 25, neighbouring outlines
        // overlap.
        o->addComponent<PolygonCollider2D>()->setPoints(
            octagon(static_cast<float>(i % 8) * 40.0f, static_cast<float>(i / 8) * 40.0f, 25.0f), Mat4::identity());
    }
    std::vector<Collider2D*> found;
    // Has room for a hit on each of the 64 sensors.
    found.reserve(64);
    auto query = [&] {
        Clock::duration spent{};
        for (int k = 0; k < 64; ++k) {
            // Each point lies 3 right of and 2 below a sensor's centre: k = 9 gives (43, 38)
            // beside the centre (40, 40). That is inside its own octagon and more than 25 from
            // other centres, so one sensor is hit.
            const Vec2 p{static_cast<float>(k % 8) * 40.0f + 3.0f, static_cast<float>(k / 8) * 40.0f - 2.0f};
            const Clock::time_point start = Clock::now();
            // The mask picks layer 5 alone, 1 << 5 = 32.
            physics2d::overlapPointAll(p, found, 1 << kUi);
            spent += Clock::now() - start;
            benchmark::DoNotOptimize(found.data());
        }
        return spent;
    };
    Clock::duration alone{};
    Clock::duration beside{};
    std::vector<SceneObject*> others;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration's objects must be gone before the alone query. They are destroyed
        // at once because no engine step runs in this loop.
        for (SceneObject* o : others) scene::destroyImmediate(o);
        others.clear();
        state.ResumeTiming();
        alone += query();
        state.PauseTiming();
        for (int i = 0; i < 10'000; ++i) others.push_back(scene::createObject("other"));
        state.ResumeTiming();
        beside += query();
    }
    const double perQuery =
        std::chrono::duration<double>(beside).count() / static_cast<double>(state.iterations() * 64);
    state.counters["frame_pct"] = 100.0 * perQuery / kFrameSeconds;
    // Both sides ran the same number of queries, so the totals compare without dividing.
    state.counters["x_alone"] =
        std::chrono::duration<double>(beside).count() / std::chrono::duration<double>(alone).count();
}

BENCHMARK(BM_FigureUpdateAndDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FigureRasterAgainstPlainFill_720x1280)->Unit(benchmark::kMillisecond);
// Twenty iterations of 64 points make 1280 timed queries for each side.
BENCHMARK(BM_SensorQueryBesideOtherObjects)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string name = run.benchmark_name();
        // Matched by prefix because the library adds settings to the name, such as /iterations:20.
        if (name.starts_with("BM_FigureUpdateAndDrawList")) {
            const double pct = bench::counter(run, "frame_pct"), allocs = bench::counter(run, "allocs/frame");
            return bench::format(
                "figure update + draw list: %.3f%% of a frame (target < 2) %s; %.2g allocs/frame (target 0) %s", pct,
                bench::verdict(pct < 2.0), allocs, bench::verdict(allocs == 0.0));
        }
        if (name.starts_with("BM_FigureRaster")) {
            const double fill = bench::counter(run, "x_fill");
            return bench::format("figure raster at 720x1280: %.2fx a plain fill (target <= 4) %s", fill,
                                 bench::verdict(fill <= 4.0));
        }
        if (name.starts_with("BM_SensorQuery")) {
            const double pct = bench::counter(run, "frame_pct");
            return bench::format("sensor query beside 10000 objects: %.2fx alone, %.4f%% of a frame (target < 0.1) %s",
                                 bench::counter(run, "x_alone"), pct, bench::verdict(pct < 0.1));
        }
        return {};
    });
}
