#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

// Plays its sound at its first frame (ids below 1 play nothing). Layout key: mSoundEffId.
class Com_PlaySound : public engine::Component {
    ENGINE_COMPONENT(Com_PlaySound, engine::Component)

public:
    std::int32_t mSoundEffId = 0;

    void RePlay();

protected:
    void start() override;
};
