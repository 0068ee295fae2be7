#pragma once

#include "engine/core/TableMemory.h"
#include "packet/RecordFields.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The battle records of fatal skills and skill-animation timelines that the character and skill tables carry.

// The element-wise copy and conversion the two forms of the timeline records share.
namespace skilltimeline {
// to takes from's length, keeping its first elements, each filled by copy.
template <class Vec, class CopyFn>
void CopyEach(const Vec& from, Vec& to, CopyFn copy) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) copy(from[i], to[i]);
}
// to gets one element per element of from, in order, each made by convert.
template <class From, class To, class ConvertFn>
void ConvertEach(const From& from, To& to, ConvertFn convert) {
    to.reserve(from.size());
    for (const auto& e : from) to.push_back(convert(e));
}
}  // namespace skilltimeline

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

// The fields both forms of an event have, in the order the tables and the editor's files hold them: an event
// follows them with its freeze time and run-time target info, the editor with its note, execute flag and freeze time.
#define FATAL_SKILL_EVENT_PLAY_FIELDS(X)         \
    X(std::int32_t, eventId)                     \
    X(std::int32_t, eventType)                   \
    X(float, startTime)                          \
    X(float, timeSpan)                           \
    X(engine::text::PooledText, clipName)        \
    X(std::int32_t, action)                      \
    X(std::int32_t, mainChar)                    \
    X(std::int32_t, targetChar)                  \
    X(std::int32_t, targetType)                  \
    X(std::int32_t, targetTypeParam)             \
    X(std::int32_t, effectID)                    \
    X(engine::text::PooledText, effectName)      \
    X(bool, isEffectOverwritable)                \
    X(std::int32_t, skillID)                     \
    X(float, xPos)                               \
    X(float, yPos)                               \
    X(float, zPos)                               \
    X(float, xRot)                               \
    X(float, yRot)                               \
    X(float, zRot)                               \
    X(float, clipStart)                          \
    X(float, clipEnd)                            \
    X(float, clipSpeed)                          \
    X(bool, visible)                             \
    X(bool, loop)                                \
    X(std::int32_t, onHitEffectID)               \
    X(engine::text::PooledText, onHitEffectName) \
    X(bool, isOnHitEffectOverwritable)           \
    X(float, onHitEffectxPos)                    \
    X(float, onHitEffectyPos)                    \
    X(float, onHitEffectzPos)                    \
    X(float, onHitEffectXRot)                    \
    X(float, onHitEffectYRot)                    \
    X(float, onHitEffectZRot)                    \
    X(std::int32_t, onHitSoundID)                \
    X(std::int32_t, posEndChar)                  \
    X(std::int32_t, posEndType)                  \
    X(float, xPosEnd)                            \
    X(float, yPosEnd)                            \
    X(float, zPosEnd)                            \
    X(float, xScale)                             \
    X(float, yScale)                             \
    X(float, zScale)                             \
    X(std::int32_t, moveType)                    \
    X(std::int32_t, moveEaseType)                \
    X(float, moveTime)                           \
    X(std::int32_t, layerType)                   \
    X(std::int32_t, layerOffset)
#define FATAL_SKILL_EVENT_MEMBER_(Type, name) Type name{};
#define FATAL_SKILL_EVENT_NAME_(Type, name) name,

// One event of a timeline, all zero when made.
struct TFatalSkillEvent {
    FATAL_SKILL_EVENT_PLAY_FIELDS(FATAL_SKILL_EVENT_MEMBER_)
    float freezeTime = 0;
    // Filled for one play only (the player's own copy); empty in table data.
    TSkillEffInfo effectTargetInfo{};

    // Every field, the target info included.
    static void Copy(const TFatalSkillEvent& from, TFatalSkillEvent& to) { to = from; }
    // The editor's comment and execute flag are dropped; the target info starts empty.
    static TFatalSkillEvent ConvertFromEdit(const TFatalSkillEventEdit& edit);
};
RECORD_FIELDS(TFatalSkillEvent, FATAL_SKILL_EVENT_PLAY_FIELDS(FATAL_SKILL_EVENT_NAME_) freezeTime, effectTargetInfo);

// The editor's form of an event: the play fields without the run-time target info, with a note and an execute flag.
struct TFatalSkillEventEdit {
    FATAL_SKILL_EVENT_PLAY_FIELDS(FATAL_SKILL_EVENT_MEMBER_)
    engine::text::PooledText comment{};
    bool execute = false;
    float freezeTime = 0;

    static void Copy(const TFatalSkillEventEdit& from, TFatalSkillEventEdit& to) { to = from; }
    // An empty comment and execute set.
    static TFatalSkillEventEdit ConvertToEdit(const TFatalSkillEvent& event);
};
RECORD_FIELDS(TFatalSkillEventEdit, FATAL_SKILL_EVENT_PLAY_FIELDS(FATAL_SKILL_EVENT_NAME_) comment, execute,
              freezeTime);

// One skill-animation timeline, its actors and its events, in the play form (TFatalSkillData) or the editor's
// (TFatalSkillDataEdit): the same record over the two forms of actor and event.
template <class Actor, class Event>
struct TFatalSkillTimeline {
    std::int32_t fatalSkillId = 0;
    bool loop = false;
    engine::TableVec<Actor> charAy{};
    engine::TableVec<Event> eventAy{};

    // to's arrays take from's lengths, keeping their first elements, each filled by the element's Copy.
    static void Copy(const TFatalSkillTimeline& from, TFatalSkillTimeline& to) {
        to.fatalSkillId = from.fatalSkillId;
        to.loop = from.loop;
        skilltimeline::CopyEach(from.charAy, to.charAy, Actor::Copy);
        skilltimeline::CopyEach(from.eventAy, to.eventAy, Event::Copy);
    }
    // Throws as TFatalSkillActor::ConvertFromEdit does.
    static TFatalSkillTimeline ConvertFromEdit(const TFatalSkillTimeline<TFatalSkillActorEdit, TFatalSkillEventEdit>&
                                                   edit) requires std::same_as<Actor, TFatalSkillActor> {
        return Converted(edit, Actor::ConvertFromEdit, Event::ConvertFromEdit);
    }
    static TFatalSkillTimeline ConvertToEdit(const TFatalSkillTimeline<TFatalSkillActor, TFatalSkillEvent>&
                                                 data) requires std::same_as<Actor, TFatalSkillActorEdit> {
        return Converted(data, Actor::ConvertToEdit, Event::ConvertToEdit);
    }

    // The same ids, and the other form's actors, then its events, each converted.
    template <class Other, class ActorFn, class EventFn>
    static TFatalSkillTimeline Converted(const Other& from, ActorFn actor, EventFn event) {
        TFatalSkillTimeline out{from.fatalSkillId, from.loop, {}, {}};
        skilltimeline::ConvertEach(from.charAy, out.charAy, actor);
        skilltimeline::ConvertEach(from.eventAy, out.eventAy, event);
        return out;
    }
};
using TFatalSkillData = TFatalSkillTimeline<TFatalSkillActor, TFatalSkillEvent>;
using TFatalSkillDataEdit = TFatalSkillTimeline<TFatalSkillActorEdit, TFatalSkillEventEdit>;
RECORD_FIELDS(TFatalSkillData, fatalSkillId, loop, charAy, eventAy);
RECORD_FIELDS(TFatalSkillDataEdit, fatalSkillId, loop, charAy, eventAy);
