// The attack chain: each fighter's normal attack runs through up to three steps, each naming one attack of its
// card by its 1-based position, then starts again after a cool-down.

#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace BattleSys_Chain {

// Entry pos names one of the card's attacks (positions are 1-based; 0 ends the chain).
bool namesAttack(const TBattleCharData& card, std::uint8_t pos) {
    return pos >= 1 && pos <= card.skillConsumeAy.size();
}

}  // namespace BattleSys_Chain

TSkillConsume BattleSys::getAtkID(std::uint8_t idx, std::uint8_t atkIdx) {
    const TCharacter_BattleData* d = charData(idx);
    if (!d || atkIdx >= d->AtkOrder.size()) return {};
    const std::uint8_t pos = d->AtkOrder[atkIdx];
    const TBattleCharData card = GFunction::GetBattleCharData(d->CardId);
    if (!BattleSys_Chain::namesAttack(card, pos)) {
        if (d->Index != -1)
            engine::logf(engine::LogLevel::Warning, "BattleSys",
                         "getAtkID: stand {} step {} names attack {} of card {}", idx, atkIdx, pos, d->CardId);
        return {};
    }
    return card.skillConsumeAy[pos - 1u];
}

bool BattleSys::isNotNextAtk(std::uint8_t idx, std::uint8_t atkIdx) {
    const TCharacter_BattleData* d = charData(idx);
    if (!d || atkIdx >= 2 || atkIdx + 1u >= d->AtkOrder.size()) return true;
    // A trailing 0 or an entry past the card's attacks ends the chain rather than leading to a step without attack.
    const TBattleCharData card = GFunction::GetBattleCharData(d->CardId);
    return !BattleSys_Chain::namesAttack(card, d->AtkOrder[atkIdx]) ||
           !BattleSys_Chain::namesAttack(card, d->AtkOrder[atkIdx + 1u]);
}

float BattleSys::getAtkCdTime(std::uint8_t idx) {
    TCharBattleInfo* info = charInfo(idx);
    const TCharacter_BattleData* d = charData(idx);
    if (!info || !d) return 0.0f;
    ++info->cdCount;
    float cd = BattleConst::ATK_CD_TIME;
    for (const auto* list : {&d->BuffState, &d->hideBuffState})
        for (const TBuffInfo& b : *list) {
            if (b.buffID == 28) cd += static_cast<float>(b.buffVal1) * -0.1f;
            if (b.buffID == 54) cd += static_cast<float>(b.buffVal1) * 0.1f;
        }
    return std::max(cd, 0.0f);
}
