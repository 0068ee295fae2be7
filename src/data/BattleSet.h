#pragma once

#include "data/TCommRecords.h"
#include "packet/RecordFields.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPvpInfo;

// A sum of stat bonuses, added field by field.
struct TBonusStats {
    std::int32_t hpMax = 0;
    std::int32_t spMax = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t critical = 0;
    std::int32_t beCritical = 0;
    std::int32_t fireResist = 0;
    std::int32_t coldResist = 0;
    std::int32_t mindResist = 0;
    std::int32_t fearResist = 0;
    std::int32_t palsyResist = 0;
    std::int32_t disableResist = 0;
    std::int32_t criticalDamage = 0;
    std::int32_t beCriticalDamage = 0;
    std::int32_t defDamage = 0;
    std::int32_t flyDamage = 0;
    std::int32_t beFlyDamage = 0;
    std::int32_t healValUp = 0;
    std::int32_t heavy = 0;
    std::int32_t beHitSpPlus = 0;

    TBonusStats& operator+=(const TBonusStats& o);
    friend TBonusStats operator+(TBonusStats a, const TBonusStats& b) { return a += b; }
    friend bool operator==(const TBonusStats&, const TBonusStats&) = default;
};
RECORD_FIELDS(TBonusStats, hpMax, spMax, atk, def, critical, beCritical, fireResist, coldResist, mindResist, fearResist,
              palsyResist, disableResist, criticalDamage, beCriticalDamage, defDamage, flyDamage, beFlyDamage,
              healValUp, heavy, beHitSpPlus);

// The battle set-up's effect rules that the cards' and equipment's bonus sums use.
class BattleSet {
public:
    // The stat bonus one effect grants a card at a level and break count on a battle field (0 for the sums
    // outside battle). A ranged value is rolled from GData::mRandomSeed between parms[0] and parms[1], both
    // included; effects that are no stat effect add nothing and draw nothing.
    static TBonusStats GetEftBonusVal(const TEquipEft& eEft, std::uint16_t cardID, std::uint16_t level,
                                      std::uint8_t breakCount, std::uint16_t battleField);
    // One effect per skill of the skill's chain (a composite skill, effect 254, names its parts in skillPar up
    // to the first 0), each from that skill's row; a new list on every call. Suit effects (isSkill false) have
    // their own table, which the equipment family fills; until then they give no effects.
    static std::vector<TEquipEft> getSkillEftList(std::uint16_t skillID, bool isSkill);
    // The skill ids of the chain, as the battle state gives them.
    static std::vector<std::int32_t> getSkillList(std::uint16_t skillID, bool isSkill);

    static constexpr std::uint16_t SK_EFF_MULTISKILL = 254;

    // ---- the teams of a battle (battle/BattleSet_Team.cpp) ----
    // Until the set-up lands each fighter is the table card at its level: table stats, full HP, SP 0 of 100, the
    // attack order of the table weapon; no equipment, potentials or explore buffs.
    // BattleTeam[battleTeamIdx] from slot bagTeamIdx of the team in use (the friend's card at its friendIdx).
    static void SetBattleTeam(int battleTeamIdx, std::uint8_t bagTeamIdx, const std::u16string& S_MainSpriteName);
    static void SetSupTeam(int supTeamIdx, int bagTeamIdx);
    static void SetEnemyTeam(int enemyTeamIdx, std::uint16_t cardID, std::uint16_t aiID, std::uint8_t level,
                             bool isBoss);
    static void SetPvpTeam(std::uint8_t standIdx, const TPvpInfo& playerInfo);
    static void SetItem();
    static void setExploreBuff();
};
