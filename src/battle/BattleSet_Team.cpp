#include "battle/BattleConst.h"
#include "battle/BattleLog.h"
#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"

namespace BattleSet_Team_cpp {

// The table card at a level: what every fighter is until the set-up lands.
TCharacter_BattleData TableFighter(std::int32_t index, std::uint16_t cardID, std::uint16_t level,
                                   std::uint8_t breakCount) {
    const TBattleCharData bc = GFunction::GetBattleCharData(cardID);
    TCharacter_BattleData d;
    d.Index = index;
    d.CardId = cardID;
    d.weaponID = bc.wpID;
    d.Level = level;
    d.BreakCount = breakCount;
    d.Hp_Max = static_cast<std::int32_t>(GFunction::GetCharHp(bc.hp, level, bc.rareVal, breakCount));
    d.Hp_Now = d.Hp_Max;
    d.atk = static_cast<std::int32_t>(GFunction::GetCharAtk(bc.atk, level, bc.rareVal, breakCount));
    d.def = static_cast<std::int32_t>(GFunction::GetCharDef(bc.def, level, bc.rareVal, breakCount));
    d.critical = bc.critical;
    d.Skill_Now = 0;
    d.Skill_Max = BattleConst::MAX_SP;
    d.AtkOrder = GFunction::GetWeaponData(bc.wpID).atkID;
    return d;
}

// The card of slot bagTeamIdx of the team in use; CardID 0 for an empty or unknown slot.
TCharacterData TeamCard(int bagTeamIdx) {
    const auto teamIdx = static_cast<std::size_t>(BattleSys::teamIdx);
    if (teamIdx >= GData::BattleTeam.size() || bagTeamIdx < 0 ||
        bagTeamIdx >= static_cast<int>(GData::BattleTeam[teamIdx].charIdx.size()))
        return {};
    const std::int32_t cardIndex = GData::BattleTeam[teamIdx].charIdx[static_cast<std::size_t>(bagTeamIdx)];
    return cardIndex < 0 ? TCharacterData{} : GFunction::FindCharacterByIndex(cardIndex);
}

}  // namespace BattleSet_Team_cpp

void BattleSet::SetBattleTeam(int battleTeamIdx, std::uint8_t bagTeamIdx, const std::u16string& S_MainSpriteName) {
    if (battleTeamIdx < 0 || battleTeamIdx >= BattleConst::MAX_PEOPLE_NUM) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetBattleTeam: no stand {}", battleTeamIdx);
        return;
    }
    TCharacter_BattleData d;
    const auto teamIdx = static_cast<std::size_t>(BattleSys::teamIdx);
    const bool isFriend = teamIdx < GData::BattleTeam.size() && GData::BattleTeam[teamIdx].friendIdx == bagTeamIdx;
    if (isFriend && BattleSys::mFriend.cardID != 0) {
        const TFriendInfo& f = BattleSys::mFriend;
        d = BattleSet_Team_cpp::TableFighter(battleTeamIdx, f.cardID, f.lv, f.breakCount);
        d.IsNpc = f.isNpc;
    } else {
        const TCharacterData card = BattleSet_Team_cpp::TeamCard(bagTeamIdx);
        if (card.CardID != 0) d = BattleSet_Team_cpp::TableFighter(battleTeamIdx, card.CardID, card.Level, card.Rank);
    }
    d.teamIdx = bagTeamIdx;
    d.MainSpriteName = S_MainSpriteName;
    BattleSys::BattleTeam[static_cast<std::size_t>(battleTeamIdx)] = d;
    BattleLog::call("BattleSet::SetBattleTeam", {double(battleTeamIdx), double(bagTeamIdx), double(d.CardId)});
}

void BattleSet::SetSupTeam(int supTeamIdx, int bagTeamIdx) {
    if (supTeamIdx < 0 || supTeamIdx >= static_cast<int>(BattleSys::SupTeam.size())) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetSupTeam: no bench slot {}", supTeamIdx);
        return;
    }
    const TCharacterData card = BattleSet_Team_cpp::TeamCard(bagTeamIdx);
    TCharacter_BattleData d;
    if (card.CardID != 0) d = BattleSet_Team_cpp::TableFighter(supTeamIdx, card.CardID, card.Level, card.Rank);
    d.teamIdx = static_cast<std::uint8_t>(bagTeamIdx);
    BattleSys::SupTeam[static_cast<std::size_t>(supTeamIdx)] = d;
    BattleLog::call("BattleSet::SetSupTeam", {double(supTeamIdx), double(bagTeamIdx), double(d.CardId)});
}

void BattleSet::SetEnemyTeam(int enemyTeamIdx, std::uint16_t cardID, std::uint16_t aiID, std::uint8_t level,
                             bool isBoss) {
    if (enemyTeamIdx < 0 || enemyTeamIdx >= static_cast<int>(BattleSys::EnemyTeam.size())) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetEnemyTeam: no enemy slot {}", enemyTeamIdx);
        return;
    }
    TCharacter_BattleData d = BattleSet_Team_cpp::TableFighter(enemyTeamIdx, cardID, level, 0);
    d.IsNpc = true;
    d.IsBoss = isBoss;
    BattleSys::EnemyTeam[static_cast<std::size_t>(enemyTeamIdx)] = d;
    BattleLog::call("BattleSet::SetEnemyTeam", {double(enemyTeamIdx), double(cardID), double(aiID), double(level)});
}

void BattleSet::SetPvpTeam(std::uint8_t standIdx, const TPvpInfo& playerInfo) {
    if (standIdx < BattleConst::MAX_PEOPLE_NUM || standIdx >= 2 * BattleConst::MAX_PEOPLE_NUM) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetPvpTeam: no opponent stand {}", standIdx);
        return;
    }
    const std::size_t slot = standIdx - BattleConst::MAX_PEOPLE_NUM;
    TCharacter_BattleData d = BattleSet_Team_cpp::TableFighter(static_cast<std::int32_t>(slot), playerInfo.charID,
                                                               playerInfo.lv, playerInfo.breakCount);
    if (playerInfo.atkOrder[0] != 0) d.AtkOrder = playerInfo.atkOrder;
    BattleSys::EnemyTeam[slot] = d;
    BattleLog::call("BattleSet::SetPvpTeam", {double(standIdx), double(playerInfo.charID)});
}

void BattleSet::SetItem() {
    BattleSys::mBattleItemBag = {};
    BattleLog::call("BattleSet::SetItem");
}

void BattleSet::setExploreBuff() { BattleLog::call("BattleSet::setExploreBuff"); }
