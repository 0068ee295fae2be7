// The milestones the operators see: the event log (2,22) as the game server decodes it, and the registration and
// purchase events in the order the outside services receive their values.

#include "platform/EventAnalysis.h"

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/FakeServices.h"
#include "engine/text/Format.h"
#include "net/ModeMessagesFixture.h"
#include "platform/CashFlowManager.h"
#include "rules/GFunction.h"
#include "support/billing/Ledger.h"
#include "support/net/PurchaseRoad.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using engine::device::EventParams;
using Event = engine::testkit::FakeAnalyticsService::Event;
using Type = EventAnalysis::EventType;

// Sets known player data, makes the static EventAnalysis calls and compares what leaves the client
// with fixed lists. Server logs come back through the frames in Requests(), so a step must run
// before they are read. The other values are picked up from the fake analytics and social services
// right after the call. GData, GPlayerPrefs and the CashFlowManager are shared state that the
// logged values depend on, so the order of setup and call matters inside a test.
class EventAnalysisTest : public mode_test::ModeMessagesBase {
protected:
    // The expected lists repeat these numbers: 4321 comes back as UserID, 3 as ServerID, 27 as
    // Level and 1105 as NowStage. The product has two names: the key c120, which BuyProduct takes,
    // and the longer ProductID, which the social service receives.
    EventAnalysisTest() {
        GData::mPlayerLoginInfo.playerID = 4321;
        GData::mPlayerLoginInfo.serverGroupID = 3;
        GData::mRoleData.roleLV = 27;
        GData::mNowStoryStageID = 1105;
        TCashFlowData c120;
        c120.Idx = 1;
        c120.Point = 120;
        c120.Price = 150;
        c120.ProductID = u"com.tarvo.pirsk.c120";
        GData::mCashFlowPlatformDataDic.insert_or_assign(u"c120", c120);
    }
    engine::testkit::FakeAnalyticsService& analytics() { return *t.services().analytics; }

    // Builds a new ledger and road for the call, so the result covers the (2,22) frames from the
    // start of the test and two calls do not add up.
    std::vector<peers::PurchaseRoad::EventLog> EventLogs() {
        peers::Ledger ledger;
        peers::PurchaseRoad road(ledger);
        for (const wire::ClientFrame& f : Requests())
            if (f.main == 2 && f.sub == 22) road.OnEventLog(f);
        // Without this check a frame the road could not read would just be missing from the
        // result.
        EXPECT_EQ(road.MalformedLogs(), 0);
        return road.EventLogs();
    }
    // The parameters are a sequence of pairs, so their order is part of the comparison. With the
    // manager present, three more values follow at the end; the first six stay where they are.
    static EventParams PurchaseValues(bool withManager) {
        EventParams p = {{"ServerID", 3}, {"UserID", 4321},  {"Points", 120}, {"Channel", std::string("Google")},
                         {"Level", 27},   {"NowStage", 1105}};
        if (withManager) {
            p.emplace_back("Crystal", 0);
            p.emplace_back("ProductID", std::string("c120"));
            p.emplace_back("Price", 150);
        }
        return p;
    }
};

TEST_F(EventAnalysisTest, TheServerLogCarriesTheKindAndEachValueAndClearsTheTowerOutcome) {
    // The values cover a negative number, zero and 65536, which would turn into 0 if it were cut
    // to 16 bits.
    const std::array<std::int32_t, 4> four{7001, -2, 0, 65536};
    // Set first, so that the false below can be put down to the StageFinish log.
    EventAnalysis::mInfinityBattleWin = true;
    EventAnalysis::SendServerEventLog(Type::StageFinish, four);
    EXPECT_FALSE(EventAnalysis::mInfinityBattleWin);
    EventAnalysis::SendServerEventLog(Type::RegistrationComplete, {});
    t.step(1);
    EXPECT_EQ(EventLogs(), (std::vector<peers::PurchaseRoad::EventLog>{{7, {7001, -2, 0, 65536}}, {19, {}}}));
    std::vector<std::size_t> sizes;
    for (const wire::ClientFrame& f : Requests())
        if (f.main == 2 && f.sub == 22) sizes.push_back(f.payload.size());
    // One byte for the kind and four for each value: 1 + 4 * 4 = 17, and 1 for a log without
    // values. The sizes show that no count or padding is sent.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{17, 1}));
}

TEST_F(EventAnalysisTest, APurchaseReachesEachServiceWithItsValuesInOrder) {
    const std::array<std::int32_t, 1> points{120};
    EventAnalysis::FirebaseEventLog(Type::Purchase, points);
    EventAnalysis::AttributionEventLog(Type::Purchase, points);
    EXPECT_EQ(analytics().events(), (std::vector<Event>{{"Purchase", PurchaseValues(false)}}))
        << "without the purchase manager its three values are left out";
    // The attribution service gets the same values under a lower-case name.
    EXPECT_EQ(analytics().attributionEvents(), (std::vector<Event>{{"purchase", PurchaseValues(false)}}));

    // From here on the manager exists and knows the product, so the next logs carry the three
    // extra values. The checks above have to come before this call.
    CashFlowManager::Inst()->BuyProduct(u"c120", ECashFlowType::Google);
    EventAnalysis::FirebaseEventLog(Type::Purchase, points);
    // The overload that takes a name must give the same event as the one that takes the kind.
    EventAnalysis::AttributionEventLog(EventAnalysis::ATTRIBUTION_PURCHASE, points);
    EventAnalysis::FacebookPurchaseEventLog(120);
    // Stops the test here if the second event is missing, since index 1 is read next.
    ASSERT_EQ(analytics().events().size(), 2u);
    EXPECT_EQ(analytics().events()[1], (Event{"Purchase", PurchaseValues(true)}));
    EXPECT_EQ(analytics().attributionEvents()[1], (Event{"purchase", PurchaseValues(true)}));
    // The social service has its own order and set: the long product name, no Channel, and no
    // Price among the parameters. The price 150 travels as the separate amount 150.0f beside the
    // currency.
    const EventParams social = {{"ProductID", std::string("com.tarvo.pirsk.c120")},
                                {"ServerID", 3},
                                {"NowStage", 1105},
                                {"UserID", 4321},
                                {"Points", 120},
                                {"Level", 27}};
    EXPECT_EQ(t.services().social->loggedPurchases(),
              (std::vector<engine::testkit::FakeSocialService::LoggedPurchase>{{150.0f, "TWD", social}}));

    // Kinds the services do not take, and a purchase without its points, send nothing.
    EventAnalysis::FirebaseEventLog(Type::StageFinish, points);
    EventAnalysis::AttributionEventLog(Type::Exchange, points);
    EventAnalysis::AttributionEventLog("level_up", points);
    EventAnalysis::FirebaseEventLog(Type::Purchase, {});
    EventAnalysis::AttributionEventLog(Type::Purchase, {});
    // Still the two purchases from before and after BuyProduct; the five calls above added
    // nothing.
    EXPECT_EQ(analytics().events().size(), 2u);
    EXPECT_EQ(analytics().attributionEvents().size(), 2u);
}

TEST_F(EventAnalysisTest, ARegistrationIsReportedWithTheAccountKind) {
    struct Case {
        std::u16string saved;
        std::string account;
    };
    // The text after the @ decides the account kind. A name with both marks, 1@fb@goo, counts as
    // facebook although it ends in @goo, and a name without a mark, the empty one included, counts
    // as quick.
    const std::vector<Case> cases = {
        {u"12345@goo", "google"}, {u"777@fb", "facebook"}, {u"1@fb@goo", "facebook"},
        {u"player01", "quick"},   {u"", "quick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.saved));
        // Empties the list of calls but not the list of events. The events keep growing from case
        // to case, which is why their count is taken before the send.
        analytics().clearCalls();
        // Must be saved before the answer arrives, because the report reads the account kind from
        // it.
        GPlayerPrefs::AccountName(c.saved);
        const std::size_t before = analytics().events().size();
        // The byte 1 marks a new account and sets off both reports.
        Send(2, 2, wire::Writer().u8(1));
        // The reported time is the server's UTC time moved on by 28800 seconds, which is eight
        // hours. It is worked out after the send, so the clock must give the same text at both
        // moments.
        const std::string time =
            engine::text::toUtf8(engine::text::toString(GFunction::GetFixedServerUtcTime().addSeconds(28800)));
        const EventParams values = {{"ServerID", 3},
                                    {"UserID", 4321},
                                    {"Channel", std::string("Google")},
                                    {"Time", time},
                                    {"Account", c.account}};
        ASSERT_EQ(analytics().events().size(), before + 1);
        EXPECT_EQ(analytics().events().back(), (Event{"RegistrationComplete", values}));
        EXPECT_EQ(analytics().attributionEvents().back(), (Event{"complete_registration", values}));
        // The attribution service hears of it first.
        ASSERT_EQ(analytics().calls().size(), 2u);
        EXPECT_EQ(analytics().calls()[0].method, "attributionEvent");
        EXPECT_EQ(analytics().calls()[1].method, "logEvent");
    }
    // With 0 the count stays at the five events of the loop.
    Send(2, 2, wire::Writer().u8(0));
    EXPECT_EQ(analytics().events().size(), cases.size()) << "not a new account";
}

}  // namespace
