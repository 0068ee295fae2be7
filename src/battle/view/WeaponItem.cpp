/*
 * Moves a weapon with two independent tweens, one for the ground position and one for the height.
 * JumpTo builds on MoveTo for the ground part and chains two height tweens into an arc. The update
 * destroys the object once its time-out check reports true.
 */
#include "battle/view/WeaponItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"

void WeaponItem::awake() {
    engine::SortingGroup* group = object().getComponent<engine::SortingGroup>();
    mSortGroup = group ? group : object().addComponent<engine::SortingGroup>();
}

void WeaponItem::update() {
    if (GFunction::ChkTimeOut(mDeltaTime, engine::clock().delta(), mTimeOutTime)) engine::scene::destroy(&object());
}

void WeaponItem::UpdateSortOrder() {
    if (engine::SortingGroup* group = mSortGroup.get()) group->sortingOrder = mCurrentSortOrder;
}

void WeaponItem::MoveTo(const TMoveTo& moveTo, engine::tween::Ease easeType, bool isMoveHeight) {
    mMoveTween.kill();
    mMoveTween = TweenUtil::LocalMove(*this, {moveTo.endPos.x, moveTo.endPos.y}, moveTo.spendSecs, easeType, nullptr);
    if (!isMoveHeight) return;
    // Also replaces an arc begun by JumpTo; without isMoveHeight that arc keeps running.
    mJumpTween.kill();
    mJumpTween = TweenUtil::LocalFloat(*this, moveTo.endPos.z, moveTo.spendSecs, easeType, nullptr);
}

void WeaponItem::JumpTo(const TMoveTo& moveTo, float jumpPower, engine::tween::Ease easeType) {
    MoveTo(moveTo, easeType, false);
    mJumpTween.kill();
    // Half the time rises and half falls: from height 2 with jumpPower 3 over 1 second, it reaches
    // 5 at 0.5 and then descends to mLandHeight.
    mJumpTime = moveTo.spendSecs * 0.5f;
    mLandHeight = moveTo.endPos.z;
    engine::Ref<WeaponItem> self(this);
    mJumpTween =
        TweenUtil::LocalFloat(*this, HeightLocal() + jumpPower, mJumpTime, engine::tween::Ease::OutSine, [self] {
            // The weapon may be gone when the rise ends, so the callback goes through a Ref and
            // checks it.
            WeaponItem* w = self.get();
            if (!w) return;
            w->mJumpTween.kill();
            w->mJumpTween =
                TweenUtil::LocalFloat(*w, w->mLandHeight, w->mJumpTime, engine::tween::Ease::InSine, nullptr);
        });
}
