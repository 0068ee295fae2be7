#pragma once

#include "battle/AnimationData.h"
#include "battle/TFatalSkillObject.h"
#include "battle/WorldObject2D.h"
#include "data/TSkill.h"
#include "data/TStageMap.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "res/TModelInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ParticleSystem;
}
class AI;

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

    // ---- playing (battle/ModelAnimController.cpp; the timelines run one at a time, a request is queued and takes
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
              std::vector<TSkillEffInfo> effectInfo, std::function<void(std::uint8_t)> iEndAction, std::uint8_t iIdx,
              bool isFatal, bool iNeedDash);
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
    void ShowFlyEffect(bool isShow) { mShowFlyEffect = isShow; }
    bool FlyEffectShown() const { return mShowFlyEffect; }

    // ---- pause ----
    // Stops the body, the timeline and the model's tweens; isCharPause also marks the character's own pause.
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

    // ---- movement and flight (battle/ModelAnimController_Move.cpp, battle/ModelAnimController_Fly.cpp) ----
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

    // ---- what playing needs of the set-up until it lands (battle/ModelAnimController_StubsPlayback.cpp) ----
    // The root's world rotation in Euler degrees; setting it keeps the HP anchor's children unrotated.
    engine::Vec3 Rotation() const;
    void Rotation(const engine::Vec3& euler);
    // The model's root object (where the component sits).
    engine::Transform* RootTransform() const;
    // The plain shadow in flight (true) or the drawn one (false).
    void shadowCodeOnOff(bool on);
    engine::SceneObject* WeaponObjL() const;
    engine::SceneObject* WeaponObjR() const;

    // ---- switches ----
    void boxColliderSwitch(bool on) { mBoxColliderOn = on; }
    bool BoxColliderOn() const { return mBoxColliderOn; }
    void Visible(bool visible) {
        mVisible = visible;
        SetVisible(visible);
    }
    bool Visible() const { return mVisible; }
    void Transparent(bool on) { mTransparent = on; }
    bool Transparent() const { return mTransparent; }
    void ShowSpFullEffect(bool show) { mShowSpFull = show; }
    bool SpFullEffectShown() const { return mShowSpFull; }
    // The fighter's AI on the same object; null for none.
    AI* modAI = nullptr;

    // ---- status effects and air time (battle/ModelAnimController_Status.cpp) ----
    // Shows or hides the lasting effect of a status id (30, 138, 59, 67, 68, 79, 178; other ids have none).
    // Showing one of the pairs 30/138, 59/67, 68/79 hides the other's effect.
    void ShowStatusEffect(std::uint16_t id, bool show);
    static constexpr std::array<std::uint16_t, 7> STATUS_EFFECT_IDS{30, 138, 59, 67, 68, 79, 178};
    // The other id of a display pair; 0 for an id in none.
    static std::uint16_t StatusEffectPartner(std::uint16_t id);
    bool IsStatusEffectShown(std::uint16_t id) const;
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

    // ---- what the timeline events call (battle/ModelAnimController_StubsTimeline.cpp) ----
    std::uint8_t StandPosIdx() const { return mStandIdx; }
    void ShowModel(bool show) { Visible(show); }
    void FaceOff(std::int32_t eyeID, std::int32_t mouthID);
    void SetPartDepth(std::u16string_view partName, std::int32_t depth);
    void ResetPartsDepth(std::u16string_view partName);
    void ResetAllPartsDepth();
    void ResetAllDepth();
    void ShowWeapon(bool show, std::int32_t weaponType);
    void ShowWeaponEffect(bool show, std::int32_t weaponType);
    void SetWeaponAlpha(float alpha, std::int32_t weaponType);
    void SetWeaponDepth(std::int32_t weaponType, std::int32_t depth);

    void lateUpdate() override;

protected:
    void OnSortOrderChanged() override;

private:
    void FindParts();
    void MountWeapon(const TModelInfo& modInfo);
    void MountPiece(std::int32_t modelID, engine::Transform* anchor);

    std::uint16_t mCharID = 0;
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
    // Tweens of the ground position and of the height, tagged with the model's object.
    engine::tween::Tween GroundTo(float x, float y, float seconds);
    engine::tween::Tween HeightTo(float z, float seconds);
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
    bool mShowFlyEffect = false;
    bool mIsPause = false;
    bool mIsAnyPause = false;
    bool isflipside = false;
    bool mBoxColliderOn = false;
    bool mVisible = true;
    bool mTransparent = false;
    bool mShowSpFull = false;
    std::map<ESkillAnimation, float> mPlayTimeOverride;
    std::map<ESkillAnimation, bool> mHeld;
    bool mFireEnd = false;
    // The status ids whose effect shows.
    std::vector<std::uint16_t> mShownStatus;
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

    // ---- timeline storage (battle/ModelAnimController.cpp) ----
    // The sorted events of each animation's timeline, shared by its plays; a finished timeline kept for the next
    // play, so that a looping rest restarts without allocating.
    std::array<TFatalSkillObject::SharedEvents, SKILL_ANIM_COUNT> mTimelineEvents{};
    std::unique_ptr<TFatalSkillObject> mSpareTimeline;
};
