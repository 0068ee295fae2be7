/*
 * Builds a tween that moves a world object's local x and y to an end point in spendSecs, then runs
 * the callback.
 */
#include "ui/frame/TweenUtil.h"

#include "battle/WorldObject2D.h"
#include "engine/core/Ref.h"

TweenUtil::Tween TweenUtil::LocalMove(WorldObject2D& moveTarget, const engine::Vec2& endPos, float spendSecs,
                                      Ease easeType, Action callbackFunc) {
    engine::Ref<WorldObject2D> obj(&moveTarget);
    auto get = [obj]() -> engine::Vec2 {
        const engine::Vec3& p = obj->PositionLocal();
        return {p.x, p.y};
    };
    auto set = [obj](const engine::Vec2& v) {
        // The depth is read anew at each step, so a z changed during the move is kept.
        const engine::Vec3& p = obj->PositionLocal();
        obj->PositionLocal({v.x, v.y, p.z});
    };
    return engine::tween::to(get, set, endPos, spendSecs)
        .target(obj)
        .ease(easeType)
        .onComplete(std::move(callbackFunc));
}
