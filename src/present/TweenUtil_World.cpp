#include "engine/core/PlainRef.h"
#include "engine/scene/SceneObject.h"
#include "present/TweenUtil.h"
#include "present/WorldObject2D.h"

#include <utility>

namespace tween = engine::tween;

// The getters and setters go through a reference to the component: a world object removed from a living node
// leaves the tween nothing to write. A plain one, so that the two fit their functions' own storage: a battle
// starts such a move at every step and dash.
TweenUtil::Tween TweenUtil::LocalMove(WorldObject2D& moveTarget, const engine::Vec2& endPos, float spendSecs,
                                      Ease easeType, Action callbackFunc) {
    const engine::PlainRef<WorldObject2D> ref(&moveTarget);
    return tween::to<engine::Vec2>([ref] { return ref ? ref.get()->Position2DLocal() : engine::Vec2{}; },
                                   [ref](const engine::Vec2& v) {
                                       if (WorldObject2D* w = ref.get()) w->Position2DLocal(v);
                                   },
                                   endPos, spendSecs)
        .target(moveTarget.object())
        .ease(easeType)
        .onComplete(std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::LocalFloat(WorldObject2D& moveTarget, float endValue, float spendSecs, Ease easeType,
                                       Action callbackFunc) {
    const engine::PlainRef<WorldObject2D> ref(&moveTarget);
    return tween::to<float>([ref] { return ref ? ref.get()->HeightLocal() : 0.0f; },
                            [ref](float v) {
                                if (WorldObject2D* w = ref.get()) w->HeightLocal(v);
                            },
                            endValue, spendSecs)
        .target(moveTarget.object())
        .ease(easeType)
        .onComplete(std::move(callbackFunc));
}
