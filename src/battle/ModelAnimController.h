#pragma once

#include "battle/WorldObject2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "res/TModelInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

// The character view of the battle presentation. What model building needs of it: binding to a body, the
// transforms the build hands over and the sorting group; the presentation fills in the rest.
class ModelAnimController : public WorldObject2D {
    ENGINE_COMPONENT(ModelAnimController, WorldObject2D)

public:
    // Does nothing for a null body. Otherwise names the body after the model, takes the character id and world
    // transform, finds the parts, runs the body's animator on the shared base controller and mounts the weapon.
    void InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos);

    // Extra anchors "D_Wp_001" .. "D_Wp_010" of the body.
    static constexpr int EXTRA_ANCHOR_NUM = 10;

    engine::Ref<engine::Transform> mMoveAnimationTrans;
    engine::Ref<engine::Transform> mMoveRelativePoint;
    engine::Ref<engine::SortingGroup> mSortingGroup;

    std::uint16_t CharID() const { return mCharID; }
    engine::SceneObject* Body() const { return mBody.get(); }
    engine::anim::Animator* BodyAnimator() const { return mAnimator.get(); }
    // The weapon pieces mounted on the body, in mounting order.
    const std::vector<engine::Ref<engine::SceneObject>>& Weapons() const { return mWeapons; }
    // The weapon bones "D_WpL{type:000}" / "D_WpR{type:000}" of the body; null when the body has none.
    engine::Transform* WeaponAnchorL() const { return mWeaponAnchorL.get(); }
    engine::Transform* WeaponAnchorR() const { return mWeaponAnchorR.get(); }
    // The particle systems of the weapons' own effects (the first "EF" child of each piece), set to loop.
    const std::vector<engine::Ref<engine::ParticleSystem>>& WeaponEffects() const { return mWeaponEffects; }
    // Named parts: "D_POS" (hits), "D_Status" (made under the upper body or hip below "D_POS"), "B_Head".
    engine::Transform* HitTransform() const { return mHitTransform.get(); }
    engine::Transform* StatusTransform() const { return mStatusTransform.get(); }
    engine::Transform* HeadAnchor() const { return mHeadAnchor.get(); }
    // index 1 .. EXTRA_ANCHOR_NUM; null where the body lacks it or the index is out of range.
    engine::Transform* ExtraAnchor(int index) const;
    bool SyncOrderWithPos() const { return mSyncOrderWithPos; }

    // Shows or hides the model by the scale of "MoveAnimation".
    void SetVisible(bool visible);

protected:
    void OnSortOrderChanged() override;

private:
    void FindParts();
    void MountWeapon(const TModelInfo& modInfo);
    void MountPiece(std::int32_t modelID, engine::Transform* anchor);

    std::uint16_t mCharID = 0;
    engine::Ref<engine::Transform> mWorldTransform;
    engine::Ref<engine::SceneObject> mBody;
    engine::Ref<engine::anim::Animator> mAnimator;
    std::vector<engine::Ref<engine::SceneObject>> mWeapons;
    std::vector<engine::Ref<engine::ParticleSystem>> mWeaponEffects;
    engine::Ref<engine::Transform> mWeaponAnchorL;
    engine::Ref<engine::Transform> mWeaponAnchorR;
    engine::Ref<engine::Transform> mHitTransform;
    engine::Ref<engine::Transform> mStatusTransform;
    engine::Ref<engine::Transform> mHeadAnchor;
    std::array<engine::Ref<engine::Transform>, EXTRA_ANCHOR_NUM> mExtraAnchors;
    bool mSyncOrderWithPos = false;
};
