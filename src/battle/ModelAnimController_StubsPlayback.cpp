// Until the model's set-up lands: its rotation, root, shadow switch and weapon objects reduced to what playing
// needs.

#include "battle/BattleLog.h"
#include "battle/ModelAnimController.h"

#include <algorithm>

// Gives the move-relative point when one is set, else the model's own transform; both Rotation
// overloads go through it, so an angle is written to and read from the same object.
engine::Transform* ModelAnimController::RootTransform() const {
    return mMoveRelativePoint ? mMoveRelativePoint.get() : &transform();
}

engine::Vec3 ModelAnimController::Rotation() const { return RootTransform()->eulerAngles(); }

void ModelAnimController::Rotation(const engine::Vec3& euler) { RootTransform()->setEulerAngles(euler); }

void ModelAnimController::shadowCodeOnOff(bool on) {
    BattleLog::call("ModelAnimController::shadowCodeOnOff", {double(mStandIdx), on ? 1.0 : 0.0});
}

// Finds the weapon by its current parent, not by its place in the list, so a reattached weapon
// counts for its new hand at once. Empty entries and an unset anchor match nothing; the first
// match wins.
engine::SceneObject* ModelAnimController::WeaponObjL() const {
    for (const auto& w : mWeapons)
        if (w && mWeaponAnchorL && w->transform().parent() == mWeaponAnchorL.get()) return w.get();
    return nullptr;
}

engine::SceneObject* ModelAnimController::WeaponObjR() const {
    for (const auto& w : mWeapons)
        if (w && mWeaponAnchorR && w->transform().parent() == mWeaponAnchorR.get()) return w.get();
    return nullptr;
}
