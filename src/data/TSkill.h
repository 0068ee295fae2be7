#pragma once

#include "data/TFatalSkillData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TableMemory.h"
#include "packet/RecordFields.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
class WorldObject2D;
class ModelAnimController;

// The records of the skill, motion and skill-timeline tables.

// One skill of the Skill table; a missing skill reads as dashPos 1 and ten zero parameters.
struct TSkill {
    std::uint16_t skillID = 0;
    std::uint8_t dashPos = 1;
    // The skillEftID of the effects the battle set-up builds from this row.
    std::uint16_t skillEffID = 0;
    std::uint8_t hitCount = 0;
    std::uint16_t crysDrop = 0;
    std::array<std::uint16_t, 10> skillPar{};
    std::uint8_t effSubject = 0;
};
RECORD_FIELDS(TSkill, skillID, dashPos, skillEffID, hitCount, crysDrop, skillPar, effSubject);

// A timed event in a clip; normalizeTime runs from 0 to 1 over the clip.
struct TMotionEvent {
    float normalizeTime = 0;
    std::uint16_t effID = 0;
    std::uint16_t skillID = 0;
    std::uint16_t soundID = 0;
    std::uint8_t posKind = 0;
    float posX = 0;
    float posY = 0;
    bool isPlayed = false;
};
RECORD_FIELDS(TMotionEvent, normalizeTime, effID, skillID, soundID, posKind, posX, posY, isPlayed);

// One animation clip of a model.
struct TMotionData {
    engine::text::PooledText clipName{};
    std::uint16_t voiceID = 0;
    float aniSpeed = 0;
    // Blend time.
    float transDuration = 0;
    std::uint8_t eventNum = 0;
    engine::TableVec<TMotionEvent> eventAy{};

    // Resizes eventAy keeping the entries it has; new ones are all zero.
    void SetMotionEventAy(std::size_t newSize) {
        if (eventAy.size() != newSize) eventAy.resize(newSize);
    }
};
RECORD_FIELDS(TMotionData, clipName, voiceID, aniSpeed, transDuration, eventNum, eventAy);

// The clips of one model (a MotionData entry).
struct TCharAniData {
    std::uint16_t charID = 0;
    std::uint16_t modelID = 0;
    std::uint8_t motionNum = 0;
    engine::TableVec<TMotionData> motionDataAy{};

    void Clear() {
        charID = 0;
        modelID = 0;
        motionNum = 0;
        motionDataAy.clear();
    }
    // Resizes motionDataAy keeping the clips it has; new ones are fresh clips.
    void SetMotionDataAy(std::size_t newSize) {
        if (motionDataAy.size() != newSize) motionDataAy.resize(newSize);
    }
};
RECORD_FIELDS(TCharAniData, charID, modelID, motionNum, motionDataAy);

// The skill-animation timelines of one character (a CharSkill entry), in the play form (TCharSkillData) or the
// editor's (TCharSkillDataEdit): the same record over the two forms of timeline.
template <class Timeline>
struct TCharSkillTimelines {
    std::int32_t charId = 0;
    std::int32_t modelId = 0;
    engine::TableVec<Timeline> skillAy{};

    static void Copy(const TCharSkillTimelines& from, TCharSkillTimelines& to) {
        to.charId = from.charId;
        to.modelId = from.modelId;
        skilltimeline::CopyEach(from.skillAy, to.skillAy, Timeline::Copy);
    }
    static TCharSkillTimelines ConvertFromEdit(
        const TCharSkillTimelines<TFatalSkillDataEdit>& from) requires std::same_as<Timeline, TFatalSkillData> {
        return Converted(from, Timeline::ConvertFromEdit);
    }
    static TCharSkillTimelines ConvertToEdit(
        const TCharSkillTimelines<TFatalSkillData>& from) requires std::same_as<Timeline, TFatalSkillDataEdit> {
        return Converted(from, Timeline::ConvertToEdit);
    }

    // The same ids, and the other form's timelines, each converted.
    template <class Other, class ConvertFn>
    static TCharSkillTimelines Converted(const Other& from, ConvertFn convert) {
        TCharSkillTimelines out{from.charId, from.modelId, {}};
        skilltimeline::ConvertEach(from.skillAy, out.skillAy, convert);
        return out;
    }
};
using TCharSkillData = TCharSkillTimelines<TFatalSkillData>;
using TCharSkillDataEdit = TCharSkillTimelines<TFatalSkillDataEdit>;
RECORD_FIELDS(TCharSkillData, charId, modelId, skillAy);
RECORD_FIELDS(TCharSkillDataEdit, charId, modelId, skillAy);

// The animation types of a character view.
enum class ESkillAnimation : std::int32_t {
    None = 0,
    Idle = 1,
    Ready = 2,
    Defense = 3,
    Hit = 4,
    Weak = 5,
    Win = 6,
    Dash = 7,
    Walk = 8,
    Down = 9,
    Float = 10,
    DashBack = 11,
    BattleIdle = 12,
    Explode = 13,
    DefenseHit = 14,
    Attack_1 = 31,
    Attack_2 = 32,
    Attack_3 = 33,
    Ability_1 = 41,
    Ability_2 = 42,
    Ability_3 = 43,
    Ability_4 = 44,
    Ability_5 = 45,
    Skill_1 = 51,
};

// The skill animation a character view is playing; mWrapMode is the engine's wrap mode (0: its default).
struct SkillAnimationData {
    ESkillAnimation mAnimationType = ESkillAnimation::None;
    std::int32_t mWrapMode = 0;
    std::int32_t mPrimaryTarget = -1;
    std::int32_t mTargetStandPos = -1;
};

enum class ERenderLayer : std::int32_t {
    Fly = -1,
    Shadow = 0,
    Char = 1,
    Treasure = 2,
    StarDust = 3,
    AtkEff = 4,
    HitEff = 5,
    HitNum = 6,
    UIEft = 7,
};

// One request to play an effect in battle; no table fills it. Positions are local to parent.
struct TEffectPlayInfo {
    std::u16string effectName{};
    // Not 0: the effect carries hit data.
    std::uint16_t skillId = 0;
    float lifeTime = 0;
    engine::Ref<engine::Transform> parent;
    engine::Vec3 startPos{};
    engine::Vec3 endPos{};
    // 1: a straight move to endPos; 2: a jump to it.
    std::int32_t posMoveType = 0;
    // The tween library's ease number, as the data files write it (1: linear).
    std::int32_t posEaseType = 1;
    float posEaseTime = 0;
    float jumpHeight = 0;
    // Euler angles in degrees.
    engine::Vec3 startRot{};
    engine::Vec3 startScale = engine::Vec3::one;
    ERenderLayer rLayer = ERenderLayer::Shadow;
    bool isAddPanel = true;
    std::int32_t sortOffset = 0;
    bool SyncOrder = false;
    engine::Ref<engine::Transform> world;
    engine::Ref<WorldObject2D> realParent;
    engine::Ref<ModelAnimController> managerModelAnim;
    float scale = 1;
    float speed = 1;
    std::uint8_t sourceIdx = 0;
    std::vector<std::uint8_t> targetIdxList{};
    bool isFatalSkill = false;
    std::u16string onHitEffectName{};
    engine::Vec3 onHitEffectStartPos{};
    engine::Vec3 onHitEffectEndPos{};
    engine::Vec3 onHitEffectStartRot{};
    engine::Vec3 onHitEffectStartScale = engine::Vec3::one;
    std::int32_t onHitSoundId = 0;
    float freezeTime = 0;
};
