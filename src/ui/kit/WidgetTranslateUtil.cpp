#include "ui/kit/WidgetTranslateUtil.h"

#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <limits>
#include <vector>

std::u16string WidgetTranslateUtil::Translate(std::u16string_view needTranslate) {
    const std::size_t n = needTranslate.size();
    if (n <= 2 || needTranslate.front() != u'@' || needTranslate.back() != u'@') return std::u16string(needTranslate);
    // An unsigned decimal that fits 32 bits; anything else (a sign, a letter, an overflow) is not an id.
    std::uint64_t value = 0;
    for (char16_t c : needTranslate.substr(1, n - 2)) {
        if (c < u'0' || c > u'9') return std::u16string(needTranslate);
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::u16string(needTranslate);
    }
    // The table's keys are signed 32-bit; ids past their range are simply not in it.
    return GFunction::GetUIStr(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

void WidgetTranslateUtil::TranslateLabel(std::span<engine::Label* const> labels) {
    for (engine::Label* label : labels) {
        if (label) label->setText(Translate(label->text()));
    }
}

void WidgetTranslateUtil::awake() {
    const std::vector<engine::Label*> labels = engine::scene::findObjectsOfType<engine::Label>();
    TranslateLabel(labels);
}
