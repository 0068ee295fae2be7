#pragma once

#include "engine/text/Culture.h"

#include <cstdint>
#include <string_view>

// The logged-in player's identity, filled from the game server's login reply. Only the fields read so far.
struct TPlayerLoginInfo {
    std::uint32_t playerID = 0;
    std::uint16_t serverGroupID = 0;
};

// The auto-repeat stage settings, passed by value. A new record has every field zero or false except isShake.
struct TStageRoundSetting {
    bool isOpenRoundMode = false;
    std::uint16_t roundCount = 0;
    bool stopWhenBattleLose = false;
    bool autoRecoverAp = false;
    std::int32_t useRecoverApCount = 0;
    bool autoRebornBattle = false;
    std::int32_t useRebornBattleCount = 0;
    bool isRandomFriend = false;
    // 0 never stop; 1 when one team member reaches the level cap; 2 when all do.
    std::uint8_t stopWhenCharLvMax = 0;
    bool isShake = true;

    bool operator==(const TStageRoundSetting&) const = default;
};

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

    // Read anew by every call that builds a per-player settings key.
    inline static TPlayerLoginInfo mPlayerLoginInfo;
};
