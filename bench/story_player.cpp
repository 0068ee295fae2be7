// The story player. Three measures, each against its target:
// - the story frame with three actors on the stage, ten bubbles in the chat area and the newest line typing,
//   stepped whole and rendered at 720x1280 through the capture backend, against filling the same frame once with a
//   plain loop in the same loop: ratio (frame time / fill time) <= 6;
// - one advance that runs 2000 chained commands (a script at the event limit): under 10% of the 22.2 ms frame
//   budget (2.22 ms);
// - the heap allocations of one typed step of a line.
#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/TAvgData.h"
#include "data/TRoleData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "present/CameraEff.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The report lines in main divide by this value but also spell "22.2 ms" out in their text, so
// both change together.
constexpr double kBudgetMs = 22.2;

TAvgEvent Ev(EAvgEffType eff, std::vector<std::int32_t> p) {
    return TAvgEvent{0, static_cast<std::uint16_t>(eff), std::move(p)};
}
// The text id goes in twice, as third and fourth parameter: Line(11, 10) gives {11, 0, 10, 10, 0}.
TAvgEvent Line(std::int32_t actor, std::int32_t text) { return Ev(EAvgEffType::Talk, {actor, 0, text, text, 0}); }

// An id used again replaces its earlier text. The texts must be stored before Play starts the
// events that name them.
void Text(std::int32_t id, std::u16string text) {
    GData::mTextDataDic.insert_or_assign(id, TDemoTextData{id, std::move(text), 0});
}

// The player and its stage loaded from their layouts, with a cast of three named picture characters.
class StoryBench {
public:
    // With rendered false the capture backend is still made, but the engine's config is not
    // pointed at it.
    explicit StoryBench(bool rendered)
        : capture_(std::make_shared<engine::render::CaptureBackend>()), t_([&](engine::EngineConfig& c) {
              if (rendered) c.renderBackend = capture_;
              c.loadFont = true;
          }) {
        GData::ResetStore();
        UI_AvgMode::ResetState();
        ui_test::InstallLayouts(t_);
        // The layouts are installed before this, as both screens load from them. The && stops at
        // the first failure: the background's load is not even started when the player's fails,
        // and ok() then tells the benchmark to skip.
        ok_ = Run(UI_AvgMode::Inst()->LoadUI()) && Run(UI_AvgModeBg::Inst()->LoadUI());
        const char16_t* names[] = {u"Aki", u"Ben", u"Cleo"};
        // Ids 501 to 503 are the ones Play lists in actorAy, so the two places must agree.
        for (int i = 0; i < 3; ++i) {
            TCharStrData name;
            name.charID = static_cast<std::uint16_t>(501 + i);
            name.charName = names[i];
            GData::mCharStrDic.insert_or_assign(name.charID, name);
        }
        GData::mRoleData.roleName = u"Mira";
    }
    // Stop steps the engine, so it has to run here in the body, before the members are destroyed.
    // Benchmarks that return early after an error are cleaned up by the same path.
    ~StoryBench() {
        Stop();
        UI_AvgMode::ResetState();
        GData::ResetStore();
    }
    StoryBench(const StoryBench&) = delete;
    StoryBench& operator=(const StoryBench&) = delete;

    bool ok() const { return ok_; }
    engine::testkit::TestEngine& engine() { return t_; }
    UI_AvgMode& Avg() { return *UI_AvgMode::Inst(); }

    // Events are taken by value, so a caller can pass the same list again on every iteration and
    // keep its own copy.
    bool Play(std::vector<TAvgEvent> events) {
        TAvgData d;
        d.avgID = 77;
        d.initBgPicID = 1;
        d.actorAy = {501, 502, 503};
        d.avgEventAy = std::move(events);
        FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvgData(std::move(d), EAvgType::Crusade, 0));
        // The wait also ends once no frame task is left, so a start that fails is noticed without
        // using up all 300 steps. The second IsPlaying check tells that case from a real start.
        return t_.stepUntil([this] { return Avg().IsPlaying || FrameTaskManager::FrameTaskCount() == 0; }, 300) &&
               Avg().IsPlaying;
    }
    // Past the cool-down and the fade-in with the line typed out: the next tap advances.
    bool ReadyToAdvance() {
        if (!t_.stepUntil([this] { return Avg().BtnNextLockTick() <= 0.0f && !CameraEff::Inst()->IsEffing(); }, 200))
            return false;
        // An empty talk text means that no line is being typed, and there is nothing to complete.
        if (!Avg().TalkText().empty()) Avg().UpdateTalk(true);
        return true;
    }
    // Does nothing but a brief wait when no story is playing. Waiting for IsStoping as well keeps
    // the next Play from starting in the middle of a stop.
    void Stop() {
        if (UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying) UI_AvgMode::Inst()->StopAvg();
        t_.stepUntil([] { return !UI_AvgMode::Inst()->IsPlaying && !UI_AvgMode::Inst()->IsStoping(); }, 300);
    }

private:
    // The wait is on the count of all frame tasks, not on this task alone: another task still
    // alive would make it return false. It therefore suits loading, before a story runs.
    bool Run(FrameTask task) {
        FrameTaskManager::StartFrameTaskEx(std::move(task));
        return t_.stepUntil([] { return FrameTaskManager::FrameTaskCount() == 0; }, 300);
    }

    // Declared before t_ because members are built in this order, and the lambda given to t_ reads
    // capture_.
    std::shared_ptr<engine::render::CaptureBackend> capture_;
    engine::testkit::TestEngine t_;
    bool ok_ = false;
};

// A line long enough to go on typing through every measured frame.
std::u16string LongLine() {
    // Whole sentences of 69 characters are appended, so the text ends slightly over the limit: 58
    // of them make 4002.
    std::u16string s;
    while (s.size() < 4000) s += u"The wind turns at the old gate, and the lanterns sway over the road. ";
    return s;
}

void BM_StoryFrameAgainstFill(benchmark::State& state) {
    StoryBench b(state.range(0) != 0);
    if (!b.ok()) {
        state.SkipWithError("the story screens did not load");
        return;
    }
    // The number is built as one character from '0' + id, which holds only up to 9.
    for (int id = 1; id <= 9; ++id) Text(id, u"A line of the story, number " + std::u16string(1, char16_t(u'0' + id)));
    // With one step for each of the 400 iterations, a frame would have to type about ten
    // characters to use this text up.
    Text(10, LongLine());
    std::vector<TAvgEvent> events = {Ev(EAvgEffType::ShowActor, {10, 1, 0}), Ev(EAvgEffType::ShowActor, {11, 1, 1}),
                                     Ev(EAvgEffType::ShowActor, {12, 1, 2})};
    // The speakers cycle through the three actors shown above: 11, 12, 10, 11 and so on.
    for (int i = 1; i <= 9; ++i) events.push_back(Line(10 + i % 3, i));
    events.push_back(Line(11, 10));
    if (!b.Play(std::move(events))) {
        state.SkipWithError("the story did not start");
        return;
    }
    // Play leaves the first line up, so nine taps bring the tenth. Each tap waits for
    // ReadyToAdvance, which sees out the button's lock and the camera effect.
    for (int i = 1; i <= 9; ++i) {
        if (!b.ReadyToAdvance()) {
            state.SkipWithError("the story did not go on");
            return;
        }
        b.Avg().NextStepClick();
    }
    b.engine().step(5);
    // One chat object a line: the first and the nine tapped in. A different count, or a line
    // already finished, would mean measuring another scene than the one reported.
    if (b.Avg().ChatObjects().size() != 10 || b.Avg().TalkText().empty()) {
        state.SkipWithError("the tenth line is not typing");
        return;
    }
    bench::measureFramesAgainstFill(state, [&] { b.engine().step(); });
    // A 0 here means the line ran out during the run, so that some frames had no typing to do.
    state.counters["still_typing"] = b.Avg().TalkText().empty() ? 0.0 : 1.0;
}
// Arg 0 steps the same frames without drawing them.
BENCHMARK(BM_StoryFrameAgainstFill)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

void BM_TwoThousandChainedCommandsInOneAdvance(benchmark::State& state) {
    StoryBench b(false);
    if (!b.ok()) {
        state.SkipWithError("the story screens did not load");
        return;
    }
    Text(1, u"Before.");
    Text(2, u"After.");
    // A line, then commands that complete at once (an emotion, a stopped effect, a jump to the next event) up
    // to the event limit, then a line.
    std::vector<TAvgEvent> events = {Line(0, 1)};
    // Stops one short of the limit to leave room for the closing line, so the script holds exactly
    // kMaxEvent events.
    while (events.size() < TAvgData::kMaxEvent - 1) {
        // The size is the 0-based index of the event about to be added. At size 2 the jump becomes
        // event 3 and targets event 4; the last possible target is the closing line.
        const auto next = static_cast<std::int32_t>(events.size()) + 2;  // 1-based: the event after this one
        switch (events.size() % 3) {
            case 0: events.push_back(Ev(EAvgEffType::Emotion, {10, 0, 1, 1, 1, 1})); break;
            case 1: events.push_back(Ev(EAvgEffType::ParticleEffect, {0, 0})); break;
            default: events.push_back(Ev(EAvgEffType::GoToEvent, {next})); break;
        }
    }
    events.push_back(Line(0, 2));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Copying the script, starting it and typing out the first line all happen before the
        // clock is read, so only the tap is timed.
        if (!b.Play(events) || !b.ReadyToAdvance()) {
            state.SkipWithError("the story did not start");
            return;
        }
        const auto t0 = Clock::now();
        b.Avg().NextStepClick();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // The engine is not stepped between the tap and this check, so it passes only if the whole
        // chain ran inside the one call. NowStep counts from 1, hence the comparison with the
        // size.
        if (b.Avg().NowStep() != static_cast<std::int32_t>(events.size())) {
            state.SkipWithError("the advance did not reach the last line");
            return;
        }
        // Without this, IsPlaying would still be true and the next Play would return before its
        // own story had started.
        b.Stop();
    }
    state.counters["events"] = static_cast<double>(events.size());
}
// UseManualTime makes the library use the seconds given to SetIterationTime; without it the set-up
// of each story would count too.
BENCHMARK(BM_TwoThousandChainedCommandsInOneAdvance)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TypedStep(benchmark::State& state) {
    StoryBench b(false);
    if (!b.ok()) {
        state.SkipWithError("the story screens did not load");
        return;
    }
    Text(1, LongLine());
    if (!b.Play({Line(10, 1), Line(0, 1)})) {
        state.SkipWithError("the story did not start");
        return;
    }
    std::uint64_t allocations = 0;
    // UpdateTalk is called directly, with no engine step, so the count leaves out what the rest of
    // a frame allocates.
    for (auto _ : state) {
        const std::uint64_t before = bench_alloc::count();
        b.Avg().UpdateTalk(false);
        allocations += bench_alloc::count() - before;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["still_typing"] = b.Avg().TalkText().empty() ? 0.0 : 1.0;
}
BENCHMARK(BM_TypedStep)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const std::string name = run.benchmark_name();
        if (name.find("FrameAgainstFill") != std::string::npos) {
            const double allocs = bench::counter(run, "allocs_per_frame");
            // ArgName puts its label into the argument string, so the drawn run reads "rendered:1"
            // and not "1". The undrawn run has no fill target and is given as a share of the frame
            // budget.
            if (run.run_name.args != "rendered:1")
                return bench::format(
                    "story frame, not drawn: %.3f ms, %.2f%% of the 22.2 ms budget; %.1f heap "
                    "allocations per frame",
                    bench::counter(run, "frame_ms"), bench::counter(run, "frame_ms") / kBudgetMs * 100.0, allocs);
            const double ratio = bench::counter(run, "ratio");
            return bench::format(
                "story frame (three actors, ten bubbles, typing) against a fill: ratio %.2f "
                "(target <= 6) %s; %.1f heap allocations per frame",
                ratio, ratio <= 6.0 ? "holds" : "MISSED", allocs);
        }
        if (name.find("Chained") != std::string::npos) {
            // The time comes in the unit the benchmark was registered with, milliseconds here;
            // another unit there would falsify the share. A tap of 1.11 ms gives 5%.
            const double ms = run.GetAdjustedRealTime();
            const double share = ms / kBudgetMs * 100.0;
            return bench::format(
                "2000 chained commands in one advance: %.3f ms, %.2f%% of the 22.2 ms frame "
                "(target < 10%%) %s",
                ms, share, share < 10.0 ? "holds" : "MISSED");
        }
        // Whatever matched neither name above ends here, so a new benchmark needs its own branch
        // before this line.
        return bench::format("one typed step: %.1f heap allocations", bench::counter(run, "allocs_per_step"));
    });
}
