/*
 * Moves an object a fraction of the remaining way to its target on each update. begin stores the
 * target and callbacks and enables the component; update steps it through moveTo and disables it
 * on arrival.
 */
#include "engine/widgets/SpringPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

namespace engine {

SpringPanel* SpringPanel::begin(SceneObject& panelObject, const Vec3& target, float strength,
                                std::function<void()> onFinished, std::function<void()> onUpdate) {
    SpringPanel* sp = panelObject.getOrAddComponent<SpringPanel>();
    sp->target = target;
    sp->strength = strength;
    sp->onFinished = std::move(onFinished);
    sp->onUpdate = std::move(onUpdate);
    // Restarting the clock here keeps the first step from covering the time since an earlier
    // spring.
    sp->lastMicros_ = clock().realTimeMicros();
    sp->setEnabled(true);
    return sp;
}

void SpringPanel::cancel(SceneObject& panelObject) {
    if (SpringPanel* sp = panelObject.getComponent<SpringPanel>()) sp->setEnabled(false);
}

void SpringPanel::moveTo(const Vec3& p) {
    const Vec3 d = p - transform().localPosition();
    if (Panel* panel = object().getComponent<Panel>()) {
        widgets::movePanel(*panel, d);
    } else {
        transform().setLocalPosition(p);
    }
    if (ScrollView* sv = object().getComponent<ScrollView>()) sv->updateScrollbars(false);
}

void SpringPanel::update() {
    const std::int64_t now = clock().realTimeMicros();
    const float dt = static_cast<float>(now - lastMicros_) / 1e6f;
    lastMicros_ = now;
    const Vec3 p = transform().localPosition();
    // The result does not depend on frame rate: at strength 8, 0.1 s covers 55% of the distance,
    // in one step or two.
    const Vec3 next = p + (target - p) * (1.0f - std::exp(-strength * dt));
    if ((target - next).sqrMagnitude() < 0.01f) {
        moveTo(target);
        // Disabled before the callbacks run: begin called from onFinished enables the component
        // again, and a later disable would stop that new spring.
        setEnabled(false);
        if (onUpdate) onUpdate();
        if (onFinished) {
            // A callback that starts a new spring must keep its own callbacks.
            std::function<void()> finished = std::move(onFinished);
            onFinished = {};
            finished();
        }
        return;
    }
    moveTo(next);
    if (onUpdate) onUpdate();
}

}  // namespace engine
