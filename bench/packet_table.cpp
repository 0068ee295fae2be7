// Decoding a data table of 100,000 records against zlib inflating the same bytes. Tables arrive compressed, so
// decoding must not be slower than inflating them (ratio = inflate time / decode time >= 1) or it would dominate
// start-up.

#include "TargetLines.h"
#include "engine/codec/Zlib.h"
#include "net/SampleRecords.h"
#include "packet/PacketData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using sample::TItemData;
using sample::TTextData;

namespace {

// Two packet tables, one of item-like rows and one of texts, are built once in memory, and three
// benchmarks run over each: decoding alone, inflating alone, and both by turns. The generator
// starts from a constant, so every run works on the same bytes. decode reads back what the
// builders pushed, so the order and types of the pushes have to follow the reader of the row type.
// The by-turns benchmark leaves its result in the "ratio" counter, which main reads back for the
// target line.
constexpr int kRows = 100000;

// Texts built from a vocabulary by a fixed generator, so that rows differ as they do in real tables (and compress
// as real text does, rather than as a handful of repeated lines would).
class TextMaker {
public:
    std::uint32_t next() {
        // Arithmetic wraps at 32 bits. The low bits of such a generator repeat after very few
        // steps, and callers take small remainders, so the lowest eight are dropped.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Three rows in four are Japanese with the odd number or colour tag in them, the others English.
    std::u16string words(int minWords, int maxWords) {
        static const std::u16string kJapanese[] = {
            u"攻撃力",   u"防御力",   u"を上げる",   u"仲間",   u"一度だけ", u"復活させる", u"古代の",
            u"護符",     u"鍛冶屋で", u"強化できる", u"雷鳴の", u"剣",       u"癒しの",     u"薬草",
            u"戦闘中に", u"魔力",     u"が回復する", u"王国の", u"騎士",     u"全体に",     u"ダメージを与える",
            u"毎ターン", u"敵",       u"味方",       u"の",     u"を",       u"、",         u"少し",
            u"大きく",   u"確率で",   u"状態異常",   u"を防ぐ", u"素材",     u"として使う", u"交換所で",
            u"手に入る"};
        static const std::u16string kEnglish[] = {
            u"the",       u"ally",   u"restores", u"a little", u"HP",    u"power",   u"grows",   u"with",
            u"affection", u"shop",   u"crystal",  u"dragon",   u"scale", u"feather", u"ancient", u"charm",
            u"of",        u"all",    u"enemies",  u"turn",     u"deals", u"damage",  u"to",      u"each",
            u"raises",    u"attack", u"defence",  u"for",      u"three", u"turns",   u"used",    u"as",
            u"material",  u"in",     u"forging",  u"exchange"};
        const bool english = next() % 4 == 0;
        // The range includes both ends: words(2, 16) takes a remainder by 15, 0 to 14, and so
        // gives 2 to 16 pieces. maxWords must not be below minWords.
        const int n = minWords + static_cast<int>(next() % static_cast<std::uint32_t>(maxWords - minWords + 1));
        std::u16string text;
        for (int i = 0; i < n; ++i) {
            if (english) {
                if (!text.empty()) text += u' ';
                text += kEnglish[next() % std::size(kEnglish)];
            } else if (next() % 12 == 0) {
                // About one Japanese piece in twelve is a number, and half of those carry the tag.
                // Both arms are made std::u16string so that the conditional has one type.
                text += next() % 2 ? u"[FF4040]" + std::u16string(u"10") + u"[-]" : std::u16string(u"250");
            } else {
                text += kJapanese[next() % std::size(kJapanese)];
            }
        }
        text += english ? u"." : u"。";
        return text;
    }

private:
    std::uint32_t state_ = 12345;
};

// The bytes as the table files hold them: a count, then each row as the reader takes it (a common item inside a
// row is its kind and rarity; texts in the UTF-8 form).
std::vector<std::uint8_t> itemTable() {
    TextMaker maker;
    // Shares the generator with words(), so each draw moves all later ones: adding, dropping or
    // reordering a pick changes the rest of the table.
    auto pick = [&](std::uint32_t n) { return maker.next() % n; };
    PacketData pd;
    pd.Push<std::int32_t>(kRows);
    for (int i = 0; i < kRows; ++i) {
        // Stats and prices step by kind and rarity, as designers fill them in; most are 0 for a given kind.
        const std::uint8_t kind = static_cast<std::uint8_t>(pick(7));
        const std::uint8_t rarity = static_cast<std::uint8_t>(pick(6));
        // Runs from 1 to 60. With rarity 2 and a pick of 4 it is 3 * 5 = 15, which gives 1500 and
        // 375 below and, for kind 3, 180 in the fourth of the five stats.
        const std::int32_t tier = (rarity + 1) * (1 + static_cast<std::int32_t>(pick(10)));
        // The cast wraps, so row 65536 writes 0 again. Rows are decoded into a vector and not
        // keyed by this number, so repeats do not lower the row count.
        pd.Push(static_cast<std::uint16_t>(i));
        pd.Push(kind);
        pd.Push(static_cast<std::uint8_t>(pick(4)));
        pd.Push(rarity);
        pd.Push(static_cast<std::uint16_t>(1000 + i % 3000));
        pd.Push<std::int32_t>(tier * 100);
        pd.Push<std::int32_t>(tier * 25);
        pd.Push(static_cast<std::uint16_t>(kind < 2 ? 1 : 999));
        pd.Push(kind != 6);
        pd.Push(rarity < 4);
        for (int k = 0; k < 5; ++k) pd.Push<std::int32_t>(kind == k ? tier * 12 : 0);
        pd.Push(static_cast<std::int16_t>(kind == 5 ? tier : 0));
        pd.Push(kind == 0 ? 0.05f * static_cast<float>(rarity) : 0.0f);
        pd.Push(kind == 0 ? 1.5f : 0.0f);
        pd.Push(static_cast<std::uint16_t>(pick(3) == 0 ? 100 + pick(700) : 0));
        pd.Push(static_cast<std::uint8_t>(10 * (rarity + 1)));
        pd.Push<std::uint32_t>(pick(4) == 0 ? 1u << pick(8) : 0u);
        // Four values are written whatever the rarity, as the row has a fixed layout before its
        // text. Rarity 5 fills the first two, rarity 2 or 3 the first, rarity 0 or 1 none.
        for (int k = 0; k < 4; ++k) pd.Push(static_cast<std::uint16_t>(k < rarity / 2 ? 200 + pick(400) : 0));
        pd.Push(static_cast<std::uint8_t>(pick(3) == 0 ? 1 + pick(7) : 0));
        pd.Push(static_cast<std::uint8_t>(pick(4)));
        pd.Push(maker.words(1, 3), true);
    }
    // A view into pd, cut to the bytes written; the return copies them out before pd goes away.
    auto d = pd.Data().first(static_cast<std::size_t>(pd.Size()));
    return {d.begin(), d.end()};
}

std::vector<std::uint8_t> textTable() {
    TextMaker maker;
    PacketData pd;
    pd.Push<std::int32_t>(kRows);
    for (int i = 0; i < kRows; ++i) {
        pd.Push<std::int32_t>(100000 + i);
        pd.Push(maker.words(2, 16), true);
    }
    auto d = pd.Data().first(static_cast<std::size_t>(pd.Size()));
    return {d.begin(), d.end()};
}

// Appends to rows, so callers clear it first. A read error ends the loop after the failing row has
// been added; a count of zero or less gives no rows.
template <class T>
std::size_t decode(PacketData& pd, std::vector<T>& rows) {
    const std::int32_t count = pd.Get<std::int32_t>();
    for (std::int32_t i = 0; i < count; ++i) {
        rows.push_back(pd.Get<T>(true));
        if (pd.IsGetError()) break;
    }
    return rows.size();
}

template <class T>
void DecodeTable(benchmark::State& state, const std::vector<std::uint8_t>& table) {
    std::vector<T> rows;
    // Room for the whole table up front, kept by clear(), so the timed loop does not measure the
    // vector growing.
    rows.reserve(kRows);
    PacketData pd;
    for (auto _ : state) {
        // Decoding uses up the packet, so it is refilled for each iteration. That, and destroying
        // the previous rows, stays off the clock.
        state.PauseTiming();
        rows.clear();
        pd.Clear();
        pd.PushBytes(table);
        state.ResumeTiming();
        benchmark::DoNotOptimize(decode(pd, rows));
    }
    if (rows.size() != kRows) state.SkipWithError("the table did not decode whole");
    // Counted in unpacked bytes, as in InflateTable, so the two throughputs compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
}

void InflateTable(benchmark::State& state, const std::vector<std::uint8_t>& table) {
    // Packed once before the loop, so only inflating is timed.
    const engine::codec::Bytes packed = engine::codec::deflate(table, 9);
    std::vector<std::uint8_t> out(table.size());
    for (auto _ : state) {
        const engine::codec::InflateResult r = engine::codec::inflateInto(packed, out);
        benchmark::DoNotOptimize(r.size);
        if (!r.ok || r.size != table.size()) state.SkipWithError("inflate failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
    state.counters["packed_ratio"] = static_cast<double>(table.size()) / static_cast<double>(packed.size());
}

// Both in one loop, so that the ratio is measured under the same conditions.
template <class T>
void DecodeOverInflate(benchmark::State& state, const std::vector<std::uint8_t>& table) {
    using Clock = std::chrono::steady_clock;
    const engine::codec::Bytes packed = engine::codec::deflate(table, 9);
    std::vector<std::uint8_t> out(table.size());
    std::vector<T> rows;
    rows.reserve(kRows);
    PacketData pd;
    Clock::duration inflating{}, decoding{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(engine::codec::inflateInto(packed, out).size);
        const auto t1 = Clock::now();
        rows.clear();
        pd.Clear();
        // Decodes the bytes just inflated. Clearing and refilling fall between t1 and t2 and count
        // towards neither side.
        pd.PushBytes(out);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(decode(pd, rows));
        const auto t3 = Clock::now();
        inflating += t1 - t0;
        decoding += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["inflate_ms"] = std::chrono::duration<double, std::milli>(inflating).count() / n;
    state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decoding).count() / n;
    // A ratio of the summed times, not a mean of ratios: 30 ms inflating against 20 ms decoding
    // gives 1.5.
    state.counters["ratio"] = std::chrono::duration<double>(inflating) / std::chrono::duration<double>(decoding);
}

const std::vector<std::uint8_t>& items() {
    // Built on the first call, which happens while the arguments are evaluated, before any timed
    // loop; later benchmarks share it.
    static const std::vector<std::uint8_t> table = itemTable();
    return table;
}

const std::vector<std::uint8_t>& texts() {
    static const std::vector<std::uint8_t> table = textTable();
    return table;
}

void BM_ItemTableDecode(benchmark::State& state) { DecodeTable<TItemData>(state, items()); }
void BM_ItemTableInflate(benchmark::State& state) { InflateTable(state, items()); }
void BM_ItemTableDecodeOverInflate(benchmark::State& state) { DecodeOverInflate<TItemData>(state, items()); }
void BM_TextTableDecode(benchmark::State& state) { DecodeTable<TTextData>(state, texts()); }
void BM_TextTableInflate(benchmark::State& state) { InflateTable(state, texts()); }
void BM_TextTableDecodeOverInflate(benchmark::State& state) { DecodeOverInflate<TTextData>(state, texts()); }

}  // namespace

BENCHMARK(BM_ItemTableDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemTableInflate)->Unit(benchmark::kMillisecond);
// main matches the end of this name. Unit leaves the name alone, but options such as MinTime or
// Repetitions append to it and the target line would vanish.
BENCHMARK(BM_ItemTableDecodeOverInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTableDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTableInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTableDecodeOverInflate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string name = run.benchmark_name();
        if (!name.ends_with("DecodeOverInflate")) return {};
        const double ratio = bench::counter(run, "ratio");
        // The verdict uses the unrounded ratio, so 0.996 prints as 1.00 and still falls short.
        return bench::format("%s table of 100,000 records, inflate over decode: ratio %.2f (target >= 1) %s",
                             name.starts_with("BM_Item") ? "item" : "text", ratio, bench::verdict(ratio >= 1.0));
    });
}
