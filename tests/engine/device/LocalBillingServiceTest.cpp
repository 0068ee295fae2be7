#include "engine/device/Device.h"
#include "engine/device/LocalBillingService.h"
#include "engine/testkit/FakeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::device {
namespace {

// The local store, bound to a device's queue, its events written down as they are delivered.
class LocalStore : public ::testing::Test {
protected:
    LocalStore() {
        BillingEvents ev;
        ev.billingSupported = [&] { events.push_back("supported"); };
        ev.billingNotSupported = [&](const std::string& e) { events.push_back("not supported: " + e); };
        ev.queryInventorySucceeded = [&](const std::vector<BillingPurchase>& owned,
                                         const std::vector<BillingProduct>& products) {
            std::string s = "inventory";
            for (const BillingProduct& p : products) s += " " + p.id;
            events.push_back(s + " owned " + std::to_string(owned.size()));
        };
        ev.queryInventoryFailed = [&](const std::string& e) { events.push_back("query failed: " + e); };
        ev.purchaseAwaitingVerification = [&](const std::string&, const std::string&) { events.push_back("awaiting"); };
        ev.purchaseSucceeded = [&](const BillingPurchase& p) {
            bought.push_back(p);
            events.push_back("bought " + p.orderId);
        };
        ev.purchaseFailed = [&](const std::string& e, int r) {
            events.push_back("failed " + std::to_string(r) + ": " + e);
        };
        ev.consumeSucceeded = [&](const BillingPurchase& p) { events.push_back("consumed " + p.orderId); };
        ev.consumeFailed = [&](const std::string& e) { events.push_back("consume failed: " + e); };
        store->setEvents(ev);
    }
    // What the next platform-events phase delivers.
    std::vector<std::string> drain() {
        events.clear();
        dev.mainThreadQueue().drain([](const PluginMessage&) {});
        return events;
    }

    std::shared_ptr<LocalBillingService> store = std::make_shared<LocalBillingService>(LocalBillingService::Config{
        {{"p.a", "A", 30'000'000, "TWD", ""}, {"p.b", "B", 60'000'000, "TWD", ""}}, "com.example", "RUN-7-"});
    Device dev{[this] {
        Services s;
        s.billing = store;
        return s;
    }()};
    std::vector<std::string> events;
    std::vector<BillingPurchase> bought;
};

TEST_F(LocalStore, SellsItsCatalogueSignedWithTheStartingKey) {
    store->init("the-key");
    EXPECT_EQ(drain(), std::vector<std::string>{"supported"});
    store->queryProducts({"p.b", "p.none", "p.a"});
    EXPECT_EQ(drain(), std::vector<std::string>{"inventory p.b p.a owned 0"});

    store->purchase("p.a");
    store->purchase("p.a");
    EXPECT_EQ(drain(), (std::vector<std::string>{"awaiting", "bought RUN-7-00001", "awaiting", "bought RUN-7-00002"}));
    ASSERT_EQ(bought.size(), 2u);
    // Signed as the tests' store signs, so the billing server checks both alike.
    EXPECT_EQ(bought[0].signature, testkit::StorePurchases::signature(bought[0].originalJson, "the-key"));
    EXPECT_EQ(bought[0].originalJson,
              R"({"orderId":"RUN-7-00001","packageName":"com.example","productId":"p.a","purchaseTime":1500000000000,)"
              R"("purchaseState":0,"purchaseToken":"token.RUN-7-00001"})");

    store->queryProducts({"p.a"});
    EXPECT_EQ(drain(), std::vector<std::string>{"inventory p.a owned 2"});
    store->consume(bought[1]);
    store->consume(bought[1]);
    EXPECT_EQ(drain(), (std::vector<std::string>{"consumed RUN-7-00002", "consume failed: item not owned"}));
    ASSERT_EQ(store->unconsumed().size(), 1u);
    EXPECT_EQ(store->unconsumed()[0].orderId, "RUN-7-00001");
}

TEST_F(LocalStore, RefusesWhatItCannotSignOrDoesNotSell) {
    store->purchase("p.a");
    store->queryProducts({"p.a"});
    store->init("");
    store->purchase("p.a");
    EXPECT_EQ(drain(), (std::vector<std::string>{
                           "failed 6: billing is not started", "query failed: billing is not started",
                           "not supported: no key to sign purchases with", "failed 6: billing is not started"}));
    store->init("k");
    store->purchase("p.other");
    EXPECT_EQ(drain(), (std::vector<std::string>{"supported", "failed 4: item unavailable"}));
    EXPECT_TRUE(store->unconsumed().empty());
}

}  // namespace
}  // namespace engine::device
