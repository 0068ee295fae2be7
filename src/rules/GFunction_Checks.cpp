// Predicates on materials, first purchases, offers, money events, reward kinds and names the player types.

#include "data/GData.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

// The first stack of the item holds at least need.
bool HoldsAtLeast(std::uint16_t itemID, std::int32_t need) {
    const TItemData stack = GFunction::SearchItemInBagByItemID(itemID);
    return stack.ItemId != 0 && stack.ItemCount >= need;
}

bool IsAlphaNumericChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'@' || c == u'+';
}

}  // namespace

// Every row that names an item is checked, as the forging screen does: a row left empty between two materials
// must not let the later ones count as held.
bool GFunction::ChkWPForgingItem(std::int32_t wpID) {
    const TForgingData recipe = GetForgingData(static_cast<std::uint16_t>(wpID));
    for (const TForgMatData& mat : recipe.materialAy) {
        if (mat.matID == 0) continue;
        if (!HoldsAtLeast(mat.matID, mat.matNum)) return false;
    }
    return true;
}

bool GFunction::ChkBaseWPForgingItem(std::int32_t baseWpID) {
    const auto it = GData::mForgingBaseWpDic.find(static_cast<std::uint16_t>(baseWpID));
    if (it == GData::mForgingBaseWpDic.end()) return false;
    for (std::uint16_t mainWp : it->second)
        if (ChkWPForgingItem(mainWp)) return true;
    return false;
}

bool GFunction::ChkBaseWPForgingLV(std::int32_t baseWpID) {
    const auto it = GData::mForgingBaseWpDic.find(static_cast<std::uint16_t>(baseWpID));
    if (it == GData::mForgingBaseWpDic.end()) return false;
    for (std::uint16_t mainWp : it->second)
        if (ChkWPForgingLV(mainWp)) return true;
    return false;
}

// An item that is not held counts as 0.
bool GFunction::ChkCharEvoItem(std::int32_t charID) {
    const TCharExceed exceed = GetCharExceedData(static_cast<std::uint16_t>(charID));
    for (const TItemComsume& mat : exceed.material) {
        if (mat.itemID == 0) continue;
        if (SearchItemInBagByItemID(mat.itemID).ItemCount < mat.itemNum) return false;
    }
    return true;
}

bool GFunction::ChkCardIsGeneUnlock(std::uint16_t cardID, std::uint16_t cardLv) {
    for (const TGeneUnlockData& g : GData::mGeneUnlockDatas)
        if (g.cardID == cardID) return cardLv >= g.lvLimit && GetBattleCharData(cardID).rareVal > 5;
    return false;
}

bool GFunction::HasFirstCharge() {
    for (std::int32_t bit = 0; bit < 24; ++bit)
        if (GetBit0_n(GData::mFirstChargeSaveAy, bit) == 0) return true;
    return false;
}

bool GFunction::ChkIsPayBagStart(const TPayBag& paybag) {
    if (paybag.buyCount < 1 || paybag.paybagId == 0) return false;
    const auto it = GData::mNowPayBagTime.find(paybag.paybagId);
    return it != GData::mNowPayBagTime.end() && it->second > 0;
}

bool GFunction::ChkIsPointInNewPayBagData(std::uint32_t point) {
    const auto wanted = static_cast<std::uint16_t>(point);
    const std::u16string* productId = nullptr;
    for (const auto& [id, cash] : GData::mCashFlowPlatformDataDic)
        if (cash.Point == wanted) {
            productId = &id;
            break;
        }
    if (!productId) return false;
    for (const auto& [bagId, bag] : GData::mNewPayBagDataDic)
        if (bag.cashflowId == *productId) return true;
    return false;
}

bool GFunction::ChkMoneyEvtOver(std::int32_t evtKind) {
    if (evtKind < 1 || static_cast<std::size_t>(evtKind) > GData::mMoneyEvtItemCntAy.size() ||
        static_cast<std::size_t>(evtKind) > GData::mMoneyEvtDataAy.size())
        return false;
    const auto i = static_cast<std::size_t>(evtKind - 1);
    return GData::mMoneyEvtItemCntAy[i] <= GData::mMoneyEvtDataAy[i].clearMark;
}

// Counted by kind alone: coin, money, player experience, energy charge, friend points, character experience,
// resurrection, VIP points.
bool GFunction::ChkCommItemKindStack(std::int32_t itemKind) {
    static constexpr std::array<std::int32_t, 8> kKinds = {1, 2, 3, 12, 21, 22, 24, 33};
    return std::find(kKinds.begin(), kKinds.end(), itemKind) != kKinds.end();
}

// Counted by kind and id.
bool GFunction::ChkCommItemIDStack(std::int32_t itemKind) {
    static constexpr std::array<std::int32_t, 19> kKinds = {4,  6,  8,  9,  11, 16, 17, 18, 20, 23,
                                                            25, 26, 27, 29, 30, 31, 32, 34, 35};
    return std::find(kKinds.begin(), kKinds.end(), itemKind) != kKinds.end();
}

// The whole text from lenMin to lenMax characters of [a-zA-Z0-9@+]; with lenMin not below lenMax exactly one.
bool GFunction::ChkAlphaNumeric(std::u16string_view chkStr, std::uint16_t lenMin, std::uint16_t lenMax) {
    if (chkStr.empty()) return false;
    for (char16_t c : chkStr)
        if (!IsAlphaNumericChar(c)) return false;
    if (lenMin < lenMax) return chkStr.size() >= lenMin && chkStr.size() <= lenMax;
    return chkStr.size() == 1;
}

bool GFunction::CheckWeaponData(std::int32_t wpID) { return GData::mWeaponDic.contains(wpID); }
