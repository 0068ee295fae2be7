#pragma once

// The one-line verdicts of a benchmark program: after Google Benchmark's table, one line per run that states the
// measured ratio next to its target, so that a run on a noisy machine is read at a glance and medians are easy to
// collect (a benchmark repeated with Repetitions gets the line of its median). Each program says which runs get a
// line and what it reads.

#include "Quick.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Run = benchmark::BenchmarkReporter::Run;

// A user counter of a run, 0 when it has none.
inline double counter(const Run& run, const char* key) {
    const auto it = run.counters.find(key);
    return it != run.counters.end() ? static_cast<double>(it->second) : 0.0;
}

// The line of one run, or "" for a run that has none.
using TargetLine = std::function<std::string(const Run&)>;

class TargetLineReporter : public benchmark::ConsoleReporter {
public:
    explicit TargetLineReporter(TargetLine line) : line_(std::move(line)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // A repeated benchmark is read by its median; a single run by itself.
            const bool repeated = run.repetitions > 1;
            if (repeated ? run.run_type != Run::RT_Aggregate || run.aggregate_name != "median"
                         : run.run_type != Run::RT_Iteration)
                continue;
            std::string line = line_(run);
            if (!line.empty()) lines_.push_back(std::move(line));
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string& line : lines_) std::printf("%s\n", line.c_str());
    }

private:
    TargetLine line_;
    std::vector<std::string> lines_;
};

// The program's main: the benchmarks, then their lines.
inline int runWithTargetLines(int argc, char** argv, TargetLine line) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TargetLineReporter reporter(std::move(line));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// A target's verdict, the word scripts/bench reads.
inline const char* verdict(bool holds) { return holds ? "holds" : "MISSED"; }

// printf into a std::string, for the lines.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[320] = {};
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// The line of a screen benchmark run against a plain fill: its ratio against the fill's target and its heap
// allocations per frame against none.
inline std::string ratioAndAllocationsLine(const Run& run, double maxRatio) {
    const double ratio = counter(run, "ratio");
    const double allocs = counter(run, "allocs_per_frame");
    return format("%s: ratio %.2f (target <= %g) %s; %.3g heap allocations per frame (target 0) %s",
                  run.run_name.function_name.c_str(), ratio, maxRatio, ratio <= maxRatio ? "holds" : "MISSED", allocs,
                  allocs == 0.0 ? "holds" : "MISSED");
}

// The line of a run held to a share of the 22.2 ms frame (under maxPct per cent) and to no heap allocation a frame.
inline std::string frameShareAndAllocationsLine(const std::string& what, double pct, double maxPct, double allocs) {
    return format("%s: %.3f %% of a 22.2 ms frame (target under %g) %s; %.3g heap allocations a frame (target 0) %s",
                  what.c_str(), pct, maxPct, verdict(pct < maxPct), allocs, verdict(allocs == 0.0));
}

}  // namespace bench
