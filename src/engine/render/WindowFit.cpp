/*
 * Chooses a window size for a canvas, places the canvas inside the window and maps window pixels
 * back to canvas pixels, with parsers for the two textual options. The functions keep no state.
 * The mapping back calls the same letterbox calculation that places the canvas, so both agree on
 * where the bars are.
 */
#include "engine/render/WindowFit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::render {

namespace windowfit {

// A window larger than this on either side is no window a desktop shows.
constexpr int kMaxSide = 16384;

// Rounds first and clamps after, so a side of 0.3 still gives 1.
int side(double v) { return static_cast<int>(std::clamp(std::lround(v), 1L, static_cast<long>(kMaxSide))); }

}  // namespace windowfit

WindowSize initialWindowSize(WindowSize canvas, WindowSize usable, const WindowRequest& request) {
    using windowfit::side;
    if (canvas.width <= 0 || canvas.height <= 0) return {1, 1};
    // A full size wins over a scale and need not keep the canvas's aspect; with only one side
    // positive it is passed over.
    if (request.size.width > 0 && request.size.height > 0) return {side(request.size.width), side(request.size.height)};
    if (request.scale > 0.0f && std::isfinite(request.scale))
        return {side(canvas.width * static_cast<double>(request.scale)),
                side(canvas.height * static_cast<double>(request.scale))};
    if (usable.width <= 0 || usable.height <= 0) return {side(canvas.width), side(canvas.height)};
    // For a 720x1280 canvas on a usable 1920x1080, height allows 918 / 1280 = 0.717 and width
    // 2.67; the smaller gives 516x918.
    const double byHeight = usable.height * static_cast<double>(kDefaultWindowHeightShare) / canvas.height;
    const double byWidth = static_cast<double>(usable.width) / canvas.width;
    const double scale = std::min(byHeight, byWidth);
    return {side(canvas.width * scale), side(canvas.height * scale)};
}

Rect letterbox(WindowSize canvas, WindowSize window) {
    if (canvas.width <= 0 || canvas.height <= 0 || window.width <= 0 || window.height <= 0) return {};
    const float scale = std::min(static_cast<float>(window.width) / static_cast<float>(canvas.width),
                                 static_cast<float>(window.height) / static_cast<float>(canvas.height));
    const float w = static_cast<float>(canvas.width) * scale;
    const float h = static_cast<float>(canvas.height) * scale;
    // Half of what is left over goes on each side: 720x1280 in a 1000x1280 window keeps scale 1
    // and starts at x = 140.
    return {(static_cast<float>(window.width) - w) * 0.5f, (static_cast<float>(window.height) - h) * 0.5f, w, h};
}

Vec2 windowToCanvas(WindowSize canvas, WindowSize window, Vec2 p, bool* inside) {
    const Rect box = letterbox(canvas, window);
    if (box.width <= 0.0f || box.height <= 0.0f) {
        if (inside) *inside = false;
        return {};
    }
    const float x = (p.x - box.x) * static_cast<float>(canvas.width) / box.width;
    const float yDown = (p.y - box.y) * static_cast<float>(canvas.height) / box.height;
    if (inside) {
        *inside = x >= 0.0f && yDown >= 0.0f && x <= static_cast<float>(canvas.width) &&
                  yDown <= static_cast<float>(canvas.height);
    }
    // Flips y: with that canvas and window, pixel (500, 320) becomes canvas (360, 960).
    return {x, static_cast<float>(canvas.height) - yDown};
}

std::optional<float> parseWindowScale(std::string_view text) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "1.5x" is refused. The isfinite test matters because
    // from_chars also reads "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= 0.0f || v > 8.0f)
        return std::nullopt;
    return v;
}

std::optional<WindowSize> parseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    WindowSize out;
    const char* b = text.data();
    const auto w = std::from_chars(b, b + x, out.width);
    const auto h = std::from_chars(b + x + 1, b + text.size(), out.height);
    // Each number must fill its part exactly: "10x20x30" fails because the height stops at the
    // second x.
    if (w.ec != std::errc() || w.ptr != b + x || h.ec != std::errc() || h.ptr != b + text.size()) return std::nullopt;
    // A size out of range is refused here, not clamped as side() does.
    if (out.width < 1 || out.height < 1 || out.width > windowfit::kMaxSide || out.height > windowfit::kMaxSide)
        return std::nullopt;
    return out;
}

}  // namespace engine::render
