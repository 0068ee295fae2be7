#pragma once

// The quick mode of scripts/bench (BENCH_QUICK=1 in the environment): fewer and shorter repetitions, so that every
// program runs in seconds. The counts a benchmark checks exactly keep their frames (fixed iteration counts stay as
// they are); ratios read from fewer runs are noisier, which is why the quick mode reports rather than fails them.

#include <algorithm>
#include <cstdlib>

namespace bench {

inline bool quick() {
    static const bool on = [] {
        const char* value = std::getenv("BENCH_QUICK");
        return value && *value && *value != '0';
    }();
    return on;
}

// A benchmark's minimum time in seconds: a fifth of it in the quick mode.
inline double minTime(double seconds) { return quick() ? seconds / 5 : seconds; }

// A benchmark's repetitions: three at most in the quick mode, so a median is still read.
inline int repetitions(int n) { return quick() ? std::min(n, 3) : n; }

}  // namespace bench
