/*
 * Takes a store purchase from the product list to a credited receipt. The handlers set by SetEvent
 * turn the store's inventory into the product list, and a successful purchase is saved to a
 * receipt file before it is posted to the billing server. Acceptance there consumes the purchase
 * at the store, while the file stays until CreditAnswered hears of the game server's credit. A
 * file still on disk takes precedence over a new purchase: BuyProduct sends it again instead.
 * PluginInit comes first, because products arrive only through the events it sets up.
 */
#include "platform/GoogleCashFlow.h"

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/text/Utf.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace GoogleCashFlow_cpp {

constexpr std::string_view kLogName = "GoogleCashFlow";
constexpr std::uint8_t kSubscriptionsUnsupported = 15;  // ErrorState_4
constexpr std::uint8_t kForeignReceipt = 12;            // ErrorState_1
constexpr std::uint8_t kStatusVerified = 17;            // OrderState_1

engine::device::BillingService& Billing() { return engine::device::device().billing(); }

}  // namespace GoogleCashFlow_cpp

std::string GoogleCashFlow::ReceiptFileName(std::uint32_t playerID, std::int32_t dbID, std::int32_t gsID) {
    // "GoogleReceiptInfo_<player>_<server group>_<game server>.text"
    std::string name(RECEIPT_FILE_NAME);
    // The ids go in before the extension: player 7, group 1, server 3 give
    // "GoogleReceiptInfo_7_1_3.text". The constant has to keep a dot, since without one the last
    // substr would throw.
    const std::size_t dot = name.rfind('.');
    return name.substr(0, dot) + "_" + std::to_string(playerID) + "_" + std::to_string(dbID) + "_" +
           std::to_string(gsID) + name.substr(dot);
}

// Built from the login of the moment, so the result changes with the player. Code that handles a
// later answer therefore carries the file name along instead of asking here again.
std::string GoogleCashFlow::ReceiptFileName() {
    return ReceiptFileName(GData::mPlayerLoginInfo.playerID, GData::mPlayerLoginInfo.serverGroupID,
                           GPlayerPrefs::GSNo());
}

std::int32_t GoogleCashFlow::PriceOf(std::int64_t priceMicros) {
    // Micro-units are millionths, so 4990000 becomes 4.99 and is shown as 5. The result is for
    // display; the purchase itself names only the product id.
    const float price = std::nearbyint(static_cast<float>(priceMicros) * 0.000001f);
    // A price no whole number of the currency can hold is not shown as one.
    if (!std::isfinite(price) || price < static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
        price >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    // The largest int32 becomes 2147483648 as a float, one more than the type holds, so the test
    // above needs >= and not > to keep this cast in range.
    return static_cast<std::int32_t>(price);
}

// ---- start and product list -------------------------------------------------------------------------------------

void GoogleCashFlow::PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) {
    PluginInitData(std::move(productIDs));
    // The handlers are in place before init, so that whatever init reports finds them.
    // BillingSupportedEvent is the one that starts the product query.
    SetEvent();
    GoogleCashFlow_cpp::Billing().init(engine::text::toUtf8(publicKey));
}

// The handlers capture a bare this, so they have to be cleared with ClearEvent before the object
// goes away.
void GoogleCashFlow::SetEvent() {
    engine::device::BillingEvents events;
    events.billingSupported = [this] { BillingSupportedEvent(); };
    events.billingNotSupported = [this](const std::string& e) { BillingNotSupportedEvent(e); };
    events.queryInventorySucceeded = [this](const auto& purchases, const auto& products) {
        QueryInventorySucceededEvent(purchases, products);
    };
    events.queryInventoryFailed = [this](const std::string& e) { QueryInventoryFailedEvent(e); };
    events.purchaseAwaitingVerification = [this](const std::string& d, const std::string& s) {
        PurchaseCompleteAwaitingVerificationEvent(d, s);
    };
    events.purchaseSucceeded = [this](const StorePurchase& p) { PurchaseSucceededEvent(p); };
    events.purchaseFailed = [this](const std::string& e, int r) { PurchaseFailedEvent(e, r); };
    events.consumeSucceeded = [this](const StorePurchase& p) { ConsumePurchaseSucceededEvent(p); };
    events.consumeFailed = [this](const std::string& e) { ConsumePurchaseFailedEvent(e); };
    GoogleCashFlow_cpp::Billing().setEvents(std::move(events));
}

void GoogleCashFlow::ClearEvent() {
    GoogleCashFlow_cpp::Billing().clearEvents();
    GoogleCashFlow_cpp::Billing().unbind();
}

void GoogleCashFlow::QueryProducts() {
    // With no ids there is no query and so no inventory answer: mIsInit and the product list stay
    // as they are.
    if (mProductIDAy.empty()) return;
    std::vector<std::string> ids;
    ids.reserve(mProductIDAy.size());
    for (const std::u16string& id : mProductIDAy) ids.push_back(engine::text::toUtf8(id));
    GoogleCashFlow_cpp::Billing().queryProducts(ids);
}

void GoogleCashFlow::BillingSupportedEvent() { QueryProducts(); }

void GoogleCashFlow::BillingNotSupportedEvent(const std::string& error) {
    engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName, "billing not supported: {}", error);
    mIsInit = false;
}

void GoogleCashFlow::QueryInventorySucceededEvent(const std::vector<StorePurchase>& purchases,
                                                  const std::vector<StoreProduct>& products) {
    // A successful answer without products still counts as not initialised, which makes BuyProduct
    // refuse. The purchases that came with it are kept all the same.
    mIsInit = !products.empty();
    // Rebuilt from nothing, because the query runs again after a failed purchase and after either
    // consume answer.
    ClearProductList();
    for (const StoreProduct& product : products) {
        const std::int32_t price = PriceOf(product.priceMicros);
        Add(engine::text::toUtf16(product.id), engine::text::toUtf16(product.title),
            engine::text::toUtf16(std::to_string(price)), engine::text::toUtf16(product.currency));
    }
    SortData();
    // Purchases the store reports along with its products; LoginCheck turns the first into a
    // receipt file. Each answer replaces the former list, even with an empty one.
    mPurchaseList = purchases;
}

void GoogleCashFlow::QueryInventoryFailedEvent(const std::string& error) {
    engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName, "product query failed: {}", error);
    mIsInit = false;
}

// ---- purchase ---------------------------------------------------------------------------------------------------

void GoogleCashFlow::BuyProduct(std::u16string_view productID) {
    if (!mIsInit) {
        engine::log(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName,
                    "the store has reported no product; nothing bought");
        return;
    }
    // An unsettled receipt goes first. This call then buys nothing, and the player has to ask
    // again once the file is gone.
    if (CheckFileIsExist(ReceiptFileName())) {
        Retransmit();
        return;
    }
    if (!GoogleCashFlow_cpp::Billing().subscriptionsSupported()) {
        ShowErrorBox(GoogleCashFlow_cpp::kSubscriptionsUnsupported);
        return;
    }
    TCashFlowData row;
    TCashFlowInfo info;
    // Two lookups have to succeed: the game's own price row, and the product list filled from the
    // store's answer. A product known to only one of them is not sold.
    if (!GData::GetCashFlowData(productID, row) || !GetCashFlowInfo(row.ProductID, info)) {
        engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName, "{} is not on sale; nothing bought",
                     engine::text::toUtf8(productID));
        return;
    }
    OpenLoadingUI();
    // The outcome comes later as an event: PurchaseSucceededEvent goes on to verification,
    // PurchaseFailedEvent closes the loading screen opened here.
    GoogleCashFlow_cpp::Billing().purchase(engine::text::toUtf8(info.ProductID));
}

void GoogleCashFlow::PurchaseCompleteAwaitingVerificationEvent(const std::string& purchaseData,
                                                               const std::string& signature) {
    // Logs the combined size only, which keeps the purchase data and its signature out of the log.
    engine::logf(engine::LogLevel::Info, GoogleCashFlow_cpp::kLogName, "awaiting verification: {} bytes",
                 purchaseData.size() + signature.size());
}

void GoogleCashFlow::PurchaseSucceededEvent(const StorePurchase& purchase) { VerificationPurchase(purchase); }

void GoogleCashFlow::VerificationPurchase(const StorePurchase& purchase) {
    OpenLoadingUI();
    // Held in memory so that ConsumeProductOf can match it against the billing server's answer by
    // order id.
    Purchase = purchase;
    const std::u16string parameter =
        CreateGoogleParameter(engine::text::toUtf16(purchase.originalJson), engine::text::toUtf16(purchase.signature));
    const TReceiptInfo receipt = CreateReceiptInfo(parameter, engine::text::toUtf16(purchase.orderId),
                                                   engine::text::toUtf16(purchase.productId), false);
    // Named after the ids inside the receipt and not after the current login, so that name and
    // content agree.
    const std::string fileName = ReceiptFileName(receipt.PlayerID, receipt.DBID, receipt.GSID);
    // Saved before it is posted: if the program ends before the answer, the file is still there
    // for CheckRetransmit or the next BuyProduct to send.
    if (!Save(receipt, fileName)) {
        // Unconsumed at the store, so the next start's login check finds it again.
        CloseLoadingUI();
        return;
    }
    StatusLog(receipt, GoogleCashFlow_cpp::kStatusVerified);
    Post(receipt, fileName);
}

void GoogleCashFlow::PurchaseFailedEvent(const std::string& error, int response) {
    engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName, "purchase failed ({}): {}", response, error);
    CloseLoadingUI();
    UI_MsgBox::ShowOk(ShopTexts::StorePurchaseFailed);
    QueryProducts();
}

void GoogleCashFlow::ConsumePurchaseSucceededEvent(const StorePurchase&) { QueryProducts(); }

void GoogleCashFlow::ConsumePurchaseFailedEvent(const std::string& error) {
    engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName, "consume failed: {}", error);
    QueryProducts();
}

// ---- billing answer ---------------------------------------------------------------------------------------------

void GoogleCashFlow::Post(const TReceiptInfo& receipt, std::string fileName) {
    // The callbacks hold copies of the receipt and its file name, so an answer is applied to the
    // receipt that was sent even if the login has changed meanwhile.
    const bool started = StartCashFlowWebService(
        receipt, [this, receipt, fileName] { CallbackBuySuccess(receipt, fileName); },
        [this, receipt, fileName](ECashFlowResult result) { CallbackWebServiceResult(result, receipt, fileName); },
        [this] { UpdateCallBack(); });
    if (!started) CloseLoadingUI();
}

void GoogleCashFlow::CallbackBuySuccess(const TReceiptInfo& receipt, const std::string& fileName) {
    // Accepted: the store's purchase has done its part, but the receipt stays until the game server has credited
    // it, since the answer is a bare number that names no order.
    if (ConsumeProductOf(receipt)) Purchase.reset();
    // Set whether or not a purchase was consumed: a receipt sent again after a restart may have no
    // held purchase, yet its file still waits for the credit.
    mAwaitingCredit = fileName;
}

void GoogleCashFlow::ConsumeProduct() {
    if (!Purchase) return;
    GoogleCashFlow_cpp::Billing().consume(*Purchase);
}

bool GoogleCashFlow::ConsumeProductOf(const TReceiptInfo& receipt) {
    if (!Purchase) return false;
    // With order A held and an answer for order B, nothing is consumed and A stays in Purchase, so
    // the callers must not reset it on false.
    if (engine::text::toUtf16(Purchase->orderId) != receipt.ReceiptID) {
        // The answer is about another order: the held one waits for its own.
        engine::log(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName,
                    "the purchase held is not the answered receipt's; not consumed");
        return false;
    }
    ConsumeProduct();
    // True means the consume was requested, not that it succeeded; the store reports that through
    // its own events.
    return true;
}

void GoogleCashFlow::UpdateCallBack() { SendCreditingRequest(); }

void GoogleCashFlow::CallbackWebServiceResult(ECashFlowResult result, const TReceiptInfo& receipt,
                                              const std::string& fileName) {
    // Known already: credited when it was first accepted. The other answers credited nothing, so the purchase stays
    // unconsumed at the store, which delivers it again, and the receipt is sent again before the next purchase.
    if (result == ECashFlowResult::ReceiptHasExisted_2) {
        // Purchase is emptied only after the consume call has used it. The file goes even when no
        // matching purchase is held, since the order is already settled.
        if (ConsumeProductOf(receipt)) Purchase.reset();
        Clear(fileName);
    }
    CloseLoadingUI();
}

void GoogleCashFlow::CreditAnswered(bool credited) {
    if (!mAwaitingCredit) return;
    // The name is taken out and the member reset before anything is decided, so one credit answer
    // settles at most one receipt and a repeated answer returns at the first line.
    const std::string fileName = std::move(*mAwaitingCredit);
    mAwaitingCredit.reset();
    // Either way the receipt is sent again before its owner's next purchase, and the billing server then says
    // whether it has the order.
    if (fileName != ReceiptFileName()) {
        engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName,
                     "a credit of another login than the accepted receipt {}'s; it is kept", fileName);
        return;
    }
    if (!credited) {
        engine::logf(engine::LogLevel::Warning, GoogleCashFlow_cpp::kLogName,
                     "the game server credited nothing for the accepted receipt {}; it is kept", fileName);
        return;
    }
    Clear(fileName);
}

// ---- recovery ---------------------------------------------------------------------------------------------------

void GoogleCashFlow::ClearAll() {
    // Forgets what is held in memory only. Receipt files stay on disk, and so does the name in
    // mAwaitingCredit.
    Purchase.reset();
    mPurchaseList.clear();
}

// Turns a purchase left unconsumed at the store back into a receipt file. It posts nothing:
// CheckRetransmit or the next BuyProduct sends the file. One purchase is taken per inventory
// answer, and the next answer fills the list again.
void GoogleCashFlow::LoginCheck() {
    if (mPurchaseList.empty()) return;
    Purchase = mPurchaseList.front();
    const std::u16string parameter = CreateGoogleParameter(engine::text::toUtf16(Purchase->originalJson),
                                                           engine::text::toUtf16(Purchase->signature));
    const TReceiptInfo receipt = CreateReceiptInfo(parameter, engine::text::toUtf16(Purchase->orderId),
                                                   engine::text::toUtf16(Purchase->productId), true);
    Save(receipt, ReceiptFileName(receipt.PlayerID, receipt.DBID, receipt.GSID));
    mPurchaseList.clear();
}

void GoogleCashFlow::CheckRetransmit() {
    if (CheckFileIsExist(ReceiptFileName())) Retransmit();
}

// Sends the current login's receipt file again. An unreadable file is moved away, a refused one
// stays where it is, and one whose post is still running is left to that answer.
void GoogleCashFlow::Retransmit() {
    const std::string fileName = ReceiptFileName();
    TReceiptInfo receipt;
    if (!Load(fileName, receipt)) {
        // Never sent, never lost: set aside for support to read, so that it blocks no later purchase.
        SetAside(fileName);
        CloseLoadingUI();
        ShowErrorBox(static_cast<std::uint8_t>(ECashFlowResult::None));
        return;
    }
    // Set on the loaded copy before posting, so the request and both callbacks carry the mark.
    receipt.IsRetransmit = true;
    if (!ConditionIsTure(fileName)) {
        ShowErrorBox(GoogleCashFlow_cpp::kForeignReceipt);
        return;
    }
    if (IsPosting(receipt)) return;  // its answer is awaited
    OpenLoadingUI();
    Post(receipt, fileName);
}

void GoogleCashFlow::SetAside(const std::string& fileName) {
    const std::string path = FilePath(fileName);
    const std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(path);
    // The copy is written before the original is removed. If reading or writing fails, the
    // original stays in place and its bytes are not lost.
    if (!bytes || !engine::io::writeAtomic(path + ".unreadable", *bytes)) {
        engine::logf(engine::LogLevel::Error, GoogleCashFlow_cpp::kLogName, "the receipt {} could not be set aside",
                     fileName);
        return;
    }
    // From here CheckFileIsExist no longer finds the receipt under its own name, so the next
    // BuyProduct can go on to the store.
    engine::io::remove(path);
    engine::logf(engine::LogLevel::Error, GoogleCashFlow_cpp::kLogName, "the receipt {} is set aside as {}.unreadable",
                 fileName, fileName);
}
