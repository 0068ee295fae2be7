#pragma once

// The crafting screen's small widget helpers, shared by its list and its confirmation panel.

#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace UI_MakerParts {

inline engine::SceneObject* Find(engine::SceneObject* root, std::string_view name) {
    return root ? SceneObjectUtil::FindChildSceneObjectByName(engine::Ref<engine::SceneObject>(root), name) : nullptr;
}
template <class C>
C* FindComp(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* found = Find(root, name);
    return found ? found->getComponent<C>() : nullptr;
}
// Only changes: a scroll refills rows every frame and most of what they show stays.
inline void SetActive(engine::SceneObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->setActive(on);
}
inline void SetText(engine::Label* label, std::u16string text) {
    if (label && label->text() != text) label->setText(std::move(text));
}
inline void SetSprite(engine::Sprite* sprite, std::string_view name) {
    if (sprite && sprite->spriteName() != name) sprite->setSpriteName(name);
}
inline std::u16string Decimal(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }
// How many of the item the player holds (its first stack); 0 when none.
inline std::int32_t HeldCount(std::uint16_t itemId) {
    return static_cast<std::int32_t>(GFunction::SearchItemInBagByItemID(itemId).ItemCount);
}

}  // namespace UI_MakerParts
