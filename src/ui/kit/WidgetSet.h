#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"

#include <string>
#include <string_view>
#include <utility>

// The one way a screen shows, hides, words and paints its widgets. Each skips a widget that is null or already
// destroyed (a layout may lack an optional part, and a row may outlive what it pointed at), so a screen writes
// no null check of its own. The engine's setters do nothing when the value stands already, so a list that refills
// its rows every frame may call these freely.
namespace kit {

inline void SetShown(engine::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}
// A component's own object.
inline void SetShown(engine::Component* part, bool on) {
    if (part) part->object().setActive(on);
}
template <class T>
void SetShown(const engine::Ref<T>& ref, bool on) {
    SetShown(ref.get(), on);
}

inline void SetText(engine::Label* label, std::u16string text) {
    if (label) label->setText(std::move(text));
}
template <class L>
void SetText(const engine::Ref<L>& label, std::u16string text) {
    SetText(label.get(), std::move(text));
}
// The label named `name` anywhere below parent (FindUnder's look-up), when there is one.
inline void SetText(const engine::SceneObject* parent, std::string_view name, std::u16string text) {
    engine::SceneObject* found = parent ? parent->findDescendant(name, true) : nullptr;
    SetText(found ? found->getComponent<engine::Label>() : nullptr, std::move(text));
}

// As SetText, into the label's own storage: for a text built in a kept buffer, so that a row refilled every frame
// costs no heap block.
inline void AssignText(engine::Label* label, std::u16string_view text) {
    if (label) label->assignText(text);
}
template <class L>
void AssignText(const engine::Ref<L>& label, std::u16string_view text) {
    AssignText(label.get(), text);
}

inline void SetSprite(engine::Sprite* sprite, std::string_view name) {
    if (sprite) sprite->setSpriteName(name);
}
template <class S>
void SetSprite(const engine::Ref<S>& sprite, std::string_view name) {
    SetSprite(sprite.get(), name);
}
// The sprite named `name` anywhere below parent, when there is one.
inline void SetSprite(const engine::SceneObject* parent, std::string_view name, std::string_view sprite) {
    engine::SceneObject* found = parent ? parent->findDescendant(name, true) : nullptr;
    SetSprite(found ? found->getComponent<engine::Sprite>() : nullptr, sprite);
}

inline void SetColor(engine::Widget* widget, const engine::Color& color) {
    if (widget) widget->setColor(color);
}
template <class W>
void SetColor(const engine::Ref<W>& widget, const engine::Color& color) {
    SetColor(widget.get(), color);
}

inline void SetAlpha(engine::Widget* widget, float alpha) {
    if (widget) widget->setAlpha(alpha);
}
template <class W>
void SetAlpha(const engine::Ref<W>& widget, float alpha) {
    SetAlpha(widget.get(), alpha);
}

}  // namespace kit
