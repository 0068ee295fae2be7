/*
 * Carries service replies to the main-thread queue and keeps the bundle of services filled and
 * bound. An emit method wraps its data and a handler lookup in a closure, reply adds a lifetime
 * check, and dispatch hands the result to the queue. Handlers are read at the drain, so replacing
 * them also affects events already queued. Bind a queue before the first request, because a reply
 * made without one is logged and lost, not kept for later.
 */
#include "engine/device/Services.h"

#include "engine/core/Log.h"
#include "engine/device/NullServices.h"

namespace engine::device {

void Service::reply(std::function<void()> fn) const {
    if (!fn) return;
    if (queue_ == nullptr) {
        log(LogLevel::Warning, serviceName(), "reply dropped: no main-thread queue bound");
        return;
    }
    // The token is held weakly, so it expires with the service and fn, which often captures a raw
    // this, is then skipped. A shared_ptr here would keep the token alive and defeat the check.
    std::function<void()> guarded = [alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)] {
        if (!alive.expired()) fn();
    };
    // The closure copies guarded into the queue instead of moving it, so a dispatch override can
    // run the same post twice. The sender is stored as a string because an override may also hold
    // the post for later.
    dispatch([guarded = std::move(guarded), sender = std::string(serviceName())](MainThreadQueue& queue) {
        queue.post(guarded, sender);
    });
}

void Service::replyMessage(std::string object, std::string method, std::string text) const {
    if (queue_ == nullptr) {
        logf(LogLevel::Warning, serviceName(), "message {}.{} dropped: no main-thread queue bound", object, method);
        return;
    }
    dispatch([message = PluginMessage{std::move(object), std::move(method), std::move(text)}](MainThreadQueue& queue) {
        queue.postMessage(message);
    });
}

// Capturing this is sound only because reply tests the lifetime token before running the closure;
// the other emit methods depend on the same order. The handler is tested at delivery, since
// calling an empty std::function throws.
void BillingService::emitBillingSupported() const {
    reply([this] {
        if (events_.billingSupported) events_.billingSupported();
    });
}

void BillingService::emitBillingNotSupported(std::string error) const {
    reply([this, error = std::move(error)] {
        if (events_.billingNotSupported) events_.billingNotSupported(error);
    });
}

void BillingService::emitQueryInventorySucceeded(std::vector<BillingPurchase> purchases,
                                                 std::vector<BillingProduct> products) const {
    // The closure owns both vectors and the handler sees them by reference, so a handler that
    // needs them later must copy them.
    reply([this, purchases = std::move(purchases), products = std::move(products)] {
        if (events_.queryInventorySucceeded) events_.queryInventorySucceeded(purchases, products);
    });
}

void BillingService::emitQueryInventoryFailed(std::string error) const {
    reply([this, error = std::move(error)] {
        if (events_.queryInventoryFailed) events_.queryInventoryFailed(error);
    });
}

void BillingService::emitPurchaseAwaitingVerification(std::string purchaseData, std::string signature) const {
    reply([this, purchaseData = std::move(purchaseData), signature = std::move(signature)] {
        if (events_.purchaseAwaitingVerification) events_.purchaseAwaitingVerification(purchaseData, signature);
    });
}

void BillingService::emitPurchaseSucceeded(BillingPurchase purchase) const {
    reply([this, purchase = std::move(purchase)] {
        if (events_.purchaseSucceeded) events_.purchaseSucceeded(purchase);
    });
}

void BillingService::emitPurchaseFailed(std::string error, int response) const {
    reply([this, error = std::move(error), response] {
        if (events_.purchaseFailed) events_.purchaseFailed(error, response);
    });
}

void BillingService::emitConsumeSucceeded(BillingPurchase purchase) const {
    reply([this, purchase = std::move(purchase)] {
        if (events_.consumeSucceeded) events_.consumeSucceeded(purchase);
    });
}

void BillingService::emitConsumeFailed(std::string error) const {
    reply([this, error = std::move(error)] {
        if (events_.consumeFailed) events_.consumeFailed(error);
    });
}

void StoreKitService::emit(std::function<void(const StoreKitEvents&)> event) const {
    // An empty event has to be stopped here: once wrapped in the lambda it would look non-empty to
    // reply and throw at the drain.
    if (event) reply([this, event = std::move(event)] { event(events_); });
}

// A handler set after this call but before the drain still gets the token. If there is none by
// then, the token is dropped.
void AnalyticsService::emitToken(std::string token) const {
    reply([this, token = std::move(token)] {
        if (tokenHandler_) tokenHandler_(token);
    });
}

void AnalyticsService::emitMessage(PushMessage message) const {
    reply([this, message = std::move(message)] {
        if (messageHandler_) messageHandler_(message);
    });
}

Services::Services() { fillDefaults(); }

// Fills only empty slots, so replacements stay in place. A service created here has no queue yet,
// so call bind afterwards.
void Services::fillDefaults() {
    if (!billing) billing = std::make_shared<NullBillingService>();
    if (!storeKit) storeKit = std::make_shared<NullStoreKitService>();
    if (!signIn) signIn = std::make_shared<NullSignInService>();
    if (!social) social = std::make_shared<NullSocialService>();
    if (!share) share = std::make_shared<NullShareService>();
    if (!analytics) analytics = std::make_shared<NullAnalyticsService>();
    if (!notifications) notifications = std::make_shared<NullNotificationService>();
    if (!webView) webView = std::make_shared<NullWebViewService>();
}

// The pointers are borrowed from the slots, and one is null if its slot was emptied after
// fillDefaults, hence the checks in the callers. A new service must be added here too, or bind
// will pass it over and its replies will be dropped.
std::array<Service*, 8> Services::all() const {
    return {billing.get(), storeKit.get(),  signIn.get(),        social.get(),
            share.get(),   analytics.get(), notifications.get(), webView.get()};
}

void Services::bind(MainThreadQueue* queue) const {
    for (Service* s : all()) {
        if (s != nullptr) s->bind(queue);
    }
}

// Compares before unbinding because services are shared: if one was bound to queue A and later to
// queue B, unbinding from A leaves its link to B intact.
void Services::unbindFrom(const MainThreadQueue* queue) const {
    for (Service* s : all()) {
        if (s != nullptr && s->queue() == queue) s->bind(nullptr);
    }
}

}  // namespace engine::device
