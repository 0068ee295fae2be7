// Spending coins and crystals: the holdings tests with their shortage dialogs, and the purchase of the game's
// fixed products at the server's price, confirmed by the player and answered by the server.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_Store.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr std::int32_t STR_CRYSTAL_NAME = 2;

namespace GFunction_Purchase_cpp {
// Callers may pass an empty action for an event they don't handle, so it is tested before the
// call.
void Run(const GFunction::Action& action) {
    if (action) action();
}
}  // namespace GFunction_Purchase_cpp

UI_MsgBox::MsgBoxEvt Button(GFunction::Action action) {
    // An empty action becomes a null handler, not a lambda that would call the empty action when
    // the button is pressed.
    if (!action) return nullptr;
    return [action = std::move(action)](const std::vector<std::int32_t>&) { action(); };
}

void TwoButtons(std::u16string msgStr, GFunction::Action yes, GFunction::Action no) {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(std::move(msgStr), Button(std::move(yes)), Button(std::move(no)), true, {});
}

std::u16string CrystalShortText() {
    return GFunction::GetFormatCommStr(ShopTexts::NotEnoughCrystals, GFunction::GetCommStr(STR_CRYSTAL_NAME),
                                       GFunction::GetCommStr(STR_CRYSTAL_NAME));
}

void SendProductRequest(std::uint8_t sub, EProductType productType, std::optional<std::uint32_t> price) {
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint16_t>(productType));
    // Without a price the field is left out altogether, not sent as 0. The price question (sub 13)
    // goes without it and the purchase (sub 14) with it, after the product id.
    if (price) request->Push(*price);
    GFunction::SendAndWait(request, 14, sub, true);
}

void StartWaitTask(GFunction::Action callBack) {
    FrameTaskManager::StartFrameTaskEx(GFunction::WaitForServerResponse(std::move(callBack)));
}

}  // namespace

// Having exactly needNum is enough. A shortage of coins offers no store, unlike one of crystals,
// and cancelEvt runs as soon as ShowOk returns.
bool GFunction::IsCoinEnough(std::uint32_t needNum, Action cancelEvt) {
    if (GData::mRoleData.gameCoin >= needNum) return true;
    UI_MsgBox::ShowOk(ShopTexts::CoinShort);
    GFunction_Purchase_cpp::Run(cancelEvt);
    return false;
}

// True means that enough crystals are held and the purchase was passed on, not that anything was
// bought: the player may still decline. With EProductType::All nothing follows, so callBack does
// not run and the call is a plain test of the holdings.
bool GFunction::IsCrystalEnough(std::uint32_t needNum, Action callBack, Action cancelEvt, Action okEvt,
                                EProductType productType, std::u16string confirmMsg) {
    if (CrystalsHeld() < needNum) {
        ShowOpenStoreMessage(CrystalShortText(), EEntryType::Crystal, std::move(callBack), std::move(cancelEvt),
                             std::move(okEvt));
        return false;
    }
    CheckBuyProduct(needNum, std::move(callBack), std::move(cancelEvt), productType, std::move(confirmMsg));
    return true;
}

bool GFunction::IsCrystalPayEnough(std::uint32_t needNum, Action callBack, Action cancelEvt, Action okEvt,
                                   EProductType productType, std::u16string confirmMsg) {
    // Tests payMoney alone, not CrystalsHeld: with 30 there and 50 needed, the dialog states 30
    // and the result is false. BuyProduct later tests CrystalsHeld against the price.
    if (GData::mRoleData.payMoney < needNum) {
        ShowOpenStoreMessage(GetFormatCommStr(ShopTexts::NotEnoughPaidCrystals, GData::mRoleData.payMoney),
                             EEntryType::Crystal, std::move(callBack), std::move(cancelEvt), std::move(okEvt));
        return false;
    }
    CheckBuyProduct(needNum, std::move(callBack), std::move(cancelEvt), productType, std::move(confirmMsg));
    return true;
}

bool GFunction::IsEquipBlessPotionEnough() {
    if (GData::mRoleData.ticket_EqEnhanceBless != 0) return true;
    ShowOpenStoreMessage(GetCommStr(ShopTexts::NotEnoughBlessings), EEntryType::Shop, nullptr, nullptr, nullptr);
    return false;
}

void GFunction::ShowOpenStoreMessage(std::u16string msgStr, EEntryType entryType, Action callBack, Action cancelEvt,
                                     Action okEvt) {
    TwoButtons(
        std::move(msgStr),
        [entryType, callBack = std::move(callBack), okEvt = std::move(okEvt)] {
            GFunction_Purchase_cpp::Run(okEvt);
            UI_Store::OpenStore(entryType, callBack);
        },
        std::move(cancelEvt));
}

void GFunction::CheckBuyProduct(std::uint32_t needNum, Action callBack, Action cancelEvt, EProductType productType,
                                std::u16string confirmMsg) {
    // Returns without running either action, whereas BuyStoreProduct runs cancelEvt in the same
    // case.
    if (productType == EProductType::All) return;
    // Captured by value, because the lambda may run only after the server's answer. A needNum of 0
    // makes ConfirmBuyProduct take the stored price.
    CheckAskProduct(productType, [=] { ConfirmBuyProduct(productType, callBack, cancelEvt, confirmMsg, needNum); });
}

void GFunction::BuyStoreProduct(EProductType productType, std::u16string confirmMsg, Action callBack,
                                Action cancelEvt) {
    if (productType == EProductType::All) {
        GFunction_Purchase_cpp::Run(cancelEvt);
        return;
    }
    // The 0 asks ConfirmBuyProduct to use the price the server gave.
    CheckAskProduct(productType, [=] { ConfirmBuyProduct(productType, callBack, cancelEvt, confirmMsg, 0); });
}

// With the price already stored, callBack runs inside this call; otherwise it runs from the wait
// task, so callers must cope with both orders.
void GFunction::CheckAskProduct(EProductType productType, Action callBack) {
    if (HasStoreSave(productType)) {
        GFunction_Purchase_cpp::Run(callBack);
        return;
    }
    AskProduct(productType, std::move(callBack));
}

void GFunction::AskProduct(EProductType productType, Action callBack) {
    SendProductRequest(13, productType, std::nullopt);
    // Without a callback the question is still sent, but no wait task is started.
    if (callBack) StartWaitTask(std::move(callBack));
}

void GFunction::ConfirmBuyProduct(EProductType productType, Action callBack, Action cancelEvt,
                                  std::u16string confirmMsg, std::uint32_t productPrice) {
    std::uint32_t price = productPrice;
    if (price == 0) {
        // Tested again although CheckAskProduct came first, because the wait also ends, and runs
        // this step, when no price was stored.
        if (!HasStoreSave(productType)) {
            // Buying at a price the server never stated would ask for the product at price 0.
            engine::logf(engine::LogLevel::Error, "GFunction",
                         "the price of product {} never arrived; nothing is bought", static_cast<int>(productType));
            UI_MsgBox::ShowOk(ShopTexts::PayFailed);
            GFunction_Purchase_cpp::Run(cancelEvt);
            return;
        }
        price = GetStoreSave(productType).Price;
    }
    // An empty message means no confirmation: the purchase goes ahead at once.
    if (confirmMsg.empty()) {
        BuyProduct(productType, price, std::move(callBack), std::move(cancelEvt));
        return;
    }
    // cancelEvt is copied, not moved, because the lambda captures it in the same call and the
    // order in which arguments are evaluated is not fixed.
    TwoButtons(
        std::move(confirmMsg), [=] { BuyProduct(productType, price, callBack, cancelEvt); }, cancelEvt);
}

void GFunction::BuyProduct(EProductType productType, std::uint32_t productPrice, Action callBack, Action cancelEvt) {
    // Needed even after IsCrystalEnough: the holdings may have changed while the dialog was open,
    // and BuyStoreProduct gets here without any earlier test. Holding exactly the price is enough.
    if (CrystalsHeld() < productPrice) {
        TwoButtons(
            CrystalShortText(), [callBack] { UI_Store::OpenStore(EEntryType::Crystal, callBack); },
            std::move(cancelEvt));
        return;
    }
    // The price goes along with the product id. From here on cancelEvt is no longer used; a
    // refusal also ends in callBack.
    SendProductRequest(14, productType, productPrice);
    // The callback runs once the wait has ended, whatever it ended with (accepted, refused, timed out, cut off):
    // the answer's handler has applied what the server said, and the caller reads the refreshed state from the
    // store rather than assuming success.
    StartWaitTask(std::move(callBack));
}

std::u16string GFunction::GetEntryTitle(EEntryType entryType) {
    switch (entryType) {
        case EEntryType::Prestige: return GetCommStr(ShopTexts::EntryPrestige);
        case EEntryType::Shop: return GetCommStr(ShopTexts::EntryShop);
        // Shares the title of Menu; kinds not listed here get an empty title.
        case EEntryType::Exchange:
        case EEntryType::Menu: return GetCommStr(ShopTexts::EntryMenu);
        case EEntryType::Crystal: return GetCommStr(STR_CRYSTAL_NAME);
        default: return {};
    }
}

TStoreData GFunction::GetStoreData(std::uint16_t productID) { return FindOr(GData::mStoreDataDic, productID); }

std::u16string GFunction::GetProductName(std::uint16_t productID) {
    return TextOf(GData::mStoreStrDic, productID, &TTwoTextData::textStr1);
}

std::int32_t GFunction::GetPrestigeAvailableNum(std::uint16_t prestigeID, std::int32_t vipRank) {
    const auto it = GData::mPrestigeDataDic.find(prestigeID);
    // Ranks below 1 must stop here, as the index below would otherwise be negative and turn into a
    // huge std::size_t.
    if (it == GData::mPrestigeDataDic.end() || vipRank < 1) return 0;
    // Ranks 1 to 15 map to entries 0 to 14 and higher ones share the last: rank 20 is cut to 15
    // and reads entry 14.
    return it->second.QuantityAy[static_cast<std::size_t>(std::min(vipRank, 15) - 1)];
}

// Tells whether the server's price has been stored, which is why ConfirmBuyProduct asks this
// before it reads Price from GetStoreSave.
bool GFunction::HasStoreSave(EProductType type) {
    return GData::mStoreSaveDic.contains(static_cast<std::uint16_t>(type));
}

TStoreSave GFunction::GetStoreSave(EProductType type) {
    return FindOr(GData::mStoreSaveDic, static_cast<std::uint16_t>(type));
}
