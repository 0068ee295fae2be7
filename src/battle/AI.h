#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

// A fighter's battle AI, on its model's object. Until the AI lands it keeps its mode and counts what it was told.
class AI : public engine::Component {
    ENGINE_COMPONENT(AI, engine::Component)

public:
    // Mode 0 off, 1 the enemy's rules (aiID), 2 auto play, 3 fast auto play.
    void setAIMode(std::int32_t mode, std::uint16_t aiID);
    void resetTime();
    void turnReset();
    void doAction(std::uint16_t actMode);
    void setAtkNowCount(std::int32_t count) { mAtkNowCount = count; }
    // Whether the AI has done what it does in this round (it does nothing yet, so it is done).
    bool isAIActDone() const { return true; }

    std::uint8_t mStandIdx = 0;
    std::int32_t mAIMode = 0;
    std::uint16_t mAIID = 0;
    std::int32_t mAtkNowCount = 0;
    bool isAiOn = false;
    // ---- read by the enemies' restart (battle/BattleSys_Rush.cpp) ----
    // The action timer: below 0 the AI is idle until resetTime.
    float mCountSec = -1.0f;
};
