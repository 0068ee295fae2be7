/*
 * Keeps a boolean state, mirrors it in a widget's alpha and runs the onChange list when the state
 * changes. In a non-zero group the others go off first, so their handlers run before this toggle
 * takes its new value.
 */
#include "engine/widgets/Toggle.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
Toggle* g_currentToggle = nullptr;
}

Toggle* Toggle::current() { return g_currentToggle; }

void Toggle::show() const {
    if (Widget* w = activeSprite.get()) w->setAlpha(value_ ? 1.0f : 0.0f);
}

void Toggle::start() { show(); }

void Toggle::setValue(bool on) {
    if (on == value_) return;
    if (on && group != 0) {
        for (Toggle* other : scene::findObjectsOfType<Toggle>()) {
            // Passing false skips the group branch in the callee, so this does not recurse through
            // the group.
            if (other != this && other->group == group) other->setValue(false);
        }
    }
    value_ = on;
    show();
    // Handlers may set other toggles, so the outer one is restored afterwards.
    Toggle* previous = g_currentToggle;
    g_currentToggle = this;
    onChange.execute(attached() ? &object() : nullptr);
    g_currentToggle = previous;
}

void Toggle::onPointerClick() {
    if (group != 0 && value_) return;
    setValue(!value_);
}

void engineDeclareFields_(const Toggle*, detail::FieldSink& sink) {
    sink.add<&Toggle::group>("group");
    sink.add<&Toggle::activeSprite>("activeSprite");
    sink.add<&Toggle::onChange>("onChange");
    sink.add<&Toggle::value_>("value");
}
[[maybe_unused]] static const bool g_toggleFields = detail::registerFields<Toggle>();

}  // namespace engine
