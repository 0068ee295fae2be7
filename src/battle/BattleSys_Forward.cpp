// What the battle asks of parts that are not built yet: the drops and the crystals. Each does the least its
// callers rely on and leaves a log entry.
#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "rules/GFunction.h"

std::uint16_t BattleSys::getNpcID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId).npcID : 0;
}

std::vector<std::uint8_t> BattleSys::GetDropRareList(std::uint8_t idx) {
    (void)idx;
    return {};
}

void BattleSys::dropCrystal(std::uint8_t dropCharIdx, std::uint8_t getCharIdx, std::uint16_t crystalDrop) {
    BattleLog::call("BattleSys::dropCrystal", {double(dropCharIdx), double(getCharIdx), double(crystalDrop)});
}
