/*
 * Runs purchases through Apple's store kit and posts their receipts to the billing server.
 * SetEvent binds the store's answers to this object; purchased and restored payments both go
 * through Receive, which waits for a known account and a receipt, and then to Post, which starts
 * the web exchange. mBuyingID marks the purchase the player is waiting for and so separates it
 * from payments delivered again. A payment is finished at the store only from the callbacks of
 * that exchange, so one without a suitable answer stays in the queue.
 */
#include "platform/iOSCashFlow.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Utf.h"
#include "platform/GoogleCashFlow.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"

#include <utility>

namespace iOSCashFlow_cpp {

constexpr std::string_view kLogName = "iOSCashFlow";
// These two values mirror ECashFlowStatus as raw bytes and must change together with it: the first
// goes to the error box, the second into the status log.
constexpr std::uint8_t kPaymentsNotAllowed = 15;  // ErrorState_4
constexpr std::uint8_t kStatusPaid = 17;          // OrderState_1

engine::device::StoreKitService& Store() { return engine::device::device().storeKit(); }

}  // namespace iOSCashFlow_cpp

void iOSCashFlow::PluginInit(std::vector<std::u16string> productIDs, std::u16string_view) {
    PluginInitData(std::move(productIDs));
    // The handlers are bound before the store starts, because payments left in the queue may be
    // delivered as soon as it is watched.
    SetEvent();
    iOSCashFlow_cpp::Store().start();
    std::vector<std::string> ids;
    // Reads mProductIDAy because productIDs was moved from above and no longer holds a usable
    // list.
    for (const std::u16string& id : mProductIDAy) ids.push_back(engine::text::toUtf8(id));
    if (!ids.empty()) iOSCashFlow_cpp::Store().requestProducts(ids);
}

void iOSCashFlow::SetEvent() {
    using engine::device::BillingProduct;
    using engine::device::StoreTransaction;
    // The handlers that touch members capture this, so the object has to outlive them or call
    // ClearEvent first.
    engine::device::StoreKitEvents events;
    events.productsReceived = [this](const std::vector<BillingProduct>& products,
                                     const std::vector<std::string>& invalidIds) {
        if (!invalidIds.empty())
            engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "{} products are not in the store",
                         invalidIds.size());
        // One known product is enough to open the shop; an answer without products keeps
        // BuyProduct refusing.
        mIsInit = !products.empty();
        // Cleared first, so a repeated answer replaces the list instead of doubling it.
        ClearProductList();
        for (const BillingProduct& p : products)
            Add(engine::text::toUtf16(p.id), engine::text::toUtf16(p.title),
                engine::text::toUtf16(std::to_string(GoogleCashFlow::PriceOf(p.priceMicros))),
                engine::text::toUtf16(p.currency));
        SortData();
    };
    events.productsFailed = [this](const std::string& error) {
        engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "product request failed: {}", error);
        mIsInit = false;
    };
    events.purchased = [this](const StoreTransaction& t) { Receive(t); };
    events.restored = [this](const StoreTransaction& t) { Receive(t); };
    events.receiptRefreshed = [this](const StoreTransaction& t) {
        // A refresh that still brings no receipt ends here. Sending it back through Receive would
        // ask for another refresh and could go round without end.
        if (t.receipt.empty()) {
            engine::logf(engine::LogLevel::Error, iOSCashFlow_cpp::kLogName,
                         "the store refreshed transaction {} without a receipt; it stays unfinished", t.transactionId);
            // The error box is for a player who is waiting; a payment redelivered in the
            // background fails with a log line alone. The test has to come before EndPurchase,
            // which clears mBuyingID.
            if (mBuyingID) ShowErrorBox(static_cast<std::uint8_t>(ECashFlowResult::None));
            EndPurchase();
            return;
        }
        Post(t);
    };
    events.receiptRefreshFailed = [this](const std::string& transactionId, const std::string& error) {
        // Paid but not provable yet: the store keeps it unfinished and delivers it again later.
        engine::logf(engine::LogLevel::Error, iOSCashFlow_cpp::kLogName, "no receipt for transaction {}: {}",
                     transactionId, error);
        if (mBuyingID) ShowErrorBox(static_cast<std::uint8_t>(ECashFlowResult::None));
        EndPurchase();
    };
    events.purchaseFailed = [this](const std::string& productId, const std::string& error, bool cancelled) {
        engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "purchase of {} {}: {}", productId,
                     cancelled ? "cancelled" : "failed", error);
        // Closes the loading indicator before the message opens. The message is shown for a
        // cancelled purchase as well as for a failed one.
        EndPurchase();
        UI_MsgBox::ShowOk(ShopTexts::StorePurchaseFailed);
    };
    events.restoreFinished = [](int count) {
        engine::logf(engine::LogLevel::Info, iOSCashFlow_cpp::kLogName, "restore: {} unfinished payments", count);
    };
    events.restoreFailed = [](const std::string& error) {
        engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "restore failed: {}", error);
    };
    iOSCashFlow_cpp::Store().setEvents(std::move(events));
}

void iOSCashFlow::ClearEvent() {
    iOSCashFlow_cpp::Store().clearEvents();
    iOSCashFlow_cpp::Store().stop();
}

void iOSCashFlow::BuyProduct(std::u16string_view productID) {
    TCashFlowData row;
    TCashFlowInfo info;
    // The product must be known twice: in the game's own data and in the list the store returned.
    // An id found in just one of them is not bought.
    if (!mIsInit || !GData::GetCashFlowData(productID, row) || !GetCashFlowInfo(row.ProductID, info)) {
        engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "{} is not on sale; nothing bought",
                     engine::text::toUtf8(productID));
        return;
    }
    if (!iOSCashFlow_cpp::Store().canMakePayments()) {
        ShowErrorBox(iOSCashFlow_cpp::kPaymentsNotAllowed);
        return;
    }
    // Set before the store is called, since Post compares it with the delivered product id to
    // recognise this purchase.
    mBuyingID = engine::text::toUtf8(info.ProductID);
    OpenLoadingUI();
    iOSCashFlow_cpp::Store().purchase(*mBuyingID);
}

// The store answers with restored events, which pass through Receive and Post like a new purchase
// but normally count as resends.
void iOSCashFlow::Retransmit() { iOSCashFlow_cpp::Store().restore(); }

// Does nothing when no purchase is pending, so failures of redelivered payments can call it
// without closing an indicator that belongs to something else.
void iOSCashFlow::EndPurchase() {
    if (!mBuyingID) return;
    mBuyingID.reset();
    CloseLoadingUI();
}

void iOSCashFlow::Receive(const engine::device::StoreTransaction& transaction) {
    // Watching the queue starts before any login: a payment delivered then waits at the store for the restore
    // that the first purchase runs, rather than being posted for no one.
    if (mAccount.empty() || mDB_ID == UNSET_ID || mGS_ID == UNSET_ID) {
        engine::logf(engine::LogLevel::Info, iOSCashFlow_cpp::kLogName,
                     "transaction {} waits at the store until the account is known", transaction.transactionId);
        return;
    }
    if (transaction.receipt.empty()) {
        // The answer comes back as receiptRefreshed, which posts the payment, or as
        // receiptRefreshFailed, which leaves it unfinished.
        iOSCashFlow_cpp::Store().refreshReceipt(transaction.transactionId);
        return;
    }
    Post(transaction);
}

void iOSCashFlow::Post(const engine::device::StoreTransaction& transaction) {
    // A payment is a resend unless it is the one the player is paying for now.
    const bool resend = !mBuyingID || *mBuyingID != transaction.productId;
    const std::u16string parameter = CreateAppleOrder(engine::text::toUtf16(transaction.receipt));
    const TReceiptInfo receipt = CreateReceiptInfo(parameter, engine::text::toUtf16(transaction.transactionId),
                                                   engine::text::toUtf16(transaction.productId), resend);
    if (IsPosting(receipt)) return;  // its answer is awaited
    // EndPurchase is not used here because it would also close the indicator, which has to stay up
    // until the server has answered.
    if (!resend) mBuyingID.reset();  // the indicator now follows the exchange
    StatusLog(receipt, iOSCashFlow_cpp::kStatusPaid);
    OpenLoadingUI();
    // The callbacks run after this method may have returned, so they hold a copy of the id instead
    // of the reference to the transaction.
    const std::string id = transaction.transactionId;
    const bool started = StartCashFlowWebService(
        receipt, [id] { iOSCashFlow_cpp::Store().finish(id); },
        [this, id](ECashFlowResult result) {
            // Only a credit or the server's word that it has the receipt ends the payment at the store; after any
            // other answer the player has paid and the store delivers it again.
            if (result == ECashFlowResult::ReceiptHasExisted_2) iOSCashFlow_cpp::Store().finish(id);
            CloseLoadingUI();
        },
        [] { SendCreditingRequest(); });
    // Balances the OpenLoadingUI above when no exchange was started.
    if (!started) CloseLoadingUI();
}
