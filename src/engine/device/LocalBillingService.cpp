#include "engine/device/LocalBillingService.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::device {

namespace local_billing {

constexpr std::string_view kLogName = "LocalBillingService";
// The store's own response codes for a failed purchase.
constexpr int kItemUnavailable = 4;
constexpr int kError = 6;

constexpr const char* kMembers[] = {"orderId", "productId", "originalJson", "signature"};

std::optional<std::vector<BillingPurchase>> ReadKept(std::string_view text) {
    const std::optional<codec::Json> json = codec::parseJson(text);
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<BillingPurchase> out;
    for (const codec::Json& entry : *json) {
        if (!entry.is_object()) return std::nullopt;
        std::string values[4];
        for (int i = 0; i < 4; ++i) {
            const auto it = entry.find(kMembers[i]);
            if (it == entry.end() || !it->is_string()) return std::nullopt;
            values[i] = it->get<std::string>();
        }
        if (values[0].empty() || values[1].empty()) return std::nullopt;
        out.push_back({std::move(values[0]), std::move(values[1]), std::move(values[2]), std::move(values[3])});
    }
    return out;
}

}  // namespace local_billing

LocalBillingService::LocalBillingService(Config config) : config_(std::move(config)) { loadKept(); }

void LocalBillingService::loadKept() {
    if (config_.keptFile.empty() || !io::exists(config_.keptFile)) return;
    const std::optional<std::string> text = io::readText(config_.keptFile);
    const std::optional<std::vector<BillingPurchase>> kept =
        text ? local_billing::ReadKept(*text) : std::optional<std::vector<BillingPurchase>>{};
    if (!kept) {
        // Set aside with its bytes rather than written over: it may hold a paid purchase someone wants to find.
        const std::string aside = config_.keptFile + ".unreadable";
        if (text && io::writeAtomic(aside, *text)) io::remove(config_.keptFile);
        logf(LogLevel::Error, local_billing::kLogName, "the kept purchases cannot be read; set aside as {}", aside);
        return;
    }
    unconsumed_ = *kept;
    logf(LogLevel::Info, local_billing::kLogName, "{} purchases not yet consumed from an earlier run",
         unconsumed_.size());
}

void LocalBillingService::saveKept() const {
    if (config_.keptFile.empty()) return;
    if (unconsumed_.empty()) {
        io::remove(config_.keptFile);
        return;
    }
    codec::Json list = codec::Json::array();
    for (const BillingPurchase& p : unconsumed_)
        list.push_back({{local_billing::kMembers[0], p.orderId},
                        {local_billing::kMembers[1], p.productId},
                        {local_billing::kMembers[2], p.originalJson},
                        {local_billing::kMembers[3], p.signature}});
    if (!io::writeAtomic(config_.keptFile, list.dump()))
        logf(LogLevel::Error, local_billing::kLogName, "the purchases not yet consumed could not be kept in {}",
             config_.keptFile);
}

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
    saveKept();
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
    saveKept();
    emitConsumeSucceeded(purchase);
}

}  // namespace engine::device
