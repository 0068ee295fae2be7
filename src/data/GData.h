#pragma once

#include "engine/text/Culture.h"

#include <string_view>

// The global store of the game. Only the members that the app frame reads so far.
class GData {
public:
    // Whether two runs of text compare equal under the flags.
    using CompareInfo = bool (*)(std::u16string_view, std::u16string_view, engine::text::CompareOptions);

    // The culture comparer; null until InitData sets it (to engine::text::equals). Readers fall back to
    // engine::text::equals while it is null.
    inline static CompareInfo mCompareInfo = nullptr;
    // Ignore case, kana type and width (25); every caller of StringUtil::Include and StringUtil::Replace passes it.
    inline static engine::text::CompareOptions mCompareOpt = engine::text::CompareOptions::IgnoreCase |
                                                             engine::text::CompareOptions::IgnoreKanaType |
                                                             engine::text::CompareOptions::IgnoreWidth;
};
