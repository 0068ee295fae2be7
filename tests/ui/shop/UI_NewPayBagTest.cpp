// The bundle list and the bundle page against the game server of the login bench: the list's entries, banners and
// time labels, the remembered scroll, the store-review mode; the page's prices by kind, both ways of paying, the
// server's answers, the refreshed count and the legal notice.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "platform/CashFlowManager.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_NewPayBagExplain.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_NewPayBagTest_cpp {

using L = UI_NewPayBag;
using P = UI_NewPayBagExplain;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// The texts are short and distinct, so a box's wording tells which id was used and in what order
// its arguments went in: 60194 with coins as {0} and 500 as {1} reads "buy 500 coins?".
void Texts() {
    const std::pair<std::int32_t, const char16_t*> texts[] = {
        {1, u"coins"},          {2, u"crystals"},         {10059, u"ended"},     {60073, u"{0}m"},
        {60074, u"{0}h"},       {60075, u"{0}d"},         {60076, u"<1m"},       {50205, u"Price"},
        {60176, u"left {0}"},   {60194, u"buy {1} {0}?"}, {50051, u"few coins"}, {15005, u"few {0}, {1}?"},
        {60079, u"no"},         {15029, u"done"},         {15026, u"failed"},    {10012, u"sold out"},
        {60191, u"ended sale"}, {20141, u"refused"},      {50114, u"short"},     {60192, u"bag full"},
    };
    for (const auto& [id, text] : texts) Text(id, text);
}

// Stores the row in the bundle table and returns a copy, so later changes to the page's row leave
// the table alone. count is the purchase limit and parameter the price in game currency. The
// strings end in the id's last digit: id 5 gives the store id "bundle5", and ids 1 and 11 would
// share theirs.
TNewPayBagData Row(std::uint8_t id, std::uint8_t kind, std::uint8_t sortId, std::uint8_t count = 3,
                   std::int32_t parameter = 500) {
    TNewPayBagData r;
    r.id = id;
    r.sortId = sortId;
    r.kind = kind;
    r.count = count;
    r.parameter = parameter;
    r.bannerStr = u"OFFER" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    r.cashflowId = u"bundle" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    r.instructions = u"Bundle number " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    GData::mNewPayBagDataDic.insert_or_assign(id, r);
    return r;
}

struct Entry {
    std::uint8_t id, bought;
    std::uint32_t secs;
};

// The body of message 14/10. The number of entries is taken from the vector, so the cut-short
// cases have to write their bytes by hand.
wire::Writer List(std::uint8_t kind, const std::vector<Entry>& entries) {
    wire::Writer w;
    w.u8(kind).u8(static_cast<std::uint8_t>(entries.size()));
    for (const Entry& e : entries) w.u8(e.id).u8(e.bought).u32(e.secs);
    return w;
}

// Pages open through the bottom bar, the client's requests are read back as frames of group 14,
// and Deliver puts in the server's answers. Sub 10 asks for a list by kind, 11 asks leave to buy a
// real-money bundle and 15 buys with game currency, the last two by bundle id.
class UI_NewPayBagTest : public login_test::LoginBench {
protected:
    UI_NewPayBagTest() : capture(std::make_shared<engine::render::CaptureBackend>()) {}
    // The sockets go into the store after ResetStore, so that the reset cannot undo them. The game
    // socket has to be connected before a test opens anything, since the bar and the list send
    // their requests through it.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        GData::mLURSocket = lobby;
        Texts();
        GData::mPlayerLoginInfo.NotInReview = true;
        GData::mLegalText = u"Legal notice of the test.";
        UI_MainBottom::ResetPageState();
        // This singleton outlives a test. The tests read the cached id as the sign that a store
        // purchase has begun, so it must start empty.
        CashFlowManager::Inst()->mPartialIDCache.clear();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        P::CloseAndDestroy();
        L::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(2);
        UI_MainBottom::ResetPageState();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // The bar has to be answered before the wait: on its first use the page change stands still
    // until then and the list would not load.
    L& OpenList() {
        UI_MainBottom::Inst()->openLvAPage(
            EPage::NEW_PAYBAG, [] { L::Inst()->Show(true); }, [] { L::CloseAndDestroy(); }, u"Bundles", true, 1, true,
            true);
        AnswerTheBar();
        EXPECT_TRUE(t.stepUntil([] { return L::IsExist() && L::Inst()->IsLoaded(); }, 120));
        t.step(2);
        return *L::Inst();
    }
    // Can be called repeatedly in one test, as the empty base page is opened only while the bar
    // has no current page. The row is captured by value because the bar may run the opening
    // function after this call's arguments have changed or gone.
    P& OpenPage(const TNewPayBagData& row, std::uint8_t left) {
        if (UI_MainBottom::NowLvAPage().Page == EPage::NONE) {
            // A page under it that opens nothing, for the page's back to return to.
            UI_MainBottom::Inst()->openLvAPage(
                EPage::GLOBAL, [] {}, [] {}, u"", true, 1, true, true);
            AnswerTheBar();
            t.step(30);
        }
        UI_MainBottom::Inst()->openLvAPage(
            EPage::NEW_PAYBAGEXPLAIN, [row, left] { P::Inst()->OpenUI(row, left); }, [] { P::CloseAndDestroy(); }, u"",
            true, 1, true, true);
        AnswerTheBar();
        EXPECT_TRUE(t.stepUntil([] { return P::IsExist() && P::Inst()->IsLoaded(); }, 120));
        Settle();
        return *P::Inst();
    }
    // The bottom bar asks for the gacha's flag when it first shows; the page change waits for the answer.
    void AnswerTheBar() {
        // One answer per test is enough, since TearDown destroys the bar. If no request comes
        // within 60 frames the flag stays false and the next call tries again.
        if (mBarAnswered) return;
        t.stepUntil([this] { return !SentAs(14, 1).empty(); }, 60);
        if (!SentAs(14, 1).empty()) {
            mBarAnswered = true;
            Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
        }
    }
    bool mBarAnswered = false;
    // The page change has ended: the bar takes its buttons again.
    void Settle() {
        EXPECT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->isEventAnimeDone(); }, 120));
    }
    engine::testkit::UiDriver Ui(engine::SceneObject* root) { return engine::testkit::UiDriver(t, root); }
    // i counts the banners in their sorted order, not by id. A banner without a label gives "?",
    // which matches none of the expected texts.
    std::u16string BannerTime(std::size_t i) {
        const engine::Label* l = L::Inst()->Banners()[i].mText_RemainTime.get();
        return l ? l->text() : u"?";
    }
    const UI_MsgBox::TShown& Box() { return UI_MsgBox::Inst()->Shown(); }
    // The requests pile up over a test, so the looping tests note the size first and then look for
    // one more.
    std::vector<std::vector<std::uint8_t>> Requests(std::uint8_t sub) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(14, sub)) out.push_back(f.payload);
        return out;
    }
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }

    std::shared_ptr<engine::render::CaptureBackend> capture;
};

TEST_F(UI_NewPayBagTest, TheListAsksForNewBundlesSkipsUnknownAndRepeatedIdsAndOrdersBannersBySortId) {
    Row(1, 1, 5);
    Row(2, 2, 1, 3);
    Row(3, 0, 3);
    L& list = OpenList();
    ASSERT_EQ(Requests(10).size(), 1u);
    EXPECT_EQ(Requests(10)[0], (std::vector<std::uint8_t>{2}));
    // Bought above the limit, an id the table lacks, and the same id twice.
    Deliver(14, 10, List(2, {{1, 0, 600}, {2, 7, 600}, {9, 0, 600}, {1, 1, 600}, {3, 1, 600}}));
    // This is the raw number of entries sent. Three packages come of them: id 9 has no row, and of
    // the two entries for id 1 the first wins, leaving 3 - 0 = 3 where the repeat would have left
    // 2.
    EXPECT_EQ(GData::mNewPayBagCount, 5);
    ASSERT_EQ(list.Packages().size(), 3u);
    EXPECT_EQ(list.Packages()[0].second.Count, 3);
    EXPECT_EQ(list.Packages()[1].second.Count, 0) << "bought 7 of 3";
    EXPECT_EQ(list.Packages()[2].second.Count, 2);
    ASSERT_EQ(list.Banners().size(), 3u);
    // Packages keep the server's order, 1, 2, 3, while banners follow sortId 1, 3, 5, which
    // belongs to ids 2, 3, 1. They stand 200 apart, at y = 715, 515 and 315.
    const char* names[] = {"2", "3", "1"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.Banners()[i].mObj->name(), names[i]);
        EXPECT_EQ(list.Banners()[i].mObj->transform().localPosition().y, 715.0f - 200.0f * static_cast<float>(i));
    }
    Deliver(14, 10, wire::Writer().u8(2).u8(2).u8(1).u8(0).u32(5));  // cut short: the list stays
    EXPECT_EQ(list.Packages().size(), 3u);
}

TEST_F(UI_NewPayBagTest, TimeLabelsShowDaysOnceAndCountDownUnderADay) {
    for (std::uint8_t id = 1; id <= 4; ++id) Row(id, 1, id);
    OpenList();
    // 90000 s is a day and an hour, but a label shows just the largest whole unit, so 1d. 3601 s
    // gives 1h, 59 s is less than the smallest unit, and 0 is already over.
    Deliver(14, 10, List(2, {{1, 0, 90000}, {2, 0, 3601}, {3, 0, 59}, {4, 0, 0}}));
    EXPECT_EQ(BannerTime(0), u"1d");
    EXPECT_EQ(BannerTime(1), u"1h");
    EXPECT_EQ(BannerTime(2), u"<1m");
    EXPECT_EQ(BannerTime(3), u"ended");
    // The delta is in microseconds, so a step now lasts one second. Two of them take bundle 2 from
    // 3601 s to 3599 s, which is 59 whole minutes.
    t.setDelta(1'000'000);
    t.step(2);
    EXPECT_EQ(BannerTime(1), u"59m") << "under a day counts down";
    EXPECT_EQ(BannerTime(0), u"1d");
    t.step(60);
    EXPECT_EQ(BannerTime(2), u"ended");
    t.setDelta(100'000'000);
    t.step(40);  // 4000 s more: bundle 1 has under a day left, 2 has ended
    EXPECT_EQ(BannerTime(1), u"ended");
    // About 90000 - 4062 = 85938 s are left, or 23 hours and 52 minutes.
    EXPECT_EQ(BannerTime(0), u"23h") << "a day-long bundle counts once under a day";
    // Back to frames of 20 ms, so that the steps in TearDown do not last 100 s each.
    t.setDelta(20'000);
}

TEST_F(UI_NewPayBagTest, FiveBannersRestoreTheRememberedScrollAndFourStartAtTheTop) {
    for (std::size_t n : {4u, 5u}) {
        SCOPED_TRACE(n);
        GData::mNewPayBagDataDic.clear();
        std::vector<Entry> entries;
        for (std::uint8_t id = 1; id <= n; ++id) {
            Row(id, 1, id);
            entries.push_back({id, 0, 600});
        }
        GData::mNewPayBagScrollBarValue = 0.75f;
        L& list = OpenList();
        Deliver(14, 10, List(2, entries));
        const engine::ScrollBar* bar =
            Ui(&list.object()).find("UI_NewPayBag/ScrollBar")->getComponent<engine::ScrollBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->value(), n > 4 ? 0.75f : 0.0f);
        L::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(UI_NewPayBagTest, TheReviewModeListsEveryRowWithoutTimesAndAsksNothing) {
    // Has to be set before the list opens, because opening is when it either asks the server or
    // takes the table's rows.
    GData::mPlayerLoginInfo.NotInReview = false;
    Row(1, 0, 2);
    Row(2, 1, 1);
    L& list = OpenList();
    EXPECT_TRUE(Requests(10).empty());
    ASSERT_EQ(list.Banners().size(), 2u);
    EXPECT_EQ(list.Banners()[0].mObj->name(), "2");
    EXPECT_FALSE(list.Banners()[0].mText_RemainTime->object().activeSelf());
    // A banner opens the page with the table's row and nothing left; in review its count is hidden.
    Ui(&list.object()).click("UI_NewPayBag/ListPanel/2");
    ASSERT_TRUE(t.stepUntil([] { return P::IsExist() && P::Inst()->IsLoaded(); }, 120));
    t.step(2);
    EXPECT_EQ(P::Inst()->mNewPayBagData.id, 2);
    EXPECT_FALSE(Ui(&P::Inst()->object()).activeSelf("UI_NewPayBagExplain/L_Num"));
    // The open page holds row 2, which costs crystals. Swapping in row 1, of kind 0, lets the same
    // button try a real-money purchase, which skips the request 11 of the normal mode.
    P::Inst()->mNewPayBagData = GData::mNewPayBagDataDic[1];
    Ui(&P::Inst()->object()).click("UI_NewPayBagExplain/B_Buy");
    EXPECT_EQ(CashFlowManager::Inst()->mPartialIDCache, u"bundle1") << "a real-money bundle goes to the store at once";
    EXPECT_TRUE(Requests(11).empty());
}

TEST_F(UI_NewPayBagTest, PricesAndIconsFollowTheKind) {
    struct Case {
        std::uint8_t kind;
        std::u16string price;
        bool icon;
        const char* sprite;
    };
    // Kind 0 is paid with real money: it shows 0 and no icon although its parameter is 500 too.
    // Kinds 1 and 3 share an icon, and kind 2, the coins, has its own.
    const Case cases[] = {
        {0, u"Price : 0", false, nullptr},
        {1, u": 500", true, "UIp_065"},
        {2, u": 500", true, "UIp_066"},
        {3, u": 500", true, "UIp_065"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        P& page = OpenPage(Row(c.kind + 1, c.kind, 1), 2);
        auto ui = Ui(&page.object());
        EXPECT_EQ(ui.plainText("UI_NewPayBagExplain/G_Money/L_HowMuch"), c.price);
        EXPECT_EQ(ui.activeSelf("UI_NewPayBagExplain/G_Money/Sprite"), c.icon);
        if (c.sprite) {
            EXPECT_EQ(ui.find("UI_NewPayBagExplain/G_Money/Sprite")->getComponent<engine::Sprite>()->spriteName(),
                      c.sprite);
        }
        EXPECT_FALSE(ui.activeSelf("UI_NewPayBagExplain/G_Money/S2"));
        EXPECT_EQ(ui.plainText("UI_NewPayBagExplain/L_Num"), u"left 2");
        EXPECT_EQ(ui.plainText("UI_NewPayBagExplain/L_Text"), page.mNewPayBagData.instructions.str());
        UI_MainBottom::Inst()->EscBack();
        t.step(30);
    }
    // A kind above 3 leaves the price as the layout has it.
    P& page = OpenPage(Row(7, 4, 1), 1);
    EXPECT_EQ(Ui(&page.object()).plainText("UI_NewPayBagExplain/G_Money/L_HowMuch"), u"");
}

TEST_F(UI_NewPayBagTest, CoinsAndCrystalsAreCheckedBeforeTheGameCurrencyPurchase) {
    P& page = OpenPage(Row(2, 2, 1, 3, 500), 3);
    // One coin short of 500, and exactly 500 in the second try: a price may use up the whole
    // balance. The player is asked to confirm first, and the balance is checked after that.
    GData::mRoleData.gameCoin = 499;
    Ui(&page.object()).click("UI_NewPayBagExplain/B_Buy");
    EXPECT_EQ(Box().msgStr, u"buy 500 coins?");
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    EXPECT_EQ(Box().strID, 50051);
    EXPECT_TRUE(Requests(15).empty());
    UI_MsgBox::Inst()->Close();
    t.step(2);
    GData::mRoleData.gameCoin = 500;
    Ui(&page.object()).click("UI_NewPayBagExplain/B_Buy");
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    ASSERT_EQ(Requests(15).size(), 1u);
    EXPECT_EQ(Requests(15)[0], (std::vector<std::uint8_t>{2}));
    Deliver(14, 15, wire::Writer().u8(2).u8(0));
    EXPECT_EQ(Box().msgStr, u"done");

    // Replaces the page's row in place and calls the purchase directly, past the button and its
    // confirmation, to reach the crystal check with 49 against a price of 50.
    page.mNewPayBagData = Row(3, 1, 1, 3, 50);
    GData::mRoleData.freeMoney = 49;
    page.AskServerNonCashNewPayBagData();
    t.step(2);
    EXPECT_EQ(Box().msgStr, u"few crystals, crystals?");
    EXPECT_TRUE(UI_MsgBox::Inst()->HoldsWayOn()) << "the way to the store is not replaced";
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    EXPECT_EQ(Requests(15).size(), 1u);
    page.mNewPayBagData = Row(4, 1, 1, 3, -5);
    GData::mRoleData.freeMoney = 0;
    page.AskServerNonCashNewPayBagData();
    EXPECT_EQ(Requests(15).size(), 2u) << "a negative price is never above a balance";
}

TEST_F(UI_NewPayBagTest, TheServersGameCurrencyResultsShowTheirTextsAndOkGoesOnOrBack) {
    // Indexed by the server's result byte: 0 is success, and 1 to 5 give the "failed" line with
    // the reason under it.
    const std::u16string texts[] = {
        u"done", u"failed\nsold out", u"failed\nended sale", u"failed\nrefused", u"failed\nshort", u"failed\nbag full",
        u""};
    for (std::uint8_t result = 0; result <= 6; ++result) {
        SCOPED_TRACE(result);
        OpenPage(Row(2, 2, 1), 3);
        const std::size_t asked = Requests(10).size();
        Deliver(14, 15, wire::Writer().u8(2).u8(result));
        EXPECT_EQ(Box().msgStr, texts[result]);
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(30);
        if (result == 0) {
            // After a success OK does not leave the page but asks for the kind 2 list again, and
            // that answer decides. With 0 of 3 bought some are left, so the test has to go back by
            // itself.
            ASSERT_EQ(Requests(10).size(), asked + 1);
            EXPECT_EQ(Requests(10).back(), (std::vector<std::uint8_t>{2}));
            EXPECT_TRUE(P::ExistAndVisible());
            Deliver(14, 10, List(2, {{2, 0, 600}}));
            EXPECT_TRUE(P::ExistAndVisible()) << "some are left";
            Settle();
            UI_MainBottom::Inst()->EscBack();
            t.step(30);
        } else {
            EXPECT_FALSE(P::ExistAndVisible()) << "back from the page";
        }
    }
    Deliver(14, 15, wire::Writer().u8(2));  // cut short: nothing shows
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
}

TEST_F(UI_NewPayBagTest, ARealMoneyBundleAsksTheServerFirstAndARefusalGoesBack) {
    P& page = OpenPage(Row(5, 0, 1), 1);
    Ui(&page.object()).click("UI_NewPayBagExplain/B_Buy");
    ASSERT_EQ(Requests(11).size(), 1u);
    EXPECT_EQ(Requests(11)[0], (std::vector<std::uint8_t>{5}));
    // Nothing reaches the store until the server agrees; the id appears there after the answer
    // with a 1 behind the bundle's id.
    EXPECT_TRUE(CashFlowManager::Inst()->mPartialIDCache.empty());
    Deliver(14, 11, wire::Writer().u8(5).u8(1));
    EXPECT_EQ(CashFlowManager::Inst()->mPartialIDCache, u"bundle5");
    CashFlowManager::Inst()->mPartialIDCache.clear();
    Deliver(14, 11, wire::Writer().u8(77).u8(1));
    EXPECT_TRUE(CashFlowManager::Inst()->mPartialIDCache.empty()) << "an id the table lacks buys nothing";
    Deliver(14, 11, wire::Writer().u8(5));
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow()) << "a cut answer changes nothing";
    Deliver(14, 11, wire::Writer().u8(5).u8(0));
    EXPECT_EQ(Box().strID, 60079);
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    t.step(30);
    EXPECT_FALSE(P::ExistAndVisible());
}

TEST_F(UI_NewPayBagTest, ARefreshRedrawsWhileSomeAreLeftAndGoesBackWhenSoldOutOrTaken) {
    struct Case {
        const char* what;
        wire::Writer list;
        bool stays;
    };
    // With a limit of 3, 2 bought leave 1 and the page is redrawn, while 3 bought leave 0. A list
    // without id 6, empty or not, also counts as nothing left.
    const Case cases[] = {
        {"bought 2 of 3", List(2, {{6, 2, 600}}), true},
        {"bought 3 of 3", List(2, {{6, 3, 600}}), false},
        {"not in the list", List(2, {{1, 0, 600}}), false},
        {"an empty list", List(2, {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P& page = OpenPage(Row(6, 1, 1, 3), 3);
        Deliver(14, 10, c.list);
        t.step(30);
        EXPECT_EQ(P::ExistAndVisible(), c.stays);
        if (c.stays) {
            EXPECT_EQ(page.mRemain_Count, 1);
            EXPECT_EQ(Ui(&page.object()).plainText("UI_NewPayBagExplain/L_Num"), u"left 1");
            UI_MainBottom::Inst()->EscBack();
            t.step(30);
        }
    }
    // A credit asks for the list of the last kind; an uncredited purchase goes back.
    OpenPage(Row(6, 1, 1, 3), 3);
    // The credit repeats the kind last asked for, which is kept in the store, so the request
    // carries 1 and not the 2 seen elsewhere.
    GData::mPayBagSendKind = 1;
    const std::size_t asked = Requests(10).size();
    P::Inst()->BuyProductCallback(true);
    ASSERT_EQ(Requests(10).size(), asked + 1);
    EXPECT_EQ(Requests(10).back(), (std::vector<std::uint8_t>{1}));
    // Bundle 6 is in this answer, yet the page goes back: a list of kind 1 gives it no entry to
    // find.
    Deliver(14, 10, wire::Writer().u8(1).u8(1).u8(6).u8(1).i32(50));
    t.step(30);
    EXPECT_FALSE(P::ExistAndVisible()) << "the novice list's entries were the handler's: back";
}

TEST_F(UI_NewPayBagTest, TheLegalNoticeStartsAgainFromTheRightOnEveryShow) {
    P& page = OpenPage(Row(2, 2, 1), 3);
    const engine::TweenPosition* tween = page.Legal().mLegalLabelTween.get();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(page.Legal().mLegalLabel->text(), u"Legal notice of the test.");
    EXPECT_EQ(tween->from, (engine::Vec3{350, -1, 0}));
    EXPECT_EQ(tween->to, (engine::Vec3{-4270, -1, 0}));
    EXPECT_FLOAT_EQ(tween->duration, 30.0f);
    EXPECT_FLOAT_EQ(tween->delay, 1.0f);
    // One second of delay and nine of travel. At an even pace of 4620 / 30 = 154 a second, x would
    // be near 350 - 1386 = -1036; the check asks merely that it has passed 0.
    t.stepFor(10.0);
    const float moved = tween->object().transform().localPosition().x;
    EXPECT_LT(moved, 0.0f);
    page.Show(true);
    t.step();
    EXPECT_NEAR(tween->object().transform().localPosition().x, 350.0f, 1.0f);
    // 32 s is longer than the delay and the run together, 1 + 30, so a tween that is still enabled
    // must have begun a second run.
    t.stepFor(32.0);
    EXPECT_TRUE(tween->enabled()) << "its end starts it again";
}

}  // namespace UI_NewPayBagTest_cpp
