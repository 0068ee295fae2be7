#include "engine/render/sdl/WindowScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine::render {

namespace {

// A pixel's four channels a 16-bit lane each (red, blue, green, alpha from the lowest), so that one multiply weighs
// all four: a sum of weights up to 256 times a channel up to 255 stays inside its lane.
std::uint64_t spread(std::uint32_t p) {
    return static_cast<std::uint64_t>(p & 0x00FF00FFu) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}

// A weighted sum (weights summing to 256) back to 8-bit channels, rounded.
std::uint64_t settle(std::uint64_t sum) { return ((sum + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull; }

std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint32_t pack(std::uint64_t v, const PixelLayout& layout) {
    const auto r = static_cast<std::uint32_t>(v & 0xFF);
    const auto b = static_cast<std::uint32_t>((v >> 16) & 0xFF);
    const auto g = static_cast<std::uint32_t>((v >> 32) & 0xFF);
    const auto a = static_cast<std::uint32_t>((v >> 48) & 0xFF);
    return (r << layout.redShift) | (g << layout.greenShift) | (b << layout.blueShift) |
           (layout.alpha ? a << layout.alphaShift : 0u);
}

}  // namespace

void WindowScale::Axis::build(int from, int to) {
    first.assign(static_cast<std::size_t>(std::max(0, to)), 0);
    count.assign(first.size(), 0);
    source.clear();
    weight.clear();
    identity = from == to;
    if (from <= 0 || to <= 0) return;
    const double ratio = static_cast<double>(from) / static_cast<double>(to);
    const double radius = std::max(1.0, ratio);
    std::vector<int> taps;
    std::vector<double> weights;
    std::vector<int> rounded;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * ratio - 0.5;
        taps.clear();
        weights.clear();
        const int last = static_cast<int>(std::ceil(centre + radius));
        for (int j = static_cast<int>(std::floor(centre - radius)); j <= last; ++j) {
            const double w = 1.0 - std::abs(j - centre) / radius;
            if (w <= 1e-9) continue;
            // Past the canvas's edge the edge pixel stands in.
            const int at = std::clamp(j, 0, from - 1);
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
        rounded[largest] += 256 - total;
        first[static_cast<std::size_t>(i)] = static_cast<int>(source.size());
        for (std::size_t k = 0; k < taps.size(); ++k) {
            if (rounded[k] <= 0) continue;
            source.push_back(taps[k]);
            weight.push_back(static_cast<std::uint16_t>(rounded[k]));
            ++count[static_cast<std::size_t>(i)];
        }
    }
}

void WindowScale::configure(WindowSize from, WindowSize to) {
    if (from == from_ && to == to_) return;
    from_ = from;
    to_ = to;
    x_.build(from.width, to.width);
    y_.build(from.height, to.height);
    row_.assign(static_cast<std::size_t>(std::max(0, from.width)), 0);
}

ImageArea WindowScale::reach(const ImageArea& area) const {
    // The window pixels with a tap inside the area: a run, since the taps move along with the window pixels.
    auto run = [](const Axis& axis, int n, int a0, int a1, int& out0, int& out1) {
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
    if (area.empty() || frame.width != from_.width || frame.height != from_.height) return;
    const std::size_t framePitch = static_cast<std::size_t>(frame.width) * 4;
    const std::uint8_t* pixels = frame.rgba.data();
    if (x_.identity && y_.identity) {
        for (int y = area.y0; y < area.y1; ++y) {
            const std::uint8_t* s = pixels + static_cast<std::size_t>(y) * framePitch;
            std::uint8_t* d = out + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int x = area.x0; x < area.x1; ++x) {
                const std::uint32_t p = pack(spread(load(s + static_cast<std::size_t>(x) * 4)), layout);
                std::memcpy(d + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
            }
        }
        return;
    }
    // Each window row: the canvas rows it weighs, summed down the columns its pixels reach, then along the row.
    const int c0 = x_.lowest(area.x0);
    const int c1 = x_.highest(area.x1 - 1) + 1;
    std::uint64_t* row = row_.data();
    for (int y = area.y0; y < area.y1; ++y) {
        const int f = y_.first[static_cast<std::size_t>(y)];
        const int n = y_.count[static_cast<std::size_t>(y)];
        for (int k = 0; k < n; ++k) {
            const std::uint8_t* s =
                pixels + static_cast<std::size_t>(y_.source[static_cast<std::size_t>(f + k)]) * framePitch;
            const std::uint64_t w = y_.weight[static_cast<std::size_t>(f + k)];
            if (k == 0) {
                for (int c = c0; c < c1; ++c) row[c] = w * spread(load(s + static_cast<std::size_t>(c) * 4));
            } else {
                for (int c = c0; c < c1; ++c) row[c] += w * spread(load(s + static_cast<std::size_t>(c) * 4));
            }
        }
        for (int c = c0; c < c1; ++c) row[c] = settle(row[c]);
        std::uint8_t* d = out + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = area.x0; x < area.x1; ++x) {
            const int xf = x_.first[static_cast<std::size_t>(x)];
            const int xn = x_.count[static_cast<std::size_t>(x)];
            std::uint64_t sum = 0;
            for (int k = 0; k < xn; ++k)
                sum += x_.weight[static_cast<std::size_t>(xf + k)] * row[x_.source[static_cast<std::size_t>(xf + k)]];
            const std::uint32_t p = pack(settle(sum), layout);
            std::memcpy(d + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
        }
    }
}

}  // namespace engine::render
