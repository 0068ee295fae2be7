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
    if (id < 0 || id > 0xFFFF) {
        engine::logf(engine::LogLevel::Error, "TFatalSkillActor", "actor id {} does not fit 16 bits", id);
        throw std::overflow_error("actor id outside 0-65535");
    }
    return static_cast<std::uint16_t>(id);
}

// to's array takes from's length, keeping its first elements, each filled by copy.
template <class Vec, class CopyFn>
void CopyArray(const Vec& from, Vec& to, CopyFn copy) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) copy(from[i], to[i]);
}

}  // namespace TFatalSkillData_cpp

void TFatalSkillActor::Copy(const TFatalSkillActor& from, TFatalSkillActor& to) {
    to.charId = from.charId;
    to.subIdAy.assign(from.subIdAy.begin(), from.subIdAy.end());
}

TFatalSkillActor TFatalSkillActor::ConvertFromEdit(const TFatalSkillActorEdit& edit) {
    TFatalSkillActor out{TFatalSkillData_cpp::CheckedId(edit.charId), {}};
    out.subIdAy.reserve(edit.subIdAy.size());
    for (std::int32_t id : edit.subIdAy) out.subIdAy.push_back(TFatalSkillData_cpp::CheckedId(id));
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
    out.execute = true;
    return out;
}

void TFatalSkillData::Copy(const TFatalSkillData& from, TFatalSkillData& to) {
    to.fatalSkillId = from.fatalSkillId;
    to.loop = from.loop;
    TFatalSkillData_cpp::CopyArray(from.charAy, to.charAy, TFatalSkillActor::Copy);
    TFatalSkillData_cpp::CopyArray(from.eventAy, to.eventAy, TFatalSkillEvent::Copy);
}

TFatalSkillData TFatalSkillData::ConvertFromEdit(const TFatalSkillDataEdit& edit) {
    TFatalSkillData out{edit.fatalSkillId, edit.loop, {}, {}};
    out.charAy.reserve(edit.charAy.size());
    for (const TFatalSkillActorEdit& a : edit.charAy) out.charAy.push_back(TFatalSkillActor::ConvertFromEdit(a));
    out.eventAy.reserve(edit.eventAy.size());
    for (const TFatalSkillEventEdit& e : edit.eventAy) out.eventAy.push_back(TFatalSkillEvent::ConvertFromEdit(e));
    return out;
}

void TFatalSkillDataEdit::Copy(const TFatalSkillDataEdit& from, TFatalSkillDataEdit& to) {
    to.fatalSkillId = from.fatalSkillId;
    to.loop = from.loop;
    TFatalSkillData_cpp::CopyArray(from.charAy, to.charAy, TFatalSkillActorEdit::Copy);
    TFatalSkillData_cpp::CopyArray(from.eventAy, to.eventAy, TFatalSkillEventEdit::Copy);
}

TFatalSkillDataEdit TFatalSkillDataEdit::ConvertToEdit(const TFatalSkillData& data) {
    TFatalSkillDataEdit out{data.fatalSkillId, data.loop, {}, {}};
    out.charAy.reserve(data.charAy.size());
    for (const TFatalSkillActor& a : data.charAy) out.charAy.push_back(TFatalSkillActorEdit::ConvertToEdit(a));
    out.eventAy.reserve(data.eventAy.size());
    for (const TFatalSkillEvent& e : data.eventAy) out.eventAy.push_back(TFatalSkillEventEdit::ConvertToEdit(e));
    return out;
}
