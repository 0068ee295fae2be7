#pragma once

#include "data/TStageMap.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "present/WorldObject2D.h"

// A weapon a skill timeline shows or throws across the battle field: it moves on the ground, jumps in an arc,
// draws in the order its ground y gives, and removes itself when its lifetime is up. Its creator sets the field
// root, the layer offset, mSyncOrderWithPos and mTimeOutTime; a weapon whose lifetime was never set is gone in
// its first frame.
class WeaponItem : public WorldObject2D {
    ENGINE_COMPONENT(WeaponItem, WorldObject2D)

public:
    float mDeltaTime = 0.0f;
    float mTimeOutTime = 0.0f;

    // Replaces a running ground move without finishing it; with isMoveHeight the height follows to endPos z.
    void MoveTo(const TMoveTo& moveTo, engine::tween::Ease easeType, bool isMoveHeight);
    // The ground move, and an arc jumpPower above the height at the call that lands at endPos z when the move ends.
    void JumpTo(const TMoveTo& moveTo, float jumpPower, engine::tween::Ease easeType);

    engine::SortingGroup* SortGroup() const { return mSortGroup.get(); }

protected:
    void awake() override;
    void update() override;
    void UpdateSortOrder() override;

private:
    engine::tween::Tween mMoveTween;
    engine::tween::Tween mJumpTween;
    float mJumpTime = 0.0f;
    float mLandHeight = 0.0f;
    engine::Ref<engine::SortingGroup> mSortGroup;
};
