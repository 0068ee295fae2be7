#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace engine::render {

// How the game's canvas (the screen size the engine draws, 720 × 1280 by default) sits in a desktop window: the
// window's first size on a display, the letterboxed rectangle the canvas fills in a window of any size, and the
// way back from a window pixel to a canvas pixel. Plain arithmetic, so it is the same for every backend and test.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// What the player asked for: a scale of the canvas, or a size in window pixels; neither means "fit the display".
struct WindowRequest {
    float scale = 0.0f;
    WindowSize size;
};

// The share of the usable display height a window fills by default.
inline constexpr float kDefaultWindowHeightShare = 0.85f;

// The first window size: the request when one was made; otherwise the canvas scaled, keeping its aspect, to the
// default share of the usable height and no wider than the usable width. Never below 1 × 1.
WindowSize initialWindowSize(WindowSize canvas, WindowSize usable, const WindowRequest& request = {});

// The canvas's rectangle inside a window of that size, in window pixels (origin top-left, y down): as large as
// fits with the aspect kept, centred, so a window of another aspect shows bars at two sides.
Rect letterbox(WindowSize canvas, WindowSize window);

// A window pixel (y down) as a canvas pixel (y up, the engine's screen positions). Points in the bars map outside
// the canvas; `inside` says whether the point lies on the canvas.
Vec2 windowToCanvas(WindowSize canvas, WindowSize window, Vec2 windowPixel, bool* inside = nullptr);

// "--window-scale F" and "--window-size WxH" values; nullopt for text that is not one.
std::optional<float> parseWindowScale(std::string_view text);
std::optional<WindowSize> parseWindowSize(std::string_view text);

}  // namespace engine::render
