#pragma once

#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The shared game functions: texts, formulas and the look-ups of the tables. Longer ones are defined in
// rules/GFunction_*.cpp by family.
class GFunction {
    // The row under key, or a fresh record when the table lacks it.
    template <class Map, class K>
    static typename Map::mapped_type FindOr(const Map& dic, const K& key) {
        const auto it = dic.find(key);
        return it != dic.end() ? it->second : typename Map::mapped_type{};
    }

public:
    // ---- texts by id; an unknown id gives the empty text ----
    static std::u16string GetCommStr(std::int32_t idKey) {
        const auto it = GData::mCommonStrDic.find(idKey);
        return it != GData::mCommonStrDic.end() ? it->second.textStr.str() : std::u16string();
    }
    static std::u16string GetPackageStr(std::uint16_t strID) {
        const auto it = GData::mPackageStrDic.find(strID);
        return it != GData::mPackageStrDic.end() ? it->second.textStr.str() : std::u16string();
    }

    // ---- app: clock, store page, login chain, accounts (rules/GFunction_App.cpp) ----
    // Advances GData::mGameSec by deltaTime seconds and GData::mGameMSec with it, then the connections'
    // heart-beat checks.
    static void UpdateGameSec(float deltaTime);
    // Message-box callback: opens the store page (web key "GOOGLEPLAY"); a missing address opens nothing.
    static void GoToAppStore(const std::vector<std::int32_t>& unUsed);
    // After login: the login reward chain, ending with the system announcement when one is due.
    static void CheckLoginReward();
    // Signs out of the platform account the saved account name belongs to.
    static void LogOutAccount();
    // The address stored under the key in the web-address list; "" when missing.
    static std::string GetWebUrl(std::string_view key) {
        const auto it = GData::mWebUrlDic.find(std::string(key));
        return it != GData::mWebUrlDic.end() ? it->second : std::string();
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
    // The row for the id; an empty record (not stored) when the table lacks it.
    static const TStageData& GetStageData(std::int32_t stageID);
    // Resource names of the on-demand files: the id in five digits.
    static std::u16string GetStageMapFileName(std::int32_t mapID) { return engine::text::format(u"SMAP{0:D5}", mapID); }
    static std::u16string GetAvgFileName(std::int32_t avgID) { return engine::text::format(u"SAVG{0:D5}", avgID); }
    // "x_y", and "_d" after it for a distance of 1 or more.
    static std::u16string GetKeyStr(std::int32_t posX, std::int32_t posY, std::int32_t posDistance);
    static bool ChkStoryStage(std::int32_t stageID) { return stageID >= 1 && stageID <= 9999; }
    // Story stages below the current one are cleared.
    static bool ChkStoryStageIsClear(std::int32_t stageID) {
        return ChkStoryStage(stageID) && stageID < GData::mNowStoryStageID;
    }
    // The stage's recorded state, -1 when none is stored; map points and other ids read mMapPointState.
    static std::int32_t GetStageState(std::int32_t stageID);
    static bool ChkStageAllClear(std::int32_t stageID);
    // Every loaded map k = 1, 2, ... stands at its saved point, or at 1011 + 10 (k - 1).
    static void SetMapNowPoint();

    // ==== battle modes, battles and AI charts ====
    // The row for the id; a flag-constructed record (full arrays of zeros) when the table lacks it.
    static TBattleData GetBattleData(std::uint16_t battleID) { return FindOr(GData::mBattleDic, battleID); }
    static TAI GetAIData(std::uint16_t aiID) { return FindOr(GData::mAIDic, aiID); }
    static TBattleTalk GetBattleTalkData(std::uint16_t talkID) { return FindOr(GData::mBattleTalkDic, talkID); }

    // ==== characters, owned cards, skills and motions ====
    // Bit bitIdx (0 to 7) of byteData as 0 or 1; -1 for another index.
    static std::int32_t GetBit0_7(std::int32_t byteData, std::int32_t bitIdx) {
        if (bitIdx < 0 || bitIdx > 7) return -1;
        return (byteData >> bitIdx) & 1;
    }
    // BagOrder x 1000 + BagIndex; -1 for the pair (0, 0), which names no card.
    static std::int32_t GetCardIndex(std::uint8_t BagOrder, std::uint8_t BagIndex) {
        const std::int32_t index = BagOrder * 1000 + BagIndex;
        return index == 0 ? -1 : index;
    }
    static TBattleCharData GetBattleCharData(std::uint16_t charID) { return FindOr(GData::mBattleCharDic, charID); }
    static TCharExceed GetCharExceedData(std::uint16_t charID) { return FindOr(GData::mCharExceedDic, charID); }
    static TPlayerLvData GetPlayerUpperLimitData(std::int32_t Level);
    // The stat at a level of the card's rarity on its growth curve, plus the rank bonus, in single precision.
    static std::uint32_t GetCharHp(const TCharAbility& hp, std::int32_t lv, std::int32_t rare, std::uint8_t breakCount);
    static std::uint32_t GetCharAtk(const TCharAbility& atk, std::int32_t lv, std::int32_t rare,
                                    std::uint8_t breakCount) {
        return GetCharHp(atk, lv, rare, breakCount);
    }
    static std::uint32_t GetCharDef(const TCharAbility& def, std::int32_t lv, std::int32_t rare,
                                    std::uint8_t breakCount) {
        return GetCharHp(def, lv, rare, breakCount);
    }
    // The largest bond level the value reaches in the character's bond group; at least 1.
    static std::uint8_t GetCharKizunaLv(std::uint16_t npcID, std::uint16_t kizunaVal);
    static std::uint16_t GetCharKizunaVal(std::uint16_t npcID);
    static std::uint16_t GetCharPicID(std::uint16_t charID) { return GetBattleCharData(charID).picID; }
    static std::uint8_t GetCharModelIdx(std::uint16_t charID) { return GetBattleCharData(charID).modelIdx; }
    // The picture id, and "_" with the model index when that is not 0; "10003" for picture id 0.
    static std::u16string GetCharModelID(std::uint16_t charID);
    static std::u16string GetCharModelName(std::uint16_t charID) {
        const std::u16string id = GetCharModelID(charID);
        return id.empty() ? std::u16string() : u"CM" + id;
    }
    static std::u16string GetCharHeadPicName(std::uint16_t charID) {
        return charID == 0 ? std::u16string(u"CS00000") : u"CS" + GetCharModelID(charID);
    }
    static std::u16string GetAvgCharPicName(std::uint16_t charID) { return u"CBPNG" + GetCharModelID(charID); }
    // The resource index holds "L2D" + the model id; false before the index is there.
    static bool ChkCharacterLive2D(std::uint16_t charID);
    // "L2D" + the model id for a Live2D character, else "CBPNG" / "T2D" + the model id.
    static std::u16string GetCharPicName(std::uint16_t charID);
    static std::u16string GetT2DCharPicName(std::uint16_t charID);
    // "class_00" to "class_06"; "" for any other profession.
    static std::string GetProfessionPic(std::int32_t Profession);
    // The frame of a rarity, with or without its stars.
    static std::string GetRarityFrame(std::int32_t rarityVal, bool showStar);
    static std::string GetCharacterProfessionPic(std::uint16_t charID) {
        return GetProfessionPic(GetBattleCharData(charID).occuType);
    }
    static std::string GetCharacterRarityPic(std::uint16_t charID) {
        return GetRarityFrame(GetBattleCharData(charID).rareVal, true);
    }
    // The player's own name for the player's own character (npc 10001) unless ignoreSelf.
    static std::u16string GetCharName(std::uint16_t charID, bool ignoreSelf);
    static TSkill GetSkillData(std::int32_t skillID);
    static TCharSkillData GetCharSkillDataById(std::int32_t iId) { return FindOr(GData::mCharSkillDataDic, iId); }
    static TGeneUnlockData GetGeneUnlockData(std::uint16_t cardID);
    static TPotentialTableData GetTableData(std::uint8_t groupID);
    static TPotentialNodeData GetNodeData(std::uint8_t groupID, std::uint8_t nodeID);
    // The skills of the unlocked nodes of the potential table in use of the card at charIndex.
    static std::vector<std::uint16_t> GetPotentialSkillIDList(std::int32_t charIndex);
    static std::uint32_t GetPotentialTotalPoint(std::uint16_t charLv) {
        return FindOr(GData::mCharLvDic, charLv).potentialPoint;
    }
    // 2: left and right pieces; 1: a right-hand piece; 0: a left-hand piece (and a missing type).
    static std::uint8_t GetWeaponSkeletonRule(std::uint8_t iType) { return FindOr(GData::mWeaponSkeletonDic, iType); }
    // One owned card as the game server sends it (30 bytes), placed at (Order, Index).
    static TCharacterData SocketGet_CharacterCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index);
    // A potential record (90 bytes), kept at (bagIdx, itemIdx).
    static TCharPotentialData ReceivePotentialData(PacketData& aMsg, std::uint8_t bagIdx, std::uint8_t itemIdx);
    // Another player's table: a name, then three node-state words.
    static TPotentialInfo ReceivePlayerPotentialData(PacketData& aMsg, std::uint16_t cardID);
    // An unlocked table named tableName; word g gives bit i to node i of the card's group g.
    static TPotentialInfo ReceivePlayerPotentialData(std::uint16_t cardID, std::span<const std::uint16_t> aMsg,
                                                     std::u16string tableName);

    // ==== equipment, items and crafting ====
private:
    static std::u16string TextOr(const GData::Dic<std::uint16_t, TTwoTextData>& dic, std::uint16_t key) {
        const auto it = dic.find(key);
        return it != dic.end() ? it->second.textStr1.str() : std::u16string();
    }

public:
    // Table rows by id; an unknown id gives a fresh empty record.
    static TWeapon GetWeaponData(std::int32_t weaponID) { return FindOr(GData::mWeaponDic, weaponID); }
    static TArmor GetArmorData(std::int32_t armorID) { return FindOr(GData::mArmorDic, armorID); }
    static TWeaponEffectData GetWeaponEffectData(std::uint16_t weaponId) {
        return FindOr(GData::mWeaponEffectDic, weaponId);
    }
    static TSuit GetSuitData(std::uint16_t suitID) { return FindOr(GData::mSuitDic, suitID); }
    static TSuitEffect GetSuitEffData(std::uint16_t suitEffID) { return FindOr(GData::mSuitEffDic, suitEffID); }
    static TForgingData GetForgingData(std::uint16_t mainWpID) { return FindOr(GData::mForgingDataDic, mainWpID); }
    static TItem GetItemData(std::int32_t itemID) { return FindOr(GData::mItemDic, itemID); }
    static TMatItem GetMatItemData(std::int32_t itemID) { return FindOr(GData::mMatItemDic, itemID); }
    static TSpItem GetSpItemData(std::int32_t itemID) { return FindOr(GData::mSpItemDic, itemID); }
    static TPlusItem GetPlusItemData(std::int32_t itemID) { return FindOr(GData::mPlusItemDic, itemID); }
    static TTraffic GetTrafficData(std::int32_t itemID) { return FindOr(GData::mTrafficDic, itemID); }
    static TRobItem GetRobItemData(std::int32_t itemID) { return FindOr(GData::mRobItemDic, itemID); }
    static TBeadItem GetBeadItem(std::int32_t itemID) { return FindOr(GData::mBeadItemDic, itemID); }
    // The first owned weapon with that card index; a fresh record when none has it.
    static TWeaponData FindWeaponByIndex(std::int32_t Index);

    // The multiplier of an enhancement level: growable[level - 1] / 100 of the kind's row; 1 for a kind without a
    // row or a level outside 1..10.
    static float GetEquipmentAbleGrow(std::uint8_t growKind, std::uint8_t level);
    // floor(base x growth) of the row; 0 for an unknown piece.
    static std::int32_t GetWeaponLevelUpAtk(std::uint16_t weaponID, std::uint8_t level);
    static std::int32_t GetArmorLevelUpDef(std::uint16_t armorID, std::uint8_t level);
    // The attack order coded in base 3, each digit plus 1.
    static std::array<std::uint8_t, 3> GetWeaponAtkOrderAry(std::uint8_t orderVal) {
        return {static_cast<std::uint8_t>(orderVal / 9 + 1), static_cast<std::uint8_t>(orderVal % 9 / 3 + 1),
                static_cast<std::uint8_t>(orderVal % 3 + 1)};
    }
    // The non-zero attack ids of the weapon's row, in order.
    static std::vector<std::uint8_t> GetWeaponAtkOrderFromID(std::uint16_t weaponID);
    // "g_a_b_c..." with a rewrite of g in effectData: non-zero numbers replace a and b (two digits); the result
    // keeps the first four parts. Any other name comes back unchanged.
    static std::u16string GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData);
    // Neither "" nor "0".
    static bool CheckParticleEffID(std::u16string_view effID) { return !effID.empty() && effID != u"0"; }
    static std::string GetParticleEffName(std::int32_t effID);
    static std::string GetWeaponResName(std::int32_t modelID) { return "WP" + std::to_string(modelID); }
    // "WS" / "AS" + the row's model id (0 for an unknown piece).
    static std::string GetWeaponHeadPicName(std::uint16_t weaponID) {
        return "WS" + std::to_string(GetWeaponData(weaponID).modelID);
    }
    static std::string GetArmorHeadPicName(std::uint16_t armorID) {
        return "AS" + std::to_string(GetArmorData(armorID).modelID);
    }
    // "IS" + the picture id of the row the id names by range; "" for 35000..37499; ids from 50000 are their own
    // picture.
    static std::string GetItemHeadPicName(std::int32_t cardID);
    static std::u16string GetWeaponName(std::int32_t weaponID) {
        return TextOr(GData::mWeaponStrDic, static_cast<std::uint16_t>(weaponID));
    }
    static std::u16string GetArmorName(std::int32_t armorID) {
        return TextOr(GData::mArmorStrDic, static_cast<std::uint16_t>(armorID));
    }
    // The item family by id range: 1 items, 2 materials, 3 special, 4 plus, 5 traffic, 6 (no table), 8 beads,
    // 7 (no table); 0 below 0 and from 50000.
    static std::uint8_t GetKindItem(std::int32_t itemID) {
        if (itemID < 0) return 0;
        if (itemID < 10000) return 1;
        if (itemID < 20000) return 2;
        if (itemID < 25000) return 3;
        if (itemID < 30000) return 4;
        if (itemID < 35000) return 5;
        if (itemID < 37500) return 6;
        if (itemID < 40000) return 8;
        if (itemID < 50000) return 7;
        return 0;
    }

    // ==== gacha, store, rewards, missions, guild, facilities, tutorial, home and collection ====
    // VIP level -> search-team time: for levels in order with times that do not fall, the lowest level of each
    // distinct time (from the last level down). Empty for no levels.
    static GData::Dic<std::uint8_t, std::uint8_t> GetAllSearchTime();
    // The level of a facility kind; an all-zero level for an unknown kind or a level outside its list.
    static TFacilityLevel GetFacilityLevel(std::uint8_t facilityKind, std::int32_t level) {
        const auto it = GData::mFacilityLevelDataDic.find(facilityKind);
        return it != GData::mFacilityLevelDataDic.end() ? it->second.GetLevel(level) : TFacilityLevel{};
    }

    // ---- resources: preload error ----
    // The way back to a safe screen after a failed preload.
    static void PreLoadErrorBack();
};
