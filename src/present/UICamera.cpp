/*
 * Finds the UI camera by its scene path, building a UI root that outlives scene loads when none is
 * there, and caches it until the reset hook clears it.
 */
#include "present/UICamera.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/UIRoot.h"

namespace UICamera_cpp {

[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&UICamera::ResetStatics), true);

}  // namespace UICamera_cpp

engine::Camera* UICamera::CameraFor2DUI() {
    // A camera whose object is already marked for destruction counts as a miss and is looked up
    // anew.
    if (engine::Camera* cached = mCamera.get(); cached && !cached->object().isMarkedForDestroy()) return cached;
    mCamera = nullptr;
    engine::SceneObject* object = engine::scene::find(UICAMERA_NAME);
    if (!object) {
        engine::SceneObject* root = engine::UIRoot::create();
        engine::scene::dontDestroyOnLoad(root);
        object = engine::scene::find(UICAMERA_NAME);
    }
    if (object) mCamera = object->getComponent<engine::Camera>();
    return mCamera.get();
}
