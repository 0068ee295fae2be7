#include "engine/testkit/FakeServices.h"

#include "engine/text/Utf.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <type_traits>

namespace engine::testkit {

namespace {

std::string u8(std::u16string_view text) { return text::toUtf8(text); }
std::string flag(bool on) { return on ? "true" : "false"; }

std::string edgeName(device::WebViewEdge edge) {
    switch (edge) {
        case device::WebViewEdge::None: return "None";
        case device::WebViewEdge::Top: return "Top";
        case device::WebViewEdge::Left: return "Left";
        case device::WebViewEdge::Bottom: return "Bottom";
        case device::WebViewEdge::Right: return "Right";
    }
    return "None";
}

std::vector<std::string> paramArgs(const device::EventParams& params) {
    std::vector<std::string> out;
    out.reserve(params.size());
    for (const auto& [key, value] : params) {
        const auto& name = key;  // a structured binding cannot be captured by clang 14
        std::visit([&](const auto& v) { out.push_back(fmt::format("{}={}", name, v)); }, value);
    }
    return out;
}

template <class T>
std::shared_ptr<T> pushScript(std::deque<std::shared_ptr<T>>& scripts) {
    scripts.push_back(std::make_shared<T>());
    return scripts.back();
}

// The next script, or a default one when none is queued.
template <class T>
T popScript(std::deque<std::shared_ptr<T>>& scripts) {
    if (scripts.empty()) return T{};
    T s = *scripts.front();
    scripts.pop_front();
    return s;
}

}  // namespace

// ---- calls ------------------------------------------------------------------------------------------------------

std::string Call::toString() const { return fmt::format("{}({})", method, fmt::join(args, ", ")); }

void PrintTo(const Call& call, std::ostream* os) { *os << call.toString(); }

std::vector<Call> CallLog::calls(std::string_view method) const {
    std::vector<Call> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [&](const Call& c) { return c.method == method; });
    return out;
}

int CallLog::count(std::string_view method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

// ---- billing ----------------------------------------------------------------------------------------------------

void FakeBillingService::PurchaseReply::succeeds(device::BillingPurchase order) {
    s_->kind = PurchaseScript::Kind::Succeeds;
    s_->order = std::move(order);
}

void FakeBillingService::PurchaseReply::fails(std::string error, int response) {
    s_->kind = PurchaseScript::Kind::Fails;
    s_->error = std::move(error);
    s_->response = response;
}

FakeBillingService::InitReply FakeBillingService::nextInit() { return InitReply(pushScript(initScripts_)); }
FakeBillingService::QueryReply FakeBillingService::nextQuery() { return QueryReply(pushScript(queryScripts_)); }
FakeBillingService::PurchaseReply FakeBillingService::nextPurchase() {
    return PurchaseReply(pushScript(purchaseScripts_));
}
FakeBillingService::ConsumeReply FakeBillingService::nextConsume() { return ConsumeReply(pushScript(consumeScripts_)); }

void FakeBillingService::init(std::string_view publicKey) {
    record("init", {std::string(publicKey)});
    const InitScript s = popScript(initScripts_);
    if (s.supported) {
        emitBillingSupported();
    } else {
        emitBillingNotSupported(s.error);
    }
}

bool FakeBillingService::subscriptionsSupported() {
    record("subscriptionsSupported");
    return subscriptions_;
}

void FakeBillingService::queryProducts(const std::vector<std::string>& productIds) {
    record("queryProducts", productIds);
    const QueryScript s = popScript(queryScripts_);
    if (!s.succeeds) {
        emitQueryInventoryFailed(s.error);
        return;
    }
    std::vector<device::BillingProduct> found;
    for (const std::string& id : productIds) {
        const auto it = std::find_if(products_.begin(), products_.end(),
                                     [&](const device::BillingProduct& p) { return p.id == id; });
        if (it != products_.end()) found.push_back(*it);
    }
    emitQueryInventorySucceeded(unconsumed_, std::move(found));
}

void FakeBillingService::purchase(std::string_view productId) {
    record("purchase", {std::string(productId)});
    purchaseRequests_.emplace_back(productId);
    PurchaseScript s = popScript(purchaseScripts_);
    switch (s.kind) {
        case PurchaseScript::Kind::NoReply: return;
        case PurchaseScript::Kind::Fails: emitPurchaseFailed(s.error, s.response); return;
        case PurchaseScript::Kind::Succeeds:
            if (s.order.productId.empty()) s.order.productId = std::string(productId);
            unconsumed_.push_back(s.order);
            emitPurchaseAwaitingVerification(s.order.originalJson, s.order.signature);
            emitPurchaseSucceeded(s.order);
            return;
    }
}

void FakeBillingService::consume(const device::BillingPurchase& request) {
    const device::BillingPurchase purchase = request;  // the caller may pass one of unconsumed()
    record("consume", {purchase.productId, purchase.orderId});
    const ConsumeScript s = popScript(consumeScripts_);
    if (!s.succeeds) {
        emitConsumeFailed(s.error);
        return;
    }
    // Matched by order when the caller has one, else by product, as stores consume by either.
    const auto it = std::find_if(unconsumed_.begin(), unconsumed_.end(), [&](const device::BillingPurchase& p) {
        return purchase.orderId.empty() ? p.productId == purchase.productId : p.orderId == purchase.orderId;
    });
    if (it != unconsumed_.end()) unconsumed_.erase(it);
    consumed_.push_back(purchase);
    emitConsumeSucceeded(purchase);
}

void FakeBillingService::unbind() { record("unbind"); }

// ---- sign-in ----------------------------------------------------------------------------------------------------

void FakeSignInService::succeeds(std::string accountId) {
    scripts_.push_back({Script::Kind::Success, std::move(accountId), {}, {}});
}

void FakeSignInService::fails(std::string reason) {
    scripts_.push_back({Script::Kind::Fail, std::move(reason), {}, {}});
}

void FakeSignInService::replyByMessage(std::string object, std::string method, std::string text) {
    scripts_.push_back({Script::Kind::Message, std::move(text), std::move(object), std::move(method)});
}

bool FakeSignInService::takeScript(Script& out) {
    if (scripts_.empty()) return false;
    out = std::move(scripts_.front());
    scripts_.pop_front();
    return true;
}

void FakeSignInService::post(std::string object, std::string method, std::string text) {
    posted_.push_back({object, method, text});
    replyMessage(std::move(object), std::move(method), std::move(text));
}

void FakeSignInService::configure(std::string_view webClientId) {
    record("configure", {std::string(webClientId)});
    webClientId_ = std::string(webClientId);
}

void FakeSignInService::signIn(TextCallback onSuccess, TextCallback onFail) {
    record("signIn");
    Script s;
    if (!takeScript(s)) return;
    switch (s.kind) {
        case Script::Kind::Message: post(std::move(s.object), std::move(s.method), std::move(s.text)); return;
        case Script::Kind::Success:
            if (onSuccess) reply([cb = std::move(onSuccess), id = std::move(s.text)] { cb(id); });
            return;
        case Script::Kind::Fail:
            if (onFail) reply([cb = std::move(onFail), reason = std::move(s.text)] { cb(reason); });
            return;
    }
}

void FakeSignInService::signInByMessage(std::string_view replyObject, std::string_view replyMethod) {
    record("signInByMessage", {std::string(replyObject), std::string(replyMethod)});
    Script s;
    if (!takeScript(s)) return;
    std::string object = s.object.empty() ? std::string(replyObject) : std::move(s.object);
    std::string method = s.method.empty() ? std::string(replyMethod) : std::move(s.method);
    post(std::move(object), std::move(method), std::move(s.text));
}

void FakeSignInService::signOut() { record("signOut"); }

// ---- social network ---------------------------------------------------------------------------------------------

FakeSocialService::LogInReply FakeSocialService::nextLogIn() { return LogInReply(pushScript(logInScripts_)); }

bool FakeSocialService::isInitialized() {
    record("isInitialized");
    return initialized_;
}

void FakeSocialService::init(std::function<void()> done) {
    record("init");
    reply([this, done = std::move(done)] {
        if (initSucceeds_) initialized_ = true;
        if (done) done();
    });
}

void FakeSocialService::activate() { record("activate"); }

void FakeSocialService::logIn(const std::vector<std::string>& permissions,
                              std::function<void(const device::SocialLogin&)> done) {
    record("logIn", permissions);
    const LogInScript s = popScript(logInScripts_);
    if (!s.answered) return;
    reply([this, result = s.result, done = std::move(done)] {
        loggedIn_ = result.loggedIn;
        userId_ = result.userId;
        if (done) done(result);
    });
}

void FakeSocialService::logOut() {
    record("logOut");
    loggedIn_ = false;
    userId_.clear();
}

bool FakeSocialService::isInstalled() {
    record("isInstalled");
    return installed_;
}

void FakeSocialService::shareLink(std::string_view link, std::u16string_view title, std::u16string_view text) {
    record("shareLink", {std::string(link), u8(title), u8(text)});
    shared_.push_back({std::string(link), std::u16string(title), std::u16string(text)});
}

void FakeSocialService::logPurchase(float amount, std::string_view currency, const device::EventParams& params) {
    std::vector<std::string> args{fmt::format("{}", amount), std::string(currency)};
    const std::vector<std::string> p = paramArgs(params);
    args.insert(args.end(), p.begin(), p.end());
    record("logPurchase", std::move(args));
    purchases_.push_back({amount, std::string(currency), params});
}

// ---- sharing ----------------------------------------------------------------------------------------------------

void FakeShareService::setInstalled(std::string scheme, bool on) {
    if (on) {
        installed_.insert(std::move(scheme));
    } else {
        installed_.erase(scheme);
    }
}

bool FakeShareService::isAppInstalled(std::string_view scheme) {
    record("isAppInstalled", {std::string(scheme)});
    return installed_.find(scheme) != installed_.end();
}

void FakeShareService::postText(std::u16string_view text) {
    record("postText", {u8(text)});
    posted_.emplace_back(text);
}

// ---- analytics --------------------------------------------------------------------------------------------------

void FakeAnalyticsService::logEvent(std::string_view name, const device::EventParams& params) {
    std::vector<std::string> args{std::string(name)};
    const std::vector<std::string> p = paramArgs(params);
    args.insert(args.end(), p.begin(), p.end());
    record("logEvent", std::move(args));
    events_.push_back({std::string(name), params});
}

void FakeAnalyticsService::attributionEvent(std::string_view kind, const device::EventParams& params) {
    std::vector<std::string> args{std::string(kind)};
    const std::vector<std::string> p = paramArgs(params);
    args.insert(args.end(), p.begin(), p.end());
    record("attributionEvent", std::move(args));
    attribution_.push_back({std::string(kind), params});
}

// ---- notifications ----------------------------------------------------------------------------------------------

int FakeNotificationService::schedule(std::int64_t delaySeconds, std::u16string_view title,
                                      std::u16string_view subtitle, std::u16string_view ticker,
                                      std::string_view extra) {
    record("schedule", {std::to_string(delaySeconds), u8(title), u8(subtitle), u8(ticker), std::string(extra)});
    const int id = nextId_++;
    scheduled_.push_back({id, delaySeconds, std::u16string(title), std::u16string(subtitle), std::u16string(ticker),
                          std::string(extra)});
    return id;
}

void FakeNotificationService::cancel(int id) {
    record("cancel", {std::to_string(id)});
    const auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.id == id; });
    if (it == scheduled_.end()) return;
    scheduled_.erase(it);
    cancelled_.push_back(id);
}

// ---- web view ---------------------------------------------------------------------------------------------------

void FakeWebViewService::replyByMessage(std::string method, std::string text) {
    posted_.push_back({messageObject_, method, text});
    replyMessage(messageObject_, std::move(method), std::move(text));
}

void FakeWebViewService::create(std::string_view messageObject) {
    record("create", {std::string(messageObject)});
    created_ = true;
    messageObject_ = std::string(messageObject);
}

void FakeWebViewService::setFullScreen(bool on) {
    record("setFullScreen", {flag(on)});
    fullScreen_ = on;
}

void FakeWebViewService::setBackButtonEnabled(bool on) {
    record("setBackButtonEnabled", {flag(on)});
    backButton_ = on;
}

void FakeWebViewService::onOrientationChanged() { record("onOrientationChanged"); }

void FakeWebViewService::load(std::string_view url) {
    record("load", {std::string(url)});
    loaded_.emplace_back(url);
}

bool FakeWebViewService::show(bool fade, device::WebViewEdge edge, float seconds) {
    record("show", {flag(fade), edgeName(edge), fmt::format("{}", seconds)});
    if (!created_) return false;
    visible_ = true;
    return true;
}

bool FakeWebViewService::hide(bool fade, device::WebViewEdge edge, float seconds) {
    record("hide", {flag(fade), edgeName(edge), fmt::format("{}", seconds)});
    if (!created_) return false;
    visible_ = false;
    return true;
}

void FakeWebViewService::stop() { record("stop"); }
void FakeWebViewService::cleanCache() { record("cleanCache"); }
void FakeWebViewService::clearCookies() { record("clearCookies"); }

void FakeWebViewService::setFrame(const Rect& frame) {
    record("setFrame", {fmt::format("{}", frame.x), fmt::format("{}", frame.y), fmt::format("{}", frame.width),
                        fmt::format("{}", frame.height)});
    frame_ = frame;
}

void FakeWebViewService::setPaused(bool paused) {
    record("setPaused", {flag(paused)});
    paused_ = paused;
}

// ---- the bundle and the device ----------------------------------------------------------------------------------

device::Services FakeServices::services() const {
    device::Services s;
    s.billing = billing;
    s.signIn = signIn;
    s.social = social;
    s.share = share;
    s.analytics = analytics;
    s.notifications = notifications;
    s.webView = webView;
    return s;
}

Device::Device(device::Device& device, Hooks hooks) : device_(device), hooks_(std::move(hooks)) {}

void Device::background(TimeSpan duration) {
    device_.notifyPause(true);
    if (hooks_.deliverPlatformEvents) hooks_.deliverPlatformEvents();
    if (hooks_.advanceTime) hooks_.advanceTime(duration);
    device_.notifyPause(false);
    if (hooks_.deliverPlatformEvents) hooks_.deliverPlatformEvents();
}

}  // namespace engine::testkit
