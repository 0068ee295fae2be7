/*
 * Gives a layer its depth by comparing it with the other layers of its kind and moving it in front
 * of them. Starting, enabling, a change of kind and a press all lead to UpdateUILayer, which picks
 * the band and gathers the layers; ArrangeLayer then sets the z values.
 */
#include "ui/kit/UILayer.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventSystem.h"

#include <algorithm>

ENGINE_FIELDS(UILayer, mPK)

void UILayer::SetKind(LayerKind kind) {
    if (kind == mPK) return;
    mPK = kind;
    UpdateUILayer();
}

float UILayer::Z() const { return transform().localPosition().z; }

void UILayer::SetZ(float z) {
    engine::Vec3 p = transform().localPosition();
    p.z = z;
    transform().setLocalPosition(p);
}

void UILayer::start() {
    UpdateUILayer();
    mIsStarted = true;
}

void UILayer::onEnable() {
    // An enable that comes before start is skipped, because start arranges the layer itself.
    if (mIsStarted) UpdateUILayer();
}

void UILayer::UpdateUILayer() {
    float top = 0.0f;
    float bottom = 0.0f;
    switch (mPK) {
        case LayerKind::Top:
            top = TOP_KIND_TOP;
            bottom = TOP_KIND_BOTTOM;
            break;
        case LayerKind::Normal:
            top = NORMAL_KIND_TOP;
            bottom = NORMAL_KIND_BOTTOM;
            break;
        case LayerKind::Bottom:
            top = BOTTOM_KIND_TOP;
            bottom = BOTTOM_KIND_BOTTOM;
            break;
        default: return;
    }
    std::vector<UILayer*> same;
    for (UILayer* layer : engine::scene::findObjectsOfType<UILayer>()) {
        if (layer->mPK == mPK) same.push_back(layer);
    }
    ArrangeLayer(same, top, bottom);
}

void UILayer::ArrangeLayer(const std::vector<UILayer*>& layers, float top, float bottom) {
    std::vector<UILayer*> others;
    for (UILayer* layer : layers) {
        if (layer && layer != this) others.push_back(layer);
    }
    if (others.empty()) {
        SetZ(bottom - EDITOR_INTERVAL);
        return;
    }
    std::stable_sort(others.begin(), others.end(), [](const UILayer* a, const UILayer* b) { return a->Z() < b->Z(); });
    // After the ascending sort the first entry has the smallest z, so it is the one nearest the
    // viewer.
    const float front = others.front()->Z() - EDITOR_INTERVAL;
    // The band's top itself is excluded. In the Normal band a frontmost layer at -26 gives -30,
    // which does not pass, so the others all go to 26 and this one to 22.
    if (front > top) {
        SetZ(front);
        return;
    }
    for (UILayer* layer : others) layer->SetZ(bottom - EDITOR_INTERVAL);
    if (bottom - 2.0f * EDITOR_INTERVAL > top) {
        SetZ(bottom - 2.0f * EDITOR_INTERVAL);
    } else {
        engine::log(engine::LogLevel::Error, typeName(),
                    "Space is not enough, can't arrange " + object().name() + " layer.");
        SetZ(bottom - EDITOR_INTERVAL);
    }
}

void UILayer::update() {
    if (!engine::input().pointerDown(0)) return;
    engine::SceneObject* hit = engine::widgets::eventSystem().lastHitObject();
    if (!hit) return;
    bool onThis = false;
    for (const engine::Transform* t = &hit->transform(); t; t = t->parent()) {
        if (&t->object() == &object()) {
            onThis = true;
            break;
        }
    }
    if (onThis) {
        // Only the first of several presses in a row on this layer rearranges it; a press that
        // hits something outside it clears the flag.
        if (!mIsLastFocus) UpdateUILayer();
        mIsLastFocus = true;
    } else {
        mIsLastFocus = false;
    }
}
