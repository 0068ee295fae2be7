#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Camera;
class InputQueue;
}  // namespace engine

namespace engine::render {

// What a frame is drawn into: the screen size in pixels.
struct FrameTarget {
    int width = 0;
    int height = 0;
    std::int64_t frame = 0;
};

enum class ClearMode : std::uint8_t { SolidColor, DepthOnly, Nothing };

// How one camera maps world space onto the screen, taken from the camera when its list is drawn. Orthographic:
// a world point goes through worldToCamera, then orthographicSize world units are half of pixelRect's height;
// the camera looks along its +z.
struct CameraView {
    const engine::Camera* camera = nullptr;  // null for a view made by hand (tests, the overlay)
    Mat4 worldToCamera;
    float orthographicSize = 1.0f;
    Rect pixelRect;  // screen pixels, origin bottom-left, y up
    ClearMode clear = ClearMode::DepthOnly;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};

    // World position to screen pixels (x right, y up); z is the distance along the view axis.
    Vec3 worldToScreen(const Vec3& world) const {
        const Vec3 c = worldToCamera.multiplyPoint3x4(world);
        const float scale = orthographicSize > 0.0f ? pixelRect.height * 0.5f / orthographicSize : 0.0f;
        return {pixelRect.x + pixelRect.width * 0.5f + c.x * scale, pixelRect.y + pixelRect.height * 0.5f + c.y * scale,
                c.z};
    }
    // The same mapping as one matrix, for backends that transform many points.
    Mat4 worldToScreenMatrix() const {
        const float scale = orthographicSize > 0.0f ? pixelRect.height * 0.5f / orthographicSize : 0.0f;
        Mat4 s = Mat4::scaling({scale, scale, 1.0f});
        s.m[12] = pixelRect.x + pixelRect.width * 0.5f;
        s.m[13] = pixelRect.y + pixelRect.height * 0.5f;
        return s * worldToCamera;
    }
    // A view whose world units are screen pixels (origin bottom-left), for the overlay and hand-made lists.
    static CameraView screenPixels(int width, int height) {
        CameraView v;
        v.orthographicSize = static_cast<float>(height) * 0.5f;
        v.pixelRect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        v.worldToCamera =
            Mat4::translation({-static_cast<float>(width) * 0.5f, -static_cast<float>(height) * 0.5f, 0.0f});
        return v;
    }
};

// RGBA8 pixels, rows from the top down (as a PNG stores them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

// The one seam between the engine and whatever shows pictures. The render phase calls beginFrame once, drawList
// for each camera in depth order with its sorted list, then endFrame. Nothing in the game knows which backend runs.
class Backend {
public:
    virtual ~Backend() = default;

    // False when nothing is drawn: the render phase then builds no draw lists at all.
    virtual bool drawsFrames() const { return true; }
    virtual void beginFrame(const FrameTarget& target) = 0;
    virtual void drawList(const CameraView& view, std::span<const DrawItem* const> items) = 0;
    // Screen pixels (origin bottom-left) that may change this frame by what no list shows: a backend that keeps
    // its picture between frames draws them again. Called between beginFrame and endFrame.
    virtual void markChanged(const Rect& /*pixelRect*/) {}
    virtual void endFrame() = 0;
    // The last finished frame's pixels; null for a backend that keeps none.
    virtual const Image* lastFrame() const { return nullptr; }
    // Called at the start of every frame, before the queued input becomes the frame's input: a window backend
    // moves its events into the queue here. False when the player closed the window (the engine then quits).
    virtual bool pumpEvents(InputQueue&) { return true; }
    // How far apart a figure at rest (breathing in its idle motion, nothing else asked of it) needs its steps on
    // what this backend shows, in microseconds; 0: every frame, as a capture, compared pixel by pixel, needs them.
    virtual std::int64_t restingStepMicros() const { return 0; }
};

// Headless: ignores every call. The default of an engine and of tests.
class NullBackend final : public Backend {
public:
    bool drawsFrames() const override { return false; }
    void beginFrame(const FrameTarget&) override {}
    void drawList(const CameraView&, std::span<const DrawItem* const>) override {}
    void endFrame() override {}
};

}  // namespace engine::render
