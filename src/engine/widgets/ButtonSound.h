#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <functional>

namespace engine {

// On click of an enabled button, asks the game's click-sound hook to play `soundId`. Layout key: soundId.
class ButtonSound : public Component, public PointerHandler {
    ENGINE_COMPONENT(ButtonSound, Component)

public:
    int soundId = 0;

    void onPointerClick() override;
};

namespace widgets {
// The game's player of click sounds (by sound id), kept by the running engine.
void setClickSoundPlayer(std::function<void(int)> player);
}  // namespace widgets

}  // namespace engine
