#include "engine/testkit/FakeServices.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/device/LocalBillingService.h"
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

void CallLog::record(std::string method, std::vector<std::string> args) {
    current_ = {};
    if (const auto it = next_.find(method); it != next_.end() && !it->second.empty()) {
        current_ = it->second.front();
        it->second.pop_front();
    }
    calls_.push_back({std::move(method), std::move(args)});
}

void CallLog::timeNext(std::string method, When when, int calls) {
    auto& queue = next_[std::move(method)];
    for (int i = 0; i < calls; ++i) queue.push_back(when);
}

namespace fake_services {

// Queues `post` after `frames` more drains: each relay step waits for the next one.
void relay(device::MainThreadQueue* queue, int frames, std::function<void(device::MainThreadQueue&)> post) {
    if (frames <= 0) {
        post(*queue);
        return;
    }
    queue->post([queue, frames, post = std::move(post)] { relay(queue, frames - 1, post); }, "FakeServices");
}

}  // namespace fake_services

void CallLog::dispatchTimed(device::MainThreadQueue* queue, device::Service::Post post) const {
    if (queue == nullptr) return;
    switch (current_.kind) {
        case When::Kind::AtOnce: post(*queue); return;
        case When::Kind::AfterFrames: fake_services::relay(queue, current_.frames, std::move(post)); return;
        case When::Kind::Held: held_.emplace_back(queue, std::move(post)); return;
        case When::Kind::Twice:
            post(*queue);
            post(*queue);
            return;
        case When::Kind::Never: return;
    }
}

void CallLog::releaseHeld() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& [queue, post] : held) post(*queue);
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
    answerAtOnce();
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

// ---- the Google Play store's purchases ---------------------------------------------------------------------------

std::string StorePurchases::signature(std::string_view json, std::string_view key) {
    return device::LocalBillingService::signature(json, key);
}

device::BillingPurchase StorePurchases::make(std::string orderId, std::string productId, std::string_view key,
                                             std::string_view developerPayload) {
    return device::LocalBillingService::signedPurchase(std::move(orderId), std::move(productId), kPackageName, key,
                                                       developerPayload);
}

device::BillingPurchase StorePurchases::withPlusAndSlash(std::string productId, std::string_view key) {
    for (int n = 0;; ++n) {
        device::BillingPurchase p = make(fmt::format("GPA.3372-0000-{:05d}", n), productId, key);
        if (p.signature.find('+') != std::string::npos && p.signature.find('/') != std::string::npos) return p;
    }
}

// ---- Apple's store ----------------------------------------------------------------------------------------------

std::string AppleReceipts::make(const Fields& receipt, const Fields& purchaseInfo) {
    return device::LocalStoreKitService::receipt(receipt, purchaseInfo);
}

std::string AppleReceipts::forProduct(std::string_view productId, std::string_view transactionId) {
    return device::LocalStoreKitService::receiptFor(productId, transactionId);
}

// ---- Apple's store kit ------------------------------------------------------------------------------------------

void FakeStoreKitService::failNextPurchase(std::string error, bool cancelled) {
    purchaseScripts_.push_back({PurchaseScript::Kind::Fails, std::move(error), cancelled});
}

void FakeStoreKitService::payNextWithoutReceipt() {
    purchaseScripts_.push_back({PurchaseScript::Kind::NoReceipt, {}, false});
}

void FakeStoreKitService::leaveNextPurchaseOpen() {
    purchaseScripts_.push_back({PurchaseScript::Kind::NoReply, {}, false});
}

void FakeStoreKitService::start() {
    record("start");
    LocalStoreKitService::start();
}

void FakeStoreKitService::requestProducts(const std::vector<std::string>& productIds) {
    record("requestProducts", productIds);
    if (productErrors_.empty()) return LocalStoreKitService::requestProducts(productIds);
    emit([error = productErrors_.front()](const device::StoreKitEvents& e) {
        if (e.productsFailed) e.productsFailed(error);
    });
    productErrors_.pop_front();
}

void FakeStoreKitService::purchase(std::string_view productId) {
    record("purchase", {std::string(productId)});
    purchaseRequests_.emplace_back(productId);
    if (purchaseScripts_.empty()) return LocalStoreKitService::purchase(productId);
    const PurchaseScript s = purchaseScripts_.front();
    purchaseScripts_.pop_front();
    switch (s.kind) {
        case PurchaseScript::Kind::Fails: emitPurchaseFailed(std::string(productId), s.error, s.cancelled); return;
        case PurchaseScript::Kind::NoReceipt: emitPurchased(pay(productId, false)); return;
        case PurchaseScript::Kind::NoReply: return;
    }
}

void FakeStoreKitService::refreshReceipt(std::string_view transactionId) {
    record("refreshReceipt", {std::string(transactionId)});
    if (refreshErrors_.empty()) return LocalStoreKitService::refreshReceipt(transactionId);
    emit([id = std::string(transactionId), error = refreshErrors_.front()](const device::StoreKitEvents& e) {
        if (e.receiptRefreshFailed) e.receiptRefreshFailed(id, error);
    });
    refreshErrors_.pop_front();
}

void FakeStoreKitService::restore() {
    record("restore");
    if (restoreErrors_.empty()) return LocalStoreKitService::restore();
    emit([error = restoreErrors_.front()](const device::StoreKitEvents& e) {
        if (e.restoreFailed) e.restoreFailed(error);
    });
    restoreErrors_.pop_front();
}

void FakeStoreKitService::finish(std::string_view transactionId) {
    record("finish", {std::string(transactionId)});
    LocalStoreKitService::finish(transactionId);
}

// ---- plug-ins ---------------------------------------------------------------------------------------------------

void FakePlugin::install(device::NativeBridge& bridge) {
    uninstall();
    bridge_ = &bridge;
    registered_ = classNames();
    registerOn(bridge);
}

void FakePlugin::uninstall() {
    if (bridge_ == nullptr) return;
    for (const std::string& name : registered_) bridge_->unregisterClass(name);
    bridge_ = nullptr;
}

void FakePlugin::post(std::string object, std::string method, std::string text) {
    posted_.push_back({object, method, text});
    replyMessage(std::move(object), std::move(method), std::move(text));
}

namespace fake_services {

std::vector<std::string> texts(const device::VariantList& args) {
    std::vector<std::string> out;
    out.reserve(args.size());
    for (const device::Variant& v : args) out.push_back(v.toString());
    return out;
}

std::string arg(const device::VariantList& args, std::size_t i) { return i < args.size() ? args[i].toString() : ""; }

}  // namespace fake_services

using fake_services::arg;
using fake_services::texts;

std::string FakeHuaweiPayment::contentToSign(std::string_view productName, std::string_view orderId,
                                             std::string_view productId, std::string_view extra) {
    return fmt::format("productName={}&requestId={}&productNo={}&extReserved={}", productName, orderId, productId,
                       extra);
}

void FakeHuaweiPayment::nextPaid(std::string time) { scripts_.push_back({Script::Kind::Paid, 0, std::move(time)}); }
void FakeHuaweiPayment::nextCompleted(int returnCode) { scripts_.push_back({Script::Kind::Completed, returnCode, {}}); }
void FakeHuaweiPayment::nextFails(std::string text) { scripts_.push_back({Script::Kind::Fails, 0, std::move(text)}); }

void FakeHuaweiPayment::sendMessage(std::string method, std::string text) {
    answerAtOnce();
    post(std::string(kReceiver), std::move(method), std::move(text));
}

void FakeHuaweiPayment::registerOn(device::NativeBridge& bridge) {
    // PluginInitialize(activity, application id, merchant id); a second call (CheckUpdateVersion's) answers again.
    bridge.registerClass(kBaseClass).method("PluginInitialize", [this](const device::VariantList& args) {
        record("PluginInitialize", texts(args));
        post(std::string(kReceiver), "InitializedCallback", initResult_);
        return device::Variant();
    });
    bridge.registerClass(kPayClass)
        .method("GetProductPayForSign",
                [this](const device::VariantList& args) {
                    record("GetProductPayForSign", texts(args));
                    return device::Variant(contentToSign(arg(args, 0), arg(args, 1), arg(args, 2), arg(args, 3)));
                })
        .method("BuyProduct", [this](const device::VariantList& args) {
            record("BuyProduct", texts(args));
            buy(args);
            return device::Variant();
        });
}

void FakeHuaweiPayment::buy(const device::VariantList& args) {
    // BuyProduct(product name, order id, product id, signature, public key, extra text)
    if (scripts_.empty()) return;
    const Script s = scripts_.front();
    scripts_.pop_front();
    if (s.kind == Script::Kind::Fails) {
        post(std::string(kReceiver), "PayFaild", s.text);
        return;
    }
    const std::string orderId = arg(args, 1);
    const std::string productId = arg(args, 2);
    const std::string time = s.kind == Script::Kind::Paid ? s.text : "1500000000000";
    post(std::string(kReceiver), "ClientPayComplete",
         fmt::format(R"({{"ReturnCode":{},"OrderID":"{}","productID":"{}","Time":"{}"}})", s.returnCode, orderId,
                     productId, time));
    if (s.kind == Script::Kind::Paid && onPaid_) onPaid_({orderId, productId, arg(args, 5)});
}

void FakeMyCardPayment::nextCompleted(std::string returnCode, std::string payResult, std::string returnMsg) {
    scripts_.push_back({false, std::move(returnCode), std::move(payResult), std::move(returnMsg)});
}

void FakeMyCardPayment::nextCancelled() { scripts_.push_back({true, {}, {}, {}}); }

void FakeMyCardPayment::registerOn(device::NativeBridge& bridge) {
    bridge.registerClass(kClass)
        .method("SetIsTestServer",
                [this](const device::VariantList& args) {
                    record("SetIsTestServer", texts(args));
                    testServer_ = arg(args, 0) == "true";
                    return device::Variant();
                })
        .method("StartPayment", [this](const device::VariantList& args) {
            record("StartPayment", texts(args));
            const std::string receiver = arg(args, 0);
            authCodes_.push_back(arg(args, 1));
            if (scripts_.empty()) return device::Variant();
            const Script s = scripts_.front();
            scripts_.pop_front();
            if (s.cancelled) {
                post(receiver, "PayCancel", R"({"returnCode":"0","returnMsg":"cancel"})");
            } else {
                codec::Json result = codec::Json::object();
                result["returnCode"] = s.returnCode;
                result["payResult"] = s.payResult;
                result["returnMsg"] = s.returnMsg;
                result["authCode"] = authCodes_.back();
                post(receiver, "PayCompleted", codec::dumpJson(result));
            }
            return device::Variant();
        });
}

void FakeGoogleSignInPlugin::registerOn(device::NativeBridge& bridge) {
    bridge.registerClass(kClass).method("SignIn", [this](const device::VariantList& args) {
        record("SignIn", texts(args));
        webClientId_ = arg(args, 2);
        if (replies_.empty()) return device::Variant();
        std::string text = std::move(replies_.front());
        replies_.pop_front();
        post(arg(args, 0), arg(args, 1), std::move(text));
        return device::Variant();
    });
}

void FakeAndroidPlugin::registerOn(device::NativeBridge& bridge) {
    bridge.registerClass(kClass)
        .method("InitPlugin",
                [this](const device::VariantList& args) {
                    record("InitPlugin", texts(args));
                    return device::Variant();
                })
        .method("IsPackageInstalled",
                [this](const device::VariantList& args) {
                    record("IsPackageInstalled", texts(args));
                    return device::Variant(packages_.find(arg(args, 0)) != packages_.end());
                })
        .method("GetKeyHash",
                [this](const device::VariantList&) {
                    record("GetKeyHash");
                    return device::Variant(keyHash_);
                })
        .method("SetClipboardStr",
                [this](const device::VariantList& args) {
                    record("SetClipboardStr", texts(args));
                    clipboard_ = arg(args, 0);
                    return device::Variant();
                })
        .method("GetClipboardStr", [this](const device::VariantList&) {
            record("GetClipboardStr");
            return device::Variant(clipboard_);
        });
}

// ---- the bundle and the device ----------------------------------------------------------------------------------

device::Services FakeServices::services() const {
    device::Services s;
    s.billing = billing;
    s.storeKit = storeKit;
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
