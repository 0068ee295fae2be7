/*
 * Runs the scripted fakes behind a Device and checks both what they record and when their answers
 * arrive. A test scripts an outcome on the fake, makes the request through the device as a game
 * would, and then drains the main-thread queue, which runs the callbacks and hands over the
 * plug-in messages. Requests are recorded at the call, but their asynchronous answers stay
 * invisible until a drain. Scripted outcomes are used up one per request, in the order they were
 * added. The plug-in fakes are reached through the native bridge instead, and must be bound to the
 * same queue and installed first.
 */
#include "engine/testkit/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::testkit {
namespace {

using device::BillingProduct;
using device::BillingPurchase;
using device::PluginMessage;

class Fakes : public ::testing::Test {
protected:
    // Phase 3 of a frame: the queued replies, messages included.
    void drain() {
        dev.mainThreadQueue().drain([&](const PluginMessage& m) { delivered.push_back(m); });
    }

    // Must stay declared before dev: members are initialised in declaration order, and dev is
    // built from fakes.services(). It is then also destroyed after dev.
    FakeServices fakes;
    device::Device dev{fakes.services()};
    // Plug-in messages in the order the queue gave them out. Answers that come by callback do not
    // show up here; the tests' callbacks write those to events.
    std::vector<PluginMessage> delivered;
    std::vector<std::string> events;
};

TEST_F(Fakes, BillingPlaysThePurchaseRoundTrip) {
    device::BillingEvents ev;
    ev.billingSupported = [&] { events.push_back("supported"); };
    ev.queryInventorySucceeded = [&](const std::vector<BillingPurchase>& purchases,
                                     const std::vector<BillingProduct>& products) {
        // Flattens a reply into one line, such as "inventory gem_a@29990000 unconsumed=0", so that
        // a single list comparison checks contents and order together.
        std::string s = "inventory";
        for (const auto& p : products) s += " " + p.id + "@" + std::to_string(p.priceMicros);
        s += " unconsumed=" + std::to_string(purchases.size());
        events.push_back(s);
    };
    ev.purchaseAwaitingVerification = [&](const std::string& data, const std::string& sig) {
        events.push_back("awaiting " + data + " " + sig);
    };
    ev.purchaseSucceeded = [&](const BillingPurchase& p) {
        events.push_back("bought " + p.orderId + " " + p.productId);
    };
    ev.purchaseFailed = [&](const std::string& e, int r) { events.push_back("failed " + e + " " + std::to_string(r)); };
    ev.consumeSucceeded = [&](const BillingPurchase& p) { events.push_back("consumed " + p.orderId); };
    ev.consumeFailed = [&](const std::string& e) { events.push_back("consumeFailed " + e); };
    dev.billing().setEvents(ev);

    FakeBillingService& billing = *fakes.billing;
    // The catalogue holds gem_b first, yet the reply below lists gem_a first, as the query does,
    // and leaves out gem_x, which the catalogue does not have.
    billing.setProducts({{"gem_b", "B", 59'990'000, "TWD", "TWD 60"}, {"gem_a", "A", 29'990'000, "TWD", "TWD 30"}});
    // Outcomes for the next two purchases, whichever product they name: the first purchase call
    // succeeds and the second fails. The product id is left empty here so that the fake takes it
    // from the request.
    billing.nextPurchase().succeeds({"order-1", "", "{\"orderId\":\"order-1\"}", "c2ln"});
    billing.nextPurchase().fails("user cancelled", 1);

    dev.billing().init("PUBLIC");
    dev.billing().queryProducts({"gem_a", "gem_x", "gem_b"});
    dev.billing().purchase("gem_a");
    // Three requests have been made by now, and none of them has called back from inside its own
    // call.
    EXPECT_TRUE(events.empty());
    drain();
    // A successful purchase produces two events: first the raw JSON and signature for
    // verification, then the purchase itself.
    EXPECT_EQ(events, (std::vector<std::string>{"supported", "inventory gem_a@29990000 gem_b@59990000 unconsumed=0",
                                                "awaiting {\"orderId\":\"order-1\"} c2ln", "bought order-1 gem_a"}));
    ASSERT_EQ(billing.unconsumed().size(), 1u);
    EXPECT_EQ(billing.unconsumed()[0].productId, "gem_a");  // the requested product filled in

    events.clear();
    dev.billing().queryProducts({"gem_a"});  // the unconsumed purchase is reported until consumed
    dev.billing().purchase("gem_b");
    // Only the next consume fails. The purchase stays unconsumed after that, so the second consume
    // of the same purchase goes through, and having no script it succeeds by default.
    billing.nextConsume().fails("busy");
    dev.billing().consume(billing.unconsumed()[0]);
    dev.billing().consume(billing.unconsumed()[0]);
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"inventory gem_a@29990000 unconsumed=1", "failed user cancelled 1",
                                                "consumeFailed busy", "consumed order-1"}));
    EXPECT_TRUE(billing.unconsumed().empty());

    events.clear();
    dev.billing().purchase("gem_b");  // nothing scripted: the store never answers
    drain();
    EXPECT_TRUE(events.empty());
    // Requests are listed whatever became of them: the first succeeded, the second failed and the
    // third got no answer.
    EXPECT_EQ(billing.purchaseRequests(), (std::vector<std::string>{"gem_a", "gem_b", "gem_b"}));
    EXPECT_EQ(billing.calls().front(), (Call{"init", {"PUBLIC"}}));
    EXPECT_EQ(billing.count("consume"), 2);
    EXPECT_EQ(billing.calls("queryProducts")[0].toString(), "queryProducts(gem_a, gem_x, gem_b)");
}

TEST_F(Fakes, BillingFailuresAreScriptedPerRequest) {
    device::BillingEvents ev;
    ev.billingNotSupported = [&](const std::string& e) { events.push_back("notSupported " + e); };
    ev.billingSupported = [&] { events.push_back("supported"); };
    ev.queryInventoryFailed = [&](const std::string& e) { events.push_back("queryFailed " + e); };
    // The generic lambda drops both lists, since this test looks only at which callback ran. No
    // products were set, and a query without a script still counts as a success.
    ev.queryInventorySucceeded = [&](const auto&, const auto&) { events.push_back("inventory"); };
    dev.billing().setEvents(ev);
    // One failure each for init and query. Both are called twice below, so the first call meets
    // the script and the second falls back to success, which shows that a failure does not stick.
    fakes.billing->nextInit().notSupported("no store");
    fakes.billing->nextQuery().fails("timeout");
    fakes.billing->setSubscriptionsSupported(false);

    dev.billing().init("k");
    dev.billing().init("k");
    dev.billing().queryProducts({"a"});
    dev.billing().queryProducts({"a"});
    // Answered directly from the setting, before any drain, unlike the requests above.
    EXPECT_FALSE(dev.billing().subscriptionsSupported());
    drain();
    EXPECT_EQ(events,
              (std::vector<std::string>{"notSupported no store", "supported", "queryFailed timeout", "inventory"}));
}

TEST_F(Fakes, SignInRepliesByCallbackOrByMessage) {
    FakeSignInService& signIn = *fakes.signIn;
    // Four outcomes for five requests. signIn and signInByMessage draw from the same list in call
    // order: the first signIn answers by message, the second fails, the third succeeds, and
    // signInByMessage takes the last one, leaving nothing for the final signIn.
    signIn.replyByMessage("Main", "OnSignIn", "Success,,,,,123");
    signIn.fails("cancelled");
    signIn.succeeds("acct-9");
    signIn.succeeds("Success,a,b,c,d,77");

    std::vector<std::string> results;
    auto ok = [&](const std::string& id) { results.push_back("ok " + id); };
    auto fail = [&](const std::string& why) { results.push_back("fail " + why); };
    dev.signIn().configure("client-id");
    dev.signIn().signIn(ok, fail);
    dev.signIn().signIn(ok, fail);
    dev.signIn().signIn(ok, fail);
    // The caller names the receiver here, so the text given to succeeds becomes the message's
    // payload instead of a callback's argument.
    dev.signIn().signInByMessage("Main", "OnSignInReply");
    dev.signIn().signIn(ok, fail);  // nothing scripted: no answer

    // The message is recorded as intended at once, but delivered only with the queue.
    EXPECT_EQ(signIn.postedMessages(), (std::vector<PluginMessage>{{"Main", "OnSignIn", "Success,,,,,123"},
                                                                   {"Main", "OnSignInReply", "Success,a,b,c,d,77"}}));
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(results.empty());
    drain();
    EXPECT_EQ(delivered, signIn.postedMessages());
    // Two results from four signIn calls: the first was answered by message alone and the last not
    // at all.
    EXPECT_EQ(results, (std::vector<std::string>{"fail cancelled", "ok acct-9"}));
    EXPECT_EQ(signIn.webClientId(), "client-id");
    // Calls are counted under their own name, so signInByMessage is not among the four, while the
    // unanswered signIn is.
    EXPECT_EQ(signIn.count("signIn"), 4);
}

TEST_F(Fakes, SocialShareAndAnalyticsRecordWhatTheGameSent) {
    FakeSocialService& social = *fakes.social;
    int inits = 0;
    dev.social().init([&] { ++inits; });
    // Initialisation completes with its queued callback, so the flag is still false straight after
    // the call and turns true in the drain.
    EXPECT_FALSE(dev.social().isInitialized());
    social.nextLogIn().succeeds("10001");
    std::vector<device::SocialLogin> logins;
    dev.social().logIn({"public_profile", "email"}, [&](const device::SocialLogin& r) { logins.push_back(r); });
    drain();
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(dev.social().isInitialized());
    EXPECT_EQ(logins, (std::vector<device::SocialLogin>{{true, "10001"}}));
    EXPECT_TRUE(social.loggedIn());
    EXPECT_EQ(social.calls("logIn")[0], (Call{"logIn", {"public_profile", "email"}}));
    dev.social().logOut();
    EXPECT_FALSE(social.loggedIn());

    dev.social().shareLink("https://example.com/invite", u"\u9080\u8acb", u"come");
    dev.social().logPurchase(30.0f, "TWD", {{"ProductID", std::string("gem_a")}, {"Points", 300}});
    EXPECT_EQ(social.sharedLinks()[0].title, u"\u9080\u8acb");
    // The call log keeps arguments as UTF-8 text, whereas sharedLinks keeps the title in UTF-16.
    // These six bytes are the same two characters.
    EXPECT_EQ(social.calls("shareLink")[0].args[1], "\xe9\x82\x80\xe8\xab\x8b");
    // Numbers are logged in short form, 30.0f as 30, and parameters as name=value in the order
    // given.
    EXPECT_EQ(social.calls("logPurchase")[0].toString(), "logPurchase(30, TWD, ProductID=gem_a, Points=300)");

    fakes.share->setInstalled("line", true);
    EXPECT_TRUE(dev.share().isAppInstalled("line"));
    EXPECT_FALSE(dev.share().isAppInstalled("other"));
    dev.share().postText(u"hello");
    EXPECT_EQ(fakes.share->postedTexts(), (std::vector<std::u16string>{u"hello"}));

    dev.analytics().logEvent("Purchase", {{"ServerID", 3}, {"Channel", std::string("Store")}, {"Rate", 0.5f}});
    dev.analytics().attributionEvent("purchase", {{"Points", 300}});
    // The attribution event is kept in a list of its own, so one event is expected here although
    // two were sent.
    ASSERT_EQ(fakes.analytics->events().size(), 1u);
    EXPECT_EQ(fakes.analytics->events()[0].name, "Purchase");
    EXPECT_EQ(fakes.analytics->calls()[0].toString(), "logEvent(Purchase, ServerID=3, Channel=Store, Rate=0.5)");
    EXPECT_EQ(fakes.analytics->attributionEvents()[0].params[0].first, "Points");

    std::vector<std::string> tokens;
    dev.analytics().onTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    fakes.analytics->deliverToken("tok-1");
    EXPECT_TRUE(tokens.empty());
    drain();
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-1"}));
}

TEST_F(Fakes, NotificationsAndWebViewKeepTheirState) {
    FakeNotificationService& n = *fakes.notifications;
    // Ids count up from 1 in the order of scheduling, and cancel takes such an id.
    const int a = dev.notifications().schedule(3600, u"Stamina full", u"", u"ticker", "x");
    const int b = dev.notifications().schedule(60, u"Event", u"sub", u"", "");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    dev.notifications().cancel(a);
    dev.notifications().cancel(99);  // unknown: recorded, nothing else
    ASSERT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(n.scheduled()[0].title, u"Event");
    // Only the id that matched a scheduled notification is listed as cancelled, while the call
    // count includes the unknown 99.
    EXPECT_EQ(n.cancelled(), (std::vector<int>{1}));
    EXPECT_EQ(n.count("cancel"), 2);

    FakeWebViewService& w = *fakes.webView;
    EXPECT_FALSE(dev.webView().show(false, device::WebViewEdge::None, 0));  // nothing created yet
    dev.webView().create("WebViewObject");
    dev.webView().load("https://example.com/notice");
    dev.webView().setFrame({0, 100, 720, 1000});
    EXPECT_TRUE(dev.webView().show(true, device::WebViewEdge::Bottom, 0.25f));
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.loadedUrls(), (std::vector<std::string>{"https://example.com/notice"}));
    EXPECT_EQ(w.calls("show").back().toString(), "show(true, Bottom, 0.25)");
    EXPECT_EQ(w.frame().y, 100.0f);
    // No receiver is named here: the message goes to the object name that create was given.
    w.replyByMessage("OnLoaded", "200");
    drain();
    EXPECT_EQ(delivered, (std::vector<PluginMessage>{{"WebViewObject", "OnLoaded", "200"}}));
}

// Each fake's answer under each timing, by the frame (drain) it arrives in; held answers are released just before
// the second frame's drain.
TEST_F(Fakes, EveryFakesAnswerArrivesAsItsTimingSays) {
    // These two are not among the services the device was built from, so they need its queue for
    // their answers and its bridge to be found by class name.
    FakeHuaweiPayment huawei;
    FakeMyCardPayment myCard;
    huawei.bind(&dev.mainThreadQueue());
    myCard.bind(&dev.mainThreadQueue());
    huawei.install(dev.nativeBridge());
    myCard.install(dev.nativeBridge());
    device::BillingEvents ev;
    ev.billingSupported = [&] { events.push_back("supported"); };
    dev.billing().setEvents(ev);

    struct Fake {
        const char* name;
        // Sets the timing for one named method and then calls that method. The order matters,
        // because the timing applies to the next call.
        std::function<void(When)> call;
    };
    const std::vector<Fake> fakeCalls = {
        {"billing init",
         [&](When w) {
             fakes.billing->timeNext("init", w);
             dev.billing().init("KEY");
         }},
        {"sign-in by message",
         [&](When w) {
             fakes.signIn->timeNext("signInByMessage", w);
             fakes.signIn->replyByMessage("", "", "Success,a,b,c,d,123456");
             dev.signIn().signInByMessage("Main", "AndroidGoogleSignInCallBack");
         }},
        {"social init",
         [&](When w) {
             fakes.social->timeNext("init", w);
             dev.social().init([&] { events.push_back("social"); });
         }},
        {"huawei init",
         [&](When w) {
             huawei.timeNext("PluginInitialize", w);
             dev.nativeBridge().callStatic(FakeHuaweiPayment::kBaseClass, "PluginInitialize", {"act", "1", "2"});
         }},
        {"mycard payment",
         [&](When w) {
             myCard.timeNext("StartPayment", w);
             myCard.nextCancelled();
             dev.nativeBridge().callStatic(FakeMyCardPayment::kClass, "StartPayment", {"MyCardReceiver", "MC1"});
         }},
    };
    struct Timing {
        const char* name;
        When when;
        // The frames in which answers are expected, one entry per answer. The first drain after
        // the call is frame 1, so a delay of 3 frames ends in frame 4, and an answer that comes
        // twice in frame 1 gives {1, 1}.
        std::vector<int> frames;
    };
    const std::vector<Timing> timings = {
        {"at once", When::atOnce(), {1}}, {"3 frames", When::afterFrames(3), {4}},
        {"held", When::held(), {2}},      {"twice", When::twice(), {1, 1}},
        {"never", When::never(), {}},
    };
    for (const Fake& fake : fakeCalls) {
        for (const Timing& t : timings) {
            SCOPED_TRACE(std::string(fake.name) + ", " + t.name);
            events.clear();
            delivered.clear();
            fake.call(t.when);
            std::vector<int> frames;
            // Six frames reach past the latest expected answer, in frame 4, so a surplus or late
            // one within the next two would show as well.
            for (int frame = 1; frame <= 6; ++frame) {
                if (frame == 2) {
                    // Releases on all five logs, whichever fake is being tested. Under the other
                    // timings this must change nothing, which the expected frames confirm.
                    for (CallLog* log : std::vector<CallLog*>{fakes.billing.get(), fakes.signIn.get(),
                                                              fakes.social.get(), &huawei, &myCard})
                        log->releaseHeld();
                }
                // Both lists are counted together because some of these fakes answer by callback
                // and others by message. One entry is added per new answer, not per frame, or
                // "twice" would look like "at once".
                const std::size_t before = events.size() + delivered.size();
                drain();
                for (std::size_t i = before; i < events.size() + delivered.size(); ++i) frames.push_back(frame);
            }
            EXPECT_EQ(frames, t.frames);
        }
    }
}

TEST_F(Fakes, PaymentPluginsAnswerInTheirShapesThroughTheBridge) {
    FakeHuaweiPayment huawei;
    FakeMyCardPayment myCard;
    FakeAndroidPlugin android;
    FakeGoogleSignInPlugin google;
    for (FakePlugin* p : std::vector<FakePlugin*>{&huawei, &myCard, &android, &google}) {
        p->bind(&dev.mainThreadQueue());
        p->install(dev.nativeBridge());
    }
    device::NativeBridge& bridge = dev.nativeBridge();
    std::vector<FakeHuaweiPayment::Paid> paid;
    huawei.onPaid([&](const FakeHuaweiPayment::Paid& p) { paid.push_back(p); });
    // The first BuyProduct is paid at this time and the second fails with this code, although both
    // pass the same arguments.
    huawei.nextPaid("1500000000000");
    huawei.nextFails("-1005");
    bridge.callStatic(FakeHuaweiPayment::kBaseClass, "PluginInitialize", {"act", "100000001", "8900000000000000001"});
    // The text to sign is the call's return value, so it needs no drain and adds no message to the
    // list below.
    EXPECT_EQ(bridge.callStatic(FakeHuaweiPayment::kPayClass, "GetProductPayForSign", {"n", "o", "p", "x"}),
              device::Variant(FakeHuaweiPayment::contentToSign("n", "o", "p", "x")));
    // The second argument comes back as OrderID and the third as productID in the payment message.
    // The last one is not in that message but reaches the onPaid listener as extra.
    const device::VariantList buy{"120 crystals", "1234c120", "com.tarvo.pirsk.c120", "SIG", "KEY", "75_abc_3_2_120"};
    bridge.callStatic(FakeHuaweiPayment::kPayClass, "BuyProduct", buy);
    bridge.callStatic(FakeHuaweiPayment::kPayClass, "BuyProduct", buy);
    huawei.sendMessage("NeedCheckOrder", "");

    // Sets three fields of the answer; the fourth, authCode, is the "MC7" passed to StartPayment.
    myCard.nextCompleted("1", "3", "ok");
    bridge.callStatic(FakeMyCardPayment::kClass, "SetIsTestServer", {"true"});
    bridge.callStatic(FakeMyCardPayment::kClass, "StartPayment", {"MyCardReceiver", "MC7"});
    google.nextReply("Fail,12");
    bridge.callStatic(FakeGoogleSignInPlugin::kClass, "SignIn", {"Main", "AndroidGoogleSignInCallBack", "web-id"});
    drain();
    // All four plug-ins share one queue, so their messages arrive in the order of the calls,
    // across plug-ins too. The unrequested NeedCheckOrder keeps its place after the failed
    // payment.
    EXPECT_EQ(
        delivered,
        (std::vector<PluginMessage>{
            {"HMSReceiver", "InitializedCallback", "0"},
            {"HMSReceiver", "ClientPayComplete",
             R"({"ReturnCode":0,"OrderID":"1234c120","productID":"com.tarvo.pirsk.c120","Time":"1500000000000"})"},
            {"HMSReceiver", "PayFaild", "-1005"},
            {"HMSReceiver", "NeedCheckOrder", ""},
            {"MyCardReceiver", "PayCompleted",
             R"({"returnCode":"1","payResult":"3","returnMsg":"ok","authCode":"MC7"})"},
            {"Main", "AndroidGoogleSignInCallBack", "Fail,12"}}));
    // The listener hears of the paid purchase only, not of the failed one.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].extra, "75_abc_3_2_120");
    EXPECT_TRUE(myCard.testServer());
    EXPECT_EQ(google.webClientId(), "web-id");

    android.setInstalledPackages({"jp.naver.line.android"});
    bridge.callStatic(FakeAndroidPlugin::kClass, "InitPlugin", {"act"});
    bridge.callStatic(FakeAndroidPlugin::kClass, "SetClipboardStr", {"copied"});
    EXPECT_TRUE(bridge.callStatic(FakeAndroidPlugin::kClass, "IsPackageInstalled", {"jp.naver.line.android"}).toBool());
    EXPECT_FALSE(bridge.callStatic(FakeAndroidPlugin::kClass, "IsPackageInstalled", {"com.other"}).toBool());
    EXPECT_EQ(bridge.callStatic(FakeAndroidPlugin::kClass, "GetClipboardStr").toString(), "copied");
    EXPECT_FALSE(bridge.callStatic(FakeAndroidPlugin::kClass, "GetKeyHash").toString().empty());
    EXPECT_EQ(android.initCount(), 1);

    // Absent plug-ins answer null, as the bridge does for any class nobody registered.
    android.uninstall();
    myCard.uninstall();
    EXPECT_TRUE(bridge.callStatic(FakeAndroidPlugin::kClass, "IsPackageInstalled", {"jp.naver.line.android"}).isNull());
    EXPECT_FALSE(bridge.hasClass(FakeMyCardPayment::kClass));
}

TEST(StorePurchases, TheStoreSignsItsOrdersAndOneSignatureHoldsPlusAndSlash) {
    // The order id also appears in the purchase token, as "token." followed by the id. The JSON is
    // compared as exact text because the signature is made over that very string.
    const device::BillingPurchase p = StorePurchases::make("GPA.1", "com.tarvo.pirsk.a.c120", "key");
    EXPECT_EQ(p.originalJson,
              R"({"orderId":"GPA.1","packageName":"com.tarvo.pirsk","productId":"com.tarvo.pirsk.a.c120",)"
              R"("purchaseTime":1500000000000,"purchaseState":0,"purchaseToken":"token.GPA.1"})");
    // The same text and key give the same signature again, and another key gives a different one,
    // so a verifier in a test can recompute it.
    EXPECT_EQ(p.signature, StorePurchases::signature(p.originalJson, "key"));
    EXPECT_NE(p.signature, StorePurchases::signature(p.originalJson, "other key"));
    // Plus and slash have meanings of their own in URLs and form data, so a purchase with both
    // shows whether a signature survives being sent.
    const device::BillingPurchase chosen = StorePurchases::withPlusAndSlash("com.tarvo.pirsk.a.c120", "key");
    EXPECT_NE(chosen.signature.find('+'), std::string::npos);
    EXPECT_NE(chosen.signature.find('/'), std::string::npos);
}

TEST(FakeDevice, BackgroundDeliversPauseThenTimeThenResume) {
    device::Device dev;
    std::vector<std::string> order;
    Device::Hooks hooks;
    hooks.deliverPlatformEvents = [&] {
        // The kind of event is ignored, so a focus notice would add an entry as well. The exact
        // list below therefore also shows that background sends pause notices alone.
        dev.drainPlatformEvents([&](const device::PlatformEvent& e) { order.push_back(e.value ? "pause" : "resume"); });
    };
    // std::to_string writes a floating-point number with six decimals, hence "advance 90.000000"
    // below.
    hooks.advanceTime = [&](TimeSpan span) { order.push_back("advance " + std::to_string(span.totalSeconds())); };
    Device fake(dev, hooks);
    // Delivery runs twice, before and after the time hook. With a single delivery at the end, the
    // game would see the time pass before it heard of the pause.
    fake.background(TimeSpan::fromSeconds(90));
    EXPECT_EQ(order, (std::vector<std::string>{"pause", "advance 90.000000", "resume"}));
    EXPECT_FALSE(dev.paused());

    dev.openUrl("https://example.com");
    dev.vibrate();
    fake.setClipboard(u"abc");
    // The fake reads back what the real device recorded, so calls made on dev show up here.
    EXPECT_EQ(fake.openedUrls(), (std::vector<std::string>{"https://example.com"}));
    EXPECT_EQ(fake.vibrations(), 1);
    EXPECT_EQ(fake.clipboard(), u"abc");

    Device noHooks(dev);  // without a delivery hook the notices wait for the next frame
    noHooks.background(TimeSpan::fromSeconds(1));
    EXPECT_TRUE(dev.hasPlatformEvents());
}

}  // namespace
}  // namespace engine::testkit
