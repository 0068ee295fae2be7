#include "battle/ModelAnimController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "res/MMS.h"
#include "rules/GFunction.h"

#include <memory>
#include <string_view>

namespace {

engine::Transform* PartOf(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* o = root ? root->findDescendant(name) : nullptr;
    return o ? &o->transform() : nullptr;
}

void PlaceAtZero(engine::Transform& t) {
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

void ModelAnimController::InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos) {
    if (!bodyObj) return;
    bodyObj->setName(modInfo.ModelName());
    mBody = bodyObj;
    mCharID = modInfo.CharID();
    mWorldTransform = modInfo.mWorldTransform;
    mSyncOrderWithPos = syncOrderWithPos;
    FindParts();

    auto* animator = bodyObj->getComponent<engine::anim::Animator>();
    if (!animator) animator = bodyObj->addComponent<engine::anim::Animator>();
    mAnimator = animator;
    if (MMS::mRunTimeCtrl) animator->setOverride(std::make_shared<engine::anim::OverrideController>(MMS::mRunTimeCtrl));

    MountWeapon(modInfo);
}

void ModelAnimController::FindParts() {
    engine::SceneObject* body = mBody.get();
    engine::Transform* pos = body ? body->transform().find("D_POS") : nullptr;
    mHitTransform = pos;
    mStatusTransform = nullptr;
    if (pos) {
        engine::Transform* upper = nullptr;
        for (std::string_view name : {"B_BodyU", "B_Body_Up", "B_Hip"}) {
            if ((upper = PartOf(&pos->object(), name))) break;
        }
        // Without an upper body or hip there is nowhere to follow: no status anchor rather than a stray root.
        if (upper) {
            engine::SceneObject* status = engine::scene::createObject("D_Status", &upper->object());
            PlaceAtZero(status->transform());
            mStatusTransform = &status->transform();
        }
    }
    for (int i = 0; i < EXTRA_ANCHOR_NUM; ++i)
        mExtraAnchors[i] = PartOf(body, engine::text::format8("D_Wp_{0:D3}", i + 1));
    mHeadAnchor = PartOf(body, "B_Head");
}

engine::Transform* ModelAnimController::ExtraAnchor(int index) const {
    if (index < 1 || index > EXTRA_ANCHOR_NUM) return nullptr;
    return mExtraAnchors[static_cast<std::size_t>(index - 1)].get();
}

void ModelAnimController::MountWeapon(const TModelInfo& modInfo) {
    mWeapons.clear();
    mWeaponEffects.clear();
    mWeaponAnchorL = nullptr;
    mWeaponAnchorR = nullptr;
    const TWeapon weapon = GFunction::GetWeaponData(modInfo.WeaponID());
    if (weapon.modelID == 0) return;
    const int type = weapon.WeaponKind_L();
    mWeaponAnchorL = PartOf(mBody.get(), engine::text::format8("D_WpL{0:D3}", type));
    mWeaponAnchorR = PartOf(mBody.get(), engine::text::format8("D_WpR{0:D3}", type));
    switch (GFunction::GetWeaponSkeletonRule(type)) {
        case 2:
            MountPiece(weapon.modelID * 10 + 1, mWeaponAnchorL.get());
            MountPiece(weapon.modelID * 10 + 2, mWeaponAnchorR.get());
            break;
        case 1: MountPiece(weapon.modelID, mWeaponAnchorR.get()); break;
        case 0: MountPiece(weapon.modelID, mWeaponAnchorL.get()); break;
        default: break;
    }
}

void ModelAnimController::MountPiece(std::int32_t modelID, engine::Transform* anchor) {
    engine::SceneObject* piece = nullptr;
    MMS::Inst()->SetWeapon(piece, modelID);
    if (!piece) return;
    // A body without the hand bone still carries the piece, at its root.
    piece->setParent(anchor ? &anchor->object() : mBody.get(), false);
    PlaceAtZero(piece->transform());
    mWeapons.emplace_back(piece);
    // The piece's own effect: its first direct child named "EF...", which loops for as long as the weapon is worn.
    for (int i = 0; i < piece->childCount(); ++i) {
        engine::SceneObject* c = piece->child(i);
        if (!c || !c->name().starts_with("EF")) continue;
        for (engine::ParticleSystem* ps : c->getComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->loop = true;
            ps->restart(false);
            mWeaponEffects.emplace_back(ps);
        }
        break;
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
