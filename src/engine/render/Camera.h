#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

namespace render {

// A texture a camera renders into instead of the screen; a texture widget can show it through texture().
class RenderTexture {
public:
    // Sides are clamped to 1..Texture2D::kMaxSide.
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The colour buffer as an RGBA32 texture, shared with whoever shows it.
    const AssetRef<Texture2D>& texture() const { return texture_; }
    // How many times a camera rasterised its picture (a picture whose items did not change is not drawn again).
    std::uint64_t pictures() const { return pictures_; }
    void countPicture() { ++pictures_; }

private:
    int width_;
    int height_;
    AssetRef<Texture2D> texture_;
    std::uint64_t pictures_ = 0;
};

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

}  // namespace render

// A camera looking down its object's forward axis (+z). Orthographic by default: orthographicSize is half the
// view height in world units. The perspective mode (fieldOfView) only shapes rays. The projection uses the
// object's world position and rotation; its scale plays no part, so a camera below the scaled UI root still
// sees `orthographicSize` world units above and below its centre.
//
// Screen points are pixels with the origin at the bottom left and y up; viewport points run from 0 to 1 over
// the camera's rect. Layout fields: "orthographic", "orthographicSize", "fieldOfView", "depth", "cullingMask",
// "rect" ([x, y, w, h] as fractions), "nearClip", "farClip", "clearFlags", "backgroundColor".
class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)

public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    render::ClearFlags clearFlags = render::ClearFlags::SolidColor;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // None: the screen.
    std::shared_ptr<render::RenderTexture> targetTexture;

    // The viewport as fractions of the target: x, y from the bottom left, width, height.
    const Rect& rect() const { return rect_; }
    // Clamped to the unit square.
    void setRect(const Rect& r);
    // After a layout's fields: its "rect" becomes the viewport, clamped as setRect clamps.
    void fieldsChanged();
    // The viewport in pixels of the current screen (or of the target texture).
    Rect pixelRect() const;
    // Width over height of the pixel rect; 1 for an empty one.
    float aspect() const;
    bool seesLayer(int layer) const { return inLayerMask(layer, static_cast<int>(cullingMask)); }

    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    // z is the distance along the view axis from the camera.
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // Orthographic: from the near plane under the point along the forward axis. Perspective: from the camera
    // through the point on the near plane.
    Ray screenPointToRay(const Vec3& screen) const;
    Ray viewportPointToRay(const Vec3& viewport) const;

    // Grows with every camera made; breaks ties of depth in the render order.
    std::uint64_t creationIndex() const { return creationIndex_; }

private:
    void awake() override;
    void onDestroy() override;

    // The camera's frame: world position and rotation, without scale.
    Mat4 cameraToWorld() const;

    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    // The layout's "rect" as read, [x, y, w, h]; kept equal to rect_ so that what shows the fields shows the viewport.
    Vec4 authoredRect_{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint64_t creationIndex_ = 0;
};

namespace render {

struct DrawItem;

// Where a draw made now goes: the camera being rendered while its object's onPostRender hooks run, or while
// onRenderObject runs (then only when the camera sees `object`'s layer). Outside both, nowhere.
struct DrawSite {
    enum class Stage : std::uint8_t { None, PostRender, RenderObject };
    Stage stage = Stage::None;
    Camera* camera = nullptr;
};

// The cameras of one engine, in creation order, and the render phase over them.
class CameraSystem {
public:
    void add(Camera& camera);
    void remove(Camera& camera);

    // Enabled cameras on active objects, by ascending depth, then creation.
    std::vector<Camera*> renderOrder() const;
    // The same into out, which is cleared first and keeps its storage.
    void renderOrder(std::vector<Camera*>& out) const;
    // The first enabled camera tagged "MainCamera" (creation order), or null.
    Camera* main() const;
    const std::vector<Camera*>& all() const { return cameras_; }

    // Called for each camera in render order, before its after-render hooks; a backend draws here.
    using DrawHook = std::function<void(Camera&)>;
    void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }

    // Items drawn over a camera's list during its after-render events, in call order, clipped to its viewport.
    using AfterListHook = std::function<void(Camera&, std::span<const DrawItem* const>)>;
    void setAfterListHook(AfterListHook hook) { afterListHook_ = std::move(hook); }
    void drawAfterList(Camera& camera, std::span<const DrawItem* const> items) {
        if (afterListHook_) afterListHook_(camera, items);
    }
    const DrawSite& drawSite() const { return site_; }

    // The render phase: each camera in render order is drawn (through the hook), then onPostRender runs on its
    // object and onRenderObject on every component that has it. Cameras that render into a texture go first (by
    // depth among themselves), so that whatever shows their texture on the screen shows this frame's picture.
    void renderAll();

    std::uint64_t nextIndex() { return ++counter_; }

private:
    std::vector<Camera*> cameras_;
    std::vector<Camera*> order_;
    DrawHook drawHook_;
    AfterListHook afterListHook_;
    DrawSite site_;
    std::uint64_t counter_ = 0;
};

// The running engine's cameras; throws engine::Error when no engine runs.
CameraSystem& cameras();
// Called by the engine around the life of its world.
void startCameras();
void stopCameras();

}  // namespace render

namespace camera {
// The first enabled camera tagged "MainCamera", or null.
Camera* main();
}  // namespace camera

}  // namespace engine
