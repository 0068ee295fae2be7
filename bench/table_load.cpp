// Loading every table of a full-size data set into the store, against zlib inflating the same bytes. The tables
// arrive compressed, so loading must not be slower than inflating them: BM_FirstLoadOverInflate's ratio (inflate
// time / load time) >= 1 — the start-up's case, where the store is empty; the client loads its tables once per run
// and again only after a failed load. The store holding them all must stay within three times the tables' bytes
// (BM_ResidentMemory's heap_over_tables <= 3). Reloading into a filled store, which also frees the tables it
// replaces, must keep 0.8 of inflate (BM_LoadAllTablesOverInflate). Each target is printed in one line at the end,
// with the heap allocations one load makes (the records' lists are cut from table-memory slabs, which the store's
// heap figure counts).

#include "AllocationCount.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/codec/Zlib.h"
#include "engine/core/TableMemory.h"
#include "support/tables/SampleData.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using support::sample::TableFiles;

const TableFiles& fullSet() {
    static const TableFiles files = support::sample::sampleTables(support::sample::kFull);
    return files;
}

std::size_t totalBytes(const TableFiles& files) {
    std::size_t n = 0;
    for (const auto& [name, bytes] : files) n += bytes.size();
    return n;
}

struct Packed {
    engine::codec::Bytes packed;
    std::vector<std::uint8_t> out;
};

std::vector<Packed> packAll(const TableFiles& files) {
    std::vector<Packed> all;
    for (const auto& [name, bytes] : files) all.push_back({engine::codec::deflate(bytes, 9), bytes});
    return all;
}

void checkLoaded(benchmark::State& state, const support::sample::LoadResult& r) {
    if (!r.missing.empty()) state.SkipWithError(("missing table: " + r.missing.front()).c_str());
}

void BM_LoadAllTables(benchmark::State& state) {
    const TableFiles& files = fullSet();
    support::sample::LoadResult r;
    for (auto _ : state) r = support::sample::loadIntoStore(files);
    checkLoaded(state, r);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * totalBytes(files)));
    state.counters["tables"] = r.loaded;
}

// Both in one loop, so that the ratio is measured under the same conditions. Each load here replaces the tables of
// the load before, so it also pays for freeing them, on a heap the freeing has fragmented.
void BM_LoadAllTablesOverInflate(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const TableFiles& files = fullSet();
    std::vector<Packed> packed = packAll(files);
    Clock::duration inflating{}, loading{};
    support::sample::LoadResult r;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (Packed& p : packed) benchmark::DoNotOptimize(engine::codec::inflateInto(p.packed, p.out).size);
        const auto t1 = Clock::now();
        const std::uint64_t allocated = bench_alloc::count();
        r = support::sample::loadIntoStore(files);
        const auto t2 = Clock::now();
        allocations += bench_alloc::count() - allocated;
        inflating += t1 - t0;
        loading += t2 - t1;
    }
    checkLoaded(state, r);
    const double n = static_cast<double>(state.iterations());
    state.counters["inflate_ms"] = std::chrono::duration<double, std::milli>(inflating).count() / n;
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
    state.counters["allocs_per_load"] = static_cast<double>(allocations) / n;
    state.counters["table_kib"] = static_cast<double>(totalBytes(files)) / 1024.0;
    state.counters["ratio"] = std::chrono::duration<double>(inflating) / std::chrono::duration<double>(loading);
}

// The same comparison for the first load of a run, into an empty store (emptied outside the timed part): the
// target.
void BM_FirstLoadOverInflate(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const TableFiles& files = fullSet();
    std::vector<Packed> packed = packAll(files);
    Clock::duration inflating{}, loading{};
    support::sample::LoadResult r;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GData::ResetStore();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (Packed& p : packed) benchmark::DoNotOptimize(engine::codec::inflateInto(p.packed, p.out).size);
        const auto t1 = Clock::now();
        const std::uint64_t allocated = bench_alloc::count();
        r = support::sample::loadIntoStore(files);
        const auto t2 = Clock::now();
        allocations += bench_alloc::count() - allocated;
        inflating += t1 - t0;
        loading += t2 - t1;
    }
    checkLoaded(state, r);
    const double n = static_cast<double>(state.iterations());
    state.counters["inflate_ms"] = std::chrono::duration<double, std::milli>(inflating).count() / n;
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
    state.counters["allocs_per_load"] = static_cast<double>(allocations) / n;
    state.counters["table_kib"] = static_cast<double>(totalBytes(files)) / 1024.0;
    state.counters["ratio"] = std::chrono::duration<double>(inflating) / std::chrono::duration<double>(loading);
}

// Bytes handed out by malloc (from its arena, and the large blocks it maps one by one: a big table's entry array),
// and the table-memory slabs in use, which malloc does not see.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + engine::tablemem::bytesInUse();
}

// The heap the store holds once every table is loaded, measured on the process's first load: a cleared store keeps
// its maps' entry arrays for the next load, so a later load would count only what it adds. Registered first so that
// no other benchmark has loaded the store before it; repetitions report the same figure.
struct Held {
    std::size_t heap = 0;
    std::size_t slabs = 0;
};
Held firstLoadHeap(support::sample::LoadResult& r) {
    static const Held held = [&r] {
        const TableFiles& files = fullSet();
        malloc_trim(0);
        const std::size_t before = heapInUse();
        const std::size_t slabsBefore = engine::tablemem::usage().slabsInUse;
        r = support::sample::loadIntoStore(files);
        const std::size_t after = heapInUse();
        const std::size_t slabsAfter = engine::tablemem::usage().slabsInUse;
        return Held{after > before ? after - before : 0, slabsAfter > slabsBefore ? slabsAfter - slabsBefore : 0};
    }();
    return held;
}

void BM_ResidentMemory(benchmark::State& state) {
    support::sample::LoadResult r;
    Held held;
    for (auto _ : state) held = firstLoadHeap(r);
    checkLoaded(state, r);
    const std::size_t bytes = totalBytes(fullSet());
    state.counters["table_bytes"] = static_cast<double>(bytes);
    state.counters["heap_bytes"] = static_cast<double>(held.heap);
    state.counters["slabs"] = static_cast<double>(held.slabs);
    state.counters["heap_over_tables"] = static_cast<double>(held.heap) / static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllTablesOverInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoadOverInflate)->Unit(benchmark::kMillisecond);

namespace {

// The console output, then one line per target: the figure, the target and the allocations a load made.
std::string targetLine(const bench::Run& run) {
    const std::string name = run.benchmark_name();
    const auto counter = [&run](const char* key) { return bench::counter(run, key); };
    if (name.starts_with("BM_FirstLoadOverInflate") || name.starts_with("BM_LoadAllTablesOverInflate")) {
        const bool first = name.starts_with("BM_First");
        return bench::format(
            "%s: inflate %.1f ms, load %.1f ms: ratio %.2f (target >= %.2f); %.0f heap allocations per "
            "load, %.2f per KiB of tables",
            first ? "first load into an empty store" : "reload into a filled store", counter("inflate_ms"),
            counter("load_ms"), counter("ratio"), first ? 1.0 : 0.8, counter("allocs_per_load"),
            counter("allocs_per_load") / counter("table_kib"));
    }
    if (name.starts_with("BM_ResidentMemory")) {
        return bench::format(
            "store heap %.1f MB (%.0f slabs of table memory among it) for %.1f MB of tables: %.2f "
            "times (target <= 3.00)",
            counter("heap_bytes") / 1e6, counter("slabs"), counter("table_bytes") / 1e6, counter("heap_over_tables"));
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) { return bench::runWithTargetLines(argc, argv, targetLine); }
