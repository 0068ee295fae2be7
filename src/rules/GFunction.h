#pragma once

#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"

#include <cmath>
#include <cstdint>
#include <string>

// The shared game functions: texts, formulas and the look-ups of the tables. Longer ones are defined in
// rules/GFunction_*.cpp by family.
class GFunction {
public:
    // ---- texts by id; an unknown id gives the empty text ----
    static std::u16string GetCommStr(std::int32_t idKey) {
        const auto it = GData::mCommonStrDic.find(idKey);
        return it != GData::mCommonStrDic.end() ? it->second.textStr : std::u16string();
    }
    static std::u16string GetPackageStr(std::uint16_t strID) {
        const auto it = GData::mPackageStrDic.find(strID);
        return it != GData::mPackageStrDic.end() ? it->second.textStr : std::u16string();
    }

    // ---- formulas and times ----
    // floor(def + 0.2 hp + atk 0.8 (1 + 0.01 critical x 0.01 crtDamage + 0.5 x 0.01 flyDamage)) in single precision.
    static std::int32_t GetCharBattleVal(std::int32_t hp, std::int32_t atk, std::int32_t def, std::int32_t critical,
                                         std::int32_t crtDamage, std::int32_t flyDamage) {
        const float bonus = 1.0f + (0.01f * static_cast<float>(critical)) * (0.01f * static_cast<float>(crtDamage)) +
                            0.5f * (0.01f * static_cast<float>(flyDamage));
        const float value =
            static_cast<float>(def) + 0.2f * static_cast<float>(hp) + static_cast<float>(atk) * 0.8f * bonus;
        return static_cast<std::int32_t>(std::floor(value));
    }
    // "m:ss" below an hour, else "h:mm:ss".
    static std::u16string GetSimpleTime(std::uint32_t timeSec) {
        if (timeSec < 3600) return engine::text::format(u"{0}:{1:D2}", timeSec / 60, timeSec % 60);
        return engine::text::format(u"{0}:{1:D2}:{2:D2}", timeSec / 3600, timeSec % 3600 / 60, timeSec % 60);
    }
    // Real-time seconds since start-up, the base of recovery deadlines; a changed device clock does not move it.
    static double GetRealTimeTotalSecs() { return engine::clock().realtimeSinceStartup(); }

    // ---- the daily purchase counters ----
    // Bought counts of the products 1001 to 2000 back to 0; their times stay.
    static void ClearProductBought() {
        for (auto it = GData::mProductSaveDic.begin(); it != GData::mProductSaveDic.end(); ++it)
            if (it->first > 1000 && it->first <= 2000) it.value().Bought = 0;
    }
    // Exchange counts of the offers 10001 to 20000 back to 0; their times stay.
    static void ClearExchangedNum() {
        for (auto it = GData::mExchangeSaveDic.begin(); it != GData::mExchangeSaveDic.end(); ++it)
            if (it->first > 10000 && it->first <= 20000) it.value().ExchangeNum = 0;
    }

    // Sets (setValue 1 or more) or clears bit bitIdx of the byte; an index outside 0..7 leaves it unchanged.
    static void SetBit0_7(std::uint8_t& byteData, std::int32_t bitIdx, std::int32_t setValue) {
        if (bitIdx < 0 || bitIdx > 7) return;
        const auto mask = static_cast<std::uint8_t>(1u << bitIdx);
        if (setValue >= 1)
            byteData = static_cast<std::uint8_t>(byteData | mask);
        else
            byteData = static_cast<std::uint8_t>(byteData & ~mask);
    }

    // ==== stages, stage maps, stories and exploration maps ====

    // ==== battle modes, battles and AI charts ====

    // ==== characters, owned cards, skills and motions ====

    // ==== equipment, items and crafting ====

    // ==== gacha, store, rewards, missions, guild, facilities, tutorial, home and collection ====
};
