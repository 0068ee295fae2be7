/*
 * Converts fatal-skill actors and events between the play form and the editor's form, one element
 * at a time, as the timeline template does for its arrays. Actor ids narrow to 16 bits on the way
 * to the play form, so that direction can throw; the way back only widens. Events go both ways
 * through one shared field list.
 */
#include "data/TFatalSkillData.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <stdexcept>

namespace TFatalSkillData_cpp {

// The fields both event forms have (all but the editor's note and flag and the run-time target info).
template <class From, class To>
void CopyPlayFields(const From& f, To& t) {
#define TFATALSKILLDATA_COPY_(Type, name) t.name = f.name;
    FATAL_SKILL_EVENT_PLAY_FIELDS(TFATALSKILLDATA_COPY_)
#undef TFATALSKILLDATA_COPY_
    t.freezeTime = f.freezeTime;
}

std::uint16_t CheckedId(std::int32_t id) {
    // 65535 passes; without this check the cast would turn 65536 into 0, a different id.
    if (id < 0 || id > 0xFFFF) {
        engine::logf(engine::LogLevel::Error, "TFatalSkillActor", "actor id {} does not fit 16 bits", id);
        throw std::overflow_error("actor id outside 0-65535");
    }
    return static_cast<std::uint16_t>(id);
}

}  // namespace TFatalSkillData_cpp

void TFatalSkillActor::Copy(const TFatalSkillActor& from, TFatalSkillActor& to) {
    to.charId = from.charId;
    // CopyEach reuses elements already in the target, so the old sub-ids must be replaced, not
    // appended to.
    to.subIdAy.assign(from.subIdAy.begin(), from.subIdAy.end());
}

TFatalSkillActor TFatalSkillActor::ConvertFromEdit(const TFatalSkillActorEdit& edit) {
    TFatalSkillActor out{TFatalSkillData_cpp::CheckedId(edit.charId), {}};
    skilltimeline::ConvertEach(edit.subIdAy, out.subIdAy, TFatalSkillData_cpp::CheckedId);
    return out;
}

void TFatalSkillActorEdit::Copy(const TFatalSkillActorEdit& from, TFatalSkillActorEdit& to) {
    to.charId = from.charId;
    to.subIdAy.assign(from.subIdAy.begin(), from.subIdAy.end());
}

TFatalSkillActorEdit TFatalSkillActorEdit::ConvertToEdit(const TFatalSkillActor& actor) {
    return {actor.charId, engine::TableVec<std::int32_t>(actor.subIdAy.begin(), actor.subIdAy.end())};
}

std::u16string TFatalSkillActorEdit::DisplayStr() const { return engine::text::format(u"{0}. ", charId); }

TFatalSkillEvent TFatalSkillEvent::ConvertFromEdit(const TFatalSkillEventEdit& edit) {
    TFatalSkillEvent out;
    TFatalSkillData_cpp::CopyPlayFields(edit, out);
    return out;
}

TFatalSkillEventEdit TFatalSkillEventEdit::ConvertToEdit(const TFatalSkillEvent& event) {
    TFatalSkillEventEdit out;
    TFatalSkillData_cpp::CopyPlayFields(event, out);
    // The play form holds no such flag, so an event switched off in the editor returns from a
    // round trip switched on.
    out.execute = true;
    return out;
}
