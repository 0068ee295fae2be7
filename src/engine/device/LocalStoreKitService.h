#pragma once

#include "engine/device/Services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Apple's store for a run on the device alone: it sells the products of its catalogue at once, hands each payment
// over with a receipt in the store's own form (Base64 of a property-list text whose "purchase-info" is another),
// and keeps the payments the game has not finished in its queue, as the store does, so that the game's own
// purchase, resend and restore roads are walked with no payment anywhere.
namespace engine::device {

class LocalStoreKitService : public StoreKitService {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // What the store sells, and the first transaction id it gives (each payment takes the next one).
    explicit LocalStoreKitService(std::vector<BillingProduct> catalogue = {}, std::uint64_t firstTransaction = 1);

    // A receipt of the store's form: the outer fields, then "purchase-info" with the inner ones.
    static std::string receipt(const Fields& outer, const Fields& purchaseInfo);
    // The receipt of one payment of a product.
    static std::string receiptFor(std::string_view productId, std::string_view transactionId);

    void setProducts(std::vector<BillingProduct> catalogue) { catalogue_ = std::move(catalogue); }
    void setCanMakePayments(bool on) { canPay_ = on; }
    // A payment paid before (another run, another device of the account), waiting in the queue.
    void addUnfinished(StoreTransaction transaction) { queue_.push_back(std::move(transaction)); }
    const std::vector<StoreTransaction>& unfinished() const { return queue_; }
    const std::vector<std::string>& finished() const { return finished_; }

    bool canMakePayments() override { return canPay_; }
    void start() override;
    void stop() override { watching_ = false; }
    void requestProducts(const std::vector<std::string>& productIds) override;
    void purchase(std::string_view productId) override;
    void refreshReceipt(std::string_view transactionId) override;
    void restore() override;
    void finish(std::string_view transactionId) override;

protected:
    std::string_view serviceName() const override { return "LocalStoreKitService"; }

    const BillingProduct* find(std::string_view productId) const;
    StoreTransaction* unfinished(std::string_view transactionId);
    // A paid transaction of the product joins the queue; `withReceipt` false leaves its receipt to a refresh.
    StoreTransaction& pay(std::string_view productId, bool withReceipt);
    void emitPurchased(StoreTransaction transaction) const;
    void emitPurchaseFailed(std::string productId, std::string error, bool cancelled) const;

private:
    std::vector<BillingProduct> catalogue_;
    std::uint64_t nextTransaction_;
    bool canPay_ = true;
    bool watching_ = false;
    std::vector<StoreTransaction> queue_;
    std::vector<std::string> finished_;
};

}  // namespace engine::device
