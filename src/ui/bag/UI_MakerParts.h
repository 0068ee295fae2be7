#pragma once

// The crafting screen's small widget helpers, shared by its list and its confirmation panel.

#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetFind.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace UI_MakerParts {

// Only changes: a scroll refills rows every frame and most of what they show stays.
inline std::u16string Decimal(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

// The rows' texts are built in one kept buffer and copied into each label's own storage: a scroll refills a row
// every frame, and building them as new strings costs several heap blocks a row.
inline std::u16string& KeptText() {
    static std::u16string text = [] {
        std::u16string s;
        s.reserve(64);
        return s;
    }();
    text.clear();
    return text;
}
inline void AppendDecimal(std::u16string& out, std::int64_t v) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
    for (const char* c = digits.data(); c != end; ++c) out.push_back(static_cast<char16_t>(*c));
}
// The type mark of an item's kind, formatted once per kind.
inline const std::string& OtherTypeSprite(std::uint16_t itemId) {
    static std::array<std::string, 256> names;
    static std::array<bool, 256> made{};
    const std::uint8_t kind = GFunction::GetKindItem(itemId);
    if (!made[kind]) {
        names[kind] = GFunction::GetOtherSpriteNameByKind(kind, true);
        made[kind] = true;
    }
    return names[kind];
}
// How many of the item the player holds (its first stack); 0 when none.
inline std::int32_t HeldCount(std::uint16_t itemId) {
    return static_cast<std::int32_t>(GFunction::SearchItemInBagByItemID(itemId).ItemCount);
}

}  // namespace UI_MakerParts
