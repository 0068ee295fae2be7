// The small click components: a message by name and the click sound.

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

void ButtonMessage::onPointerClick() {
    if (method.empty()) return;
    SceneObject* to = target ? target.get() : &object();
    if (!to) return;
    to->sendMessage(method, &object());
}

ENGINE_FIELDS(ButtonMessage, target, method)

// The player belongs to the running engine's event system, so it goes with the engine.
void widgets::setClickSoundPlayer(std::function<void(int)> player) {
    widgets::eventSystem().clickSoundPlayer = std::move(player);
}

void ButtonSound::onPointerClick() {
    if (const Button* b = object().getComponent<Button>(); b && !b->isEnabled()) return;
    if (const auto& player = widgets::eventSystem().clickSoundPlayer) player(soundId);
}

ENGINE_FIELDS(ButtonSound, soundId)

}  // namespace engine
