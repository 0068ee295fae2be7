#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

// The hit receiver on a fighter's model: trigger contacts of effects carrying hit data land here. Hit delivery
// comes with the hit rules; until then a contact lands nothing.
class OnCollide : public engine::Component {
    ENGINE_COMPONENT(OnCollide, engine::Component)

public:
    // The model index of the fighter the receiver belongs to.
    std::uint8_t mStandIdx = 0;
    // One hit of skillID from sourceIdx on this fighter.
    void onSkill(std::int32_t skillID, std::uint8_t sourceIdx);
};
