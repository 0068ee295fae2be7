// Predicates on materials, first purchases, offers, money events, reward kinds and names the player types.

#include "data/GData.h"
#include "rules/GFunction.h"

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

bool GFunction::ChkWPForgingItem(std::int32_t wpID) {
    const TForgingData recipe = GetForgingData(static_cast<std::uint16_t>(wpID));
    for (const TForgMatData& mat : recipe.materialAy) {
        if (mat.matID == 0) break;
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

bool GFunction::ChkCommItemKindStack(std::int32_t itemKind) {
    switch (itemKind) {
        case 1:
        case 2:
        case 3:
        case 12:
        case 21:
        case 22:
        case 24:
        case 33:
            return true;
        default:
            return false;
    }
}

bool GFunction::ChkCommItemIDStack(std::int32_t itemKind) {
    switch (itemKind) {
        case 4:
        case 6:
        case 8:
        case 9:
        case 11:
        case 16:
        case 17:
        case 18:
        case 20:
        case 23:
        case 25:
        case 26:
        case 27:
        case 29:
        case 30:
        case 31:
        case 32:
        case 34:
        case 35:
            return true;
        default:
            return false;
    }
}

// The whole text from lenMin to lenMax characters of [a-zA-Z0-9@+]; with lenMin not below lenMax exactly one.
bool GFunction::ChkAlphaNumeric(std::u16string_view chkStr, std::uint16_t lenMin, std::uint16_t lenMax) {
    if (chkStr.empty()) return false;
    for (char16_t c : chkStr)
        if (!IsAlphaNumericChar(c)) return false;
    if (lenMin < lenMax) return chkStr.size() >= lenMin && chkStr.size() <= lenMax;
    return chkStr.size() == 1;
}
