#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

// Starts its music each time its object becomes active (0 fades the music out; the music already playing goes
// on). Layout key: mBgmId.
class Com_PlayMusic : public engine::Component {
    ENGINE_COMPONENT(Com_PlayMusic, engine::Component)

public:
    std::int32_t mBgmId = 0;

    void RePlay();

protected:
    void onEnable() override;
};
