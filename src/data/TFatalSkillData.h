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

// One actor of a timeline: a character and the sub-ids it plays.
struct TFatalSkillActor {
    std::uint16_t charId = 0;
    engine::TableVec<std::uint16_t> subIdAy{};
};
RECORD_FIELDS(TFatalSkillActor, charId, subIdAy);

// The editor's form of an actor: its ids as ints.
struct TFatalSkillActorEdit {
    std::int32_t charId = 0;
    engine::TableVec<std::int32_t> subIdAy{};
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
    TSkillEffInfo effectTargetInfo{};
};
RECORD_FIELDS(TFatalSkillEvent, eventId, eventType, startTime, timeSpan, clipName, action, mainChar, targetChar,
              targetType, targetTypeParam, effectID, effectName, isEffectOverwritable, skillID, xPos, yPos, zPos, xRot,
              yRot, zRot, clipStart, clipEnd, clipSpeed, visible, loop, onHitEffectID, onHitEffectName,
              isOnHitEffectOverwritable, onHitEffectxPos, onHitEffectyPos, onHitEffectzPos, onHitEffectXRot,
              onHitEffectYRot, onHitEffectZRot, onHitSoundID, posEndChar, posEndType, xPosEnd, yPosEnd, zPosEnd, xScale,
              yScale, zScale, moveType, moveEaseType, moveTime, layerType, layerOffset, freezeTime, effectTargetInfo);

// The editor keeps events in the same form.
using TFatalSkillEventEdit = TFatalSkillEvent;

struct TFatalSkillDataEdit;

// One skill-animation timeline: its actors and its events.
struct TFatalSkillData {
    std::int32_t fatalSkillId = 0;
    bool loop = false;
    engine::TableVec<TFatalSkillActor> charAy{};
    engine::TableVec<TFatalSkillEvent> eventAy{};

    // Ids and flag, and every actor and event into to's arrays sized as from's.
    static void Copy(const TFatalSkillData& from, TFatalSkillData& to) {
        to.fatalSkillId = from.fatalSkillId;
        to.loop = from.loop;
        to.charAy.assign(from.charAy.begin(), from.charAy.end());
        to.eventAy.assign(from.eventAy.begin(), from.eventAy.end());
    }
    static TFatalSkillData ConvertFromEdit(const TFatalSkillDataEdit& from);
};
RECORD_FIELDS(TFatalSkillData, fatalSkillId, loop, charAy, eventAy);

struct TFatalSkillDataEdit {
    std::int32_t fatalSkillId = 0;
    bool loop = false;
    engine::TableVec<TFatalSkillActorEdit> charAy{};
    engine::TableVec<TFatalSkillEventEdit> eventAy{};

    static void Copy(const TFatalSkillDataEdit& from, TFatalSkillDataEdit& to) {
        to.fatalSkillId = from.fatalSkillId;
        to.loop = from.loop;
        to.charAy.assign(from.charAy.begin(), from.charAy.end());
        to.eventAy.assign(from.eventAy.begin(), from.eventAy.end());
    }
    // Actor ids widen to ints.
    static TFatalSkillDataEdit ConvertToEdit(const TFatalSkillData& from) {
        TFatalSkillDataEdit out{from.fatalSkillId, from.loop, {}, from.eventAy};
        out.charAy.reserve(from.charAy.size());
        for (const TFatalSkillActor& a : from.charAy)
            out.charAy.push_back({a.charId, engine::TableVec<std::int32_t>(a.subIdAy.begin(), a.subIdAy.end())});
        return out;
    }
};
RECORD_FIELDS(TFatalSkillDataEdit, fatalSkillId, loop, charAy, eventAy);

// Actor ids narrow to 16 bits, as the game's table stores them.
inline TFatalSkillData TFatalSkillData::ConvertFromEdit(const TFatalSkillDataEdit& from) {
    TFatalSkillData out{from.fatalSkillId, from.loop, {}, from.eventAy};
    out.charAy.reserve(from.charAy.size());
    for (const TFatalSkillActorEdit& a : from.charAy) {
        TFatalSkillActor actor{static_cast<std::uint16_t>(a.charId), {}};
        actor.subIdAy.reserve(a.subIdAy.size());
        for (std::int32_t id : a.subIdAy) actor.subIdAy.push_back(static_cast<std::uint16_t>(id));
        out.charAy.push_back(std::move(actor));
    }
    return out;
}
