#pragma once

#include "battle/WorldObject2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "res/TModelInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// The character view of the battle presentation. What model building needs of it: binding to a body, the
// transforms the build hands over and the sorting group; the presentation fills in the rest.
class ModelAnimController : public WorldObject2D {
    ENGINE_COMPONENT(ModelAnimController, WorldObject2D)

public:
    // Does nothing for a null body. Otherwise names the body after the model, takes the character id and world
    // transform, finds the parts, runs the body's animator on the shared base controller and mounts the weapon.
    void InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos);

    engine::Ref<engine::Transform> mMoveAnimationTrans;
    engine::Ref<engine::Transform> mMoveRelativePoint;
    engine::Ref<engine::SortingGroup> mSortingGroup;

    std::uint16_t CharID() const { return mCharID; }
    engine::SceneObject* Body() const { return mBody.get(); }
    engine::anim::Animator* BodyAnimator() const { return mAnimator.get(); }
    // The weapon pieces mounted on the body, in mounting order.
    const std::vector<engine::Ref<engine::SceneObject>>& Weapons() const { return mWeapons; }
    bool SyncOrderWithPos() const { return mSyncOrderWithPos; }

    // Shows or hides the model by the scale of "MoveAnimation".
    void SetVisible(bool visible);

protected:
    void OnSortOrderChanged() override;

private:
    void MountWeapon(const TModelInfo& modInfo);

    std::uint16_t mCharID = 0;
    engine::Ref<engine::Transform> mWorldTransform;
    engine::Ref<engine::SceneObject> mBody;
    engine::Ref<engine::anim::Animator> mAnimator;
    std::vector<engine::Ref<engine::SceneObject>> mWeapons;
    bool mSyncOrderWithPos = false;
};
