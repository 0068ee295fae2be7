// Main 14 from the game server, the offers: level presents, pay bags, the first purchase, new and novice pay bags,
// the credit of a purchase, the roulette, the card days and the assistant; with the boxes and pages they leave
// behind, pressed or opened after another message has arrived. Each frame is written by the servers' own codec
// and dispatched by its numbers.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/ClientRequests.h"
#include "net/ModeMessagesFixture.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/CashFlowManager.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/net/WireCodec.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/event/UI_LvPresent.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_SetHelper.h"
#include "ui/shop/UI_CardPayBag.h"
#include "ui/shop/UI_FirstCharge.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_NewPayBagExplain.h"
#include "ui/shop/UI_NovicePayBag.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/shop/UI_RotaryTable.h"
#include "ui/shop/UI_Store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Delivers the server's main 14 messages to the client and checks what each leaves in GData, the
// screens, the message box, the log and the requests sent back. A test fills the GData tables a
// handler reads, calls Send with a body built by wire::Writer, and then compares. Screens are
// singletons and the log keeps growing within a test, so the order of steps matters and a line
// count covers what came before it. SendBoth puts two answers in one delivery, for pages that open
// only after a later message was handled.
class OfferMessagesTest : public mode_test::ModeMessagesBase {
protected:
    // The reset comes before the (1,1) message, so that its handling already starts from an empty
    // page stack and default platform. The destructor resets once more, since these values are not
    // members of the fixture and would outlive it.
    OfferMessagesTest() {
        ResetOfferState();
        Send(1, 1, wire::Writer());
    }
    ~OfferMessagesTest() override { ResetOfferState(); }
    static void ResetOfferState() {
        UI_MainBottom::ClearPageStack();
        UI_PrestigePoint::mIsNeedOpen = false;
        UI_RotaryTable::mKeptState = {};
        CashFlowManager::Inst()->mFormalPlatform = ECashFlowType::Google;
        // Tests read this id as the sign that a purchase was started, so a value left from an
        // earlier one would pass for a new purchase.
        CashFlowManager::Inst()->mPartialIDCache.clear();
    }
    // Two messages that arrive together, so that both are handled before anything they set up has run.
    // The answers to two requests, in one delivery.
    void SendBoth(std::uint8_t sub1, const wire::Writer& w1, std::uint8_t sub2, const wire::Writer& w2) {
        // Noted once for each answer, also when both have the same sub number, as with the two
        // roulette entries and the two card day lists.
        socket->NoteAsked(14, sub1);
        socket->NoteAsked(14, sub2);
        std::vector<std::uint8_t> both = Framed(14, sub1, w1);
        const std::vector<std::uint8_t> second = Framed(14, sub2, w2);
        // The second frame is appended to the bytes of the first, so a single deliver call carries
        // both and no step can fall between them.
        both.insert(both.end(), second.begin(), second.end());
        t.net().endpoint(kHost, kPort).peer().deliver(both);
        t.step(2);
    }
    std::vector<std::uint8_t> LastSent(std::uint8_t main, std::uint8_t sub) {
        return client_requests::Last(t, kHost, kPort, main, sub);
    }
    std::size_t SentCount(std::uint8_t main, std::uint8_t sub) {
        return client_requests::Count(t, kHost, kPort, main, sub);
    }
    void CloseBox() {
        UI_MsgBox::Inst()->Close();
        t.step(1);
    }
    void PressOk() {
        // A failed ASSERT leaves only this helper, not the test that called it; the lines after
        // PressOk() still run.
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(1);
    }
    // The log's lines from `sender` that start with `what`, in order.
    std::vector<std::string> Lines(const std::string& what) {
        std::vector<std::string> out;
        for (const auto& line : t.log().lines())
            if (line.text.rfind(what, 0) == 0) out.push_back(line.text);
        return out;
    }
    static TPayBag PayBagRow(std::uint8_t id, std::uint8_t kind, std::int32_t count, std::u16string product) {
        // Fields not set here keep TPayBag's defaults; these four are the ones the tests compare
        // or buy by.
        TPayBag row;
        row.paybagId = id;
        row.paybagKind = kind;
        row.buyCount = count;
        row.productId = std::move(product);
        return row;
    }
};

TEST_F(OfferMessagesTest, LevelPresentAnswersReachTheShownScreens) {
    // With neither screen shown the answer leaves no line, which also makes the exact list below
    // start from nothing.
    Send(14, 6, wire::Writer().u8(1));
    EXPECT_TRUE(Lines("ReceiveGetReward").empty());
    UI_LvPresent::Inst()->Show(true);
    UI_EventEntrance::Inst()->Show(true);
    // Here 1 is logged as true and 0 as false, the opposite sense of the first purchase claim
    // (14,8), where 0 is the success.
    Send(14, 6, wire::Writer().u8(1));
    Send(14, 6, wire::Writer().u8(0));
    EXPECT_EQ(Lines("ReceiveGetReward"), (std::vector<std::string>{"ReceiveGetReward true", "ReceiveGetReward false"}));
    EXPECT_EQ(Lines("RefreshList").size(), 2u);
}

TEST_F(OfferMessagesTest, PayBagsAreListedOutsideTheReviewModeSortedByKind) {
    // Bag 1 has the higher kind (2) and bag 2 the lower (1), so sorting by kind must turn round
    // the order in which they are sent.
    GData::mPayBagDic.insert_or_assign(1, PayBagRow(1, 2, 3, u"p1"));
    GData::mPayBagDic.insert_or_assign(2, PayBagRow(2, 1, 5, u"p2"));
    // A count of three, then for each bag its id, how often it was bought and its time. Bag 9 has
    // no row in the table.
    const auto list = wire::Writer().u8(3).u8(1).u8(1).i32(600).u8(2).u8(0).i32(700).u8(9).u8(0).i32(800);
    GData::mPlayerLoginInfo.NotInReview = false;
    Send(14, 7, list);
    EXPECT_TRUE(GData::mNowPayBagData.empty());
    EXPECT_EQ(GData::mPayBagTimeTicks, -1);

    GData::mPlayerLoginInfo.NotInReview = true;
    UI_Home::Inst()->Show(true);
    Send(14, 7, list);
    // The count is the one sent, 3, although only the two bags with a row are kept.
    EXPECT_EQ(GData::mNowPayBagCount, 3);
    ASSERT_EQ(GData::mNowPayBagData.size(), 2u) << "bag 9 has no row";
    EXPECT_EQ(GData::mNowPayBagData[0].paybagId, 2);
    // Bag 1 comes second by its kind; its row allows 3 and 1 was bought, so 2 are left.
    EXPECT_EQ(GData::mNowPayBagData[1].buyCount, 2);
    EXPECT_EQ(GData::mNowPayBagTime[1], 600);
    EXPECT_NE(GData::mPayBagTimeTicks, -1);
    EXPECT_EQ(Lines("ResetPayBag").size(), 1u);

    // The count promises two entries but the bytes end inside the first, before its time. The
    // message has to be read whole before the held list is replaced.
    Send(14, 7, wire::Writer().u8(2).u8(1).u8(0));  // cut: the list stays
    EXPECT_EQ(GData::mNowPayBagData.size(), 2u);
}

TEST_F(OfferMessagesTest, TheFirstPurchaseScreenReadsItsListAndItsClaim) {
    GData::mCommonStrDic.insert_or_assign(10084, TTextData{10084, u"bought by {0}"});
    wire::Writer list;
    // Two tiers: the first has one item, made of the bytes 6 and 1 and the numbers 401 and 2, and
    // the second has none. Then come 37 buyers in all and the two that are named, each as an id
    // and a text.
    list.u8(2).u8(1).u8(6).u8(1).i32(401).i32(2).u8(0).i32(37).u8(2);
    list.u32(9001).text(u"Ann").u32(9002).text(u"[ff0000]Bo");
    Send(14, 9, list);
    UI_FirstCharge* screen = UI_FirstCharge::Inst();
    EXPECT_TRUE(UI_FirstCharge::ExistAndVisible());
    ASSERT_EQ(screen->mRewardTiers.size(), 2u);
    EXPECT_EQ(screen->mRewardTiers[0][0].Param(0), 401);
    EXPECT_TRUE(screen->mRewardTiers[1].empty());
    EXPECT_EQ(screen->mBuyerCount, 37);
    // The name that holds markup is escaped before it goes into the line, so a player's name
    // cannot colour the broadcast. The name cache keeps the same escaped form under the player's
    // id.
    EXPECT_EQ(screen->mBroadcastStr, u"bought by Ann\nbought by " + GFunction::EscapeMarkup(u"[ff0000]Bo"));
    EXPECT_EQ(GFunction::GetPlayerNameFromCache(9002, false), GFunction::EscapeMarkup(u"[ff0000]Bo"));

    Send(14, 8, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 60083);
    // A refused claim shows its box but must leave bit 64 clear, as that bit marks the gifts as
    // taken.
    EXPECT_EQ(GData::mRoleData.playerFlag2 & 64, 0);
    CloseBox();
    GData::mCommonStrDic.insert_or_assign(60007, TTextData{60007, u"claimed"});
    // The rank counts from 1 and the reward array from 0, so rank 1 lists the items of
    // mRewardDataAy[0].
    GData::mFirstChargeRank = 1;
    Send(14, 8, wire::Writer().u8(0));
    ASSERT_TRUE(UI_MsgBox::Inst()->IsShow());
    const std::u16string claimed = UI_MsgBox::Inst()->Shown().msgStr;
    EXPECT_EQ(claimed, GFunction::GetRewardNameNum(screen->mRewardDataAy[0][0], 2) + u"\nclaimed")
        << "tier 1's item, then the text";
    EXPECT_EQ(GData::mRoleData.playerFlag2 & 64, 64);
    PressOk();
    t.step(2);
    EXPECT_FALSE(UI_FirstCharge::ExistAndVisible());
}

// The claim answered after its dialog went: the gifts are marked taken, and no dialog is made to list them.
TEST_F(OfferMessagesTest, AFirstPurchaseClaimAnsweredWithNoDialogUpIsStillTaken) {
    Send(14, 8, wire::Writer().u8(0));
    EXPECT_EQ(GData::mRoleData.playerFlag2 & 64, 64);
    // Asked through IsExist, because Inst() would itself make the dialog that must not be there.
    EXPECT_FALSE(UI_FirstCharge::IsExist());
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

TEST_F(OfferMessagesTest, NewPayBagListsGoToTheirScreenOrTheStore) {
    // Kind 2 is the new pay bag list: a count, then an id, a byte and a 32-bit number for each
    // bag. With no screen to take it, the ids 3 and 5 are kept in GData, each under itself.
    Send(14, 10, wire::Writer().u8(2).u8(2).u8(3).u8(0).u32(0).u8(5).u8(1).u32(0));
    EXPECT_EQ(GData::mPayBagSendKind, 2);
    EXPECT_EQ(GData::mNewPayBagCount, 2);
    EXPECT_EQ(GData::mNewPayBagIDDic.size(), 2u);
    EXPECT_EQ(GData::mNewPayBagIDDic[5], 5);

    TNewPayBagData row;
    row.id = 7;
    GData::mNewPayBagDataDic.insert_or_assign(7, row);
    // The bare call makes the screen without showing it; that it exists is enough for the next
    // list to go to it and not to GData.
    UI_NewPayBag::Inst();
    Send(14, 10, wire::Writer().u8(2).u8(1).u8(7).u8(0).u32(0));
    ASSERT_EQ(UI_NewPayBag::Inst()->Packages().size(), 1u);
    EXPECT_EQ(UI_NewPayBag::Inst()->Packages()[0].first, 7);
    // Still the ids 3 and 5 of the first list: bag 7 was neither added nor put in their place.
    EXPECT_EQ(GData::mNewPayBagIDDic.size(), 2u) << "the screen took the list";
}

TEST_F(OfferMessagesTest, NovicePayBagsCountWhatIsLeftAndOpenTheirPage) {
    TNewPayBagData row;
    row.id = 4;
    row.count = 3;
    GData::mNewPayBagDataDic.insert_or_assign(4, row);
    // Bought once, bought more than the row allows, and a bag with no row; the new pay bags arrive meanwhile.
    SendBoth(10, wire::Writer().u8(1).u8(3).u8(4).u8(1).i32(90).u8(4).u8(5).i32(80).u8(8).u8(0).i32(70), 10,
             wire::Writer().u8(2).u8(1).u8(3).u8(0).u32(0));
    // The novice list is handled first and asks for its page, then the kind 2 list clears it. The
    // page opens only later, finds the list empty and shows box 50309.
    ASSERT_EQ(GData::mNovicePayBagList.size(), 0u) << "the later list of the other kind empties it";
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::NOVICE_PAYBAG);
    EXPECT_TRUE(t.stepUntil([this] { return BoxShown() == 50309; }, 60)) << "its page found nothing to offer";
    CloseBox();
    UI_NovicePayBag::Inst()->Show(true);

    Send(14, 10, wire::Writer().u8(1).u8(3).u8(4).u8(1).i32(90).u8(4).u8(5).i32(80).u8(8).u8(0).i32(70));
    ASSERT_EQ(GData::mNovicePayBagList.size(), 3u);
    // The row allows 3: bought once leaves 2, and bought 5 times would give -2 but is held at 0.
    // Bag 8 has no row and stays listed with 0, while the (14,7) list drops such a bag.
    EXPECT_EQ(GData::mNovicePayBagList[0].buyCount, 2);
    EXPECT_EQ(GData::mNovicePayBagList[0].overageTime, 90.0);
    EXPECT_EQ(GData::mNovicePayBagList[1].buyCount, 0);
    EXPECT_EQ(GData::mNovicePayBagList[2].buyCount, 0);
    EXPECT_EQ(Lines("UpdateListData").size(), 1u) << "the shown screen is refreshed, no new page";
    // A time is put in first, so the 0 below must come from the empty list and not from a default.
    GData::mNovicePayBagTime = 500;
    Send(14, 10, wire::Writer().u8(1).u8(0));
    EXPECT_EQ(GData::mNovicePayBagTime, 0);
}

TEST_F(OfferMessagesTest, ACutPayBagListOfEitherKindChangesNothing) {
    struct Case {
        const char* what;
        wire::Writer message;
        // True when UI_NewPayBag exists as the message arrives, so that the cut list would go to
        // the screen and not to GData.
        bool newPayBagScreen;
    };
    const Case cases[] = {
        {"novice list without its count", wire::Writer().u8(1), false},
        {"novice list short of an entry", wire::Writer().u8(1).u8(2).u8(4).u8(1).i32(90), false},
        {"new list short of an entry", wire::Writer().u8(2).u8(2).u8(3).u8(0).u32(0), false},
        {"new list for its screen", wire::Writer().u8(2).u8(2).u8(3).u8(0).u32(0).u8(5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.newPayBagScreen) {
            TNewPayBagData row;
            row.id = 9;
            GData::mNewPayBagDataDic.insert_or_assign(9, row);
            UI_NewPayBag::Inst();
            // A complete list first, so the screen holds bag 9 and a cut list that replaced or
            // emptied it would show.
            Send(14, 10, wire::Writer().u8(2).u8(1).u8(9).u8(0).u32(0));
        }
        TNovicePayBag held;
        // Values that none of the messages would leave: bag 6 is in no list and 7 is neither kind
        // 1 nor kind 2. A handler that stored the kind or cleared a list before reading to the end
        // would change one of them.
        held.paybagId = 6;
        GData::mNovicePayBagList = {held};
        GData::mPayBagSendKind = 7;
        GData::mNewPayBagIDDic = {{9, 9}};
        GData::mNewPayBagCount = 1;
        Send(14, 10, c.message);
        ASSERT_EQ(GData::mNovicePayBagList.size(), 1u);
        EXPECT_EQ(GData::mNovicePayBagList[0].paybagId, 6);
        EXPECT_EQ(GData::mPayBagSendKind, 7);
        EXPECT_EQ(GData::mNewPayBagIDDic.size(), 1u);
        EXPECT_EQ(GData::mNewPayBagCount, 1);
        if (c.newPayBagScreen) {
            ASSERT_EQ(UI_NewPayBag::Inst()->Packages().size(), 1u) << "the screen is not handed a cut list";
            EXPECT_EQ(UI_NewPayBag::Inst()->Packages()[0].first, 9);
            // Taken down again, since a screen left standing would receive the list of a following
            // case that is meant for GData.
            UI_NewPayBag::CloseAndDestroy();
            t.step(2);
        }
        EXPECT_FALSE(UI_MainBottom::NowLvAPage().Page == EPage::NOVICE_PAYBAG);
    }
}

TEST_F(OfferMessagesTest, MayBuyAnswersGoToTheNoviceScreenThenTheExplanation) {
    TNewPayBagData row;
    row.id = 4;
    row.count = 2;
    row.cashflowId = u"novice4";
    GData::mNewPayBagDataDic.insert_or_assign(4, row);
    TNovicePayBag offered;
    offered.paybagId = 4;
    offered.buyCount = 2;
    GData::mNovicePayBagList = {offered};
    // The answer to a may-buy check depends on the screen that is up, so the novice screen must be
    // shown before the first one is sent.
    UI_NovicePayBag::Inst()->OpenNovicePayBag();
    ASSERT_TRUE(t.stepUntil([] { return UI_NovicePayBag::ExistAndVisible(); }, 60));
    ASSERT_EQ(UI_NovicePayBag::Inst()->PayBagDataList().size(), 1u);
    // A bag id and whether it may be bought. The refusal must show box 60079 without making the
    // explanation.
    Send(14, 11, wire::Writer().u8(4).u8(0));
    EXPECT_EQ(BoxShown(), 60079);
    EXPECT_FALSE(UI_NewPayBagExplain::IsExist());
    CloseBox();
    Send(14, 11, wire::Writer().u8(4).u8(1));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::NEW_PAYBAGEXPLAIN);
    ASSERT_TRUE(t.stepUntil([] { return UI_NewPayBagExplain::ExistAndVisible(); }, 60));
    EXPECT_EQ(UI_NewPayBagExplain::Inst()->mRemain_Count, 2);
    // Without the novice screen the same answer goes to the explanation, which then starts the
    // purchase with the row's cashflowId.
    UI_NovicePayBag::CloseAndDestroy();
    t.step(2);
    Send(14, 11, wire::Writer().u8(4).u8(1));
    EXPECT_EQ(CashFlowManager::Inst()->mPartialIDCache, u"novice4") << "the bundle page buys what it was allowed";
}

TEST_F(OfferMessagesTest, APayBagCheckBuysTheBagOnOfferOrClosesTheOfferWhenPressed) {
    // Two entries share id 3, and the product of the first is the one bought.
    GData::mNowPayBagData = {PayBagRow(3, 1, 1, u"com.game.bag3"), PayBagRow(3, 1, 1, u"second")};
    Send(14, 12, wire::Writer().u8(3).u8(1));
    EXPECT_EQ(CashFlowManager::Inst()->mPartialIDCache, u"com.game.bag3");
    CashFlowManager::Inst()->mPartialIDCache.clear();
    Send(14, 12, wire::Writer().u8(8).u8(1));
    EXPECT_TRUE(CashFlowManager::Inst()->mPartialIDCache.empty()) << "no pay bag 8 on offer";
    // BoxShown() gives 0 when no box is up: an answer for a bag that is not on offer passes
    // without a word.
    EXPECT_EQ(BoxShown(), 0);

    UI_PayBag::OpenPayBag(3);
    Send(14, 12, wire::Writer().u8(3).u8(0));
    ASSERT_EQ(BoxShown(), 60079);
    // Needed for the next list to be handled at all; with the flag false a (14,7) message is
    // ignored.
    GData::mPlayerLoginInfo.NotInReview = true;
    // An empty list comes in between box and press. The button must still close the offer it was
    // made for, so it cannot rely on what the last message left.
    Send(14, 7, wire::Writer().u8(0));  // another message before the press
    PressOk();
    t.step(2);
    EXPECT_FALSE(UI_PayBag::ExistAndVisible());
}

TEST_F(OfferMessagesTest, ANewPayBagBoughtWithGameCurrencyTellsItsResult) {
    // 15029 is the text of success and 15026 the first line of a failure; the other five are the
    // reasons, one for each of the results 1 to 5.
    for (const auto& [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{{15029, u"done"},
                                                                                       {15026, u"failed"},
                                                                                       {10012, u"coins"},
                                                                                       {60191, u"r2"},
                                                                                       {20141, u"r3"},
                                                                                       {50114, u"r4"},
                                                                                       {60192, u"r5"}})
        GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
    UI_NewPayBagExplain::Inst()->Show(true);
    // A failure is two lines, so result 1 reads "failed" and then "coins". Result 6 has no text
    // and comes last, so the empty string also shows that the text of result 5 does not stay.
    const std::vector<std::pair<std::uint8_t, std::u16string>> cases = {
        {0, u"done"},       {1, u"failed\ncoins"}, {2, u"failed\nr2"}, {3, u"failed\nr3"},
        {4, u"failed\nr4"}, {5, u"failed\nr5"},    {6, u""},
    };
    for (const auto& [result, text] : cases) {
        SCOPED_TRACE(int(result));
        Send(14, 15, wire::Writer().u8(0).u8(result));
        EXPECT_EQ(UI_NewPayBagExplain::Inst()->mShowStr, text);
    }
    // One line from seven answers: result 0 alone is reported to the purchase side as bought.
    EXPECT_EQ(Lines("BuyProductByNonCashWayCallBack true").size(), 1u);
}

struct CreditCase {
    std::uint32_t point;
    ECashFlowType platform;
    // 0 when no box may come up, as BoxShown() reports it.
    std::int32_t box;
    std::vector<std::string> lines;  // what the purchase manager and the explanation were told
};

TEST_F(OfferMessagesTest, EachCreditShowsItsTextAndEndsTheLoading) {
    UI_NewPayBagExplain::Inst()->Show(true);
    const std::vector<CreditCase> cases = {
        {4, ECashFlowType::Google, 50300, {"BuyProductCallback true"}},
        {17, ECashFlowType::Google, 50300, {"BuyProductCallback true"}},
        {30, ECashFlowType::Google, 15029, {"BuyProductCallback true"}},
        {0, ECashFlowType::Google, 60175, {"BuyProductCallback false"}},
        {0, ECashFlowType::Huawei, 0, {"BuyProductCallback false", "CheckAddPoint false"}},
        {30, ECashFlowType::Huawei, 15029, {"BuyProductCallback true", "CheckAddPoint true"}},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << " on " << static_cast<int>(c.platform));
        // The box and log of the case before are cleared, or an old box would pass for this one
        // where none is expected.
        CloseBox();
        t.log().clear();
        CashFlowManager::Inst()->mFormalPlatform = c.platform;
        // The count runs on through the whole test, so each case compares against what was sent
        // before its own message.
        const std::size_t reports = SentCount(2, 22);
        Send(14, 21, wire::Writer().u32(c.point).u8(0));
        EXPECT_EQ(BoxShown(), c.box);
        std::vector<std::string> lines = Lines("BuyProductCallback");
        // The lines are gathered by name, the manager's first, so the comparison does not show
        // which of the two was told earlier.
        for (const std::string& l : Lines("CheckAddPoint")) lines.push_back(l);
        EXPECT_EQ(lines, c.lines);
        // A credit with points is reported back with one (2,22) request; a credit of 0 sends none.
        EXPECT_EQ(SentCount(2, 22), reports + (c.point != 0 ? 1 : 0));
    }
    const auto report = LastSent(2, 22);
    wire::Reader r(report);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.i32(), 30);

    // The cases above ended with a byte of 0 and left bit 32 clear. The byte alone sets it: the
    // next message has no points and still does.
    EXPECT_EQ(GData::mRoleData.playerFlag2 & 32, 0);
    Send(14, 21, wire::Writer().u32(0).u8(1));
    EXPECT_EQ(GData::mRoleData.playerFlag2 & 32, 32);
}

TEST_F(OfferMessagesTest, ACreditTellsTheShownOfferScreens) {
    UI_Home::Inst()->Show(true);
    UI_Store::Inst()->Show(true);
    UI_CardPayBag::Inst()->Show(true);
    UI_FirstCharge::Inst()->Show(true);
    Send(14, 21, wire::Writer().u32(30).u8(0));
    EXPECT_EQ(Lines("UpdatePayBagUI").size(), 1u);
    EXPECT_EQ(Lines("UpdateRightIconPosition").size(), 1u);
    EXPECT_EQ(Lines("AskBonus").size(), 1u);
    EXPECT_EQ(Lines("Refresh").size(), 1u);
    // (14,26) asks for the card days, so the credit has the remaining days fetched anew, once, and
    // the client then waits for that answer.
    EXPECT_EQ(SentCount(14, 26), 1u);
    EXPECT_TRUE(socket->IsWaitServer());
}

// The purchase box keeps its purchase: the level present is recorded when the credit arrives, and the button
// refreshes the present screen and opens the prestige change as they are when it is pressed.
TEST_F(OfferMessagesTest, ThePurchaseBoxButtonRunsWithItsOwnPurchase) {
    TCashFlowData product;
    product.Point = 120;
    // How a credit is traced to a present: present 3 names product "lv1", whose Point is 120, so a
    // credit of 120 counts as buying present 3.
    GData::mCashFlowPlatformDataDic.insert_or_assign(u"lv1", product);
    GData::mLvPresentPID.insert_or_assign(3, u"lv1");
    UI_LvPresent::Inst()->Show(true);
    UI_PrestigePoint::mIsNeedOpen = true;

    Send(14, 21, wire::Writer().u32(120).u8(0));
    ASSERT_EQ(BoxShown(), 15029);
    // Checked before any press: the purchase is recorded on arrival, while the screen is refreshed
    // by the button.
    EXPECT_TRUE(GFunction::ChkBuyLvPresent(3));
    Send(14, 26, wire::Writer().u16(1).u16(2).u16(3));  // a message in between, with a page of its own
    PressOk();
    EXPECT_EQ(Lines("ReveiveBuy").size(), 1u);
    EXPECT_TRUE(UI_PrestigePoint::ExistAndVisible());

    UI_PrestigePoint::CloseAndDestroy();
    t.step(1);
    // No present has a product of 30 points, so the count of ReveiveBuy stays at 1. mIsNeedOpen
    // was not set again, so it still stands after the first opening.
    Send(14, 21, wire::Writer().u32(30).u8(0));  // not a present
    UI_LvPresent::Inst()->Show(false);
    PressOk();
    EXPECT_EQ(Lines("ReveiveBuy").size(), 1u);
    EXPECT_TRUE(UI_PrestigePoint::ExistAndVisible()) << "also with the present screen closed";

    UI_PrestigePoint::CloseAndDestroy();
    t.step(1);
    UI_LvPresent::Inst()->Show(true);
    UI_PrestigePoint::mIsNeedOpen = false;
    GData::mNowLvPresentData.clear();
    Send(14, 21, wire::Writer().u32(120).u8(0));
    // The newer box brings its own button action. Pressing it must not run the refresh of the
    // purchase box it replaced, and the count stays at 1.
    Send(14, 12, wire::Writer().u8(1).u8(0));  // a newer box takes the place of the purchase box
    ASSERT_EQ(BoxShown(), 60079);
    EXPECT_TRUE(GFunction::ChkBuyLvPresent(3)) << "the present stays bought";
    PressOk();
    EXPECT_EQ(Lines("ReveiveBuy").size(), 1u);
}

TEST_F(OfferMessagesTest, EnteringTheRouletteStoresItsCountsAndOpensItsPageWithItsOwnState) {
    // The wire order is event id, total 5, current 2, seconds, tickets, then two items as pairs of
    // group and item id, and last two 16-bit numbers, the first of them the highest chance. Event,
    // tickets and group vary, so that two entries can be told apart.
    auto entry = [](std::uint16_t eventId, std::uint32_t tickets, std::uint8_t group) {
        return wire::Writer()
            .u16(eventId)
            .u8(5)
            .u8(2)
            .u32(3600)
            .u32(tickets)
            .u8(2)
            .u8(group)
            .u8(1)
            .u8(group)
            .u8(2)
            .u16(900)
            .u16(100);
    };
    SendBoth(22, entry(40, 7, 1), 22, entry(41, 8, 2));
    EXPECT_EQ(GData::mRoleData.RotaryCountTotal, 5);
    EXPECT_EQ(GData::mRoleData.RotaryCountCurrent, 2);
    EXPECT_EQ(GData::mRoleData.RotaryNextSeconds, 3600u);
    // The clock runs on between the handling and this line, so a second of difference is allowed.
    EXPECT_NEAR(GData::mSecondsFromGameStart, GFunction::GetRealTimeTotalSecs(), 1.0);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::ROLLET);
    // Each page opens with the entry that set it up.
    EXPECT_TRUE(t.stepUntil([&] { return Lines("SetState").size() == 4; }, 90));
    EXPECT_EQ(Lines("SetState"),
              (std::vector<std::string>{"SetState 40 7", "SetState 41 8", "SetState 40 7", "SetState 41 8"}));
    EXPECT_TRUE(UI_RotaryTable::ExistAndVisible());
    // The kept state is the entry of the page opened last.
    EXPECT_EQ(UI_RotaryTable::mKeptState.eventId, 41);
    EXPECT_EQ(UI_RotaryTable::mKeptState.ticketNum, 8u);
    ASSERT_EQ(UI_RotaryTable::mKeptState.itemInfo.size(), 2u);
    EXPECT_EQ(UI_RotaryTable::mKeptState.itemInfo[1].itemId, 2);

    Send(14, 22, entry(42, 9, 3));
    EXPECT_EQ(UI_RotaryTable::Inst()->mEnter.eventId, 42) << "the shown roulette takes it itself";
    EXPECT_EQ(UI_RotaryTable::Inst()->mEnter.maxChance, 900);
}

TEST_F(OfferMessagesTest, SpinsAndChangesReachTheShownRoulette) {
    // A held mission with the Roollet condition, set up for the (6,2) requests that are counted
    // after the spins.
    TMissionData row;
    row.ID = 12;
    row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::Roollet);
    row.Condition.Pras = {0, 50};
    GData::mMissionDataDic.insert_or_assign(row.ID, row);
    GData::mMissionAy[0].mID = 12;
    UI_RotaryTable::Inst()->Show(true);

    Send(14, 23, wire::Writer().u8(3));
    EXPECT_EQ(Lines("OnReceiveRolletStartProtocolResult 3 0 0").size(), 1u);
    // Result 0, one pair (4, 6), a byte, then the new total 9 and current count 8 and a 32-bit
    // number. A refusal such as the 3 above is the result byte alone.
    Send(14, 23, wire::Writer().u8(0).u8(1).u8(4).u8(6).u8(2).u8(9).u8(8).u32(120));
    EXPECT_EQ(Lines("OnReceiveRolletStartProtocolResult 0 4 6").size(), 1u);
    EXPECT_EQ(GData::mRoleData.RotaryCountTotal, 9);
    EXPECT_EQ(GData::mRoleData.RotaryCountCurrent, 8);
    EXPECT_EQ(SentCount(6, 2), 1u);
    Send(14, 23, wire::Writer().u8(0).u8(0).u8(2).u8(9).u8(7).u32(120));
    // A count of 0 goes to the method whose name ends in 10. The space after "Result" in the other
    // texts keeps their prefix from matching this line.
    EXPECT_EQ(Lines("OnReceiveRolletStartProtocolResult10 0 0 2").size(), 1u);
    Send(14, 23, wire::Writer().u8(0).u8(3).u8(1).u8(1).u8(2).u8(2).u8(3).u8(3).u8(5).u8(9).u8(6).u32(120));
    EXPECT_EQ(UI_RotaryTable::Inst()->mSpinItems, (std::vector<std::uint8_t>{1, 2, 3}));
    // One request for each of the three spins that succeeded; the refusal added none.
    EXPECT_EQ(SentCount(6, 2), 3u);
    Send(14, 23, wire::Writer().u8(5));
    EXPECT_EQ(Lines("OnReceiveRolletStartProtocolResult 5 0 0").size(), 1u) << "an unknown refusal ends the spin too";
    // Set by hand because a refusal clears it: if the cut answer were treated as one, the wheel
    // would stop and the flag would show it.
    UI_RotaryTable::Inst()->IsInRotaryProcess = true;
    Send(14, 23, wire::Writer().u8(0).u8(3).u8(1).u8(1));  // cut: nothing of it
    // Still 6 from the last complete answer; three pairs were promised and one arrived.
    EXPECT_EQ(GData::mRoleData.RotaryCountCurrent, 6);
    EXPECT_TRUE(UI_RotaryTable::Inst()->IsInRotaryProcess) << "the wheel stays as it was";
    UI_RotaryTable::Inst()->IsInRotaryProcess = false;
    EXPECT_EQ(SentCount(6, 2), 3u);

    Send(14, 24, wire::Writer().u8(0).u8(2).u8(1).u8(1).u8(1).u8(2));
    EXPECT_EQ(UI_RotaryTable::Inst()->mChanged.size(), 2u);
    Send(14, 24, wire::Writer().u8(2));
    // A refusal empties the two changed items that the answer before had set.
    EXPECT_TRUE(UI_RotaryTable::Inst()->mChanged.empty());
    Send(14, 24, wire::Writer().u8(3));
    EXPECT_EQ(Lines("OnSendChangeRotaryProtocolResult").size(), 2u);
}

// Coins, crystals and action points that arrive while the wheel turns are stored at once, but the bars show what
// they showed until the spin's end; a forced value shows at once, and a refusal lets the bars take the store's.
TEST_F(OfferMessagesTest, TheRouletteHoldsCurrencyWhileItSpinsAndARefusalReleasesIt) {
    GData::mRoleData.gameCoin = 100;
    GData::mRoleData.freeMoney = 10;
    GData::mRoleData.payMoney = 20;
    GData::mRoleData.nowAct = 5;
    GData::mRoleData.maxAct = 50;
    UI_RotaryTable::Inst()->Show(true);
    UI_RotaryTable::Inst()->IsInRotaryProcess = true;
    GUIUpdate::UpdateCoin(500, false);
    GUIUpdate::UpdateGem(11, 21, false);
    // A second change during the same spin: the store takes 12 and 22, but the bars must keep the
    // 10 and 20 from before the first change, not the 11 and 21 between.
    GUIUpdate::UpdateGem(12, 22, false);
    GUIUpdate::UpdateNowAct(9);
    EXPECT_EQ(GData::mRoleData.gameCoin, 500u);
    EXPECT_EQ(GData::mRoleData.freeMoney, 12u);
    EXPECT_EQ(GData::mRoleData.nowAct, 9);
    EXPECT_EQ(GUIUpdate::ShownCoin(), 100u);
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 10u);
    EXPECT_EQ(GUIUpdate::ShownPayMoney(), 20u);
    EXPECT_EQ(GUIUpdate::ShownNowAct(), 5);
    GUIUpdate::UpdateCoin(600, true);
    EXPECT_EQ(GUIUpdate::ShownCoin(), 600u) << "a forced value is shown at once";
    // The held amount is now the forced 600, so a later plain update is stored as 700 and the bar
    // neither follows it nor falls back to 100.
    GUIUpdate::UpdateCoin(700, false);
    EXPECT_EQ(GUIUpdate::ShownCoin(), 600u);

    // The refusal ends the spin, and each bar then takes the latest stored amount, not the one
    // from its first held change.
    Send(14, 23, wire::Writer().u8(4));
    EXPECT_FALSE(UI_RotaryTable::Inst()->IsInRotaryProcess);
    EXPECT_EQ(GData::mRoleData.gameCoin, 700u);
    EXPECT_EQ(GUIUpdate::ShownCoin(), 700u);
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 12u);
    EXPECT_EQ(GUIUpdate::ShownPayMoney(), 22u);
    EXPECT_EQ(GUIUpdate::ShownNowAct(), 9);
    EXPECT_FALSE(UI_RotaryTable::Inst()->mHeld.AnyHeld());
}

TEST_F(OfferMessagesTest, CardDaysComeFirstMonthlySecondMonthlyWeeklyToTheScreenOrItsPage) {
    // Two answers before the page opens: each page opens with its own days.
    SendBoth(26, wire::Writer().u16(20).u16(10).u16(5), 26, wire::Writer().u16(21).u16(11).u16(6));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CARD_PAYBAG);
    EXPECT_TRUE(t.stepUntil([&] { return Lines("OpenCardPayBag").size() == 2; }, 90));
    EXPECT_EQ(Lines("OpenCardPayBag"), (std::vector<std::string>{"OpenCardPayBag 10 20 5", "OpenCardPayBag 11 21 6"}));
    ASSERT_TRUE(UI_CardPayBag::ExistAndVisible());
    Send(14, 26, wire::Writer().u16(22).u16(12).u16(7));
    // The shown screen gets the same exchange without a new page: 22, 12, 7 is held as 12, 22, 7.
    EXPECT_EQ(UI_CardPayBag::Inst()->DaysLeft(), (std::array<std::uint16_t, 3>{12, 22, 7}));
}

TEST_F(OfferMessagesTest, AssistantStatesAndTheAssistantChoice) {
    wire::Writer states;
    // Each of the 25 state bytes holds its own index, so a shift by one would show in the last
    // flag.
    for (int i = 0; i < 25; ++i) states.u8(static_cast<std::uint8_t>(i));
    states.u16(3).u16(7).u16(8).u16(7);
    GData::mAssistantActivityList = {8};
    Send(14, 32, states);
    EXPECT_EQ(GData::mAssistantPreservedFlag[24], 24);
    // The list is added to, not replaced: 8 was there already, and 7 is sent twice but goes in
    // once, after it.
    EXPECT_EQ(GData::mAssistantActivityList, (std::vector<std::uint16_t>{8, 7}));

    // Assistant 7 needs a row, as a choice is taken only if the table has its id.
    GData::mAssistantDic.insert_or_assign(7, TAssistantData{});
    UI_SetHelper::Inst()->Show(true);
    Send(14, 33, wire::Writer().u8(0).u16(7));
    EXPECT_EQ(GData::mCurrentAssistantID, 7);
    Send(14, 33, wire::Writer().u8(0).u16(99));
    EXPECT_EQ(GData::mCurrentAssistantID, 7) << "an assistant the table does not have is not taken";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "assistant 99"));
    Send(14, 33, wire::Writer().u8(2));
    Send(14, 33, wire::Writer().u8(3));
    // Four answers leave three lines here: 7 is the success, 2 and 3 are the refusals, and the
    // unknown 99 ends in the error line.
    EXPECT_EQ(Lines("OnSetHelperSuccess").size(), 1u);
    EXPECT_EQ(Lines("OnSetHelperFail").size(), 2u);
}

}  // namespace
