#pragma once

#include "engine/scene/Component.h"
#include "rules/GFunction.h"

namespace peers {

// Steps the game clock before the sockets, as the app frame does, so that a test without the app frame drives
// reply time-outs (and the heart-beat checks) by stepping frames.
class GameClockDriver final : public engine::Component {
    ENGINE_COMPONENT(GameClockDriver, engine::Component)

public:
    static constexpr int kExecutionOrder = -1000;

protected:
    void update() override { GFunction::UpdateGameSec(); }
};

}  // namespace peers
