#pragma once

#include "engine/core/Log.h"

#include <cstdint>

// The phases of a battle as a whole.
enum class EBattlePhase : std::int32_t { BattleSetting = 0, BattleWin = 47, BattleEnd = 65 };

// The battle-level phase machine. Until the battle flow lands, only what the message handlers call: the phase
// (set-up, as no battle runs) and the continue after a paid revival.
class BattlePhaseCtrl {
public:
    inline static EBattlePhase BattlePhase = EBattlePhase::BattleSetting;
    // Continues a lost battle after the paid continue.
    static void battleLoseContinue() { engine::log(engine::LogLevel::Info, "BattlePhaseCtrl", "battleLoseContinue"); }
    // The battle is lost (or, isWin, won) without the offer to continue.
    static void SetBattlePhaseLoseNotContinue(bool isWin, bool isConnectOut) {
        engine::logf(engine::LogLevel::Info, "BattlePhaseCtrl", "SetBattlePhaseLoseNotContinue {} {}", isWin,
                     isConnectOut);
    }
};
