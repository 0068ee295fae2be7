#include "engine/device/Device.h"
#include "engine/device/LocalBillingService.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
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
        {{"p.a", "A", 30'000'000, "TWD", ""}, {"p.b", "B", 60'000'000, "TWD", ""}}, "com.example", "RUN-7-", ""});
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

// A device's store keeps what the game has not consumed when the game stops: a client started again finds it.
TEST_F(LocalStore, KeepsUnconsumedPurchasesInItsFileAcrossARestart) {
    const io::testing::TempDir dir;
    const std::string file = dir.path("kept.json");
    const LocalBillingService::Config config{
        {{"p.a", "A", 30'000'000, "TWD", ""}, {"p.b", "B", 60'000'000, "TWD", ""}}, "com.example", "RUN-8-", file};
    {
        LocalBillingService first(config);
        first.setEvents({});
        first.init("k");
        first.purchase("p.a");
        first.purchase("p.b");
        first.consume(first.unconsumed()[0]);
        ASSERT_EQ(first.unconsumed().size(), 1u);
    }
    LocalBillingService again(config);
    ASSERT_EQ(again.unconsumed().size(), 1u);
    EXPECT_EQ(again.unconsumed()[0].orderId, "RUN-8-00002");
    EXPECT_EQ(again.unconsumed()[0].signature,
              testkit::StorePurchases::signature(again.unconsumed()[0].originalJson, "k"))
        << "kept whole, as signed";
    again.setEvents({});
    again.init("k");
    again.consume(again.unconsumed()[0]);
    EXPECT_FALSE(io::exists(file)) << "nothing left to keep";
    EXPECT_TRUE(LocalBillingService(config).unconsumed().empty());
}

TEST_F(LocalStore, AnUnreadableKeptFileIsSetAsideNotWrittenOver) {
    const io::testing::TempDir dir;
    const std::string file = dir.path("kept.json");
    for (const char* bad : {R"([{"orderId":"RUN-1","productId":"p.a"}])", "{", R"({"orderId":"x"})",
                            R"([{"orderId":"","productId":"p.a","originalJson":"","signature":""}])"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(io::writeAll(file, std::string_view(bad)));
        LocalBillingService store(LocalBillingService::Config{{{"p.a", "A", 1, "TWD", ""}}, "com.example", "R-", file});
        EXPECT_TRUE(store.unconsumed().empty());
        EXPECT_EQ(io::readText(file + ".unreadable"), std::string(bad));
        store.setEvents({});
        store.init("k");
        store.purchase("p.a");
        EXPECT_EQ(io::readText(file + ".unreadable"), std::string(bad)) << "the set-aside bytes stay";
        io::remove(file);
    }
}

}  // namespace
}  // namespace engine::device
