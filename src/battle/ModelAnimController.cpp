#include "battle/ModelAnimController.h"

#include "res/MMS.h"
#include "rules/GFunction.h"

#include <memory>

void ModelAnimController::InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos) {
    if (!bodyObj) return;
    bodyObj->setName(modInfo.ModelName());
    mBody = bodyObj;
    mCharID = modInfo.CharID();
    mWorldTransform = modInfo.mWorldTransform;
    mSyncOrderWithPos = syncOrderWithPos;

    auto* animator = bodyObj->getComponent<engine::anim::Animator>();
    if (!animator) animator = bodyObj->addComponent<engine::anim::Animator>();
    mAnimator = animator;
    if (MMS::mRunTimeCtrl) animator->setOverride(std::make_shared<engine::anim::OverrideController>(MMS::mRunTimeCtrl));

    MountWeapon(modInfo);
}

void ModelAnimController::MountWeapon(const TModelInfo& modInfo) {
    mWeapons.clear();
    const TWeapon weapon = GFunction::GetWeaponData(modInfo.WeaponID());
    if (weapon.modelID == 0) return;
    std::vector<std::int32_t> pieces;
    if (GFunction::GetWeaponSkeletonRule(weapon.WeaponKind_L()) == 2) {
        pieces = {weapon.modelID * 10 + 1, weapon.modelID * 10 + 2};
    } else {
        pieces = {weapon.modelID};
    }
    for (std::int32_t id : pieces) {
        engine::SceneObject* piece = nullptr;
        MMS::Inst()->SetWeapon(piece, id);
        if (!piece) continue;
        piece->setParent(mBody.get(), false);
        mWeapons.emplace_back(piece);
    }
}

void ModelAnimController::SetVisible(bool visible) {
    if (engine::Transform* t = mMoveAnimationTrans.get()) {
        t->setLocalScale(visible ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{0.0f, 0.0f, 0.0f});
    }
}

void ModelAnimController::OnSortOrderChanged() {
    if (engine::SortingGroup* g = mSortingGroup.get()) g->sortingOrder = mSortOrder;
}
