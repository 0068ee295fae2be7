#pragma once

#include "engine/render/Backend.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::testkit {
class UiDriver;
}

// Checks that a captured frame shows something, for the capture tests: a frame that is one colour, or that a step
// which should have drawn something left unchanged, fails them.
namespace ui_test {

// A rectangle of screen pixels, counted from the bottom-left corner (y up, as the screen's coordinates are); the
// right and top edges are not part of it.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The number of different colours in the rectangle, the part of it inside the frame; 0 without a frame.
int ColoursIn(const engine::render::Image* frame, PixelRect rect);
// The whole frame.
int ColoursIn(const engine::render::Image* frame);
// The number of pixels whose colour differs between two frames of one size; -1 when either is missing or their
// sizes differ.
int PixelsChanged(const engine::render::Image* before, const engine::render::Image* after);

// Writes the backend's last frame as <name>.png and checks that it shows a picture: drawn at all, and holding more
// than minColours colours.
::testing::AssertionResult SavedAndDrawn(const engine::render::Backend& backend, std::string_view name,
                                         int minColours = 8);
// The widget at path is drawn where a touch lands on it: the square of 2 r + 1 pixels around that point holds more
// than one colour (a missing or blank widget leaves the backdrop's one colour there).
::testing::AssertionResult DrawnAt(const engine::testkit::UiDriver& ui, const engine::render::Image* frame,
                                   std::string_view path, int r = 6);

// A test's captures in order. Each is written and must be drawn, and must differ from the one before it by more than
// minChanged pixels: each shows a new state of the screen, so an unchanged picture means the step drew nothing.
class CaptureSeries {
public:
    ::testing::AssertionResult Shot(const engine::render::Backend& backend, std::string_view name,
                                    int minChanged = 100);

private:
    engine::render::Image last_;
};

}  // namespace ui_test
