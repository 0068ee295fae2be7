#pragma once

#include "data/TSkill.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace support::sample {

// The skills a sample character's timelines aim with: its three attack steps, its fatal skill and the special
// skills its five abilities play.
struct TimelineSkills {
    std::array<std::uint16_t, 3> attacks{};
    std::uint16_t fatal = 0;
    std::array<std::uint16_t, 5> specials{};
};

// A timeline for every animation index 0-23 of character charId: looping rests, a dash to the place the play is
// given, three attacks and five abilities whose effect flies from the caster to each live target carrying the hit,
// the dash back, hit, down, float and win, and the fatal skill (a full cut-in with a camera move when fullCutIn).
TCharSkillData SampleTimelines(std::int32_t charId, const TimelineSkills& skills, bool fullCutIn);

// The effect resources the sample timelines name.
const std::vector<std::u16string>& SampleTimelineEffectNames();

// A clip the sample timelines play: its name, how long it plays and whether it loops.
struct SampleClip {
    std::u16string name;
    float seconds = 0.0f;
    bool loop = false;
};
// Every clip the sample timelines name, once each.
const std::vector<SampleClip>& SampleTimelineClips();

}  // namespace support::sample
