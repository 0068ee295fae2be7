#pragma once

#include "engine/core/TableMemory.h"
#include "packet/RecordFields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The battle records of fatal skills and skill-animation timelines that the character and skill tables carry.

// A fatal skill's cost: which skill, its action-power cost and its fatal type.
struct TFatalConsume {
    std::uint16_t skillID = 0;
    std::uint8_t consumeVal = 0;
    std::uint8_t fatalType = 0;
};
RECORD_FIELDS(TFatalConsume, skillID, consumeVal, fatalType);

// Which stand indices an event's effect aims at.
struct TSkillEffInfo {
    std::int32_t skillID = 0;
    engine::TableVec<std::uint8_t> target{};
};
RECORD_FIELDS(TSkillEffInfo, skillID, target);

struct TFatalSkillActorEdit;
struct TFatalSkillEventEdit;

// One actor of a timeline: a character and the sub-ids it plays.
struct TFatalSkillActor {
    std::uint16_t charId = 0;
    engine::TableVec<std::uint16_t> subIdAy{};

    // to takes from's id and a sub-id array of its own.
    static void Copy(const TFatalSkillActor& from, TFatalSkillActor& to);
    // Throws std::overflow_error (after a log line) for an id outside 0-65535: nothing is cut to 16 bits.
    static TFatalSkillActor ConvertFromEdit(const TFatalSkillActorEdit& edit);
};
RECORD_FIELDS(TFatalSkillActor, charId, subIdAy);

// The editor's form of an actor: its ids as ints.
struct TFatalSkillActorEdit {
    std::int32_t charId = 0;
    engine::TableVec<std::int32_t> subIdAy{};

    static void Copy(const TFatalSkillActorEdit& from, TFatalSkillActorEdit& to);
    static TFatalSkillActorEdit ConvertToEdit(const TFatalSkillActor& actor);
    // The editor's list text of the actor: "<charId>. ".
    std::u16string DisplayStr() const;
};
RECORD_FIELDS(TFatalSkillActorEdit, charId, subIdAy);

// One event of a timeline, all zero when made.
struct TFatalSkillEvent {
    std::int32_t eventId = 0;
    std::int32_t eventType = 0;
    float startTime = 0;
    float timeSpan = 0;
    engine::text::PooledText clipName{};
    std::int32_t action = 0;
    std::int32_t mainChar = 0;
    std::int32_t targetChar = 0;
    std::int32_t targetType = 0;
    std::int32_t targetTypeParam = 0;
    std::int32_t effectID = 0;
    engine::text::PooledText effectName{};
    bool isEffectOverwritable = false;
    std::int32_t skillID = 0;
    float xPos = 0;
    float yPos = 0;
    float zPos = 0;
    float xRot = 0;
    float yRot = 0;
    float zRot = 0;
    float clipStart = 0;
    float clipEnd = 0;
    float clipSpeed = 0;
    bool visible = false;
    bool loop = false;
    std::int32_t onHitEffectID = 0;
    engine::text::PooledText onHitEffectName{};
    bool isOnHitEffectOverwritable = false;
    float onHitEffectxPos = 0;
    float onHitEffectyPos = 0;
    float onHitEffectzPos = 0;
    float onHitEffectXRot = 0;
    float onHitEffectYRot = 0;
    float onHitEffectZRot = 0;
    std::int32_t onHitSoundID = 0;
    std::int32_t posEndChar = 0;
    std::int32_t posEndType = 0;
    float xPosEnd = 0;
    float yPosEnd = 0;
    float zPosEnd = 0;
    float xScale = 0;
    float yScale = 0;
    float zScale = 0;
    std::int32_t moveType = 0;
    std::int32_t moveEaseType = 0;
    float moveTime = 0;
    std::int32_t layerType = 0;
    std::int32_t layerOffset = 0;
    float freezeTime = 0;
    // Filled for one play only (the player's own copy); empty in table data.
    TSkillEffInfo effectTargetInfo{};

    // Every field, the target info included.
    static void Copy(const TFatalSkillEvent& from, TFatalSkillEvent& to) { to = from; }
    // The editor's comment and execute flag are dropped; the target info starts empty.
    static TFatalSkillEvent ConvertFromEdit(const TFatalSkillEventEdit& edit);
};
RECORD_FIELDS(TFatalSkillEvent, eventId, eventType, startTime, timeSpan, clipName, action, mainChar, targetChar,
              targetType, targetTypeParam, effectID, effectName, isEffectOverwritable, skillID, xPos, yPos, zPos, xRot,
              yRot, zRot, clipStart, clipEnd, clipSpeed, visible, loop, onHitEffectID, onHitEffectName,
              isOnHitEffectOverwritable, onHitEffectxPos, onHitEffectyPos, onHitEffectzPos, onHitEffectXRot,
              onHitEffectYRot, onHitEffectZRot, onHitSoundID, posEndChar, posEndType, xPosEnd, yPosEnd, zPosEnd, xScale,
              yScale, zScale, moveType, moveEaseType, moveTime, layerType, layerOffset, freezeTime, effectTargetInfo);

// The editor's form of an event: the play fields without the run-time target info, with a note and an execute flag.
struct TFatalSkillEventEdit {
    std::int32_t eventId = 0;
    std::int32_t eventType = 0;
    float startTime = 0;
    float timeSpan = 0;
    engine::text::PooledText clipName{};
    std::int32_t action = 0;
    std::int32_t mainChar = 0;
    std::int32_t targetChar = 0;
    std::int32_t targetType = 0;
    std::int32_t targetTypeParam = 0;
    std::int32_t effectID = 0;
    engine::text::PooledText effectName{};
    bool isEffectOverwritable = false;
    std::int32_t skillID = 0;
    float xPos = 0;
    float yPos = 0;
    float zPos = 0;
    float xRot = 0;
    float yRot = 0;
    float zRot = 0;
    float clipStart = 0;
    float clipEnd = 0;
    float clipSpeed = 0;
    bool visible = false;
    bool loop = false;
    std::int32_t onHitEffectID = 0;
    engine::text::PooledText onHitEffectName{};
    bool isOnHitEffectOverwritable = false;
    float onHitEffectxPos = 0;
    float onHitEffectyPos = 0;
    float onHitEffectzPos = 0;
    float onHitEffectXRot = 0;
    float onHitEffectYRot = 0;
    float onHitEffectZRot = 0;
    std::int32_t onHitSoundID = 0;
    std::int32_t posEndChar = 0;
    std::int32_t posEndType = 0;
    float xPosEnd = 0;
    float yPosEnd = 0;
    float zPosEnd = 0;
    float xScale = 0;
    float yScale = 0;
    float zScale = 0;
    std::int32_t moveType = 0;
    std::int32_t moveEaseType = 0;
    float moveTime = 0;
    std::int32_t layerType = 0;
    std::int32_t layerOffset = 0;
    engine::text::PooledText comment{};
    bool execute = false;
    float freezeTime = 0;

    static void Copy(const TFatalSkillEventEdit& from, TFatalSkillEventEdit& to) { to = from; }
    // An empty comment and execute set.
    static TFatalSkillEventEdit ConvertToEdit(const TFatalSkillEvent& event);
};
RECORD_FIELDS(TFatalSkillEventEdit, eventId, eventType, startTime, timeSpan, clipName, action, mainChar, targetChar,
              targetType, targetTypeParam, effectID, effectName, isEffectOverwritable, skillID, xPos, yPos, zPos, xRot,
              yRot, zRot, clipStart, clipEnd, clipSpeed, visible, loop, onHitEffectID, onHitEffectName,
              isOnHitEffectOverwritable, onHitEffectxPos, onHitEffectyPos, onHitEffectzPos, onHitEffectXRot,
              onHitEffectYRot, onHitEffectZRot, onHitSoundID, posEndChar, posEndType, xPosEnd, yPosEnd, zPosEnd, xScale,
              yScale, zScale, moveType, moveEaseType, moveTime, layerType, layerOffset, comment, execute, freezeTime);

struct TFatalSkillDataEdit;

// One skill-animation timeline: its actors and its events.
struct TFatalSkillData {
    std::int32_t fatalSkillId = 0;
    bool loop = false;
    engine::TableVec<TFatalSkillActor> charAy{};
    engine::TableVec<TFatalSkillEvent> eventAy{};

    // to's arrays take from's lengths, keeping their first elements, each filled by the element's Copy.
    static void Copy(const TFatalSkillData& from, TFatalSkillData& to);
    // Throws as TFatalSkillActor::ConvertFromEdit does.
    static TFatalSkillData ConvertFromEdit(const TFatalSkillDataEdit& edit);
};
RECORD_FIELDS(TFatalSkillData, fatalSkillId, loop, charAy, eventAy);

struct TFatalSkillDataEdit {
    std::int32_t fatalSkillId = 0;
    bool loop = false;
    engine::TableVec<TFatalSkillActorEdit> charAy{};
    engine::TableVec<TFatalSkillEventEdit> eventAy{};

    static void Copy(const TFatalSkillDataEdit& from, TFatalSkillDataEdit& to);
    static TFatalSkillDataEdit ConvertToEdit(const TFatalSkillData& data);
};
RECORD_FIELDS(TFatalSkillDataEdit, fatalSkillId, loop, charAy, eventAy);
