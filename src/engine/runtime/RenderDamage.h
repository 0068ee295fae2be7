#pragma once

namespace engine {

class Camera;

namespace runtime {

// Whether something may draw into the camera's view this frame that its draw list does not show, so that a
// backend keeping its picture must draw the whole view again: after-render hooks on the camera's object
// (onPostRender, unless it says it draws nothing this frame) or anywhere (onRenderObject). A camera rendering into a
// texture is not among them: it is rasterised before the screen's cameras, and a new picture in it is a new revision
// of the texture, which damages just the items showing it.
bool drawsOutsideItsList(const Camera& camera);

}  // namespace runtime
}  // namespace engine
