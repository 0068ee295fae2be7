/*
 * Resolves a skill id to the skills behind it, turns each into an effect record, and searches a
 * card's opened skills for one effect id. The three functions build on one another and read their
 * records through GFunction.
 */
#include "ui/common/CardSkills.h"

#include "app/BattleConst.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace CardSkills_cpp {

// Bit 0 of the open byte is unused: skill i is open with bit i + 1.
constexpr std::size_t kOpenBits = 7;

}  // namespace CardSkills_cpp

namespace CardSkills {

std::vector<std::int32_t> SkillList(std::int32_t skillID) {
    const TSkill skill = GFunction::GetSkillData(skillID);
    // A composite is expanded one level only: a part that is itself a composite is listed as it
    // stands.
    if (skill.skillEffID != BattleConst::SK_EFF_MULTISKILL) return {skillID};
    std::vector<std::int32_t> parts;
    for (const std::uint16_t part : skill.skillPar) {
        if (part == 0) break;
        parts.push_back(part);
    }
    return parts;
}

std::vector<TEquipEft> SkillEftList(std::int32_t skillID) {
    std::vector<TEquipEft> effects;
    for (const std::int32_t id : SkillList(skillID)) {
        const TSkill skill = GFunction::GetSkillData(id);
        effects.push_back(TEquipEft{skill.skillEffID, skill.skillPar});
    }
    return effects;
}

bool OpenSkillHasEffect(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen) {
    const TBattleCharData card = GFunction::GetBattleCharData(cardId);
    for (std::size_t i = 0; i < card.charSkill.size() && i < CardSkills_cpp::kOpenBits; ++i) {
        // With skillOpen 6 (bits 1 and 2 set), skills 0 and 1 are tested and the rest are skipped.
        if ((skillOpen >> (i + 1) & 1) == 0) continue;
        const std::vector<TEquipEft> effects = SkillEftList(card.charSkill[i].skillID);
        if (std::any_of(effects.begin(), effects.end(), [eftID](const TEquipEft& e) { return e.skillEftID == eftID; }))
            return true;
    }
    return false;
}

}  // namespace CardSkills
