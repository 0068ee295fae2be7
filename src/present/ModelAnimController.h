#pragma once

#include "data/TEquipment.h"
#include "data/TSkill.h"
#include "data/TStageMap.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "present/AnimationData.h"
#include "present/TFatalSkillObject.h"
#include "present/WorldObject2D.h"
#include "res/TModelInfo.h"

#include <tsl/ordered_map.h>

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class ParticleSystem;
class Widget;
}  // namespace engine
class AI;
class EffectItem;

// The character view of the battle presentation. What model building needs of it: binding to a body, the
// transforms the build hands over and the sorting group; the presentation fills in the rest.
class ModelAnimController : public WorldObject2D {
    ENGINE_COMPONENT(ModelAnimController, WorldObject2D)

public:
    // ---- set-up and parts (present/ModelAnimController_Setup.cpp) ----
    using MaterialPtr = std::shared_ptr<engine::render::Material>;
    // Does nothing for a null body. Otherwise takes the body and its parts, moves the plain shadow beside the
    // root, makes the status anchor, shows face 1, binds the animator's override table and the timelines, gives
    // the "S_" renderers the shared material copy and sets up the weapon and the pet.
    void InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos);

    // Extra anchors "D_Wp_001" .. "D_Wp_010" of the body.
    static constexpr int EXTRA_ANCHOR_NUM = 10;
    // Render queue of the shared body and weapon materials.
    static constexpr int MODEL_RENDER_QUEUE = 3100;
    // Where a face picture that is not shown goes.
    static inline const engine::Vec3 EYE_DISABLE_POS{0.0f, 10000.0f, 0.0f};
    static constexpr float TRANSPARENT_ALPHA = 0.2f;
    static constexpr float TRANSPARENT_PHASE_TIME = 1.0f;

    engine::Ref<engine::Transform> mMoveAnimationTrans;
    engine::Ref<engine::Transform> mMoveRelativePoint;
    engine::Ref<engine::SortingGroup> mSortingGroup;

    std::uint16_t CharID() const { return mCharID; }
    const std::string& ModelName() const { return mModelName; }
    engine::SceneObject* Body() const { return mBody.get(); }
    engine::SceneObject* BodyGObj() const { return mBody.get(); }
    engine::Transform* BodyTransform() const { return mBody ? &mBody->transform() : nullptr; }
    engine::anim::Animator* BodyAnimator() const { return mAnimator.get(); }
    // The override table over the shared base controller that the body's animator plays.
    const std::shared_ptr<engine::anim::OverrideController>& OverrideCtrl() const { return mOverrideCtrl; }
    // The root ("MoveRoot"): mMoveRelativePoint when set, else the body's grandparent.
    engine::Transform* RootTransform() const;
    // Named parts: "D_POS" (hits; the body when absent), "D_Status" (made under the upper body or hip below
    // "D_POS"), "B_Head", "D_POS/D_HP", the drawn shadow "D_POS/D_SHA/S_shadow" and the plain one "D_POS/S_shadow".
    engine::Transform* HitTransform() const;
    engine::Transform* StatusTransform() const { return mStatusTransform.get(); }
    engine::Transform* HeadAnchor() const { return mHeadAnchor.get(); }
    engine::Transform* HpRoot() const { return mHpRoot.get(); }
    engine::SceneObject* ShadowArt() const { return mShadowArt.get(); }
    engine::SceneObject* ShadowCode() const { return mShadowCode.get(); }
    // index 1 .. EXTRA_ANCHOR_NUM; null where the body lacks it or the index is out of range.
    engine::Transform* ExtraAnchor(int index) const;
    bool SyncOrderWithPos() const { return mSyncOrderWithPos; }
    // The eye and mouth pictures, in child order.
    const std::vector<engine::Ref<engine::Transform>>& EyesTransAy() const { return mEyesTransAy; }
    const std::vector<engine::Ref<engine::Transform>>& MouthTransAy() const { return mMouthTransAy; }
    // The materials: shared by the "S_" renderers, the drawn shadow's own copy, each weapon's copy.
    MaterialPtr RenderMaterial() const { return mRenderMaterial; }
    MaterialPtr ShadowMaterial() const { return mShadowMaterial; }
    MaterialPtr WeaponLMaterial() const { return mWeaponLMaterial; }
    MaterialPtr WeaponRMaterial() const { return mWeaponRMaterial; }

    // Shows or hides the model by the scale of "MoveAnimation", with its pet, weapon effects and status anchor.
    void ShowModel(bool show);
    void SetVisible(bool visible) { ShowModel(visible); }
    void Visible(bool visible) { ShowModel(visible); }
    bool Visible() const;
    // A pulse of the alpha between 0.2 and 1 (1 s each way) while on; off puts the alpha back to 1.
    void Transparent(bool on);
    bool Transparent() const { return mIsTransparent; }
    // The render material's alpha (1 without one); setting it changes every material of the model.
    float Alpha() const;
    void Alpha(float alpha);
    // The root's sorting order; the plain shadow draws one below.
    std::int32_t Depth();
    void Depth(std::int32_t depth);
    // Euler degrees of the root; the HP bar's pieces stay unrotated.
    engine::Vec3 Rotation() const;
    void Rotation(const engine::Vec3& euler);
    engine::Vec3 Scale() const;
    void Scale(const engine::Vec3& scale);
    // The root's box collider, enabled as a trigger or disabled.
    void boxColliderSwitch(bool on);
    bool BoxColliderOn() const;
    // In flight the plain shadow shows instead of the drawn one.
    void shadowCodeOnOff(bool on);
    // Eye and mouth picture by 1-based id (0 hides all); nothing while the face is overridden.
    void FaceOff(std::int32_t eyeId, std::int32_t mouthId);
    bool mIsOverrideFace = false;
    // A status anchor with children stays unrotated, so status effects are never mirrored (each late step).
    void KeepStatusUnrotated();

    // The ground follows the model: the plain shadow takes its 2D local position.
    void OnPositionChanged() override;
    // Destruction: the plain shadow (outside the model) and the fly effect go too, the pulse stops.
    void onDestroy() override;

    // ---- playing (present/ModelAnimController.cpp; the timelines run one at a time, a request is queued and takes
    // over at the next late step) ----
    static constexpr int SKILL_ANIM_COUNT = 24;
    // The position of a type in the character's timeline table (declaration order); -1 for a value that is none.
    static int SkillAnimIndex(ESkillAnimation type);
    // The types during which IsPlaying is false: None, Idle, Ready, Defense, Weak, Walk, BattleIdle, Explode.
    static bool IsRestingAnim(ESkillAnimation type);
    // The types a request for the one already current leaves alone (Idle asked while Idle plays).
    static bool IsRepeatGuarded(ESkillAnimation type);
    // The looping types: at their end the same type is asked for again.
    static bool IsLoopAnim(ESkillAnimation type);
    // How a timeline of the type reports its end: Loop for the looping types, Once for every other.
    static ClipWrapMode EndWrapOf(ESkillAnimation type);

    // Binds the character's timeline table (its battle record's actionID) and fills the predicted times; false,
    // and no animation will play, when the store holds none.
    bool SetCharSkillData(std::uint16_t charID);
    // A model without a body yet (the battle's headless stands): takes the character and binds its timelines.
    void SetCharacter(std::uint16_t charID) {
        mCharID = charID;
        SetCharSkillData(charID);
    }
    // Binds the given timelines (character screens, skill editor); the predicted times stay 0.
    void SetCharSkillDataForPreview(const TCharSkillData& data);
    bool IsSkillAnimationDataAvailible(ESkillAnimation type) const;
    float GetPredictTime(ESkillAnimation type) const;
    float ActionTime() const { return mPredictActionTime; }

    // A plain animation (rest, hit, down, ...).
    void Play(ESkillAnimation type);
    // A timeline that moves the model to movePos (at depth) and calls endAction2 at its end.
    void Play(ESkillAnimation type, const engine::Vec3& movePos, std::int32_t depth, std::function<void()> endAction2);
    // A battle action: dash target, sub-dash slot (-1 none), who is hit by which skill, the end action with iIdx.
    // Nothing happens, and no end action follows, for a repeat of a guarded type or a type without data.
    void Play(ESkillAnimation type, std::uint8_t iDashTarget, std::int32_t iSubDashIndex,
              const std::vector<TSkillEffInfo>& effectInfo, std::function<void(std::uint8_t)> iEndAction,
              std::uint8_t iIdx, bool isFatal, bool iNeedDash);
    // The skill editor's prepared timeline for the type at index (no data check, no binding: the editor did it).
    void PlayPreview(std::int32_t index, std::unique_ptr<TFatalSkillObject> timeline);
    // The character screens' preview: this model acts from stand 0 against target on stand 7, over the battle's
    // stand and model tables.
    void PlayPreview(ESkillAnimation type, const engine::Vec3& movePos, ModelAnimController* target,
                     std::function<void()> endAction2);
    // Plays one clip on the body from start to end (normalized, clamped to 0..1) at speed; the late step ends or
    // loops it at its end by the wrap mode. A clip not yet cached is loaded first. The blending time is not used:
    // a new clip cuts in at once.
    void PlayAnimationClip(std::u16string_view clipName, float blendTime, float start, float end, float speed,
                           std::int32_t wrapMode, float timeSpan);
    const AnimationData& CurrentAnimationData() const { return mCurrentAnimationData; }
    // Multiplies every clip speed.
    float mMasterAnimationSpeed = 1.0f;
    void StopAnimation();
    bool IsPlaying() const { return IsRestingAnim(mCurrentPlaySkill) ? false : mIsPlaying; }
    void SetIsPlaying(bool playing) { mIsPlaying = playing; }
    ESkillAnimation CurrentPlaySkill() const { return mCurrentPlaySkill; }
    // The running timeline's end (what the timeline reports to every model it moved).
    void OnSkillAnimationEndEvent(const SkillAnimationData& data);
    void OnSkillAnimationEndEvent(ESkillAnimation type, bool isLoop);
    // After a Once animation the model goes back to Idle by itself.
    bool mIsAutoIdle = false;

    // ---- the normal attack chain ----
    // The chain from an attack order (entries 1-3 are Attack_1..Attack_3; 0 is skipped).
    void SetAtkAniList(const std::vector<std::uint8_t>& atkOrder);
    ESkillAnimation GetNextAtkType();
    void ResetCurAtkAniIdx() { mCurAtkAniIdx = 0; }
    std::uint8_t CurAtkAniIdx() const { return mCurAtkAniIdx; }
    void CurAtkAniIdx(std::uint8_t idx) { mCurAtkAniIdx = idx; }

    // ---- dashes ----
    // Ignored while moving or in the air (the callback never runs); else dashes to endPos and, on arrival, plays
    // Idle, faces its side's front and calls back with the stand index.
    void SkillDashTo(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos, std::int32_t depth);
    void SkillDashBack(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos, std::int32_t depth);
    bool IsOnMove() const { return mIsOnMove; }
    bool isOnFly() const { return mIsOnFly; }
    // For the headless rig: marks the model airborne (or not) without a flight.
    void SetOnFly(bool onFly) { mIsOnFly = onFly; }

    // ---- pause ----
    // Stops the body, its managed effects, the timeline and the model's tweens; isCharPause also marks the
    // character's own pause.
    void Pause(bool isCharPause);
    // Resumes them; isCharPause also clears the character's own pause (without it that mark stays).
    void PauseOff(bool isCharPause);
    bool isAnyPause() const { return mIsAnyPause; }
    bool isPause() const { return mIsPause; }

    // ---- sides and facing (side 1: stands 0-5 and 100 up, facing +x; side 2: 6-99) ----
    static constexpr float FACE_LEFT = 0.0f;
    static constexpr float FACE_RIGHT = 180.0f;
    // The last stand index of side 1.
    static constexpr std::uint8_t SIDE_SEPARATE_IDX = 5;
    std::uint8_t mStandIdx = 0;
    std::uint8_t CurrentStandSide() const;
    void SetFacing(bool isFaceFront, bool ignoreFlipSide);
    void SetFlipSide(bool flip);
    bool isFaceFront() const;

    // ---- movement and flight (present/ModelAnimController_Move.cpp, present/ModelAnimController_Fly.cpp) ----
    static constexpr float FLY_HIGH_MAX = 300.0f;
    static constexpr float FLY_HIGH_ONE = 30.0f;
    static constexpr float FLY_HIGH_JUMP = 120.0f;
    static constexpr float FLY_HIGH_STOP = 3.0f;
    static constexpr float FLY_UP_TIME = 0.5f;
    static constexpr float FLY_DOWN_TIME = 0.25f;
    static constexpr float DROP_SPEND_TIME = 1.0f;
    static constexpr float STOP_SPEND_TIME = 0.75f;
    // Walks leg by leg through the points, seconds per leg, turning where x changes; the callback gets the last
    // point. Ignored while a move runs or without points.
    void WalkTo(float seconds, std::function<void(const engine::Vec3&)> callback, std::vector<engine::Vec3> points);
    // A linear move on the ground.
    void MoveTo(const TMoveTo& move, std::function<void()> endCallback);
    // A move with the ease (its number as the data writes it); with moveHeight the height goes to the end
    // position's z as well.
    void MoveTo(const TMoveTo& move, std::int32_t easeKind, std::function<void()> endCallback, bool moveHeight);
    // A move with a jump arc up to jumpHeight and back to the ground.
    void JumpTo(const TMoveTo& move, float jumpHeight, std::int32_t easeKind, std::function<void()> endCallback);
    // Kills the move and jump tweens without their end steps.
    void StopAllTween();
    // Throws the model up by units of 30 (never below the last peak), or drops it for units of 0 or less;
    // playFloat plays Float.
    void flySet(float units, bool playFloat);
    // A hit in the air near the peak keeps the model up.
    void flyContinue();
    float FlyHigh() const { return mFlyHigh; }
    // Shakes the body for a second; the callback gets param back at the end.
    void Shake(std::function<void(std::int32_t)> callback, std::int32_t param);
    // The home position of the stand: 0-23 on the field, 100-102 behind it, the origin (logged) for any other.
    engine::Vec3 OriginalPosByStandPosIdx() const;
    // The home position, or the model's position, plus the offset mirrored for side 1.
    engine::Vec3 GetRelativeOriginalPosition(const engine::Vec3& offset) const;
    engine::Vec3 GetRelativePosition(const engine::Vec3& offset) const;
    // A rotation authored for side 2, mirrored for side 1.
    engine::Vec3 GetRelativeRotation(const engine::Vec3& rotation) const;
    // Where an effect of a position kind hangs (null for none) and its local offset there.
    engine::Transform* GetEftParent(std::int32_t kind) const;
    engine::Vec3 GetEftParentOffset(std::int32_t kind) const;
    void AttachTo(engine::SceneObject* parent);
    void AttachTo(engine::SceneObject* parent, const engine::Vec3& localPos);
    // Direction 0 faces +x, any other -x.
    void AttachTo(const engine::Vec3& localPos, std::uint8_t direction);

    // The fighter's AI on the same object; null for none.
    AI* modAI = nullptr;

    // ---- managed effects (present/ModelAnimController_Setup.cpp) ----
    // Takes the effect among the model's managed effects, which pause with the model, and becomes its manager.
    void AddManageEffect(EffectItem* effect);
    // Drops the effect from the list; the effect itself stays.
    void DelManageEffect(EffectItem* effect);
    // Sets the effect service's calls into the managing model (present/EffectItem.h; its own file does it when the
    // program starts); true.
    static bool EffectCallsSet();
    const std::vector<engine::Ref<EffectItem>>& ManagedEffects() const { return mManagedEffect; }

    // ---- the battle's and the tutorial's calls on a model's plays and flights, which their own files set when the
    // program starts; unset, a model plays on its own: no fatal-skill object bound or stopped, no step checked ----
    inline static void (*sSetupFatalObjControllerReference)(TFatalSkillObject& timeline,
                                                            ModelAnimController& model) = nullptr;
    inline static void (*sStopAllByModelAnim)(ModelAnimController& model, std::int32_t level) = nullptr;
    // A fighter landed from a flight: the battle sets it idle while it is on the field.
    inline static void (*sLanded)(std::uint8_t standIdx) = nullptr;
    // The tutorial's step check, with the flight's times as its values; true when a step took them.
    inline static bool (*sCheckNovice)(std::int32_t id, std::int32_t step, const std::vector<std::any>& list) = nullptr;

    // ---- weapons and part depths (present/ModelAnimController_Weapon.cpp) ----
    // Sets up the weapons of a weapon id (an unknown one removes them) and the attack list from the order, or
    // from the weapon's own attacks without one.
    void UpdateWeapon(std::int32_t weaponID, const std::vector<std::uint8_t>* atkOrder);
    void DelWeapon();
    // Hand 0 the left, 1 the right; other values do nothing.
    void ShowWeapon(bool show, std::int32_t hand);
    void SetWeaponAlpha(float alpha, std::int32_t hand);
    void ShowWeaponEffect(bool show, std::int32_t hand);
    // Hand 0/1: the weapon's grouped children take depth, its widgets their offset + depth; 2/3 put the left or
    // right weapon back to its own depth.
    void SetWeaponDepth(std::int32_t hand, std::int32_t depth);
    void SetPartDepth(const std::string& partName, std::int32_t depth);
    void ResetPartsDepth(const std::string& partName);
    void ResetAllPartsDepth();
    void ResetAllDepth();
    std::int32_t EquipID() const { return mEquip.weaponID; }
    engine::SceneObject* WeaponObjL() const { return mWeaponObjL.get(); }
    engine::SceneObject* WeaponObjR() const { return mWeaponObjR.get(); }
    std::int32_t WeaponModelIdL() const { return mActualWeaponIdL; }
    std::int32_t WeaponModelIdR() const { return mActualWeaponIdR; }
    std::int32_t WeaponDepthL() const { return mWeaponDepthL; }
    std::int32_t WeaponDepthR() const { return mWeaponDepthR; }
    // The weapon bones "D_WpL{type:000}" / "D_WpR{type:000}" of the body; null when the body has none.
    engine::Transform* WeaponAnchorL() const { return mWeaponAnchorL.get(); }
    engine::Transform* WeaponAnchorR() const { return mWeaponAnchorR.get(); }
    // The weapon objects there are, left first.
    std::vector<engine::Ref<engine::SceneObject>> Weapons() const;
    // The particle systems of both weapons' effects, left first.
    std::vector<engine::Ref<engine::ParticleSystem>> WeaponEffects() const;
    const std::vector<engine::Ref<EffectItem>>& WeaponEffectL() const { return mWeaponEffectL; }
    const std::vector<engine::Ref<EffectItem>>& WeaponEffectR() const { return mWeaponEffectR; }
    // A UI widget of a weapon effect: its depth follows the weapon's order by a fixed offset.
    struct WeaponEffectWidget {
        engine::Ref<engine::Widget> widget;
        std::int32_t offset = 0;
        bool isLeftHand = false;
        // Characters 3 and 4 of the effect object's name are "11".
        bool isStatic = false;
    };
    const std::vector<WeaponEffectWidget>& WeaponEffectWidgets() const { return mWeaponEffectWidgetList; }
    engine::SceneObject* Pet() const { return mPet.get(); }

    // ---- status, fly and full-gauge effects (present/ModelAnimController_Status.cpp) ----
    // Shows or hides the lasting effect of a status id (30, 138, 59, 67, 68, 79, 178; other ids have none).
    // Showing one of the pairs 30/138, 59/67, 68/79 hides the other's effect. Effects are made once and reused.
    void ShowStatusEffect(std::uint16_t id, bool show);
    static constexpr std::array<std::uint16_t, 7> STATUS_EFFECT_IDS{30, 138, 59, 67, 68, 79, 178};
    // The other id of a display pair; 0 for an id in none.
    static std::uint16_t StatusEffectPartner(std::uint16_t id);
    // The effect name of a status id ("" for none).
    static std::string GetEffectName(std::uint16_t id);
    bool IsStatusEffectShown(std::uint16_t id) const;
    EffectItem* StatusEffect(std::uint16_t id) const;
    void ShowFlyEffect(bool show);
    bool FlyEffectShown() const;
    EffectItem* FlyEffect() const;
    void ShowSpFullEffect(bool show);
    bool SpFullEffectShown() const;
    EffectItem* SpFullEffect() const;
    static constexpr std::string_view EFFECT_FLY = "05_05_01_000";
    static constexpr std::string_view EFFECT_SP_FULL = "09_07_02_000";
    // The world root the model is placed in (null for a headless stand).
    engine::Transform* WorldTransform() const { return mWorldTransform.get(); }

    // ---- for the headless rig: how long a type plays, or holding it until told ----
    // Plays type for seconds instead of its predicted time (also a type without timeline data then plays).
    void SetPlayTime(ESkillAnimation type, float seconds) { mPlayTimeOverride[type] = seconds; }
    // While held, the running timeline of that type does not end by itself.
    void HoldAnimation(ESkillAnimation type, bool hold);
    // Ends the running timeline now (at the next late step), held or not.
    void FireAnimationEnd() { mFireEnd = true; }
    // The timeline now running (null when none).
    const TFatalSkillObject* RunningTimeline() const { return mSkillObject.get(); }

    // ---- what the timeline player reads ----
    std::uint8_t StandPosIdx() const { return mStandIdx; }

    void lateUpdate() override;

protected:
    void OnSortOrderChanged() override;

private:
    // ---- set-up (present/ModelAnimController_Setup.cpp) ----
    void FindParts();
    bool SetController();
    void SetMaterials();
    void ChangeEye(std::int32_t id);
    void ChangeMouth(std::int32_t id);
    void StartAlphaPhase(float to);
    void StopTransparent();
    // Makes an effect object a looping world-object child of the model, following its order.
    void AdoptEffect(EffectItem* item);

    std::uint16_t mCharID = 0;
    std::string mModelName;
    engine::Ref<engine::SceneObject> mBody;
    engine::Ref<engine::anim::Animator> mAnimator;
    std::shared_ptr<engine::anim::OverrideController> mOverrideCtrl;
    engine::Ref<ModelAnimController> mSelfCtrl;
    engine::Ref<engine::Transform> mHitTransform;
    engine::Ref<engine::Transform> mStatusTransform;
    engine::Ref<engine::Transform> mHeadAnchor;
    engine::Ref<engine::Transform> mHpRoot;
    engine::Ref<engine::SceneObject> mShadowArt;
    engine::Ref<engine::SceneObject> mShadowCode;
    engine::Ref<engine::SortingGroup> mShadowDepth;
    engine::Ref<engine::Transform> mEyesRoot;
    engine::Ref<engine::Transform> mMouthRoot;
    std::vector<engine::Ref<engine::Transform>> mEyesTransAy;
    std::vector<engine::Ref<engine::Transform>> mMouthTransAy;
    std::array<engine::Ref<engine::Transform>, EXTRA_ANCHOR_NUM> mExtraAnchors;
    MaterialPtr mRenderMaterial;
    MaterialPtr mShadowMaterial;
    bool mIsTransparent = false;
    // What ShowModel was last told, for a stand without a "MoveAnimation" node to scale.
    bool mShown = true;
    engine::tween::Tween mAlphaTween;
    std::vector<engine::tween::Tween> mAlphaFollowers;
    std::vector<engine::Ref<EffectItem>> mManagedEffect;

    // ---- weapons (present/ModelAnimController_Weapon.cpp) ----
    void SetWeaponL(std::int32_t modelID);
    void SetWeaponR(std::int32_t modelID);
    bool CheckWeaponL();
    bool CheckWeaponR();
    // The shared steps of both hands.
    void SetWeapon(bool left, std::int32_t modelID);
    bool CheckWeapon(bool left);
    void TakeWeaponEffect(bool left);
    void CheckPet();

    TWeapon mEquip;
    engine::Ref<engine::Transform> mWeaponAnchorL;
    engine::Ref<engine::Transform> mWeaponAnchorR;
    engine::Ref<engine::SceneObject> mWeaponObjL;
    engine::Ref<engine::SceneObject> mWeaponObjR;
    std::int32_t mActualWeaponIdL = -1;
    std::int32_t mActualWeaponIdR = -1;
    MaterialPtr mWeaponLMaterial;
    MaterialPtr mWeaponRMaterial;
    std::int32_t mWeaponDepthL = 0;
    std::int32_t mWeaponDepthR = 0;
    std::vector<engine::Ref<EffectItem>> mWeaponEffectL;
    std::vector<engine::Ref<EffectItem>> mWeaponEffectR;
    std::vector<WeaponEffectWidget> mWeaponEffectWidgetList;
    // The order each changed part had before its first change, walked in the order of the changes.
    tsl::ordered_map<std::string, std::int32_t> mDepthSave;
    engine::Ref<engine::SceneObject> mPet;

    // ---- lasting effects (present/ModelAnimController_Status.cpp) ----
    // Makes the looping effect name under parent at the layer and hands the item to done (now when its template
    // is cached, else when its load ends; a load ending after the model died is dropped).
    void MakeEffect(std::string_view name, engine::Transform* parent, ERenderLayer layer,
                    std::function<void(EffectItem*, bool loaded)> done);
    void SetStatusEffect(std::uint16_t id, bool show);
    void OverrideEffect(std::uint16_t id);
    engine::Transform* GetParentTransform(std::uint16_t id) const;

    engine::Ref<EffectItem> mFlyEffect;
    // Requested while its load runs: what the effect shows when it arrives.
    bool mFlyEffectWanted = false;
    bool mSpFullWanted = false;
    std::unordered_map<std::uint16_t, engine::Ref<EffectItem>> mStatusEffectDic;
    std::unordered_map<std::uint16_t, bool> mStatusWanted;
    engine::Ref<EffectItem> mSpFullEffect;

    // Queues a timeline for type when the request passes the repeat and data rules; null when it does not.
    TFatalSkillObject* Request(ESkillAnimation type);
    // Queues a prepared timeline as the next one to run.
    void Queue(std::unique_ptr<TFatalSkillObject> timeline, ESkillAnimation type);
    bool IsRepeatPlay(ESkillAnimation type) const;
    // One late step of the running timeline: its events, then its end when it is due.
    void StepTimeline(TFatalSkillObject& timeline);
    // The running timeline's end: every actor hears it, then its end actions run; the player is kept for reuse.
    void EndRunning();
    void StartClip(const engine::AssetRef<engine::anim::AnimationClip>& clip, float start, float end, float speed,
                   ClipWrapMode wrapMode, float timeSpan);
    void LateClipEnd();
    void Arrive();
    void DashWith(ESkillAnimation type, std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos,
                  std::int32_t depth);
    void SetRotationY(float y);
    void WalkLeg();
    void MoveEnd();
    void FlyRise(float target, float seconds);
    void FlyPeak();
    void FlyDrop(float seconds);
    void FlyLand();

    TCharSkillData mCharSkillData;
    bool mHasSkillData = false;
    std::array<float, SKILL_ANIM_COUNT> mCharSkillPredictTimeAy{};
    ESkillAnimation mCurrentPlaySkill = ESkillAnimation::None;
    SkillAnimationData mCurrentSkillAnimationData;
    bool mIsPlaying = false;
    float mPredictActionTime = 0;
    std::unique_ptr<TFatalSkillObject> mSkillObject;
    std::unique_ptr<TFatalSkillObject> mSkillObjectBuf;
    std::vector<std::uint8_t> mAtkAniIdxList;
    std::uint8_t mCurAtkAniIdx = 0;
    std::function<void(std::uint8_t)> mMoveATKCallBack;
    bool mIsOnMove = false;
    bool mIsOnFly = false;
    bool mIsPause = false;
    bool mIsAnyPause = false;
    bool isflipside = false;
    std::map<ESkillAnimation, float> mPlayTimeOverride;
    std::map<ESkillAnimation, bool> mHeld;
    bool mFireEnd = false;
    // A dash played for a set time without timeline events has started its move.
    bool mTimelineMoved = false;
    AnimationData mCurrentAnimationData;
    engine::tween::Tween mMoveTween;
    engine::tween::Tween mJumpTween;
    engine::tween::Tween mFlyTween;
    std::function<void()> mMoveEnd;
    std::function<void(const engine::Vec3&)> mMoveCallBack;
    std::vector<engine::Vec3> mEndPos;
    std::uint8_t mCurEndPosIdx = 0;
    float mWalkTime = 0.0f;
    float mJumpTime = 0.0f;
    float mFlyHigh = std::numeric_limits<float>::lowest();
    bool mFlyJump = false;

    // ---- timeline storage (present/ModelAnimController.cpp) ----
    // The sorted events of each animation's timeline, shared by its plays; finished and replaced timelines kept
    // for the next plays with the room they have grown, so that a rest, a dash or a skill starts without
    // allocating. An end action often asks for the next play while its own timeline is still running.
    std::array<TFatalSkillObject::SharedEvents, SKILL_ANIM_COUNT> mTimelineEvents{};
    std::array<std::unique_ptr<TFatalSkillObject>, 4> mSpareTimelines{};
    std::size_t mSpareTimelineCount = 0;
    void KeepSpareTimeline(std::unique_ptr<TFatalSkillObject> timeline);

    // ---- managed-effect pause (present/ModelAnimController.cpp) ----
    // Pauses or resumes every managed effect that still exists.
    void PauseManagedEffects(bool pause);
};

// Whatever includes the model links the file that hands the effect service its calls.
inline const bool kModelAnimControllerEffectCallsLinked = ModelAnimController::EffectCallsSet();
