#pragma once

#include "app/FrameTask.h"
#include "engine/scene/Component.h"

// The touch-area test scene: reads the two tables it needs (character texts, home talk lines), then shows the
// test screen. Each frame it keeps the game clock and the figures' clock running, as the game's frame does.
class Live2DSensorEditScene : public engine::Component {
    ENGINE_COMPONENT(Live2DSensorEditScene, engine::Component)

protected:
    void awake() override;
    void update() override;

private:
    FrameTask DoStart();
};
