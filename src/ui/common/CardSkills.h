#pragma once

#include "data/TCommRecords.h"

#include <cstdint>
#include <vector>

// The effects a card's skills carry, as the bag, the team set-up and the helper choice test them. A composite
// skill (effect 254) stands for the skills its parameters name, up to the first 0.
namespace CardSkills {

// The skills a skill stands for: a composite's parts, else the skill itself.
std::vector<std::int32_t> SkillList(std::int32_t skillID);
// One effect per skill of SkillList, with that skill's effect id and parameters.
std::vector<TEquipEft> SkillEftList(std::int32_t skillID);
// Whether a skill of card cardId open in skillOpen (bit i + 1 opens skill i, so a byte covers seven skills at
// most) has effect eftID.
bool OpenSkillHasEffect(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen);

}  // namespace CardSkills
