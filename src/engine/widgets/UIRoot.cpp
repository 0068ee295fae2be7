/*
 * Sets the coordinate scale of the 2D UI and builds its root object and camera. The height reaches
 * the transform through apply(), which awake() calls, as do fieldsChanged() and setActiveHeight()
 * once the component is attached. The pixel size functions set a design height against the device
 * height.
 */
#include "engine/widgets/UIRoot.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

namespace {
// A layer index, not a mask: create() puts both objects on it and gives the camera the mask 1 << 5
// = 32, so it sees this layer alone.
constexpr int kUILayer = 5;
}

void engineDeclareFields_(const UIRoot*, detail::FieldSink& sink) { sink.add<&UIRoot::activeHeight_>("activeHeight"); }
[[maybe_unused]] static const bool kUIRootFields = detail::registerFields<UIRoot>();
ENGINE_METHODS(UIRoot, fieldsChanged)

void UIRoot::fieldsChanged() {
    // Authored values bypass setActiveHeight(), and apply() divides by this one, so it must be at
    // least 1.
    if (activeHeight_ < 1) activeHeight_ = 1280;
    if (attached()) apply();
}

ENGINE_FIELDS(EventCamera, ui)

void UIRoot::setActiveHeight(int height) {
    if (height < 1) {
        logf(LogLevel::Warning, "UIRoot", "active height {} refused", height);
        return;
    }
    activeHeight_ = height;
    if (attached()) apply();
}

void UIRoot::awake() { apply(); }

void UIRoot::apply() {
    // At 1280 the scale is 2 / 1280 = 0.0015625, so 1280 local units span 2 units, the full view
    // height at orthographic size 1.
    const float s = 2.0f / static_cast<float>(activeHeight_);
    transform().setLocalScale({s, s, s});
}

float UIRoot::pixelSizeAdjustment() const {
    const int h = hasEngine() ? ctx().device().height() : 0;
    return h > 0 ? static_cast<float>(activeHeight_) / static_cast<float>(h) : 1.0f;
}

UIRoot* UIRoot::find() { return scene::findObjectOfType<UIRoot>(); }

SceneObject* UIRoot::create() {
    SceneObject* root = scene::createObject(kRootName);
    root->setLayer(kUILayer);
    auto* ui = root->addComponent<UIRoot>();
    // A design height that rounds below 1 is refused, and the root keeps its default of 1280.
    ui->setActiveHeight(static_cast<int>(std::lround(ctx().projectSettings().designHeight)));
    SceneObject* camObj = scene::createObject(kCameraName, root);
    camObj->setLayer(kUILayer);
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 1.0f;
    cam->cullingMask = 1u << kUILayer;
    // The negative near plane puts content at the camera's own depth inside the clip range.
    cam->nearClip = -10.0f;
    cam->farClip = 10.0f;
    cam->clearFlags = render::ClearFlags::Depth;
    camObj->addComponent<EventCamera>();
    return root;
}

Camera* UIRoot::camera() const { return object().getComponentInChildren<Camera>(true); }

Camera* EventCamera::camera() const { return object().getComponent<Camera>(); }

namespace widgets {
float pixelSizeAdjustment() {
    if (UIRoot* root = UIRoot::find()) return root->pixelSizeAdjustment();
    const int h = ctx().device().height();
    return h > 0 ? ctx().projectSettings().designHeight / static_cast<float>(h) : 1.0f;
}
}  // namespace widgets

}  // namespace engine
