#pragma once

#include "data/GDataRecords.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The static tables looked up by id, and the formulas on one row (a card's stat at a level, a piece of equipment at
// its enhancement level), for every layer from the store up. The shared game functions (rules/GFunction.h) take
// them over, so a screen writes GFunction::GetWeaponData as before.
class GLookups {
protected:
    // The row under key, or a fresh record when the table lacks it.
    template <class Map, class K>
    static typename Map::mapped_type FindOr(const Map& dic, const K& key) {
        const auto it = dic.find(key);
        return it != dic.end() ? it->second : typename Map::mapped_type{};
    }
    template <class Map, class K>
    static const typename Map::mapped_type& ListOf(const Map& dic, const K& key) {
        static const typename Map::mapped_type kEmpty{};
        const auto it = dic.find(key);
        return it != dic.end() ? it->second : kEmpty;
    }
    template <class Row>
    static Row RowOf(const std::vector<Row>& rows, std::uint8_t oneBased) {
        if (oneBased < 1 || oneBased > rows.size()) return Row{};
        return rows[oneBased - 1u];
    }

public:
    // -- static look-ups by id: a copy of the row, or a fresh record (arrays at their sizes) --
    // An argument wider than the table's key is cut to the key's width first.
    static TLuckyBagData GetLuckyBagData(std::uint16_t luckyBagId);
    static TPackage GetPackageData(std::uint16_t packageID);
    static TRobbery GetRobberyData(std::uint16_t robID);
    static TConnectBattle GetConnectBattleData(std::uint16_t connectID);
    static TDefence GetDefenceData(std::uint16_t defenceID);
    static TSanctuaryData GetSanctuaryData(std::uint16_t sanctuaryID);
    static TChatRoutineData GetMoraleTalkData(std::int32_t groupId);
    // The stored lists themselves (read-only for callers); a shared empty list for an unknown id.
    static const engine::TableVec<TCommItemData>& GetConnectDropData(std::uint16_t connectID);
    static const engine::TableVec<TKizunaData>& GetKizunaDataList(std::uint8_t groupID);
    static const engine::TableVec<TBattleTalkStr>& GetBattleTalkStrData(std::uint16_t talkStrID);
    // Row vipID - 1 of the list of VIP levels; the fresh record for level 0 and for a level past the list.
    static TVip GetVipData(std::uint8_t vipID);
    static TVipLogin GetVipLoginData(std::uint8_t vipID);
    static std::uint16_t GetCharNpcID(std::uint16_t charID) { return GetBattleCharData(charID).npcID; }

    // The row for the id; a flag-constructed record (full arrays of zeros) when the table lacks it.
    static TBattleData GetBattleData(std::uint16_t battleID);
    static TAI GetAIData(std::uint16_t aiID);
    static TBattleTalk GetBattleTalkData(std::uint16_t talkID);

    // -- characters --
    // BagOrder x 1000 + BagIndex; -1 for the pair (0, 0), which names no card.
    static std::int32_t GetCardIndex(std::uint8_t BagOrder, std::uint8_t BagIndex) {
        const std::int32_t index = BagOrder * 1000 + BagIndex;
        return index == 0 ? -1 : index;
    }
    static TBattleCharData GetBattleCharData(std::uint16_t charID);
    static TCharExceed GetCharExceedData(std::uint16_t charID);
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
    // Looked up with the id cut to 16 bits.
    static TCharSkillData GetCharSkillDataById(std::int32_t iId);
    static TPotentialNodeData GetNodeData(std::uint8_t groupID, std::uint8_t nodeID);
    static std::uint32_t GetPotentialTotalPoint(std::uint16_t charLv);
    // 2: left and right pieces; 1: a right-hand piece; 0: a left-hand piece (and a missing type).
    static std::uint8_t GetWeaponSkeletonRule(std::uint8_t iType);
    // floor(def + (0.2 hp + atk m)) with m = ((0.01 critical x 0.01 crtDamage + 1) + 0.01 flyDamage x 0.5) x 0.8, in
    // single precision and in this order.
    static std::int32_t GetCharBattleVal(std::int32_t hp, std::int32_t atk, std::int32_t def, std::int32_t critical,
                                         std::int32_t crtDamage, std::int32_t flyDamage) {
        float m = (static_cast<float>(critical) * 0.01f) * (static_cast<float>(crtDamage) * 0.01f) + 1.0f;
        m = m + (static_cast<float>(flyDamage) * 0.01f) * 0.5f;
        m = m * 0.8f;
        const float s = static_cast<float>(hp) * 0.2f + static_cast<float>(atk) * m;
        const float v = static_cast<float>(def) + s;
        return static_cast<std::int32_t>(std::floor(v));
    }

    // -- equipment and items --
    // Table rows by id; an unknown id gives a fresh empty record.
    static TWeapon GetWeaponData(std::int32_t weaponID);
    static TArmor GetArmorData(std::int32_t armorID);
    static TWeaponEffectData GetWeaponEffectData(std::uint16_t weaponId);
    static TSuit GetSuitData(std::uint16_t suitID);
    static TSuitEffect GetSuitEffData(std::uint16_t suitEffID);
    static TForgingData GetForgingData(std::uint16_t mainWpID);
    static TItem GetItemData(std::int32_t itemID);
    static TMatItem GetMatItemData(std::int32_t itemID);
    static TSpItem GetSpItemData(std::int32_t itemID);
    static TPlusItem GetPlusItemData(std::int32_t itemID);
    static TTraffic GetTrafficData(std::int32_t itemID);
    static TRobItem GetRobItemData(std::int32_t itemID);
    static TBeadItem GetBeadItem(std::int32_t itemID);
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

    // -- tables the store derives from others --
    // VIP level -> search-team time: for levels in order with times that do not fall, the lowest level of each
    // distinct time (from the last level down). Empty for no levels.
    static GData::Dic<std::uint8_t, std::uint8_t> GetAllSearchTime();
    // "x_y", and "_d" after it for a distance of 1 or more.
    static std::u16string GetKeyStr(std::int32_t posX, std::int32_t posY, std::int32_t posDistance);
    // Every loaded map k = 1, 2, ... stands at its saved point, or at 1011 + 10 (k - 1).
    static void SetMapNowPoint();
};
