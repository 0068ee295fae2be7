// The roulette page on its layout against the roulette road's replies: the page opened by the enter reply, the
// start button by the counters, the countdown, the lobby on show and hide, a spin through the start button to the
// acknowledged prize on both wheels, the refusals, a ticket's confirmation, the held values, a many-prize result,
// the ticker's slide and the prize list; with captures.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiReach.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "support/peers/RouletteRoad.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/shop/UI_RotaryReward.h"
#include "ui/shop/UI_RotaryTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UI_RotaryTableTest_cpp {

using Road = peers::RouletteRoad;
using RT = UI_RotaryTable;

// Every lookup of the scripted game server uses this host and port pair. Accept, connect, deliver
// and read must name the same endpoint, or a reply would go to a peer the client never connected
// to.
constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5174;

// Fixture with two server connections: `socket` carries the roulette's own messages, `link`
// carries the lobby traffic. Nothing is answered by itself. A test sends a reply by hand with
// Deliver, or lets `road` work one out from the client's written request with Answer.
class UI_RotaryTableTest : public ui_test::ScreenCaptureTest {
protected:
    UI_RotaryTableTest() : link(t) {}
    void SetUp() override {
        // The page and store state lives in statics that outlast a test, so it is cleared before
        // anything is opened. The store is reset before the sample tables are loaded, since the
        // reverse order would wipe them.
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        ui_test::InstallLayouts(t);
        UI_MainBottom::ResetPageState();
        UI_LuckyBag::ResetData();
        UI_Meet::mMeetCount = 0;
        RT::mItemInfo.clear();
        RT::mEventId = 0;
        RT::mTicketNum = 0;
        GData::mRotaryBroadcastStr.clear();
        GData::PlayerCharacterBagCountMax = GData::PlayerWeaponBagCountMax = GData::PlayerEquipmentBagCountMax = 50;
        ASSERT_TRUE(link.Connect());
        socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
        // The endpoint is set to accept before the client connects, and the connection is then
        // awaited for at most 20 steps, because it completes while the engine is stepped and not
        // inside SocketConnect.
        t.net().endpoint(kHost, kPort).accept();
        socket->SocketConnect(kHost, kPort);
        ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
        // The greeting, without the log-in it starts: this player is in already.
        Deliver(1, 1, {});
        // Ends the wait that may follow the greeting. A page opens only while no reply is awaited,
        // so a wait left here would hold up the first Open.
        socket->ForceStopWaitServer();
    }
    // Pages are closed first and given three steps to go away. Only then are the statics and the
    // store behind them reset, so that no open page runs against emptied tables.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_LuckyBag::CloseAndDestroy();
        UI_Meet::CloseAndDestroy();
        UI_RotaryReward::CloseAndDestroy();
        RT::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(3);
        UI_MainBottom::ResetPageState();
        UI_LuckyBag::ResetData();
        RT::mItemInfo.clear();
        GData::ResetStore();
        net_test::ResetNetState();
    }

    // Sends one server message through the real receive path: framed, scrambled with the command
    // byte, put on the peer. The two steps let the client read and handle it, so callers can check
    // the effects straight after the call.
    void Deliver(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, payload);
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        t.step(2);
    }
    // Returns the payloads of all matching client messages, oldest first. Each call cuts the
    // peer's whole written stream again with a new cutter, so the result only grows during a test.
    // Callers therefore note the size before an action and compare it afterwards, or read back()
    // for the latest request.
    std::vector<std::vector<std::uint8_t>> Sent(int main, int sub) {
        const Secrets& s = Secrets::Get();
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& f : wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
                                 .feed(t.net().endpoint(kHost, kPort).peer().written()))
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }
    // The bottom bar asks for the gacha hints (14,1) when it first shows, and a page opens only once no reply is
    // awaited: answered with zeros, read in the next frame.
    void AnswerHints() {
        // Does nothing unless exactly this reply is awaited, so it can be called on each check of
        // a stepUntil condition. It does not step the engine itself, because it runs inside that
        // stepping.
        if (!socket->IsWaitServer() || socket->WaitMainKind() != 14 || socket->WaitSubKind() != 1) return;
        std::vector<std::uint8_t> frame = wire::serverFrame(14, 1, std::vector<std::uint8_t>(15, 0));
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
    }
    // The road's answer to the last request (main, sub) the client wrote, handed to the client.
    bool Answer(int main, int sub) {
        const auto asked = Sent(main, sub);
        if (asked.empty()) return false;
        wire::ClientFrame frame;
        frame.main = static_cast<std::uint8_t>(main);
        frame.sub = static_cast<std::uint8_t>(sub);
        frame.payload = asked.back();
        const auto replies = road.Answer(frame);
        if (!replies) return false;
        for (const auto& r : *replies) Deliver(r.main, r.sub, r.payload);
        // A state reply (sub 22) ends here. After any other reply, a state request that came out
        // of it is answered too. This split keeps Answer and AnswerPendingEnter, which call each
        // other, from recursing further.
        return sub == 22 || AnswerPendingEnter();
    }
    // A won spin's counters ask for the state at once: the road answers.
    bool AnswerPendingEnter() {
        if (socket->IsWaitServer() && socket->WaitMainKind() == 14 && socket->WaitSubKind() == 22)
            return Answer(14, 22);
        return true;
    }

    // The page opened by the road's enter reply (or refreshed by it when it shows), idle once its task has run.
    RT& Open(const Road::State& state) {
        road.Change([&](Road::State& s) { s = state; });
        // A page that is already open keeps its list of played sounds. Clearing it makes Sounds
        // count from this opening, which matters to tests that call Open in a loop.
        if (RT::ExistAndVisible()) RT::Inst()->mPlayedSounds.clear();
        // Marks the state request as asked although the client wrote none, so that the reply below
        // arrives as an awaited one.
        socket->NoteAsked(14, 22);
        Deliver(14, 22, Road::Enter(state));
        // The hints request can come at any point while the page loads, so it is looked for on
        // each check. IsExist is tested before Inst is used.
        EXPECT_TRUE(t.stepUntil(
            [&] {
                AnswerHints();
                return RT::IsExist() && RT::Inst()->IsLoaded();
            },
            300));
        EXPECT_TRUE(t.stepUntil([] { return !RT::Inst()->IsLockBtn(); }, 200)) << "the opening unlocks";
        t.step(2);
        return *RT::Inst();
    }
    // Built anew on each call, because it is rooted in the current page object, which a test may
    // close and open again. The page must exist.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &RT::Inst()->object()); }
    bool Active(const std::string& path) { return Ui().active("UI_RotaryTable/" + path); }
    bool Tap(const std::string& path) { return Ui().tap("UI_RotaryTable/" + path); }
    std::string StartSprite() {
        return Ui().find("UI_RotaryTable/Table/B_Start/S_Status")->getComponent<engine::Sprite>()->spriteName();
    }
    std::u16string CountText() {
        return Ui().find("UI_RotaryTable/Table/B_Start/L_Count")->getComponent<engine::Label>()->text();
    }
    // Counts how often a sound was played since the page's list was last cleared, so a check for 1
    // also catches a sound played twice.
    int Sounds(std::int32_t id) {
        const auto& s = RT::Inst()->mPlayedSounds;
        return static_cast<int>(std::count(s.begin(), s.end(), id));
    }
    // Gives 0 when no box is shown, which lets a table of cases write 0 for "no message".
    std::int32_t Box() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().strID : 0;
    }
    // A tap on the start button up to the stopped wheel (its stop task started).
    void SpinToStop() {
        ASSERT_TRUE(Tap("Table/B_Start"));
        t.step(2);
        ASSERT_TRUE(Answer(14, 23));
        ASSERT_TRUE(RT::Inst()->Motion().IsMoving());
        ASSERT_TRUE(t.stepUntil([] { return !RT::Inst()->Motion().IsMoving(); }, 1000));
    }
    void Shot(const char* name) { EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, name)); }

    // `link` stands for the second server, where the page announces joining and leaving the lobby.
    // `road` keeps its state for the whole test, and Open replaces it.
    peers::SecondServerLink link;
    QEVProtocol* socket = nullptr;
    Road road;
};

TEST_F(UI_RotaryTableTest, TheEnterReplyOpensThePageWhichJoinsTheLobbyAndTheStartButtonFollowsTheCounters) {
    RT& wheel = Open(Road::Sample());
    EXPECT_EQ(RT::mEventId, 1);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::ROLLET);
    // The lobby message has a one-byte payload: 1 on showing, and 0 once the page is closed at the
    // end of this test.
    EXPECT_EQ(link.Requests(130, 1), (std::vector<std::vector<std::uint8_t>>{{1}}));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(wheel.ShownCard(k), nullptr);
        EXPECT_TRUE(wheel.ShownCard(k)->activeSelf());
    }
    EXPECT_FALSE(Active("Table/B_Bonus")) << "the standard wheel has no bonus";
    Shot("roulette_idle");

    struct Case {
        std::uint8_t current, total;
        std::uint32_t next;
        const char* sprite;
        bool label, touchable;
        std::u16string text;
    };
    // With 1 of 3 spins used the label shows the 2 left. With 600 seconds to wait a fraction has
    // already passed, so the whole seconds left are 599, shown as 9:59. With 3 of 3 used there is
    // no label and no press.
    for (const Case& c : std::vector<Case>{{1, 3, 0, "UIw_67", true, true, u"2/3"},
                                           {1, 3, 600, "UIw_68", true, false, u"9:59"},
                                           {3, 3, 0, "UIw_69", false, false, u""}}) {
        SCOPED_TRACE(c.sprite);
        // A copy with new counters is sent to the page, while the road keeps its own state. The
        // road's answer to the spin below therefore does not depend on the counters of this case.
        Road::State s = road.Now();
        s.current = c.current;
        s.total = c.total;
        s.nextSeconds = c.next;
        Deliver(14, 22, Road::Enter(s));
        ASSERT_TRUE(t.stepUntil([] { return !RT::Inst()->IsLockBtn(); }, 100)) << "the refresh unlocks";
        t.step(2);
        EXPECT_EQ(StartSprite(), c.sprite);
        EXPECT_EQ(Active("Table/B_Start/L_Count"), c.label);
        if (c.label) {
            EXPECT_EQ(CountText(), c.text);
        }
        const std::size_t spins = Sent(14, 23).size();
        engine::SceneObject* start = Ui().find("UI_RotaryTable/Table/B_Start");
        // Asks whether a press would reach the button, so the blocked cases are checked without
        // tapping it.
        EXPECT_EQ(engine::widgets::pressPoint(*start).reach == engine::widgets::Reach::Pressable, c.touchable);
        if (c.touchable) {
            ASSERT_TRUE(Tap("Table/B_Start"));
        }
        t.step(2);
        EXPECT_EQ(Sent(14, 23).size(), spins + (c.touchable ? 1u : 0u));
        if (c.touchable) {
            ASSERT_TRUE(Answer(14, 23));
        }
        // The spin has to stop and its task has to finish before the prize can be dismissed.
        // Otherwise the next case would start with the previous spin still being presented.
        ASSERT_TRUE(t.stepUntil([] { return !RT::Inst()->Motion().IsMoving(); }, 1000));
        ASSERT_TRUE(t.stepUntil([] { return RT::Inst()->IsLoaded() && !RT::Inst()->IsScreenTaskRunning(); }, 200));
        if (c.touchable) {
            ASSERT_TRUE(Tap("InfoFrame/Prize/ClickArea"));
        }
        t.step(2);
    }

    RT::CloseAndDestroy();
    t.step(2);
    EXPECT_EQ(link.Requests(130, 1), (std::vector<std::vector<std::uint8_t>>{{1}, {0}})) << "left on hiding";
}

TEST_F(UI_RotaryTableTest, TheCountdownShowsWholeSecondsAndAsksForTheStateOnceAtItsEnd) {
    Road::State s = Road::Sample();
    s.current = 1;
    s.nextSeconds = 66;
    Open(s);
    // Moves the time mark back instead of waiting. The page counts 66 seconds from this mark, so
    // 0.1 s gone leaves 65.9, and the whole seconds give 1:05.
    GData::mSecondsFromGameStart = GFunction::GetRealTimeTotalSecs() - 0.1;
    t.step(1);
    EXPECT_EQ(CountText(), u"1:05") << "65.9 s left";
    // Within the same whole second the label is left as it is (a mark set on it stays); the next second writes it.
    engine::Label* count = Ui().find("UI_RotaryTable/Table/B_Start/L_Count")->getComponent<engine::Label>();
    count->setText(u"mark");
    GData::mSecondsFromGameStart = GFunction::GetRealTimeTotalSecs() - 0.8;
    t.step(2);
    EXPECT_EQ(CountText(), u"mark") << "65.2 s left: not formatted again";
    GData::mSecondsFromGameStart = GFunction::GetRealTimeTotalSecs() - 1.1;
    t.step(1);
    EXPECT_EQ(CountText(), u"1:04") << "64.9 s left";
    const std::size_t asked = Sent(14, 22).size();
    // Now 67 of the 66 seconds are gone, so the countdown is past its end in each of the three
    // frames stepped. Only the first may send a request, since the others find its reply still
    // awaited.
    GData::mSecondsFromGameStart = GFunction::GetRealTimeTotalSecs() - 67.0;
    t.step(3);
    EXPECT_EQ(Sent(14, 22).size(), asked + 1) << "once, while its wait runs";
    ASSERT_TRUE(Answer(14, 22));
    t.step(3);
    EXPECT_EQ(Sent(14, 22).size(), asked + 1);
}

// Standard wheel: entry k stops on slot k with the normal-prize effect; event wheel: entry 0 on slot 7 with the
// first prize's effect and sound, entry 4 on slot 0 with the normal one.
TEST_F(UI_RotaryTableTest, ASpinTurnsOntoTheWonSlotPresentsThePrizeAndItsAcknowledgeAsksForTheState) {
    struct Case {
        bool eventWheel;
        std::size_t entry;
        int slot;
        const char* effect;
        std::int32_t sound;
    };
    for (const Case& c : std::vector<Case>{
             {false, 6, 6, "EffNormal", 104}, {true, 0, 7, "EffFirst", 402}, {true, 4, 0, "EffNormal", 104}}) {
        SCOPED_TRACE(c.slot);
        Road::State s = c.eventWheel ? Road::SampleEvent() : Road::Sample();
        // Fixes the entry the road draws and removes planned refusals, so each case has one known
        // result.
        s.wins = {c.entry};
        s.refuseOn.clear();
        // From the second case on the page is already open, so this refreshes it and may change it
        // from the standard to the event wheel.
        RT& wheel = Open(s);
        EXPECT_EQ(Active("Table/B_Bonus"), c.eventWheel);
        // The coin value the bars start from. It must still be shown after the two updates below,
        // until the prize is acknowledged.
        GData::mRoleData.gameCoin = 100;
        ASSERT_TRUE(Tap("Table/B_Start"));
        t.step(2);
        ASSERT_FALSE(Sent(14, 23).empty());
        // The request is the event id as 16 bits, followed by one byte of 1.
        ASSERT_EQ(Sent(14, 23).back(), (wire::Writer().u16(s.eventId).u8(1).bytes()));
        EXPECT_TRUE(wheel.IsInRotaryProcess);
        ASSERT_TRUE(Answer(14, 23));
        // Two updates arrive while the wheel turns. With different values the test can tell that
        // the last one is shown in the end, not the first or a sum.
        GUIUpdate::UpdateCoin(900, false);
        GUIUpdate::UpdateCoin(950, false);
        t.step(20);
        if (!c.eventWheel) Shot("roulette_spinning");
        ASSERT_TRUE(t.stepUntil([&] { return !wheel.Motion().IsMoving(); }, 1000));
        EXPECT_EQ(wheel.GetRolletIndex(), c.slot);
        // Eight slots take 45 degrees each, so slot 6 is under the pointer at -270 degrees: -270 +
        // 45 * 6 = 0. The remainder drops full turns and lies between -180 and 180. The tolerance
        // of about 20 stays below half a slot, 22.5, so a neighbouring slot would fail.
        const float rest = wheel.Motion().mCurrentRotation_Z + 45.0f * static_cast<float>(c.slot);
        EXPECT_NEAR(std::remainder(rest, 360.0f), 0.0f, 20.01f) << "the slot under the pointer";
        t.step(2);
        EXPECT_TRUE(Active(c.effect));
        EXPECT_EQ(Sounds(c.sound), 1);
        // The order of the presentation: the effect and its sound come first with the prize panel
        // still hidden, and a little over a second later the panel has replaced the effect.
        EXPECT_FALSE(Active("InfoFrame/Prize"));
        t.stepFor(1.1);
        EXPECT_FALSE(Active(c.effect));
        EXPECT_EQ(Sounds(8), 1);
        ASSERT_TRUE(Active("InfoFrame/Prize"));
        EXPECT_EQ(GData::mRoleData.gameCoin, 950u) << "the store holds the server's";
        EXPECT_EQ(GUIUpdate::ShownCoin(), 100u) << "the bars show it from the acknowledge on";
        if (!c.eventWheel) Shot("roulette_stopped_prize");
        // Counted before the tap, so that the extra state request found below must come after the
        // acknowledge.
        const std::size_t asked = Sent(14, 22).size();
        ASSERT_TRUE(Tap("InfoFrame/Prize/ClickArea"));
        t.step(3);
        EXPECT_FALSE(wheel.IsInRotaryProcess);
        EXPECT_EQ(GUIUpdate::ShownCoin(), 950u) << "the last value wins";
        EXPECT_EQ(UI_Meet::mMeetCount, 1);
        ASSERT_EQ(UI_Meet::mMeetItems.size(), 1u);
        EXPECT_FALSE(Active("InfoFrame"));
        ASSERT_TRUE(t.stepUntil([&] { return Sent(14, 22).size() == asked + 1; }, 100)) << "after the presentation";
        ASSERT_TRUE(Answer(14, 22));
        EXPECT_TRUE(t.stepUntil([&] { return !wheel.IsLockBtn(); }, 100));
        EXPECT_FLOAT_EQ(wheel.Motion().mCurrentRotation_Z, 0.0f) << "the refresh turns the wheel back";
        // Set back so that the check for exactly one meeting holds in the next case too.
        UI_Meet::mMeetCount = 0;
    }
}

// Each way a spin can fail must leave the page ready for another one, so the cases run one after
// the other on the same page without reopening it.
TEST_F(UI_RotaryTableTest, RefusalsAndPrizesOffTheWheelEndTheSpinWithoutADeadEnd) {
    struct Case {
        std::uint8_t result;
        std::int32_t box;
        bool asksState;
    };
    RT& wheel = Open(Road::Sample());
    for (const Case& c :
         std::vector<Case>{{1, 60120, false}, {2, 60119, true}, {3, 60129, false}, {4, 60136, false}, {9, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Most refusals bring no new state, so the used-spin counter is put back by hand to give
        // the next tap a free spin.
        GData::mRoleData.RotaryCountCurrent = 0;
        ASSERT_FALSE(wheel.IsLockBtn());
        ASSERT_TRUE(Tap("Table/B_Start"));
        t.step(2);
        const std::size_t asked = Sent(14, 22).size();
        // Delivered directly and not through the road, which sets the result code without touching
        // the road's own draws.
        Deliver(14, 23, Road::Refused(c.result));
        EXPECT_FALSE(wheel.IsInRotaryProcess);
        EXPECT_FALSE(wheel.Motion().IsMoving());
        // Result 9 has no message of its own: no box appears, yet the spin still ends and the
        // button unlocks.
        EXPECT_EQ(Box(), c.box);
        if (c.box != 0) {
            ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
            t.step(2);
        }
        // Of these codes only 2 makes the client ask for the state again. The request must be
        // answered, as the page is then locked until the refresh has run.
        EXPECT_EQ(Sent(14, 22).size(), asked + (c.asksState ? 1u : 0u));
        if (c.asksState) {
            ASSERT_TRUE(Answer(14, 22));
            ASSERT_TRUE(t.stepUntil([&] { return !wheel.IsLockBtn(); }, 100));
        }
        EXPECT_FALSE(wheel.IsLockBtn());
        EXPECT_TRUE(Active("Table/B_Start"));
    }
    // A prize of another event, and one of this event that the wheel does not list.
    for (const Road::Slot prize : {Road::Slot{4, 101}, Road::Slot{5, 1}}) {
        ASSERT_TRUE(Tap("Table/B_Start"));
        t.step(2);
        Deliver(14, 23, Road::Won(road.Now(), {prize}, 0));
        EXPECT_FALSE(wheel.IsInRotaryProcess);
        EXPECT_FALSE(wheel.Motion().IsMoving());
        // Checked straight after the reply, before any refresh, so the unlocking cannot be the
        // work of the state reply answered below.
        EXPECT_FALSE(wheel.IsLockBtn()) << "the wheel is unlocked as it was";
        ASSERT_TRUE(AnswerPendingEnter());
        // The second prize needs an idle page, so both the lock and the running task must be over
        // before the next tap.
        ASSERT_TRUE(t.stepUntil([&] { return !wheel.IsLockBtn() && !wheel.IsScreenTaskRunning(); }, 100));
    }
}

TEST_F(UI_RotaryTableTest, WithoutAFreeSpinATicketIsConfirmedAndWithoutEitherTheButtonComesBack) {
    Road::State s = Road::Sample();
    s.current = 3;
    s.tickets = 1;
    RT& wheel = Open(s);
    // Called directly instead of tapping the button, so the choice between free spin, ticket and
    // nothing is tested whether or not the button can be pressed with 3 of 3 spins used.
    wheel.OnStartRotaryEvent();
    t.step(2);
    ASSERT_TRUE(Active("InfoFrame/Confirm"));
    EXPECT_EQ(Ui().find("UI_RotaryTable/InfoFrame/Confirm/L_Msg")->getComponent<engine::Label>()->text(),
              u"Spin with 1 ticket?");
    EXPECT_FALSE(Active("InfoFrame/Confirm/L_Tip"));
    ASSERT_TRUE(Tap("InfoFrame/Confirm/B_Cancel"));
    t.step(2);
    // Cancelling sends nothing and releases the lock, which is what lets the second attempt below
    // open the same question again.
    EXPECT_TRUE(Sent(14, 23).empty());
    EXPECT_FALSE(wheel.IsLockBtn());
    wheel.OnStartRotaryEvent();
    t.step(2);
    ASSERT_TRUE(Tap("InfoFrame/Confirm/B_OK"));
    t.step(2);
    EXPECT_EQ(Sent(14, 23).size(), 1u);
    EXPECT_FALSE(Active("InfoFrame"));
    // A refusal ends this spin without a prize to present. Its message box is closed so that the
    // last part starts from an idle page.
    Deliver(14, 23, Road::Refused(3));
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    t.step(2);

    // Changes the page's own ticket count, with no reply from the server. The number of spin
    // requests must stay at the 1 sent above.
    RT::mTicketNum = 0;
    wheel.OnStartRotaryEvent();
    t.step(2);
    EXPECT_EQ(Sent(14, 23).size(), 1u) << "nothing to spin with";
    EXPECT_FALSE(Active("InfoFrame"));
    EXPECT_FALSE(wheel.IsLockBtn());
    EXPECT_TRUE(Active("Table/B_Start"));
}

TEST_F(UI_RotaryTableTest, SeveralPrizesOpenAsOnePackageWhoseCloseAcknowledgesThemAll) {
    RT& wheel = Open(Road::Sample());
    ASSERT_TRUE(Tap("Table/B_Start"));
    t.step(2);
    const auto& slots = road.Now().slots;
    // Three prizes have no single slot to stop on, so the client goes straight to presenting them
    // and leaves the wheel at rest.
    Deliver(14, 23, Road::Won(road.Now(), {slots[0], slots[5], slots[2]}, 1));
    EXPECT_FALSE(wheel.Motion().IsMoving()) << "the wheel does not turn";
    EXPECT_EQ(Sounds(425), 1);
    EXPECT_EQ(Box(), 60134) << "a lucky bag among them";
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    // The package page comes only after the message is confirmed and a short delay, and it has to
    // load before its list can be read.
    t.stepFor(1.1);
    ASSERT_TRUE(t.stepUntil([] { return UI_LuckyBag::IsExist() && UI_LuckyBag::Inst()->IsLoaded(); }, 300));
    // The page lists 10 entries for this result, while the prizes passed on at the end are 3. The
    // two counts are not interchangeable.
    EXPECT_EQ(UI_LuckyBag::Inst()->CurDisplayItemList().size(), 10u);
    EXPECT_TRUE(wheel.IsInRotaryProcess);
    // Closing the package takes the place of the tap on the prize panel: until then the spin
    // counts as running, and afterwards all three prizes are handed on together.
    UI_LuckyBag::CloseAndDestroy();
    t.step(3);
    EXPECT_FALSE(wheel.IsInRotaryProcess);
    EXPECT_EQ(UI_Meet::mMeetItems.size(), 3u);
}

TEST_F(UI_RotaryTableTest, TheTickerSlidesTheLatestAnnouncementByItsWidth) {
    struct Case {
        float width, x, duration;
    };
    // Widths 300 and 700 give the same slide, so short text shares a minimum. From 700 to 1000 the
    // target moves 300 further left and the slide takes 1.8 s longer, which is 0.006 s per unit of
    // width.
    for (const Case& c : std::vector<Case>{{700, -355, 11.73f}, {300, -355, 11.73f}, {1000, -655, 13.53f}}) {
        const RT::TickerSlide slide = RT::TickerSlideFor(c.width);
        EXPECT_FLOAT_EQ(slide.x, c.x);
        EXPECT_NEAR(slide.duration, c.duration, 1e-4);
    }
    // The lobby's announcement of another player's prize reaches the ticker while the page shows.
    Open(Road::Sample());
    // Comes over the lobby connection, not the game socket. The text is stored at once, but the
    // label is checked only after 5.2 s, when the ticker has taken it up.
    link.Deliver(130, 1, Road::Announcement(u"Rival", {5, 104}));
    EXPECT_FALSE(GData::mRotaryBroadcastStr.empty());
    t.stepFor(5.2);
    const auto* label = Ui().find("UI_RotaryTable/Table/Ticker/L_Ticker")->getComponent<engine::Label>();
    EXPECT_NE(label->text().find(u"Rival"), std::u16string::npos);
}

TEST_F(UI_RotaryTableTest, ThePrizeListGroupsTheEventsPrizesEachTitleBelowThePreviousGroup) {
    // Event 0 has to stay last, because its branch leaves the loop. TearDown then closes the list
    // it left open.
    for (const std::uint16_t eventId : {1, 2, 0}) {
        SCOPED_TRACE(eventId);
        // The event is set before the page is shown, since the rows are built for it. Each pass
        // closes the page at its end, so the next event builds its own rows.
        UI_RotaryReward::SetEventId(eventId);
        UI_RotaryReward::Inst()->Show(true);
        ASSERT_TRUE(t.stepUntil([] { return UI_RotaryReward::IsExist() && UI_RotaryReward::Inst()->IsLoaded(); }, 300));
        t.step(3);
        const UI_RotaryReward& list = *UI_RotaryReward::Inst();
        const auto& rows = list.Rows();
        if (eventId == 0) {
            EXPECT_TRUE(rows.empty());
            EXPECT_FALSE(engine::testkit::UiDriver(t, &list.object()).active("UI_RotaryReward/List"));
            break;
        }
        // Event 1: one title over its 8 wheel prizes and the sample's row of group 5; event 2: titles 1 to 4 over
        // 1, 1, 2 and 4 wheel prizes and the sample's row of each group. The rows of the other events in the same
        // groups are left out.
        const std::vector<int> perGroup = eventId == 1 ? std::vector<int>{9} : std::vector<int>{2, 2, 3, 5};
        int prizes = 0;
        for (int n : perGroup) prizes += n;
        // One title row per group plus the prizes: 1 + 9 = 10 rows for event 1, and 4 + 12 = 16
        // for event 2.
        ASSERT_EQ(rows.size(), perGroup.size() + static_cast<std::size_t>(prizes));
        // Index of the current group's title. For event 2 it takes the values 0, 3, 6 and 10 and
        // ends at 16, the number of rows.
        std::size_t at = 0;
        for (std::size_t g = 0; g < perGroup.size(); ++g) {
            const auto& title = rows[at];
            ASSERT_TRUE(title.isTitle);
            const auto* outline = FindUnder<engine::Sprite>(title.object.get(), "S_Outline");
            const UI_RotaryReward::TitleLook look = UI_RotaryReward::TitleOf(title.groupID);
            EXPECT_EQ(outline->spriteName(), look.sprite);
            EXPECT_EQ(outline->width(), look.width);
            // The first title sits at the panel's start. A later one is placed from the last prize
            // of the group before it, with the gap used between two prizes.
            const engine::Vec3 titleAt = g == 0 ? list.PanelStart() : rows[at - 1].position + list.GapRewardToReward();
            EXPECT_EQ(title.position, titleAt);
            for (int k = 1; k <= perGroup[g]; ++k) {
                const auto& prize = rows[at + static_cast<std::size_t>(k)];
                ASSERT_FALSE(prize.isTitle);
                // Each prize is placed from the row above it. Only the first of a group follows a
                // title and so uses the other gap.
                EXPECT_EQ(prize.position,
                          rows[at + k - 1].position + (k == 1 ? list.GapTitleToReward() : list.GapRewardToReward()));
                // The dividing line is shown under each prize but the last of its group.
                EXPECT_EQ(FindUnder(prize.object.get(), "Line")->activeSelf(), k < perGroup[g]);
            }
            at += static_cast<std::size_t>(perGroup[g]) + 1;
        }
        t.step(10);
        Shot(eventId == 1 ? "roulette_prize_list" : "roulette_prize_list_event");
        UI_RotaryReward::CloseAndDestroy();
        t.step(3);
    }
}

}  // namespace UI_RotaryTableTest_cpp
