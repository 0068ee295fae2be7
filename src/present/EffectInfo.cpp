/*
 * Holds the hit data of an effect object, with a mark per target stand so that one object hits a
 * stand once, and moves an object along a straight line until it is destroyed.
 */
#include "present/EffectInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"

#include <algorithm>

void EffectInfo::SetEffectInfo(std::uint16_t skillID, std::uint8_t sourceIdx,
                               std::span<const std::uint8_t> targetIdxList, bool isFatalSkill, std::uint16_t hitSound,
                               std::string hitEffName, const engine::Vec3& hitEffPos, const engine::Vec3& hitEffRot,
                               float freezeTime) {
    mSkillID = skillID;
    mSourceIdx = sourceIdx;
    mTargets.clear();
    // A list of 3, 3, 5 leaves two entries, both not yet hit.
    for (const std::uint8_t t : targetIdxList)
        if (std::none_of(mTargets.begin(), mTargets.end(), [t](const auto& e) { return e.first == t; }))
            mTargets.emplace_back(t, false);
    mIsFatalSkill = isFatalSkill;
    mHitSound = hitSound;
    mHitEffName = std::move(hitEffName);
    mHitEffPos = hitEffPos;
    mHitEffRot = hitEffRot;
    mFreezeTime = freezeTime;
}

// With targets 3 and 5, asking for 3 gives true, then false; 7 gives false. Asking changes the
// state, so ask only when the hit will be applied.
bool EffectInfo::IsTargetInDic(std::uint8_t stand) {
    const auto it = std::find_if(mTargets.begin(), mTargets.end(), [stand](const auto& e) { return e.first == stand; });
    if (it == mTargets.end() || it->second) return false;
    it->second = true;
    return true;
}

void EffectFlight::Launch(const engine::Vec3& from, const engine::Vec3& to, float seconds) {
    mFrom = from;
    mTo = to;
    mSeconds = seconds;
    mTime = 0;
    mFramesAtEnd = 0;
    transform().setPosition(from);
}

void EffectFlight::update() {
    mTime += engine::clock().delta();
    // Zero or negative seconds arrive at the first update, without a division.
    const float t = mSeconds > 0 ? std::min(mTime / mSeconds, 1.0f) : 1.0f;
    transform().setPosition(mFrom + (mTo - mFrom) * t);
    // Destroyed in the third update at the end point.
    if (t >= 1.0f && ++mFramesAtEnd > 2) engine::scene::destroy(&object());
}
