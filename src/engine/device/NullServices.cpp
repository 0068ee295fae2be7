/*
 * Turns each request into a queued failure by way of the base classes' emit and reply helpers, so
 * the caller hears of it at a later drain and never while it is still making the request.
 */
#include "engine/device/NullServices.h"

namespace engine::device {

void NullBillingService::init(std::string_view) { emitBillingNotSupported(std::string(kNotSupported)); }

void NullBillingService::queryProducts(const std::vector<std::string>&) {
    emitQueryInventoryFailed(std::string(kNotSupported));
}

void NullBillingService::purchase(std::string_view) { emitPurchaseFailed(std::string(kNotSupported), -1); }

void NullBillingService::consume(const BillingPurchase&) { emitConsumeFailed(std::string(kNotSupported)); }

void NullStoreKitService::requestProducts(const std::vector<std::string>&) {
    emit([](const StoreKitEvents& e) {
        if (e.productsFailed) e.productsFailed(std::string(kNotSupported));
    });
}

void NullStoreKitService::purchase(std::string_view productId) {
    // The id is copied into a string because the event runs after this call has returned, when the
    // caller's view may dangle. The final false reports a failure, not a payment sheet closed by
    // the player.
    emit([id = std::string(productId)](const StoreKitEvents& e) {
        if (e.purchaseFailed) e.purchaseFailed(id, std::string(kNotSupported), false);
    });
}

void NullStoreKitService::refreshReceipt(std::string_view transactionId) {
    emit([id = std::string(transactionId)](const StoreKitEvents& e) {
        if (e.receiptRefreshFailed) e.receiptRefreshFailed(id, std::string(kNotSupported));
    });
}

void NullStoreKitService::restore() {
    emit([](const StoreKitEvents& e) {
        if (e.restoreFailed) e.restoreFailed(std::string(kNotSupported));
    });
}

// The success callback is left unnamed because it is never called. Without onFail nothing is
// queued.
void NullSignInService::signIn(TextCallback, TextCallback onFail) {
    if (onFail) reply([onFail = std::move(onFail)] { onFail(std::string(kNotSupported)); });
}

void NullSignInService::signInByMessage(std::string_view replyObject, std::string_view replyMethod) {
    replyMessage(std::string(replyObject), std::string(replyMethod), "NotSupported");
}

// Completion is reported although isInitialized stays false, so done alone does not prove that the
// network is usable.
void NullSocialService::init(std::function<void()> done) {
    if (done) reply(std::move(done));
}

// A default SocialLogin has loggedIn false and an empty userId, which is how the caller learns of
// the refusal.
void NullSocialService::logIn(const std::vector<std::string>&, std::function<void(const SocialLogin&)> done) {
    if (done) reply([done = std::move(done)] { done(SocialLogin{}); });
}

}  // namespace engine::device
