#pragma once

#include "data/GLookups.h"
#include "engine/text/Format.h"

#include <cstdint>
#include <string>
#include <string_view>

// Texts by id from the downloaded text tables and the names tables, for every layer from the store up. The shared
// game functions (rules/GFunction.h) take them over, so a screen writes GFunction::GetCommStr as before.
class GTexts : public GLookups {
protected:
    // One text field of the row under key; "" when the table lacks it.
    template <class Map, class K, class Field>
    static std::u16string TextOf(const Map& dic, const K& key, Field Map::mapped_type::*field) {
        const auto it = dic.find(key);
        return it != dic.end() ? (it->second.*field).str() : std::u16string();
    }
    // The same for the text tables the screens read their words from: a missing row is logged once per table and
    // id as "text <table> <id> missing", so that a screen asking for a text nobody wrote is noticed.
    template <class Map, class K, class Field>
    static std::u16string TextOrWarn(std::string_view table, const Map& dic, const K& key,
                                     Field Map::mapped_type::*field) {
        const auto it = dic.find(key);
        if (it != dic.end()) return (it->second.*field).str();
        WarnMissingText(table, static_cast<std::int64_t>(key));
        return {};
    }
    static void WarnMissingText(std::string_view table, std::int64_t id);

public:
    static std::u16string GetUIStr(std::int32_t idKey);
    static std::u16string GetCommStr(std::int32_t idKey);
    // The common text as a composite format with the arguments.
    template <class... Args>
    static std::u16string GetFormatCommStr(std::int32_t idKey, const Args&... strArgs) {
        const std::u16string text = GetCommStr(idKey);
        if (text.empty()) return text;
        return engine::text::format(text, strArgs...);
    }
    // The common text where the table holds it (valid until the tables load again), for a kept string to be written
    // from; empty, and warned about once, when the row is missing.
    static std::u16string_view CommStrView(std::int32_t idKey);
    // The same two written over a kept string, for a label that counts: no heap block once the string has grown.
    static void WriteCommStr(std::u16string& out, std::int32_t idKey) { out.assign(CommStrView(idKey)); }
    template <class... Args>
    static void WriteFormatCommStr(std::u16string& out, std::int32_t idKey, const Args&... strArgs) {
        const std::u16string_view text = CommStrView(idKey);
        if (text.empty()) {
            out.clear();
            return;
        }
        engine::text::formatInto(out, text, strArgs...);
    }
    static std::u16string GetLive2DTalkStr(std::int32_t iMessageId);
    static std::u16string GetActStr(std::int32_t strId);
    static std::u16string GetGachaStr(std::int32_t strID);
    static std::u16string GetCityNameStr(std::uint16_t cityId);
    static std::u16string GetStrengthenStr(std::uint16_t npcId);
    static std::u16string GetStageNpcTalk(std::uint16_t idKey);
    static std::u16string GetEffectStr(std::uint16_t effID);
    static std::u16string GetPackageStr(std::uint16_t strID);
    static std::u16string GetLuckyBagTitleStr(std::uint16_t bagId);
    // Through the defence row's word id.
    static std::u16string GetDefenceStageTitle(std::uint16_t defenceID);
    static TTextUshortIdData GetSystemSayStr(std::uint16_t sysId);
    static std::u16string GetChanceEvtTitle(std::uint16_t chanceEvtID);
    static std::u16string GetChanceEvtContent(std::uint16_t chanceEvtID);
    static std::u16string GetConnectBattleTitleStr(std::uint16_t connectID);
    static std::u16string GetConnectBattleInfoStr(std::uint16_t connectID);
    // The kind is cut to 16 bits, as the table's keys are.
    static std::u16string GetExchangeName(std::int32_t exchangeKind);
    static std::u16string GetNpcTeamStr(std::uint8_t npcID);
    static std::u16string GetCharInfo(std::uint16_t charID);
    static TCharStrData GetCharStringData(std::uint16_t npcID);
    static std::u16string GetWeaponName(std::int32_t weaponID);
    static std::u16string GetArmorName(std::int32_t armorID);
    static std::u16string GetItemName(std::int32_t itemID);
    static std::u16string GetItemInfo(std::int32_t itemID);
    // The player's own name for the player's own character (npc 10001) unless ignoreSelf.
    static std::u16string GetCharName(std::uint16_t charID, bool ignoreSelf);
};
