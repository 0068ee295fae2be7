// The static tables' rows by id and the formulas on one row.

#include "data/GLookups.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// A rarity outside the level tables, or a level below the rarity's lowest, counts as the curve's start, so that no
// table value turns the power into NaN or a negative stat.
std::uint32_t GLookups::GetCharHp(const TCharAbility& hp, std::int32_t lv, std::int32_t rare, std::uint8_t breakCount) {
    // The result is base + (max - base) * ratio^(power / 10) + breakCount * breakBonus, rounded
    // down. With base 100, max 500, power 10, two breaks of 20 each and a level halfway up the
    // range, that is 100 + 400 * 0.5 + 40 = 340.
    float ratio = 0.0f;
    if (rare >= 1 && rare <= static_cast<std::int32_t>(GConst::LV_MIN.size())) {
        const auto lvMin = static_cast<float>(GConst::LV_MIN[static_cast<std::size_t>(rare - 1)]);
        const auto lvMax = static_cast<float>(GConst::LV_MAX[static_cast<std::size_t>(rare - 1)]);
        // Equal bounds would divide by zero, so the ratio then stays 0. A level above the maximum
        // is not capped: with bounds 1 and 11, level 16 gives 1.5 and carries on past maxNum.
        if (lvMax > lvMin) ratio = (static_cast<float>(lv) - lvMin) / (lvMax - lvMin);
    }
    // Written as a negated test so that NaN is caught as well. A negative ratio raised to a
    // fractional power would be NaN.
    if (!(ratio > 0.0f)) ratio = 0.0f;
    const float base = static_cast<float>(hp.baseNum);
    const float span = static_cast<float>(hp.maxNum) - base;
    // The power is stored in tenths: 15 means an exponent of 1.5. With power 0 the curve is 1 even
    // at ratio 0, because std::pow(0, 0) is 1, so the stat is maxNum from the start.
    const float curve = std::pow(ratio, static_cast<float>(hp.power) * 0.1f);
    const float value = base + span * curve + static_cast<float>(breakCount) * static_cast<float>(hp.breakBonus);
    const float floored = std::floor(value);
    if (!(floored > 0.0f)) return 0;
    // 4294967296 is 2^32, the first value too large for the result. Converting a float outside the
    // target's range is undefined, so both ends are handled before the cast.
    if (floored >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(floored);
}

// Takes the highest level whose threshold is reached, so the order of the steps does not matter.
// With level 2 at 100 and level 3 at 300, a value of 250 gives 2. A character without collection
// info or without steps has level 1.
std::uint8_t GLookups::GetCharKizunaLv(std::uint16_t npcID, std::uint16_t kizunaVal) {
    std::uint8_t lv = 1;
    const auto info = GData::mCardCollectInfoDic.find(npcID);
    if (info == GData::mCardCollectInfoDic.end()) return lv;
    const auto steps = GData::mKizunaDataDic.find(info->second.kizunaGrp);
    if (steps == GData::mKizunaDataDic.end()) return lv;
    for (const TKizunaData& step : steps->second)
        if (step.kizunaVal <= kizunaVal && step.kizunaLv > lv) lv = step.kizunaLv;
    return lv;
}

// The bond values are part of the player's collection state, which its own family keeps; until it lands every
// character counts as having no bond yet.
std::uint16_t GLookups::GetCharKizunaVal(std::uint16_t) { return 0; }

// The first row with the group id decides: if it lacks the node, the result is an empty record,
// and later rows of the same group are not searched.
TPotentialNodeData GLookups::GetNodeData(std::uint8_t groupID, std::uint8_t nodeID) {
    for (const TPotentialTableData& t : GData::mPotentialTableList) {
        if (t.groupID != groupID) continue;
        for (const TPotentialNodeData& n : t.potentialDatas)
            if (n.nodeID == nodeID) return n;
        return {};
    }
    return {};
}

// The table holds percentages, with level 1 at index 0: an entry of 125 gives 1.25. An unknown
// kind or a level outside the list gives 1.0, which leaves the base stat as it is.
float GLookups::GetEquipmentAbleGrow(std::uint8_t growKind, std::uint8_t level) {
    const auto it = GData::mEquipmentAbleGrow.find(growKind);
    if (it == GData::mEquipmentAbleGrow.end() || level < 1 || level > it->second.growable.size()) return 1.0f;
    return static_cast<float>(it->second.growable[level - 1u]) / 100.0f;
}

// Rounded down: a base of 33 at 150 percent gives 49. An unknown weapon gives 0, but a known one
// without a growth entry keeps its base attack.
std::int32_t GLookups::GetWeaponLevelUpAtk(std::uint16_t weaponID, std::uint8_t level) {
    const auto it = GData::mWeaponDic.find(weaponID);
    if (it == GData::mWeaponDic.end()) return 0;
    const float grow = GetEquipmentAbleGrow(it->second.powerUpGrowKind, level);
    return static_cast<std::int32_t>(std::floor(static_cast<float>(it->second.baseAtk) * grow));
}

// The same steps as for weapons, on baseDef; both kinds of equipment take their growth from the
// one table.
std::int32_t GLookups::GetArmorLevelUpDef(std::uint16_t armorID, std::uint8_t level) {
    const auto it = GData::mArmorDic.find(armorID);
    if (it == GData::mArmorDic.end()) return 0;
    const float grow = GetEquipmentAbleGrow(it->second.powerUpGrowKind, level);
    return static_cast<std::int32_t>(std::floor(static_cast<float>(it->second.baseDef) * grow));
}

std::vector<std::uint8_t> GLookups::GetWeaponAtkOrderFromID(std::uint16_t weaponID) {
    std::vector<std::uint8_t> out;
    const auto it = GData::mWeaponDic.find(weaponID);
    if (it == GData::mWeaponDic.end()) return out;
    // An id of 0 marks an unused slot and is skipped; the rest keep their slot order, so 3, 0, 5
    // gives 3, 5.
    for (std::uint8_t id : it->second.atkID)
        if (id != 0) out.push_back(id);
    return out;
}

// Pairs each distinct search time with the lowest VIP level of its run, walking from the last row
// to the first. Levels 0 to 4 with the times 1, 1, 2, 2, 3 give 4:3, 2:2 and 0:1.
GData::Dic<std::uint8_t, std::uint8_t> GLookups::GetAllSearchTime() {
    GData::Dic<std::uint8_t, std::uint8_t> out;
    const std::vector<TVip>& levels = GData::mVipDataList;
    // back() and front() below need at least one row.
    if (levels.empty()) return out;
    // Both the level and the time must be new. If a time comes back in a lower run, the pair from
    // the higher run stays: the times 5, 7, 5 for levels 0 to 2 give only 2:5 and 1:7.
    const auto absent = [&out](std::uint8_t level, std::uint8_t time) {
        return !out.contains(level) &&
               std::none_of(out.begin(), out.end(), [time](const auto& entry) { return entry.second == time; });
    };
    std::uint8_t curLevel = levels.back().vipID;
    std::uint8_t curTime = levels.back().searchTime;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        // A run is stored only when the time changes, so the run that reaches the first row is
        // still open after the loop and is added from that row.
        if (it->searchTime != curTime) {
            if (absent(curLevel, curTime)) out.emplace(curLevel, curTime);
            curLevel = it->vipID;
            curTime = it->searchTime;
        } else if (it->vipID < curLevel) {
            curLevel = it->vipID;
        }
    }
    if (absent(levels.front().vipID, levels.front().searchTime))
        out.emplace(levels.front().vipID, levels.front().searchTime);
    return out;
}

// Position 3, 7 gives "3_7", and with distance 2 "3_7_2"; a distance below 1 is left out. The key
// is plain ASCII, so it can be widened character by character.
std::u16string GLookups::GetKeyStr(std::int32_t posX, std::int32_t posY, std::int32_t posDistance) {
    std::string key = std::to_string(posX) + "_" + std::to_string(posY);
    if (posDistance >= 1) key += "_" + std::to_string(posDistance);
    return std::u16string(key.begin(), key.end());
}

void GLookups::SetMapNowPoint() {
    const std::size_t count = GData::mMapDic.size();
    // Map ids are expected to run from 1 to the number of maps; a gap is skipped. The bound of 255
    // keeps the cast from wrapping 256 to 0.
    for (std::size_t k = 1; k <= count && k <= 255; ++k) {
        const auto id = static_cast<std::uint8_t>(k);
        auto it = GData::mMapDic.find(id);
        if (it == GData::mMapDic.end()) continue;
        // Without an engine (tools, the fuzz target) there are no settings: every map starts at its first point.
        const std::int32_t saved = engine::hasEngine() ? GPlayerPrefs::GetPointId(id) : 0;
        // A saved 0 means no saved point. The first point goes up by 10 per map: 1011 for map 1,
        // 1031 for map 3.
        const std::int32_t point = saved != 0 ? saved : 1011 + 10 * (static_cast<std::int32_t>(k) - 1);
        it.value().SetNowPointId(static_cast<std::uint16_t>(point));
    }
}

TLuckyBagData GLookups::GetLuckyBagData(std::uint16_t luckyBagId) { return FindOr(GData::mLuckyBagDic, luckyBagId); }

TPackage GLookups::GetPackageData(std::uint16_t packageID) { return FindOr(GData::mPackageDic, packageID); }

TRobbery GLookups::GetRobberyData(std::uint16_t robID) { return FindOr(GData::mRobberyDic, robID); }

TConnectBattle GLookups::GetConnectBattleData(std::uint16_t connectID) {
    return FindOr(GData::mConnectBattleDic, connectID);
}

TDefence GLookups::GetDefenceData(std::uint16_t defenceID) { return FindOr(GData::mDefenceDic, defenceID); }

TSanctuaryData GLookups::GetSanctuaryData(std::uint16_t sanctuaryID) {
    return FindOr(GData::mSanctuaryDic, sanctuaryID);
}

TChatRoutineData GLookups::GetMoraleTalkData(std::int32_t groupId) {
    return FindOr(GData::mMoraleRoutineDataDic, groupId);
}

// The list getters hand out a reference where the row getters return a copy, so the result must
// not be used after the table behind it is cleared or refilled.
const engine::TableVec<TCommItemData>& GLookups::GetConnectDropData(std::uint16_t connectID) {
    return ListOf(GData::mConnectDropDic, connectID);
}

const engine::TableVec<TKizunaData>& GLookups::GetKizunaDataList(std::uint8_t groupID) {
    return ListOf(GData::mKizunaDataDic, groupID);
}

const engine::TableVec<TBattleTalkStr>& GLookups::GetBattleTalkStrData(std::uint16_t talkStrID) {
    return ListOf(GData::mBattleTalkStrDic, talkStrID);
}

TVip GLookups::GetVipData(std::uint8_t vipID) { return RowOf(GData::mVipDataList, vipID); }

TVipLogin GLookups::GetVipLoginData(std::uint8_t vipID) { return RowOf(GData::mVipLoginDataList, vipID); }

TBattleData GLookups::GetBattleData(std::uint16_t battleID) { return FindOr(GData::mBattleDic, battleID); }

TAI GLookups::GetAIData(std::uint16_t aiID) { return FindOr(GData::mAIDic, aiID); }

TBattleTalk GLookups::GetBattleTalkData(std::uint16_t talkID) { return FindOr(GData::mBattleTalkDic, talkID); }

TBattleCharData GLookups::GetBattleCharData(std::uint16_t charID) { return FindOr(GData::mBattleCharDic, charID); }

TCharExceed GLookups::GetCharExceedData(std::uint16_t charID) { return FindOr(GData::mCharExceedDic, charID); }

// The id is cut to its low 16 bits before the lookup: 65537 finds row 1, and -1 looks for 65535.
TCharSkillData GLookups::GetCharSkillDataById(std::int32_t iId) {
    return FindOr(GData::mCharSkillDataDic, static_cast<std::int32_t>(static_cast<std::uint16_t>(iId)));
}

std::uint32_t GLookups::GetPotentialTotalPoint(std::uint16_t charLv) {
    return FindOr(GData::mCharLvDic, charLv).potentialPoint;
}

std::uint8_t GLookups::GetWeaponSkeletonRule(std::uint8_t iType) { return FindOr(GData::mWeaponSkeletonDic, iType); }

// The 32-bit id goes to the lookup unchanged, without the cut that GetCharSkillDataById makes.
TWeapon GLookups::GetWeaponData(std::int32_t weaponID) { return FindOr(GData::mWeaponDic, weaponID); }

TArmor GLookups::GetArmorData(std::int32_t armorID) { return FindOr(GData::mArmorDic, armorID); }

TWeaponEffectData GLookups::GetWeaponEffectData(std::uint16_t weaponId) {
    return FindOr(GData::mWeaponEffectDic, weaponId);
}

TSuit GLookups::GetSuitData(std::uint16_t suitID) { return FindOr(GData::mSuitDic, suitID); }

TSuitEffect GLookups::GetSuitEffData(std::uint16_t suitEffID) { return FindOr(GData::mSuitEffDic, suitEffID); }

TForgingData GLookups::GetForgingData(std::uint16_t mainWpID) { return FindOr(GData::mForgingDataDic, mainWpID); }

// This getter and the item getters below each search one table only, so the caller must already
// know which kind of item the id belongs to.
TItem GLookups::GetItemData(std::int32_t itemID) { return FindOr(GData::mItemDic, itemID); }

TMatItem GLookups::GetMatItemData(std::int32_t itemID) { return FindOr(GData::mMatItemDic, itemID); }

TSpItem GLookups::GetSpItemData(std::int32_t itemID) { return FindOr(GData::mSpItemDic, itemID); }

TPlusItem GLookups::GetPlusItemData(std::int32_t itemID) { return FindOr(GData::mPlusItemDic, itemID); }

TTraffic GLookups::GetTrafficData(std::int32_t itemID) { return FindOr(GData::mTrafficDic, itemID); }

TRobItem GLookups::GetRobItemData(std::int32_t itemID) { return FindOr(GData::mRobItemDic, itemID); }

TBeadItem GLookups::GetBeadItem(std::int32_t itemID) { return FindOr(GData::mBeadItemDic, itemID); }
