// Loading every table of a full-size data set into the store, against zlib inflating the same bytes. The tables
// arrive compressed, so loading must not be slower than inflating them: BM_FirstLoadOverInflate's ratio (inflate
// time / load time) >= 1 — the start-up's case, where the store is empty; the client loads its tables once per run
// and again only after a failed load. The store holding them all must stay within three times the tables' bytes
// (BM_ResidentMemory's heap_over_tables <= 3).

#include "data/GData.h"
#include "engine/codec/Zlib.h"
#include "support/tables/SampleData.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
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
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (Packed& p : packed) benchmark::DoNotOptimize(engine::codec::inflateInto(p.packed, p.out).size);
        const auto t1 = Clock::now();
        r = support::sample::loadIntoStore(files);
        const auto t2 = Clock::now();
        inflating += t1 - t0;
        loading += t2 - t1;
    }
    checkLoaded(state, r);
    const double n = static_cast<double>(state.iterations());
    state.counters["inflate_ms"] = std::chrono::duration<double, std::milli>(inflating).count() / n;
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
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
    for (auto _ : state) {
        state.PauseTiming();
        GData::ResetStore();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (Packed& p : packed) benchmark::DoNotOptimize(engine::codec::inflateInto(p.packed, p.out).size);
        const auto t1 = Clock::now();
        r = support::sample::loadIntoStore(files);
        const auto t2 = Clock::now();
        inflating += t1 - t0;
        loading += t2 - t1;
    }
    checkLoaded(state, r);
    const double n = static_cast<double>(state.iterations());
    state.counters["inflate_ms"] = std::chrono::duration<double, std::milli>(inflating).count() / n;
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(inflating) / std::chrono::duration<double>(loading);
}

// Bytes handed out by malloc: from its arena, and the large blocks it maps one by one (a big table's entry array).
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap the store holds once every table is loaded, measured on the process's first load: a cleared store keeps
// its maps' entry arrays for the next load, so a later load would count only what it adds. Registered first so that
// no other benchmark has loaded the store before it; repetitions report the same figure.
std::size_t firstLoadHeap(support::sample::LoadResult& r) {
    static const std::size_t held = [&r] {
        const TableFiles& files = fullSet();
        malloc_trim(0);
        const std::size_t before = heapInUse();
        r = support::sample::loadIntoStore(files);
        const std::size_t after = heapInUse();
        return after > before ? after - before : 0;
    }();
    return held;
}

void BM_ResidentMemory(benchmark::State& state) {
    support::sample::LoadResult r;
    std::size_t held = 0;
    for (auto _ : state) held = firstLoadHeap(r);
    checkLoaded(state, r);
    const std::size_t bytes = totalBytes(fullSet());
    state.counters["table_bytes"] = static_cast<double>(bytes);
    state.counters["heap_bytes"] = static_cast<double>(held);
    state.counters["heap_over_tables"] = static_cast<double>(held) / static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllTablesOverInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoadOverInflate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
