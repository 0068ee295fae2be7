// Crystal drops, which give the hitting side skill points, and the drop boxes the enemies carry.

#include "app/BattleLog.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cmath>

namespace BattleSys_Crystal_cpp {

// The first two ids are looked up in both buff lists, the last two only in hideBuffState; an Up id
// adds its buffVal1 to the bonus and a Down id subtracts it.
constexpr std::uint16_t kCrystalUp = 55;
constexpr std::uint16_t kCrystalDown = 117;
constexpr std::uint16_t kNpcCrystalUp = 351;
constexpr std::uint16_t kNpcCrystalDown = 356;

// The receiver's crystal bonus in basis points, at least 0.
std::int32_t crystalBonus(std::uint8_t idx) {
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return 0;
    std::int32_t sum = 0;
    for (const TBuffInfo& b : rec->BuffState) {
        if (b.buffID == kCrystalUp) sum += b.buffVal1;
        if (b.buffID == kCrystalDown) sum -= b.buffVal1;
    }
    const bool isEnemy = idx >= BattleConst::MAX_PEOPLE_NUM;
    for (const TBuffInfo& b : rec->hideBuffState) {
        // A buffVal2 of 0 means no restriction. Otherwise its meaning depends on buffID: for the
        // first pair of ids it is a bit mask tested at the receiver's team slot, for the second
        // pair it goes to isNpcOnField together with the receiver's side.
        const bool forSlot = b.buffVal2 == 0 || GFunction::GetBit0_15(b.buffVal2, BattleSys::modelToTeamIdx(idx)) == 1;
        const bool forNpc = b.buffVal2 == 0 || BattleSys::isNpcOnField(b.buffVal2, isEnemy);
        if (b.buffID == kCrystalUp && forSlot) sum += b.buffVal1;
        if (b.buffID == kCrystalDown && forSlot) sum -= b.buffVal1;
        if (b.buffID == kNpcCrystalUp && forNpc) sum += b.buffVal1;
        if (b.buffID == kNpcCrystalDown && forNpc) sum -= b.buffVal1;
    }
    // The floor comes after both lists are summed, so a Down buff can cancel Up buffs but never
    // lowers the base chance: +500 and -800 give 0.
    return std::max(sum, 0);
}

}  // namespace BattleSys_Crystal_cpp

// Makes three separate rolls, so the result runs from 0 to 3. The novice battle returns before
// mRandomSeed is touched, and an item as receiver gets no buff bonus.
std::int32_t BattleSys::getCrystalNum(std::uint8_t getCharIdx, std::int32_t countNum, std::uint16_t crystalDrop) {
    if (GData::mIsNovice) return 0;
    // Integer division makes bands of ten combo hits: 1 to 10 give band 0, 11 to 20 give band 1,
    // and 51 or more stay at band 5. A count of 0 also lands in band 0.
    const std::int32_t band = std::clamp((countNum - 1) / 10, 0, 5);
    const std::int32_t bonus =
        getCharIdx == BattleConst::STAND_IDX_ITEM ? 0 : BattleSys_Crystal_cpp::crystalBonus(getCharIdx);
    std::int32_t count = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const int roll = GData::mRandomSeed.next(0, 10000);
        // The bonus raises only the second of the three chances; the first and third depend on the
        // combo band alone.
        const double chance = BattleConst::CRYSTAL_PROPERTY[static_cast<std::size_t>(band)][i] + (i == 1 ? bonus : 0);
        // A crystalDrop of 10000 leaves the chance unscaled. The threshold is rounded up: 5000
        // with a chance of 3001 gives 1500.5, so rolls below 1501 win.
        if (roll < std::ceil(double(crystalDrop) * 0.0001 * chance)) ++count;
    }
    return count;
}

void BattleSys::dropCrystal(std::uint8_t dropCharIdx, std::uint8_t getCharIdx, std::uint16_t crystalDrop) {
    if (getCharIdx == BattleConst::STAND_IDX_NULL || getCharIdx == BattleConst::STAND_IDX_ITEM) return;
    const std::int32_t n = getCrystalNum(getCharIdx, BattleScreenCalls::UIport_ComboCountGet(), crystalDrop);
    BattleLog::call("BattleSys::dropCrystal", {double(dropCharIdx), double(getCharIdx), double(crystalDrop)});
    for (std::int32_t i = 0; i < n; ++i) {
        // Each crystal starts again from the hitter and reads the record anew, because the crystal
        // before it may have filled the gauge. Once Skill_Now reaches Skill_Max,
        // randGetTargetEnergy picks the receiver instead.
        std::uint8_t g = getCharIdx;
        const TCharacter_BattleData* rec = charData(g);
        if (rec && rec->Skill_Now >= rec->Skill_Max)
            g = randGetTargetEnergy(getCharIdx, getCharIdx >= BattleConst::MAX_PEOPLE_NUM);
        // With no one to receive it this crystal is lost, but the loop goes on to the next one.
        if (g == BattleConst::STAND_IDX_NULL) continue;
        const TCharacter_BattleData* to = charData(g);
        if (!to) {
            engine::logf(engine::LogLevel::Warning, "BattleSys", "dropCrystal: receiver {} is no fighter", g);
            continue;
        }
        if (g < BattleConst::MAX_PEOPLE_NUM) {
            BattleScreenCalls::UIport_DropCrystal(dropCharIdx, g);
            SetMyTeamSkill(g, to->Skill_Now + BattleConst::SP_PLUS_GET_CRYSTAL);
        } else {
            SetEnemySkill(g, to->Skill_Now + BattleConst::SP_PLUS_GET_CRYSTAL);
        }
    }
}

// Gives one entry per box, so equal rarities repeat, and an empty list when idx carries no box.
std::vector<std::uint8_t> BattleSys::GetDropRareList(std::uint8_t idx) {
    std::vector<std::uint8_t> rare;
    for (const TDropBox& box : mDropList)
        if (box.dropIdx == idx) rare.push_back(box.prizeRare);
    return rare;
}

// Moves every box of fromIdx and keeps its rarity. Boxes already at toIdx stay there, so the two
// sets are joined.
void BattleSys::SwitchDropBoxStand(std::uint8_t fromIdx, std::uint8_t toIdx) {
    for (TDropBox& box : mDropList)
        if (box.dropIdx == fromIdx) box = TDropBox{toIdx, box.prizeRare};
}
