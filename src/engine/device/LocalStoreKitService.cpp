#include "engine/device/LocalStoreKitService.h"

#include "engine/codec/Base64.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::device {

namespace local_store_kit {

std::string Plist(const LocalStoreKitService::Fields& fields) {
    std::string text = "{";
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += fmt::format("{}\"{}\" = \"{}\"", i == 0 ? "" : "; ", fields[i].first, fields[i].second);
    return text + "}";
}

}  // namespace local_store_kit

LocalStoreKitService::LocalStoreKitService(std::vector<BillingProduct> catalogue, std::uint64_t firstTransaction)
    : catalogue_(std::move(catalogue)), nextTransaction_(firstTransaction) {}

std::string LocalStoreKitService::receipt(const Fields& outer, const Fields& purchaseInfo) {
    // Spaces before the closing brace, so that the inner Base64 needs no "=" padding.
    std::string info = local_store_kit::Plist(purchaseInfo);
    info.pop_back();
    while ((info.size() + 1) % 3 != 0) info += ' ';
    info += '}';
    Fields fields = outer;
    fields.emplace_back("purchase-info", codec::base64Encode(info));
    return codec::base64Encode(local_store_kit::Plist(fields));
}

std::string LocalStoreKitService::receiptFor(std::string_view productId, std::string_view transactionId) {
    return receipt(
        {{"signature", "AppleSignature"}, {"environment", "Sandbox"}, {"pod", "100"}, {"signing-status", "0"}},
        {{"original-purchase-date-pst", "2024 03 05 01:02:03 America/Los_Angeles"},
         {"unique-identifier", "0000b0000000"},
         {"original-transaction-id", std::string(transactionId)},
         {"transaction-id", std::string(transactionId)},
         {"quantity", "1"},
         {"product-id", std::string(productId)},
         {"item-id", "1000000001"},
         {"bid", "com.tarvo.pirsk"},
         {"purchase-date-ms", "1709629323000"},
         {"original-purchase-date", "2024 03 05 09:02:03 Etc/GMT"}});
}

const BillingProduct* LocalStoreKitService::find(std::string_view productId) const {
    const auto it =
        std::find_if(catalogue_.begin(), catalogue_.end(), [&](const BillingProduct& p) { return p.id == productId; });
    return it == catalogue_.end() ? nullptr : &*it;
}

StoreTransaction* LocalStoreKitService::unfinished(std::string_view transactionId) {
    const auto it = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
    return it == queue_.end() ? nullptr : &*it;
}

StoreTransaction& LocalStoreKitService::pay(std::string_view productId, bool withReceipt) {
    const std::string id = std::to_string(nextTransaction_++);
    queue_.push_back({id, std::string(productId), withReceipt ? receiptFor(productId, id) : std::string()});
    return queue_.back();
}

void LocalStoreKitService::emitPurchased(StoreTransaction transaction) const {
    emit([transaction = std::move(transaction)](const StoreKitEvents& e) {
        if (e.purchased) e.purchased(transaction);
    });
}

void LocalStoreKitService::emitPurchaseFailed(std::string productId, std::string error, bool cancelled) const {
    emit([productId = std::move(productId), error = std::move(error), cancelled](const StoreKitEvents& e) {
        if (e.purchaseFailed) e.purchaseFailed(productId, error, cancelled);
    });
}

void LocalStoreKitService::start() {
    watching_ = true;
    for (const StoreTransaction& t : queue_) emitPurchased(t);
}

void LocalStoreKitService::requestProducts(const std::vector<std::string>& productIds) {
    std::vector<BillingProduct> found;
    std::vector<std::string> invalid;
    for (const std::string& id : productIds) {
        if (const BillingProduct* p = find(id)) {
            found.push_back(*p);
        } else {
            invalid.push_back(id);
        }
    }
    emit([found = std::move(found), invalid = std::move(invalid)](const StoreKitEvents& e) {
        if (e.productsReceived) e.productsReceived(found, invalid);
    });
}

void LocalStoreKitService::purchase(std::string_view productId) {
    if (!canPay_) return emitPurchaseFailed(std::string(productId), "payments are not allowed on this device", false);
    if (find(productId) == nullptr) return emitPurchaseFailed(std::string(productId), "unknown product", false);
    // A queue nobody watches delivers nothing: the payment waits for the next start.
    StoreTransaction& paid = pay(productId, true);
    if (watching_) emitPurchased(paid);
}

void LocalStoreKitService::refreshReceipt(std::string_view transactionId) {
    StoreTransaction* t = unfinished(transactionId);
    if (t == nullptr) {
        emit([id = std::string(transactionId)](const StoreKitEvents& e) {
            if (e.receiptRefreshFailed) e.receiptRefreshFailed(id, "unknown transaction");
        });
        return;
    }
    if (t->receipt.empty()) t->receipt = receiptFor(t->productId, t->transactionId);
    emit([copy = *t](const StoreKitEvents& e) {
        if (e.receiptRefreshed) e.receiptRefreshed(copy);
    });
}

void LocalStoreKitService::restore() {
    for (const StoreTransaction& t : queue_) {
        emit([t](const StoreKitEvents& e) {
            if (e.restored) e.restored(t);
        });
    }
    emit([count = static_cast<int>(queue_.size())](const StoreKitEvents& e) {
        if (e.restoreFinished) e.restoreFinished(count);
    });
}

void LocalStoreKitService::finish(std::string_view transactionId) {
    const auto it = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
    if (it == queue_.end()) return;
    finished_.push_back(it->transactionId);
    queue_.erase(it);
}

}  // namespace engine::device
