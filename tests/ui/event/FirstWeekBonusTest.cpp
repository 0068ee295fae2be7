// The first-week bonus over the game connection: the server is asked only once the next bonus is due, a granted
// step presses its stamp with the effect of its day before the panel of what it held, and the other answers show
// the stamps with the "nothing new" message.

#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "ui/event/UI_FirstWeekBonus.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>

namespace FirstWeekBonusTest_cpp {

// The trailing slash lets the tests append a child's name directly, so a stamp's path is kRoot +
// "G_Days/GetSprite2".
const std::string kRoot = "UI Root (2D)/Camera/UI_FirstWeekBonus/UI_FirstWeekBonus/";

class FirstWeekBonusTest : public login_test::LoginBench {
protected:
    // Rebuilds the shared store and the panel's statics before each test, then connects the game
    // socket. The texts and packages must be in the store before a panel opens. If the connection
    // assertion fails, googletest skips the test body but still runs TearDown.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        UI_FirstWeekBonus::ResetStatics();
        for (std::int32_t id : {60083, 60084, 60085})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, u"Text " + engine::text::format(u"{0}", id)});
        // Each of the seven days gets its own package: day 3 maps to package 903, whose item
        // parameters are {0, 3000}.
        for (std::uint8_t day = 1; day <= 7; ++day) {
            const auto pkg = static_cast<std::uint16_t>(900 + day);
            GData::mFirstWeekBonusInfoDic.insert_or_assign(day, TFirstWeekBonusInfo{day, pkg});
            TPackage p;
            p.packageID = pkg;
            p.item.itemKind = 1;
            p.item.itemPraAy = {0, 1000 * day};
            GData::mPackageDic.insert_or_assign(pkg, p);
        }
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // The message box and the panel are destroyed first and given two steps, so neither is left
    // when the statics and the store are reset. The base comes last because the steps use its
    // bench.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_FirstWeekBonus::CloseAndDestroy();
        t.step(2);
        UI_FirstWeekBonus::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // IsExist is tested before Inst, so the panel is not touched until it is there. The assertion
    // leaves only this helper: a test that calls it carries on after a timeout, with the failure
    // recorded.
    void Loaded() {
        ASSERT_TRUE(
            t.stepUntil([] { return UI_FirstWeekBonus::IsExist() && UI_FirstWeekBonus::Inst()->IsLoaded(); }, 300));
        t.step(1);
    }
    // Counts the active stamps but does not tell which ones they are. The sprites are numbered
    // from zero, so the stamp of day 3 is GetSprite2.
    int Stamps() {
        int n = 0;
        for (int k = 0; k < 7; ++k) n += Ui().activeSelf(kRoot + "G_Days/GetSprite" + std::to_string(k)) ? 1 : 0;
        return n;
    }
    bool CloseWorks() {
        const engine::Collider* c = Ui().find(kRoot + "Close")->getComponent<engine::Collider>();
        return c && c->enabled();
    }
    // Builds a whole reply of ten bytes: result, step, a time one day ahead and the present time.
    // Both times come from one reading of the clock, so they are exactly 86400 seconds apart.
    void Reply(std::uint8_t result, std::uint8_t step) {
        const auto now = static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix());
        Deliver(2, 13, wire::Writer().u8(result).u8(step).u32(now + 86400).u32(now));
    }
};

TEST_F(FirstWeekBonusTest, BeforeTheNextBonusNothingIsAskedAndTheStampsShowAtOnce) {
    GData::mFirstWeekBonusStep = 2;
    GData::mNextFirstWeekBonusTime = GFunction::GetFixedServerUtcTime().addSeconds(3600);
    UI_FirstWeekBonus::SendCheckTimeProtocol();
    Loaded();
    EXPECT_TRUE(SentAs(2, 13).empty());
    // Two seconds are enough for a stamp animation, a message or the info panel to turn up, so the
    // absences checked below mean something.
    t.stepFor(2.0);
    EXPECT_EQ(Stamps(), 2);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    EXPECT_FALSE(Ui().activeSelf(kRoot + "InfoFlame"));
    EXPECT_TRUE(CloseWorks());
    ASSERT_TRUE(Ui().tap(kRoot + "Close"));
    t.step(2);
    EXPECT_FALSE(UI_FirstWeekBonus::ExistAndVisible());
    // Due: the server is asked, with nothing more.
    GData::mNextFirstWeekBonusTime = GFunction::GetFixedServerUtcTime();
    UI_FirstWeekBonus::SendCheckTimeProtocol();
    ASSERT_EQ(SentAs(2, 13).size(), 1u);
    EXPECT_TRUE(SentAs(2, 13)[0].payload.empty());
    EXPECT_FALSE(UI_FirstWeekBonus::ExistAndVisible()) << "the reply shows it";
}

TEST_F(FirstWeekBonusTest, AGrantedStepPressesItsStampThenShowsWhatItHeld) {
    struct Case {
        std::uint8_t step;
        const char* effect;
        std::u16string text;
    };
    // The two cases differ in both effect and text: step 3 plays EF01027_1 and shows text 60084,
    // while step 7 plays EF01027_6 and shows text 60085. The suffix of the effect is not the step
    // number. The second pass also proves that a reply reopens a panel closed by its button.
    for (const Case& c : {Case{3, "EF01027_1", u"Text 60084"}, Case{7, "EF01027_6", u"Text 60085"}}) {
        SCOPED_TRACE(c.step);
        Reply(0, c.step);
        Loaded();
        // The step is stored as soon as the reply is handled, while the picture still shows one
        // stamp fewer: for step 3, two stamps and then three.
        EXPECT_EQ(GData::mFirstWeekBonusStep, c.step);
        // The stamps held show once the main picture is in, a frame or two after the panel.
        ASSERT_TRUE(t.stepUntil([&] { return Stamps() == c.step - 1; }, 5));
        EXPECT_FALSE(CloseWorks()) << "closing is off while the stamp is pressed";
        // A quarter of a second in, the new stamp is already on and its effect still plays. After
        // the further 1.5 seconds below, the effect is off and the info panel is up.
        t.stepFor(0.25);
        EXPECT_EQ(Stamps(), c.step);
        ASSERT_TRUE(Ui().activeSelf(kRoot + c.effect));
        const engine::Vec3 at = Ui().find(kRoot + c.effect)->transform().localPosition();
        // The step counts from one and the sprites from zero, hence the minus one.
        const engine::Vec3 stamp =
            Ui().find(kRoot + "G_Days/GetSprite" + std::to_string(c.step - 1))->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, stamp.x);
        EXPECT_FLOAT_EQ(at.y, stamp.y);
        EXPECT_FALSE(Ui().activeSelf(kRoot + "InfoFlame"));
        t.stepFor(1.5);
        EXPECT_FALSE(Ui().activeSelf(kRoot + c.effect));
        EXPECT_TRUE(Ui().activeSelf(kRoot + "InfoFlame"));
        EXPECT_EQ(Ui().plainText(kRoot + "InfoFlame/L_Info"), c.text);
        EXPECT_TRUE(CloseWorks());
        // The info panel has to be dismissed on its own first; the stamps stay until Close is
        // tapped.
        ASSERT_TRUE(Ui().tap(kRoot + "InfoFlame/B_Right"));
        t.step(2);
        EXPECT_FALSE(Ui().activeSelf(kRoot + "InfoFlame"));
        ASSERT_TRUE(Ui().tap(kRoot + "Close"));
        t.step(3);
    }
}

TEST_F(FirstWeekBonusTest, OtherAnswersShowTheStampsAndNothingNew) {
    struct Case {
        std::uint8_t result, step;
        int stamps;
    };
    // A refusal on step 4; a success that grants step 0, which has nothing to press.
    for (const Case c : {Case{1, 4, 4}, Case{0, 0, 0}, Case{2, 9, 7}}) {
        Reply(c.result, c.step);
        Loaded();
        t.stepFor(2.0);
        // The cast makes a failure print the step as a number, since a std::uint8_t is streamed as
        // a character.
        EXPECT_EQ(Stamps(), c.stamps) << static_cast<int>(c.step);
        EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
        EXPECT_FALSE(Ui().activeSelf(kRoot + "InfoFlame"));
        // Both windows go before the next pass, so a message box left from one answer cannot
        // satisfy the check for the next.
        UI_MsgBox::CloseAndDestroy();
        UI_FirstWeekBonus::CloseAndDestroy();
        t.step(3);
    }
}

TEST_F(FirstWeekBonusTest, ClosingWhileTheStampIsPressedStopsTheRoutine) {
    Reply(0, 2);
    Loaded();
    t.stepFor(0.3);
    // The handler is called directly because the button's collider is off while the stamp is
    // pressed.
    UI_FirstWeekBonus::Inst()->OnClickCloseBtn();
    // The wait outlasts the whole stamp sequence, giving a routine that was still running time to
    // act on the closed panel.
    t.stepFor(2.0);
    EXPECT_FALSE(UI_FirstWeekBonus::IsExist());
    // A cut-short reply changes nothing.
    Deliver(2, 13, wire::Writer().u8(0).u8(5));
    t.step(2);
    EXPECT_EQ(GData::mFirstWeekBonusStep, 2);
    EXPECT_FALSE(UI_FirstWeekBonus::IsExist());
}

}  // namespace FirstWeekBonusTest_cpp
