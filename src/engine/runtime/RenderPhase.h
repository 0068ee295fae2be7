#pragma once

#include <functional>
#include <memory>
#include <span>

namespace engine {

class Camera;
namespace render {
class Backend;
struct CameraView;
struct DrawItem;
}  // namespace render

namespace runtime {

// How a camera maps world space onto the screen, as the backends take it.
render::CameraView cameraView(const Camera& camera);

// What the render phase hands the backend: for each camera its widget draw calls and the items of the renderers
// it sees (meshes, particles, lines), sorted by the draw-order rule, with the frame's debug lines on top; then
// the overlay's calls over the whole screen. It keeps its storage between frames. Does nothing for a backend that
// draws no frames.
class FrameDrawer {
public:
    explicit FrameDrawer(render::Backend& backend);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Takes the debug lines due this frame; always called, so that lines never pile up headless.
    void beginRender();
    // A camera with a target texture is rasterised into that texture instead; its picture is handed over when the
    // next camera (or the overlay) starts.
    void drawCamera(Camera& camera);
    // Items drawn over the camera's list after it (the figures of its after-render events), in call order.
    void drawAfterList(Camera& camera, std::span<const render::DrawItem* const> items);
    // After the last camera: a picture still held for a texture is finished before anything else may run.
    void endCameras();
    void drawOverlay(int width, int height);

private:
    struct Scratch;
    struct Target;
    void submit(Camera& camera, const render::CameraView& view, std::span<const render::DrawItem* const> items);
    void finishTarget();
    // The target's picture differs from the one its texture holds: drawn from the start, held passes first.
    void startTarget();
    void drawTargetPass(const render::CameraView& view, std::span<const render::DrawItem* const> items);
    render::Backend& backend_;
    std::unique_ptr<Scratch> scratch_;
    std::unique_ptr<Target> target_;
};

// The draw hook of the cameras: drawCamera of the drawer.
std::function<void(Camera&)> makeCameraDrawHook(const std::shared_ptr<FrameDrawer>& drawer);
// The cameras' after-list hook: drawAfterList of the drawer.
std::function<void(Camera&, std::span<const render::DrawItem* const>)> makeAfterListHook(
    const std::shared_ptr<FrameDrawer>& drawer);

}  // namespace runtime
}  // namespace engine
