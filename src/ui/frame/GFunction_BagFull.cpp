// The full-bag dialog: buy more room while the store sells it, or go and sell.

#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_Store.h"

namespace GFunction_BagFull_cpp {

struct TBagFullTexts {
    std::int32_t message = 0;
    std::int32_t sellCaption = 0;
    // None means no extra room can be bought for this kind of bag, which leaves the dialog without
    // its expand button.
    EProductType product = EProductType::None;
};

// Weapon and Armor share the caption 15211 but differ in message and product. A kind not listed
// gets the general message 10072 and no product.
TBagFullTexts Texts(EBagType bagType) {
    switch (bagType) {
        case EBagType::Character: return {50196, 15210, EProductType::CharExpand};
        case EBagType::Weapon: return {50197, 15211, EProductType::WeaponExpand};
        case EBagType::Armor: return {50198, 15211, EProductType::EquipExpand};
        default: return {10072, 15211, EProductType::None};
    }
}

// True while the product's store record exists and has purchases left: Bought 4 of MaxNum 5
// passes, 5 of 5 does not. A product without a record counts as not on sale.
bool ExpansionOnSale(EProductType product) {
    if (product == EProductType::None) return false;
    const auto it = GData::mStoreSaveDic.find(static_cast<std::uint16_t>(product));
    return it != GData::mStoreSaveDic.end() && it->second.Bought < it->second.MaxNum;
}

}  // namespace GFunction_BagFull_cpp

// The result tells whether the bag is full, not what the player chose; the choice comes only
// through the callbacks. Neither callback is called from here when the bag has room or showMsg is
// false.
bool GFunction::CheckBagIsFull(EBagType bagType, Action callbackEvent, Action cancelEvent, std::uint16_t itemID,
                               std::int32_t itemCount, bool showMsg) {
    // None is resolved before the check, so that the check, the texts and the sell page all speak
    // of the same bag.
    if (bagType == EBagType::None) bagType = GetFullBagType(0, 1);
    const bool full = ChkBagFullEX(bagType, itemID, itemCount);
    if (!full || !showMsg) return full;
    const GFunction_BagFull_cpp::TBagFullTexts texts = GFunction_BagFull_cpp::Texts(bagType);
    const std::u16string message = GetCommStr(texts.message);
    // Choosing to sell opens the sell page and calls neither callbackEvent nor cancelEvent.
    auto sell = [bagType](const std::vector<std::int32_t>&) { GuideToSell(bagType); };
    auto cancel = [cancelEvent](const std::vector<std::int32_t>&) {
        if (cancelEvent) cancelEvent();
    };
    if (GFunction_BagFull_cpp::ExpansionOnSale(texts.product)) {
        // Both callbacks are handed on to the purchase, held by value so that they do not depend
        // on this call's locals.
        auto expand = [product = texts.product, callbackEvent, cancelEvent](const std::vector<std::int32_t>&) {
            UI_Store::BuyProduct(product, callbackEvent, cancelEvent);
        };
        UI_MsgBox::Inst()->ShowThreeBtnMsg(message, true, GetCommStr(BagTexts::FullExpand),
                                           GetCommStr(texts.sellCaption), GetCommStr(CommonTexts::Decline), sell,
                                           expand, cancel, true, {});
    } else {
        UI_MsgBox::Inst()->ShowTwoBtnMsg(message, true, GetCommStr(CommonTexts::Decline), GetCommStr(texts.sellCaption),
                                         sell, cancel, true, {});
    }
    return true;
}

void GFunction::GuideToSell(EBagType bagType) {
    switch (bagType) {
        case EBagType::Weapon:
        case EBagType::Armor:
        case EBagType::Other: {
            // The three tabs share one sell page, so all are reset, whichever of them is opened
            // below.
            for (const E_BagKind kind :
                 {E_BagKind::EquipmentBag_Atk, E_BagKind::EquipmentBag_Def, E_BagKind::OtherItemBag})
                UI_Bag2::Static_BagHighReset(kind);
            const auto tab = bagType == EBagType::Weapon  ? E_BagKind::EquipmentBag_Atk
                             : bagType == EBagType::Armor ? E_BagKind::EquipmentBag_Def
                                                          : E_BagKind::OtherItemBag;
            // The tab is captured by value, so the opening action stays valid after this function
            // returns.
            UI_MainBottom::Inst()->openLvAPage(
                EPage::BAG_SELL_WAO, [tab] { UI_Bag2::Inst()->Value_Sell_WAO(tab); },
                [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
            break;
        }
        case EBagType::Character:
            UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
            UI_MainBottom::Inst()->openLvAPage(
                EPage::BAG_SELL_CHARACTER, [] { UI_Bag2::Inst()->Value_Sell_Character(); },
                [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
            break;
        // No page opens for the other kinds, None included.
        default: break;
    }
}
