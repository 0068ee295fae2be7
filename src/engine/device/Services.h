#pragma once

#include "engine/core/Math.h"
#include "engine/device/MainThreadQueue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Interfaces of the outside services (store billing, Apple's store kit, account sign-in, social network, sharing,
// analytics, local notifications, web view). Every implementation answers through the main-thread queue it is bound to,
// so the callbacks come in the platform-events phase and never inside the request call. The null implementations
// (NullServices.h) answer "not supported" or "not installed".
namespace engine::device {

// Common base: the queue that carries the replies.
class Service {
public:
    // Queues one ready reply on the given queue.
    using Post = std::function<void(MainThreadQueue&)>;

    virtual ~Service() = default;

    void bind(MainThreadQueue* queue) { queue_ = queue; }
    MainThreadQueue* queue() const { return queue_; }

protected:
    Service() = default;
    // A copy is another service: it keeps the binding but has its own lifetime token.
    Service(const Service& other) : queue_(other.queue_) {}
    Service& operator=(const Service& other) {
        queue_ = other.queue_;
        return *this;
    }

    // Queues `fn` for the next drain; dropped with a warning while no queue is bound. A reply still queued when
    // its service is destroyed is dropped at the drain.
    void reply(std::function<void()> fn) const;
    void replyMessage(std::string object, std::string method, std::string text) const;
    // Every reply and reply message leaves through here, bound and guarded against the service's end; the
    // default queues it at once. A scripted fake delays, holds, repeats or drops its answers here.
    virtual void dispatch(Post post) const { post(*queue_); }
    // The type name used in log lines.
    virtual std::string_view serviceName() const = 0;

private:
    MainThreadQueue* queue_ = nullptr;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// ---- billing ----------------------------------------------------------------------------------------------------

struct BillingPurchase {
    std::string orderId;
    std::string productId;
    std::string originalJson;  // the store's signed purchase data
    std::string signature;

    friend bool operator==(const BillingPurchase&, const BillingPurchase&) = default;
};

struct BillingProduct {
    std::string id;
    std::string title;
    std::int64_t priceMicros = 0;
    std::string currency;
    std::string priceText;

    friend bool operator==(const BillingProduct&, const BillingProduct&) = default;
};

// The nine store events. Empty handlers are skipped.
struct BillingEvents {
    std::function<void()> billingSupported;
    std::function<void(const std::string& error)> billingNotSupported;
    std::function<void(const std::vector<BillingPurchase>& purchases, const std::vector<BillingProduct>& products)>
        queryInventorySucceeded;
    std::function<void(const std::string& error)> queryInventoryFailed;
    std::function<void(const std::string& purchaseData, const std::string& signature)> purchaseAwaitingVerification;
    std::function<void(const BillingPurchase& purchase)> purchaseSucceeded;
    std::function<void(const std::string& error, int response)> purchaseFailed;
    std::function<void(const BillingPurchase& purchase)> consumeSucceeded;
    std::function<void(const std::string& error)> consumeFailed;
};

class BillingService : public Service {
public:
    // The handlers in force when an event is delivered are the ones called, so clearing them drops what is queued.
    void setEvents(BillingEvents events) { events_ = std::move(events); }
    void clearEvents() { events_ = {}; }
    const BillingEvents& events() const { return events_; }

    // Answers billingSupported or billingNotSupported.
    virtual void init(std::string_view publicKey) = 0;
    // Read synchronously before every purchase.
    virtual bool subscriptionsSupported() = 0;
    // Answers queryInventorySucceeded (unconsumed purchases and the known products) or queryInventoryFailed.
    virtual void queryProducts(const std::vector<std::string>& productIds) = 0;
    // Answers purchaseAwaitingVerification then purchaseSucceeded, or purchaseFailed.
    virtual void purchase(std::string_view productId) = 0;
    // Answers consumeSucceeded or consumeFailed.
    virtual void consume(const BillingPurchase& purchase) = 0;
    virtual void unbind() = 0;

protected:
    std::string_view serviceName() const override { return "BillingService"; }

    // Queue one event; the handler is looked up when it is delivered.
    void emitBillingSupported() const;
    void emitBillingNotSupported(std::string error) const;
    void emitQueryInventorySucceeded(std::vector<BillingPurchase> purchases,
                                     std::vector<BillingProduct> products) const;
    void emitQueryInventoryFailed(std::string error) const;
    void emitPurchaseAwaitingVerification(std::string purchaseData, std::string signature) const;
    void emitPurchaseSucceeded(BillingPurchase purchase) const;
    void emitPurchaseFailed(std::string error, int response) const;
    void emitConsumeSucceeded(BillingPurchase purchase) const;
    void emitConsumeFailed(std::string error) const;

private:
    BillingEvents events_;
};

// ---- Apple's store kit ------------------------------------------------------------------------------------------

// A payment in the store's queue. It stays there, and is delivered again whenever the queue is watched anew or
// restored, until the game finishes it.
struct StoreTransaction {
    std::string transactionId;
    std::string productId;
    std::string receipt;  // the store's signed receipt of this payment, in Base64; empty while the store has none

    friend bool operator==(const StoreTransaction&, const StoreTransaction&) = default;
};

// The store's events. Empty handlers are skipped.
struct StoreKitEvents {
    // The requested ids the store knows, and those it does not.
    std::function<void(const std::vector<BillingProduct>& products, const std::vector<std::string>& invalidIds)>
        productsReceived;
    std::function<void(const std::string& error)> productsFailed;
    std::function<void(const StoreTransaction& transaction)> purchased;
    // `cancelled`: the player closed the payment sheet.
    std::function<void(const std::string& productId, const std::string& error, bool cancelled)> purchaseFailed;
    std::function<void(const StoreTransaction& transaction)> restored;
    std::function<void(int count)> restoreFinished;
    std::function<void(const std::string& error)> restoreFailed;
    std::function<void(const StoreTransaction& transaction)> receiptRefreshed;
    std::function<void(const std::string& transactionId, const std::string& error)> receiptRefreshFailed;
};

class StoreKitService : public Service {
public:
    // The handlers in force when an event is delivered are the ones called, so clearing them drops what is queued.
    void setEvents(StoreKitEvents events) { events_ = std::move(events); }
    void clearEvents() { events_ = {}; }
    const StoreKitEvents& events() const { return events_; }

    // Read synchronously: false when the device forbids payments.
    virtual bool canMakePayments() = 0;
    // Watches the payment queue: every unfinished transaction is delivered as purchased.
    virtual void start() = 0;
    virtual void stop() = 0;
    // Answers productsReceived or productsFailed.
    virtual void requestProducts(const std::vector<std::string>& productIds) = 0;
    // Answers purchased or purchaseFailed.
    virtual void purchase(std::string_view productId) = 0;
    // Asks the store again for a transaction's receipt: receiptRefreshed or receiptRefreshFailed.
    virtual void refreshReceipt(std::string_view transactionId) = 0;
    // Delivers every unfinished transaction as restored, then restoreFinished; or restoreFailed.
    virtual void restore() = 0;
    // Takes a transaction off the queue: it is delivered no more. An unknown id is ignored.
    virtual void finish(std::string_view transactionId) = 0;

protected:
    std::string_view serviceName() const override { return "StoreKitService"; }
    // Queues one event; the handler is looked up when it is delivered.
    void emit(std::function<void(const StoreKitEvents&)> event) const;

private:
    StoreKitEvents events_;
};

// ---- account sign-in --------------------------------------------------------------------------------------------

class SignInService : public Service {
public:
    using TextCallback = std::function<void(const std::string&)>;

    virtual void configure(std::string_view webClientId) = 0;
    // onSuccess gets the account id, onFail a reason.
    virtual void signIn(TextCallback onSuccess, TextCallback onFail) = 0;
    // For sign-in plug-ins that reply by message name: the reply text goes to replyObject.replyMethod.
    virtual void signInByMessage(std::string_view replyObject, std::string_view replyMethod) = 0;
    virtual void signOut() = 0;

protected:
    std::string_view serviceName() const override { return "SignInService"; }
};

// ---- social network ---------------------------------------------------------------------------------------------

// An event parameter: text, int or float.
using EventValue = std::variant<std::string, int, float>;
// In the order the caller gives them, which is the order the services receive them.
using EventParams = std::vector<std::pair<std::string, EventValue>>;

struct SocialLogin {
    bool loggedIn = false;
    std::string userId;

    friend bool operator==(const SocialLogin&, const SocialLogin&) = default;
};

class SocialService : public Service {
public:
    virtual bool isInitialized() = 0;
    // `done` comes through the queue once the SDK has settled, initialised or not.
    virtual void init(std::function<void()> done) = 0;
    // Reports the app activation.
    virtual void activate() = 0;
    virtual void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialLogin&)> done) = 0;
    virtual void logOut() = 0;
    // Whether the network's own app is installed on the device.
    virtual bool isInstalled() = 0;
    virtual void shareLink(std::string_view link, std::u16string_view title, std::u16string_view text) = 0;
    virtual void logPurchase(float amount, std::string_view currency, const EventParams& params) = 0;

protected:
    std::string_view serviceName() const override { return "SocialService"; }
};

// ---- sharing ----------------------------------------------------------------------------------------------------

class ShareService : public Service {
public:
    // `scheme` names the app, as its address scheme or package.
    virtual bool isAppInstalled(std::string_view scheme) = 0;
    virtual void postText(std::u16string_view text) = 0;

protected:
    std::string_view serviceName() const override { return "ShareService"; }
};

// ---- analytics and messaging ------------------------------------------------------------------------------------

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
    std::vector<std::pair<std::string, std::string>> data;

    friend bool operator==(const PushMessage&, const PushMessage&) = default;
};

class AnalyticsService : public Service {
public:
    virtual void logEvent(std::string_view name, const EventParams& params) = 0;
    // An event of the install-attribution service.
    virtual void attributionEvent(std::string_view kind, const EventParams& params) = 0;

    // Messaging: handlers are called through the queue when a token or a message arrives.
    void onTokenReceived(std::function<void(const std::string& token)> handler) { tokenHandler_ = std::move(handler); }
    void onMessageReceived(std::function<void(const PushMessage& message)> handler) {
        messageHandler_ = std::move(handler);
    }

protected:
    std::string_view serviceName() const override { return "AnalyticsService"; }
    void emitToken(std::string token) const;
    void emitMessage(PushMessage message) const;

private:
    std::function<void(const std::string&)> tokenHandler_;
    std::function<void(const PushMessage&)> messageHandler_;
};

// ---- local notifications ----------------------------------------------------------------------------------------

class NotificationService : public Service {
public:
    static constexpr int kNoNotification = -1;

    // The id to cancel it by; kNoNotification when none was scheduled.
    virtual int schedule(std::int64_t delaySeconds, std::u16string_view title, std::u16string_view subtitle,
                         std::u16string_view ticker, std::string_view extra) = 0;
    virtual void cancel(int id) = 0;

protected:
    std::string_view serviceName() const override { return "NotificationService"; }
};

// ---- web view ---------------------------------------------------------------------------------------------------

enum class WebViewEdge : std::uint8_t { None, Top, Left, Bottom, Right };

class WebViewService : public Service {
public:
    // `messageObject` is the scene object that receives the view's messages by name.
    virtual void create(std::string_view messageObject) = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual void setBackButtonEnabled(bool on) = 0;
    virtual void onOrientationChanged() = 0;
    virtual void load(std::string_view url) = 0;
    // False when the view cannot be shown or hidden (none created, not supported).
    virtual bool show(bool fade, WebViewEdge edge, float seconds) = 0;
    virtual bool hide(bool fade, WebViewEdge edge, float seconds) = 0;
    virtual void stop() = 0;
    virtual void cleanCache() = 0;
    virtual void clearCookies() = 0;
    // Screen pixels.
    virtual void setFrame(const Rect& frame) = 0;
    // Follows the application's pause and resume.
    virtual void setPaused(bool paused) = 0;

protected:
    std::string_view serviceName() const override { return "WebViewService"; }
};

// ---- the bundle -------------------------------------------------------------------------------------------------

// One of each service, the null implementations unless replaced; EngineConfig carries one. Shared so that a test
// keeps a handle on its fakes while the engine uses them.
struct Services {
    Services();

    std::shared_ptr<BillingService> billing;
    std::shared_ptr<StoreKitService> storeKit;
    std::shared_ptr<SignInService> signIn;
    std::shared_ptr<SocialService> social;
    std::shared_ptr<ShareService> share;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<WebViewService> webView;

    // Puts a null implementation where a pointer was left empty.
    void fillDefaults();
    // Binds every service to `queue` (nullptr unbinds).
    void bind(MainThreadQueue* queue) const;
    // Unbinds the services that are still bound to `queue`.
    void unbindFrom(const MainThreadQueue* queue) const;

private:
    std::array<Service*, 8> all() const;
};

}  // namespace engine::device
