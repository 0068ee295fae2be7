/*
 * Sends purchases to a billing peer over real HTTP and checks the credit that a game peer then
 * reports. A request goes through the curl transport to the peer, whose rules answer Google orders
 * with a number as text and put an accepted order's points in a ledger. The purchase road shares
 * that ledger and takes the points out again as a (14,21) frame. Taking them empties the pending
 * sum, so the order of posts and OnCredit calls decides the figures each later check expects. The
 * last tests need no fixture: they cover log decoding, HTTPS, Apple receipts and the price table.
 */
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/io/TempDir.h"
#include "engine/net/Http.h"
#include "engine/net/NetFrames.h"
#include "engine/testkit/FakeServices.h"
#include "support/billing/BillingPeer.h"
#include "support/billing/Ledger.h"
#include "support/billing/PricePoints.h"
#include "support/net/PurchaseRoad.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace peers {
namespace {

using Answer = BillingPeer::Answer;
using engine::net::CurlTransport;
using engine::net::WebRequest;
using engine::net::testing::NetFrames;
using engine::net::testing::waitFor;
using engine::testkit::StorePurchases;

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

// Keys of this test's own, so that nothing depends on the shipped ones.
BillingKeys TestKeys() {
    // The tests below repeat these values as literals when they sign or hash a request, so a value
    // changed here has to change there too, or good orders come back refused.
    return {"salt-of-google-orders", "salt-of-apple--orders", "check-code12", "store-key", "hw-key"};
}

// The tests name products by the short id, such as c120, and the prefix turns it into the full id
// that goes into the purchase.
std::string GoogleProduct(std::string_view partial) { return std::string(kGoogleProductPrefix) + std::string(partial); }

// The Google order parameter as the client writes it: nothing percent-encoded, the signature's "+" as "_", the
// hash over the signature as the store gave it (or, to show the check, over the written one).
std::string GoogleOrder(std::string_view account, int group, int server, const engine::device::BillingPurchase& p,
                        std::string_view salt, bool hashOverWritten = false) {
    // Works on a copy, because the purchase's own signature is still needed unchanged for the
    // hash.
    std::string written = p.signature;
    for (char& c : written)
        if (c == '+') c = '_';
    const std::string hashed = hashOverWritten ? written : p.signature;
    // The parts are joined with no separator, so account abc, group 3 and server 2 begin the
    // hashed text as "abc32", followed by the signature and the salt. The message is not part of
    // it: a damaged message gets past the hash check and is caught only by the signature.
    const std::string hash = engine::codec::md5Hex(fmt::format("{}{}{}{}{}", account, group, server, hashed, salt));
    // The group goes out as serverno and the server as flow. Swapping the two would still give a
    // well-formed order, but its hash would no longer fit the fields.
    return fmt::format("uid={}&serverno={}&flow={}&signature={}&message={}&hash={}", account, group, server, written,
                       p.originalJson, hash);
}

// Prints replies so that a whole answer compares as one string: "(main,sub)", then each payload
// byte as two hex digits. Several replies follow one another without a gap, and no reply at all
// gives the empty string, which is how a missing answer is checked.
std::string Bytes(const std::vector<ServerPeer::Reply>& replies) {
    std::string out;
    for (const ServerPeer::Reply& r : replies) {
        out += fmt::format("({},{})", r.main, r.sub);
        for (std::uint8_t b : r.payload) out += fmt::format(" {:02X}", b);
    }
    return out;
}

// The peer and the road are built on the same ledger, so points that an HTTP order brings in are
// the ones OnCredit reports. A fresh ledger for each test also means the first purchase flag is
// unused when the test begins.
class BillingPeerTest : public ::testing::Test {
protected:
    // Account abc in group 3 is the one pair the peer knows, which is why zzz in group 3 and abc
    // in group 4 are both answered 11 below. The session names the same pair, so the road reports
    // this account's points.
    void SetUp() override {
        ASSERT_TRUE(peer.Start());
        peer.AddAccount("abc", 3);
        road.SetSession("abc", 3);
    }

    std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
        // The answer arrives over a real socket, in its own time and not after a known number of
        // frames, hence the largest step limit. A failure is recorded with EXPECT, since ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(f.stepUntil([&] { return request->isDone(); }, std::numeric_limits<int>::max())) << request->url();
        return request;
    }
    std::shared_ptr<WebRequest> Post(std::string_view path, const std::string& body,
                                     std::string contentType = std::string(kFormType)) {
        return Finished(WebRequest::post(peer.Url(path), body, std::move(contentType), transport, f.scheduler));
    }
    std::shared_ptr<WebRequest> Get(const std::string& pathAndQuery) {
        return Finished(WebRequest::get(peer.Url(pathAndQuery), transport, f.scheduler));
    }
    // An order that every rule accepts: known account, the key the peer checks and the right salt.
    // Tests vary the order id, which decides whether an order counts as a repeat, and the payload,
    // which ends up inside the signed JSON.
    std::string Order(std::string_view orderId, std::string_view partial, std::string_view payload = {}) {
        return GoogleOrder("abc", 3, 2,
                           StorePurchases::make(std::string(orderId), GoogleProduct(partial), "store-key", payload),
                           "salt-of-google-orders");
    }

    // Members are built in this order and destroyed in reverse: the transport takes the clock from
    // the frames, and the peer and the road take the ledger, so both sources have to stand before
    // their users.
    NetFrames f;
    Ledger ledger;
    BillingPeer peer{ledger, TestKeys()};
    PurchaseRoad road{ledger};
    CurlTransport transport{f.clock};
};

TEST_F(BillingPeerTest, ScriptedAnswersReachTheRequestAsTextErrorOrStatus) {
    struct Case {
        Answer answer;
        int code;
        std::string error;  // "*": any transport text
        std::string text;
    };
    const std::vector<Case> cases = {
        {Answer::Text("0"), 200, "", "0"},     {Answer::Text("2"), 200, "", "2"},
        {Answer::Text("3"), 200, "", "3"},     {Answer::Text("4"), 200, "", "4"},
        {Answer::Text("7"), 200, "", "7"},     {Answer::Text("8"), 200, "", "8"},
        {Answer::Text("9"), 200, "", "9"},     {Answer::Text("255"), 200, "", "255"},
        {Answer::Text(" 3 "), 200, "", " 3 "}, {Answer::Text("6"), 200, "", "6"},
        {Answer::Text("254"), 200, "", "254"}, {Answer::Html(), 200, "", Answer::Html().body},
        {Answer::Empty(), 200, "", ""},        {Answer::Status(500, "down"), 500, "HTTP 500", "down"},
        {Answer::Drop(), 200, "*", ""},
    };
    // The scripts form a queue for the path, one used up by each request in turn, so both loops
    // must walk the cases in the same order.
    for (const Case& c : cases) peer.Script(BillingPeer::kGooglePath, c.answer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.error);
        const auto r = Post(BillingPeer::kGooglePath, "uid=abc");
        EXPECT_EQ(r->responseCode(), c.code);
        if (c.error == "*") {
            // The wording of a transport error belongs to the transport, so it only has to be
            // there. The table expects code 200 for the dropped connection as well, so the error
            // text and not the code tells it from a success.
            EXPECT_FALSE(r->error().empty());
        } else {
            EXPECT_EQ(r->error(), c.error);
            EXPECT_EQ(r->textUtf8(), c.text);
        }
    }
    // The scripts are used up: the peer's own rules answer again (fields missing: 7).
    EXPECT_EQ(Post(BillingPeer::kGooglePath, "uid=abc")->textUtf8(), "7");
    // Scripted answers are counted like the others: 15 cases and the one request after them make
    // 16.
    EXPECT_EQ(peer.Count(BillingPeer::kGooglePath), cases.size() + 1);
}

TEST_F(BillingPeerTest, AHeldAnswerWaitsForItsRelease) {
    peer.Script(BillingPeer::kGooglePath, Answer::Hold());
    // Post() would wait for an answer that cannot come while the peer holds it, so the request is
    // started by hand.
    auto request = WebRequest::post(peer.Url(BillingPeer::kGooglePath), Order("GPA.1", "c120"), std::string(kFormType),
                                    transport, f.scheduler);
    ASSERT_TRUE(f.stepUntil([&] { return peer.Held() == 1; }, std::numeric_limits<int>::max()));
    // Ten more frames give a wrongly released answer the chance to show. The order must not be
    // credited either: the rules run at the release, not on arrival.
    f.step(10);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(ledger.Credits(), 0);
    peer.ReleaseHeld();
    EXPECT_EQ(Finished(request)->textUtf8(), "0");  // then answered by the rules
    EXPECT_EQ(ledger.Pending("abc", 3), 120u);
}

TEST_F(BillingPeerTest, TheRuleTableAnswersOrdersAndTheGamePeerCreditsThem) {
    // The first purchase is credited once, with the first-purchase flag; nothing is pending afterwards.
    EXPECT_EQ(Post(BillingPeer::kGooglePath, Order("GPA.1", "c120"))->textUtf8(), "0");
    // The payload is the points as four bytes, low byte first, then the flag: 120 is 0x78, giving
    // 78 00 00 00. The call also empties the pending sum, so the next one reports 0. The second
    // order's 340 is 0x154, giving 54 01 00 00, now with the flag at 0.
    EXPECT_EQ(Bytes(road.OnCredit({})), "(14,21) 78 00 00 00 01");
    EXPECT_EQ(Bytes(road.OnCredit({})), "(14,21) 00 00 00 00 00");
    EXPECT_EQ(Post(BillingPeer::kGooglePath, Order("GPA.2", "c340"))->textUtf8(), "0");
    EXPECT_EQ(Bytes(road.OnCredit({})), "(14,21) 54 01 00 00 00");

    // The hash over the written signature differs from the right one only if the signature holds a
    // "+" to replace, so this purchase is made to have one. The foreign purchase gets a correct
    // hash and is stopped by its signature alone.
    const auto plusSlash = StorePurchases::withPlusAndSlash(GoogleProduct("c770"), "store-key");
    const auto foreign = StorePurchases::make("GPA.5", GoogleProduct("c120"), "another-store");
    struct Case {
        const char* what;
        std::string body;
        const char* answer;
    };
    // The rows run in order on the state left by the orders above, so GPA.1 is already a repeat.
    // In the last row the bare "&" ends the message field early: the hash still fits, but the
    // signature no longer covers the text that arrived, hence 1 and not 8.
    const std::vector<Case> cases = {
        {"the same order again", Order("GPA.1", "c120"), "2"},
        {"hash over the written signature", GoogleOrder("abc", 3, 2, plusSlash, "salt-of-google-orders", true), "8"},
        {"a signature with + and /", GoogleOrder("abc", 3, 2, plusSlash, "salt-of-google-orders"), "0"},
        {"an empty field", "uid=abc&serverno=3&flow=2&signature=&message={}&hash=00", "7"},
        {"a signature the store did not make", GoogleOrder("abc", 3, 2, foreign, "salt-of-google-orders"), "1"},
        {"an unknown account",
         GoogleOrder("zzz", 3, 2, StorePurchases::make("GPA.6", GoogleProduct("c120"), "store-key"),
                     "salt-of-google-orders"),
         "11"},
        {"an unknown server group",
         GoogleOrder("abc", 4, 2, StorePurchases::make("GPA.7", GoogleProduct("c120"), "store-key"),
                     "salt-of-google-orders"),
         "11"},
        {"an unencoded & in the JSON", Order("GPA.8", "c120", "a&b"), "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Post(BillingPeer::kGooglePath, c.body)->textUtf8(), c.answer);
    }
    // The 120 and 340 points were taken by OnCredit before the table ran, so they no longer show
    // here.
    EXPECT_EQ(ledger.Pending("abc", 3), 770u);  // only the order with "+" and "/" got through
    // Refused orders leave no id behind, so an order turned down for a bad hash or account is not
    // taken for a repeat when it is sent again properly.
    EXPECT_EQ(peer.SeenOrders(), (std::set<std::string>{"GPA.1", "GPA.2", plusSlash.orderId}));
}

TEST_F(BillingPeerTest, ARuleRowCanBeReplacedAndTheBodyArrivesByteExact) {
    // A rule that returns a value ends the check with that number, so an order that would
    // otherwise get 0 is answered 3.
    ASSERT_TRUE(peer.ReplaceRule("hash", [](const BillingPeer::Order&) { return std::optional<int>(3); }));
    const std::string body = Order("GPA.1", "c120");
    EXPECT_EQ(Post(BillingPeer::kGooglePath, body)->textUtf8(), "3");
    const BillingPeer::Request r = peer.Requests().back();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, BillingPeer::kGooglePath);
    EXPECT_EQ(r.body, body);
    bool typed = false;
    for (const auto& [name, value] : r.headers) typed |= name == "Content-Type" && value == kFormType;
    EXPECT_TRUE(typed);
    EXPECT_FALSE(peer.ReplaceRule("no such row", {}));
}

TEST_F(BillingPeerTest, MyCardAuthorisesOnceAndAddsThePointsOfItsCodeOnce) {
    const auto auth = [&](std::string_view checkCode) {
        // The hash covers the nine query values in the order of the query, joined without
        // separators, and then the check code, which is not sent itself. A value changed in one of
        // the two format calls has to change in the other.
        const std::string trade = "A_75_20240305_AbCdEfGh";
        const std::string hash = engine::codec::md5Hex(
            fmt::format("{}{}{}{}{}{}{}{}{}{}", trade, 120, 3, "abc", "30Points", 30, "TWD", "75", 2, checkCode));
        return Get(
            fmt::format("{}?FacTradeSeq={}&TradeType=120&ServerId=3&CustomerId=abc&ProductName=30Points"
                        "&Amount=30&Currency=TWD&GameType=75&FlowId=2&hash={}",
                        BillingPeer::kMyCardAuthPath, trade, hash));
    };
    const auto refused = auth("wrong-code12");
    EXPECT_EQ(refused->error(), "HTTP 403");
    EXPECT_EQ(refused->textUtf8(), "hash mismatch");

    const auto granted = auth("check-code12");
    ASSERT_EQ(granted->error(), "");
    const std::string code = granted->textUtf8();
    // Exactly one code is in the list, so the refused request before it issued none.
    EXPECT_EQ(peer.IssuedAuthCodes(), std::vector<std::string>{code});
    EXPECT_EQ(Get(std::string(BillingPeer::kMyCardAddPath) + "?authcode=" + code)->textUtf8(), "OK");
    EXPECT_EQ(ledger.Pending("abc", 3), 120u);
    // A code works once: the second use is refused with 403, and the pending sum checked at the
    // end is still 120, not 240.
    const auto again = Get(std::string(BillingPeer::kMyCardAddPath) + "?authcode=" + code);
    EXPECT_EQ(again->error(), "HTTP 403");
    EXPECT_EQ(again->textUtf8(), "auth code already used");
    EXPECT_EQ(Get(std::string(BillingPeer::kMyCardAddPath) + "?authcode=MC0")->textUtf8(), "unknown auth code");
    EXPECT_EQ(ledger.Pending("abc", 3), 120u);
}

TEST_F(BillingPeerTest, HuaweiSigningAndACreditFoundAtTheThirdRequest) {
    const std::string content = engine::testkit::FakeHuaweiPayment::contentToSign(
        "120 crystals", "1234c1201500000000000", std::string(kHuaweiProductPrefix) + "c120", "75_abc_3_2_120");
    // The text to sign travels as the "tosign" member of a JSON object and the signature comes
    // back as "res". An object without "tosign" is answered with HTTP 400.
    const auto signed_ = Post(BillingPeer::kHuaweiSignPath,
                              engine::codec::dumpJson(engine::codec::Json{{"tosign", content}}), "application/json");
    const auto answer = engine::codec::parseJson(signed_->textUtf8());
    ASSERT_TRUE(answer && answer->contains("res"));
    EXPECT_EQ((*answer)["res"], BillingPeer::HuaweiSignature(content, "hw-key"));
    EXPECT_EQ(Post(BillingPeer::kHuaweiSignPath, "{}", "application/json")->error(), "HTTP 400");

    // The payment fake credits the ledger from the order's extra text; the game peer reports it from the third
    // crediting request on, as a server that hears of the payment late.
    engine::device::MainThreadQueue queue;
    engine::device::NativeBridge bridge;  // before the fake, which leaves it when it goes
    engine::testkit::FakeHuaweiPayment huawei;
    huawei.onPaid([&](const engine::testkit::FakeHuaweiPayment::Paid& paid) {
        // Splits the extra text at each underscore: "75_abc_3_2_120" gives 75, abc, 3, 2 and 120,
        // of which parts 1, 2 and 4 are the account, the group and the points. The list starts
        // with one empty part so that back() is valid from the first character on. An account with
        // an underscore in it would shift the later parts.
        std::vector<std::string> parts(1);
        for (char c : paid.extra) {
            if (c == '_') {
                parts.emplace_back();
            } else {
                parts.back() += c;
            }
        }
        ledger.Credit(parts[1], std::stoi(parts[2]), static_cast<std::uint32_t>(std::stoul(parts[4])));
    });
    huawei.bind(&queue);
    huawei.install(bridge);
    huawei.nextPaid();
    bridge.callStatic(engine::testkit::FakeHuaweiPayment::kPayClass, "BuyProduct",
                      {"120 crystals", "1234c1201500000000000", std::string(kHuaweiProductPrefix) + "c120",
                       (*answer)["res"].get<std::string>(), "key", "75_abc_3_2_120"});
    // The first two requests report 0 and must neither take the points nor use up the first
    // purchase flag, since the third still reports both. All three are counted.
    road.CreditFromRequest(3);
    EXPECT_EQ(Bytes(road.OnCredit({})), "(14,21) 00 00 00 00 00");
    EXPECT_EQ(Bytes(road.OnCredit({})), "(14,21) 00 00 00 00 00");
    EXPECT_EQ(Bytes(road.OnCredit({})), "(14,21) 78 00 00 00 01");
    EXPECT_EQ(road.CreditRequests(), 3);
}

TEST_F(BillingPeerTest, CreditingAnswersLateTwiceOrNever) {
    struct Case {
        PurchaseRoad::Answering answering;
        const char* now;
    };
    const std::vector<Case> cases = {
        {PurchaseRoad::Answering::AtOnce, "(14,21) 3C 00 00 00 01"},
        {PurchaseRoad::Answering::Twice, "(14,21) 3C 00 00 00 01(14,21) 3C 00 00 00 01"},
        {PurchaseRoad::Answering::Never, ""},
    };
    // Each case has its own ledger, so the flag is 1 every time and the 60 points (0x3C) are there
    // to take. Twice repeats the same frame: the second is not a new credit of 0.
    for (const Case& c : cases) {
        Ledger own;
        PurchaseRoad r{own};
        r.SetSession("abc", 3);
        own.Credit("abc", 3, 60);
        r.SetAnswering(c.answering);
        EXPECT_EQ(Bytes(r.OnCredit({})), c.now);
    }
    // Late answers are kept for SendLate; a road without a game peer only drops them.
    road.SetAnswering(PurchaseRoad::Answering::Late);
    ledger.Credit("abc", 3, 60);
    EXPECT_EQ(Bytes(road.OnCredit({})), "");
    // The points leave the ledger when the request comes in, not when the answer goes out, so a
    // late answer that is dropped takes them with it.
    EXPECT_EQ(ledger.Pending("abc", 3), 0u);
}

TEST(PurchaseLogs, StatusAndEventLogsAreDecodedAndCutFramesCounted) {
    Ledger ledger;
    PurchaseRoad road{ledger};
    wire::ClientFrame status;
    status.payload = wire::Writer().text(u"GPA.1").text(u"com.tarvo.pirsk.a.c120").u32(30).u8(2).u8(17).bytes();
    EXPECT_TRUE(road.OnStatusLog(status).empty());  // no answer
    wire::ClientFrame event;
    // No count is written: the values after the first byte simply run to the end of the payload,
    // and both are signed.
    event.payload = wire::Writer().u8(4).i32(120).i32(-1).bytes();
    road.OnEventLog(event);
    wire::ClientFrame cut;
    // After the first text a single byte is left where the second text should begin. The frame
    // counts as malformed and adds no row to the status logs.
    cut.payload = wire::Writer().text(u"GPA.1").u8(2).bytes();
    road.OnStatusLog(cut);
    EXPECT_EQ(road.StatusLogs(),
              (std::vector<PurchaseRoad::StatusLog>{{u"GPA.1", u"com.tarvo.pirsk.a.c120", 30, 2, 17}}));
    EXPECT_EQ(road.EventLogs(), (std::vector<PurchaseRoad::EventLog>{{4, {120, -1}}}));
    EXPECT_EQ(road.MalformedLogs(), 1);
}

TEST(BillingPeerTls, HttpsAnswersAClientTrustingItsCertificateOnly) {
    // Declared before the peer, so the directory given to StartTls outlives it.
    engine::io::testing::TempDir dir;
    Ledger ledger;
    BillingPeer peer{ledger, TestKeys()};
    ASSERT_TRUE(peer.StartTls(dir.root().string()));
    EXPECT_EQ(peer.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    NetFrames f;
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted);
        CurlTransport transport{f.clock};
        if (trusted) transport.setTrustFile(peer.TrustFile());
        auto r = WebRequest::post(peer.Url(BillingPeer::kGooglePath), "uid=", std::string(kFormType), transport,
                                  f.scheduler);
        ASSERT_TRUE(f.stepUntil([&] { return r->isDone(); }, std::numeric_limits<int>::max()));
        if (trusted) {
            EXPECT_EQ(r->error(), "");
            EXPECT_EQ(r->textUtf8(), "7");
        } else {
            EXPECT_NE(r->error(), "");
        }
    }
    // The client without the trust file gives up during the handshake, so its request never
    // reaches the peer and only the trusted one is counted.
    EXPECT_EQ(peer.Count(BillingPeer::kGooglePath), 1u);
}

// Needs no running peer: the member is read straight from the receipt text, and the last call
// shows that a failed lookup gives an empty string.
TEST(AppleReceipts, TheReceiptDecodesByTheReadingRule) {
    const std::string receipt = engine::testkit::AppleReceipts::forProduct("com.tarvo.pirsk.i.c120", "1000000123");
    EXPECT_EQ(BillingPeer::AppleReceiptMember(receipt, "product_id"), "com.tarvo.pirsk.i.c120");
    EXPECT_EQ(BillingPeer::AppleReceiptMember(receipt, "bid"), "com.tarvo.pirsk");
    EXPECT_EQ(BillingPeer::AppleReceiptMember(receipt, "original_purchase_date"), "2024 03 05 09:02:03 Etc/GMT");
    EXPECT_EQ(BillingPeer::AppleReceiptMember("bm90IGEgcmVjZWlwdA", "product_id"), "");
}

TEST(SamplePricePoints, TheStoresFortyTwoIdsWithDistinctPoints) {
    const auto& rows = SamplePricePoints();
    // Stops the test on a wrong size, since front() and back() must not be called on an empty
    // table.
    ASSERT_EQ(rows.size(), 42u);
    EXPECT_EQ(rows.front().partialId, "c120");
    EXPECT_EQ(rows.back().partialId, "p2790b");
    // The set drops repeated values, so equal sizes prove that no two rows share their points.
    std::set<std::uint16_t> points;
    for (const PricePoint& row : rows) points.insert(row.point);
    EXPECT_EQ(points.size(), rows.size());
    // The lookup takes the full product id with its store prefix and wants an exact match: c121,
    // one off a real id, finds nothing.
    EXPECT_EQ(FindPricePoint("com.tarvo.pirsk.a.c120")->point, 120);
    EXPECT_FALSE(FindPricePoint("com.tarvo.pirsk.a.c121"));
}

}  // namespace
}  // namespace peers
