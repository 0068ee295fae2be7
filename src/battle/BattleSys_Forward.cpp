// What the battle asks of parts that are not built yet. Each does the least its callers rely on.
#include "battle/BattleSys.h"
#include "rules/GFunction.h"

std::uint16_t BattleSys::getNpcID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId).npcID : 0;
}
