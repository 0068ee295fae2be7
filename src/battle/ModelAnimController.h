#pragma once

#include "battle/TFatalSkillObject.h"
#include "battle/WorldObject2D.h"
#include "data/TSkill.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "res/TModelInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}
class AI;
class EffectItem;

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

    // ---- playing (the timelines run one at a time; a request starts at the next late step) ----
    static constexpr int SKILL_ANIM_COUNT = 24;
    // The position of a type in the character's timeline table (declaration order); -1 for a value that is none.
    static int SkillAnimIndex(ESkillAnimation type);
    // The types during which IsPlaying is false: None, Idle, Ready, Defense, Weak, Walk, BattleIdle, Explode.
    static bool IsRestingAnim(ESkillAnimation type);
    // The types a request for the one already current leaves alone (Idle asked while Idle plays).
    static bool IsRepeatGuarded(ESkillAnimation type);
    // The looping types: at their end the same type is asked for again.
    static bool IsLoopAnim(ESkillAnimation type);

    // Binds the character's timeline table (its battle record's actionID) and fills the predicted times; false,
    // and no animation will play, when the store holds none.
    bool SetCharSkillData(std::uint16_t charID);
    // A model without a body yet (the battle's headless stands): takes the character and binds its timelines.
    void SetCharacter(std::uint16_t charID) {
        mCharID = charID;
        SetCharSkillData(charID);
    }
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
    void StopAnimation();
    bool IsPlaying() const { return IsRestingAnim(mCurrentPlaySkill) ? false : mIsPlaying; }
    void SetIsPlaying(bool playing) { mIsPlaying = playing; }
    ESkillAnimation CurrentPlaySkill() const { return mCurrentPlaySkill; }
    // The running timeline's end (what the timeline reports to every model it moved).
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

    // ---- moving ----
    // Ignored while moving or in the air (the callback never runs); else dashes to endPos and, on arrival, plays
    // Idle, faces its side's front and calls back with the stand index.
    void SkillDashTo(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos, std::int32_t depth);
    void SkillDashBack(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos, std::int32_t depth);
    bool IsOnMove() const { return mIsOnMove; }
    bool isOnFly() const { return mIsOnFly; }
    void SetOnFly(bool onFly) { mIsOnFly = onFly; }
    void ShowFlyEffect(bool isShow) { mShowFlyEffect = isShow; }

    // ---- launching (battle/ModelAnimController_Fly.cpp) ----
    // Throws the model up by height steps of 30, or drops it for a height of 0 or less; playFloat plays Float.
    // Until the flight lands the model takes the order and stays on the ground, so nothing waits for a landing.
    void flySet(float height, bool playFloat);
    bool FlyEffectShown() const { return mShowFlyEffect; }

    // ---- pause ----
    void Pause(bool isCharPause);
    void PauseOff(bool isCharPause);
    bool isAnyPause() const { return mIsAnyPause; }
    bool isPause() const { return mIsPause; }

    // ---- sides and facing (side 1: stands 0-5 and 100 up, facing +x; side 2: 6-99) ----
    std::uint8_t mStandIdx = 0;
    std::uint8_t CurrentStandSide() const;
    void SetFacing(bool isFaceFront, bool ignoreFlipSide);
    void SetFlipSide(bool flip);
    bool isFaceFront() const;
    // The rotation about y in degrees (180 faces +x).
    float FacingY() const { return mFacingY; }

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
    // Keeps an airborne model up a little longer.
    void flyContinue();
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

    // ---- managed effects (battle/ModelAnimController_StubsFx.cpp) ----
    // Takes the effect among the model's managed effects, which pause with the model, and becomes its manager.
    void AddManageEffect(EffectItem* effect);
    // Drops the effect from the managed effects.
    void DelManageEffect(EffectItem* effect);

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
    void EndRunning();
    // The running action's hits sent on their way at mid-animation.
    void SpawnHits(const TFatalSkillObject& timeline);
    void Arrive(std::int32_t depth, const engine::Vec3& endPos);
    void DashWith(ESkillAnimation type, std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos,
                  std::int32_t depth);
    float PlayTimeOf(ESkillAnimation type) const;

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
    float mFacingY = 180.0f;
    bool mBoxColliderOn = false;
    bool mVisible = true;
    bool mTransparent = false;
    bool mShowSpFull = false;
    std::map<ESkillAnimation, float> mPlayTimeOverride;
    std::map<ESkillAnimation, bool> mHeld;
    bool mFireEnd = false;
    // The status ids whose effect shows.
    std::vector<std::uint16_t> mShownStatus;
    // The running timeline has sent its hits (the stand-in for its effect events).
    bool mHitsSpawned = false;
};
