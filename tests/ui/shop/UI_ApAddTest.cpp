// The refill dialog on its layout, pressed where a person presses: each kind's view and cards, the "full" and
// "empty" refusals before anything is sent, the use action before the request, the cancel action only on a close,
// one crystal purchase per opening, the result messages and the layout's names; captures of each kind.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "support/net/WireCodec.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_Store.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_ApAddTest_cpp {

using A = UI_ApAdd;
// Ends in a slash because Tap and Text append their path straight to it, so cases name widgets
// relative to the dialog's inner node.
const std::string kRoot = "UI Root (2D)/Camera/UI_ApAdd/UI_ApAdd/";

// Each case fills the stores, opens the dialog through Open, presses widgets by path and then
// reads three things: the frames that left through game, the text on the glass and the two action
// counters. A request leaves a wait on the socket that holds back further requests, so cases that
// send more than once release it with ForceStopWaitServer before the next opening.
class UI_ApAddTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // A fatal failure in SetUp keeps the case body from running, so no case goes on with a
        // socket that never connected.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        // Drops any wait left from the login exchange, so that the first press of a case is free
        // to send.
        game->ForceStopWaitServer();
        World();
    }
    // The texts, crystals and store records every case starts from.
    static void World() {
        // The {0} of the first text is filled with the price: with the record below it reads
        // "Refill for 60 crystals." The refusal texts all differ, so a case can tell from the
        // message which check stopped the use.
        const std::pair<std::int32_t, std::u16string> texts[] = {{100003, u"Refill for {0} crystals."},
                                                                 {60160, u"Crusade refill {0}"},
                                                                 {100011, u"Robbery full"},
                                                                 {60162, u"Crusade full"},
                                                                 {100016, u"Defence full"},
                                                                 {100020, u"No water"},
                                                                 {100005, u"AP full"},
                                                                 {31, u"Potion"},
                                                                 {100008, u"One point"}};
        for (const auto& [id, text] : texts)
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        // 500 covers the price of 60, so the crystal case is never short of money.
        GData::mRoleData.freeMoney = 500;
        // The record is keyed by the same product number it carries, and 60 is the price the cases
        // expect. With the record already held, the crystal panel opens without asking the server;
        // the case that clears mStoreSaveDic relies on the opposite.
        for (const EProductType p : {EProductType::APRecover, EProductType::RobAP, EProductType::CrusadeEnergy})
            GData::mStoreSaveDic.insert_or_assign(static_cast<std::uint16_t>(p),
                                                  TStoreSave{static_cast<std::uint16_t>(p), 60, 0, 0, 0});
    }
    // The dialogs close first and two frames pass while the stores and the bench are still up, so
    // that whatever closing leaves to the next frames still finds its data. Only then are they
    // taken down.
    void TearDown() override {
        A::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_MsgBoxTitle::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // Opens the dialog of that kind with actions that count, and steps until it is on the glass.
    A& Open(void (*open)(A::Action, A::Action)) {
        // Reset on each opening, so a case that opens the dialog in a loop checks every round
        // against 0 or 1 and not against a running total.
        used = cancelled = 0;
        // Both actions capture the fixture. That holds because TearDown closes the dialog before
        // the fixture goes.
        open([this] { ++used; }, [this] { ++cancelled; });
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. After a failed load the cases still go on to use Inst().
        EXPECT_TRUE(t.stepUntil([] { return A::IsExist() && A::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *A::Inst();
    }
    // Steps three frames after the press so its effect can be checked at once. The result tells
    // whether the driver made the press; the cases here judge by the state that follows.
    bool Tap(const std::string& path) {
        engine::testkit::UiDriver ui(t);
        const bool ok = ui.tap(kRoot + path);
        t.step(3);
        return ok;
    }
    std::u16string Text(const std::string& path) {
        engine::testkit::UiDriver ui(t);
        return ui.plainText(kRoot + path);
    }
    // Gives an empty string when no titled box is showing, so comparing it with a refusal text
    // fails plainly instead of reading a box that is not there.
    std::u16string TitledBox() {
        return UI_MsgBoxTitle::ExistAndVisible() ? UI_MsgBoxTitle::Inst()->MsgStr() : std::u16string();
    }
    int used = 0;
    int cancelled = 0;
};

TEST_F(UI_ApAddTest, EveryNameTheDialogLooksUpIsInItsLayout) {
    A& box = Open(&A::openRobAdd);
    EXPECT_TRUE(box.HasWidgets());
}

TEST_F(UI_ApAddTest, TheRobberyListShowsTheItemsAndACountOfZeroIgnoresPresses) {
    // The two counts belong to the two cards: robWater1 to CardObject2 and robWaterMax to
    // CardObject3. Zero against three puts a masked and an unmasked card side by side.
    GData::mPvpData.robWater1 = 0;
    GData::mPvpData.robWaterMax = 3;
    // Set beforehand, so that finding it false after the opening shows that the dialog cleared it.
    UI_ExploreSetting::mIsQuickStage = true;
    A& box = Open(&A::openRobAdd);
    EXPECT_FALSE(UI_ExploreSetting::mIsQuickStage) << "showing clears the quick stage";
    EXPECT_TRUE(box.ListShown());
    EXPECT_FALSE(box.InfoShown());
    EXPECT_EQ(Text("ApWindow/CardObject2/Count"), u"X0");
    EXPECT_EQ(Text("ApWindow/CardObject3/Count"), u"X3");
    engine::testkit::UiDriver ui(t);
    EXPECT_TRUE(ui.find(kRoot + "ApWindow/CardObject2/Mask")->activeSelf());
    EXPECT_FALSE(ui.find(kRoot + "ApWindow/CardObject3/Mask")->activeSelf());

    Tap("ApWindow/CardObject2");
    EXPECT_TRUE(box.ListShown()) << "count 0: nothing happens";
    Tap("ApWindow/CardObject3");
    EXPECT_TRUE(box.InfoShown());
    EXPECT_EQ(box.mInfoKind, A::EInfoKind::ROB_MAX);
    EXPECT_EQ(Text("Grp_Info/Count"), u"X3");
    // A count that changes while the panel shows is drawn at once.
    GData::mPvpData.robWaterMax = 2;
    box.updateWindow();
    EXPECT_EQ(Text("Grp_Info/Count"), u"X2");
    // Cancel goes back to the list; the back key on the list shows the list again.
    Tap("Grp_Info/B_Left");
    EXPECT_TRUE(box.ListShown());
    EXPECT_EQ(Text("ApWindow/CardObject3/Count"), u"X2");
    // The back key must not count as a close here: the dialog stays visible and the cancel action
    // has not run. Only the B_Right press further down ends it.
    box.EscBack();
    t.step(2);
    EXPECT_TRUE(A::ExistAndVisible());
    EXPECT_EQ(cancelled, 0);
    Tap("ApWindow/B_Right");
    EXPECT_EQ(cancelled, 1) << "only a close runs the cancel action";
    EXPECT_FALSE(A::ExistAndVisible());
}

TEST_F(UI_ApAddTest, ItemUsesAreRefusedWhenTheEnergyIsFullAndSendTheirByteAfterTheUseAction) {
    // One row of the table. sub is the second number of the request, sent under 2, and byte is its
    // whole payload. state runs after the stores are reset and before the dialog opens.
    struct Case {
        const char* name;
        void (*open)(A::Action, A::Action);
        std::function<void()> state;
        const char* card;  // the list card pressed first, or null for a kind without a list
        std::uint8_t sub;
        std::uint8_t byte;
        std::u16string refusal;  // the message of a refused use, or empty when it goes out
    };
    // The rows sit on both sides of each limit: robbery is refused at 5 of 5 and sent at 4 of 5,
    // crusade is refused at 5 and sent at 4. Defence is refused with 1 energy, and at 0 it needs
    // water as well. The byte follows the card: CardObject2 sends 1, CardObject3 sends 2, and
    // defence, which has no list, sends 1.
    const Case cases[] = {
        {"robbery at max", &A::openRobAdd,
         [] {
             GData::mPvpData.robAP = 5;
             GData::mPvpData.robMaxAP = 5;
             GData::mPvpData.robWater1 = 1;
         },
         "ApWindow/CardObject2", 37, 1, u"Robbery full"},
        {"robbery 4 of 5", &A::openRobAdd,
         [] {
             GData::mPvpData.robAP = 4;
             GData::mPvpData.robMaxAP = 5;
             GData::mPvpData.robWaterMax = 1;
         },
         "ApWindow/CardObject3", 37, 2, u""},
        {"crusade at 5", &A::openCrusadeAdd,
         [] {
             GData::mPlayerCrusadeData.crusadeEnergy(5);
             GData::mPlayerCrusadeData.crusadeEnergyDrink1 = 2;
         },
         "ApWindow/CardObject2", 39, 1, u"Crusade full"},
        {"crusade at 4", &A::openCrusadeAdd,
         [] {
             GData::mPlayerCrusadeData.crusadeEnergy(4);
             GData::mPlayerCrusadeData.crusadeEnergyDrink2 = 2;
         },
         "ApWindow/CardObject3", 39, 2, u""},
        {"defence energy 1", &A::openDefendAdd,
         [] {
             GData::mGuildBattleData.defenceAP = 1;
             GData::mRoleData.DefendWater = 4;
         },
         nullptr, 41, 1, u"Defence full"},
        {"defence without water", &A::openDefendAdd,
         [] {
             GData::mGuildBattleData.defenceAP = 0;
             GData::mRoleData.DefendWater = 0;
         },
         nullptr, 41, 1, u"No water"},
        {"defence with water", &A::openDefendAdd,
         [] {
             GData::mGuildBattleData.defenceAP = 0;
             GData::mRoleData.DefendWater = 2;
         },
         nullptr, 41, 1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the counts the previous row set. The texts and records have to be put back by
        // World before state adds the row's own values, or the reset would wipe those too.
        GData::ResetStore();
        World();
        // A row that sends never gets its reply, so its wait is still on and would hold back the
        // next row's request.
        game->ForceStopWaitServer();
        c.state();
        // The sent frames pile up over the whole case, and two rows share a sub (37 for both
        // robbery rows), so each row compares with the count before its own press.
        const std::size_t before = SentAs(2, c.sub).size();
        A& box = Open(c.open);
        if (c.card) Tap(c.card);
        ASSERT_TRUE(box.InfoShown());
        Tap("Grp_Info/B_Right");
        const std::vector<wire::ClientFrame> sent = SentAs(2, c.sub);
        if (c.refusal.empty()) {
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back().payload, (std::vector<std::uint8_t>{c.byte}));
            EXPECT_EQ(used, 1) << "the use action runs before the request";
            // A second tap while the reply is awaited sends nothing.
            Tap("Grp_Info/B_Right");
            EXPECT_EQ(SentAs(2, c.sub).size(), before + 1);
            // Without a reply the dialog is closed by hand. The check of cancelled below then also
            // shows that CloseAndDestroy does not run the cancel action.
            A::CloseAndDestroy();
        } else {
            EXPECT_EQ(sent.size(), before) << "nothing is sent";
            EXPECT_EQ(used, 0);
            EXPECT_FALSE(A::ExistAndVisible()) << "the refusal closes the dialog";
            // Missing water is reported in the plain message box, the "full" refusals in the
            // titled one, so the place to read depends on the row.
            const std::u16string shown = c.refusal == u"No water" ? UI_MsgBox::Inst()->Shown().msgStr : TitledBox();
            EXPECT_EQ(shown, c.refusal);
        }
        EXPECT_EQ(cancelled, 0);
        UI_MsgBox::CloseAndDestroy();
        UI_MsgBoxTitle::CloseAndDestroy();
        t.step(3);
    }
}

TEST_F(UI_ApAddTest, TheCrystalRefillBuysOncePerOpeningAndRefusesFullActionPointsOnlyAtTheCeiling) {
    // 65535 is the largest value a 16-bit count can hold, and only there is the refill refused.
    // 900 is far above maxAct, which is 100, and is still sold, so maxAct is not the limit.
    for (const std::uint16_t ap : {std::uint16_t{65535}, std::uint16_t{900}}) {
        SCOPED_TRACE(ap);
        GData::mRoleData.nowAct = ap;
        GData::mRoleData.maxAct = 100;
        game->ForceStopWaitServer();
        const std::size_t before = SentAs(14, 14).size();
        A& box = Open(&A::openApAdd);
        ASSERT_TRUE(box.InfoShown()) << "the record is held: the crystal panel at once";
        EXPECT_FALSE(box.ListShown());
        EXPECT_EQ(Text("Grp_Info/TextLabel"), u"Refill for 60 crystals.");
        // Crystals are not a counted item, so the count label stays empty, where an item shows
        // "X3".
        EXPECT_EQ(Text("Grp_Info/Count"), u"");
        Tap("Grp_Info/B_Right");
        if (ap != 65535) Tap("Grp_Info/B_Right");
        if (ap == 65535) {
            EXPECT_EQ(SentAs(14, 14).size(), before);
            EXPECT_EQ(TitledBox(), u"AP full");
        } else {
            ASSERT_EQ(SentAs(14, 14).size(), before + 1) << "a double tap charges once";
            // Six bytes: the product number in two and the price in four. The price is the one
            // from the record World stored.
            EXPECT_EQ(SentAs(14, 14).back().payload, wire::Writer().u16(7).u32(60).bytes()) << "product 7 at its price";
            EXPECT_EQ(used, 1);
            // The purchase's reply ends the wait and the dialog goes, without the cancel action.
            Deliver(14, 14, wire::Writer().u8(0));
            game->ForceStopWaitServer();
            t.step(5);
            EXPECT_FALSE(A::IsExist());
        }
        EXPECT_EQ(cancelled, 0);
        A::CloseAndDestroy();
        UI_MsgBoxTitle::CloseAndDestroy();
        t.step(3);
    }
}

TEST_F(UI_ApAddTest, AnActionPointOpeningThatCanShowNothingClosesAsACloseDoes) {
    // Takes away the records World stored, so the opening has to ask for them with (14, 13) before
    // it can show a price.
    GData::mStoreSaveDic.clear();
    game->ForceStopWaitServer();
    used = cancelled = 0;
    // Called directly because Open expects a loaded dialog, while this opening first waits for a
    // reply. The counters are therefore reset by hand above.
    A::openApAdd([this] { ++used; }, [this] { ++cancelled; });
    // The record is asked for; a reply without it leaves nothing to show.
    ASSERT_TRUE(t.stepUntil([this] { return !SentAs(14, 13).empty(); }, 300));
    Deliver(14, 13, wire::Writer().u8(1));
    game->ForceStopWaitServer();
    t.step(5);
    EXPECT_FALSE(A::ExistAndVisible());
    // An opening that comes to nothing counts as a close, so the caller hears of it through the
    // cancel action, exactly once.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(used, 0);
}

TEST_F(UI_ApAddTest, ResultMessagesCloseTheDialogWithoutTheCancelAction) {
    Open(&A::openRobAdd);
    // Delivered without any press before it: the message alone closes the dialog and brings up the
    // titled box.
    Deliver(2, 37, wire::Writer().u8(0));
    EXPECT_FALSE(A::ExistAndVisible());
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(UI_MsgBoxTitle::ExistAndVisible());
    // The store takes the dialog's place without the cancel action either.
    UI_MsgBoxTitle::CloseAndDestroy();
    Open(&A::openCrusadeAdd);
    UI_Store::OpenStore(EEntryType::Crystal, nullptr);
    t.step(2);
    EXPECT_FALSE(A::ExistAndVisible());
    EXPECT_EQ(cancelled, 0);
}

}  // namespace UI_ApAddTest_cpp
