#pragma once

#include "battle/TBuffInfo.h"

#include <cstdint>

// Hit, buff and status resolution. Until it lands, the turn-end checks pass straight through their phases and call
// the battle back, and the per-buff steps only say they were called.
class BattleHit {
public:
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

    // ---- what a defence trigger applies (battle/BattleSys_Forward.cpp) ----
    static void onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound);
    static void onOther(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage,
                        std::uint16_t hitSound);
};
