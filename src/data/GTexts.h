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
    static std::u16string GetUIStr(std::int32_t idKey) {
        return TextOrWarn("ui", GData::mUIStrDic, idKey, &TTextData::textStr);
    }
    static std::u16string GetCommStr(std::int32_t idKey) {
        return TextOrWarn("common", GData::mCommonStrDic, idKey, &TTextData::textStr);
    }
    // The common text as a composite format with the arguments.
    template <class... Args>
    static std::u16string GetFormatCommStr(std::int32_t idKey, const Args&... strArgs) {
        const std::u16string text = GetCommStr(idKey);
        if (text.empty()) return text;
        return engine::text::format(text, strArgs...);
    }
    // The common text where the table holds it (valid until the tables load again), for a kept string to be written
    // from; empty, and warned about once, when the row is missing.
    static std::u16string_view CommStrView(std::int32_t idKey) {
        const auto it = GData::mCommonStrDic.find(idKey);
        if (it != GData::mCommonStrDic.end()) return it->second.textStr.view();
        WarnMissingText("common", idKey);
        return {};
    }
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
    static std::u16string GetLive2DTalkStr(std::int32_t iMessageId) {
        return TextOrWarn("talk", GData::mLive2DTalkStrDic, iMessageId, &TTextData::textStr);
    }
    static std::u16string GetActStr(std::int32_t strId) {
        return TextOrWarn("act", GData::mActStrDic, strId, &TTextData::textStr);
    }
    static std::u16string GetGachaStr(std::int32_t strID) {
        return TextOrWarn("gacha", GData::mGachaStrDic, strID, &TTextData::textStr);
    }
    static std::u16string GetCityNameStr(std::uint16_t cityId) {
        return TextOrWarn("city", GData::mCityStrDic, cityId, &TTextUshortIdData::textStr);
    }
    static std::u16string GetStrengthenStr(std::uint16_t npcId) {
        return TextOrWarn("strengthen", GData::mStrengthenStrDic, npcId, &TTextUshortIdData::textStr);
    }
    static std::u16string GetStageNpcTalk(std::uint16_t idKey) {
        return TextOrWarn("stagetalk", GData::mStageNpcTalkStrDic, idKey, &TTextUshortIdData::textStr);
    }
    static std::u16string GetEffectStr(std::uint16_t effID) {
        return TextOrWarn("effect", GData::mEffectStrDic, effID, &TTextUshortIdData::textStr);
    }
    static std::u16string GetPackageStr(std::uint16_t strID) {
        return TextOrWarn("package", GData::mPackageStrDic, strID, &TTextUshortIdData::textStr);
    }
    static std::u16string GetLuckyBagTitleStr(std::uint16_t bagId) {
        return TextOrWarn("luckybag", GData::mLuckyBagStrDic, bagId, &TTextUshortIdData::textStr);
    }
    // Through the defence row's word id.
    static std::u16string GetDefenceStageTitle(std::uint16_t defenceID) {
        return TextOrWarn("defence", GData::mDefenceStrDic, GetDefenceData(defenceID).wordID,
                          &TTextUshortIdData::textStr);
    }
    static TTextUshortIdData GetSystemSayStr(std::uint16_t sysId) { return FindOr(GData::mSystemSayContentDic, sysId); }
    static std::u16string GetChanceEvtTitle(std::uint16_t chanceEvtID) {
        return TextOrWarn("chance", GData::mChanceStrDic, chanceEvtID, &TTwoTextData::textStr1);
    }
    static std::u16string GetChanceEvtContent(std::uint16_t chanceEvtID) {
        return TextOrWarn("chance", GData::mChanceStrDic, chanceEvtID, &TTwoTextData::textStr2);
    }
    static std::u16string GetConnectBattleTitleStr(std::uint16_t connectID) {
        return TextOrWarn("coop", GData::mConnectBattleStrDic, connectID, &TTwoTextData::textStr1);
    }
    static std::u16string GetConnectBattleInfoStr(std::uint16_t connectID) {
        return TextOrWarn("coop", GData::mConnectBattleStrDic, connectID, &TTwoTextData::textStr2);
    }
    // The kind is cut to 16 bits, as the table's keys are.
    static std::u16string GetExchangeName(std::int32_t exchangeKind) {
        return TextOrWarn("exchange", GData::mExchangeNameStrDic, static_cast<std::uint16_t>(exchangeKind),
                          &TTwoTextData::textStr1);
    }
    static std::u16string GetNpcTeamStr(std::uint8_t npcID) {
        return TextOrWarn("npcteam", GData::mNpcTeamStrDic, npcID, &TTextByteIdData::textStr);
    }
    static std::u16string GetCharInfo(std::uint16_t charID) {
        return TextOrWarn("charinfo", GData::mCharStrDic, charID, &TCharStrData::charInfo);
    }
    static TCharStrData GetCharStringData(std::uint16_t npcID) { return FindOr(GData::mCharStrDic, npcID); }
    static std::u16string GetWeaponName(std::int32_t weaponID) {
        return TextOf(GData::mWeaponStrDic, static_cast<std::uint16_t>(weaponID), &TTwoTextData::textStr1);
    }
    static std::u16string GetArmorName(std::int32_t armorID) {
        return TextOf(GData::mArmorStrDic, static_cast<std::uint16_t>(armorID), &TTwoTextData::textStr1);
    }
    static std::u16string GetItemName(std::int32_t itemID) {
        return TextOf(GData::mItemStrDic, static_cast<std::uint16_t>(itemID), &TTwoTextData::textStr1);
    }
    static std::u16string GetItemInfo(std::int32_t itemID) {
        return TextOf(GData::mItemStrDic, static_cast<std::uint16_t>(itemID), &TTwoTextData::textStr2);
    }
    // The player's own name for the player's own character (npc 10001) unless ignoreSelf.
    static std::u16string GetCharName(std::uint16_t charID, bool ignoreSelf);
};
