#pragma once

#include "engine/device/Services.h"

#include <string>
#include <string_view>
#include <vector>

// A store that runs on the device alone, for a local run whose billing server is local too: it sells the products
// of its catalogue at once and signs each purchase the way that server checks (HMAC-SHA1 of the purchase JSON
// with the key billing was started with, in Base64), so that the game's own purchase road is walked end to end
// with no payment anywhere. The key is kept, never logged.
namespace engine::device {

class LocalBillingService final : public BillingService {
public:
    struct Config {
        // What the store sells; a query answers the requested ids it holds, in the requested order.
        std::vector<BillingProduct> catalogue;
        // The package name written into every purchase.
        std::string packageName;
        // The start of every order id: a billing server refuses an order it has seen, so each run needs its own.
        std::string orderPrefix;
        // Where the purchases not yet consumed stay between runs, as a device's store keeps them for a game that
        // stopped before crediting; empty: in memory only.
        std::string keptFile;
    };

    explicit LocalBillingService(Config config);

    // The purchase a store signs: {"orderId","packageName","productId","purchaseTime","purchaseState":0,
    // "purchaseToken"} plus "developerPayload" when one is given, written as it stands.
    static BillingPurchase signedPurchase(std::string orderId, std::string productId, std::string_view packageName,
                                          std::string_view key, std::string_view developerPayload = {});
    static std::string signature(std::string_view json, std::string_view key);

    const std::vector<BillingPurchase>& unconsumed() const { return unconsumed_; }

    void init(std::string_view publicKey) override;
    bool subscriptionsSupported() override { return true; }
    void queryProducts(const std::vector<std::string>& productIds) override;
    void purchase(std::string_view productId) override;
    void consume(const BillingPurchase& purchase) override;
    void unbind() override {}

protected:
    std::string_view serviceName() const override { return "LocalBillingService"; }

private:
    const BillingProduct* find(std::string_view productId) const;
    void loadKept();
    void saveKept() const;

    Config config_;
    std::string key_;
    bool started_ = false;
    int orders_ = 0;
    std::vector<BillingPurchase> unconsumed_;
};

}  // namespace engine::device
