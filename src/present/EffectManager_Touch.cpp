/*
 * Shows a short effect where the finger taps and another that follows a drag. LoadTouchEffect
 * builds hidden copies under one root and hooks the event system, whose handlers then call the
 * play and stop methods. Taps take the copies in turn, while the single drag copy is moved along
 * and hidden by a delayed task. The slots, the drag reference, the index and the task handle are
 * static, so a reset hook clears them together.
 */
#include "present/EffectManager.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventSystem.h"
#include "present/UICamera.h"

namespace EffectManager_Touch_cpp {

// The world point under the current touch, through the camera of the 2D UI.
engine::Vec3 TouchWorldPoint() {
    // Without a 2D UI camera the raw screen point is returned unconverted.
    const engine::Vec3 screen = engine::widgets::eventSystem().lastTouchPosition();
    const engine::Camera* camera = UICamera::CameraFor2DUI();
    return camera ? camera->screenToWorldPoint(screen) : screen;
}

}  // namespace EffectManager_Touch_cpp

engine::SceneObject* EffectManager::TouchEft(int slot) {
    return slot >= 0 && slot < TOUCH_EFFECT_NUM ? mTouchEftAy[static_cast<std::size_t>(slot)].get() : nullptr;
}

engine::SceneObject* EffectManager::MakeTouchCopy(std::string_view name, engine::SceneObject* parent) {
    const engine::AssetRef<engine::assets::Prefab> prefab =
        engine::assets::resources().load<engine::assets::Prefab>(name);
    // A missing template costs only its effect: the null stays in the slot or drag reference, and
    // the play methods return early on it.
    if (!prefab) {
        engine::logf(engine::LogLevel::Warning, "EffectManager", "touch effect {} is missing", name);
        return nullptr;
    }
    engine::SceneObject* copy = engine::assets::instantiate(*prefab, parent);
    if (copy == nullptr) return nullptr;
    copy->transform().setLocalScale(engine::Vec3::one);
    copy->transform().setLocalRotation(engine::Quat{});
    // Drawn above every screen.
    for (engine::SceneObject* child : copy->children())
        if (auto* r = child->getComponent<engine::Renderer>()) r->sortingOrder = TOUCH_SORTING_ORDER;
    // Copies wait inactive; playing one means placing it and switching it on.
    copy->setActive(false);
    return copy;
}

void EffectManager::LoadTouchEffect() {
    // The static initialiser registers the hook once, however often this method runs.
    static const bool hooked = (engine::addResetHook([] {
                                    mTouchEftAy.fill({});
                                    mDragEft = nullptr;
                                    mOnDragEnd.reset();
                                    mCurTouchEftIdx = 0;
                                }),
                                true);
    (void)hooked;
    engine::Camera* camera = UICamera::CameraFor2DUI();
    // An existing root under the camera means the effects are already loaded, so a second call
    // keeps the copies and handlers as they are.
    if (camera != nullptr)
        for (const engine::SceneObject* child : camera->object().children())
            if (child->name() == TOUCH_EFFECT_ROOT) return;
    engine::SceneObject* root = engine::scene::createObject(TOUCH_EFFECT_ROOT, camera ? &camera->object() : nullptr);
    root->transform().setLocalPosition(engine::Vec3{});
    root->transform().setLocalScale(engine::Vec3::one);
    root->transform().setLocalRotation(engine::Quat{});
    for (auto& slot : mTouchEftAy) slot = MakeTouchCopy(TOUCH_EFFECT_NAME, root);
    mDragEft = MakeTouchCopy(DRAG_EFFECT_NAME, root);
    mCurTouchEftIdx = 0;
    mOnDragEnd.reset();

    engine::widgets::EventSystem& events = engine::widgets::eventSystem();
    // Leaving the object where the drag began counts as a stop, so the effect fades even though
    // the finger is still down.
    events.onDragStep = [](bool overSameObject) {
        if (overSameObject)
            PlayDragEft(EffectManager_Touch_cpp::TouchWorldPoint());
        else
            StopDragEft();
    };
    events.onDragLeave = [] { StopDragEft(); };
    events.onRelease = [] { StopDragEft(); };
    events.onClickCompleted = [](engine::Vec3 worldPos) { PlayTouchEft(worldPos); };
}

void EffectManager::PlayTouchEft(const engine::Vec3& p) {
    // The index is wrapped here, not after the increment: after the fourth tap it stands at 4, and
    // the fifth tap sets it to 0 and reuses the first copy.
    if (mCurTouchEftIdx >= TOUCH_EFFECT_NUM) mCurTouchEftIdx = 0;
    engine::SceneObject* slot = mTouchEftAy[static_cast<std::size_t>(mCurTouchEftIdx)].get();
    if (slot == nullptr) return;
    if (engine::SceneObject* drag = mDragEft.get()) drag->setActive(false);
    // The copy may still be active from four taps ago; switching it off first makes the later
    // activation a real restart, at the new position.
    slot->setActive(false);
    slot->transform().setPosition({p.x, p.y, 0.0f});
    slot->setActive(true);
    ++mCurTouchEftIdx;
}

void EffectManager::PlayDragEft(const engine::Vec3& p) {
    engine::SceneObject* drag = mDragEft.get();
    if (drag == nullptr) return;
    // A hide still pending from an earlier stop must be cancelled, or it would switch the effect
    // off in the middle of this drag.
    FrameTaskManager::StopCustomFrameTaskEx(mOnDragEnd);
    drag->setActive(true);
    drag->transform().setPosition({p.x, p.y, 0.0f});
}

void EffectManager::StopDragEft() {
    mOnDragEnd = FrameTaskManager::StartFrameTaskEx(FadeDragEft(DRAG_HIDE_SECS), true);
}

FrameTask EffectManager::FadeDragEft(float seconds) {
    co_yield engine::seconds(seconds);
    // The reference is read again after the wait, because the object may have been destroyed
    // meanwhile.
    if (engine::SceneObject* drag = mDragEft.get()) drag->setActive(false);
}
