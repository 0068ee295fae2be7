// The attack chain: each fighter's normal attack runs through up to three steps, each naming one attack of its
// card by its 1-based position, then starts again after a cool-down.

#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace BattleSys_Chain_cpp {

// Entry pos names one of the card's attacks (positions are 1-based; 0 ends the chain).
bool namesAttack(const TBattleCharData& card, std::uint8_t pos) {
    return pos >= 1 && pos <= card.skillConsumeAy.size();
}

}  // namespace BattleSys_Chain_cpp

TSkillConsume BattleSys::getAtkID(std::uint8_t idx, std::uint8_t atkIdx) {
    const TCharacter_BattleData* d = charData(idx);
    if (!d || atkIdx >= d->AtkOrder.size()) return {};
    const std::uint8_t pos = d->AtkOrder[atkIdx];
    const TBattleCharData card = GFunction::GetBattleCharData(d->CardId);
    if (!BattleSys_Chain_cpp::namesAttack(card, pos)) {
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
    return !BattleSys_Chain_cpp::namesAttack(card, d->AtkOrder[atkIdx]) ||
           !BattleSys_Chain_cpp::namesAttack(card, d->AtkOrder[atkIdx + 1u]);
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

TSkillConsume BattleSys::getAtkID(std::uint8_t idx) {
    const ModelAnimController* m = model(idx);
    return getAtkID(idx, m ? m->CurAtkAniIdx() : 0);
}

bool BattleSys::isNotNextAtk(std::uint8_t idx) {
    const ModelAnimController* m = model(idx);
    return isNotNextAtk(idx, m ? m->CurAtkAniIdx() : 0);
}

void BattleSys::setMyTeamAtkBar(std::uint8_t idx, std::uint8_t comboCount, std::uint16_t cost) {
    // The step's price against its table price: 1 cheaper, 2 dearer, 0 the same.
    const std::uint8_t table =
        comboCount >= 1 ? getAtkID(idx, static_cast<std::uint8_t>(comboCount - 1)).consumeVal : 0;
    const std::uint8_t colour = cost < table ? 1 : (cost > table ? 2 : 0);
    BattleScreenCalls::UIport_SetMemberComboCount(idx, comboCount, cost, colour);
}

float BattleSys::getAtkActTime(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    const ModelAnimController* m = model(idx);
    if (!d || !m || m->CurAtkAniIdx() >= d->AtkOrder.size()) return 0.0f;
    switch (d->AtkOrder[m->CurAtkAniIdx()]) {
        case 1: return m->GetPredictTime(ESkillAnimation::Attack_1);
        case 2: return m->GetPredictTime(ESkillAnimation::Attack_2);
        case 3: return m->GetPredictTime(ESkillAnimation::Attack_3);
        default: return 0.0f;
    }
}
