/*
 * Keeps the cameras that have woken, draws them once per frame, and converts points between world,
 * viewport (0 to 1) and screen pixels. A camera joins the running engine's list in awake and
 * leaves it in onDestroy, so startCameras must come before the first and stopCameras after the
 * last, or cameras() throws. Each renderAll sorts the active cameras and runs the draw hook, the
 * post-render and the render-object callbacks for one camera before the next. The conversions all
 * go through the viewport, using pixelRect and the camera's position and rotation.
 */
#include "engine/render/Camera.h"

#include "engine/core/Error.h"
#include "engine/core/Fields.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/device/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <>
struct FieldEnum<render::ClearFlags> {
    static std::span<const EnumName> names() {
        // Static, because the returned span only points at this table.
        static constexpr EnumName kNames[] = {{"skybox", 0}, {"solidColor", 1}, {"depth", 2}, {"nothing", 3}};
        return kNames;
    }
};

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

namespace render {

// Clamping both sides to at least 1 means a zero or negative size still gives a texture; width()
// and height() may thus differ from what was asked.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, Texture2D::kMaxSide)), height_(std::clamp(height, 1, Texture2D::kMaxSide)) {
    texture_ = AssetRef<Texture2D>::make(
        "RenderTexture", Texture2D::create(width_, height_, static_cast<int>(TextureFormat::RGBA32), false));
}

void CameraSystem::add(Camera& camera) { cameras_.push_back(&camera); }

void CameraSystem::remove(Camera& camera) { std::erase(cameras_, &camera); }

std::vector<Camera*> CameraSystem::renderOrder() const {
    std::vector<Camera*> out;
    renderOrder(out);
    return out;
}

// Reuses the caller's storage; inactive cameras and those awaiting destruction are left out.
void CameraSystem::renderOrder(std::vector<Camera*>& out) const {
    out.clear();
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled() && !c->isMarkedForDestroy()) out.push_back(c);
    }
    const auto before = [](const Camera* a, const Camera* b) {
        // Decided: texture targets are rasterised before the screen, whatever their depth, so a texture widget
        // shows the frame being drawn rather than the one before.
        const bool ta = a->targetTexture != nullptr;
        const bool tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        if (a->depth != b->depth) return a->depth < b->depth;
        // Equal depths fall back to the index taken in awake, so the order does not flicker
        // between frames.
        return a->creationIndex() < b->creationIndex();
    };
    // A stable insertion sort: a frame has a handful of cameras, and std::stable_sort would allocate its buffer.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        std::size_t j = i;
        // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
        for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

// The first match in waking order wins; depth plays no part.
Camera* CameraSystem::main() const {
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled() && c->object().compareTag("MainCamera")) return c;
    }
    return nullptr;
}

void CameraSystem::renderAll() {
    if (cameras_.empty()) return;
    scene::World& w = scene::world();
    // The order is kept in the system's own list from frame to frame, so a frame allocates nothing; a hook that
    // rendered again from inside would take a list of its own.
    std::vector<Camera*> order = std::move(order_);
    renderOrder(order);
    for (Camera* c : order) {
        // The callbacks may destroy the camera, so this reference is checked before c is used
        // again.
        Ref<Camera> alive(c);
        if (drawHook_) drawHook_(*c);
        if (!alive) continue;
        // Set only while the callbacks run, so that code called from them can tell the stage and
        // camera.
        site_ = {DrawSite::Stage::PostRender, c};
        w.runPostRender(c->object(), *c);
        site_ = {};
        if (!alive) continue;
        site_ = {DrawSite::Stage::RenderObject, c};
        w.runRenderObject(*c);
        site_ = {};
    }
    // Hands the storage back for the next frame.
    order_ = std::move(order);
}

namespace {
// The running engine's; made and dropped by the engine around its world.
std::unique_ptr<CameraSystem> g_cameras;
}  // namespace

void startCameras() { g_cameras = std::make_unique<CameraSystem>(); }
void stopCameras() { g_cameras.reset(); }

CameraSystem& cameras() {
    if (!g_cameras) throw Error("no engine is running");
    return *g_cameras;
}

}  // namespace render

void engineDeclareFields_(const Camera*, detail::FieldSink& sink) {
    sink.add<&Camera::orthographic>("orthographic");
    sink.add<&Camera::orthographicSize>("orthographicSize");
    sink.add<&Camera::fieldOfView>("fieldOfView");
    sink.add<&Camera::depth>("depth");
    sink.add<&Camera::cullingMask>("cullingMask");
    sink.add<&Camera::nearClip>("nearClip");
    sink.add<&Camera::farClip>("farClip");
    sink.add<&Camera::clearFlags>("clearFlags");
    sink.add<&Camera::backgroundColor>("backgroundColor");
    // The plain four-number copy is what gets loaded; fieldsChanged passes it through setRect to
    // reach rect_.
    sink.add<&Camera::authoredRect_>("rect");
}
[[maybe_unused]] static const bool kCameraFields = detail::registerFields<Camera>();
ENGINE_METHODS(Camera, fieldsChanged)

void Camera::fieldsChanged() { setRect({authoredRect_.x, authoredRect_.y, authoredRect_.z, authoredRect_.w}); }

void Camera::awake() {
    render::CameraSystem& system = render::cameras();
    creationIndex_ = system.nextIndex();
    system.add(*this);
}

void Camera::onDestroy() { render::cameras().remove(*this); }

// Clamps the edges, not the size: x 0.5 with width 1 spans 0.5 to 1, so the width becomes 0.5. The
// result is written back to authoredRect_ so the two agree.
void Camera::setRect(const Rect& r) {
    const float x0 = mathf::clamp01(r.xMin());
    const float y0 = mathf::clamp01(r.yMin());
    const float x1 = mathf::clamp01(r.xMax());
    const float y1 = mathf::clamp01(r.yMax());
    rect_ = Rect::minMaxRect(x0, y0, x1, y1);
    authoredRect_ = {rect_.x, rect_.y, rect_.width, rect_.height};
}

// Without a target texture or a running engine the size is zero, which aspect() and
// screenToViewportPoint() guard against.
Rect Camera::pixelRect() const {
    float w = 0.0f;
    float h = 0.0f;
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    } else if (hasEngine()) {
        w = static_cast<float>(ctx().device().width());
        h = static_cast<float>(ctx().device().height());
    }
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    return p.width > 0.0f && p.height > 0.0f ? p.width / p.height : 1.0f;
}

// Leaves out the transform's scale, so a scaled parent does not stretch the view.
Mat4 Camera::cameraToWorld() const {
    const Transform& t = transform();
    return Mat4::translation(t.position()) * Mat4::rotation(t.rotation());
}

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
    const Rect p = pixelRect();
    const float w = p.width != 0.0f ? p.width : 1.0f;
    const float h = p.height != 0.0f ? p.height : 1.0f;
    return {(screen.x - p.x) / w, (screen.y - p.y) / h, screen.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& viewport) const {
    const Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    float halfH = orthographicSize;
    // In perspective the visible half height grows with distance: a field of view of 90 at z 10
    // gives 10. At z 0 every viewport point lands on the camera itself.
    if (!orthographic) halfH = v.z * std::tan(fieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * aspect();
    // Maps 0..1 to -1..1 about the centre: x 0.75 lies half of halfW to the right.
    const Vec3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    return cameraToWorld().multiplyPoint3x4(local);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 local = cameraToWorld().inverse().multiplyPoint3x4(world);
    float halfH = orthographicSize;
    if (!orthographic) halfH = local.z * std::tan(fieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * aspect();
    // A point level with a perspective camera has no projection; the centre is returned instead of
    // dividing by zero.
    if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, local.z};
    return {(local.x / halfW + 1.0f) * 0.5f, (local.y / halfH + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Ray Camera::viewportPointToRay(const Vec3& viewport) const {
    const Vec3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClip});
    // Orthographic rays are parallel; perspective rays fan out from the camera's position,
    // starting on the near plane.
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::screenPointToRay(const Vec3& screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

namespace camera {
// Gives null when no engine runs, where cameras() would throw.
Camera* main() { return hasEngine() ? render::cameras().main() : nullptr; }
}  // namespace camera

}  // namespace engine
