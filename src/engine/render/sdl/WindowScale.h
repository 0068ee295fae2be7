#pragma once

#include "engine/render/Backend.h"
#include "engine/render/WindowFit.h"

#include <cstdint>
#include <vector>

namespace engine::render {

// Pixels of a picture, columns [x0, x1) and rows [y0, y1) counted from the top.
struct ImageArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const ImageArea&) const = default;
};

// Where the channels of a 32-bit window pixel go: the bit each 8-bit channel starts at, and whether it keeps alpha.
struct PixelLayout {
    int redShift = 0;
    int greenShift = 8;
    int blueShift = 16;
    int alphaShift = 24;
    bool alpha = true;
};

// The canvas brought to a window's size and pixel format, a part at a time: so that a frame in which a little
// changed costs the window a little. Each window pixel is a weighted sum of the canvas pixels near its centre, the
// weights worked out once per size (a tent as wide as one window pixel covers, at least one canvas pixel, so that a
// smaller window averages what it leaves out rather than skipping it, and a larger one interpolates); a window of
// the canvas's own size takes every pixel as it is. Any part of the window is scaled exactly as it is when the
// whole window is, so the parts drawn again meet the rest without a seam.
class WindowScale {
public:
    // A canvas of `from` pixels shown as `to` window pixels.
    void configure(WindowSize from, WindowSize to);
    WindowSize from() const { return from_; }
    WindowSize to() const { return to_; }

    // The window pixels (of the `to` picture) that the canvas pixels of `area` reach.
    ImageArea reach(const ImageArea& area) const;
    // Writes the window pixels of `area` (of the `to` picture) from the canvas picture `frame` into `out`, where
    // window pixel (0, 0) is and rows lie `pitch` bytes apart, each pixel a 32-bit word laid out as `layout` says.
    void scale(const Image& frame, const ImageArea& area, std::uint8_t* out, int pitch,
               const PixelLayout& layout) const;

private:
    // The canvas pixels and weights (summing to 256) of each window pixel along one side.
    struct Axis {
        std::vector<int> first;  // per window pixel: its first tap
        std::vector<int> count;
        std::vector<int> source;
        std::vector<std::uint16_t> weight;
        bool identity = false;
        // The same taps, `width` per window pixel, the missing ones weighing nothing: loops of a fixed length.
        int width = 0;
        std::vector<int> paddedSource;
        std::vector<std::uint16_t> paddedWeight;
        void build(int from, int to);
        int lowest(int i) const { return source[static_cast<std::size_t>(first[static_cast<std::size_t>(i)])]; }
        int highest(int i) const {
            return source[static_cast<std::size_t>(first[static_cast<std::size_t>(i)] +
                                                   count[static_cast<std::size_t>(i)] - 1)];
        }
    };

    // Window pixels [x0, x1) of one row, weighed along the canvas row `row` (8-bit pixels).
    static void horizontal(const std::uint8_t* row, const Axis& axis, int x0, int x1, std::uint8_t* out,
                           const PixelLayout& layout);

    WindowSize from_;
    WindowSize to_;
    Axis x_;
    Axis y_;
    // One window row's canvas columns weighed down, as 16-bit channel sums and then as 8-bit pixels.
    mutable std::vector<std::uint16_t> sums_;
    mutable std::vector<std::uint8_t> row_;
};

}  // namespace engine::render
