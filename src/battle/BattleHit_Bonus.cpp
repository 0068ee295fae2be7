// Hit bonuses: buff entries that last a number of hits instead of turns, in four lists of a fighter's record (hits
// dealt, taken, heals given, received). The stats read them like buffs.

#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "data/GData.h"

#include <cmath>
#include <string>

namespace BattleHit_Bonus_cpp {

// A min-max pair drawn from the rules' generator, both ends included.
std::uint16_t roll(std::uint16_t lo, std::uint16_t hi) {
    // The generator leaves out its upper bound, hence the + 1: the pair 5, 8 asks for next(5, 9)
    // and gives 5, 6, 7 or 8.
    return static_cast<std::uint16_t>(GData::mRandomSeed.next(lo, hi + 1));
}

}  // namespace BattleHit_Bonus_cpp

// The skill's own effect id only picks the list; the buff that goes into it is named by
// skillPar[8] and its number of hits by skillPar[9].
void BattleHit::skillHitBonus(std::uint16_t skillEffID, const std::array<std::uint16_t, 10>& skillPar,
                              std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage) {
    // Keeps skillEffID - 98 within the four lists indexed at the end.
    if (skillEffID < 98 || skillEffID > 101) return;
    TBuffInfo buff;
    buff.buffID = skillPar[8];
    // Here buffTurn counts hits, and 0 becomes the endless value that minusHitBonus does not count
    // down.
    buff.buffTurn = skillPar[9] != 0 ? static_cast<std::int16_t>(skillPar[9]) : BattleConst::BUFF_INFINITY;
    using K = EBuffParmsKind;
    // Asked for the inner buff, since 98 to 101 themselves are Undefined.
    const K kind = GetBuffParmsKind(buff.buffID);
    switch (kind) {
        case K::Min_Max_Turn:
        case K::Min_Max_X_Turn: buff.buffVal1 = BattleHit_Bonus_cpp::roll(skillPar[0], skillPar[1]); break;
        case K::Min_Max_Parms_Turn:
            buff.buffVal1 = BattleHit_Bonus_cpp::roll(skillPar[0], skillPar[1]);
            buff.buffVal2 = skillPar[2];
            break;
        case K::Min_Max_Turn_SrcHpMax:
        case K::Min_Max_Turn_SrcAtk:
        case K::Min_Max_Turn_SrcDef: {
            buff.buffVal1 = BattleHit_Bonus_cpp::roll(skillPar[0], skillPar[1]);
            // The item stand has no record: its values are 0.
            const TCharacter_BattleData* src = BattleSys::charData(sourceIdx);
            // The value was rolled before this test, so the generator advances by the same draw
            // with or without a source record.
            if (!src) break;
            if (kind == K::Min_Max_Turn_SrcHpMax)
                buff.srcVal = src->Hp_Max;
            else if (kind == K::Min_Max_Turn_SrcAtk)
                buff.srcVal = static_cast<std::int32_t>(std::floor(BattleSys::getCharAtkOnlyPassive(sourceIdx)));
            else
                buff.srcVal = static_cast<std::int32_t>(std::floor(BattleSys::getCharDefOnlyPassive(sourceIdx)));
            break;
        }
        // Other kinds keep the default values and still enter the list with their id and hits.
        default: break;
    }
    TCharacter_BattleData* rec = BattleSys::charData(targetIdx, isTargetOnStage);
    if (!rec) {
        engine::log(engine::LogLevel::Warning, "BattleHit", "hit bonus for no fighter at " + std::to_string(targetIdx));
        return;
    }
    // The order must follow the effect ids: 98 is hits dealt, 99 hits taken, 100 heals given, 101
    // heals received.
    std::vector<TBuffInfo>* lists[] = {&rec->hitBonusState, &rec->beHitBonusState, &rec->healBonusState,
                                       &rec->beHealBonusState};
    insertHitBonus(buff, *lists[skillEffID - 98]);
}

// The first entry with the same id, or the opposite one of the pair 60 and 61, settles the matter;
// without one the bonus is appended.
void BattleHit::insertHitBonus(TBuffInfo buff, std::vector<TBuffInfo>& list) {
    std::vector<TBuffInfo> fresh = list;
    for (TBuffInfo& e : fresh) {
        const bool swap = (e.buffID == 60 && buff.buffID == 61) || (e.buffID == 61 && buff.buffID == 60);
        if (!swap && e.buffID != buff.buffID) continue;
        // A larger value wins, then more hits: against 20 for 3 hits, 20 for 5 replaces it but 15
        // for 9 does not.
        bool replace = false;
        if (swap)
            replace = true;
        else if (buff.buffID == 70 || buff.buffID == 91)
            replace = e.buffTurn < buff.buffTurn;
        else if (e.buffVal1 != buff.buffVal1)
            replace = e.buffVal1 < buff.buffVal1;
        else
            replace = e.buffTurn < buff.buffTurn;
        if (!replace) return;
        e = buff;
        list = std::move(fresh);
        return;
    }
    fresh.push_back(buff);
    list = std::move(fresh);
}

void BattleHit::minusHitBonus(std::vector<TBuffInfo>& list) {
    if (list.empty()) return;
    std::vector<TBuffInfo> fresh;
    fresh.reserve(list.size());
    for (TBuffInfo b : list) {
        // An entry with 1 hit left falls to 0 and is not copied over.
        if (b.buffTurn < BattleConst::BUFF_INFINITY) --b.buffTurn;
        if (b.buffTurn > 0) fresh.push_back(b);
    }
    list = std::move(fresh);
}
