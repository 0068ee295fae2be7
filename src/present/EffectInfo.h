#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The hit data an effect object carries: which skill from whom, the stands it may hit (each once), and how the
// hit looks and sounds. A fighter's OnCollide reads it when the object's collider enters the fighter's box.
class EffectInfo : public engine::Component {
    ENGINE_COMPONENT(EffectInfo, engine::Component)

public:
    // Fills the data; the target list may repeat a stand, which counts once.
    void SetEffectInfo(std::uint16_t skillID, std::uint8_t sourceIdx, std::span<const std::uint8_t> targetIdxList,
                       bool isFatalSkill, std::uint16_t hitSound, std::string hitEffName, const engine::Vec3& hitEffPos,
                       const engine::Vec3& hitEffRot, float freezeTime);
    // No hit sound, hit effect or freeze.
    void SetEffectInfo(std::uint16_t skillID, std::uint8_t sourceIdx, std::span<const std::uint8_t> targetIdxList,
                       bool isFatalSkill) {
        SetEffectInfo(skillID, sourceIdx, targetIdxList, isFatalSkill, 0);
    }
    // A hit sound, no hit effect or freeze.
    void SetEffectInfo(std::uint16_t skillID, std::uint8_t sourceIdx, std::span<const std::uint8_t> targetIdxList,
                       bool isFatalSkill, std::uint16_t hitSound) {
        SetEffectInfo(skillID, sourceIdx, targetIdxList, isFatalSkill, hitSound, std::string(), engine::Vec3{},
                      engine::Vec3{}, 0);
    }
    // A hit effect, no hit sound or freeze.
    void SetEffectInfo(std::uint16_t skillID, std::uint8_t sourceIdx, std::span<const std::uint8_t> targetIdxList,
                       bool isFatalSkill, std::string hitEffName, const engine::Vec3& hitEffPos,
                       const engine::Vec3& hitEffRot) {
        SetEffectInfo(skillID, sourceIdx, targetIdxList, isFatalSkill, 0, std::move(hitEffName), hitEffPos, hitEffRot,
                      0);
    }
    // The full form under its older name, for the callers that still use it.
    void Set(std::uint16_t skillID, std::uint8_t sourceIdx, std::span<const std::uint8_t> targetIdxList,
             bool isFatalSkill, std::uint16_t hitSound, std::string hitEffName, const engine::Vec3& hitEffPos,
             const engine::Vec3& hitEffRot, float freezeTime) {
        SetEffectInfo(skillID, sourceIdx, targetIdxList, isFatalSkill, hitSound, std::move(hitEffName), hitEffPos,
                      hitEffRot, freezeTime);
    }

    std::uint16_t SkillID() const { return mSkillID; }
    std::uint8_t SourceIdx() const { return mSourceIdx; }
    bool IsFatalSkill() const { return mIsFatalSkill; }
    std::uint16_t HitSound() const { return mHitSound; }
    const std::string& HitEffName() const { return mHitEffName; }
    const engine::Vec3& HitEffPos() const { return mHitEffPos; }
    const engine::Vec3& HitEffRot() const { return mHitEffRot; }
    float FreezeTime() const { return mFreezeTime; }
    // Nothing sets it.
    std::int32_t HitEffID() const { return mHitEffID; }
    // True only the first time it is asked for a stand of the target set, which is then marked hit.
    bool IsTargetInDic(std::uint8_t stand);

private:
    std::uint16_t mSkillID = 0;
    std::uint8_t mSourceIdx = 0;
    // Each target stand with whether this object has hit it.
    std::vector<std::pair<std::uint8_t, bool>> mTargets;
    bool mIsFatalSkill = false;
    std::uint16_t mHitSound = 0;
    std::int32_t mHitEffID = 0;
    std::string mHitEffName;
    engine::Vec3 mHitEffPos;
    engine::Vec3 mHitEffRot;
    float mFreezeTime = 0;
};

// Carries its object in a straight line from one point to another over a time, then removes it: the stand-in for
// an effect event's flight until the timelines play them.
class EffectFlight : public engine::Component {
    ENGINE_COMPONENT(EffectFlight, engine::Component)

public:
    void Launch(const engine::Vec3& from, const engine::Vec3& to, float seconds);
    void update() override;

private:
    engine::Vec3 mFrom;
    engine::Vec3 mTo;
    float mSeconds = 0;
    float mTime = 0;
    // Frames spent at the end, so the physics sees the arrival before the object goes.
    int mFramesAtEnd = 0;
};
