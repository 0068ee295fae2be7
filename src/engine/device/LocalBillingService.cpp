#include "engine/device/LocalBillingService.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Hash.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace engine::device {

namespace local_billing {

constexpr std::string_view kLogName = "LocalBillingService";
// The store's own response codes for a failed purchase.
constexpr int kItemUnavailable = 4;
constexpr int kError = 6;

}  // namespace local_billing

LocalBillingService::LocalBillingService(Config config) : config_(std::move(config)) {}

std::string LocalBillingService::signature(std::string_view json, std::string_view key) {
    const auto digest = codec::hmacSha1(key, json);
    return codec::base64Encode(codec::ByteView(digest.data(), digest.size()));
}

BillingPurchase LocalBillingService::signedPurchase(std::string orderId, std::string productId,
                                                    std::string_view packageName, std::string_view key,
                                                    std::string_view developerPayload) {
    // Written by hand, not by a JSON writer, so that a payload stands in it exactly as given.
    std::string json =
        fmt::format(R"({{"orderId":"{0}","packageName":"{2}","productId":"{1}","purchaseTime":1500000000000,)"
                    R"("purchaseState":0,"purchaseToken":"token.{0}")",
                    orderId, productId, packageName);
    if (!developerPayload.empty()) json += fmt::format(R"(,"developerPayload":"{}")", developerPayload);
    json += "}";
    std::string sig = signature(json, key);
    return {std::move(orderId), std::move(productId), std::move(json), std::move(sig)};
}

const BillingProduct* LocalBillingService::find(std::string_view productId) const {
    const auto it = std::find_if(config_.catalogue.begin(), config_.catalogue.end(),
                                 [&](const BillingProduct& p) { return p.id == productId; });
    return it == config_.catalogue.end() ? nullptr : &*it;
}

void LocalBillingService::init(std::string_view publicKey) {
    if (publicKey.empty()) {
        // Nothing it signed could be checked.
        started_ = false;
        emitBillingNotSupported("no key to sign purchases with");
        return;
    }
    key_ = std::string(publicKey);
    started_ = true;
    logf(LogLevel::Info, local_billing::kLogName, "selling {} products", config_.catalogue.size());
    emitBillingSupported();
}

void LocalBillingService::queryProducts(const std::vector<std::string>& productIds) {
    if (!started_) {
        emitQueryInventoryFailed("billing is not started");
        return;
    }
    std::vector<BillingProduct> found;
    for (const std::string& id : productIds)
        if (const BillingProduct* product = find(id)) found.push_back(*product);
    emitQueryInventorySucceeded(unconsumed_, std::move(found));
}

void LocalBillingService::purchase(std::string_view productId) {
    if (!started_) {
        emitPurchaseFailed("billing is not started", local_billing::kError);
        return;
    }
    if (find(productId) == nullptr) {
        logf(LogLevel::Warning, local_billing::kLogName, "{} is not sold here", productId);
        emitPurchaseFailed("item unavailable", local_billing::kItemUnavailable);
        return;
    }
    BillingPurchase order = signedPurchase(fmt::format("{}{:05d}", config_.orderPrefix, ++orders_),
                                           std::string(productId), config_.packageName, key_);
    logf(LogLevel::Info, local_billing::kLogName, "sold {} as order {}", productId, order.orderId);
    unconsumed_.push_back(order);
    emitPurchaseAwaitingVerification(order.originalJson, order.signature);
    emitPurchaseSucceeded(std::move(order));
}

void LocalBillingService::consume(const BillingPurchase& request) {
    const BillingPurchase purchase = request;  // the caller may pass one of unconsumed()
    // By order when the caller has one, else by product, as stores consume by either.
    const auto it = std::find_if(unconsumed_.begin(), unconsumed_.end(), [&](const BillingPurchase& p) {
        return purchase.orderId.empty() ? p.productId == purchase.productId : p.orderId == purchase.orderId;
    });
    if (it == unconsumed_.end()) {
        emitConsumeFailed("item not owned");
        return;
    }
    unconsumed_.erase(it);
    emitConsumeSucceeded(purchase);
}

}  // namespace engine::device
