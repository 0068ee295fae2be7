// Decoding one 720x1280 frame of an Ogg Theora clip (the picture packet, then the colour conversion into the
// texture's bytes) against a plain fill of a frame of that size, side by side in one run. The clip is the sample
// content's moving colour at portrait size, encoded before the measurement; the clip starts over when it ends.

#include "AllocationCount.h"
#include "FrameAgainstFill.h"
#include "Quick.h"
#include "TargetLines.h"
#include "content/build/VideoContent.h"
#include "engine/video/TheoraClip.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

void BM_DecodeFrame720x1280(benchmark::State& state) {
    const engine::codec::Bytes file = content::SampleClip({720, 1280, 15, 30}, 440.0f);
    std::string error;
    std::unique_ptr<engine::video::TheoraClip> clip = engine::video::TheoraClip::open(file, error);
    if (!clip) {
        state.SkipWithError(("the clip does not open: " + error).c_str());
        return;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(clip->width()) * clip->height() * 4);
    bench::measureFramesAgainstFill(state,
                                    [&] {
                                        if (!clip->next(error)) {
                                            clip->rewind();
                                            clip->next(error);
                                        }
                                        clip->toRgba(rgba);
                                        benchmark::DoNotOptimize(rgba.data());
                                    },
                                    bench::NoPreparation{}, {720, 1280});
}
BENCHMARK(BM_DecodeFrame720x1280)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// Set from three runs here (the file gave none): a frame decoded within 16 plain fills (12.04 to 12.10).
constexpr double kDecodeTarget = 16.0;

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        return bench::format(
            "a 720x1280 Theora frame decoded against a plain fill: ratio %.2f (target <= %g) %s; %.2f heap "
            "allocations a frame (target 0) %s",
            ratio, kDecodeTarget, bench::verdict(ratio <= kDecodeTarget), allocs, bench::verdict(allocs == 0.0));
    });
}
