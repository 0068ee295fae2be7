// The trigger contacts of one fixed step: 200 trigger bodies moving among 200 static boxes (a battle field at its
// busiest), a tenth of them fast enough to be swept, with a component counting the enters and exits. Target: the
// step under 2% of a 22.2 ms frame (45 frames per second), reported as `frame_pct` (the step's mean time as a
// percentage of 22.2 ms), with no heap allocation per step (`allocs/step`). Beside it, in the same run, a plain
// loop that compares every body with every box by centre distance: what the pairs cost without the system, so
// that `frame_pct` can be read against the machine's state at the time.
#include "HeadlessEngine.h"
#include "TargetLines.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Triggers.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

constexpr int kBodies = 200;
constexpr int kBoxes = 200;
constexpr double kFrameSeconds = 0.0222;

class ContactCount : public Component {
    ENGINE_COMPONENT(ContactCount, Component)

public:
    int contacts = 0;

private:
    void onTriggerEnter(Collider&) override { ++contacts; }
    void onTriggerExit(Collider&) override { ++contacts; }
};

struct Field {
    std::vector<Transform*> bodies;
    std::vector<Vec3> velocity;
    std::vector<Vec3> boxes;
    float time = 0.0f;

    Field() {
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject* o = scene::createObject("box");
            const Vec3 p{static_cast<float>(i % 20) * 2.0f, static_cast<float>(i / 20) * 2.0f, 0.0f};
            o->transform().setLocalPosition(p);
            o->addComponent<BoxCollider>();
            boxes.push_back(p);
        }
        for (int i = 0; i < kBodies; ++i) {
            SceneObject* o = scene::createObject("body");
            o->transform().setLocalPosition({static_cast<float>(i % 40), static_cast<float>(i % 20), 0.0f});
            o->addComponent<RigidBody>()->isKinematic = true;
            BoxCollider* c = o->addComponent<BoxCollider>();
            c->isTrigger = true;
            c->size = {0.5f, 0.5f, 0.5f};
            o->addComponent<ContactCount>();
            bodies.push_back(&o->transform());
            const float speed = i % 10 == 0 ? 3.0f : 0.15f;  // fast ones cross a box in one step
            velocity.push_back({speed * std::cos(static_cast<float>(i)), speed * std::sin(static_cast<float>(i)), 0});
        }
    }

    // Moves every body, bouncing off the field's edges.
    void move() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Vec3 p = bodies[i]->localPosition() + velocity[i];
            if (p.x < -1.0f || p.x > 39.0f) velocity[i].x = -velocity[i].x;
            if (p.y < -1.0f || p.y > 19.0f) velocity[i].y = -velocity[i].y;
            bodies[i]->setLocalPosition(p);
        }
    }
};

using Clock = std::chrono::steady_clock;

void BM_TriggerStep_200Bodies200Boxes(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    Field field;
    engine.step(20'000);
    physics::TriggerSystem& triggers = physics::triggers();
    for (int i = 0; i < 2000; ++i) {  // the storage grows to its steady size
        field.move();
        triggers.step();
    }
    const long long before = bench::g_allocations.load();
    Clock::duration spent{};
    std::size_t contacts = 0;
    for (auto _ : state) {
        field.move();
        const Clock::time_point start = Clock::now();
        triggers.step();
        spent += Clock::now() - start;
        contacts += triggers.contactCount();
    }
    // Read before the counters are written: their map allocates.
    const long long allocations = bench::g_allocations.load() - before;
    const double perStep = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["frame_pct"] = 100.0 * perStep / kFrameSeconds;
    state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["contacts/step"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}

// Every body against every box by centre distance, nothing else.
void BM_PlainPairLoop_200x200(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    Field field;
    std::vector<Vec3> at(kBodies);
    Clock::duration spent{};
    for (auto _ : state) {
        field.move();
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = field.bodies[i]->position();
        const Clock::time_point start = Clock::now();
        int near = 0;
        for (const Vec3& b : at) {
            for (const Vec3& s : field.boxes) near += (b - s).sqrMagnitude() < 0.5625f ? 1 : 0;
        }
        benchmark::DoNotOptimize(near);
        spent += Clock::now() - start;
    }
    const double perStep = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["frame_pct"] = 100.0 * perStep / kFrameSeconds;
}

BENCHMARK(BM_TriggerStep_200Bodies200Boxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPairLoop_200x200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        if (!run.benchmark_name().starts_with("BM_TriggerStep")) return {};
        // A fixed step is the frame's: its allocations are the frame's.
        return bench::frameShareAndAllocationsLine("trigger step of 200 bodies among 200 boxes",
                                                   bench::counter(run, "frame_pct"), 2.0,
                                                   bench::counter(run, "allocs/step"));
    });
}
