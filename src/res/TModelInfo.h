#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ModelAnimController;

// A request for a character model: which character and weapon, under which object, where, turned how, and whom
// to tell when it is ready. Copies share the callback target and the attack-order array.
class TModelInfo {
public:
    // Called once when a build ends: with the controller, or with null on failure.
    using SysAct = std::function<void(ModelAnimController*)>;
    // Shared between copies of the request; may be null.
    using AtkOrder = std::shared_ptr<std::vector<std::uint8_t>>;

    engine::Ref<engine::Transform> mWorldTransform;
    bool mSyncSortOrder = false;
    std::uint16_t mCharID = 0;
    std::string mModeName;
    std::int32_t mWeaponID = 0;
    engine::Ref<engine::SceneObject> mParentTarget;
    engine::Vec3 mPosition;
    engine::Vec3 mRotation;
    engine::Vec3 mScale{1.0f, 1.0f, 1.0f};
    SysAct mSysAction;
    AtkOrder mAtkOrder;

    TModelInfo(std::uint16_t charID, std::int32_t weaponID, engine::SceneObject* parentTarget,
               const engine::Vec3& position, const engine::Vec3& rotation, const engine::Vec3& scale, SysAct sysAct,
               AtkOrder atkOrder);
    TModelInfo(std::uint16_t charID, std::int32_t weaponID, engine::SceneObject* parentTarget, SysAct sysAct,
               AtkOrder atkOrder);
    // The battle's form: position and rotation by stand index (0..23 on the field, 100..102 behind it).
    TModelInfo(std::uint16_t charID, std::int32_t weaponID, engine::SceneObject* parentTarget, std::uint8_t standIdx,
               AtkOrder atkOrder);
    TModelInfo(std::uint16_t charID, std::int32_t weaponID, AtkOrder atkOrder);
    TModelInfo(std::uint16_t charID, engine::SceneObject* parentTarget, AtkOrder atkOrder);

    std::uint16_t CharID() const { return mCharID; }
    const std::string& ModelName() const { return mModeName; }
    std::int32_t WeaponID() const { return mWeaponID; }
    engine::SceneObject* ParentTarget() const { return mParentTarget.get(); }
    const engine::Vec3& Position() const { return mPosition; }
    const engine::Vec3& Rotation() const { return mRotation; }
    const engine::Vec3& Scale() const { return mScale; }
    const SysAct& SysAction() const { return mSysAction; }

    // Calls the callback when there is one.
    void Notify(ModelAnimController* ctrl) const {
        if (mSysAction) mSysAction(ctrl);
    }

    // The stand positions (z = 0): 0..5 the player's side, 6..11 single enemy cells, 12..23 larger enemies.
    static const std::array<engine::Vec3, 24> POS_FIELD_AY;
    // Behind the field, stand indices 100..102.
    static const std::array<engine::Vec3, 3> POS_BACK_AY;
    // Position and rotation of a stand index. An index outside 0..23 and 100..102 gives the origin, with the
    // rotation of the side it would be on.
    static engine::Vec3 StandPosition(std::uint8_t standIdx);
    static engine::Vec3 StandRotation(std::uint8_t standIdx);
};
