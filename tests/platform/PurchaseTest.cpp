// Store purchases end to end: the store configuration, the channel base (products, order parameters, the receipt
// file, the billing exchange against the billing peer over HTTPS), the purchase manager's store switch and the
// Google Play flow with the fake store, down to the crediting request the game server gets.

#include "app/GDefine.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "data/TTextData.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/device/Device.h"
#include "engine/device/LocalBillingService.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeServices.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Uri.h"
#include "engine/text/Utf.h"
#include "engine/time/WallClock.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/CashFlowDataManager.h"
#include "platform/CashFlowLocalStore.h"
#include "platform/CashFlowManager.h"
#include "platform/GAndroidKit.h"
#include "platform/GoogleCashFlow.h"
#include "platform/HuaweiCashFlow.h"
#include "platform/MyCardCashFlow.h"
#include "platform/OrderTransmitSys.h"
#include "platform/iOSCashFlow.h"
#include "support/billing/BillingPeer.h"
#include "support/billing/Ledger.h"
#include "support/billing/PricePoints.h"
#include "support/net/WireCodec.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/frame/UI_TouchMask.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace PurchaseTest_cpp {

using Answer = peers::BillingPeer::Answer;
using engine::testkit::StorePurchases;
using engine::text::toUtf16;
using engine::text::toUtf8;

// These values come back inside expected texts: player 77 begins the Huawei order id "77c120...",
// and group 3 and server 2 stand in the Huawei extra text "75_abc_3_2_120". Changing one means
// changing those literals too.
constexpr const char* kGameHost = "game.test";
constexpr std::uint32_t kPlayer = 77;
constexpr std::uint16_t kGroup = 3;
constexpr std::int32_t kServer = 2;

// The price-point table is keyed by the partial id, such as c120, while the store is asked for the
// prefixed one. BuyProduct takes the partial form; orders and purchaseRequests() carry the full
// form.
std::string Full(std::string_view partial) { return std::string(peers::kGoogleProductPrefix) + std::string(partial); }

// A game connection over the fake network, the billing peer on loopback over HTTPS with its certificate as the
// transport's trust file, the fake store selling the sample price points, and a logged-in player.
class PurchaseTest : public ::testing::Test {
protected:
    // `billing` in place of the fake store, as a run's configuration may choose one.
    // `persistent` in place of the engine's own folder, for a run that finds what the one before left.
    explicit PurchaseTest(std::shared_ptr<engine::device::BillingService> billing = nullptr,
                          std::string persistent = {})
        : peer(ledger, peers::BillingKeys::FromSecrets()), t([billing, persistent](engine::EngineConfig& config) {
              // The billing peer listens on a real loopback socket, so HTTP needs a real
              // transport, whereas the game connection stays on the fake network of t.net(). The
              // lambda holds its own copies of both arguments, and a null billing leaves the
              // engine's default service in place.
              config.http = std::make_shared<engine::net::CurlTransport>(engine::net::CurlTransport::FrameCounter{});
              if (billing) config.services.billing = billing;
              if (!persistent.empty())
                  config.paths = engine::io::Paths(persistent, config.paths->temporary(), config.paths->data());
          }) {}

    // The peer has to be listening before its URLs and trust file are read, and the tables have to
    // be filled before a test starts the store. The game connection comes last, because its
    // component is handed to GData and its answers need the layouts installed.
    void SetUp() override {
        ASSERT_TRUE(peer.StartTls(engine::io::paths().temporary() + "/billing"));
        // The cast is to a reference, so a transport of another type throws std::bad_cast here
        // instead of failing later as an unexplained TLS error.
        dynamic_cast<engine::net::CurlTransport&>(t.engine().http()).setTrustFile(peer.TrustFile());
        peer.AddAccount("abc", kGroup);
        CashFlowEndpoints endpoints;
        endpoints.GoogleUrl = peer.Url(peers::BillingPeer::kGooglePath);
        endpoints.AppleUrl = peer.Url(peers::BillingPeer::kApplePath);
        endpoints.MyCardAuthUrl = peer.Url(peers::BillingPeer::kMyCardAuthPath);
        endpoints.MyCardAddUrl = peer.Url(peers::BillingPeer::kMyCardAddPath);
        endpoints.HuaweiSignUrl = peer.Url(peers::BillingPeer::kHuaweiSignPath);
        // No configuration is parsed here, so the flag is set by hand; endpoints that are not
        // marked as loaded make a purchase end with the "No account." text.
        endpoints.Loaded = true;
        CashFlowEndpoints::Set(endpoints);

        // The server number has to be set before the account name, since the name is filed under
        // the current server. In the other order the name would be stored under whatever number
        // was set before.
        GPlayerPrefs::GSNo(kServer);
        GPlayerPrefs::AccountName(u"abc");  // kept per game server
        GData::mPlayerLoginInfo = {};
        GData::mPlayerLoginInfo.playerID = kPlayer;
        GData::mPlayerLoginInfo.serverGroupID = kGroup;
        GData::mCashFlowPlatformDataDic.clear();
        std::vector<engine::device::BillingProduct> products;
        std::uint8_t idx = 0;
        for (const peers::PricePoint& p : peers::SamplePricePoints()) {
            GData::mCashFlowPlatformDataDic.insert_or_assign(
                toUtf16(p.partialId),
                TCashFlowData{++idx, p.point, 0, p.price, p.kind, 1, 0, 0, toUtf16(Full(p.partialId))});
            // The price sits 10,000 micros below the whole amount, so the rounding is exercised on
            // the way in: a price of 30 is offered as 29,990,000 micros and has to be listed as 30
            // again.
            products.push_back({Full(p.partialId), p.partialId, std::int64_t{p.price} * 1'000'000 - 10'000, "TWD", ""});
        }
        store().setProducts(products);
        // The tests recognise an outcome by these texts. 15121 is also the first line of the coded
        // error box, so ErrorText() has to begin with the same sentence.
        for (const auto& [id, text] : std::map<std::int32_t, std::u16string>{
                 {15121, u"The purchase did not go through."}, {15122, u"No account."}, {15025, u"Cancelled."}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});

        // The endpoint has to accept before SocketConnect is called further down; the connection
        // is then given up to 20 steps to come up.
        t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).accept();
        game = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
        GData::mQEVSocket = game;
        ui_test::InstallLayouts(t);
        game->SocketConnect(kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // The boxes are closed first and two frames are stepped so that their destruction is carried
    // out while the engine still runs. The GData tables, the socket pointer and the endpoints are
    // static and would otherwise carry over into the next test.
    void TearDown() override {
        UI_MsgBoxTitle::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
        GData::mQEVSocket = nullptr;
        GData::mCashFlowPlatformDataDic.clear();
        GData::mCommonStrDic.clear();
        CashFlowEndpoints::Set({});
    }

    engine::testkit::FakeBillingService& store() { return *t.services().billing; }
    CashFlowManager& manager() { return *CashFlowManager::Inst(); }
    GoogleCashFlow& google() { return manager().Google(); }

    // Builds a server frame, scrambles it with the command byte as the client expects it on the
    // wire, and steps two frames, so the handler has run by the time this returns.
    void Deliver(std::uint8_t main, std::uint8_t sub, const wire::Writer& payload = {}) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, payload.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).peer().deliver(frame);
        t.step(2);
    }
    // Cuts the whole stream written since the connection was made, with a fresh cutter at every
    // call. The result is therefore cumulative: a test that looks at one purchase among several
    // has to take the count beforehand and compare the difference.
    std::vector<wire::ClientFrame> SentAs(std::uint8_t main, std::uint8_t sub) {
        const Secrets& s = Secrets::Get();
        std::vector<wire::ClientFrame> out;
        for (wire::ClientFrame& f : wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, toUtf8(s.COMMAND_SHA1_KEY))
                                        .feed(t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).peer().written()))
            if (f.main == main && f.sub == sub) out.push_back(std::move(f));
        return out;
    }
    int Sent(std::uint8_t main, std::uint8_t sub) { return static_cast<int>(SentAs(main, sub).size()); }
    // The game server's answer to the crediting request (14,21).
    void Credit(std::uint32_t point) { Deliver(14, 21, wire::Writer().u32(point).u8(0)); }
    // The statuses of the status logs (14,25) sent so far, each read whole.
    std::vector<int> Statuses() {
        std::vector<int> out;
        for (const wire::ClientFrame& f : SentAs(14, 25)) {
            // The payload is read in wire order: two non-empty texts, a non-zero 32-bit number, a
            // byte that has to be 2, then the status byte. Nothing may remain after it, so a field
            // added to or dropped from the log fails in every test that looks at statuses.
            wire::Reader r(f.payload);
            EXPECT_FALSE(r.text().empty());
            EXPECT_FALSE(r.text().empty());
            EXPECT_NE(r.i32(), 0);
            EXPECT_EQ(r.u8(), 2);
            out.push_back(r.u8());
            EXPECT_FALSE(r.failed());
            EXPECT_EQ(r.remaining(), 0u);
        }
        return out;
    }
    // Steps until no receipt is being posted and the boxes it brought are up.
    void Settle() {
        t.step(3);  // the store's answers come in the platform-events phase
        // Without the frames stepped above, the count could still be 0 because posting has not
        // begun, and the wait would end at once. The peer answers over a real socket on its own
        // time, so the limit that matters is the 20 seconds of wall time, not the frame count.
        EXPECT_TRUE(t.stepUntil([this] { return google().PostingCount() == 0; }, 100000, std::chrono::seconds(20)));
        t.step(30);
    }
    std::u16string TitledBox() {
        // No visible box reads as an empty text, so comparing with u"" checks that the player was
        // told nothing.
        return UI_MsgBoxTitle::ExistAndVisible() ? UI_MsgBoxTitle::Inst()->MsgStr() : std::u16string();
    }
    void CloseBoxes() {
        UI_MsgBoxTitle::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
    }
    static std::u16string ErrorText(int code) {
        // This is string 15121 from SetUp followed by the result code; code 3 gives "The purchase
        // did not go through.", a line break and " Code: 3".
        return u"The purchase did not go through.\n Code: " + toUtf16(std::to_string(code));
    }
    // The path is worked out anew at each call, from the login of that moment. A test that changes
    // the player has to keep the earlier path itself if it wants to look at the first player's
    // file again.
    std::string OwnFile() const { return SaveReceiptData::FilePath(GoogleCashFlow::ReceiptFileName()); }
    engine::device::BillingPurchase Order(std::string orderId, std::string_view partial,
                                          std::string_view payload = {}) const {
        // The order is signed with the key the peer holds, so both the client's signature check
        // and the peer's own rules accept it.
        return StorePurchases::make(std::move(orderId), Full(partial), peer.Keys().googleKey, payload);
    }
    // Start-up: the store reports its products.
    void StartStore() {
        manager().InitPlugin();
        // BuyProduct sells nothing until the product list has arrived, so the tests of a working
        // sale wait for it here.
        ASSERT_TRUE(t.stepUntil([this] { return google().IsInit(); }, 20));
    }
    // A purchase the store completes with that order.
    void Buy(std::string_view partial, const engine::device::BillingPurchase& order) {
        // The outcome is scripted before the request, since the store takes it when the purchase
        // is asked for. When a kept receipt is waiting, the manager sends that instead and the
        // store is not asked at all.
        store().nextPurchase().succeeds(order);
        manager().BuyProduct(toUtf16(partial), ECashFlowType::Google);
        Settle();
    }

    // Declared before the peer, which is built with a reference to it, and so destroyed after it.
    // The order of these three members matters both ways: the engine goes first, then the peer,
    // then the ledger.
    peers::Ledger ledger;
    // Stopped after the engine: its transport closes the kept-alive connections the peer would otherwise wait on.
    peers::BillingPeer peer;
    engine::testkit::TestEngine t;
    QEVProtocol* game = nullptr;
};

// ---- configuration ----------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, ConfigurationsAreOnePerStoreAndReadTheLoginAtEachCall) {
    CashFlowDataManager& m = *CashFlowDataManager::Inst();
    CashFlowDataBase* d = nullptr;
    for (const int kind : {0, 5, 200}) {
        // A valid kind is fetched first so that d and mDataKind are non-null; the unknown kinds 0,
        // 5 and 200 then have to reset both, not merely return false.
        ASSERT_TRUE(m.GetData(ECashFlowDataKind::TARVO_Google, d));
        EXPECT_FALSE(m.GetData(static_cast<ECashFlowDataKind>(kind), d)) << kind;
        EXPECT_EQ(d, nullptr);
        EXPECT_EQ(m.mDataKind, nullptr);
    }
    CashFlowDataBase* again = nullptr;
    for (const auto kind : {ECashFlowDataKind::TARVO_Google, ECashFlowDataKind::TARVO_iOS,
                            ECashFlowDataKind::TARVO_MyCard, ECashFlowDataKind::TARVO_Huawei}) {
        ASSERT_TRUE(m.GetData(kind, d));
        ASSERT_TRUE(m.GetData(kind, again));
        // The same pointer comes back for a kind, so a caller may hold a configuration across
        // calls.
        EXPECT_EQ(d, again) << static_cast<int>(kind);
        EXPECT_EQ(m.mDataKind, d);
    }

    ASSERT_TRUE(m.GetData(ECashFlowDataKind::TARVO_Google, d));
    EXPECT_EQ(d->Account(), u"abc");
    EXPECT_EQ(d->DB_ID(), kGroup);
    EXPECT_EQ(d->GS_ID(), kServer);
    EXPECT_EQ(d->ManID(), kPlayer);
    // The login changes while d is kept, which tells a configuration that reads GData at each call
    // from one that copied the values when it was fetched.
    GData::mPlayerLoginInfo.serverGroupID = 9;
    GData::mPlayerLoginInfo.playerID = 900;
    EXPECT_EQ(d->DB_ID(), 9) << "a login on another server is seen without a new GetData";
    EXPECT_EQ(d->ManID(), 900u);

    const std::vector<std::u16string> ids = d->ProductIDAy();
    // The count together with the first and last entry pins the list's length and its ends, so an
    // id inserted, dropped or moved there is noticed.
    ASSERT_EQ(ids.size(), 42u);
    EXPECT_EQ(ids.front(), u"com.tarvo.pirsk.a.c120");
    EXPECT_EQ(ids.back(), u"com.tarvo.pirsk.a.p2790b");
    EXPECT_EQ(d->CashUrl(), peer.Url(peers::BillingPeer::kGooglePath));
    EXPECT_EQ(dynamic_cast<IGoogleCashFlowData&>(*d).PublicKey(), Secrets::Get().GOOGLE_PUBLIC_KEY);
    ASSERT_TRUE(m.GetData(ECashFlowDataKind::TARVO_iOS, d));
    EXPECT_EQ(d->ProductIDAy().at(7), u"com.tarvo.pirsk.i.p60a");
    ASSERT_TRUE(m.GetData(ECashFlowDataKind::TARVO_MyCard, d));
    EXPECT_EQ(d->GameType(), u"75");
}

TEST_F(PurchaseTest, TheBillingSectionIsTakenOnlyWhole) {
    // The upper-case scheme and the numeric host with a port are deliberate: both have to pass the
    // address check.
    const std::string good = R"({"google_url":"https://h/g","apple_url":"https://h/a","mycard_auth_url":"https://h/m1",
        "mycard_add_url":"HTTPS://h/m2","huawei_sign_url":"https://1.2.3.4:443/s","fake_store":true})";
    const auto endpoints = CashFlowEndpoints::FromConfig(*engine::codec::parseJson(R"({"billing":)" + good + "}"));
    ASSERT_TRUE(endpoints);
    EXPECT_TRUE(endpoints->Loaded);
    EXPECT_TRUE(endpoints->FakeStore);
    EXPECT_EQ(endpoints->GoogleUrl, "https://h/g");
    EXPECT_EQ(endpoints->HuaweiSignUrl, "https://1.2.3.4:443/s");

    // An order or its answer over plain HTTP could be read or made up on the way: each endpoint is HTTPS, the
    // loopback and the optional Huawei add-point endpoint too.
    for (const char* member :
         {"google_url", "apple_url", "mycard_auth_url", "mycard_add_url", "huawei_sign_url", "huawei_url"}) {
        // Three near misses: plain HTTP although the host is the loopback, the right scheme with
        // no host, and a single slash after the scheme. Each one has to reject the whole section
        // and name the member in the log.
        for (const char* url : {"http://127.0.0.1:8443/x", "https://", "https:/h/x"}) {
            SCOPED_TRACE(std::string(member) + " " + url);
            engine::codec::Json config = {{"billing", *engine::codec::parseJson(good)}};
            config["billing"][member] = url;
            EXPECT_FALSE(CashFlowEndpoints::FromConfig(config));
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Error,
                                         std::string("billing.") + member + " is not an https address"));
        }
    }

    // One malformed shape per entry: no section, a section that is a list, members left out, a
    // scheme other than https, a flag given as text, and a root that is not an object. None of
    // them yields a partly filled result.
    for (const std::string bad : {R"({})", R"({"billing":[]})", R"({"billing":{"google_url":"https://h/g"}})",
                                  R"({"billing":{"google_url":"ftp://h","apple_url":"https://h/a",
                                     "mycard_auth_url":"https://h","mycard_add_url":"https://h",
                                     "huawei_sign_url":"https://h"}})",
                                  R"({"billing":{"google_url":"https://h/g","apple_url":"https://h/a",
                                     "mycard_auth_url":"https://h","mycard_add_url":"https://h",
                                     "huawei_sign_url":"https://h","fake_store":"yes"}})",
                                  R"([1])"}) {
        EXPECT_FALSE(CashFlowEndpoints::FromConfig(*engine::codec::parseJson(bad))) << bad;
    }
    const std::string path = engine::io::paths().temporary() + "/client.json";
    ASSERT_TRUE(engine::io::writeAll(path, std::string_view("{not json")));
    EXPECT_FALSE(CashFlowEndpoints::LoadConfigFile(path));
    // SetUp left loaded endpoints behind, so a false flag here shows that a failed load discards
    // the earlier ones instead of keeping them in use.
    EXPECT_FALSE(CashFlowEndpoints::Get().Loaded);
    EXPECT_FALSE(CashFlowEndpoints::LoadConfigFile(engine::io::paths().temporary() + "/none.json"));
    ASSERT_TRUE(engine::io::writeAll(path, R"({"billing":)" + good + "}"));
    EXPECT_TRUE(CashFlowEndpoints::LoadConfigFile(path));
    EXPECT_EQ(CashFlowEndpoints::Get().AppleUrl, "https://h/a");

    // Without the section nothing is bought, and the player is told.
    CashFlowEndpoints::Set({});
    StartStore();
    manager().BuyProduct(u"c120", ECashFlowType::Google);
    t.step(30);
    EXPECT_TRUE(store().purchaseRequests().empty());
    EXPECT_EQ(TitledBox(), u"No account.");
}

// ---- channel base -----------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, ProductsAreListedByIdWithTheirPriceText) {
    GoogleCashFlow& g = google();
    g.Add(u"c120", u"120 crystals", u"30", u"TWD");
    g.Add(u"b9", u"b", u"x", u"USD");
    g.Add(u"c1", u"c", u"5", u"TWD");
    g.SortData();
    std::vector<std::u16string> order;
    for (const auto& [id, info] : g.mProductDic) order.push_back(id);
    // Ids are ordered as text, so "c1" comes before "c120" and both follow "b9", whatever order
    // they were added in.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"b9", u"c1", u"c120"}));
    TCashFlowInfo info;
    ASSERT_TRUE(g.GetCashFlowInfo(u"c120", info));
    EXPECT_EQ(info.PriceStr, u"TWD : 30");
    EXPECT_EQ(info.Price, 30);
    ASSERT_TRUE(g.GetCashFlowInfo(u"b9", info));
    EXPECT_EQ(info.Price, 0) << "a price text that is no number";
    EXPECT_FALSE(g.GetCashFlowInfo(u"c2", info));

    struct Case {
        std::int64_t micros;
        std::int32_t price;
    };
    // Micros are divided by a million and rounded to the nearest whole, ties going to the even
    // number: 2.5 gives 2 and 3.5 gives 4. 2^62 micros is about 4.6 million million units, beyond
    // a 32-bit price, and gives 0 instead of a wrapped number.
    for (const Case c : {Case{29'990'000, 30}, Case{2'500'000, 2}, Case{3'500'000, 4}, Case{0, 0}, Case{-1'000'000, -1},
                         Case{std::int64_t{1} << 62, 0}})
        EXPECT_EQ(GoogleCashFlow::PriceOf(c.micros), c.price) << c.micros;
}

TEST_F(PurchaseTest, TheGoogleParameterKeepsTheSignedJsonWholeAndHashesTheSignatureAsGiven) {
    GoogleCashFlow& g = google();
    g.Init(u"abc", kGroup, kServer, u"salt", "https://x");
    // The payload holds "&", "=", "+" and a ready-made "%20", characters that would split the form
    // or change its text if the message were not escaped as a whole.
    const std::u16string json = uR"({"orderId":"1","developerPayload":"a&b=c+d%20"})";
    const std::u16string parameter = g.CreateGoogleParameter(json, u"ab+c/d");
    // The hash covers the account, 3, 2, the signature and the salt run together without
    // separators, here "abc32ab+c/dsalt". The signature enters it unchanged, although the form
    // sends it as "ab_c%2Fd": "+" replaced by "_", then "/" escaped.
    const std::string hash = engine::codec::md5Hex(std::string("abc32ab+c/dsalt"));
    // The form carries the hash in lower case, so the digest is lowered before the comparison,
    // whichever case md5Hex gives.
    std::string lower;
    for (char c : hash) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(toUtf8(parameter), "uid=abc&serverno=3&flow=2&signature=ab_c%2Fd&message=" +
                                     engine::text::escapeDataString(toUtf8(json)) + "&hash=" + lower);
    EXPECT_TRUE(toUtf8(g.CreateAppleOrder(u"QUJD+/=")).starts_with("uid=abc&serverno=3&flow=2&hash="));
    // The Apple receipt has no "_" replacement: "+", "/" and "=" are percent-encoded, so decoding
    // gives back exactly the same Base64.
    EXPECT_NE(toUtf8(g.CreateAppleOrder(u"QUJD+/=")).find("&code=QUJD%2B%2F%3D"), std::string::npos);
}

TEST_F(PurchaseTest, TheReceiptFileHoldsNineMembersAndOnlyTheOwnersReceiptIsSent) {
    GoogleCashFlow& g = google();
    g.Init(u"abc", kGroup, kServer, u"salt", "https://x");
    const TReceiptInfo r = g.CreateReceiptInfo(u"p=1", u"GPA.1", toUtf16(Full("c340")), false);
    // The price is not an argument: it is looked up in the price-point table by the full product
    // id, so the rows of SetUp have to be there.
    EXPECT_EQ(r.Price, peers::FindPricePoint("c340")->price);
    EXPECT_EQ(r.PlayerID, kPlayer);
    // Without a parameter there is nothing to post, so the receipt comes back empty even though an
    // order id was given.
    EXPECT_TRUE(g.CreateReceiptInfo(u"", u"GPA.1", u"x", true).ReceiptID.empty());

    ASSERT_TRUE(g.Save(r, "r.text"));
    const auto json = engine::codec::parseJson(*engine::io::readText(SaveReceiptData::FilePath("r.text")));
    std::vector<std::string> names;
    for (const auto& [name, value] : json->items()) names.push_back(name);
    // The names are compared in the order they stand in the file, so reordering the members fails
    // as surely as renaming one.
    EXPECT_EQ(names, (std::vector<std::string>{"Parameter", "ReceiptID", "ProductID", "Price", "PlayerID", "DBID",
                                               "GSID", "Status", "IsRetransmit"}));
    TReceiptInfo back;
    ASSERT_TRUE(g.Load("r.text", back));
    EXPECT_EQ(back.Parameter, r.Parameter);
    EXPECT_EQ(back.ProductID, r.ProductID);
    EXPECT_EQ(back.GSID, kServer);

    // An empty receipt is refused before anything is written; no file may appear, since an
    // existing file counts as a receipt still to be sent.
    EXPECT_FALSE(g.Save(TReceiptInfo{}, "e.text"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "[CashFlow] Save Error"));
    EXPECT_FALSE(g.CheckFileIsExist("e.text"));

    struct Case {
        const char* name;
        std::string text;
        bool loads;
        bool sendable;
    };
    // Copies the saved receipt and replaces one member, so a case differs from a sendable receipt
    // in that member alone and its outcome can be put down to it.
    const auto with = [&](const char* member, engine::codec::Json value) {
        auto j = *json;
        j[member] = std::move(value);
        return engine::codec::dumpJson(j);
    };
    // Loading asks that the text parses, the types match and the numbers fit, so a status of 300
    // is refused. Being sendable asks more: a parameter, and the server, group and player of the
    // current login. A receipt of player 78 therefore loads but is not sent while 77 is logged in.
    const std::vector<Case> cases = {
        {"own", with("Status", 0), true, true},
        {"no parameter", with("Parameter", ""), true, false},
        {"other game server", with("GSID", 5), true, false},
        {"other server group", with("DBID", 4), true, false},
        {"other player", with("PlayerID", 78), true, false},
        {"damaged", "{\"Parameter\":", false, false},
        {"wrong type", with("Price", "ten"), false, false},
        {"out of range", with("Status", 300), false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::io::writeAll(SaveReceiptData::FilePath("c.text"), c.text));
        EXPECT_EQ(g.Load("c.text", back), c.loads) << c.name;
        EXPECT_EQ(g.ConditionIsTure("c.text"), c.sendable) << c.name;
    }
}

// Each answer of the billing server, as the peer gives it over HTTPS, with what the exchange makes of it.
TEST_F(PurchaseTest, TheBillingExchangeTurnsEachAnswerIntoOneResult) {
    struct Case {
        const char* name;
        std::optional<Answer> script;  // none: the peer's own rules, which credit a good order
        std::vector<std::string> calls;
        std::optional<int> box;
        std::optional<int> status;
    };
    // An undefined code such as 6 is reported to the caller as 255, while the status log keeps the
    // 6. A lost connection or an HTTP error logs 19, an empty body or a page logs 20. Text that is
    // no number, or 256, which does not fit a byte, logs nothing. In the cases with an empty call
    // list none of the three callbacks runs; the box is the sole sign.
    const std::vector<Case> cases = {
        {"credited", std::nullopt, {"success", "update", "finish 0"}, std::nullopt, 0},
        {"white space", Answer::Text(" 3 \r\n"), {"finish 3"}, 3, 3},
        {"undefined 6", Answer::Text("6"), {"finish 255"}, 255, 6},
        {"undefined 254", Answer::Text("254"), {"finish 255"}, 255, 254},
        {"none", Answer::Text("255"), {"finish 255"}, 255, 255},
        {"dropped", Answer::Drop(), {}, 255, 19},
        {"server error", Answer::Status(500), {}, 255, 19},
        {"empty", Answer::Empty(), {}, 255, 20},
        {"html", Answer::Html(), {}, 255, 20},
        {"not a number", Answer::Text("OK"), {}, 255, std::nullopt},
        {"too large", Answer::Text("256"), {}, 255, std::nullopt},
    };
    GoogleCashFlow& g = google();
    g.Init(u"abc", kGroup, kServer, Secrets::Get().GOOGLE_GAME_TYPE, peer.Url(peers::BillingPeer::kGooglePath));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new order id per case keeps the peer from treating a later case as an order it already
        // knows, and the client from seeing the same receipt again.
        const auto order = Order("GPA.77-" + std::to_string(++n), "c120");
        const TReceiptInfo r =
            g.CreateReceiptInfo(g.CreateGoogleParameter(toUtf16(order.originalJson), toUtf16(order.signature)),
                                toUtf16(order.orderId), toUtf16(order.productId), false);
        if (c.script) peer.Script(peers::BillingPeer::kGooglePath, *c.script);
        std::vector<std::string> calls;
        const std::size_t logsBefore = Statuses().size();
        g.OpenLoadingUI();
        // The callbacks refer to the list of this loop turn, so the exchange has to be over before
        // the turn ends; Settle() below sees to that. On a credited order they run as success,
        // update, finish.
        ASSERT_TRUE(g.StartCashFlowWebService(
            r, [&] { calls.push_back("success"); },
            [&](ECashFlowResult res) { calls.push_back("finish " + std::to_string(static_cast<int>(res))); },
            [&] { calls.push_back("update"); }));
        EXPECT_FALSE(g.StartCashFlowWebService(r, nullptr, nullptr, nullptr)) << "one exchange per receipt";
        Settle();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(TitledBox(), c.box ? ErrorText(*c.box) : u"");
        const std::vector<int> statuses = Statuses();
        // Statuses() returns the whole history, so the part written by this case is what follows
        // the earlier length.
        EXPECT_EQ(std::vector<int>(statuses.begin() + static_cast<std::ptrdiff_t>(logsBefore), statuses.end()),
                  c.status ? std::vector<int>{*c.status} : std::vector<int>{});
        // With no callback run, the caller cannot close the indicator, so the exchange has to do
        // it itself. In the other cases it is closed by the line below.
        if (c.calls.empty()) {
            EXPECT_FALSE(QuickLoadingEff::NowIsLoading()) << "no result, no endless wait";
        }
        QuickLoadingEff::LoadingEnd();
        CloseBoxes();
    }
    // Of all the orders, the first alone met the peer's own rules; the scripted answers credit
    // nothing, so the ledger holds one c120.
    EXPECT_EQ(ledger.Pending("abc", kGroup), peers::FindPricePoint("c120")->point) << "only the credited one";
}

// ---- manager ----------------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, TheSwitchKeepsItsChannelAndAStoreWithoutAccountIsRefused) {
    CashFlowManager& m = manager();
    EXPECT_EQ(m.mSwitch, nullptr);
    // 4 is not a store. It is recorded as the current kind but selects no channel, so here, before
    // start-up, the switch stays null.
    m.SetSwitchSystem(static_cast<ECashFlowType>(4));
    EXPECT_EQ(m.mSwitch, nullptr);
    EXPECT_EQ(m.mNowCashFlowKind, static_cast<ECashFlowType>(4));
    StartStore();
    EXPECT_EQ(m.mFormalPlatform, ECashFlowType::Google);
    EXPECT_EQ(m.mSwitch, &m.Google());
    EXPECT_EQ(store().count("init"), 1);
    // The store is initialised with the public key as its one argument, in UTF-8.
    EXPECT_EQ(store().calls().front().args, std::vector<std::string>{toUtf8(Secrets::Get().GOOGLE_PUBLIC_KEY)});
    m.SetSwitchSystem(static_cast<ECashFlowType>(4));
    EXPECT_EQ(m.mSwitch, &m.Google()) << "4 selects nothing";
    EXPECT_EQ(m.mNowCashFlowKind, static_cast<ECashFlowType>(4));

    GData::mRoleData.freeMoney = 40;
    m.BuyProduct(u"c120", ECashFlowType::MyCard);
    t.step(30);
    EXPECT_EQ(m.mPartialIDCache, u"c120");
    // The frames let the MyCard purchase begin. The partial id and the crystals held before it,
    // 40, are cached by the manager while the switch moves to the MyCard channel.
    EXPECT_EQ(m.mCrystalCache, 40u);
    EXPECT_EQ(m.mSwitch, &m.MyCard());
    EXPECT_TRUE(store().purchaseRequests().empty()) << "never bought through another store";
    // MyCard loads its own account and asks its own endpoint.
    EXPECT_TRUE(t.stepUntil([this] { return peer.Count(peers::BillingPeer::kMyCardAuthPath) == 1; }, 100000,
                            std::chrono::seconds(20)));
    t.step(5);
    EXPECT_EQ(m.MyCard().Account(), u"abc");

    m.SetSwitchSystem(ECashFlowType::Google);
    GPlayerPrefs::AccountName(u"");
    // None keeps the store selected just above. The account name was emptied for the current
    // server, so the purchase stops at the login check and does not reach the store.
    m.BuyProduct(u"c120", ECashFlowType::None);
    t.step(30);
    EXPECT_EQ(TitledBox(), u"No account.");
    EXPECT_TRUE(store().purchaseRequests().empty());
}

// ---- Google flow ------------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, AGooglePurchaseIsVerifiedPostedConsumedAndCreditedOnce) {
    StartStore();
    TCashFlowInfo info;
    ASSERT_TRUE(google().GetCashFlowInfo(toUtf16(Full("c120")), info));
    EXPECT_EQ(info.PriceStr, u"TWD : " + toUtf16(std::to_string(peers::FindPricePoint("c120")->price)));
    // "&", "=" and "+" in the signed JSON arrive as signed, or the store signature would not match.
    Buy("c120", Order("GPA.1", "c120", "a&b=c+d"));
    EXPECT_EQ(store().purchaseRequests(), std::vector<std::string>{Full("c120")});
    // 17 is logged before the billing server's answer and 0 is that answer. The order matters,
    // since a receipt sent again logs its answer without a second 17.
    EXPECT_EQ(Statuses(), (std::vector<int>{17, 0}));
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
    ASSERT_EQ(store().consumed().size(), 1u);
    EXPECT_EQ(store().consumed()[0].orderId, "GPA.1");
    // The flag for a running purchase has to be down again after the exchange.
    EXPECT_FALSE(google().Purchase);
    EXPECT_EQ(Sent(14, 21), 1);
    EXPECT_TRUE(GData::mNeedRefreshPoint);
    EXPECT_EQ(game->ReSendMsgData() != nullptr, true) << "kept for a resend after a reconnect";
    EXPECT_EQ(TitledBox(), u"");
    EXPECT_TRUE(engine::io::exists(OwnFile())) << "kept until the game server has credited it";
    // The file goes only now: the billing server's acceptance consumes the store's purchase, and
    // the game server's points delete the receipt. Two separate steps guard two separate losses.
    Credit(120);
    EXPECT_FALSE(engine::io::exists(OwnFile()));
}

// Only the answers that say the billing server has the order (0, and 2 for one it had before) consume the store's
// purchase; after the others the store still delivers it and the receipt is sent again. An accepted receipt is
// deleted only once the game server's crediting has added points.
TEST_F(PurchaseTest, EachBillingAnswerConsumesOnlyWhatIsCreditedAndKeepsTheReceiptUntilTheCredit) {
    struct Case {
        const char* answer;
        bool consumed;
        bool kept;                           // after the answer
        std::optional<std::uint32_t> point;  // the crediting answer (14,21), when it is asked for
        bool keptAfterCredit;
    };
    // Answer 0 followed by 340 points deletes the receipt, while 0 followed by 0 points keeps it
    // although the purchase is consumed. Answer 2 consumes and deletes at once and asks for no
    // credit. The remaining answers leave both the purchase and the receipt in place.
    const std::vector<Case> cases = {
        {"0", true, true, 340, false},  {"0", true, true, 0, true},    {"1", false, true, {}, true},
        {"2", true, false, {}, false},  {"3", false, true, {}, true},  {"4", false, true, {}, true},
        {"5", false, true, {}, true},   {"7", false, true, {}, true},  {"8", false, true, {}, true},
        {"9", false, true, {}, true},   {"10", false, true, {}, true}, {"11", false, true, {}, true},
        {"255", false, true, {}, true},
    };
    StartStore();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.point ? " credited " + std::to_string(*c.point) : ""));
        // The store's list and the sent frames grow over the whole test, so a case is judged by
        // what it added.
        const std::size_t consumedBefore = store().consumed().size();
        const int creditsBefore = Sent(14, 21);
        const std::string orderId = "GPA.2-" + std::to_string(++n);
        peer.Script(peers::BillingPeer::kGooglePath, Answer::Text(c.answer));
        Buy("c340", Order(orderId, "c340"));
        EXPECT_EQ(store().consumed().size() - consumedBefore, c.consumed ? 1u : 0u);
        if (c.consumed) {
            EXPECT_EQ(store().consumed().back().orderId, orderId);
        }
        EXPECT_EQ(engine::io::exists(OwnFile()), c.kept);
        EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
        EXPECT_EQ(Sent(14, 21) - creditsBefore, c.point ? 1 : 0);
        if (c.point) Credit(*c.point);
        EXPECT_EQ(engine::io::exists(OwnFile()), c.keptAfterCredit);
        // Several cases leave the receipt behind on purpose. It would be sent in place of the next
        // case's purchase, so it is removed by hand here.
        engine::io::remove(OwnFile());
        game->ForceStopWaitServer();
        CloseBoxes();
    }
}

// A receipt accepted but not credited (the crediting answered nothing, the answer was another login's, or the client
// stopped before it) is sent again before the next purchase; the billing server knows it, and it ends there,
// credited once.
TEST_F(PurchaseTest, AnAcceptedReceiptLeftUncreditedEndsAsKnownAtTheNextPurchase) {
    struct Case {
        const char* name;
        std::uint32_t point;
        std::uint32_t playerAtCredit;
    };
    StartStore();
    int n = 0;
    // In the first case the answer reaches the right player but brings no points; in the second it
    // brings 120 points while player 88 is logged in. Neither may delete the receipt of player 77.
    for (const Case c : {Case{"credited nothing", 0, kPlayer}, Case{"another login's credit", 120, 88}}) {
        SCOPED_TRACE(c.name);
        const std::size_t consumed = store().consumed().size();
        const std::size_t posts = peer.Count(peers::BillingPeer::kGooglePath);
        const std::uint32_t pending = ledger.Pending("abc", kGroup);
        Buy("c120", Order("GPA.8-" + std::to_string(++n), "c120"));
        EXPECT_EQ(ledger.Pending("abc", kGroup), pending + 120u);
        // The player is changed just for the time the answer is handled and set back at once,
        // because OwnFile() and the next purchase depend on the login.
        GData::mPlayerLoginInfo.playerID = c.playerAtCredit;
        Credit(c.point);
        GData::mPlayerLoginInfo.playerID = kPlayer;
        ASSERT_TRUE(engine::io::exists(OwnFile()));
        game->ForceStopWaitServer();
        CloseBoxes();
        const int credits = Sent(14, 21);
        manager().BuyProduct(u"c340", ECashFlowType::Google);
        Settle();
        // The counter n is both the order suffix and the number of real purchases so far. The c340
        // request of each turn is used up by the resend, so the store sees one request a turn, not
        // two.
        EXPECT_EQ(store().purchaseRequests().size(), static_cast<std::size_t>(n)) << "sent again instead of buying";
        // The first post was accepted and the resend is answered 2, since the peer knows the
        // order. Code 2 ends the receipt without another crediting request.
        EXPECT_EQ(peer.Count(peers::BillingPeer::kGooglePath), posts + 2);
        EXPECT_EQ(TitledBox(), ErrorText(2));
        EXPECT_FALSE(engine::io::exists(OwnFile()));
        EXPECT_EQ(store().consumed().size(), consumed + 1) << "consumed once";
        EXPECT_EQ(ledger.Pending("abc", kGroup), pending + 120u) << "credited once";
        EXPECT_EQ(Sent(14, 21), credits);
        CloseBoxes();
    }
}

TEST_F(PurchaseTest, AKeptReceiptIsResentBeforeTheNextPurchaseAndOnceAfterARestart) {
    StartStore();
    // A scripted answer serves one request. The first post meets the maintenance code 3, and the
    // resend is judged by the peer's own rules and credited.
    peer.Script(peers::BillingPeer::kGooglePath, Answer::Text("3"));
    Buy("c120", Order("GPA.3", "c120"));
    ASSERT_TRUE(engine::io::exists(OwnFile()));
    EXPECT_TRUE(store().consumed().empty()) << "maintenance credits nothing";
    CloseBoxes();
    // The next request sends the kept receipt instead of buying.
    manager().BuyProduct(u"c340", ECashFlowType::Google);
    Settle();
    // The one request is the c120 purchase; c340 was asked for but gave way to the kept receipt,
    // which the player has to settle first.
    EXPECT_EQ(store().purchaseRequests().size(), 1u);
    EXPECT_EQ(peer.Count(peers::BillingPeer::kGooglePath), 2u);
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
    EXPECT_EQ(Statuses(), (std::vector<int>{17, 3})) << "a resent receipt does not log the status it carries";
    EXPECT_EQ(Sent(14, 21), 1);
    ASSERT_EQ(store().consumed().size(), 1u);
    EXPECT_EQ(store().consumed()[0].orderId, "GPA.3");
    Credit(120);
    EXPECT_FALSE(engine::io::exists(OwnFile()));
}

TEST_F(PurchaseTest, TheFirstPurchaseAfterAStartPostsAnUnconsumedPurchaseOnce) {
    // Two purchases the store still holds: the login check takes the first only.
    store().addUnconsumed(Order("GPA.4", "c770"));
    // The second purchase, c120, has to stay at the store: the expected 770 points come from the
    // first one alone, and c340 is not bought either.
    store().addUnconsumed(Order("GPA.5", "c120"));
    StartStore();
    manager().BuyProduct(u"c340", ECashFlowType::Google);
    Settle();
    EXPECT_EQ(peer.Count(peers::BillingPeer::kGooglePath), 1u) << "posted once, not twice";
    EXPECT_TRUE(store().purchaseRequests().empty());
    EXPECT_EQ(ledger.Pending("abc", kGroup), 770u);
    ASSERT_EQ(store().consumed().size(), 1u);
    EXPECT_EQ(store().consumed()[0].orderId, "GPA.4");
    Credit(770);
    EXPECT_FALSE(engine::io::exists(OwnFile()));
    EXPECT_EQ(TitledBox(), u"");
}

TEST_F(PurchaseTest, AnotherAccountsReceiptNeitherBlocksNorIsOverwritten) {
    StartStore();
    peer.Script(peers::BillingPeer::kGooglePath, Answer::Text("10"));
    Buy("c120", Order("GPA.6", "c120"));
    // The path is kept before the player changes, since OwnFile() is about to mean another file.
    const std::string first = OwnFile();
    const std::optional<std::string> kept = engine::io::readText(first);
    ASSERT_TRUE(kept);
    CloseBoxes();

    GData::mPlayerLoginInfo.playerID = 88;
    peer.SetAccountCheck([](const std::string&, int) { return true; });
    Buy("c340", Order("GPA.7", "c340"));
    EXPECT_EQ(store().purchaseRequests().size(), 2u) << "the other account's receipt blocks nothing";
    // The bytes are compared, not just the file's existence, so rewriting the first player's
    // receipt would fail here too.
    EXPECT_EQ(engine::io::readText(first), kept);
    EXPECT_EQ(TitledBox(), u"");

    // An unreadable receipt is set aside with its bytes, never sent, and blocks nothing after.
    ASSERT_TRUE(engine::io::writeAll(OwnFile(), std::string_view("{\"Parameter\":")));
    // The count is taken after writing the cut-off receipt, so an unchanged number shows that its
    // contents were not posted. The file is renamed with ".unreadable" added, which frees the name
    // for the next receipt.
    const std::size_t posts = peer.Count(peers::BillingPeer::kGooglePath);
    manager().BuyProduct(u"c340", ECashFlowType::Google);
    Settle();
    EXPECT_EQ(peer.Count(peers::BillingPeer::kGooglePath), posts);
    EXPECT_EQ(TitledBox(), ErrorText(255));
    EXPECT_EQ(engine::io::readText(OwnFile() + ".unreadable"), std::string("{\"Parameter\":"));
    EXPECT_FALSE(engine::io::exists(OwnFile()));
}

TEST_F(PurchaseTest, AStoreThatCannotSellStopsBeforeThePayment) {
    StartStore();
    // A store without this support is turned down with code 15 before a purchase is requested, so
    // the player is told before paying.
    store().setSubscriptionsSupported(false);
    manager().BuyProduct(u"c120", ECashFlowType::Google);
    t.step(30);
    EXPECT_EQ(TitledBox(), ErrorText(15));
    CloseBoxes();
    store().setSubscriptionsSupported(true);
    // An id that is not in the price-point table ends without a request to the store.
    manager().BuyProduct(u"nothing", ECashFlowType::Google);
    t.step(5);
    EXPECT_TRUE(store().purchaseRequests().empty());

    store().nextPurchase().fails("cancelled", 1);
    manager().BuyProduct(u"c120", ECashFlowType::Google);
    t.step(30);
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    // One query comes from start-up, the other since then; the list is refreshed around a failed
    // purchase.
    EXPECT_EQ(store().count("queryProducts"), 2) << "the products are asked for again";

    // A store that reports no product sells nothing.
    store().setProducts({});
    // The empty list is noticed at the next query only. This purchase is therefore still
    // requested, fails, and the refreshed list then takes the channel out of its initialised
    // state.
    store().nextPurchase().fails("x", 1);
    manager().BuyProduct(u"c120", ECashFlowType::Google);
    t.step(30);
    EXPECT_FALSE(google().IsInit());
    manager().BuyProduct(u"c120", ECashFlowType::Google);
    // The cancelled purchase and the failed one make two requests; the third call is dropped
    // because the channel has no products.
    EXPECT_EQ(store().purchaseRequests().size(), 2u);
}

// ---- the local store ----------------------------------------------------------------------------------------------

// A configuration as a local run's servers write it: the billing section asking for the local store, which sells the
// sample price points.
engine::codec::Json LocalRunConfig(bool fakeStore) {
    // Prices are whole here, 30 becoming 30,000,000 micros, unlike the fake store's, which lie
    // slightly below. The addresses merely have to pass the https check, because SetUp puts the
    // peer's URLs in place afterwards.
    engine::codec::Json products = engine::codec::Json::array();
    for (const peers::PricePoint& p : peers::SamplePricePoints())
        products.push_back({{"id", Full(p.partialId)},
                            {"title", p.partialId},
                            {"price_micros", std::int64_t{p.price} * 1'000'000},
                            {"currency", "TWD"}});
    engine::codec::Json billing = {{"google_url", "https://h/g"},
                                   {"apple_url", "https://h/a"},
                                   {"mycard_auth_url", "https://h/m"},
                                   {"mycard_add_url", "https://h/n"},
                                   {"huawei_sign_url", "https://h/s"},
                                   {"fake_store", fakeStore},
                                   {"fake_store_products", std::move(products)}};
    return {{"billing", std::move(billing)}};
}

std::shared_ptr<engine::device::BillingService> LocalRunStore() {
    // The prefix is followed by a five-digit running number, so the first sale of this store is
    // order GPA.LOCAL-9-00001. The result is dereferenced unchecked, so LocalRunConfig has to stay
    // a valid section.
    return CashFlowLocalStore::Make(*CashFlowEndpoints::FromConfig(LocalRunConfig(true)), "GPA.LOCAL-9-");
}

TEST(LocalStoreConfig, OnlyAFakeStoreWithWholeProductsIsMade) {
    const auto endpoints = CashFlowEndpoints::FromConfig(LocalRunConfig(true));
    ASSERT_TRUE(endpoints);
    ASSERT_EQ(endpoints->FakeStoreProducts.size(), 42u);
    EXPECT_EQ(endpoints->FakeStoreProducts[0],
              (engine::device::BillingProduct{Full("c120"), "c120", 30'000'000, "TWD", ""}));
    EXPECT_NE(std::dynamic_pointer_cast<engine::device::LocalBillingService>(CashFlowLocalStore::Make(*endpoints, "x")),
              nullptr);

    const auto off = CashFlowEndpoints::FromConfig(LocalRunConfig(false));
    ASSERT_TRUE(off);
    // With the flag off the product list is ignored, and Make gives null. The fixture's
    // constructor takes a null store as leaving the engine's own in place.
    EXPECT_TRUE(off->FakeStoreProducts.empty());
    EXPECT_EQ(CashFlowLocalStore::Make(*off, "x"), nullptr) << "the platform's own store";

    // Each entry is added to 42 good ones, so a single bad product rejects the whole
    // configuration. The cases are an id left out or empty, a price left out, negative or
    // fractional, a currency that is not text, and an entry that is not an object.
    for (const char* bad : {R"({"title":"no id","price_micros":1})", R"({"id":"","price_micros":1})", R"({"id":"a"})",
                            R"({"id":"a","price_micros":-1})", R"({"id":"a","price_micros":1.5})",
                            R"({"id":"a","price_micros":1,"currency":3})", R"("a")"}) {
        engine::codec::Json config = LocalRunConfig(true);
        config["billing"]["fake_store_products"].push_back(*engine::codec::parseJson(bad));
        EXPECT_FALSE(CashFlowEndpoints::FromConfig(config)) << bad;
    }
    engine::codec::Json notList = LocalRunConfig(true);
    // The list is replaced by an object, which could be walked like a list; it has to be refused
    // for its type.
    notList["billing"]["fake_store_products"] = engine::codec::Json::object();
    EXPECT_FALSE(CashFlowEndpoints::FromConfig(notList));
}

// The Google flow against the local store and the billing peer, as a local run buys.
class LocalStorePurchaseTest : public PurchaseTest {
protected:
    // The store goes to the base constructor because the engine takes its services while it is
    // built; it could not be exchanged later in SetUp.
    LocalStorePurchaseTest() : PurchaseTest(LocalRunStore()) {}
    engine::device::LocalBillingService& local() {
        // SetUp still fills the fake store, but the engine sells through the local one, so
        // expectations have to go through the device. A service of another type would throw
        // std::bad_cast.
        return dynamic_cast<engine::device::LocalBillingService&>(engine::device::device().billing());
    }
};

TEST_F(LocalStorePurchaseTest, CrystalsBoughtThroughTheLocalStoreAreCreditedOnce) {
    StartStore();
    TCashFlowInfo info;
    ASSERT_TRUE(google().GetCashFlowInfo(toUtf16(Full("c120")), info));
    EXPECT_EQ(info.PriceStr, u"TWD : 30");
    manager().BuyProduct(u"c120", ECashFlowType::Google);
    Settle();
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
    // One order id in the peer's set shows that one sale was posted; the peer records ids, so a
    // repeat under a new id would show here.
    EXPECT_EQ(peer.SeenOrders(), std::set<std::string>{"GPA.LOCAL-9-00001"});
    EXPECT_EQ(Statuses(), (std::vector<int>{17, 0}));
    EXPECT_EQ(Sent(14, 21), 1);
    EXPECT_TRUE(local().unconsumed().empty()) << "consumed once accepted";
    Credit(120);
    EXPECT_FALSE(engine::io::exists(OwnFile()));
    EXPECT_EQ(TitledBox(), u"");
    // The log names the form's fields and their lengths, never the signed purchase, its signature or the account.
    int sendings = 0;
    for (const engine::LogLine& line : t.log().lines()) {
        const std::size_t at = line.text.find("Sending to cash flow web service : ");
        if (at == std::string::npos) continue;
        // Counting the matching lines keeps the check from passing when the log line is gone or
        // reworded: the loop would then compare nothing, and the count of 1 below would fail.
        ++sendings;
        EXPECT_TRUE(std::regex_match(
            line.text.substr(at + 35),
            std::regex(R"(uid=\(3\)&serverno=\(\d+\)&flow=\(\d+\)&signature=\(\d+\)&message=\(\d+\)&hash=\(32\))")))
            << line.text;
    }
    EXPECT_EQ(sendings, 1);

    // Another purchase is another order, credited on its own.
    manager().BuyProduct(u"c340", ECashFlowType::Google);
    Settle();
    // 120 from the first purchase and 340 from the second.
    EXPECT_EQ(ledger.Pending("abc", kGroup), 460u);
    EXPECT_EQ(peer.SeenOrders().size(), 2u);
    EXPECT_EQ(Sent(14, 21), 2);
    EXPECT_TRUE(local().unconsumed().empty());
}

// A client that stopped after the local store sold but before the billing server credited: the store keeps the
// purchase in its file, and the restarted client's first purchase posts it, is credited once and consumes it.
std::string KeptPurchasesFile() {
    // The process id in the name keeps test processes running side by side from using one
    // another's file.
    return (std::filesystem::temp_directory_path() / ("local-store-kept-" + std::to_string(::getpid()) + ".json"))
        .string();
}

std::shared_ptr<engine::device::BillingService> StoreOfTheLastRun() {
    const std::string file = KeptPurchasesFile();
    // A file left by an earlier process with the same id would add a purchase to the one sold
    // below.
    engine::io::remove(file);
    const auto endpoints = CashFlowEndpoints::FromConfig(LocalRunConfig(true));
    {
        // The run before: sold, then stopped before its receipt reached the billing server.
        auto before = std::dynamic_pointer_cast<engine::device::LocalBillingService>(
            CashFlowLocalStore::Make(*endpoints, "GPA.LOCAL-1-", file));
        before->init(engine::text::toUtf8(Secrets::Get().GOOGLE_PUBLIC_KEY));
        // The sale's result is not collected by anyone, which is what a stopped client looks like
        // to the store. The block then releases this store, so the one made below reads the file
        // on its own.
        before->purchase(Full("c120"));
    }
    // The second run has a prefix of its own. Both runs count from 00001, so without it the kept
    // order and the first new one would bear the same id.
    return CashFlowLocalStore::Make(*endpoints, "GPA.LOCAL-2-", file);
}

class LocalStoreRestartTest : public PurchaseTest {
protected:
    LocalStoreRestartTest() : PurchaseTest(StoreOfTheLastRun()) {}
    // The file outlives the fixture unless it is removed, and this also runs when a test ends
    // early.
    ~LocalStoreRestartTest() override { engine::io::remove(KeptPurchasesFile()); }
    engine::device::LocalBillingService& local() {
        return dynamic_cast<engine::device::LocalBillingService&>(engine::device::device().billing());
    }
};

TEST_F(LocalStoreRestartTest, APurchaseSoldBeforeARestartIsCreditedOnceAtTheFirstPurchaseAfter) {
    // The purchase is already known before the store is started, so it was read from the file and
    // not sold in this run.
    ASSERT_EQ(local().unconsumed().size(), 1u);
    ASSERT_TRUE(engine::io::exists(KeptPurchasesFile()));
    StartStore();
    manager().BuyProduct(u"c340", ECashFlowType::Google);
    Settle();
    // Only the old order reached the peer: the c340 request was used up by posting it, which is
    // why the ledger shows 120 and not 340.
    EXPECT_EQ(peer.SeenOrders(), std::set<std::string>{"GPA.LOCAL-1-00001"});
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
    EXPECT_EQ(Sent(14, 21), 1);
    EXPECT_TRUE(local().unconsumed().empty());
    EXPECT_FALSE(engine::io::exists(KeptPurchasesFile())) << "consumed, so a later start finds nothing";
    EXPECT_EQ(TitledBox(), u"");
    // The credit deletes the receipt. Without it the next BuyProduct would send that receipt again
    // instead of buying c340.
    Credit(120);

    // Nothing is posted twice: the next purchase is a purchase of its own.
    manager().BuyProduct(u"c340", ECashFlowType::Google);
    Settle();
    EXPECT_EQ(peer.SeenOrders(), (std::set<std::string>{"GPA.LOCAL-1-00001", "GPA.LOCAL-2-00001"}));
    EXPECT_EQ(ledger.Pending("abc", kGroup), 460u);
    EXPECT_EQ(Sent(14, 21), 2);
}

// Two runs of the client on one device: the same private folder (the client's receipt file) and the same kept
// purchases of the local store; the servers of each run start empty, as the billing server that never credited is.
class ClientRun : public PurchaseTest {
public:
    // The three arguments are what may differ or persist between runs: the file of kept purchases,
    // the order prefix, and the private folder holding the receipt.
    ClientRun(const std::string& keptFile, const std::string& orderPrefix, const std::string& persistent)
        : PurchaseTest(
              CashFlowLocalStore::Make(*CashFlowEndpoints::FromConfig(LocalRunConfig(true)), orderPrefix, keptFile),
              persistent) {}
    // The base class leaves the body pure virtual. An empty one lets a plain test create this
    // fixture as an object and drive it by hand, which is also why the protected members are made
    // public below.
    void TestBody() override {}
    engine::device::LocalBillingService& local() {
        return dynamic_cast<engine::device::LocalBillingService&>(engine::device::device().billing());
    }
    using PurchaseTest::Credit;
    using PurchaseTest::ledger;
    using PurchaseTest::manager;
    using PurchaseTest::OwnFile;
    using PurchaseTest::peer;
    using PurchaseTest::Sent;
    using PurchaseTest::Settle;
    using PurchaseTest::SetUp;
    using PurchaseTest::StartStore;
    using PurchaseTest::Statuses;
    using PurchaseTest::TearDown;
};

TEST(ClientReceiptRestartTest, AReceiptWhoseCreditingWasCutOffIsPostedOnceAfterTheRestartAndCreditedOnce) {
    const std::string folder = KeptPurchasesFile() + ".private";
    const std::string kept = KeptPurchasesFile();
    // Both places a run can leave something in are emptied first: the private folder with the
    // receipt, and the local store's file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::io::remove(kept);
    std::string receipt;
    {
        // Sold and verified, the receipt saved; the billing server's connection drops before its answer.
        ClientRun before(kept, "GPA.LOCAL-1-", folder);
        before.SetUp();
        // A failed ASSERT inside SetUp returns from SetUp alone, so without this check the test
        // would go on with a half-built client.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        before.StartStore();
        // The peer takes the request and drops the connection without crediting, so the post count
        // is 1 while the ledger stays at 0.
        before.peer.Script(peers::BillingPeer::kGooglePath, Answer::Drop());
        before.manager().BuyProduct(u"c120", ECashFlowType::Google);
        before.Settle();
        EXPECT_EQ(before.peer.Count(peers::BillingPeer::kGooglePath), 1u);
        EXPECT_EQ(before.ledger.Pending("abc", kGroup), 0u);
        EXPECT_EQ(before.Sent(14, 21), 0);
        EXPECT_EQ(before.local().unconsumed().size(), 1u) << "not consumed without a credit";
        // The path is copied out because it has to be looked at after this run and its engine are
        // gone.
        receipt = before.OwnFile();
        ASSERT_TRUE(engine::io::exists(receipt)) << "the receipt outlives the run";
        // The framework does not know this object, so its TearDown has to be called by hand before
        // the block destroys it.
        before.TearDown();
    }
    ASSERT_TRUE(engine::io::exists(kept));
    {
        // The next start: the first purchase asked for sends the kept receipt instead, once, though the store
        // reports the same order unconsumed as well.
        ClientRun after(kept, "GPA.LOCAL-2-", folder);
        after.SetUp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Both runs have to arrive at the same receipt path, or the second would not find the file
        // and would pass by way of the store's report alone.
        ASSERT_EQ(after.OwnFile(), receipt);
        after.StartStore();
        after.manager().BuyProduct(u"c340", ECashFlowType::Google);
        after.Settle();
        EXPECT_EQ(after.peer.SeenOrders(), std::set<std::string>{"GPA.LOCAL-1-00001"});
        // The order can reach the client twice, from the receipt file and from the store's
        // unconsumed list; one post shows that the two are recognised as the same.
        EXPECT_EQ(after.peer.Count(peers::BillingPeer::kGooglePath), 1u) << "posted once, not twice";
        EXPECT_EQ(after.ledger.Pending("abc", kGroup), 120u);
        EXPECT_EQ(after.Sent(14, 21), 1);
        EXPECT_TRUE(after.local().unconsumed().empty());
        after.Credit(120);
        EXPECT_FALSE(engine::io::exists(receipt));
        EXPECT_FALSE(engine::io::exists(kept)) << "nothing is left for a third start";

        // The purchase after it is a purchase of its own.
        after.manager().BuyProduct(u"c340", ECashFlowType::Google);
        after.Settle();
        EXPECT_EQ(after.peer.SeenOrders(), (std::set<std::string>{"GPA.LOCAL-1-00001", "GPA.LOCAL-2-00001"}));
        EXPECT_EQ(after.ledger.Pending("abc", kGroup), 460u);
        EXPECT_EQ(after.Sent(14, 21), 2);
        after.TearDown();
    }
    std::filesystem::remove_all(folder);
}

// ---- Huawei, MyCard and iOS: reached through the manager only -----------------------------------------------------

// The payment plug-ins on the native bridge, the game clock moved with every frame, and the Huawei rows of the
// price-point table named as the Huawei store names them.
class StoreFlowTest : public PurchaseTest {
protected:
    // The base goes first, since the bridge and the main-thread queue belong to the running
    // engine. The plug-ins are bound to that queue before they are installed, so their answers
    // have a place to go from the first call on.
    void SetUp() override {
        PurchaseTest::SetUp();
        engine::device::Device& device = engine::device::device();
        device.nativeBridge().registerClass(GAndroidKit::ACTIVITY_CLASS).method("currentActivity", [](const auto&) {
            return engine::device::Variant(std::int64_t{0x7f00});
        });
        huawei.bind(&device.mainThreadQueue());
        myCard.bind(&device.mainThreadQueue());
        huawei.install(device.nativeBridge());
        myCard.install(device.nativeBridge());
        GData::mGameSec = 100.0;
        // The game counts as logged in with no login under way; the credit wait asks nothing while
        // a login is pending.
        GData::mIsLoginServer = true;
        GData::mIsWaitLogin = false;
        // 15014 is a template: with {0} filled in it becomes the product name "120 crystals" that
        // the Huawei plug-in receives. The other three are the failure, the waiting and the
        // given-up texts.
        for (const auto& [id, text] : std::map<std::int32_t, std::u16string>{{15014, u"{0} crystals"},
                                                                             {15026, u"The payment failed."},
                                                                             {50325, u"Waiting for the credit."},
                                                                             {50326, u"No credit yet."}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
    }
    void TearDown() override {
        // The plug-ins are taken off the bridge while the engine is still whole, before the base
        // clears the shared tables.
        huawei.uninstall();
        myCard.uninstall();
        PurchaseTest::TearDown();
    }
    void HuaweiRows() {
        // Works on a copy of the rows, so the dictionary is not written to while it is being
        // walked. The partial id stays the key and the product id alone changes, c120 keeping its
        // points and price.
        std::vector<std::pair<std::u16string, TCashFlowData>> rows(GData::mCashFlowPlatformDataDic.begin(),
                                                                   GData::mCashFlowPlatformDataDic.end());
        for (auto& [partial, row] : rows) {
            row.ProductID = toUtf16(std::string(peers::kHuaweiProductPrefix)) + partial;
            GData::mCashFlowPlatformDataDic.insert_or_assign(partial, row);
        }
    }
    // Frames of 20 ms, the game clock with them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Fifty frames make one game second, so Frames(300) lets six seconds pass and
            // Frames(1000) twenty.
            GData::mGameSec += 0.02;
            t.step();
        }
    }
    // The loopback peer answers on its own threads: frames go on until `done`, or a wall-time limit.
    bool FramesUntil(const std::function<bool()>& done) {
        // A condition that already holds returns without a frame or a clock change. Otherwise the
        // condition is evaluated along with the frames, many times over, so a callback with side
        // effects has to count for itself what it has handled.
        return done() || t.stepUntil(
                             [&] {
                                 GData::mGameSec += 0.02;
                                 return done();
                             },
                             100000, std::chrono::seconds(20));
    }
    // Returns the string id of the visible box, or 0 when there is none, so a test can name the
    // message without its wording.
    std::int32_t Box() { return UI_MsgBox::ExistAndVisible() ? UI_MsgBox::Inst()->Shown().strID : 0; }
    HuaweiCashFlow& channel() { return manager().Huawei(); }
    // A Huawei order up to its payment.
    void PayHuawei(std::u16string_view partial = u"c120") {
        manager().BuyProduct(partial, ECashFlowType::Huawei);
        // The count runs over the whole test, so the wait works for the first payment alone; a
        // second one would find it already above 0.
        ASSERT_TRUE(FramesUntil([this] { return huawei.count("BuyProduct") > 0; }));
        Frames(3);
    }
    // True when an order has left nothing behind that would block the player: no login wait, no
    // touch mask and no loading indicator.
    bool Untouched() {
        return !GData::mIsWaitLogin && !UI_TouchMask::ExistAndVisible() && !QuickLoadingEff::NowIsLoading();
    }

    engine::testkit::FakeHuaweiPayment huawei;
    engine::testkit::FakeMyCardPayment myCard;
};

TEST_F(StoreFlowTest, HuaweiOrdersCarryTheirIdExtraAndSignature) {
    // The id is the player, the partial id and the milliseconds run together: 1234, c120 and
    // 1500000000000. A fraction would be written out as ".5", so the caller has to pass whole
    // milliseconds.
    EXPECT_EQ(HuaweiCashFlow::CreateOrderId(1234, u"c120", 1'500'000'000'000.0), u"1234c1201500000000000");
    EXPECT_EQ(HuaweiCashFlow::CreateOrderId(1, u"c1", 1'500'000'000'000.5), u"1c11500000000000.5");
    // The flag is static and may still be set by an earlier test, so it is lowered before
    // initialising.
    HMSPlugin::IsInit = false;
    HMSPlugin::Initialize(u"104738291", u"890086000102418273");
    t.step(3);
    EXPECT_TRUE(manager().Huawei().IsInit()) << "the plug-in answered \"0\"";
    // The first argument is the activity handle registered in SetUp, 0x7f00, written in decimal as
    // 32512.
    EXPECT_EQ(huawei.calls("PluginInitialize").at(0).args,
              (std::vector<std::string>{"32512", "104738291", "890086000102418273"}));
    HuaweiRows();
    huawei.nextPaid();
    PayHuawei();
    const std::vector<std::string> args = huawei.calls("BuyProduct").at(0).args;
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], "120 crystals");
    EXPECT_EQ(args[1].substr(0, 6), "77c120");
    // The first six characters are player 77 and c120; the other 13 are the milliseconds without a
    // fraction.
    EXPECT_EQ(args[1].size(), 6u + 13u) << "whole milliseconds";
    EXPECT_EQ(args[2], std::string(peers::kHuaweiProductPrefix) + "c120");
    // Game type, account, server group, game server and points, joined by underscores.
    EXPECT_EQ(args[5], "75_abc_3_2_120");
    // The text to sign is rebuilt from what the plug-in actually received. A value changed between
    // signing and paying would therefore break the comparison with the peer's signature.
    const std::string content = engine::testkit::FakeHuaweiPayment::contentToSign(args[0], args[1], args[2], args[5]);
    EXPECT_EQ(args[3], peers::BillingPeer::HuaweiSignature(content, peer.Keys().huaweiKey)) << "the peer's signature";
    EXPECT_EQ(args[4], toUtf8(dynamic_cast<IHuaweiData&>(*[] {
                                  CashFlowDataBase* d = nullptr;
                                  CashFlowDataManager::Inst()->GetData(ECashFlowDataKind::TARVO_Huawei, d);
                                  return d;
                              }())
                                  .PublicKey()));
    const peers::BillingPeer::Request sign = peer.Requests().back();
    EXPECT_EQ(sign.path, peers::BillingPeer::kHuaweiSignPath);
    // The signing endpoint gets the same text in the "tosign" member of a JSON body.
    EXPECT_EQ(engine::codec::parseJson(sign.body)->at("tosign").get<std::string>(), content);
    EXPECT_EQ(Box(), 50325);
    // The log gives the signature's and the extra text's lengths: neither the signed payment nor the account.
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "WebServerSign : (" + std::to_string(args[3].size()) + ")"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "extra text (" + std::to_string(args[5].size()) + ")"));
    for (const engine::LogLine& line : t.log().lines()) {
        EXPECT_EQ(line.text.find(args[3]), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(args[5]), std::string::npos) << line.text;
    }
}

TEST_F(StoreFlowTest, AHuaweiPaymentIsCreditedAtTheThirdAskAndAskedNoMore) {
    HuaweiRows();
    huawei.nextPaid();
    PayHuawei();
    EXPECT_EQ(manager().mNowCashFlowKind, ECashFlowType::Huawei);
    EXPECT_FALSE(UI_TouchMask::ExistAndVisible());
    // The wait asks repeatedly until points arrive: the first answer is a single byte, the second
    // brings 0 points, and the third brings 120.
    for (int ask = 1; ask <= 3; ++ask) {
        ASSERT_TRUE(FramesUntil([&] { return Sent(14, 21) == ask; })) << ask;
        if (ask == 1) {
            // Cut short: logged, nothing credited, the wait goes on.
            Deliver(14, 21, wire::Writer().u8(0));
            game->ForceStopWaitServer();
        } else {
            Credit(ask == 3 ? 120 : 0);
        }
    }
    EXPECT_TRUE(channel().mIsAddPoint);
    // Twenty game seconds, longer than the whole credit wait, so both a further ask and a late
    // give-up box would have shown.
    Frames(1000);
    EXPECT_EQ(Sent(14, 21), 3);
    EXPECT_NE(Box(), 50326);
    EXPECT_FALSE(channel().IsWaitingCredit());
}

TEST_F(StoreFlowTest, WithoutACreditTheWaitEndsFifteenSecondsAfterTheFirstAnswer) {
    HuaweiRows();
    huawei.nextPaid();
    PayHuawei();
    ASSERT_TRUE(FramesUntil([this] { return Sent(14, 21) == 1; }));
    Credit(0);
    // The time is taken from the game clock right after the first answer, since the limit runs
    // from there and not from the payment.
    const double firstAnswer = GData::mGameSec;
    int answered = 1;
    ASSERT_TRUE(FramesUntil([&] {
        // The condition runs many times between two asks, so the counter makes sure an ask is
        // answered once, here with no points.
        if (Sent(14, 21) > answered) {
            ++answered;
            Credit(0);
        }
        return Box() == 50326;
    }));
    EXPECT_GE(GData::mGameSec - firstAnswer, HuaweiCashFlow::WAIT_TIME_OUT);
    // The upper bound allows one second, the distance between two asks, for the end to be noticed.
    EXPECT_LT(GData::mGameSec - firstAnswer, HuaweiCashFlow::WAIT_TIME_OUT + 1.0);
    EXPECT_EQ(answered, 15) << "one ask a second";
    Frames(200);
    EXPECT_EQ(Sent(14, 21), 15);
}

TEST_F(StoreFlowTest, TheCreditWaitAsksNothingWhileTheGameLogsIn) {
    HuaweiRows();
    // The payment now finds the game logged out and starts a login, which raises mIsWaitLogin.
    GData::mIsLoginServer = false;
    huawei.nextPaid();
    PayHuawei();
    EXPECT_TRUE(GData::mIsWaitLogin);
    // Six game seconds would bring several asks at one a second, so a count of 0 shows that the
    // wait is held back and not just slow.
    Frames(300);
    EXPECT_EQ(Sent(14, 21), 0);
    GData::mIsWaitLogin = false;  // the login's reply
    EXPECT_TRUE(FramesUntil([this] { return Sent(14, 21) == 1; }));
}

TEST_F(StoreFlowTest, EachHuaweiFailureEndsTheOrderAndRestoresTheGame) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::u16string partial;
        std::int32_t box;
    };
    // The plug-in's own failure report gives 15026; the rest, from an unsigned order to a product
    // that is not on sale, give 15121. A payment reported with a code such as -1005 takes the
    // second way, since it came back as completed but not as paid.
    const std::vector<Case> cases = {
        {"signing unreachable", [this] { peer.Script(peers::BillingPeer::kHuaweiSignPath, Answer::Drop()); }, u"c120",
         15121},
        {"signing refused", [this] { peer.Script(peers::BillingPeer::kHuaweiSignPath, Answer::Status(500)); }, u"c120",
         15121},
        {"no signature", [this] { peer.Script(peers::BillingPeer::kHuaweiSignPath, Answer::Text("{\"x\":1}")); },
         u"c120", 15121},
        {"an HTML page", [this] { peer.Script(peers::BillingPeer::kHuaweiSignPath, Answer::Html()); }, u"c120", 15121},
        {"payment failed", [this] { huawei.nextFails("cancelled"); }, u"c120", 15026},
        {"payment not completed", [this] { huawei.nextCompleted(-1005); }, u"c120", 15121},
        {"plug-in absent", [this] { huawei.uninstall(); }, u"c120", 15121},
        {"not on sale", [] {}, u"x999", 15121},
    };
    HuaweiRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's box has to be gone before the order starts, or the wait for a
        // non-zero box would end on the old one.
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
        c.arrange();
        const int sent = Sent(14, 21);
        manager().BuyProduct(c.partial, ECashFlowType::Huawei);
        EXPECT_TRUE(FramesUntil([this] { return Box() != 0; }));
        Frames(5);
        EXPECT_EQ(Box(), c.box);
        EXPECT_TRUE(Untouched());
        EXPECT_FALSE(channel().IsWaitingCredit());
        EXPECT_EQ(Sent(14, 21), sent);
        // One case takes the plug-in off the bridge, so it is put back before the next.
        huawei.install(engine::device::device().nativeBridge());
    }
}

TEST_F(StoreFlowTest, AFailureReportedWithNoOrderUnderWayLeavesTheLoginWaitAlone) {
    HuaweiRows();
    huawei.nextFails("cancelled");
    PayHuawei();
    ASSERT_TRUE(FramesUntil([this] { return Box() == 15026; }));
    ASSERT_TRUE(Untouched());
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    // The game connection has since begun logging in again; a late second report of the old payment comes.
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting);
        GData::mIsWaitLogin = waiting;
        // Called directly, since no order is running that could report it. Both values of the
        // login flag are tried, because a handler that simply cleared the flag would pass with
        // false alone.
        manager().HuaweiPayFaild(u"late");
        Frames(2);
        EXPECT_EQ(GData::mIsWaitLogin, waiting);
        EXPECT_EQ(Box(), 15026) << "still told";
        EXPECT_FALSE(UI_TouchMask::ExistAndVisible());
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
    }
    GData::mIsWaitLogin = false;
}

TEST_F(StoreFlowTest, MyCardTradesAreDatedAndDrawnFromFiftyOneLetters) {
    MyCardCashFlow& m = manager().MyCard();
    m.mGameType = u"75";
    // The draws cover the edges: 0 is A, 25 is Z, 26 is a and 50 is y, the last of the 51 letters.
    // Out-of-range draws are held to the ends, 99 giving y and -3 giving A, so the eight letters
    // read AZayBbyA.
    std::vector<std::int32_t> draws = {0, 25, 26, 50, 1, 27, 99, -3};
    std::size_t next = 0;
    m.SetLetterSource([&](std::int32_t bound) {
        EXPECT_EQ(bound, 51);
        return draws[next++ % draws.size()];
    });
    // The date comes from the engine's wall clock in local time, the same day the trade number has
    // to carry.
    const engine::DateTime today = engine::wallClock().localNow();
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year(), today.month(), today.day());
    EXPECT_EQ(m.CreateTradeSeq(8), u"A_75_" + toUtf16(date) + u"_AZayBbyA");
    EXPECT_EQ(m.CreateTradeSeq(0), u"A_75_" + toUtf16(date) + u"_");
    // An empty source puts the channel's own random draw back.
    m.SetLetterSource({});
    const std::u16string drawn = m.CreateTradeSeq(8);
    // "A_75_" takes 5 characters, the date 8 and the underscore 1, so the eight drawn letters
    // start at position 14 and the whole is 22 long.
    ASSERT_EQ(drawn.size(), 22u);
    for (const char16_t c : drawn.substr(14)) EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'y'));
}

TEST_F(StoreFlowTest, MyCardPaymentsEndCreditedCancelledOrRefused) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<int> statuses;
        int credits;
        std::u16string box;  // the "Error" box
        std::int32_t plainBox;
    };
    const std::u16string refused = u"The purchase did not go through.\n";
    // The status tells where a trade stopped: 16 at the authorisation, 21 at the payment, 22 at
    // adding the points, 0 when it went through. A cancelled payment logs nothing and shows no
    // box. For an HTTP error the box names the code, "HTTP 403", and not the body's text.
    const std::vector<Case> cases = {
        {"credited", [this] { myCard.nextCompleted("1", "3", "ok"); }, {0}, 1, u"", 0},
        {"cancelled", [this] { myCard.nextCancelled(); }, {}, 0, u"", 0},
        {"refused", [this] { myCard.nextCompleted("1", "1", "declined"); }, {21}, 0, refused + u"declined", 0},
        {"add-point refused",
         [this] {
             myCard.nextCompleted("1", "3", "ok");
             peer.Script(peers::BillingPeer::kMyCardAddPath, Answer::Text("FAIL"));
         },
         {22},
         0,
         refused + u"FAIL",
         0},
        {"add-point unreachable",
         [this] {
             myCard.nextCompleted("1", "3", "ok");
             peer.Script(peers::BillingPeer::kMyCardAddPath, Answer::Status(403, "unknown auth code"));
         },
         {22},
         0,
         refused + u"HTTP 403",
         0},
        {"authorisation refused",
         [this] { peer.Script(peers::BillingPeer::kMyCardAuthPath, Answer::Html()); },
         {16},
         0,
         u"",
         15121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseBoxes();
        const std::vector<int> before = Statuses();
        const int sent = Sent(14, 21);
        const std::size_t payments = myCard.authCodes().size();
        const std::uint32_t pending = ledger.Pending("abc", kGroup);
        c.arrange();
        manager().BuyProduct(u"c120", ECashFlowType::MyCard);
        // The parts are awaited together. A cancelled payment changes no status, credit or box, so
        // without the last part, a new authorisation code at the plug-in, the wait would be over
        // before the order had begun. The refused authorisation never gets that far and is told by
        // its plain box.
        const auto ended = [&] {
            return Statuses().size() == before.size() + c.statuses.size() && Sent(14, 21) - sent == c.credits &&
                   TitledBox() == c.box && Box() == c.plainBox && !QuickLoadingEff::NowIsLoading() &&
                   (c.plainBox != 0 || myCard.authCodes().size() > payments);
        };
        EXPECT_TRUE(FramesUntil(ended));
        // More frames after the expected end, so a second log, box or crediting request would
        // still be caught by the exact comparisons below.
        Frames(30);
        std::vector<int> statuses = Statuses();
        statuses.erase(statuses.begin(), statuses.begin() + static_cast<std::ptrdiff_t>(before.size()));
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(Sent(14, 21) - sent, c.credits);
        EXPECT_EQ(ledger.Pending("abc", kGroup) - pending, c.credits * 120u) << "the peer added the points";
        EXPECT_EQ(TitledBox(), c.box);
        EXPECT_EQ(Box(), c.plainBox);
        EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
        if (c.plainBox == 0) {
            ASSERT_EQ(myCard.authCodes().size(), payments + 1);
            EXPECT_TRUE(MyCardCashFlow::IsAuthCode(myCard.authCodes().back()));
        }
        // These cases do not answer the crediting request, so the game's wait for it is ended by
        // hand before the next trade.
        if (Sent(14, 21) > sent) game->ForceStopWaitServer();
    }
    EXPECT_EQ(manager().mNowCashFlowKind, ECashFlowType::MyCard);

    // A result that cannot be read is no success.
    CloseBoxes();
    // A result cut off in the middle is treated like a refused payment: status 21, and a box whose
    // message part is empty.
    manager().MyCardReceiver(u"{\"returnCode\":");
    EXPECT_EQ(Statuses().back(), 21);
    EXPECT_EQ(TitledBox(), refused);
}

TEST_F(StoreFlowTest, MyCardQueryValuesArriveAsHashed) {
    // "&", "=", "+" and a space in the account would cut or change the query the endpoint hashes.
    GPlayerPrefs::AccountName(u"a&b=c+d e");
    // The peer has to know the account under its plain name, because the points are booked to the
    // decoded value.
    peer.AddAccount("a&b=c+d e", kGroup);
    myCard.nextCompleted("1", "3", "ok");
    manager().BuyProduct(u"c120", ECashFlowType::MyCard);
    ASSERT_TRUE(FramesUntil([this] { return Sent(14, 21) == 1; }));
    EXPECT_EQ(ledger.Pending("a&b=c+d e", kGroup), 120u);
    EXPECT_EQ(Statuses(), std::vector<int>{0});
    const std::string query = peer.Requests().front().query;
    // "&" becomes %26, "=" %3D, "+" %2B and the space %20, so the account stays one value and
    // ProductName still follows as the next one.
    EXPECT_NE(query.find("CustomerId=a%26b%3Dc%2Bd%20e&ProductName="), std::string::npos) << query;
    EXPECT_NE(query.find("TradeType=120&"), std::string::npos) << "the crystals";
    EXPECT_FALSE(myCard.testServer());
}

TEST_F(StoreFlowTest, AnAppleOrderGivesBackItsReceipt) {
    const std::string receipt = engine::testkit::AppleReceipts::forProduct("com.tarvo.pirsk.i.c120", "1000000123");
    iOSCashFlow& ios = manager().IOS();
    // The URL stays empty because nothing is posted: the order text is built and taken apart again
    // within the test.
    ios.Init(u"abc", kGroup, kServer, u"salt", "");
    const std::u16string order = ios.CreateAppleOrder(toUtf16(receipt));
    OrderTransmitSys& sys = *OrderTransmitSys::Inst();
    // The Base64 "+", "/" and "=" travel percent-encoded.
    EXPECT_EQ(sys.GetIOSBase64(toUtf8(order)), receipt);
    EXPECT_EQ(sys.GetIOSBase64("uid=a&serverno=3&flow=2&hash=h&code=ab%2Bc%2F%3D"), "ab+c/=");
    // An escape cut short makes the whole receipt unreadable; an empty text comes back rather than
    // the part before it.
    EXPECT_EQ(sys.GetIOSBase64("uid=a&serverno=3&flow=2&hash=h&code=ab%2"), "") << "a cut escape";
    EXPECT_EQ(sys.GetIOSFilterOrder(sys.GetIOSBase64(toUtf8(order))),
              R"({"environment":"Sandbox","pod":"100","signing_status":"0","product_id":"com.tarvo.pirsk.i.c120",)"
              R"("original_purchase_date":"2024 03 05 09:02:03 Etc/GMT","bid":"com.tarvo.pirsk"})");
}

// Apple's store: the iOS rows of the price-point table, the store kit selling them, and the iOS edition's start-up.
class AppleStoreTest : public StoreFlowTest {
protected:
    // Renames the product ids to Apple's after the base has filled the table, then offers the same
    // ids in the store kit. Both sides have to agree, since the channel matches the kit's products
    // with the table by id.
    void SetUp() override {
        StoreFlowTest::SetUp();
        std::vector<std::pair<std::u16string, TCashFlowData>> rows(GData::mCashFlowPlatformDataDic.begin(),
                                                                   GData::mCashFlowPlatformDataDic.end());
        std::vector<engine::device::BillingProduct> products;
        for (auto& [partial, row] : rows) {
            row.ProductID = toUtf16(std::string(peers::kAppleProductPrefix)) + partial;
            GData::mCashFlowPlatformDataDic.insert_or_assign(partial, row);
            products.push_back(
                {toUtf8(row.ProductID), toUtf8(partial), std::int64_t{row.Price} * 1'000'000, "TWD", ""});
        }
        kit().setProducts(products);
    }
    engine::testkit::FakeStoreKitService& kit() { return *t.services().storeKit; }
    iOSCashFlow& ios() { return manager().IOS(); }
    void Start() {
        // The store is named explicitly, because the test device's default edition is Google's.
        manager().InitPlugin(ECashFlowType::iOS);
        ASSERT_TRUE(t.stepUntil([this] { return ios().IsInit(); }, 20));
    }
    // Steps until no receipt is being posted and its boxes are up.
    void SettleApple() {
        t.step(3);
        EXPECT_TRUE(t.stepUntil([this] { return ios().PostingCount() == 0; }, 100000, std::chrono::seconds(20)));
        t.step(30);
    }
    void Buy(std::u16string_view partial = u"c120") {
        // None leaves the choice to the store set up by Start(), as a purchase from the game's own
        // shop does.
        manager().BuyProduct(partial, ECashFlowType::None);
        SettleApple();
    }
    std::string Unfinished(std::string id, std::string_view partial) {
        const std::string product = std::string(peers::kAppleProductPrefix) + std::string(partial);
        // The receipt is made for this product and transaction id, so a test can later tell from
        // the posted body which payment it belongs to.
        kit().addUnfinished({id, product, engine::device::LocalStoreKitService::receiptFor(product, id)});
        return id;
    }
};

TEST_F(AppleStoreTest, APurchasePostsItsReceiptAndIsFinishedOnceCredited) {
    Start();
    Buy();
    ASSERT_TRUE(FramesUntil([this] { return Sent(14, 21) == 1; }));
    ASSERT_EQ(peer.Count(peers::BillingPeer::kApplePath), 1u);
    ASSERT_EQ(kit().finished().size(), 1u);
    const std::string id = kit().finished().front();
    // The posted body is decoded back to the receipt and compared with the one for the finished
    // transaction, which ties the post, the receipt and the finish to the same payment.
    EXPECT_EQ(OrderTransmitSys::Inst()->GetIOSBase64(peer.Requests().back().body),
              engine::device::LocalStoreKitService::receiptFor(std::string(peers::kAppleProductPrefix) + "c120", id));
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
    EXPECT_EQ(Statuses(), (std::vector<int>{17, 0}));
    EXPECT_TRUE(kit().unfinished().empty());
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
    EXPECT_EQ(kit().purchaseRequests(), std::vector<std::string>{std::string(peers::kAppleProductPrefix) + "c120"});
}

// Every failure closes the indicator and tells the player; a paid payment stays unfinished at the store unless the
// billing server has it.
TEST_F(AppleStoreTest, EachFailureEndsThePurchaseAndKeepsWhatWasPaid) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::int32_t box;              // UI_MsgBox text, or 0
        std::optional<int> errorCode;  // the titled "Error" box's code
        std::size_t posts, unfinished, credits;
    };
    // A payment not made leaves nothing to post or keep. A receipt that is not there at first is
    // fetched again; if that fails too, the payment stays unfinished with code 255 and no post.
    // After answer 3 or a lost answer it stays as well, while answer 2 finishes it without a
    // crediting request.
    const std::vector<Case> cases = {
        {"cancelled", [this] { kit().failNextPurchase("user cancelled", true); }, 15025, {}, 0, 0, 0},
        {"store error", [this] { kit().failNextPurchase("payment declined"); }, 15025, {}, 0, 0, 0},
        {"payments forbidden", [this] { kit().setCanMakePayments(false); }, 0, 15, 0, 0, 0},
        {"receipt refreshed", [this] { kit().payNextWithoutReceipt(); }, 0, {}, 1, 0, 1},
        {"receipt lost",
         [this] {
             kit().payNextWithoutReceipt();
             kit().failNextRefresh("no network");
         },
         0, 255, 0, 1, 0},
        {"billing maintenance", [this] { peer.Script(peers::BillingPeer::kApplePath, Answer::Text("3")); }, 0, 3, 1, 1,
         0},
        {"billing answer lost", [this] { peer.Script(peers::BillingPeer::kApplePath, Answer::Drop()); }, 0, 255, 1, 1,
         0},
        {"receipt known", [this] { peer.Script(peers::BillingPeer::kApplePath, Answer::Text("2")); }, 0, 2, 1, 0, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t postsBefore = peer.Count(peers::BillingPeer::kApplePath);
        const int creditsBefore = Sent(14, 21);
        c.script();
        Buy();
        EXPECT_EQ(Box(), c.box);
        EXPECT_EQ(TitledBox(), c.errorCode ? ErrorText(*c.errorCode) : u"");
        EXPECT_EQ(peer.Count(peers::BillingPeer::kApplePath) - postsBefore, c.posts);
        // Read before the resend below, so this is the state the failure itself left behind.
        EXPECT_EQ(kit().unfinished().size(), c.unfinished);
        EXPECT_EQ(Sent(14, 21) - creditsBefore, static_cast<int>(c.credits));
        EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
        // Back to a clean queue: what stayed unfinished is resent and credited.
        kit().setCanMakePayments(true);
        if (!kit().unfinished().empty()) {
            // Script and failure have been used up by now, so the peer judges the resent receipt
            // by its own rules and credits it.
            ios().Retransmit();
            SettleApple();
            EXPECT_TRUE(kit().unfinished().empty()) << "finished once the billing server has it";
        }
        CloseBoxes();
    }
    // The refreshed receipt is credited at once, and the lost receipt, the maintenance and the
    // lost answer after their resend, which makes four. The known receipt adds nothing, since its
    // 2 was scripted and nothing was booked.
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u * 4) << "each paid payment credited once";
}

TEST_F(AppleStoreTest, WithoutProductsNothingIsBought) {
    // The product request fails during start-up, so the channel stays uninitialised and the
    // purchase that follows is dropped without a request to Apple or an indicator left open.
    kit().failNextProducts("no network");
    manager().InitPlugin(ECashFlowType::iOS);
    t.step(3);
    EXPECT_FALSE(ios().IsInit());
    manager().BuyProduct(u"c120", ECashFlowType::None);
    t.step(3);
    EXPECT_TRUE(kit().purchaseRequests().empty());
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
}

// A payment left unfinished by the run before is delivered as the queue is watched, before any login: it waits for
// the first purchase's restore and is posted once, beside the new payment.
TEST_F(AppleStoreTest, AnUnfinishedPaymentIsResentOnceAfterTheLogin) {
    // Added before Start(), since the queue delivers what it holds as soon as it is watched.
    const std::string kept = Unfinished("900", "c340");
    Start();
    EXPECT_EQ(kit().count("start"), 1);
    EXPECT_EQ(peer.Count(peers::BillingPeer::kApplePath), 0u) << "no account yet";
    EXPECT_EQ(TitledBox(), u"") << "nothing to tell the player before the login";
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
    Buy();
    // One crediting request takes what both added.
    // The game clock stands still meanwhile, so the game's wait for the crediting answer does not run out.
    ASSERT_TRUE(t.stepUntil([this] { return kit().unfinished().empty() && ios().PostingCount() == 0; }, 100000,
                            std::chrono::seconds(20)));
    // How many requests go out depends on whether the second receipt is accepted while the first
    // request is still unanswered, so just a lower bound is checked; the ledger gives the exact
    // sum.
    EXPECT_GE(Sent(14, 21), 1);
    EXPECT_EQ(peer.Count(peers::BillingPeer::kApplePath), 2u);
    EXPECT_EQ(kit().count("restore"), 1);
    EXPECT_TRUE(kit().unfinished().empty());
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u + 340u);
    EXPECT_EQ(std::count(kit().finished().begin(), kit().finished().end(), kept), 1);
}

TEST_F(AppleStoreTest, APaymentDeliveredTwiceIsPostedOnce) {
    Start();
    CashFlowDataBase* d = nullptr;
    ASSERT_TRUE(CashFlowDataManager::Inst()->GetData(ECashFlowDataKind::TARVO_iOS, d));
    // Gives the channel its account without a purchase, which Retransmit() needs here to be able
    // to post.
    ios().Init(d->Account(), d->DB_ID(), d->GS_ID(), d->GameType(), d->CashUrl());
    Unfinished("901", "c120");
    ios().Retransmit();
    kit().start();  // the queue watched anew while the first post is out
    SettleApple();
    EXPECT_EQ(peer.Count(peers::BillingPeer::kApplePath), 1u);
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
    EXPECT_EQ(kit().finished(), std::vector<std::string>{"901"});
}

TEST_F(AppleStoreTest, AnIPhoneSellsThroughApple) {
    // The edition is read from the device at the call, so changing the platform in the running
    // engine is enough to change the store.
    EXPECT_EQ(CashFlowManager::EditionStore(), ECashFlowType::Google);
    engine::device::device().setPlatform(engine::device::Platform::IPhone);
    EXPECT_EQ(CashFlowManager::EditionStore(), ECashFlowType::iOS);
    manager().InitPlugin();
    ASSERT_TRUE(t.stepUntil([this] { return ios().IsInit(); }, 20));
    EXPECT_EQ(manager().FormalPlatform(), ECashFlowType::iOS);
    EXPECT_EQ(store().count("init"), 0) << "Google's billing stays untouched";
    Buy();
    EXPECT_EQ(peer.Count(peers::BillingPeer::kApplePath), 1u);
    EXPECT_EQ(ledger.Pending("abc", kGroup), 120u);
}

// Start-up sets up the edition's store, and its first purchase goes through that store.
class StartUpTest : public AppleStoreTest, public ::testing::WithParamInterface<ECashFlowType> {
protected:
    // The plug-ins start-up started: Google's billing, Apple's store kit, Huawei's payment plug-in.
    std::vector<int> Started() {
        // The order is Google, Apple, Huawei, and the expected lists in the test below follow it.
        // MyCard has no entry, as it starts no plug-in here.
        return {store().count("init"), kit().count("start"), huawei.count("PluginInitialize")};
    }
    bool Bought(ECashFlowType kind) {
        switch (kind) {
            case ECashFlowType::iOS: return !kit().purchaseRequests().empty();
            case ECashFlowType::Huawei: return huawei.count("BuyProduct") > 0;
            // MyCard's first visible sign of an order is its authorisation request at the peer,
            // not a call to a store.
            case ECashFlowType::MyCard: return peer.Count(peers::BillingPeer::kMyCardAuthPath) > 0;
            default: return !store().purchaseRequests().empty();
        }
    }
};

TEST_P(StartUpTest, TheConfiguredStoreIsSetUpAndSells) {
    const ECashFlowType kind = GetParam();
    const bool known = kind == ECashFlowType::Google || kind == ECashFlowType::iOS || kind == ECashFlowType::Huawei ||
                       kind == ECashFlowType::MyCard;
    // An unknown value falls back to Google, so the parameter 4 has to behave just as Google does
    // from here on.
    const ECashFlowType formal = known ? kind : ECashFlowType::Google;
    // The Apple fixture left Apple's ids in the table, so they are turned back into Google's;
    // otherwise the fake store would not know the product.
    if (formal == ECashFlowType::Google) {
        std::vector<std::pair<std::u16string, TCashFlowData>> rows(GData::mCashFlowPlatformDataDic.begin(),
                                                                   GData::mCashFlowPlatformDataDic.end());
        for (auto& [partial, row] : rows) {
            row.ProductID = toUtf16(Full(toUtf8(partial)));
            GData::mCashFlowPlatformDataDic.insert_or_assign(partial, row);
        }
    }
    if (formal == ECashFlowType::Huawei) HuaweiRows();
    // A flag left up by an earlier test would make start-up skip the initialisation that the
    // Huawei case counts.
    HMSPlugin::IsInit = false;
    manager().InitPlugin(kind);
    t.step(3);
    EXPECT_EQ(manager().FormalPlatform(), formal);
    EXPECT_EQ(manager().mNowCashFlowKind, formal);
    const std::map<ECashFlowType, std::vector<int>> started = {{ECashFlowType::Google, {1, 0, 0}},
                                                               {ECashFlowType::iOS, {0, 1, 0}},
                                                               {ECashFlowType::Huawei, {0, 0, 1}},
                                                               {ECashFlowType::MyCard, {0, 0, 0}}};
    // The whole list is compared, so starting a second store's plug-in beside the right one fails
    // too.
    EXPECT_EQ(Started(), started.at(formal));
    // The cancellation is scripted before the purchase, so the MyCard payment comes to an end by
    // itself.
    if (formal == ECashFlowType::MyCard) myCard.nextCancelled();
    manager().BuyProduct(u"c120", ECashFlowType::None);
    EXPECT_TRUE(FramesUntil([&] { return Bought(formal); }));
    EXPECT_EQ(manager().mNowCashFlowKind, formal) << "no fallback to another store";
    // Compares two truth values: the Google store has a request exactly when the parameter is
    // Google or an unknown value, and none for the three other stores.
    EXPECT_EQ(kind == ECashFlowType::Google || !known, !store().purchaseRequests().empty());
}

// The last value is outside the known stores and exercises the fallback.
INSTANTIATE_TEST_SUITE_P(EachStore, StartUpTest,
                         ::testing::Values(ECashFlowType::Google, ECashFlowType::iOS, ECashFlowType::Huawei,
                                           ECashFlowType::MyCard, static_cast<ECashFlowType>(4)));

}  // namespace PurchaseTest_cpp
