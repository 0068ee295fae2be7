/*
 * Judges captured frames by counting pixels, with no stored picture to compare against. The colour
 * counts feed SavedAndDrawn and DrawnAt, which turn them into gtest results that carry the reason
 * for a failure. CaptureSeries::Shot builds on SavedAndDrawn and keeps a copy of the latest drawn
 * frame, so its calls must follow the order of the test's steps.
 */
#include "support/ui/CaptureChecks.h"

#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

namespace ui_test {

int ColoursIn(const engine::render::Image* frame, PixelRect rect) {
    if (!frame || frame->empty()) return 0;
    // Clamping keeps the reads inside the frame; a rectangle wholly outside it leaves an empty
    // range, and the count is 0.
    const int x0 = std::max(rect.x0, 0), x1 = std::min(rect.x1, frame->width);
    const int y0 = std::max(rect.y0, 0), y1 = std::min(rect.y1, frame->height);
    std::unordered_set<std::uint32_t> colours;
    // y counts up from the bottom edge: in a frame 10 high, y = 0 reads stored row 9.
    for (int y = y0; y < y1; ++y) {
        // Rows are stored top first.
        const std::size_t row =
            static_cast<std::size_t>(frame->height - 1 - y) * static_cast<std::size_t>(frame->width);
        for (int x = x0; x < x1; ++x) {
            std::uint32_t rgba = 0;
            // All four bytes are compared, so pixels that differ only in alpha count as two
            // colours.
            std::memcpy(&rgba, &frame->rgba[(row + static_cast<std::size_t>(x)) * 4], 4);
            colours.insert(rgba);
        }
    }
    return static_cast<int>(colours.size());
}

int ColoursIn(const engine::render::Image* frame) {
    if (!frame) return 0;
    return ColoursIn(frame, {0, 0, frame->width, frame->height});
}

int PixelsChanged(const engine::render::Image* before, const engine::render::Image* after) {
    if (!before || !after || before->width != after->width || before->height != after->height) return -1;
    int changed = 0;
    for (std::size_t i = 0; i + 3 < before->rgba.size(); i += 4)
        if (std::memcmp(&before->rgba[i], &after->rgba[i], 4) != 0) ++changed;
    return changed;
}

::testing::AssertionResult SavedAndDrawn(const engine::render::Backend& backend, std::string_view name,
                                         int minColours) {
    if (engine::testkit::saveCapture(backend, name).empty())
        return ::testing::AssertionFailure() << name << ": no capture written";
    const int colours = ColoursIn(backend.lastFrame());
    if (colours <= minColours)
        return ::testing::AssertionFailure() << name << ": the frame holds " << colours << " colours, a blank picture";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DrawnAt(const engine::testkit::UiDriver& ui, const engine::render::Image* frame,
                                   std::string_view path, int r) {
    engine::Vec2 at;
    if (!ui.screenPoint(path, at)) return ::testing::AssertionFailure() << path << ": not on the screen";
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // With r = 6 and x = 100 the columns are 94 to 106; the + 1 makes up for the open right and
    // top edges.
    const int colours = ColoursIn(frame, {x - r, y - r, x + r + 1, y + r + 1});
    if (colours <= 1)
        return ::testing::AssertionFailure()
               << path << ": " << colours << " colour around (" << x << ", " << y << "), nothing drawn there";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CaptureSeries::Shot(const engine::render::Backend& backend, std::string_view name,
                                               int minChanged) {
    ::testing::AssertionResult drawn = SavedAndDrawn(backend, name);
    if (!drawn) return drawn;
    // A null frame counts 0 colours and has already failed above, so the pointer can be
    // dereferenced here.
    const engine::render::Image& now = *backend.lastFrame();
    const bool first = last_.empty();
    const int changed = first ? 0 : PixelsChanged(&last_, &now);
    // Stored before the verdict, so the shot after an unchanged step is compared with this frame,
    // not an older one.
    last_ = now;
    if (!first && changed <= minChanged)
        return ::testing::AssertionFailure()
               << name << ": " << changed << " pixels changed since the capture before, the step drew nothing";
    return ::testing::AssertionSuccess();
}

}  // namespace ui_test
