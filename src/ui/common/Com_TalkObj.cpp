/*
 * Lets GFunction::ChkTimeOut time the bubble, then leaves the shrinking and the destruction to a
 * tween.
 */
#include "ui/common/Com_TalkObj.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"

void Com_TalkObj::update() {
    if (!(mCloseTime > 0.0f)) return;
    if (!GFunction::ChkTimeOut(mDTime, engine::clock().delta(), mCloseTime)) return;
    // Zero makes the first test return from now on, so the tween is started only once.
    mCloseTime = 0.0f;
    engine::Ref<engine::SceneObject> self(&object());
    TweenUtil::LocalSize(
        transform(), 0.0f, 0.5f, TweenUtil::Ease::Unset,
        [self] {
            if (engine::SceneObject* o = self.get()) engine::scene::destroy(o);
        },
        0.0f);
}
