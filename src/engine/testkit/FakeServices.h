#pragma once

#include "engine/device/Device.h"
#include "engine/device/LocalStoreKitService.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Services.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Recording fakes of the outside services. Every call is recorded with its arguments; every reply is scripted and
// travels through the main-thread queue like a real service's, so it arrives in the platform-events phase.
//
// Requests whose answer carries data the test must choose (a purchase, a sign-in, a social login) stay unanswered
// until a reply is scripted; requests that can succeed without data (init, product query, consume) succeed unless
// a failure is scripted. Scripts are used in order, one per request.
namespace engine::testkit {

// One recorded call: `purchase("gem_01")` is {"purchase", {"gem_01"}}. Texts are UTF-8, numbers in their
// shortest decimal form, event parameters as "key=value".
struct Call {
    std::string method;
    std::vector<std::string> args;

    std::string toString() const;
    friend bool operator==(const Call&, const Call&) = default;
    friend void PrintTo(const Call& call, std::ostream* os);
};

// When the answers of one call arrive. At once is the next platform-events phase; after n frames is n phases
// later; held answers wait for releaseHeld(); twice delivers every answer two times; never drops them.
struct When {
    enum class Kind { AtOnce, AfterFrames, Held, Twice, Never } kind = Kind::AtOnce;
    int frames = 0;

    static When atOnce() { return {Kind::AtOnce, 0}; }
    static When afterFrames(int n) { return {Kind::AfterFrames, n}; }
    static When held() { return {Kind::Held, 0}; }
    static When twice() { return {Kind::Twice, 0}; }
    static When never() { return {Kind::Never, 0}; }
};

// Records the calls and times their answers: every answer of a call goes out as the timing scripted for its
// method says, the next scripts first, at once when none is left.
class CallLog {
public:
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(std::string_view method) const;
    int count(std::string_view method) const;
    void clearCalls() { calls_.clear(); }

    // The answers of the next `calls` calls of the method.
    void timeNext(std::string method, When when, int calls = 1);
    // Queues the held answers, in the order they were held, for the next platform-events phase.
    void releaseHeld();
    std::size_t heldCount() const { return held_.size(); }

protected:
    // Also takes the method's timing for the answers that follow, until the next call.
    void record(std::string method, std::vector<std::string> args = {});
    // Answers the test sends itself (a token, a page's message) go at once.
    void answerAtOnce() { current_ = {}; }
    // For the fakes' dispatch: queues `post` on `queue` as the current timing says.
    void dispatchTimed(device::MainThreadQueue* queue, device::Service::Post post) const;

private:
    std::vector<Call> calls_;
    std::map<std::string, std::deque<When>, std::less<>> next_;
    When current_;
    mutable std::vector<std::pair<device::MainThreadQueue*, device::Service::Post>> held_;
};

// ---- billing ----------------------------------------------------------------------------------------------------

class FakeBillingService final : public device::BillingService, public CallLog {
public:
    struct InitScript {
        bool supported = true;
        std::string error;
    };
    struct QueryScript {
        bool succeeds = true;
        std::string error;
    };
    struct PurchaseScript {
        enum class Kind { NoReply, Succeeds, Fails } kind = Kind::NoReply;
        device::BillingPurchase order;
        std::string error;
        int response = 0;
    };
    struct ConsumeScript {
        bool succeeds = true;
        std::string error;
    };

    class InitReply {
    public:
        explicit InitReply(std::shared_ptr<InitScript> s) : s_(std::move(s)) {}
        void supported() { s_->supported = true; }
        void notSupported(std::string error) { *s_ = {false, std::move(error)}; }

    private:
        std::shared_ptr<InitScript> s_;
    };
    class QueryReply {
    public:
        explicit QueryReply(std::shared_ptr<QueryScript> s) : s_(std::move(s)) {}
        void succeeds() { s_->succeeds = true; }
        void fails(std::string error) { *s_ = {false, std::move(error)}; }

    private:
        std::shared_ptr<QueryScript> s_;
    };
    class PurchaseReply {
    public:
        explicit PurchaseReply(std::shared_ptr<PurchaseScript> s) : s_(std::move(s)) {}
        // Awaiting verification (the order's data and signature), then succeeded. An order without a product id
        // gets the requested one. The order joins the unconsumed purchases.
        void succeeds(device::BillingPurchase order);
        void fails(std::string error, int response);
        // The store never answers (the payment sheet stays open).
        void noReply() { s_->kind = PurchaseScript::Kind::NoReply; }

    private:
        std::shared_ptr<PurchaseScript> s_;
    };
    class ConsumeReply {
    public:
        explicit ConsumeReply(std::shared_ptr<ConsumeScript> s) : s_(std::move(s)) {}
        void succeeds() { s_->succeeds = true; }
        void fails(std::string error) { *s_ = {false, std::move(error)}; }

    private:
        std::shared_ptr<ConsumeScript> s_;
    };

    InitReply nextInit();
    QueryReply nextQuery();
    PurchaseReply nextPurchase();
    ConsumeReply nextConsume();

    // The store's catalogue; a query answers the requested ids that it holds, in the requested order.
    void setProducts(std::vector<device::BillingProduct> products) { products_ = std::move(products); }
    // Purchases not consumed yet, reported by every query.
    void addUnconsumed(device::BillingPurchase purchase) { unconsumed_.push_back(std::move(purchase)); }
    const std::vector<device::BillingPurchase>& unconsumed() const { return unconsumed_; }
    void setSubscriptionsSupported(bool on) { subscriptions_ = on; }

    // Product ids asked for, in order, whether answered or not.
    const std::vector<std::string>& purchaseRequests() const { return purchaseRequests_; }
    const std::vector<device::BillingPurchase>& consumed() const { return consumed_; }

    void init(std::string_view publicKey) override;
    bool subscriptionsSupported() override;
    void queryProducts(const std::vector<std::string>& productIds) override;
    void purchase(std::string_view productId) override;
    void consume(const device::BillingPurchase& purchase) override;
    void unbind() override;

protected:
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    std::deque<std::shared_ptr<InitScript>> initScripts_;
    std::deque<std::shared_ptr<QueryScript>> queryScripts_;
    std::deque<std::shared_ptr<PurchaseScript>> purchaseScripts_;
    std::deque<std::shared_ptr<ConsumeScript>> consumeScripts_;
    std::vector<device::BillingProduct> products_;
    std::vector<device::BillingPurchase> unconsumed_;
    std::vector<device::BillingPurchase> consumed_;
    std::vector<std::string> purchaseRequests_;
    bool subscriptions_ = true;
};

// ---- Apple's store kit ------------------------------------------------------------------------------------------

// The local store with scripted failures. Without a script every request is answered as the local store answers
// (products of the catalogue, payments at once with a receipt, the unfinished ones delivered again).
class FakeStoreKitService final : public device::LocalStoreKitService, public CallLog {
public:
    using LocalStoreKitService::LocalStoreKitService;

    // The next product request fails.
    void failNextProducts(std::string error) { productErrors_.push_back(std::move(error)); }
    // The next purchase: fails (or is cancelled), is paid without a receipt (left to a refresh), or is never
    // answered (the payment sheet stays open).
    void failNextPurchase(std::string error, bool cancelled = false);
    void payNextWithoutReceipt();
    void leaveNextPurchaseOpen();
    void failNextRefresh(std::string error) { refreshErrors_.push_back(std::move(error)); }
    void failNextRestore(std::string error) { restoreErrors_.push_back(std::move(error)); }

    // Product ids asked for, in order, whether answered or not.
    const std::vector<std::string>& purchaseRequests() const { return purchaseRequests_; }

    void start() override;
    void requestProducts(const std::vector<std::string>& productIds) override;
    void purchase(std::string_view productId) override;
    void refreshReceipt(std::string_view transactionId) override;
    void restore() override;
    void finish(std::string_view transactionId) override;

protected:
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    struct PurchaseScript {
        enum class Kind { Fails, NoReceipt, NoReply } kind = Kind::Fails;
        std::string error;
        bool cancelled = false;
    };
    std::deque<std::string> productErrors_;
    std::deque<PurchaseScript> purchaseScripts_;
    std::deque<std::string> refreshErrors_;
    std::deque<std::string> restoreErrors_;
    std::vector<std::string> purchaseRequests_;
};

// ---- sign-in ----------------------------------------------------------------------------------------------------

class FakeSignInService final : public device::SignInService, public CallLog {
public:
    // Scripts for the next sign-ins, in order. A success or failure goes to the callbacks, or, for a sign-in by
    // message, as the message text to the object and method the request named. A message reply is posted as
    // given whichever kind of sign-in it answers (an empty object or method takes the request's).
    void succeeds(std::string accountId);
    void fails(std::string reason);
    void replyByMessage(std::string object, std::string method, std::string text);

    const std::string& webClientId() const { return webClientId_; }
    // Messages this service posted to the queue, in order.
    const std::vector<device::PluginMessage>& postedMessages() const { return posted_; }

    void configure(std::string_view webClientId) override;
    void signIn(TextCallback onSuccess, TextCallback onFail) override;
    void signInByMessage(std::string_view replyObject, std::string_view replyMethod) override;
    void signOut() override;

protected:
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    struct Script {
        enum class Kind { Success, Fail, Message } kind = Kind::Success;
        std::string text;
        std::string object;
        std::string method;
    };
    bool takeScript(Script& out);
    void post(std::string object, std::string method, std::string text);

    std::deque<Script> scripts_;
    std::string webClientId_;
    std::vector<device::PluginMessage> posted_;
};

// ---- social network ---------------------------------------------------------------------------------------------

class FakeSocialService final : public device::SocialService, public CallLog {
public:
    struct LogInScript {
        device::SocialLogin result;
        bool answered = false;
    };
    class LogInReply {
    public:
        explicit LogInReply(std::shared_ptr<LogInScript> s) : s_(std::move(s)) {}
        void succeeds(std::string userId) { *s_ = {{true, std::move(userId)}, true}; }
        void cancelled() { *s_ = {{false, {}}, true}; }

    private:
        std::shared_ptr<LogInScript> s_;
    };
    struct SharedLink {
        std::string link;
        std::u16string title;
        std::u16string text;
        friend bool operator==(const SharedLink&, const SharedLink&) = default;
    };
    struct LoggedPurchase {
        float amount = 0.0f;
        std::string currency;
        device::EventParams params;
        friend bool operator==(const LoggedPurchase&, const LoggedPurchase&) = default;
    };

    LogInReply nextLogIn();
    // init() settles as initialised unless this is set to false.
    void setInitSucceeds(bool on) { initSucceeds_ = on; }
    void setInitialized(bool on) { initialized_ = on; }
    void setInstalled(bool on) { installed_ = on; }
    bool loggedIn() const { return loggedIn_; }
    const std::string& userId() const { return userId_; }
    const std::vector<SharedLink>& sharedLinks() const { return shared_; }
    const std::vector<LoggedPurchase>& loggedPurchases() const { return purchases_; }

    bool isInitialized() override;
    void init(std::function<void()> done) override;
    void activate() override;
    void logIn(const std::vector<std::string>& permissions,
               std::function<void(const device::SocialLogin&)> done) override;
    void logOut() override;
    bool isInstalled() override;
    void shareLink(std::string_view link, std::u16string_view title, std::u16string_view text) override;
    void logPurchase(float amount, std::string_view currency, const device::EventParams& params) override;

protected:
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    std::deque<std::shared_ptr<LogInScript>> logInScripts_;
    bool initSucceeds_ = true;
    bool initialized_ = false;
    bool installed_ = false;
    bool loggedIn_ = false;
    std::string userId_;
    std::vector<SharedLink> shared_;
    std::vector<LoggedPurchase> purchases_;
};

// ---- sharing ----------------------------------------------------------------------------------------------------

class FakeShareService final : public device::ShareService, public CallLog {
public:
    void setInstalled(std::string scheme, bool on);
    const std::vector<std::u16string>& postedTexts() const { return posted_; }

    bool isAppInstalled(std::string_view scheme) override;
    void postText(std::u16string_view text) override;

private:
    std::set<std::string, std::less<>> installed_;
    std::vector<std::u16string> posted_;
};

// ---- analytics --------------------------------------------------------------------------------------------------

class FakeAnalyticsService final : public device::AnalyticsService, public CallLog {
public:
    struct Event {
        std::string name;  // the event name, or the attribution kind
        device::EventParams params;
        friend bool operator==(const Event&, const Event&) = default;
    };

    const std::vector<Event>& events() const { return events_; }
    const std::vector<Event>& attributionEvents() const { return attribution_; }

    // As the messaging service would: to the handlers, through the queue.
    void deliverToken(std::string token) {
        answerAtOnce();
        emitToken(std::move(token));
    }
    void deliverMessage(device::PushMessage message) {
        answerAtOnce();
        emitMessage(std::move(message));
    }

    void logEvent(std::string_view name, const device::EventParams& params) override;
    void attributionEvent(std::string_view kind, const device::EventParams& params) override;

protected:
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    std::vector<Event> events_;
    std::vector<Event> attribution_;
};

// ---- notifications ----------------------------------------------------------------------------------------------

class FakeNotificationService final : public device::NotificationService, public CallLog {
public:
    struct Scheduled {
        int id = 0;
        std::int64_t delaySeconds = 0;
        std::u16string title;
        std::u16string subtitle;
        std::u16string ticker;
        std::string extra;
        friend bool operator==(const Scheduled&, const Scheduled&) = default;
    };

    // Those scheduled and not cancelled, in scheduling order. Ids count from 1.
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const std::vector<int>& cancelled() const { return cancelled_; }

    int schedule(std::int64_t delaySeconds, std::u16string_view title, std::u16string_view subtitle,
                 std::u16string_view ticker, std::string_view extra) override;
    void cancel(int id) override;

private:
    std::vector<Scheduled> scheduled_;
    std::vector<int> cancelled_;
    int nextId_ = 1;
};

// ---- web view ---------------------------------------------------------------------------------------------------

class FakeWebViewService final : public device::WebViewService, public CallLog {
public:
    bool created() const { return created_; }
    const std::string& messageObject() const { return messageObject_; }
    const std::vector<std::string>& loadedUrls() const { return loaded_; }
    bool visible() const { return visible_; }
    bool fullScreen() const { return fullScreen_; }
    bool backButtonEnabled() const { return backButton_; }
    const Rect& frame() const { return frame_; }
    bool paused() const { return paused_; }

    // The page sends a message to the view's object, as a real view does, through the queue.
    void replyByMessage(std::string method, std::string text);
    const std::vector<device::PluginMessage>& postedMessages() const { return posted_; }

    void create(std::string_view messageObject) override;
    void setFullScreen(bool on) override;
    void setBackButtonEnabled(bool on) override;
    void onOrientationChanged() override;
    void load(std::string_view url) override;
    bool show(bool fade, device::WebViewEdge edge, float seconds) override;
    bool hide(bool fade, device::WebViewEdge edge, float seconds) override;
    void stop() override;
    void cleanCache() override;
    void clearCookies() override;
    void setFrame(const Rect& frame) override;
    void setPaused(bool paused) override;

protected:
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    bool created_ = false;
    std::string messageObject_;
    std::vector<std::string> loaded_;
    bool visible_ = false;
    bool fullScreen_ = false;
    bool backButton_ = true;
    Rect frame_;
    bool paused_ = false;
    std::vector<device::PluginMessage> posted_;
};

// ---- the Google Play store's purchases ---------------------------------------------------------------------------

// Purchases as the fake store makes them: the signed JSON of the order and its Base64 signature, HMAC-SHA1 over
// the JSON with the store key (the key the billing peer checks; a real store signs with the private half of its
// public key, which a fake needs no more than the peer does).
struct StorePurchases {
    static constexpr std::string_view kPackageName = "com.tarvo.pirsk";

    // {"orderId":..,"packageName":..,"productId":..,"purchaseTime":..,"purchaseState":0,"purchaseToken":..}
    // plus "developerPayload" when one is given, written as it stands.
    static device::BillingPurchase make(std::string orderId, std::string productId, std::string_view key,
                                        std::string_view developerPayload = {});
    static std::string signature(std::string_view json, std::string_view key);
    // The first order "GPA.3372-0000-<n>" whose signature holds both "+" and "/".
    static device::BillingPurchase withPlusAndSlash(std::string productId, std::string_view key);
};

// Apple's store: a stub that only builds the Base64 receipt texts an iOS order carries. The receipt is a property
// list text ("key" = "value"; ...) whose "purchase-info" member is another one in Base64, unpadded so that the
// reading rule (every "=" becomes ":", ";" ",", "-" "_") keeps it whole.
struct AppleReceipts {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    static std::string make(const Fields& receipt, const Fields& purchaseInfo);
    // A receipt of one product with plain field values.
    static std::string forProduct(std::string_view productId, std::string_view transactionId);
};

// ---- plug-ins reached through the native bridge ---------------------------------------------------------------

// The base of the fakes of plug-ins that are static classes of the native bridge and answer by messages to scene
// objects. install() registers the classes, uninstall() takes them away (the plug-in is absent).
class FakePlugin : public device::Service, public CallLog {
public:
    ~FakePlugin() override { uninstall(); }

    void install(device::NativeBridge& bridge);
    void uninstall();
    bool installed() const { return bridge_ != nullptr; }
    // Messages this plug-in posted to the queue, in order.
    const std::vector<device::PluginMessage>& postedMessages() const { return posted_; }

protected:
    virtual void registerOn(device::NativeBridge& bridge) = 0;
    virtual std::vector<std::string> classNames() const = 0;
    void post(std::string object, std::string method, std::string text);
    void dispatch(Post post) const override { dispatchTimed(queue(), std::move(post)); }

private:
    device::NativeBridge* bridge_ = nullptr;
    std::vector<std::string> registered_;  // kept, since a destructor cannot ask classNames()
    std::vector<device::PluginMessage> posted_;
};

// The Huawei payment plug-in. Every answer goes to the receiver object (kReceiver, this fake's choice: the
// plug-in is told no name) as InitializedCallback, ClientPayComplete or PayFaild.
class FakeHuaweiPayment final : public FakePlugin {
public:
    static constexpr std::string_view kBaseClass = "com.tarvo.hmsplugin.HMSPluginBase";
    static constexpr std::string_view kPayClass = "com.tarvo.hmsplugin.HMSPluginPay";
    static constexpr std::string_view kReceiver = "HMSReceiver";

    struct Paid {
        std::string orderId;
        std::string productId;
        std::string extra;  // the order's extra text: game type _ account _ server group _ game server _ points
    };

    // PluginInitialize answers InitializedCallback with this text ("0": initialised).
    void setInitResult(std::string result) { initResult_ = std::move(result); }
    // The next purchases, in order: paid (ClientPayComplete, ReturnCode 0), a completion with another code, or
    // failed (PayFaild). Unscripted purchases get no answer.
    void nextPaid(std::string time = "1500000000000");
    void nextCompleted(int returnCode);
    void nextFails(std::string text);
    // Called for every paid purchase when its answer goes out, so that a test can credit its ledger.
    void onPaid(std::function<void(const Paid&)> handler) { onPaid_ = std::move(handler); }
    // The plug-in's other messages, sent now: "SignError", "NeedCheckOrder", "CheckUpdateVersion".
    void sendMessage(std::string method, std::string text);

    // The content GetProductPayForSign answers for these fields.
    static std::string contentToSign(std::string_view productName, std::string_view orderId, std::string_view productId,
                                     std::string_view extra);

protected:
    std::string_view serviceName() const override { return "FakeHuaweiPayment"; }
    void registerOn(device::NativeBridge& bridge) override;
    std::vector<std::string> classNames() const override { return {std::string(kBaseClass), std::string(kPayClass)}; }

private:
    struct Script {
        enum class Kind { Paid, Completed, Fails } kind = Kind::Paid;
        int returnCode = 0;
        std::string text;
    };
    void buy(const device::VariantList& args);

    std::string initResult_ = "0";
    std::deque<Script> scripts_;
    std::function<void(const Paid&)> onPaid_;
};

// The MyCard payment SDK. Its entry class name is this fake's choice; the receiver object is the one
// StartPayment names.
class FakeMyCardPayment final : public FakePlugin {
public:
    static constexpr std::string_view kClass = "com.tarvo.mycard.MyCardPlugin";

    // The next payments: completed ("returnCode", "payResult", "returnMsg"; "1" and "3" is a success) or cancelled.
    // Unscripted payments get no answer.
    void nextCompleted(std::string returnCode, std::string payResult, std::string returnMsg);
    void nextCancelled();
    bool testServer() const { return testServer_; }
    // The auth codes StartPayment was given, in order.
    const std::vector<std::string>& authCodes() const { return authCodes_; }

protected:
    std::string_view serviceName() const override { return "FakeMyCardPayment"; }
    void registerOn(device::NativeBridge& bridge) override;
    std::vector<std::string> classNames() const override { return {std::string(kClass)}; }

private:
    struct Script {
        bool cancelled = false;
        std::string returnCode, payResult, returnMsg;
    };
    std::deque<Script> scripts_;
    bool testServer_ = false;
    std::vector<std::string> authCodes_;
};

// The Google sign-in plug-in: SignIn(object, method, webClientId) answers the object's method with a
// comma-separated text ("Success" and the account id as its sixth field, or anything else).
class FakeGoogleSignInPlugin final : public FakePlugin {
public:
    static constexpr std::string_view kClass = "com.tarvo.library.GoogleSignIn";

    // The next sign-ins' reply texts, in order; unscripted sign-ins get no answer.
    void nextReply(std::string text) { replies_.push_back(std::move(text)); }
    const std::string& webClientId() const { return webClientId_; }

protected:
    std::string_view serviceName() const override { return "FakeGoogleSignInPlugin"; }
    void registerOn(device::NativeBridge& bridge) override;
    std::vector<std::string> classNames() const override { return {std::string(kClass)}; }

private:
    std::deque<std::string> replies_;
    std::string webClientId_;
};

// The game's own Android plug-in: InitPlugin(activity), IsPackageInstalled(name) → bool, GetKeyHash() → text,
// SetClipboardStr(text), GetClipboardStr() → text. Synchronous, as the bridge is.
class FakeAndroidPlugin final : public FakePlugin {
public:
    static constexpr std::string_view kClass = "com.tarvo.plugin.Entrance";

    void setInstalledPackages(std::set<std::string, std::less<>> packages) { packages_ = std::move(packages); }
    void setKeyHash(std::string hash) { keyHash_ = std::move(hash); }
    const std::string& clipboard() const { return clipboard_; }
    int initCount() const { return count("InitPlugin"); }

protected:
    std::string_view serviceName() const override { return "FakeAndroidPlugin"; }
    void registerOn(device::NativeBridge& bridge) override;
    std::vector<std::string> classNames() const override { return {std::string(kClass)}; }

private:
    std::set<std::string, std::less<>> packages_;
    std::string keyHash_ = "c2FtcGxlLWtleS1oYXNo";
    std::string clipboard_;
};

// ---- the bundle and the device ----------------------------------------------------------------------------------

// One fake of each service; services() is what goes into EngineConfig.
struct FakeServices {
    std::shared_ptr<FakeBillingService> billing = std::make_shared<FakeBillingService>();
    std::shared_ptr<FakeStoreKitService> storeKit = std::make_shared<FakeStoreKitService>();
    std::shared_ptr<FakeSignInService> signIn = std::make_shared<FakeSignInService>();
    std::shared_ptr<FakeSocialService> social = std::make_shared<FakeSocialService>();
    std::shared_ptr<FakeShareService> share = std::make_shared<FakeShareService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeNotificationService> notifications = std::make_shared<FakeNotificationService>();
    std::shared_ptr<FakeWebViewService> webView = std::make_shared<FakeWebViewService>();

    device::Services services() const;
};

// The test's view of the headless device: what the game opened, vibrated and copied, and trips to the background.
class Device {
public:
    struct Hooks {
        // Delivers the queued platform events now, with the engine's broadcast (the test engine's phase 3).
        std::function<void()> deliverPlatformEvents;
        // Moves the wall clock and real time on, with no frame.
        std::function<void(TimeSpan)> advanceTime;
    };

    explicit Device(device::Device& device, Hooks hooks = {});

    device::Device& real() { return device_; }
    const std::vector<std::string>& openedUrls() const { return device_.openedUrls(); }
    int vibrations() const { return device_.vibrationCount(); }
    const std::u16string& clipboard() const { return device_.clipboard(); }
    void setClipboard(std::u16string_view text) { device_.setClipboard(text); }

    // Pause delivered, `duration` passes with no frame, resume delivered. Without a delivery hook, both notices
    // wait for the next frame's platform-events phase.
    void background(TimeSpan duration);

private:
    device::Device& device_;
    Hooks hooks_;
};

}  // namespace engine::testkit
