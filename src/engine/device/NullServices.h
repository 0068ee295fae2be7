/*
 * Gives every slot of the Services bundle an implementation with no outside effect, so engine code
 * can call a service without first asking whether the device has it. Requests that owe an answer
 * are defined in NullServices.cpp and queue it; the rest are settled here with an empty body or a
 * fixed return value. The classes add no state of their own and rely on the queue binding and
 * handlers kept by their bases.
 */
#pragma once

#include "engine/device/Services.h"

// The services of a device that has none: every request is answered, through the queue, with "not supported"
// (or "not installed", "not logged in"); synchronous queries answer false. Nothing is logged per call, since the
// game calls some of these every session.
namespace engine::device {

inline constexpr std::string_view kNotSupported = "not supported";

// Each request ends in its own failure event: init in billingNotSupported, queryProducts in
// queryInventoryFailed, purchase in purchaseFailed and consume in consumeFailed. No purchase can
// exist here, so unbind has nothing to release.
class NullBillingService final : public BillingService {
public:
    void init(std::string_view publicKey) override;
    bool subscriptionsSupported() override { return false; }
    void queryProducts(const std::vector<std::string>& productIds) override;
    void purchase(std::string_view productId) override;
    void consume(const BillingPurchase& purchase) override;
    void unbind() override {}
};

// With no transactions, start has none to deliver and finish none to remove. restore answers
// restoreFailed, not restoreFinished with a count of 0, so a game can tell a missing store from an
// empty one.
class NullStoreKitService final : public StoreKitService {
public:
    bool canMakePayments() override { return false; }
    void start() override {}
    void stop() override {}
    void requestProducts(const std::vector<std::string>& productIds) override;
    void purchase(std::string_view productId) override;
    void refreshReceipt(std::string_view transactionId) override;
    void restore() override;
    void finish(std::string_view) override {}
};

class NullSignInService final : public SignInService {
public:
    void configure(std::string_view) override {}
    void signIn(TextCallback onSuccess, TextCallback onFail) override;
    // Replies with the text "NotSupported".
    void signInByMessage(std::string_view replyObject, std::string_view replyMethod) override;
    void signOut() override {}
};

// Only init and logIn take a callback and answer; shareLink and logPurchase are dropped without a
// trace.
class NullSocialService final : public SocialService {
public:
    bool isInitialized() override { return false; }
    void init(std::function<void()> done) override;
    void activate() override {}
    void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialLogin&)> done) override;
    void logOut() override {}
    bool isInstalled() override { return false; }
    void shareLink(std::string_view, std::u16string_view, std::u16string_view) override {}
    void logPurchase(float, std::string_view, const EventParams&) override {}
};

class NullShareService final : public ShareService {
public:
    bool isAppInstalled(std::string_view) override { return false; }
    void postText(std::u16string_view) override {}
};

// Discards events. Nothing here calls emitToken or emitMessage, so handlers registered for tokens
// and messages stay silent.
class NullAnalyticsService final : public AnalyticsService {
public:
    void logEvent(std::string_view, const EventParams&) override {}
    void attributionEvent(std::string_view, const EventParams&) override {}
};

class NullNotificationService final : public NotificationService {
public:
    int schedule(std::int64_t, std::u16string_view, std::u16string_view, std::u16string_view,
                 std::string_view) override {
        // Tells the caller at once that there is no id to keep, which is why cancel can ignore
        // whatever it is given.
        return kNoNotification;
    }
    void cancel(int) override {}
};

// No message is ever sent to the object named in create. A caller has to act on the false from
// show and hide instead of waiting for a fade or a page.
class NullWebViewService final : public WebViewService {
public:
    void create(std::string_view) override {}
    void setFullScreen(bool) override {}
    void setBackButtonEnabled(bool) override {}
    void onOrientationChanged() override {}
    void load(std::string_view) override {}
    bool show(bool, WebViewEdge, float) override { return false; }
    bool hide(bool, WebViewEdge, float) override { return false; }
    void stop() override {}
    void cleanCache() override {}
    void clearCookies() override {}
    void setFrame(const Rect&) override {}
    void setPaused(bool) override {}
};

}  // namespace engine::device
