#include "engine/device/Device.h"
#include "engine/device/MainThreadQueue.h"
#include "engine/device/NullServices.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::device {
namespace {

using test::LogCapture;

TEST(DeviceMainThreadQueue, RunsOnlyWhenDrainedInPostingOrder) {
    LogCapture log;
    MainThreadQueue q;
    std::vector<std::string> order;
    q.post([&] { order.push_back("a"); });
    q.postMessage({"Main", "OnReply", "x"});
    q.post(
        [&] {
            order.push_back("b");
            q.post([&] { order.push_back("late"); });  // posted while draining: next drain
            throw std::runtime_error("callback broke");
        },
        "BillingService");
    q.post([&] { order.push_back("c"); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(q.size(), 4u);

    std::vector<PluginMessage> messages;
    const auto onMessage = [&](const PluginMessage& m) {
        order.push_back("msg");
        messages.push_back(m);
    };
    EXPECT_EQ(q.drain(onMessage), 4u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "msg", "b", "c"}));
    EXPECT_EQ(messages, (std::vector<PluginMessage>{{"Main", "OnReply", "x"}}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "(BillingService) callback failed: callback broke"));

    EXPECT_EQ(q.drain({}), 1u);
    EXPECT_EQ(order.back(), "late");

    q.postMessage({"Main", "Lost", ""});
    q.drain({});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "message Main.Lost dropped"));
}

// Collects every answer of the null services, and when it came.
struct Answers {
    std::vector<std::string> got;
    void add(std::string s) { got.push_back(std::move(s)); }
};

TEST(DeviceNullServices, AnswerNotSupportedOnlyThroughTheQueue) {
    Device d;
    Answers a;
    BillingEvents ev;
    ev.billingSupported = [&] { a.add("billingSupported"); };
    ev.billingNotSupported = [&](const std::string& e) { a.add("billingNotSupported:" + e); };
    ev.queryInventoryFailed = [&](const std::string& e) { a.add("queryInventoryFailed:" + e); };
    ev.purchaseFailed = [&](const std::string& e, int r) { a.add("purchaseFailed:" + e + ":" + std::to_string(r)); };
    ev.consumeFailed = [&](const std::string& e) { a.add("consumeFailed:" + e); };
    d.billing().setEvents(ev);

    d.billing().init("key");
    d.billing().queryProducts({"p1"});
    d.billing().purchase("p1");
    d.billing().consume({"o", "p1", "{}", "sig"});
    d.signIn().signIn([&](const std::string& id) { a.add("signedIn:" + id); },
                      [&](const std::string& why) { a.add("signInFailed:" + why); });
    d.signIn().signInByMessage("Main", "OnSignIn");
    d.social().init([&] { a.add("socialInit"); });
    d.social().logIn({"email"}, [&](const SocialLogin& r) { a.add(r.loggedIn ? "in" : "socialNotLoggedIn"); });

    // Synchronous questions answer at once.
    EXPECT_FALSE(d.billing().subscriptionsSupported());
    EXPECT_FALSE(d.social().isInitialized());
    EXPECT_FALSE(d.social().isInstalled());
    EXPECT_FALSE(d.share().isAppInstalled("line"));
    EXPECT_EQ(d.notifications().schedule(60, u"t", u"s", u"k", ""), NotificationService::kNoNotification);
    EXPECT_FALSE(d.webView().show(true, WebViewEdge::Top, 0.3f));

    EXPECT_TRUE(a.got.empty()) << "a callback ran inside its request";
    std::vector<PluginMessage> messages;
    d.mainThreadQueue().drain([&](const PluginMessage& m) { messages.push_back(m); });
    EXPECT_EQ(a.got,
              (std::vector<std::string>{"billingNotSupported:not supported", "queryInventoryFailed:not supported",
                                        "purchaseFailed:not supported:-1", "consumeFailed:not supported",
                                        "signInFailed:not supported", "socialInit", "socialNotLoggedIn"}));
    EXPECT_EQ(messages, (std::vector<PluginMessage>{{"Main", "OnSignIn", "NotSupported"}}));
}

TEST(DeviceNullServices, EventsGoToTheHandlersInForceAtDelivery) {
    Device d;
    int before = 0;
    int after = 0;
    BillingEvents first;
    first.billingNotSupported = [&](const std::string&) { ++before; };
    d.billing().setEvents(first);
    d.billing().init("k");
    d.billing().init("k");
    BillingEvents second;
    second.billingNotSupported = [&](const std::string&) { ++after; };
    d.billing().setEvents(second);
    d.mainThreadQueue().drain({});
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 2);

    d.billing().init("k");
    d.billing().clearEvents();
    EXPECT_EQ(d.mainThreadQueue().drain({}), 1u);  // delivered to nobody
    EXPECT_EQ(after, 2);
}

TEST(DeviceNullServices, ReplyWithoutQueueOrServiceIsDropped) {
    LogCapture log;
    NullSignInService unbound;
    int calls = 0;
    unbound.signIn({}, [&](const std::string&) { ++calls; });
    EXPECT_TRUE(log.contains(LogLevel::Warning, "(SignInService) reply dropped"));

    MainThreadQueue q;
    {
        NullSocialService gone;
        gone.bind(&q);
        gone.init([&] { ++calls; });
    }
    EXPECT_EQ(q.drain({}), 1u);  // its reply was queued, but the service has died meanwhile
    EXPECT_EQ(calls, 0);
}

TEST(DeviceNullServices, DeviceBindsItsServicesForItsLifetime) {
    Services s;
    s.share = nullptr;  // an empty slot gets the null service
    auto billing = s.billing;
    {
        Device d(s);
        EXPECT_EQ(billing->queue(), &d.mainThreadQueue());
        EXPECT_FALSE(d.share().isAppInstalled("x"));
    }
    EXPECT_EQ(billing->queue(), nullptr);
}

}  // namespace
}  // namespace engine::device
