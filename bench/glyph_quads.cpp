// Outlined labels inside a list's soft-edged panel, the way a still list redraws the strip where its greeting runs:
// each glyph drawn five times (four outline copies under the face), every quad upright on the screen. The glyph
// quads' own path (drawn straight row by row where they are unscaled and clear of the soft edges, else each row's
// spans from the rectangle's sides) against the triangles' edge walk, side by side in one loop over the same labels.
// Target: the glyph path costs <= 0.1 of the edge walk per glyph quad. The line after the table gives the median of
// five runs with its target.
#include "TargetLines.h"

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Raster.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kTarget = 0.1;

// Twenty labels of sixteen glyphs, size 22, outlined by one label unit, at fractional positions inside a panel whose
// edges fade over 8 pixels; a few lie across its soft edge, as a running text does.
std::vector<DrawItem> outlinedLabels(int& quads) {
    const char32_t text[] = U"歡迎來到公會Welcome好友";
    std::vector<DrawItem> labels;
    quads = 0;
    for (int l = 0; l < 20; ++l) {
        DrawItem label;
        label.kind = DrawKind::Glyphs;
        label.effect = LabelEffect::Outline;
        label.effectDistance = {1, 1};
        label.clipCount = 1;
        label.clips[0].region = Rect{40.5f, 100.25f, 640, 1000};
        label.clips[0].softness = {8, 8};
        float x = (l % 5 == 0 ? 20.0f : 60.0f) + 0.37f * static_cast<float>(l);
        const float y = 120.0f + 44.3f * static_cast<float>(l);
        for (int g = 0; g < 16; ++g) {
            const char32_t cp = text[(g + l) % 16];
            const float adv = cp < 0x100 ? 11.0f : 22.0f;
            GlyphQuad q;
            q.codePoint = cp;
            q.corners = {Vec3{x, y, 0}, Vec3{x, y + 22, 0}, Vec3{x + adv, y + 22, 0}, Vec3{x + adv, y, 0}};
            q.size = 22;
            q.color = {255, 240, 200, 255};
            label.glyphs.push_back(q);
            x += adv;
            quads += 5;
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

void BM_OutlinedGlyphsInASoftPanel(benchmark::State& state) {
    int quads = 0;
    const std::vector<DrawItem> labels = outlinedLabels(quads);
    std::vector<const DrawItem*> list;
    for (const DrawItem& l : labels) list.push_back(&l);
    Rasterizer upright, edges;
    const CameraView view = CameraView::screenPixels(kWidth, kHeight);
    for (Rasterizer* r : {&upright, &edges}) r->begin(kWidth, kHeight);
    // The first draw renders the glyphs; the measured ones take them from the cache.
    upright.draw(view, list);
    setUprightQuads(false);
    setGlyphRowWalk(false);
    edges.draw(view, list);
    setGlyphRowWalk(true);
    setUprightQuads(true);
    // The glyph path blends an outline's copies at once: their overlaps round once, within two levels of the walk's.
    const std::vector<std::uint8_t>&a = upright.image().rgba, &b = edges.image().rgba;
    bool same = a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i) same = std::abs(int(a[i]) - int(b[i])) <= 2;
    if (!same) state.SkipWithError("the two paths give different pixels");
    using Clock = std::chrono::steady_clock;
    Clock::duration fast{}, slow{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        upright.draw(view, list);
        const auto t1 = Clock::now();
        setUprightQuads(false);
        setGlyphRowWalk(false);
        edges.draw(view, list);
        setGlyphRowWalk(true);
        setUprightQuads(true);
        const auto t2 = Clock::now();
        fast += t1 - t0;
        slow += t2 - t1;
        benchmark::DoNotOptimize(upright.image().rgba.data());
        benchmark::DoNotOptimize(edges.image().rgba.data());
    }
    const double n = static_cast<double>(state.iterations()) * quads;
    state.counters["upright_ns_per_quad"] = std::chrono::duration<double, std::nano>(fast).count() / n;
    state.counters["edges_ns_per_quad"] = std::chrono::duration<double, std::nano>(slow).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(fast) / std::chrono::duration<double>(slow);
}

BENCHMARK(BM_OutlinedGlyphsInASoftPanel)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(0.5))
    ->Repetitions(bench::repetitions(5));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const double ratio = bench::counter(run, "ratio");
        return bench::format(
            "outlined glyph quads in a soft panel, glyph path against the edge walk: ratio %.3f (target <= %g) %s; "
            "%.0f ns against %.0f ns a quad",
            ratio, kTarget, ratio <= kTarget ? "holds" : "MISSED", bench::counter(run, "upright_ns_per_quad"),
            bench::counter(run, "edges_ns_per_quad"));
    });
}
