#include "engine/device/Device.h"
#include "engine/device/LocalStoreKitService.h"
#include "engine/device/NullServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::device {
namespace {

// A store kit bound to a device's queue, its events written down as they are delivered.
class StoreKit : public ::testing::Test {
protected:
    void Watch(StoreKitService& kit) {
        StoreKitEvents ev;
        ev.productsReceived = [&](const std::vector<BillingProduct>& products,
                                  const std::vector<std::string>& invalid) {
            std::string s = "products";
            for (const BillingProduct& p : products) s += " " + p.id;
            events.push_back(s + " invalid " + std::to_string(invalid.size()));
        };
        ev.productsFailed = [&](const std::string& e) { events.push_back("products failed: " + e); };
        ev.purchased = [&](const StoreTransaction& t) {
            events.push_back("purchased " + t.transactionId + (t.receipt.empty() ? " without receipt" : ""));
        };
        ev.purchaseFailed = [&](const std::string& id, const std::string& e, bool cancelled) {
            events.push_back("failed " + id + (cancelled ? " cancelled: " : ": ") + e);
        };
        ev.restored = [&](const StoreTransaction& t) { events.push_back("restored " + t.transactionId); };
        ev.restoreFinished = [&](int n) { events.push_back("restore finished " + std::to_string(n)); };
        ev.restoreFailed = [&](const std::string& e) { events.push_back("restore failed: " + e); };
        ev.receiptRefreshed = [&](const StoreTransaction& t) { events.push_back("refreshed " + t.transactionId); };
        ev.receiptRefreshFailed = [&](const std::string& id, const std::string& e) {
            events.push_back("refresh failed " + id + ": " + e);
        };
        kit.setEvents(ev);
    }
    std::vector<std::string> drain() {
        events.clear();
        dev.mainThreadQueue().drain([](const PluginMessage&) {});
        return events;
    }

    std::shared_ptr<LocalStoreKitService> kit =
        std::make_shared<LocalStoreKitService>(std::vector<BillingProduct>{{"i.a", "A", 30'000'000, "TWD", ""}}, 500);
    Device dev{[this] {
        Services s;
        s.storeKit = kit;
        return s;
    }()};
    std::vector<std::string> events;
};

TEST_F(StoreKit, PaymentsStayQueuedUntilFinished) {
    Watch(*kit);
    kit->requestProducts({"i.none", "i.a"});
    EXPECT_EQ(drain(), std::vector<std::string>{"products i.a invalid 1"});

    kit->purchase("i.a");
    EXPECT_EQ(drain(), std::vector<std::string>{}) << "nobody watches the queue yet: the payment waits";
    kit->start();
    kit->purchase("i.a");
    kit->purchase("i.none");
    EXPECT_EQ(drain(), (std::vector<std::string>{"purchased 500", "purchased 501", "failed i.none: unknown product"}));
    ASSERT_EQ(kit->unfinished().size(), 2u);
    EXPECT_EQ(kit->unfinished()[0].receipt, LocalStoreKitService::receiptFor("i.a", "500"));

    kit->finish("500");
    kit->finish("nothing");
    kit->restore();
    EXPECT_EQ(drain(), (std::vector<std::string>{"restored 501", "restore finished 1"}));
    kit->refreshReceipt("501");
    kit->refreshReceipt("500");
    EXPECT_EQ(drain(), (std::vector<std::string>{"refreshed 501", "refresh failed 500: unknown transaction"}));
    EXPECT_EQ(kit->finished(), std::vector<std::string>{"500"});

    kit->setCanMakePayments(false);
    kit->purchase("i.a");
    EXPECT_EQ(drain(), std::vector<std::string>{"failed i.a: payments are not allowed on this device"});
}

TEST_F(StoreKit, ADeviceWithoutAStoreAnswersEveryRequestWithAFailure) {
    NullStoreKitService none;
    none.bind(&dev.mainThreadQueue());
    Watch(none);
    EXPECT_FALSE(none.canMakePayments());
    none.requestProducts({"i.a"});
    none.purchase("i.a");
    none.refreshReceipt("1");
    none.restore();
    EXPECT_EQ(drain(), (std::vector<std::string>{"products failed: not supported", "failed i.a: not supported",
                                                 "refresh failed 1: not supported", "restore failed: not supported"}));
}

}  // namespace
}  // namespace engine::device
