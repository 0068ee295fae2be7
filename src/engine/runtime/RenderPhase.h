#pragma once

#include <functional>

namespace engine {

class Camera;
namespace render {
class Backend;
struct CameraView;
}  // namespace render

namespace runtime {

// How a camera maps world space onto the screen, as the backends take it.
render::CameraView cameraView(const Camera& camera);

// The draw hook of the render phase: hands the backend the camera's widget draw calls, sorted by the draw-order
// rule, as draw-list items. Does nothing for a backend that draws no frames.
std::function<void(Camera&)> makeCameraDrawHook(render::Backend& backend);

}  // namespace runtime
}  // namespace engine
