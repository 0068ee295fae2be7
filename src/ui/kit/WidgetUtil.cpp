/*
 * Hangs loaded screens under the 2D UI camera's object, prepares their anchors and labels, and
 * clears them away again. The helpers reach the camera through CameraFor2DUI, except
 * CorrectCamera, which finds it by name. The mask count and the cached drawing component are
 * shared statics, which ResetStatics puts back through the engine's reset hook.
 */
#include "ui/kit/WidgetUtil.h"

#include "app/ComponentUtil.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "live2d/L2DRender.h"
#include "present/UICamera.h"
#include "ui/kit/WidgetTranslateUtil.h"

#include <string>
#include <vector>

namespace WidgetUtil_cpp {

// The widget helpers' statics outlive the screens; tests start each engine from the values at start.
[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&WidgetUtil::ResetStatics), true);

engine::SceneObject* UICameraObject() {
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    return camera ? &camera->object() : nullptr;
}

}  // namespace WidgetUtil_cpp

engine::Camera* WidgetUtil::CameraFor2DUI() { return UICamera::CameraFor2DUI(); }

L2DRender* WidgetUtil::UIL2DRender() {
    // The reference yields null once its component is destroyed, so a new one is then added.
    // Without a camera the result is null and the next call tries again.
    if (L2DRender* cached = mUIL2DRender.get()) return cached;
    if (engine::SceneObject* object = WidgetUtil_cpp::UICameraObject())
        mUIL2DRender = object->addComponent<L2DRender>();
    return mUIL2DRender.get();
}

void WidgetUtil::InitUISceneObject(engine::SceneObject* sceneObject) {
    if (!sceneObject) return;
    engine::SceneObject* parent = WidgetUtil_cpp::UICameraObject();
    // Parented first, because the position and scale set below are relative to the parent. Without
    // a camera the object keeps its parent but still gets both values.
    if (parent) sceneObject->transform().setParent(&parent->transform(), false);
    sceneObject->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    sceneObject->transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void WidgetUtil::CorrectCamera(engine::SceneObject* sceneObject) {
    if (!sceneObject) return;
    for (engine::Anchor* anchor : sceneObject->getComponentsInChildren<engine::Anchor>(false)) {
        anchor->setAnchorCamera(ComponentUtil::GetComponent<engine::Camera>(UICAMERA_NAME));
    }
}

void WidgetUtil::AutoTranslate(engine::SceneObject* sceneObject) {
    if (!sceneObject) return;
    // Inactive labels are included so that panels shown later already carry their translated text.
    const std::vector<engine::Label*> labels = sceneObject->getComponentsInChildren<engine::Label>(true);
    WidgetTranslateUtil::TranslateLabel(labels);
}

void WidgetUtil::ClearAllUI() {
    // Done before the camera is looked up, so the count returns to 0 even when there is nothing to
    // clear.
    mMaskCount = 0;
    engine::SceneObject* holder = WidgetUtil_cpp::UICameraObject();
    if (!holder) return;
    // Over a copy of references: a destruction hook may make or remove other screens.
    std::vector<engine::Ref<engine::SceneObject>> children;
    for (engine::SceneObject* child : holder->children()) children.emplace_back(child);
    for (const engine::Ref<engine::SceneObject>& ref : children) {
        engine::SceneObject* child = ref.get();
        if (!child) continue;
        // A reference into the child, so it must not be read after destroyImmediate.
        const std::string& name = child->name();
        if (name == "UI_Downloading" || name == "Effect" || name.starts_with("UI_Avg")) continue;
        engine::scene::destroyImmediate(child);
    }
}

void WidgetUtil::ResetStatics() {
    mMaskCount = 0;
    UICamera::ResetStatics();
    mUIL2DRender = nullptr;
}
