// The star-up page against the game server: the cards and their caps, the material counts and the OK button, the
// request as sent, the states handled on every show and hide, the long presses and the way back.

#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/ui/CardPageRows.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_CharacterStarUp.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Star = UI_CharacterStarUp;
using StarState = UI_CharacterStarUp::UIStarUpState;

const std::string kStarBox = "UI_MsgBox/TweenParent/";

using support::cardpage::CardRow;
using support::cardpage::CommonText;
using support::cardpage::HeldItem;

// The page keeps its chosen card and its state in statics and reads its rules from the static
// GData tables. SetUp fills both and TearDown empties them, or one test's card and rows would
// reach the next test.
class UI_CharacterStarUpTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        CardRow(200, 3);  // cap 70
        CardRow(201, 4);  // cap 80
        CardRow(300, 2);  // no star-up row
        TCharExceed row;
        row.beforeID = 200;
        row.afterID = 201;
        row.material[0] = TItemComsume{501, 5};
        row.material[1] = TItemComsume{502, 2};
        row.costMoney = 3000;
        // This is the one star-up row: 200 becomes 201 for 5 of item 501, 2 of item 502 and 3000
        // coins.
        GData::mCharExceedDic.insert_or_assign(200, row);
        for (std::uint16_t id : {200, 300}) {
            TCharacterData c;
            c.CardID = id;
            c.Level = 10;
            c.BagOrder = 1;
            // Card 200 gets bag index 0 (200 / 100 - 2) and card 300 gets 1, so in bag 1 their
            // card indexes are the 1000 and 1001 the tests choose by.
            c.BagIndex = static_cast<std::uint8_t>(id / 100 - 2);
            c.Index = GFunction::GetCardIndex(1, c.BagIndex);
            GData::PlayerCharacterBag.push_back(c);
        }
        // Item 501 starts short, 3 of the 5 needed, while 502 has exactly its 2. A test that needs
        // OK raises the first stack to 5.
        GData::PlayerItemBag = {HeldItem(501, 1, 3), HeldItem(502, 2, 2)};
        GData::mRoleData.gameCoin = 5000;
        CommonText(55006, u"cost {0}");
        CommonText(55007, u"{0} to {1}");
        CommonText(15044, u"too few coins");
        Star::MainCharIndex = -1;
        Star::ChangeUIState(StarState::Clear);
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        // The pages go before the data, with two steps in between, so no page is still up when the
        // tables it reads are emptied.
        UI_MsgBox::CloseAndDestroy();
        UI_CharacterInfomationMini::CloseAndDestroy();
        Star::CloseAndDestroy();
        UI_Character_Animation::CloseAndDestroy();
        t.step(2);
        Star::MainCharIndex = -1;
        GData::mBattleCharDic.clear();
        GData::mCharExceedDic.clear();
        GData::PlayerCharacterBag.clear();
        GData::PlayerItemBag.clear();
        GData::mRoleData = TRoleData{};
        GData::mCommonStrDic.clear();
        LoginBench::TearDown();
    }

    // The state must be set before Show, because showing the page is what handles it. Loading
    // takes several steps, so the page is read after IsLoaded and two more steps.
    Star& Open(StarState state) {
        Star::ChangeUIState(state);
        Star::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Star::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Star::Inst();
    }
    // Back_Main takes the card from the bag page's Get_SelectIndex, so the index has to be written
    // before the page is shown.
    Star& Chosen(std::int32_t index) {
        UI_Bag2::Get_SelectIndex = index;
        return Open(StarState::Back_Main);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Star::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_CharacterStarUp/MainPage/" + path; }
    // Reads the collider itself, apart from OkEnabled, so a test can see that the flag and what
    // really takes the click agree.
    bool OkCollider() { return Ui().find(P("B_Ok"))->getComponent<engine::BoxCollider>()->enabled(); }
    std::vector<std::vector<std::uint8_t>> Payloads() {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(5, 21)) out.push_back(f.payload);
        return out;
    }
    // OK, then yes in the common box; the box closes unless another takes its place.
    void Confirm(bool closes = true) {
        // The box loads over several steps and its yes button takes clicks once its collider is
        // enabled, so the wait covers both. A failed ASSERT here leaves Confirm but not the test
        // that called it.
        Ui().click(P("B_Ok"));
        ASSERT_TRUE(t.stepUntil(
            [this] {
                return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded() &&
                       engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object())
                           .find(kStarBox + "B_Right")
                           ->getComponent<engine::BoxCollider>()
                           ->enabled();
            },
            60));
        engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).click(kStarBox + "B_Right");
        // When a refusal takes over the box, it stays visible and this wait would run out; such
        // callers pass false.
        if (closes) {
            ASSERT_TRUE(t.stepUntil([] { return !UI_MsgBox::Inst()->Visible(); }, 60));
        }
        t.step(2);
    }
};

TEST_F(UI_CharacterStarUpTest, CardsCountsAndTheOkButton) {
    Open(StarState::Clear);
    EXPECT_EQ(UI_NoviceTeaching::mLastFirstTimeTeachCompletion, 208);
    EXPECT_EQ(Ui().text(P("CardObject1/Lv_Text")), u"[D2FEFE]- - /  - -");
    EXPECT_FALSE(Star::Inst()->OkEnabled());
    EXPECT_FALSE(Ui().activeSelf(P("MaterialItem/0/CountText")));

    Chosen(1000);
    EXPECT_EQ(Ui().text(P("CardObject1/Lv_Text")), u"[D2FEFE]10 / 70");
    EXPECT_EQ(Ui().text(P("CardObject2/Lv_Text")), u"[D2FEFE]10 / 80") << "the current level, the new card's cap";
    // The held count is coloured by itself: 3 is below 5 and turns FF151E, while 2 of 2 below
    // keeps the normal colour.
    EXPECT_EQ(Ui().text(P("MaterialItem/0/CountText")), u"[FF151E]3[D2FEFE] / 5");
    EXPECT_EQ(Ui().text(P("MaterialItem/1/CountText")), u"[D2FEFE]2[D2FEFE] / 2");
    // The row fills two of six material slots, so slots 2 to 5 must show neither a count nor a
    // picture.
    for (const char* empty : {"2", "3", "4", "5"}) {
        EXPECT_FALSE(Ui().activeSelf(P(std::string("MaterialItem/") + empty + "/CountText"))) << empty;
        EXPECT_FALSE(Ui().activeSelf(P(std::string("MaterialItem/") + empty + "/MainPicture"))) << empty;
    }
    // One short material is enough to keep OK off, though the other is complete.
    EXPECT_FALSE(Star::Inst()->OkEnabled());
    EXPECT_FALSE(OkCollider());

    // Every count held: OK, even with too few coins (the cost in red).
    GData::PlayerItemBag[0].ItemCount = 5;
    GData::mRoleData.gameCoin = 100;
    // Rank 1 changes the colour of both caps to FFF799 but not their values, which stay 70 and 80.
    GData::PlayerCharacterBag[0].Rank = 1;
    // None leaves the chosen card alone, so the page is drawn again for card 1000 with the new
    // counts, coins and rank.
    Open(StarState::None);
    EXPECT_TRUE(Star::Inst()->OkEnabled());
    EXPECT_TRUE(OkCollider());
    EXPECT_EQ(Ui().text(P("SpendingMoney/Spend/Need_Text")), u"[c][FF151E]3000");
    EXPECT_EQ(Ui().text(P("SpendingMoney/Have/Need_Text")), u"[D2FEFE]100");
    EXPECT_EQ(Ui().text(P("CardObject1/Lv_Text")), u"[D2FEFE]10 / [FFF799]70");
    EXPECT_EQ(Ui().text(P("CardObject2/Lv_Text")), u"[D2FEFE]10 / [FFF799]80");
    Ui().click(P("B_Ok"));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
    t.step(2);
    // Builds a new driver on each call, because the box is destroyed and created again between the
    // checks.
    auto box = [this] { return engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()); };
    EXPECT_EQ(box().plainText(kStarBox + "L_Msg"), u"cost 3000\n3 to 4");
    // Drops the question without an answer, so that Confirm starts from its own OK click and a new
    // box.
    UI_MsgBox::Inst()->CloseAndDestroy();
    t.step(2);
    // 100 coins are less than 3000, so yes leads to the refusal in the same common box. Its text
    // is waited for, as the box does not close in between.
    Confirm(false);
    EXPECT_TRUE(t.stepUntil([&] { return box().plainText(kStarBox + "L_Msg") == u"too few coins"; }, 60));
    EXPECT_TRUE(Payloads().empty()) << "the coin test stops it";
    UI_MsgBox::CloseAndDestroy();
    t.step(2);

    // A card without a star-up row is dropped.
    Chosen(1001);
    EXPECT_EQ(Star::MainCharIndex, -1);
    EXPECT_EQ(Ui().text(P("CardObject2/Lv_Text")), u"[D2FEFE]- - /  - -");
}

TEST_F(UI_CharacterStarUpTest, TheRequestTheStatesAndTheWayBack) {
    GData::PlayerItemBag[0].ItemCount = 5;
    Star& s = Chosen(1000);
    ASSERT_TRUE(s.OkEnabled());

    // Hiding handles the state too: with Back_Main the bag's card is taken again.
    UI_Bag2::Get_SelectIndex = 1001;
    s.Show(false);
    EXPECT_EQ(Star::MainCharIndex, -1) << "1001 has no row";
    UI_Bag2::Get_SelectIndex = 1000;
    // Show handles Back_Main once more and reads the index now in the bag page, so the card
    // dropped while hiding comes back.
    s.Show(true);
    EXPECT_EQ(Star::MainCharIndex, 1000);

    // One item gone: nothing is sent.
    const TItemData kept = GData::PlayerItemBag[1];
    // The page is not shown again after the item goes, so OK still opens the box. The materials
    // are therefore counted again after yes, and that count stops the request.
    GData::PlayerItemBag.pop_back();
    Confirm();
    EXPECT_TRUE(Payloads().empty());
    GData::PlayerItemBag.push_back(kept);

    Confirm();
    ASSERT_EQ(Payloads().size(), 1u);
    // Bag 1, index 0 and card 200 (low byte first), then 2 materials of four bytes each: bag 4,
    // index 1, item 501 as F5 01, and bag 4, index 2, item 502 as F6 01.
    EXPECT_EQ(Payloads()[0], (std::vector<std::uint8_t>{1, 0, 200, 0, 2, 4, 1, 0xF5, 1, 4, 2, 0xF6, 1}))
        << "two of six slots, counts not sent";

    // The reply: the card becomes 201; the presentation gets the card as it was.
    wire::Writer reply;
    // After the first byte come bag 1, index 0, card 201, a zero and level 10. The fields are read
    // by position, so their order and widths must stay as they are.
    reply.u8(1).u8(1).u8(0).u16(201).u32(0).u16(10).u32(0).u8(0).u8(0);
    for (int i = 0; i < 6; ++i) reply.u8(0).u8(0);
    reply.u8(0).u8(0).u16(0);
    Deliver(5, 21, reply);
    EXPECT_FALSE(s.Visible());
    UI_Character_Animation& ani = *UI_Character_Animation::Inst();
    EXPECT_EQ(ani.Kind(), UI_Character_Animation::UIKind::StarUpAni);
    EXPECT_EQ(ani.Before().CardID, 200);
    ASSERT_TRUE(t.stepUntil([] { return UI_Character_Animation::Inst()->IsLoaded(); }, 300));
    // A tap skips the intro; the result then plays to its end, and the next tap leaves.
    ani.OnClick_TouchScreen(nullptr);
    EXPECT_FALSE(ani.CanLeave());
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.CanLeave(); }, 300));
    ani.OnClick_TouchScreen(nullptr);
    t.step(3);
    EXPECT_TRUE(Star::Inst()->Visible());
    EXPECT_EQ(Star::MainCharIndex, -1) << "back from the presentation: no card";
    EXPECT_EQ(Star::UI_State, StarState::Clear);
}

TEST_F(UI_CharacterStarUpTest, LongPressesOpenTheDetails) {
    Open(StarState::Clear);
    // The handlers are called directly, without playing out a timed press on the page.
    Star::Inst()->OnLongClick_CharacterDetail(nullptr);
    EXPECT_FALSE(UI_CharacterInfomationMini::IsExist()) << "nothing without a card";

    GData::PlayerCharacterBag[0].Rank = 2;
    Star& s = Chosen(1000);
    // The details show the card as it would be afterwards: the id becomes 201, while rank 2 and
    // level 10 are carried over from the owned card.
    s.OnLongClick_CharacterDetailStarUp(nullptr);
    ASSERT_TRUE(UI_CharacterInfomationMini::IsExist());
    EXPECT_EQ(UI_CharacterInfomationMini::Inst()->mCharData.CardID, 201);
    EXPECT_EQ(UI_CharacterInfomationMini::Inst()->mCharData.Rank, 2);
    EXPECT_EQ(UI_CharacterInfomationMini::Inst()->mCharData.Level, 10);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1000).CardID, 200) << "a copy: the card itself stays";
    // The detail page is still open from the press before, and the same instance must switch to
    // the owned card.
    s.OnLongClick_CharacterDetail(nullptr);
    EXPECT_EQ(UI_CharacterInfomationMini::Inst()->mCharData.CardID, 200);
}

}  // namespace
