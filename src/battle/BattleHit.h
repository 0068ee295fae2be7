#pragma once

#include "battle/TBuffInfo.h"
#include "battle/TDamageInfo.h"

#include <array>
#include <cstdint>
#include <vector>

// Hit, buff and status resolution. Until it lands, the turn-end checks pass straight through their phases and call
// the battle back, and the per-buff steps only say they were called.
class BattleHit {
public:
    // ---- damage formula and hit bonuses (battle/BattleHit_Damage.cpp, battle/BattleHit_Bonus.cpp) ----
    // The outcome of one damage hit of skillID (an item id when sourceIdx is STAND_IDX_ITEM) on targetIdx; a
    // target off the stage is a bench member, 6 plus its slot. Changes no HP, but fires the fighters' proc buffs.
    static TDamageInfo damageFunc(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isFatal,
                                  bool isTargetOnStage);
    // The class modes' damage bonus in percent, rising with the battle's turns; 0 in other modes.
    static std::int32_t GetClassDmgUp();
    // A hit bonus (effects 98 to 101) made from the skill's parameters, into the target's list for the effect.
    static void skillHitBonus(std::uint16_t skillEffID, const std::array<std::uint16_t, 10>& skillPar,
                              std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage);
    // Inserts the bonus by the stacking rules; the list is replaced whole, never edited in place.
    static void insertHitBonus(TBuffInfo buff, std::vector<TBuffInfo>& list);
    // Counts the list down by one hit and drops what ran out; replaced whole.
    static void minusHitBonus(std::vector<TBuffInfo>& list);

    // ---- buff and special-effect resolution the damage formula calls (battle/BattleHit.cpp, stubs) ----
    enum class EBuffParmsKind : std::int32_t {
        Undefined = 0,
        Min_Max_Turn = 1,
        X_X_Turn = 2,
        Prop_SkillID_Turn = 3,
        Prof_X_X_Turn = 4,
        Min_Max_Parms_Turn = 5,
        Min_Max_X_Turn = 6,
        Min_Max_Turn_EProf_MProf = 7,
        Min_Max_Turn_SrcHpMax = 8,
        Min_Max_Turn_SrcAtk = 9,
        Min_Max_Turn_SrcDef = 10,
    };
    // How a skill's parameters become the values of the buff it makes.
    static EBuffParmsKind GetBuffParmsKind(std::uint16_t skillEffID);
    // One hit of a buff skill on a target, without a hit effect.
    static void onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound);
    // One hit of a special-effect skill on a target.
    static void onOther(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage,
                        std::uint16_t hitSound);

    // Skill-driven back/front swaps under way; 0 at every round start.
    inline static std::uint8_t mSkillExchangeCount = 0;

    // The mind-control check of a side's turn end: TurnEndMindCheck, then TurnEndMindActEnd (nobody is controlled).
    static void CheckSkillMind(bool isEnemy = false);
    // Entry of TurnEndMindActEnd: the battle goes on to the self-destruct check.
    static void MindActEnd();
    static void MindAllHalfActEnd();
    // The self-destruct check: TurnEndBombCheck, then TurnEndBombActEnd (nobody self-destructs).
    static void CheckSkillBomb(bool isEnemy = false);
    // Entry of TurnEndBombActEnd: the battle goes on to the next turn.
    static void BombPhaseWaitActEnd();

    static void minusBufState(std::uint8_t idx, bool isCheckBuffEft);
    static void checkBufEffect(std::uint8_t idx, const TBuffInfo& buffInfo);
    static void checkStatusEffect(std::uint8_t idx);
    static void closeAllStatusEffect(std::uint8_t idx);
    static void clearBufState(std::uint8_t idx, bool isOnStage);
    static bool checkSplit(std::uint8_t idx);
    static bool isCharBomb(std::uint8_t idx);
};
