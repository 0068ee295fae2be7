// Loading every table of a full-size data set into the store, against zlib inflating the same bytes. The tables
// arrive compressed, so loading must be faster than inflating them: BM_FirstLoadOverInflate's ratio (inflate time /
// load time) >= 1.2 — the start-up's case, where the store is empty; the client loads its tables once per run and
// again only after a failed load. Reloading into a filled store, which also frees the tables it replaces, must keep
// up with inflate (BM_LoadAllTablesOverInflate >= 1.0). Either load makes at most 0.05 heap allocations per KiB of
// tables (the records' lists and texts are cut from table memory). The store holding them all must stay within
// three times the tables' bytes (BM_ResidentMemory's heap_over_tables <= 3). Each target is printed in one line at
// the end, then one line per table (BM_EachTable), the slowest first, so that a slow loader names itself.

#include "AllocationCount.h"
#include "TargetLines.h"
#include "app/GConst.h"
#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "engine/codec/Zlib.h"
#include "engine/core/TableMemory.h"
#include "packet/PacketData.h"
#include "support/tables/SampleData.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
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

// Each table on its own, reloaded into the filled store and inflated side by side, so that a slow loader names
// itself. The whole texts are not tables (their readers keep the text asset) and are left out.
struct TableFigure {
    std::string_view file;
    std::size_t bytes = 0;
    double loadMs = 0;
    double inflateMs = 0;
    double allocations = 0;
};
std::vector<TableFigure>& tableFigures() {
    static std::vector<TableFigure> figures;
    return figures;
}

void BM_EachTable(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const TableFiles& files = fullSet();
    struct One {
        std::string_view file;
        const engine::codec::Bytes* bytes;
        Packed packed;
        Clock::duration loading{}, inflating{};
        std::uint64_t allocations = 0;
    };
    std::vector<One> tables;
    std::vector<std::string_view> order(gdata::kDataLoadOrder.begin(), gdata::kDataLoadOrder.end());
    order.push_back(GConst::FILE_NAME_MOTION_DATA);
    order.push_back(GConst::FILE_NAME_CHAR_SKILL_DATA);
    for (std::string_view file : order) {
        const auto it = files.find(file);
        if (gdata::IsWholeTextFile(file) || it == files.end()) continue;
        tables.push_back({file, &it->second, {engine::codec::deflate(it->second, 9), it->second}});
    }
    support::sample::loadIntoStore(files);
    PacketData pd;
    bool failed = false;
    for (auto _ : state) {
        for (One& t : tables) {
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(engine::codec::inflateInto(t.packed.packed, t.packed.out).size);
            const auto t1 = Clock::now();
            pd.ReadInPlace(*t.bytes);
            const std::uint64_t allocated = bench_alloc::count();
            const auto t2 = Clock::now();
            failed |= !GData::LoadDataFile(t.file, pd);
            const auto t3 = Clock::now();
            t.allocations += bench_alloc::count() - allocated;
            t.inflating += t1 - t0;
            t.loading += t3 - t2;
        }
    }
    if (failed) state.SkipWithError("a table did not load");
    const double n = static_cast<double>(state.iterations());
    std::vector<TableFigure>& figures = tableFigures();
    figures.clear();
    for (const One& t : tables)
        figures.push_back({t.file, t.bytes->size(), std::chrono::duration<double, std::milli>(t.loading).count() / n,
                           std::chrono::duration<double, std::milli>(t.inflating).count() / n,
                           static_cast<double>(t.allocations) / n});
    state.counters["tables"] = static_cast<double>(tables.size());
}

}  // namespace

BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllTablesOverInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoadOverInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EachTable)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

namespace {

constexpr double kFirstLoadTarget = 1.2;
constexpr double kReloadTarget = 1.0;
constexpr double kAllocationsPerKiBTarget = 0.05;

const char* verdict(bool holds) { return holds ? "holds" : "MISSED"; }

// One line per table, the slowest load first; a table below the reload's ratio or above the allocations' target
// is marked.
std::string tableLines() {
    std::vector<TableFigure> figures = tableFigures();
    std::sort(figures.begin(), figures.end(),
              [](const TableFigure& a, const TableFigure& b) { return a.loadMs > b.loadMs; });
    std::string lines;
    for (const TableFigure& f : figures) {
        const double kib = static_cast<double>(f.bytes) / 1024.0;
        const double ratio = f.loadMs > 0 ? f.inflateMs / f.loadMs : 0.0;
        const double perKiB = kib > 0 ? f.allocations / kib : 0.0;
        // A few allocations of a small table are no fault; a table that allocates per row is.
        const bool slow = ratio < kReloadTarget || (f.allocations >= 16 && perKiB > kAllocationsPerKiBTarget);
        lines += bench::format("  %-28.*s %8.1f KiB, load %7.3f ms, ratio %5.2f, %7.0f allocations (%.3f per KiB)%s\n",
                               static_cast<int>(f.file.size()), f.file.data(), kib, f.loadMs, ratio, f.allocations,
                               perKiB, slow ? "  slow" : "");
    }
    if (!lines.empty()) lines.pop_back();
    return lines;
}

// The console output, then one line per target: the figure, the target and the allocations a load made.
std::string targetLine(const bench::Run& run) {
    const std::string name = run.benchmark_name();
    const auto counter = [&run](const char* key) { return bench::counter(run, key); };
    if (name.starts_with("BM_FirstLoadOverInflate") || name.starts_with("BM_LoadAllTablesOverInflate")) {
        const bool first = name.starts_with("BM_First");
        const double target = first ? kFirstLoadTarget : kReloadTarget;
        const double ratio = counter("ratio");
        const double perKiB = counter("allocs_per_load") / counter("table_kib");
        return bench::format(
            "%s: inflate %.1f ms, load %.1f ms: ratio %.2f (target >= %.2f) %s; %.0f heap allocations per "
            "load, %.3f per KiB of tables (target <= %.2f) %s",
            first ? "first load into an empty store" : "reload into a filled store", counter("inflate_ms"),
            counter("load_ms"), ratio, target, verdict(ratio >= target), counter("allocs_per_load"), perKiB,
            kAllocationsPerKiBTarget, verdict(perKiB <= kAllocationsPerKiBTarget));
    }
    if (name.starts_with("BM_ResidentMemory")) {
        const double times = counter("heap_over_tables");
        return bench::format(
            "store heap %.1f MB (%.0f slabs of table memory among it) for %.1f MB of tables: %.2f "
            "times (target <= 3.00) %s",
            counter("heap_bytes") / 1e6, counter("slabs"), counter("table_bytes") / 1e6, times, verdict(times <= 3.0));
    }
    if (name.starts_with("BM_EachTable"))
        return "each table reloaded into the filled store, against inflating its bytes (slow: ratio below " +
               bench::format("%.2f, or 16 allocations or more at over %.2f per KiB):\n", kReloadTarget,
                             kAllocationsPerKiBTarget) +
               tableLines();
    return {};
}

}  // namespace

int main(int argc, char** argv) { return bench::runWithTargetLines(argc, argv, targetLine); }
