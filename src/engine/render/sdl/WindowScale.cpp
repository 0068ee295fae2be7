/*
 * Resamples rectangles of the canvas to window pixels in fixed point, with weights in 256ths.
 * configure() builds a table of taps (canvas pixel and weight) for each axis when a size changes,
 * and reach() uses the tables to find which window pixels a canvas area affects. scale() first
 * blends canvas rows into one scratch row, then horizontal() blends along that row and packs the
 * result in the surface's layout. The scratch rows are shared members, so one object cannot scale
 * on two threads at once.
 */
#include "engine/render/sdl/WindowScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

namespace {

// A pixel's four channels a 16-bit lane each (red, blue, green, alpha from the lowest), so that one multiply weighs
// all four: a sum of weights up to 256 times a channel up to 255 stays inside its lane.
std::uint64_t spread(std::uint32_t p) {
    // Moves the second and fourth bytes up by 24 bits into lanes of their own: 0x44332211 becomes
    // 0x0044002200330011.
    return static_cast<std::uint64_t>(p & 0x00FF00FFu) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}

// A weighted sum (weights summing to 256) back to 8-bit channels, rounded.
std::uint64_t settle(std::uint64_t sum) { return ((sum + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull; }

// Copying with memcpy needs no alignment. Red lands in the lowest byte, as spread() and pack()
// expect, only where words are little-endian.
std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Expects lanes already settled to 8 bits. Without alpha in the layout those bits of the word stay
// 0.
std::uint32_t pack(std::uint64_t v, const PixelLayout& layout) {
    const auto r = static_cast<std::uint32_t>(v & 0xFF);
    const auto b = static_cast<std::uint32_t>((v >> 16) & 0xFF);
    const auto g = static_cast<std::uint32_t>((v >> 32) & 0xFF);
    const auto a = static_cast<std::uint32_t>((v >> 48) & 0xFF);
    return (r << layout.redShift) | (g << layout.greenShift) | (b << layout.blueShift) |
           (layout.alpha ? a << layout.alphaShift : 0u);
}

// Window pixels [x0, x1) of a row from the canvas row `row` (8-bit pixels), each the sum of `Taps` taps.
template <int Taps>
void weighAlong(const std::uint8_t* row, const int* source, const std::uint16_t* weight, int x0, int x1,
                std::uint8_t* out, const PixelLayout& layout) {
    // Shared by both loops: the one by pairs stops short of an odd last pixel and the plain one
    // finishes it, or does all of them without SSE2. Both round alike, so a pixel's value does not
    // depend on which loop made it.
    int x = x0;
#if defined(__SSE2__)
    // Two window pixels at a time, their eight channels a 16-bit lane each.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    for (; x + 2 <= x1; x += 2) {
        // The table holds `Taps` entries for each window pixel, so s[k + Taps] is the same tap of
        // the next pixel.
        const int* s = source + static_cast<std::ptrdiff_t>(x) * Taps;
        const std::uint16_t* w = weight + static_cast<std::ptrdiff_t>(x) * Taps;
        __m128i sum = zero;
        for (int k = 0; k < Taps; ++k) {
            const __m128i a = _mm_cvtsi32_si128(static_cast<int>(load(row + static_cast<std::size_t>(s[k]) * 4)));
            const __m128i b =
                _mm_cvtsi32_si128(static_cast<int>(load(row + static_cast<std::size_t>(s[k + Taps]) * 4)));
            const __m128i both = _mm_unpacklo_epi8(_mm_unpacklo_epi32(a, b), zero);
            const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(w[k])),
                                                       _mm_set1_epi16(static_cast<short>(w[k + Taps])));
            sum = _mm_add_epi16(sum, _mm_mullo_epi16(both, weights));
        }
        // The largest sum is 256 * 255 = 65280, and 65408 with the half added, still below 65536.
        // It can exceed 32767, so the shift has to be the logical one.
        sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        const __m128i bytes = _mm_packus_epi16(sum, zero);
        const auto first = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
        const auto second = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 4)));
        const std::uint32_t p[2] = {pack(spread(first), layout), pack(spread(second), layout)};
        std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, p, 8);
    }
#endif
    for (; x < x1; ++x) {
        const int* s = source + static_cast<std::ptrdiff_t>(x) * Taps;
        const std::uint16_t* w = weight + static_cast<std::ptrdiff_t>(x) * Taps;
        std::uint64_t sum = 0;
        for (int k = 0; k < Taps; ++k) sum += w[k] * spread(load(row + static_cast<std::size_t>(s[k]) * 4));
        const std::uint32_t p = pack(settle(sum), layout);
        std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
    }
}

}  // namespace

void WindowScale::horizontal(const std::uint8_t* row, const Axis& axis, int x0, int x1, std::uint8_t* out,
                             const PixelLayout& layout) {
    const int* s = axis.paddedSource.data();
    const std::uint16_t* w = axis.paddedWeight.data();
    // The widest tap count on the axis picks a loop of fixed length. Pixels with fewer taps run
    // through it too, reading padding that weighs nothing.
    switch (axis.width) {
        case 1: weighAlong<1>(row, s, w, x0, x1, out, layout); return;
        case 2: weighAlong<2>(row, s, w, x0, x1, out, layout); return;
        case 3: weighAlong<3>(row, s, w, x0, x1, out, layout); return;
        case 4: weighAlong<4>(row, s, w, x0, x1, out, layout); return;
        case 5: weighAlong<5>(row, s, w, x0, x1, out, layout); return;
        case 6: weighAlong<6>(row, s, w, x0, x1, out, layout); return;
        default: break;
    }
    // A window many times smaller than the canvas: taps of any number.
    for (int x = x0; x < x1; ++x) {
        // The general loop reads the unpadded lists, where first and count mark out each pixel's
        // own taps.
        const int xf = axis.first[static_cast<std::size_t>(x)];
        const int xn = axis.count[static_cast<std::size_t>(x)];
        std::uint64_t sum = 0;
        for (int k = 0; k < xn; ++k)
            sum += axis.weight[static_cast<std::size_t>(xf + k)] *
                   spread(load(row + static_cast<std::size_t>(axis.source[static_cast<std::size_t>(xf + k)]) * 4));
        const std::uint32_t p = pack(settle(sum), layout);
        std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
    }
}

// Lists, for each of the `to` window pixels, the canvas pixels it blends and their weights. The
// weight is a tent that falls from the pixel's centre to nothing at `radius`.
void WindowScale::Axis::build(int from, int to) {
    first.assign(static_cast<std::size_t>(std::max(0, to)), 0);
    count.assign(first.size(), 0);
    source.clear();
    weight.clear();
    // With equal sizes each pixel would have a single tap on itself, so scale() can take a shorter
    // way.
    identity = from == to;
    if (from <= 0 || to <= 0) return;
    const double ratio = static_cast<double>(from) / static_cast<double>(to);
    // When shrinking, the tent widens with the ratio so that no canvas pixel is skipped; when
    // enlarging it stays at 1, which is plain linear interpolation.
    const double radius = std::max(1.0, ratio);
    std::vector<int> taps;
    std::vector<double> weights;
    std::vector<int> rounded;
    for (int i = 0; i < to; ++i) {
        // The halves line up pixel centres. From 4 pixels to 2 the ratio and radius are 2 and
        // window pixel 0 has its centre at 0.5. Positions -1 to 2 weigh 0.25, 0.75, 0.75 and 0.25;
        // -1 is clamped to 0, which leaves 1.0, 0.75 and 0.25, or 128, 96 and 32 of 256.
        const double centre = (i + 0.5) * ratio - 0.5;
        taps.clear();
        weights.clear();
        const int last = static_cast<int>(std::ceil(centre + radius));
        for (int j = static_cast<int>(std::floor(centre - radius)); j <= last; ++j) {
            const double w = 1.0 - std::abs(j - centre) / radius;
            if (w <= 1e-9) continue;
            // Past the canvas's edge the edge pixel stands in.
            const int at = std::clamp(j, 0, from - 1);
            // Positions rise through the loop, so those clamped to the same edge pixel are
            // neighbours and comparing with the last tap is enough.
            if (!taps.empty() && taps.back() == at) {
                weights.back() += w;
            } else {
                taps.push_back(at);
                weights.push_back(w);
            }
        }
        double sum = 0;
        for (double w : weights) sum += w;
        rounded.assign(taps.size(), 0);
        int total = 0;
        std::size_t largest = 0;
        for (std::size_t k = 0; k < taps.size(); ++k) {
            rounded[k] = static_cast<int>(std::lround(weights[k] / sum * 256.0));
            total += rounded[k];
            if (weights[k] > weights[largest]) largest = k;
        }
        // Rounding can miss 256, which would darken or brighten flat colour, so the largest weight
        // takes the difference. Three equal weights round to 85 each, 255 in all, and the first
        // becomes 86.
        rounded[largest] += 256 - total;
        first[static_cast<std::size_t>(i)] = static_cast<int>(source.size());
        for (std::size_t k = 0; k < taps.size(); ++k) {
            // Taps that rounded to nothing are dropped, which keeps the loops short.
            if (rounded[k] <= 0) continue;
            source.push_back(taps[k]);
            weight.push_back(static_cast<std::uint16_t>(rounded[k]));
            ++count[static_cast<std::size_t>(i)];
        }
    }
    width = 0;
    for (int c : count) width = std::max(width, c);
    // The padded tables give each pixel the same number of slots, so pixel i starts at i * width
    // and needs no lookup in `first`.
    paddedSource.assign(static_cast<std::size_t>(to) * static_cast<std::size_t>(width), 0);
    paddedWeight.assign(paddedSource.size(), 0);
    for (std::size_t i = 0; i < count.size(); ++i)
        for (int k = 0; k < width; ++k) {
            // A missing tap reads the last one again, weighing nothing.
            const int tap = first[i] + std::min(k, count[i] - 1);
            paddedSource[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(k)] =
                source[static_cast<std::size_t>(tap)];
            if (k < count[i])
                paddedWeight[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(k)] =
                    weight[static_cast<std::size_t>(tap)];
        }
}

void WindowScale::configure(WindowSize from, WindowSize to) {
    // takeSurface() calls this whenever it renews the surface; with unchanged sizes the tables are
    // kept.
    if (from == from_ && to == to_) return;
    from_ = from;
    to_ = to;
    x_.build(from.width, to.width);
    y_.build(from.height, to.height);
    // One canvas row of four channels each: 16-bit sums here and the settled bytes in row_.
    sums_.assign(static_cast<std::size_t>(std::max(0, from.width)) * 4, 0);
    row_.assign(sums_.size(), 0);
}

ImageArea WindowScale::reach(const ImageArea& area) const {
    // The window pixels with a tap inside the area: a run, since the taps move along with the window pixels.
    auto run = [](const Axis& axis, int n, int a0, int a1, int& out0, int& out1) {
        // Skips the pixels whose taps end before the area, then runs on while taps still begin
        // before its end. In the 4 to 2 case, pixel 0 reads columns 0 to 2 and pixel 1 columns 1
        // to 3: a change in column 3 reaches only pixel 1, one in column 2 reaches both.
        out0 = 0;
        while (out0 < n && axis.highest(out0) < a0) ++out0;
        out1 = out0;
        while (out1 < n && axis.lowest(out1) < a1) ++out1;
    };
    ImageArea out;
    if (area.empty() || to_.width <= 0 || to_.height <= 0) return out;
    run(x_, to_.width, area.x0, area.x1, out.x0, out.x1);
    run(y_, to_.height, area.y0, area.y1, out.y0, out.y1);
    if (out.empty()) return {};
    return out;
}

void WindowScale::scale(const Image& frame, const ImageArea& area, std::uint8_t* out, int pitch,
                        const PixelLayout& layout) const {
    // `area` is in window pixels and is not clipped, so it has to lie inside the configured
    // target, as what reach() returns does. `out` is the address of target pixel (0, 0), not of
    // the area's corner. A frame of another size than configured writes nothing.
    if (area.empty() || frame.width != from_.width || frame.height != from_.height) return;
    const std::size_t framePitch = static_cast<std::size_t>(frame.width) * 4;
    const std::uint8_t* pixels = frame.rgba.data();
    if (x_.identity && y_.identity) {
        for (int y = area.y0; y < area.y1; ++y) {
            const std::uint8_t* s = pixels + static_cast<std::size_t>(y) * framePitch;
            std::uint8_t* d = out + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int x = area.x0; x < area.x1; ++x) {
                // Nothing is blended at equal sizes; only the channel order changes.
                const std::uint32_t p = pack(spread(load(s + static_cast<std::size_t>(x) * 4)), layout);
                std::memcpy(d + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
            }
        }
        return;
    }
    // Each window row: the canvas rows it weighs, summed down the columns its pixels reach a byte at a time (a
    // weight up to 256 times a channel up to 255, the weights summing to 256, fits 16 bits: loops the compiler
    // runs many channels at once), then along the row.
    const int c0 = x_.lowest(area.x0);
    const int c1 = x_.highest(area.x1 - 1) + 1;
    const std::size_t b0 = static_cast<std::size_t>(c0) * 4;
    const std::size_t bytes = static_cast<std::size_t>(c1 - c0) * 4;
    // Both buffers are entered at the first canvas column the area reads, and the columns outside
    // c0 to c1 are left with old values that horizontal() does not read for this area.
    std::uint16_t* sums = sums_.data() + b0;
    std::uint8_t* row = row_.data() + b0;
    for (int y = area.y0; y < area.y1; ++y) {
        const int f = y_.first[static_cast<std::size_t>(y)];
        const int n = y_.count[static_cast<std::size_t>(y)];
        auto sourceRow = [&](int k) {
            return pixels + static_cast<std::size_t>(y_.source[static_cast<std::size_t>(f + k)]) * framePitch + b0;
        };
        if (n == 1) {
            // A lone tap carries the full 256, so blending would only give the row back.
            std::memcpy(row, sourceRow(0), bytes);
        } else {
            std::size_t done = 0;
#if defined(__SSE2__)
            // Sixteen channels at a time, the sums kept in registers across the taps.
            constexpr int kMostTaps = 8;
            // With more taps than the arrays hold, `done` stays 0 and the plain loops below do the
            // entire row.
            if (n <= kMostTaps) {
                const std::uint8_t* from[kMostTaps];
                __m128i weights[kMostTaps];
                for (int k = 0; k < n; ++k) {
                    from[k] = sourceRow(k);
                    weights[k] = _mm_set1_epi16(static_cast<short>(y_.weight[static_cast<std::size_t>(f + k)]));
                }
                const __m128i zero = _mm_setzero_si128();
                const __m128i half = _mm_set1_epi16(128);
                // Takes only full blocks of 16 bytes, so no load runs past the stretch; the loops
                // below pick up at `done` and round the same way.
                for (; done + 16 <= bytes; done += 16) {
                    __m128i lo = zero, hi = zero;
                    for (int k = 0; k < n; ++k) {
                        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[k] + done));
                        lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), weights[k]));
                        hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), weights[k]));
                    }
                    lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
                    hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + done), _mm_packus_epi16(lo, hi));
                }
            }
#endif
            for (int k = 0; k < n; ++k) {
                const std::uint8_t* s = sourceRow(k);
                const auto w = static_cast<std::uint16_t>(y_.weight[static_cast<std::size_t>(f + k)]);
                // The first tap assigns instead of adding, so the sums need no clearing between
                // rows.
                if (k == 0) {
                    for (std::size_t b = done; b < bytes; ++b) sums[b] = static_cast<std::uint16_t>(w * s[b]);
                } else {
                    for (std::size_t b = done; b < bytes; ++b) sums[b] = static_cast<std::uint16_t>(sums[b] + w * s[b]);
                }
            }
            // Adding 128 rounds to nearest: channels 10 and 13 at weights of 128 each sum to 2944,
            // and (2944 + 128) >> 8 is 12.
            for (std::size_t b = done; b < bytes; ++b) row[b] = static_cast<std::uint8_t>((sums[b] + 128u) >> 8);
        }
        // Passes the start of row_, not `row`, because the axis's taps count from canvas column 0.
        horizontal(row_.data(), x_, area.x0, area.x1, out + static_cast<std::ptrdiff_t>(y) * pitch, layout);
    }
}

}  // namespace engine::render
