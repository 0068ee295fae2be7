// The purchase status log as the game server reads it: each frame the client writes is decoded by the purchase
// peer's own reader.

#include "platform/OrderTransmitSys.h"

#include "engine/codec/Base64.h"
#include "engine/testkit/FakeServices.h"
#include "net/ModeMessagesFixture.h"
#include "support/billing/Ledger.h"
#include "support/net/PurchaseRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = peers::PurchaseRoad::StatusLog;

// Sends purchase statuses through OrderTransmitSys and compares the decoded (14,25) frames, then
// checks the helpers that cut an Apple receipt down to a short text. SendLog does two things the
// tests follow: it writes a frame, and it records the order in mCashFlowOrderData on the shared
// Inst() object. A step must run between SendLog and Logs(). The receipt helpers take text and
// return text, so they need no step.
class OrderTransmitSysTest : public mode_test::ModeMessagesBase {
protected:
    // The status logs written so far, as the server decodes them.
    std::vector<Log> Logs() {
        // A new ledger and road for the call mean that the result holds the logs since the start
        // of the test, not just the latest one.
        peers::Ledger ledger;
        peers::PurchaseRoad road(ledger);
        for (const wire::ClientFrame& f : Requests())
            if (f.main == 14 && f.sub == 25) road.OnStatusLog(f);
        EXPECT_EQ(road.MalformedLogs(), 0);
        return road.StatusLogs();
    }
    // Only the resend mark and the saved status vary. Of the fixed members, the receipt ID,
    // product ID and price show up in the decoded log.
    static TReceiptInfo Receipt(bool retransmit, std::uint8_t savedStatus) {
        TReceiptInfo r;
        r.Parameter = u"uid=a&serverno=1&flow=x&signature=s&message=m&hash=h";
        r.ReceiptID = u"GPA.3372-0000-1";
        r.ProductID = u"com.tarvo.pirsk.c120";
        r.Price = 990;
        r.PlayerID = 77;
        r.DBID = 3;
        r.GSID = 4;
        r.Status = savedStatus;
        r.IsRetransmit = retransmit;
        return r;
    }
};

TEST_F(OrderTransmitSysTest, ResendsSkipOnlyTheirOwnStatus) {
    // Here saved is the status the receipt already carries, and status is the one now being
    // logged.
    struct Case {
        bool retransmit;
        std::uint8_t saved;
        std::uint8_t status;
        bool sent;
    };
    // A log is left out when both conditions hold: the receipt is a resend and the new status
    // equals the saved one. So a resend saved with 17 skips 17 but sends 19, while a fresh receipt
    // with 0 saved still sends 0. The value 255 is the top of the one-byte range.
    const std::vector<Case> cases = {
        {true, 0, 0, false},  // a resent receipt credited again: already logged
        {true, 0, 2, true},   {true, 17, 17, false},
        {true, 17, 19, true}, {false, 0, 0, true},  // a fresh receipt logs every status, 0 included
        {false, 0, 17, true}, {false, 0, 255, true},
    };
    OrderTransmitSys* sys = OrderTransmitSys::Inst();
    std::vector<Log> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.retransmit << " " << int(c.saved) << " " << int(c.status));
        sys->SendLog(ECashFlow::Platform, c.status, Receipt(c.retransmit, c.saved));
        t.step(1);
        // The list grows only for sent cases, so comparing the whole of it also shows that a
        // skipped case wrote no frame.
        if (c.sent) expected.push_back({u"GPA.3372-0000-1", u"com.tarvo.pirsk.c120", 990, 2, c.status});
        EXPECT_EQ(Logs(), expected);
        // The record is checked after a sent log only; for a skipped one nothing is claimed about
        // it.
        if (c.sent) {
            EXPECT_EQ(sys->mCashFlowOrderData.CashFlowStatus, c.status);
        }
    }
}

TEST_F(OrderTransmitSysTest, TheLastLogIsRecordedAndAMyCardOrderWithoutIdGoesAsNA) {
    // Set before SendLog, because the record takes the running platform, which is compared below.
    engine::device::device().setPlatform(engine::device::Platform::Android);
    OrderTransmitSys* sys = OrderTransmitSys::Inst();
    // The record must start empty in this test, even though other tests log through the same
    // Inst().
    EXPECT_EQ(sys->mCashFlowOrderData.CashFlowKind, ECashFlow::None);
    EXPECT_TRUE(sys->mCashFlowOrderData.ReceiptParameter.empty());

    TReceiptInfo myCard;
    myCard.ReceiptID = u"N/A";
    myCard.ProductID = u"A_75_c120";
    myCard.Price = 150;
    myCard.Parameter = u"trade=A_75_20240305_abcdefgh";
    sys->SendLog(ECashFlow::MyCard, ECashFlowStatus::ErrorState_6, myCard);
    t.step(1);
    // ErrorState_6 reaches the server as the number 21, the same number the record keeps below.
    EXPECT_EQ(Logs(), (std::vector<Log>{{u"N/A", u"A_75_c120", 150, 2, 21}}));
    const TCashFlowOrderData& d = sys->mCashFlowOrderData;
    EXPECT_EQ(d.CashFlowKind, ECashFlow::MyCard);
    EXPECT_EQ(d.Version, EVersionDefine::None);
    EXPECT_EQ(d.CashFlowMode, ECashFlowMode::Release);
    EXPECT_EQ(d.RuntimePlatform, static_cast<std::uint8_t>(engine::device::Platform::Android));
    EXPECT_EQ(d.CashFlowStatus, 21);
    EXPECT_EQ(d.ReceiptParameter, myCard.Parameter) << "the parameter is kept, not sent";
}

TEST_F(OrderTransmitSysTest, AppleOrderParametersGiveTheirReceipt) {
    struct Case {
        std::string order;
        std::string base64;
    };
    // The receipt is the value of the fifth item between the & signs. A sixth item is not taken
    // into it, and too few items, or a fifth without its = sign, give an empty text.
    const std::vector<Case> cases = {
        {"uid=a&serverno=1&flow=2&hash=h&code=QUJD", "QUJD"},
        {"uid=a&serverno=1&flow=2&hash=h&code=QUJD&more=1", "QUJD"},
        {"uid=a&serverno=1&flow=2&hash=h", ""},  // four items
        {"uid=a&serverno=1&flow=2&hash=h&cod", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderTransmitSys::Inst()->GetIOSBase64(c.order), c.base64) << c.order;
}

TEST_F(OrderTransmitSysTest, AnAppleReceiptShortensToItsLoggedMembers) {
    OrderTransmitSys* sys = OrderTransmitSys::Inst();
    const std::string receipt = engine::testkit::AppleReceipts::forProduct("com.tarvo.pirsk.c120", "1000000123");
    // The members come out in a fixed order, and the parts of the date are separated by spaces, as
    // in 2024 03 05.
    EXPECT_EQ(sys->GetIOSFilterOrder(receipt),
              R"({"environment":"Sandbox","pod":"100","signing_status":"0","product_id":"com.tarvo.pirsk.c120",)"
              R"("original_purchase_date":"2024 03 05 09:02:03 Etc/GMT","bid":"com.tarvo.pirsk"})");
    // The decoded text becomes JSON by replacing signs: = turns into a colon, ; into a comma and -
    // into _. Values are not spared, so c-d becomes c_d. The inner receipt at the end of this test
    // is 15 characters long, a multiple of three, so its Base64 has 20 characters and no = sign
    // for this replacement to meet.
    const std::string json = sys->DeBase64ToJson(engine::codec::base64Encode(R"({"a-b" = "c-d"; "e" = "f"})"));
    EXPECT_EQ(json, R"({"a_b" : "c_d", "e" : "f"})");

    struct Case {
        std::string input;
        std::string answer;
    };
    // Empty input is the one case with an error text, and that text is compared letter for letter.
    // The other failures, at whichever stage they happen, give an empty string.
    const std::vector<Case> bad = {
        {"", "Clinet Data Error"},
        {"not base64!", ""},
        {engine::codec::base64Encode("just text"), ""},
        {engine::codec::base64Encode(R"({"pod" = 100})"), ""},             // a member that is not text
        {engine::codec::base64Encode(R"({"purchase-info" = "%%"})"), ""},  // inner receipt not Base64
    };
    for (const Case& c : bad) EXPECT_EQ(sys->GetIOSFilterOrder(c.input), c.answer) << c.input;
    // Members the receipt lacks stay empty (the inner text is sized so that its Base64 needs no padding).
    EXPECT_EQ(
        sys->GetIOSFilterOrder(engine::codec::base64Encode(R"({"pod" = "7"; "purchase-info" = ")" +
                                                           engine::codec::base64Encode(R"({"bid" = "b"  })") + "\"}")),
        R"({"environment":"","pod":"7","signing_status":"","product_id":"","original_purchase_date":"","bid":"b"})");
}

}  // namespace
