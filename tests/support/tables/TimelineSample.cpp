/*
 * Builds a character's skill timelines from two tables, clip names and clip lengths, that share
 * one index from 0 to 23. SampleTimelines walks that index with a fresh Builder each time, adds
 * the clip event and then the extra events that index calls for, and copies the finished timeline
 * into the result. The effect and clip lists are drawn from the same constants, so a name or
 * length changed in a table reaches both the timelines and the lists. The index numbers tested in
 * the loop are positions in those tables, so reordering a table means changing the tests too.
 */
#include "support/tables/TimelineSample.h"

#include <initializer_list>

namespace support::sample {

namespace TimelineSample_cpp {

using A = ESkillAnimation;

// clang-format off
// The animation of each timeline index and its clip's name.
constexpr std::array<const char16_t*, 24> kClips{
    u"", u"Idle", u"Ready", u"Defense", u"Hit", u"Weak", u"Win", u"Dash", u"Walk", u"Down", u"Float", u"DashBack",
    u"BattleIdle", u"Explode", u"DefenseHit", u"Attack_1", u"Attack_2", u"Attack_3", u"Ability_1", u"Ability_2",
    u"Ability_3", u"Ability_4", u"Ability_5", u"Skill_1",
};
// Seconds each clip plays.
constexpr std::array<float, 24> kSpans{
    0.0f, 1.0f, 1.0f, 0.4f, 0.4f, 1.0f, 1.2f, 0.3f, 0.8f, 0.6f, 0.5f, 0.3f,
    1.0f, 0.8f, 0.3f, 0.6f, 0.6f, 0.7f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 1.6f,
};
// clang-format on
constexpr std::array<int, 6> kLooping{1, 2, 5, 8, 12, 13};

const std::u16string kSlash = u"02_01_01_000";
const std::u16string kSlashHit = u"03_01_01_000";
const std::u16string kBurst = u"02_04_01_000";
const std::u16string kBurstHit = u"03_04_01_000";
const std::u16string kFatalBlast = u"04_01_01_000";

// Collects one timeline. Event ids start at 1 in each Builder, so they are unique within a
// timeline but repeat between timelines.
struct Builder {
    TFatalSkillData t;
    std::int32_t nextId = 1;

    // Appends an event with the common defaults and returns it for the caller to fill in. The
    // reference points into the vector, so it must not be used after the next add, which may
    // reallocate.
    TFatalSkillEvent& add(std::int32_t type, float start, float span) {
        TFatalSkillEvent e;
        e.eventId = nextId++;
        e.eventType = type;
        e.startTime = start;
        e.timeSpan = span;
        e.mainChar = 100;
        e.clipSpeed = 1.0f;
        e.xScale = e.yScale = e.zScale = 1.0f;
        t.eventAy.push_back(e);
        return t.eventAy.back();
    }
    void clip(const char16_t* name, float start, float span, bool loop) {
        TFatalSkillEvent& e = add(1, start, span);
        e.clipName = name;
        // Measured from the clip's own beginning, not the timeline's: the fatal clip starts at 0.3
        // and still ends at 1.6, not 1.9.
        e.clipEnd = span;
        e.loop = loop;
    }
    // Slides the caster to the position the play was given (a dash out or back).
    void slideToGiven(float span) {
        TFatalSkillEvent& e = add(3, 0.0f, span);
        e.targetType = 17;
        e.targetTypeParam = 0;
    }
    // From the caster's body towards each live target in flight seconds, carrying skill's hit.
    void flyToTargets(float start, std::uint16_t skill, const std::u16string& name, const std::u16string& onHit,
                      float flight) {
        // The event outlasts the flight by 0.2 seconds. An attack's starts at 0.25 and flies 0.15,
        // so it spans 0.35 and ends at 0.6, when Attack_1's clip ends.
        TFatalSkillEvent& e = add(2, start, flight + 0.2f);
        e.effectName = name;
        e.onHitEffectName = onHit;
        e.skillID = skill;
        e.targetChar = 100;
        e.targetType = 1;
        e.posEndChar = 1;
        e.moveType = 1;
        e.moveEaseType = 1;
        e.moveTime = flight;
        e.layerType = 4;
    }
};

}  // namespace TimelineSample_cpp

TCharSkillData SampleTimelines(std::int32_t charId, const TimelineSkills& skills, bool fullCutIn) {
    TCharSkillData out{charId, charId, {}};
    for (std::size_t index = 0; index < TimelineSample_cpp::kClips.size(); ++index) {
        TimelineSample_cpp::Builder b;
        // Leaves two digits for the index: character 12 at index 23 gets 1223.
        b.t.fatalSkillId = charId * 100 + static_cast<std::int32_t>(index);
        b.t.charAy.push_back({static_cast<std::uint16_t>(charId), {}});
        const float span = TimelineSample_cpp::kSpans[index];
        bool loop = false;
        for (int l : TimelineSample_cpp::kLooping) loop = loop || static_cast<int>(index) == l;
        b.t.loop = loop;
        // Index 0 keeps its place in the list with no events, so a timeline's position in skillAy
        // equals its index.
        if (index == 0) {
            out.skillAy.push_back(b.t);
            continue;
        }
        const bool fatal = index == 23;
        // The fatal clip is added further down, because it starts only after the dash.
        if (!fatal) b.clip(TimelineSample_cpp::kClips[index], 0.0f, span, loop);
        if (index == 7 || index == 11) b.slideToGiven(span);
        if (index == 9) b.add(15, 0.0f, 0.0f).visible = false;
        if (index == 10 || index == 4) b.add(6, 0.0f, 0.0f).effectID = 118;
        if (index >= 15 && index <= 17) {
            b.add(6, 0.1f, 0.0f).effectID = 101;
            // Indexes 15 to 17 map to attacks 0 to 2, and 18 to 22 below to specials 0 to 4.
            b.flyToTargets(0.25f, skills.attacks[index - 15], TimelineSample_cpp::kSlash, TimelineSample_cpp::kSlashHit,
                           0.15f);
        }
        if (index >= 18 && index <= 22)
            b.flyToTargets(0.3f, skills.specials[index - 18], TimelineSample_cpp::kBurst, TimelineSample_cpp::kBurstHit,
                           0.2f);
        if (fatal) {
            // The dash to the target is skipped when the caster needs none.
            TFatalSkillEvent& jump = b.add(14, 0.0f, 0.0f);
            // Equals the dash's length and the start of the clip below; the three have to change
            // together.
            jump.clipStart = 0.3f;
            TFatalSkillEvent& dash = b.add(3, 0.0f, 0.3f);
            dash.mainChar = 100;
            dash.targetType = 16;
            dash.targetTypeParam = 0;
            b.clip(TimelineSample_cpp::kClips[index], 0.3f, span, false);
            b.add(6, 0.3f, 0.0f).effectID = 108;
            TFatalSkillEvent& shake = b.add(9, 0.8f, 0.3f);
            shake.xPos = 6.0f;
            shake.yPos = 4.0f;
            shake.clipSpeed = 0.9f;
            // A blast on each target: its box is on the target at once.
            TFatalSkillEvent& blast = b.add(2, 1.0f, 0.6f);
            blast.effectName = TimelineSample_cpp::kFatalBlast;
            blast.onHitEffectName = TimelineSample_cpp::kBurstHit;
            blast.skillID = skills.fatal;
            blast.targetChar = 14;
            blast.targetType = 2;
            blast.layerType = 5;
            // These events are appended after the blast though two start earlier, so eventAy is
            // not sorted by start time. The last one carries the fatal skill a second time and
            // ends at 1.6, before the clip does at 1.9.
            if (fullCutIn) {
                TFatalSkillEvent& face = b.add(8, 0.3f, 0.0f);
                face.targetChar = 2;
                face.targetType = 3;
                TFatalSkillEvent& camera = b.add(11, 0.9f, 0.5f);
                camera.xPos = 10.0f;
                camera.yPos = 8.0f;
                camera.clipSpeed = 0.8f;
                b.flyToTargets(1.2f, skills.fatal, TimelineSample_cpp::kBurst, TimelineSample_cpp::kBurstHit, 0.2f);
            }
        }
        out.skillAy.push_back(b.t);
    }
    return out;
}

const std::vector<std::u16string>& SampleTimelineEffectNames() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls.
    static const std::vector<std::u16string> names{TimelineSample_cpp::kSlash, TimelineSample_cpp::kSlashHit,
                                                   TimelineSample_cpp::kBurst, TimelineSample_cpp::kBurstHit,
                                                   TimelineSample_cpp::kFatalBlast};
    return names;
}

const std::vector<SampleClip>& SampleTimelineClips() {
    static const std::vector<SampleClip> clips = [] {
        std::vector<SampleClip> out;
        // Index 0 plays nothing.
        for (std::size_t index = 1; index < TimelineSample_cpp::kClips.size(); ++index) {
            bool loop = false;
            for (int l : TimelineSample_cpp::kLooping) loop = loop || static_cast<int>(index) == l;
            // With index 0 left out, the clip of index i sits at position i - 1: Idle, index 1,
            // comes first.
            out.push_back({TimelineSample_cpp::kClips[index], TimelineSample_cpp::kSpans[index], loop});
        }
        return out;
    }();
    return clips;
}

}  // namespace support::sample
