/*
 * Turns a loaded prefab into a controlled fighter model and manages its look afterwards: shadows,
 * face, transparency, draw order and attached effects. MMS::InitNewInGameModel builds the chain
 * MoveRoot, MoveAnimation, body and puts the controller on MoveRoot; InitModel then finds the
 * body's parts, animator and materials. Later calls work on what that set-up stored, and most of
 * them treat a missing part as nothing to do. The body must be stored before its parts are
 * searched, and the root is recorded after InitModel returns. The code shadow is moved out of the
 * body, so it has to be placed, sorted and destroyed separately.
 */
#include "present/ModelAnimController.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "present/EffectItem.h"
#include "res/MMS.h"

#include <algorithm>
#include <string_view>

namespace ModelAnimController_Setup {

// Searches at any depth by name, while PathOf follows one exact path. Both give null for a missing
// root or part.
engine::Transform* PartOf(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* o = root ? root->findDescendant(name) : nullptr;
    return o ? &o->transform() : nullptr;
}

engine::Transform* PathOf(engine::SceneObject* root, std::string_view path) {
    return root ? root->transform().find(std::string(path)) : nullptr;
}

void PlaceAtZero(engine::Transform& t) {
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
}

// Accepts null, so callers can pass materials the model lacks or a weak pointer that has run out.
// The colour's other channels are kept.
void SetAlpha(const ModelAnimController::MaterialPtr& m, float alpha) {
    if (!m) return;
    engine::Color c = m->color();
    c.a = alpha;
    m->setColor(c);
}

// Each face picture: in place for the one of the 1-based id, out of sight for the others.
void ShowOnly(const std::vector<engine::Ref<engine::Transform>>& pictures, std::int32_t id) {
    // With three pictures and id 2, index 1 goes to the origin and indexes 0 and 2 go out of
    // sight. An id of 0 or past the end hides them all.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (engine::Transform* t = pictures[i].get())
            t->setLocalPosition(static_cast<std::int32_t>(i) + 1 == id ? engine::Vec3{0.0f, 0.0f, 0.0f}
                                                                       : ModelAnimController::EYE_DISABLE_POS);
    }
}

// The order of the children fixes the face ids: the first child is id 1. A missing root gives an
// empty list, and changing the face then does nothing.
std::vector<engine::Ref<engine::Transform>> ChildrenOf(engine::Transform* root) {
    std::vector<engine::Ref<engine::Transform>> out;
    if (!root) return out;
    for (int i = 0; i < root->object().childCount(); ++i) out.emplace_back(&root->object().child(i)->transform());
    return out;
}

}  // namespace ModelAnimController_Setup

// Sets the controller up on a body, clearing what an earlier body left behind. A null body returns
// before anything is touched. The body is stored first because FindParts, SetController and
// SetMaterials all read it.
void ModelAnimController::InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos) {
    using namespace ModelAnimController_Setup;
    if (!bodyObj) return;
    mWeaponEffectWidgetList.clear();
    mWeaponEffectL.clear();
    mWeaponEffectR.clear();
    mWorldTransform = modInfo.mWorldTransform;
    mBody = bodyObj;
    mCharID = modInfo.CharID();
    mModelName = modInfo.ModelName();
    bodyObj->setName(mModelName);
    FindParts();

    // A failure here or in the skill data is logged and the set-up goes on, so a model can exist
    // without either.
    if (!SetController())
        engine::logf(engine::LogLevel::Info, "ModelAnimController", "{} can't set controller", mCharID);
    if (!SetCharSkillData(mCharID))
        engine::logf(engine::LogLevel::Info, "ModelAnimController", "{} no skill data(?)", mCharID);

    mDepthSave.clear();
    mManagedEffect.clear();
    mCurrentSkillAnimationData = SkillAnimationData{};
    mIsPlaying = false;
    mIsPause = false;
    mIsAnyPause = false;
    mSyncOrderWithPos = syncOrderWithPos;
    // Cleared beforehand because SetMaterials returns early for a body without renderers, which
    // would otherwise keep the materials of the previous one.
    mRenderMaterial = nullptr;
    mShadowMaterial = nullptr;
    SetMaterials();

    UpdateWeapon(modInfo.WeaponID(), modInfo.mAtkOrder.get());
    CheckPet();
}

void ModelAnimController::FindParts() {
    using namespace ModelAnimController_Setup;
    engine::SceneObject* body = mBody.get();
    mHpRoot = PathOf(body, "D_POS/D_HP");
    // Two objects bear the name S_shadow, so they are told apart by path: the art shadow belongs
    // to the body, the code shadow stands in for it during flight.
    engine::Transform* art = PathOf(body, "D_POS/D_SHA/S_shadow");
    engine::Transform* code = PathOf(body, "D_POS/S_shadow");
    mShadowArt = art ? &art->object() : nullptr;
    mShadowCode = code ? &code->object() : nullptr;
    mShadowDepth = nullptr;
    if (code) {
        // Beside the root, so that it neither turns nor flips with the model.
        mShadowDepth = code->object().getComponent<engine::SortingGroup>();
        code->object().setParent(object().parent(), false);
        // The code shadow starts hidden and the art shadow shown, the state that
        // shadowCodeOnOff(false) sets. That call does nothing unless both exist, so each is set
        // here by itself.
        code->object().setActive(false);
        code->setLocalScale({1.0f, 1.0f, 1.0f});
        code->setLocalPosition(transform().localPosition());
    }
    if (mShadowArt) mShadowArt->setActive(true);

    engine::Transform* pos = PathOf(body, "D_POS");
    // When this is missing, HitTransform falls back to the body itself.
    mHitTransform = pos;
    mStatusTransform = nullptr;
    if (pos) {
        engine::Transform* upper = nullptr;
        // Tried in order; the first name found carries the status anchor.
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
    // Slot 0 holds the anchor numbered 1, and ExtraAnchor takes the 1 off again. Missing anchors
    // stay null.
    for (int i = 0; i < EXTRA_ANCHOR_NUM; ++i)
        mExtraAnchors[static_cast<std::size_t>(i)] = PartOf(body, engine::text::format8("D_Wp_{0:D3}", i + 1));
    mHeadAnchor = PartOf(body, "B_Head");

    mEyesRoot = PartOf(body, "S_eyes");
    mEyesTransAy = ChildrenOf(mEyesRoot.get());
    ChangeEye(1);
    mMouthRoot = PartOf(body, "S_mouth");
    mMouthTransAy = ChildrenOf(mMouthRoot.get());
    ChangeMouth(1);
}

// Makes the body ready to play. It needs this controller to be on its object already, which is why
// the component is added before InitModel runs.
bool ModelAnimController::SetController() {
    mSelfCtrl = object().getComponent<ModelAnimController>();
    auto* animator = mBody->getComponent<engine::anim::Animator>();
    // A body authored without an animator gets one, so that every model plays the same way.
    if (!animator) animator = mBody->addComponent<engine::anim::Animator>();
    mAnimator = animator;
    mOverrideCtrl = nullptr;
    if (MMS::mRunTimeCtrl) {
        // Each model wraps the shared controller in an override of its own, so clips replaced for
        // one model do not show on the others.
        mOverrideCtrl = std::make_shared<engine::anim::OverrideController>(MMS::mRunTimeCtrl);
        animator->setOverride(mOverrideCtrl);
    }
    return mSelfCtrl && animator;
}

// Gives the body's S_ renderers one private copy of the first renderer's material, so a single
// alpha change fades the whole body and leaves the source material as it was. Renderers with other
// names keep their own.
void ModelAnimController::SetMaterials() {
    const std::vector<engine::MeshRenderer*> renderers = mBody->getComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.empty()) return;
    const MaterialPtr& first = renderers.front()->sharedMaterial;
    mRenderMaterial = std::make_shared<engine::render::Material>(first ? *first : engine::render::Material(nullptr));
    mRenderMaterial->setRenderQueue(MODEL_RENDER_QUEUE);
    for (engine::MeshRenderer* r : renderers) {
        const std::string& name = r->object().name();
        if (!name.starts_with("S_")) continue;
        const std::string own = r->sharedMaterial ? r->sharedMaterial->name() : std::string();
        // A shadow gets its own copy when its material has a different name from the body's;
        // otherwise it shares the body's copy. Either way Alpha reaches it.
        if (name == "S_shadow" && own != mRenderMaterial->name()) {
            mShadowMaterial = std::make_shared<engine::render::Material>(
                r->sharedMaterial ? *r->sharedMaterial : engine::render::Material(nullptr));
            r->sharedMaterial = mShadowMaterial;
        } else {
            r->sharedMaterial = mRenderMaterial;
        }
    }
}

// The recorded move root comes first. Until it is set, the body's grandparent serves, which
// matches the chain MoveRoot, MoveAnimation, body. While the body still has no parents the result
// is null, and the setters that use it do nothing.
engine::Transform* ModelAnimController::RootTransform() const {
    if (mMoveRelativePoint) return mMoveRelativePoint.get();
    engine::SceneObject* parent = mBody ? mBody->parent() : nullptr;
    engine::SceneObject* grand = parent ? parent->parent() : nullptr;
    return grand ? &grand->transform() : nullptr;
}

engine::Transform* ModelAnimController::HitTransform() const {
    if (mHitTransform) return mHitTransform.get();
    return mBody ? &mBody->transform() : nullptr;
}

engine::Transform* ModelAnimController::ExtraAnchor(int index) const {
    if (index < 1 || index > EXTRA_ANCHOR_NUM) return nullptr;
    return mExtraAnchors[static_cast<std::size_t>(index - 1)].get();
}

// ---- appearance ----

void ModelAnimController::ShowModel(bool show) {
    // Remembered for models without a MoveAnimation node, where Visible has no scale to read.
    mShown = show;
    // Hiding shrinks the node to nothing and leaves its object active; the pet, weapon effects and
    // status anchor are switched off one by one below.
    if (engine::Transform* t = mMoveAnimationTrans.get())
        t->setLocalScale(show ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{0.0f, 0.0f, 0.0f});
    if (mPet) mPet->setActive(show);
    for (const auto* list : {&mWeaponEffectL, &mWeaponEffectR}) {
        for (const engine::Ref<EffectItem>& e : *list)
            if (e) e->object().setActive(show);
    }
    if (mStatusTransform) mStatusTransform->object().setActive(show);
}

// Judges by the real scale, so a node shrunk by other code counts as hidden too. One axis that is
// not zero is enough to be visible.
bool ModelAnimController::Visible() const {
    const engine::Transform* t = mMoveAnimationTrans.get();
    if (!t) return mShown;
    const engine::Vec3 s = t->localScale();
    return s.x != 0.0f || s.y != 0.0f || s.z != 0.0f;
}

float ModelAnimController::Alpha() const { return mRenderMaterial ? mRenderMaterial->color().a : 1.0f; }

void ModelAnimController::Alpha(float alpha) {
    using namespace ModelAnimController_Setup;
    // The body's material decides: without it the shadow and weapon materials are left alone as
    // well.
    if (!mRenderMaterial) return;
    for (const MaterialPtr* m : {&mRenderMaterial, &mShadowMaterial, &mWeaponLMaterial, &mWeaponRMaterial})
        SetAlpha(*m, alpha);
}

// Switches a pulsing fade on or off. Repeating the current state is ignored, so it does not
// restart the pulse.
void ModelAnimController::Transparent(bool on) {
    if (on == mIsTransparent) return;
    mIsTransparent = on;
    if (on) {
        StartAlphaPhase(TRANSPARENT_ALPHA);
    } else {
        StopTransparent();
    }
}

// Runs one half of the pulse. When the body's fade ends, the next phase heads for the opposite
// alpha, and this repeats until StopTransparent kills the tween.
void ModelAnimController::StartAlphaPhase(float to) {
    using namespace ModelAnimController_Setup;
    auto fade = [this, to](const MaterialPtr& m) {
        // The tween holds the material weakly and so does not keep it alive. Once it is gone, the
        // getter reports 1 and the setter passes null, which SetAlpha skips.
        std::weak_ptr<engine::render::Material> weak = m;
        return engine::tween::to([weak] { return weak.expired() ? 1.0f : weak.lock()->color().a; },
                                 [weak](float a) { SetAlpha(weak.lock(), a); }, to, TRANSPARENT_PHASE_TIME)
            .ease(engine::tween::Ease::InOutQuad)
            .target(engine::Ref<ModelAnimController>(this));
    };
    if (mRenderMaterial) {
        mAlphaTween = fade(mRenderMaterial).onComplete([this, to] {
            // Comparing floats exactly works here because the target is one of these two
            // constants, handed on unchanged.
            StartAlphaPhase(to == TRANSPARENT_ALPHA ? 1.0f : TRANSPARENT_ALPHA);
        });
    }
    // The other materials follow the same fade; only the body's decides the next phase.
    mAlphaFollowers.clear();
    for (const MaterialPtr* m : {&mShadowMaterial, &mWeaponLMaterial, &mWeaponRMaterial})
        if (*m) mAlphaFollowers.push_back(fade(*m));
}

// The tweens go before the alpha is restored; a fade still running would write over the 1.0, and
// its completion would begin another phase.
void ModelAnimController::StopTransparent() {
    mAlphaTween.kill();
    mAlphaTween = {};
    for (engine::tween::Tween& t : mAlphaFollowers) t.kill();
    mAlphaFollowers.clear();
    Alpha(1.0f);
}

std::int32_t ModelAnimController::Depth() {
    // Looked up on first use and then kept. A model without a sorting group reports depth 0.
    if (!mSortingGroup) mSortingGroup = object().getComponent<engine::SortingGroup>();
    return mSortingGroup ? mSortingGroup->sortingOrder : 0;
}

void ModelAnimController::Depth(std::int32_t depth) {
    if (!mSortingGroup) mSortingGroup = object().getComponent<engine::SortingGroup>();
    if (mSortingGroup) mSortingGroup->sortingOrder = depth;
    // The shadow is sorted one step below its model: depth 10 puts it at 9.
    if (mShadowDepth) mShadowDepth->sortingOrder = depth - 1;
}

engine::Vec3 ModelAnimController::Rotation() const {
    const engine::Transform* root = RootTransform();
    return root ? root->eulerAngles() : engine::Vec3{};
}

// The HP bar's children are straightened after the root turns, since the turn carries them along.
void ModelAnimController::Rotation(const engine::Vec3& euler) {
    engine::Transform* root = RootTransform();
    if (!root) return;
    root->setEulerAngles(euler);
    // The HP bar reads the same from either side.
    if (engine::Transform* hp = mHpRoot.get()) {
        for (int i = 0; i < hp->object().childCount(); ++i)
            hp->object().child(i)->transform().setRotation(engine::Quat());
    }
}

engine::Vec3 ModelAnimController::Scale() const {
    const engine::Transform* root = RootTransform();
    return root ? root->localScale() : engine::Vec3{1.0f, 1.0f, 1.0f};
}

void ModelAnimController::Scale(const engine::Vec3& scale) {
    if (engine::Transform* root = RootTransform()) root->setLocalScale(scale);
}

void ModelAnimController::boxColliderSwitch(bool on) {
    auto* box = object().getComponent<engine::BoxCollider>();
    if (!box) return;
    box->setEnabled(on);
    if (on) box->isTrigger = true;
}

bool ModelAnimController::BoxColliderOn() const {
    const auto* box = object().getComponent<engine::BoxCollider>();
    return box && box->enabled();
}

// Swaps the two shadows so that one is shown at a time. A model with just one of them keeps it
// unchanged.
void ModelAnimController::shadowCodeOnOff(bool on) {
    if (!mShadowCode || !mShadowArt) return;
    mShadowCode->setActive(on);
    mShadowArt->setActive(!on);
}

// An overridden face ignores this call, while ChangeEye and ChangeMouth do not check the override
// and still take effect.
void ModelAnimController::FaceOff(std::int32_t eyeId, std::int32_t mouthId) {
    if (mIsOverrideFace) return;
    ChangeEye(eyeId);
    ChangeMouth(mouthId);
}

void ModelAnimController::ChangeEye(std::int32_t id) { ModelAnimController_Setup::ShowOnly(mEyesTransAy, id); }

void ModelAnimController::ChangeMouth(std::int32_t id) { ModelAnimController_Setup::ShowOnly(mMouthTransAy, id); }

// The anchor hangs under a body part and turns with it, so the rotation has to be reset again
// after each turn. With nothing attached the work is skipped.
void ModelAnimController::KeepStatusUnrotated() {
    engine::Transform* status = mStatusTransform.get();
    if (status && status->object().childCount() > 0) status->setRotation(engine::Quat());
}

// ---- managed effects ----

void ModelAnimController::AddManageEffect(EffectItem* effect) {
    // Links both ways: the list holds the effect, and the effect knows its manager. An effect
    // added twice is listed twice, but DelManageEffect removes every entry for it.
    if (!effect) return;
    mManagedEffect.emplace_back(effect);
    effect->mManager = engine::Ref<ModelAnimController>(this);
}

void ModelAnimController::DelManageEffect(EffectItem* effect) {
    std::erase_if(mManagedEffect, [effect](const engine::Ref<EffectItem>& e) { return e.get() == effect; });
}

namespace ModelAnimController_Setup_EffectCalls {

// The effect service hands a played effect to the model that manages it, and takes a stored or destroyed one back.
[[maybe_unused]] const bool kEffectCallsSet = (
    EffectItem::sAddManageEffect =
        [](const engine::Ref<ModelAnimController>& model, EffectItem* effect) {
            // The model may be gone by the time an effect is played or stored, so the reference is
            // checked first.
            if (ModelAnimController* m = model.get()) m->AddManageEffect(effect);
        },
    EffectItem::sDelManageEffect =
        [](const engine::Ref<ModelAnimController>& model, EffectItem* effect) {
            if (ModelAnimController* m = model.get()) m->DelManageEffect(effect);
        },
    true);

}  // namespace ModelAnimController_Setup_EffectCalls

bool ModelAnimController::EffectCallsSet() { return ModelAnimController_Setup_EffectCalls::kEffectCallsSet; }

// Makes an effect loop and follow this model's sorting and world transform. The values are set
// after Init so that they stand whatever Init writes. The item must not be null.
void ModelAnimController::AdoptEffect(EffectItem* item) {
    item->Init(false);
    item->mIsLoop = true;
    item->mSyncOrderWithPos = mSyncOrderWithPos;
    item->mWorldTransform = mWorldTransform;
    Attach(item);
}

// ---- the world object's slots ----

void ModelAnimController::OnSortOrderChanged() { Depth(mCurrentSortOrder); }

// Height is z, so the shadow takes x and y and stays on the ground: a model at (3, 1, 5) puts it
// at (3, 1, 0). It is not a child of the model and would not follow without this.
void ModelAnimController::OnPositionChanged() {
    if (engine::SceneObject* shadow = mShadowCode.get()) {
        const engine::Vec3& p = PositionLocal();
        shadow->transform().setLocalPosition({p.x, p.y, 0.0f});
    }
}

void ModelAnimController::onDestroy() {
    WorldObject2D::onDestroy();
    // The code shadow was moved out of the body, so it would outlive the model if it were not
    // destroyed here.
    if (mShadowCode) engine::scene::destroy(mShadowCode.get());
    if (EffectItem* fly = mFlyEffect.get()) {
        DelManageEffect(fly);
        engine::scene::destroy(&fly->object());
    }
    // Stops the pulse, whose callbacks hold a pointer to this controller.
    if (mIsTransparent) StopTransparent();
    mIsTransparent = false;
}

// The model loader's in-game model is this controller on the loaded prefab, so it is built beside the controller's
// own set-up rather than in the loader, which knows no fighter.
ModelAnimController* MMS::InitNewInGameModel(const TModelInfo& modInfo) {
    // Builds the model from a prefab that has finished loading. Otherwise the requester is
    // notified with null and no scene object is created.
    SourceDataPtr e = GetSourceData(modInfo.ModelName());
    auto prefab = e && e->mLoadState == ELoadState::Done ? e->Obj().as<engine::assets::Prefab>()
                                                         : engine::AssetRef<engine::assets::Prefab>();
    if (!prefab) {
        modInfo.Notify(nullptr);
        return nullptr;
    }
    const int uiLayer = engine::scene::layerFromName("UI");
    engine::SceneObject* moveRoot = engine::scene::createObject("MoveRoot", modInfo.ParentTarget());
    // A negative number means there is no such layer, and the new objects then keep the layer they
    // were created with.
    if (uiLayer >= 0) moveRoot->setLayer(uiLayer);
    moveRoot->transform().setLocalEulerAngles(modInfo.Rotation());
    moveRoot->transform().setLocalScale({1.0f, 1.0f, 1.0f});

    engine::SceneObject* moveAnim = engine::scene::createObject("MoveAnimation", moveRoot);
    if (uiLayer >= 0) moveAnim->setLayer(uiLayer);
    moveAnim->transform().setLocalPosition({});
    moveAnim->transform().setLocalRotation(engine::Quat());
    moveAnim->transform().setLocalScale({1.0f, 1.0f, 1.0f});

    engine::SceneObject* body = engine::assets::instantiate(*prefab);
    auto* ctrl = moveRoot->addComponent<ModelAnimController>();
    // Runs while the body is still outside the chain and the root is unset, so RootTransform gives
    // null during the set-up.
    ctrl->InitModel(modInfo, body, modInfo.mSyncSortOrder);
    if (body) {
        // The prefab's scale is saved and written back after the change of parent, while position
        // and rotation are reset.
        const engine::Vec3 scale = body->transform().localScale();
        body->setParent(moveAnim, false);
        body->transform().setLocalPosition({});
        body->transform().setLocalRotation(engine::Quat());
        body->transform().setLocalScale(scale);
    }
    ctrl->mMoveAnimationTrans = &moveAnim->transform();
    ctrl->mMoveRelativePoint = &moveRoot->transform();
    ctrl->mSortingGroup = moveRoot->getOrAddComponent<engine::SortingGroup>();
    ctrl->PositionLocal(modInfo.Position());
    // Stored before the notice goes out, so a listener finds the finished model, already in
    // position, in both places.
    mLoadedCtrl = ctrl;
    modInfo.Notify(ctrl);
    return ctrl;
}
