#pragma once

#include "engine/core/Log.h"

#include <cstdint>

// The phases of a battle as a whole.
enum class EBattlePhase : std::int32_t { BattleSetting = 0 };

// The battle-level phase machine. Until the battle flow lands, only what the message handlers call: the phase
// (set-up, as no battle runs) and the continue after a paid revival.
class BattlePhaseCtrl {
public:
    inline static EBattlePhase BattlePhase = EBattlePhase::BattleSetting;
    // Continues a lost battle after the paid continue.
    static void battleLoseContinue() { engine::log(engine::LogLevel::Info, "BattlePhaseCtrl", "battleLoseContinue"); }
};
