#pragma once

#include "data/GData.h"
#include "engine/scene/Component.h"
#include "engine/time/FrameClock.h"

namespace peers {

// Advances the game clock GData::mGameSec by each frame's delta before the sockets step, as the app frame does,
// so that a test drives reply time-outs by stepping frames.
class GameClockDriver final : public engine::Component {
    ENGINE_COMPONENT(GameClockDriver, engine::Component)

public:
    static constexpr int kExecutionOrder = -1000;

protected:
    void update() override { GData::mGameSec += static_cast<double>(engine::clock().delta()); }
};

}  // namespace peers
