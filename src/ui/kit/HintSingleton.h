#pragma once

#include "app/SceneObjectUtil.h"
#include "engine/core/Mathf.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/EventSystem.h"
#include "ui/kit/UISingleton.h"

#include <algorithm>

// The base of hint pop-ups: when shown, the pop-up goes beside the point last touched, flipped to the left or
// below when its whole extent (the box collider of its first active "BOX") would pass the right or top edge.
// Without a "BOX", or with an empty one, it stays where it is.
template <class T>
class HintSingleton : public UISingleton<T> {
public:
    // Places root beside the last touch point, on whole design pixels.
    void ReSetPositision(engine::SceneObject* root) {
        if (!root) return;
        const engine::Vec3 p = engine::widgets::eventSystem().lastTouchPosition();
        engine::SceneObject* box = SceneObjectUtil::FindBoxInChildSceneObjectByName(root);
        const engine::BoxCollider* collider = box ? box->getComponent<engine::BoxCollider>() : nullptr;
        if (!collider) return;
        const engine::Vec3 size = collider->size;
        if (size.x == 0.0f && size.y == 0.0f && size.z == 0.0f) return;
        engine::Camera* camera = WidgetUtil::CameraFor2DUI();
        if (!camera) return;
        const float w = static_cast<float>(engine::device::device().width());
        const float h = static_cast<float>(engine::device::device().height());
        const float u = std::clamp(p.x / w, 0.0f, 1.0f);
        const float v = std::clamp(p.y / h, 0.0f, 1.0f);
        const float x = u + size.x / w > 1.0f ? u - size.x / (2.0f * w) : u + size.x / (2.0f * w);
        const float y = v + size.y / h > 1.0f ? v - size.y / (2.0f * h) : v + size.y / (2.0f * h);
        root->transform().setPosition(camera->viewportToWorldPoint({x, y, p.z}));
        engine::Vec3 local = root->transform().localPosition();
        local.x = engine::mathf::roundHalfEven(local.x);
        local.y = engine::mathf::roundHalfEven(local.y);
        root->transform().setLocalPosition(local);
    }

protected:
    void OnShow(bool isShow) override {
        UISingleton<T>::OnShow(isShow);
        if (isShow && this->attached()) ReSetPositision(&this->object());
    }
};
