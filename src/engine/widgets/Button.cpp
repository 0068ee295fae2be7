/*
 * Uses the object's collider as the record of whether the button is enabled, with no flag of its
 * own. Changes of look go through ButtonColor::setState, and the override here turns a requested
 * state into Disabled while the collider is off. Clicks are gated by the same test.
 */
#include "engine/widgets/Button.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
Button* g_currentButton = nullptr;
}

Button* Button::current() { return g_currentButton; }

bool Button::isEnabled() const {
    if (!isActiveAndEnabled()) return false;
    const Collider* c = object().getComponent<Collider>();
    return c == nullptr || c->enabled();
}

void Button::setIsEnabled(bool on) {
    if (Collider* c = object().getComponent<Collider>()) c->setEnabled(on);
    ButtonColor::setState(on ? ButtonState::Normal : ButtonState::Disabled, true);
}

void Button::setState(ButtonState s, bool immediate) {
    // While the collider is off the button keeps looking disabled, whatever the pointer did.
    if (attached() && s != ButtonState::Disabled) {
        const Collider* c = object().getComponent<Collider>();
        if (c && !c->enabled()) s = ButtonState::Disabled;
    }
    ButtonColor::setState(s, immediate);
}

void Button::start() {
    if (const Collider* c = object().getComponent<Collider>(); c && !c->enabled()) {
        ButtonColor::setState(ButtonState::Disabled, true);
    }
}

void Button::onPointerClick() {
    if (!isEnabled()) return;
    // Saved and put back, not reset to null, so that if a handler clicks a second button,
    // current() names the first one again once the second's handlers are done.
    Button* previous = g_currentButton;
    g_currentButton = this;
    onClick.execute(&object());
    g_currentButton = previous;
}

ENGINE_FIELDS(Button, onClick)

}  // namespace engine
