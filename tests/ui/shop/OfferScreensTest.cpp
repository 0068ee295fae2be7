// The offer screens on their layouts, without a server: every named child of each layout, the novice countdown and
// order, the offer window's rewards, count and countdown, the cards' left texts and price, the first-purchase views
// and claim presses; with captures of each.

#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_CardPayBag.h"
#include "ui/shop/UI_FirstCharge.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_NewPayBagExplain.h"
#include "ui/shop/UI_NovicePayBag.h"
#include "ui/shop/UI_PayBag.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace OfferScreensTest_cpp {

// Runs the offer screens on their real layouts with rows and texts put straight into the static
// tables, then reads back labels, positions and state or saves a capture. Each test fills its data
// first, opens a screen by its own entry point or through GFunction::AutoOpenPayBag, waits in
// Loaded until it is ready, and looks at it through a driver from Ui. The screens are singletons
// and the tables statics, so the fixture empties the store on both sides of a test and closes the
// windows afterwards. Countdowns follow the engine's frame time, which tests stretch to a second a
// frame to let them run out.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Registers a bundle row and returns a copy, so a test can alter the copy without touching the
// table. The id must be one digit, since the banner text adds it to the character '0': id 2 gives
// OFFER2.
TNewPayBagData Bundle(std::uint8_t id, std::uint8_t sortId) {
    TNewPayBagData r;
    r.id = id;
    r.sortId = sortId;
    r.count = 2;
    r.bannerStr = u"OFFER" + std::u16string(1, static_cast<char16_t>(u'0' + id));
    GData::mNewPayBagDataDic.insert_or_assign(id, r);
    return r;
}

// Registers an offer and returns a copy for mNowPayBagData, the list of offers now running. A left
// count of 0 makes a sold-out offer.
TPayBag Offer(std::uint8_t id, std::uint16_t packId, std::int32_t left) {
    TPayBag bag;
    bag.paybagId = id;
    bag.packId = packId;
    bag.buyCount = left;
    bag.bannerStr = u"OFFER" + std::u16string(1, static_cast<char16_t>(u'0' + id));
    bag.productId = u"p90a";
    GData::mPayBagDic.insert_or_assign(id, bag);
    return bag;
}

class OfferScreensTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        // The store is emptied before the login info, legal text and strings below are set, as it
        // would otherwise drop them.
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        UI_MainBottom::ResetPageState();
        // The normal state for these tests; the bundle list capture switches it off to get its
        // rows without a server.
        GData::mPlayerLoginInfo.NotInReview = true;
        GData::mLegalText = u"Legal notice of the test.";
        // The checks compare whole label texts, so they depend on these strings: {0} takes the
        // number, and 15240 with 7 reads "7 days this week".
        for (const auto& [id, text] :
             std::vector<std::pair<std::int32_t, std::u16string>>{{15239, u"{0} days left"},
                                                                  {15240, u"{0} days this week"},
                                                                  {15243, u"Weekly"},
                                                                  {15245, u"Monthly"},
                                                                  {15244, u"Premium"},
                                                                  {15241, u"A month of crystals"},
                                                                  {50205, u"Price "},
                                                                  {10083, u"{0} players bought"},
                                                                  {10084, u"{0} bought"},
                                                                  {10081, u"First purchase rewards"},
                                                                  {10082, u"Welcome {0}"}})
            Text(id, text);
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_NovicePayBag::CloseAndDestroy();
        UI_PayBag::CloseAndDestroy();
        UI_CardPayBag::CloseAndDestroy();
        UI_FirstCharge::CloseAndDestroy();
        UI_NewPayBag::CloseAndDestroy();
        UI_NewPayBagExplain::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        // Lets the closed screens finish their frames while the tables are still filled; page
        // state and store are reset only after that.
        t.step(2);
        UI_MainBottom::ResetPageState();
        GData::ResetStore();
    }
    // Waits up to 120 steps for a screen, then three more frames for its contents. IsExist is
    // asked before Inst, so it also serves windows that other code opens. A timeout is reported
    // but does not stop the test, because a function returning a reference cannot use ASSERT.
    template <class S>
    S& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 120));
        t.step(3);
        return *S::Inst();
    }
    // Built anew at each call and not kept, because a window can be closed and replaced within a
    // test, as happens with the offer window.
    template <class S>
    engine::testkit::UiDriver Ui() {
        return engine::testkit::UiDriver(t, &S::Inst()->object());
    }
    void Shot(const char* name) {
        // Ten frames for the picture to settle; running countdowns move on by them too.
        t.step(10);
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

TEST_F(OfferScreensTest, EveryChildTheScreensLookUpIsInTheirLayouts) {
    // Plain function pointers are enough, since the lambdas below capture nothing. The root is a
    // function because the screen does not exist until open has run.
    struct Case {
        void (*open)();
        bool (*loaded)();
        engine::SceneObject* (*root)();
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {[] { UI_NewPayBag::Inst()->Show(true); },
         [] { return UI_NewPayBag::Inst()->IsLoaded(); },
         [] { return &UI_NewPayBag::Inst()->object(); },
         {"UI_NewPayBag/ListPanel", "UI_NewPayBag/ScrollBar", "UI_NewPayBag/Bannertmp", "UI_NewPayBag/Bannertmp/Banner",
          "UI_NewPayBag/Bannertmp/Label_RemainTime"}},
        {[] { UI_NewPayBagExplain::Inst()->Show(true); },
         [] { return UI_NewPayBagExplain::Inst()->IsLoaded(); },
         [] { return &UI_NewPayBagExplain::Inst()->object(); },
         {"UI_NewPayBagExplain/Banner", "UI_NewPayBagExplain/L_Num", "UI_NewPayBagExplain/G_Money/L_HowMuch",
          "UI_NewPayBagExplain/G_Money/Sprite", "UI_NewPayBagExplain/G_Money/S2", "UI_NewPayBagExplain/L_Text",
          "UI_NewPayBagExplain/B_Buy", "UI_NewPayBagExplain/LegalPanel/L_Legal"}},
        {[] { UI_NovicePayBag::Inst()->Show(true); },
         [] { return UI_NovicePayBag::Inst()->IsLoaded(); },
         [] { return &UI_NovicePayBag::Inst()->object(); },
         {"UI_NovicePayBag/Banner", "UI_NovicePayBag/ListPanel", "UI_NovicePayBag/TimeLeft"}},
        {[] { UI_PayBag::Inst()->Show(true); },
         [] { return UI_PayBag::Inst()->IsLoaded(); },
         [] { return &UI_PayBag::Inst()->object(); },
         {"UI_PayBag/Banner", "UI_PayBag/B_Right", "UI_PayBag/B_Left", "UI_PayBag/L_Pay", "UI_PayBag/L_Time",
          "UI_PayBag/L_Num", "UI_PayBag/RewardList/1/1", "UI_PayBag/RewardList/4/4", "UI_PayBag/RewardList/5/5"}},
        {[] { UI_CardPayBag::Inst()->Show(true); },
         [] { return UI_CardPayBag::Inst()->IsLoaded(); },
         [] { return &UI_CardPayBag::Inst()->object(); },
         {"UI_CardPayBag/G1", "UI_CardPayBag/G1/ListPanel", "UI_CardPayBag/G1/BannerSample",
          "UI_CardPayBag/G1/BannerSample/Banner", "UI_CardPayBag/G1/BannerSample/OverageTimeL", "UI_CardPayBag/G2",
          "UI_CardPayBag/G2/Banner", "UI_CardPayBag/G2/L_HowMuch", "UI_CardPayBag/G2/S2", "UI_CardPayBag/G2/L_Text",
          "UI_CardPayBag/G2/L_Left", "UI_CardPayBag/G2/B_Buy", "UI_CardPayBag/LegalPanel/L_Legal"}},
        {[] { UI_FirstCharge::Inst()->Show(true); },
         [] { return UI_FirstCharge::Inst()->IsLoaded(); },
         [] { return &UI_FirstCharge::Inst()->object(); },
         {"UI_FirstCharge/B_Close", "UI_FirstCharge/Flame1", "UI_FirstCharge/Flame2", "UI_FirstCharge/Flame2/B_Get",
          "UI_FirstCharge/MessagePanel/L_Message", "UI_FirstCharge/L_PlayerName", "UI_FirstCharge/L_PlayerNum",
          "UI_FirstCharge/BroadcomPanel/L_Broadcom", "UI_FirstCharge/Flame1/G_Reward1",
          "UI_FirstCharge/Flame1/G_Reward16", "UI_FirstCharge/Flame2/G_Reward17", "UI_FirstCharge/Flame2/G_Reward20"}},
    };
    for (const Case& c : cases) {
        c.open();
        ASSERT_TRUE(t.stepUntil(c.loaded, 120));
        engine::testkit::UiDriver ui(t, c.root());
        // EXPECT and not ASSERT, so one run lists every missing path of every screen.
        for (const std::string& path : c.paths) EXPECT_NE(ui.find(path), nullptr) << path;
    }
    // A child named ScrollBar is not enough: the list's scroll view must also be linked to a bar.
    EXPECT_NE(
        Ui<UI_NewPayBag>().find("UI_NewPayBag/ListPanel")->getComponent<engine::ScrollView>()->verticalScrollBar.get(),
        nullptr);
    EXPECT_NE(Ui<UI_CardPayBag>().find("UI_CardPayBag/LegalPanel/L_Legal")->getComponent<engine::TweenPosition>(),
              nullptr);
}

// The first field of each entry names the bundle and the last gives its seconds. The page shows
// one countdown, from the largest: 90061 seconds are 25 hours, 1 minute and 1 second.
TEST_F(OfferScreensTest, TheNoviceCountdownRunsFromTheLongestOfferAndBannersClimbBySortIdDescending) {
    Bundle(1, 1);
    Bundle(2, 5);
    Bundle(3, 3);
    GData::mNovicePayBagList = {{1, 2, 3600}, {2, 1, 7200}, {3, 2, 90061}, {9, 1, 50}};
    UI_NovicePayBag::Inst()->OpenNovicePayBag();
    UI_NovicePayBag& page = Loaded<UI_NovicePayBag>();
    EXPECT_EQ(Ui<UI_NovicePayBag>().plainText("UI_NovicePayBag/TimeLeft"), u"25:01:01");
    ASSERT_EQ(page.BannerObjects().size(), 3u) << "bundle 9 has no row: no banner";
    // Sort ids 5, 3 and 1 belong to bundles 2, 3 and 1. The first stands at y 400 and each next
    // one 200 higher, so bundle 1 ends at 800.
    const char* ids[] = {"2", "3", "1"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.BannerObjects()[i]->name(), ids[i]);
        EXPECT_EQ(page.BannerObjects()[i]->transform().localPosition(),
                  (engine::Vec3{-13.0f, 400.0f + 200.0f * static_cast<float>(i), 0.0f}));
    }
    Shot("offers_novice_page");
    // Without the longest offer the countdown must drop to 7200 seconds, so an update replaces the
    // time and does not keep the old maximum.
    GData::mNovicePayBagList = {{1, 2, 3600}, {2, 1, 7200}};
    page.UpdateListData();
    t.step(3);
    EXPECT_EQ(Ui<UI_NovicePayBag>().plainText("UI_NovicePayBag/TimeLeft"), u"2:00:00");
    // One second a frame: 7201 frames run one second past the 7200, which shows that the countdown
    // stops at zero and does not turn negative.
    t.setDelta(1'000'000);
    t.step(7201);
    EXPECT_EQ(Ui<UI_NovicePayBag>().plainText("UI_NovicePayBag/TimeLeft"), u"0:00:00");
    EXPECT_EQ(GData::mNovicePayBagTime, 0);
    EXPECT_EQ(page.OfferTime(), 0.0);
    t.setDelta(20'000);
}

// Walks three running offers in turn. Package 1 holds a single item and shows reward group 1;
// package 2 holds an item that points to lucky bag 7, whose contents are shown instead.
TEST_F(OfferScreensTest, TheOfferWindowShowsItsRewardsCountAndCountdownAndTheNextOfferOpensOnClose) {
    GData::mPackageDic.insert_or_assign(1, TPackage{1, 0, TCommItemData{1, 0, {500, 0}}});
    TLuckyBagData bag{.luckyBagId = 7, .luckyBagType = 1, .luckyBagPicId = 7};
    for (std::size_t i = 0; i < 5; ++i) bag.luckyBagContentAy[i] = TCommItemData{1, 0, {100 * (int(i) + 1), 0}};
    // An empty slot in the middle must be skipped and not end the count: four of the five remain,
    // so group 4 is shown.
    bag.luckyBagContentAy[2] = {};
    GData::mLuckyBagDic.insert_or_assign(7, bag);
    GData::mPackageDic.insert_or_assign(2, TPackage{2, 0, TCommItemData{8, 0, {7, 0}}});
    GData::mNowPayBagData = {Offer(1, 1, 2), Offer(2, 2, 0), Offer(3, 2, 1)};
    GData::mNowPayBagCount = 3;
    // Offer id to seconds left. The first gets 2 seconds so that it runs out within the three long
    // frames below; the others outlast the test.
    GData::mNowPayBagTime = {{1, 2}, {2, 60}, {3, 60}};
    // The moment the times above were received, in ticks of 100 nanoseconds, hence ten to a
    // microsecond.
    GData::mPayBagTimeTicks = engine::clock().realTimeMicros() * 10;
    // Set beforehand so that the check below proves that opening the offers clears it.
    GLoginRewardRun::SetRunLoginReward(true);
    GFunction::AutoOpenPayBag();
    UI_PayBag& window = Loaded<UI_PayBag>();
    EXPECT_FALSE(GLoginRewardRun::IsRunLoginReward());
    EXPECT_EQ(window.mPayBagID, 1);
    EXPECT_EQ(window.ShownGroup(), 1);
    EXPECT_EQ(Ui<UI_PayBag>().plainText("UI_PayBag/L_Num"), u"2");
    Shot("offers_offer_window_1");
    // Three frames of a second each pass the 2 seconds left.
    t.setDelta(1'000'000);
    t.step(3);
    EXPECT_EQ(Ui<UI_PayBag>().plainText("UI_PayBag/L_Time"), u"0:00:00:000");
    EXPECT_EQ(GData::mNowPayBagTime[1], 0);
    t.step(2);
    EXPECT_EQ(Ui<UI_PayBag>().plainText("UI_PayBag/L_Time"), u"0:00:00:000") << "the label keeps its last text";
    t.setDelta(20'000);

    Ui<UI_PayBag>().click("UI_PayBag/B_Left");
    // These frames come before Loaded, which would be satisfied at once by the first window if it
    // were still standing.
    t.step(3);
    UI_PayBag& third = Loaded<UI_PayBag>();
    EXPECT_EQ(third.mPayBagID, 3) << "the sold-out second offer is passed over";
    EXPECT_EQ(third.ShownGroup(), 4) << "five contents, one empty";
    // The count also moves past the sold-out offer: 1 shown, 2 passed over, 3 shown.
    EXPECT_EQ(GData::mPayBagOpenCount, 3);
    Shot("offers_offer_window_4");
    // All three offers have been gone through, so closing this one finds nothing further to open.
    UI_PayBag::CloseAndDestroy();
    t.step(5);
    EXPECT_FALSE(UI_PayBag::IsExist()) << "no offer is left to open";
}

// Needs no window: CountdownText is static and writes into the caller's buffer. Hours are not
// padded and may grow, minutes and seconds take two digits and milliseconds three, so 3,600,001 ms
// reads 1:00:00:001. A negative time reads as zero.
TEST(OfferCountdownText, WritesHoursMinutesSecondsAndMillisecondsAtTheirWidths) {
    const std::pair<std::int64_t, std::u16string_view> cases[] = {
        {0, u"0:00:00:000"},
        {-5, u"0:00:00:000"},
        {59'999, u"0:00:59:999"},
        {3'600'001, u"1:00:00:001"},
        {90'061'000, u"25:01:01:000"},
        {std::int64_t{2'147'483'647} * 1000 + 999, u"596523:14:07:999"},
        {std::numeric_limits<std::int64_t>::max(), u"2562047788015:12:55:807"},
    };
    // The longest case, the largest 64-bit value, takes 23 characters, so 24 hold every result.
    // The returned text is compared before the next round writes to the buffer again.
    std::array<char16_t, 24> buffer{};
    for (const auto& [ms, text] : cases) EXPECT_EQ(UI_PayBag::CountdownText(buffer, ms), text) << ms;
}

// The fourth field of a row is the price and the fifth the kind that GetLeftText takes: 2 for the
// weekly card, 3 and 4 for the monthly ones. OpenCardPayBag gets the days left as first monthly,
// second monthly, weekly, so 0, 30, 7 answer kinds 3, 4 and 2.
TEST_F(OfferScreensTest, CardsShowWhatIsLeftByKindAndTheirPriceWithThousands) {
    GData::mCashFlowPlatformDataDic.insert_or_assign(u"week", TCashFlowData{1, 700, 0, 1490, 2, 0, 0, 92, u"g.week"});
    GData::mCashFlowPlatformDataDic.insert_or_assign(u"m1", TCashFlowData{2, 701, 0, 300, 3, 0, 0, 93, u"g.m1"});
    GData::mCashFlowPlatformDataDic.insert_or_assign(u"m2", TCashFlowData{3, 702, 0, 900, 4, 0, 0, 94, u"g.m2"});
    // The same rows under their numeric ids, which match each row's first field; both tables must
    // agree.
    GData::mCashFlowDataDic.insert_or_assign(1, GData::mCashFlowPlatformDataDic[u"week"]);
    GData::mCashFlowDataDic.insert_or_assign(2, GData::mCashFlowPlatformDataDic[u"m1"]);
    GData::mCashFlowDataDic.insert_or_assign(3, GData::mCashFlowPlatformDataDic[u"m2"]);
    UI_MainBottom::Inst()->Show(true);
    // The bottom bar has to be ready first, because the card page sets the bar's back function and
    // its mIgnoreCloseLvA when a card is opened.
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->mLoadCompleteDone; }, 120));
    UI_CardPayBag::Inst()->OpenCardPayBag(0, 30, 7);
    UI_CardPayBag& page = Loaded<UI_CardPayBag>();
    EXPECT_EQ(page.GetLeftText(3), u"") << "monthly 1 at 0";
    EXPECT_EQ(page.GetLeftText(4), u"30 days left");
    EXPECT_EQ(page.GetLeftText(2), u"7 days this week");
    ASSERT_EQ(page.Banners().size(), 3u);
    // The list runs downwards: from 320 to -100 over three banners is 210 a step.
    EXPECT_EQ(page.Banners()[0].BannerObj->transform().localPosition().y, 320.0f);
    EXPECT_EQ(page.Banners()[2].BannerObj->transform().localPosition().y, -100.0f);
    // The picture number is padded to five digits.
    EXPECT_EQ(UI_CardPayBag::CardPicture(92), "CS00092");
    Shot("offers_cards_list");
    // Chosen before the switch, since ShowUI is not told which card the information page is for.
    page.mSelectedKey = u"week";
    page.ShowUI(UI_CardPayBag::EUIPage::INFO, false);
    // The switch need not be finished when ShowUI returns, so both the page and the bar's flag are
    // waited for.
    EXPECT_TRUE(t.stepUntil(
        [] {
            return UI_CardPayBag::Inst()->mUIPage == UI_CardPayBag::EUIPage::INFO &&
                   UI_MainBottom::Inst()->mIgnoreCloseLvA;
        },
        120));
    EXPECT_EQ(Ui<UI_CardPayBag>().plainText("UI_CardPayBag/G2/L_HowMuch"), u"NT:1,490");
    EXPECT_EQ(Ui<UI_CardPayBag>().plainText("UI_CardPayBag/G2/L_Left"), u"7 days this week");
    Shot("offers_cards_info");
    // Asserted first, because the next line calls it; this is the path the bar's back button takes
    // from a card's page.
    ASSERT_TRUE(UI_MainBottom::Inst()->mOverrideBackFunc);
    UI_MainBottom::Inst()->mOverrideBackFunc();
    // Going back must fill the list again with all three cards.
    EXPECT_TRUE(t.stepUntil([] { return UI_CardPayBag::Inst()->Banners().size() == 3; }, 120));
    EXPECT_FALSE(UI_MainBottom::Inst()->mIgnoreCloseLvA) << "back in the list, back leaves the page";
}

TEST_F(OfferScreensTest, FirstPurchaseShowsTheClaimableTierOrAllTiersTopDownAndPressesHalfASecondApartCount) {
    GData::mRoleData.roleName = u"Ann";
    UI_FirstCharge& window = *UI_FirstCharge::Inst();
    // Three of the four tiers get rewards, 100 to 102 of an item; the fourth stays empty for the
    // last check of this test.
    for (std::size_t t4 = 0; t4 < 3; ++t4)
        for (std::size_t i = 0; i < 4; ++i) window.mRewardDataAy[t4][i] = TCommItemData{1, 0, {100 + int(t4), 0}};
    window.mBuyerCount = 12;
    window.mBroadcastStr = u"Bo bought";
    // A rank of 2 with the claimed bit still unset makes a tier claimable, which picks Flame2 over
    // Flame1.
    GData::mFirstChargeRank = 2;
    window.Show(true);
    Loaded<UI_FirstCharge>();
    EXPECT_TRUE(Ui<UI_FirstCharge>().activeSelf("UI_FirstCharge/Flame2"));
    EXPECT_FALSE(Ui<UI_FirstCharge>().activeSelf("UI_FirstCharge/Flame1"));
    EXPECT_EQ(Ui<UI_FirstCharge>().plainText("UI_FirstCharge/L_PlayerNum"), u"12 players bought");
    EXPECT_EQ(Ui<UI_FirstCharge>().plainText("UI_FirstCharge/MessagePanel/L_Message"), u"First purchase rewards");
    Shot("offers_first_purchase_claim");
    Ui<UI_FirstCharge>().click("UI_FirstCharge/Flame2/B_Get");
    // An accepted press starts a wait of 0.5 seconds. After 0.3 seconds about 0.2 are left, so a
    // value under 0.25 shows that the second press did not restart it; after another 0.3 it has
    // run out and the third press counts.
    EXPECT_FLOAT_EQ(window.mClickTime, 0.5f);
    t.stepFor(0.3);
    Ui<UI_FirstCharge>().click("UI_FirstCharge/Flame2/B_Get");
    EXPECT_LT(window.mClickTime, 0.25f) << "the second press came too soon: nothing was sent again";
    t.stepFor(0.3);
    Ui<UI_FirstCharge>().click("UI_FirstCharge/Flame2/B_Get");
    EXPECT_FLOAT_EQ(window.mClickTime, 0.5f);

    GData::mRoleData.playerFlag2 = 0x40;  // claimed: the full view, tier 4 on top and empty
    window.Refresh();
    EXPECT_TRUE(Ui<UI_FirstCharge>().activeSelf("UI_FirstCharge/Flame1"));
    // Four rewards to a tier, highest tier first: places 1 to 4 are the empty fourth tier and 13
    // to 16 the first one, which was filled.
    EXPECT_FALSE(Ui<UI_FirstCharge>().activeSelf("UI_FirstCharge/Flame1/G_Reward1")) << "tier 4 was never sent";
    EXPECT_TRUE(Ui<UI_FirstCharge>().activeSelf("UI_FirstCharge/Flame1/G_Reward16"));
    Shot("offers_first_purchase_all");
}

// A timed offer opens by itself over the first-purchase rewards: every part of the rewards stands under it, so its
// name lines are not drawn over the offer's buttons and the rewards' hidden close button takes no touch on its board.
TEST_F(OfferScreensTest, AnOfferOpenedOverTheFirstPurchaseRewardsCoversThemForDrawingAndTouch) {
    UI_FirstCharge& rewards = *UI_FirstCharge::Inst();
    rewards.mBuyerCount = 12;
    rewards.mBroadcastStr = u"Bo bought";
    rewards.Show(true);
    // The rewards must be fully up before the offer opens, so that the offer really comes on top
    // of a standing window.
    Loaded<UI_FirstCharge>();
    GData::mPackageDic.insert_or_assign(1, TPackage{1, 0, TCommItemData{1, 0, {500, 0}}});
    GData::mNowPayBagData = {Offer(1, 1, 2)};
    GData::mNowPayBagCount = 1;
    GData::mNowPayBagTime = {{1, 60}};
    GData::mPayBagTimeTicks = engine::clock().realTimeMicros() * 10;
    GFunction::AutoOpenPayBag();
    Loaded<UI_PayBag>();

    // Gives the depth of the panel that Panel::find reports for an object, or -1 when there is no
    // object or no panel.
    const auto panelDepth = [](engine::SceneObject* o) {
        const engine::Panel* p = o ? engine::Panel::find(*o) : nullptr;
        return p ? p->depth() : -1;
    };
    const int offer = panelDepth(Ui<UI_PayBag>().find("UI_PayBag/L_Pay"));
    // These labels are spread over the window and its inner panels, so comparing just one of them
    // would not prove that the whole window lies below the offer.
    for (const char* part : {"UI_FirstCharge/L_PlayerNum", "UI_FirstCharge/BroadcomPanel/L_Broadcom",
                             "UI_FirstCharge/MessagePanel/L_Message", "UI_FirstCharge/B_Close/Label"})
        EXPECT_LT(panelDepth(Ui<UI_FirstCharge>().find(part)), offer) << part;
    // Takes the spot of the covered close button and asks which object would receive a touch
    // there; it must belong to the offer window.
    engine::Vec2 at;
    ASSERT_TRUE(Ui<UI_FirstCharge>().screenPoint("UI_FirstCharge/B_Close", at));
    engine::SceneObject* hit = Ui<UI_PayBag>().receiverAt(at.x, at.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform().isChildOf(UI_PayBag::Inst()->object().transform()))
        << "a touch on the offer's board went to " << hit->name();
}

TEST_F(OfferScreensTest, CapturesOfTheBundleListAndEachBundleKind) {
    GData::mPlayerLoginInfo.NotInReview = false;  // the review list: every row, asked of nobody
    for (std::uint8_t id = 1; id <= 5; ++id) Bundle(id, id);
    UI_NewPayBag::Inst()->Show(true);
    UI_NewPayBag& list = Loaded<UI_NewPayBag>();
    EXPECT_EQ(list.Banners().size(), 5u);
    Shot("offers_bundle_list");
    UI_NewPayBag::CloseAndDestroy();
    t.step(2);
    GData::mPlayerLoginInfo.NotInReview = true;
    Text(60176, u"Purchases left: {0}");
    for (std::uint8_t kind = 0; kind <= 3; ++kind) {
        // The kind is set on the returned copy and passed to OpenUI, so the row in the table does
        // not carry it. Ids run from 1 to 4 and kinds from 0 to 3.
        TNewPayBagData row = Bundle(kind + 1, 1);
        row.kind = kind;
        row.parameter = 500;
        row.instructions = u"Ten crystals and a key.";
        // The window is not closed between rounds, so from the second one on OpenUI has to replace
        // the contents of a window that already exists.
        UI_NewPayBagExplain::Inst()->OpenUI(row, 2);
        Loaded<UI_NewPayBagExplain>();
        // Kept in a variable because Shot takes a plain character pointer, which must stay valid
        // during the call.
        const std::string name = "offers_bundle_page_kind" + std::to_string(kind);
        Shot(name.c_str());
    }
}

}  // namespace OfferScreensTest_cpp
