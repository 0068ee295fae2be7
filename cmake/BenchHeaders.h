// The benchmark programs' precompiled header: the game's common headers and the benchmark library.
#include "CommonHeaders.h"

#include <benchmark/benchmark.h>
