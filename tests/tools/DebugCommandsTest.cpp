/*
 * Drives the debug overlay through its buttons, its command line and its drawn page, and checks
 * the frames the client writes to a fake network. A test fills the texts, runs a command, steps
 * the engine so that the request goes out, and reads it with Sent, which returns each frame once.
 * GameMasterRoad closes the circle: it hands those frames to a GmRoad and delivers the replies to
 * the client's handlers. GData is static state shared by all tests, so the fixture resets it
 * before and after.
 */
#include "app/BattleConst.h"
#include "app/DLog.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeGui.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "net/handlers/QEVProtocol.h"
#include "stage/GStageAdvMgr.h"
#include "support/net/BagRoad.h"
#include "support/net/GameClockDriver.h"
#include "support/net/WireCodec.h"
#include "support/peers/GmRoad.h"
#include "tools/DebugGUI.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/QuickLoadingEff.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kHost = "gm.test";
constexpr std::uint16_t kPort = 5188;

// The overlay over a game connection on the fake network; what the client sent is read with the servers' codec.
class DebugCommands : public ::testing::Test {
protected:
    // The order counts: the store is reset before the socket is put in it, and the endpoint
    // accepts before the client connects. The closing Sent() discards what connecting and the
    // first step wrote, so a test begins with no requests pending. EXPECT is used because ASSERT
    // cannot stand in a constructor.
    DebugCommands() {
        GData::ResetStore();
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        socket = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
        GData::mQEVSocket = socket;
        t.net().endpoint(kHost, kPort).accept();
        socket->SocketConnect(kHost, kPort);
        EXPECT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
        overlay = engine::scene::createObject("Main")->addComponent<DebugGUI>();
        t.step();
        Sent();
    }
    // This body runs before the members are destroyed, so the store has dropped its pointer to the
    // socket by the time the engine goes.
    ~DebugCommands() override {
        GData::mQEVSocket = nullptr;
        GData::ResetStore();
    }

    // The requests written since the last call.
    std::vector<wire::ClientFrame> Sent() {
        // Each call cuts all the written bytes again from the start with a new cutter, then skips
        // the frames handed out before: with three frames cut and seen_ at 2, only the third is
        // returned. The cutter must have the client's own byte and key to read them.
        const Secrets& s = Secrets::Get();
        std::vector<wire::ClientFrame> all =
            wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
                .feed(t.net().endpoint(kHost, kPort).peer().written());
        std::vector<wire::ClientFrame> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // Sets all four texts, those left out to empty, so nothing typed for an earlier command
    // remains.
    void Texts(std::u16string a, std::u16string b = u"", std::u16string c = u"", std::u16string d = u"") {
        overlay->mPraIdStr = std::move(a);
        overlay->mPra1Str = std::move(b);
        overlay->mPra2Str = std::move(c);
        overlay->mPra3Str = std::move(d);
    }

    engine::testkit::TestEngine t;
    // Neither pointer owns its component; both belong to objects in the engine's scene and are
    // valid only while those exist.
    QEVProtocol* socket = nullptr;
    DebugGUI* overlay = nullptr;

private:
    // Frames already returned by Sent, counted from the start of the connection.
    std::size_t seen_ = 0;
};

struct Request {
    std::uint8_t main;
    std::uint8_t sub;
    std::vector<std::uint8_t> payload;
};

// The sizes are asserted because the loop indexes both lists. A mismatch ends this function only,
// so a caller's table goes on with its next case. An empty `want` demands that nothing was sent.
void ExpectSent(const std::vector<wire::ClientFrame>& sent, const std::vector<Request>& want) {
    ASSERT_EQ(sent.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].main, want[i].main);
        EXPECT_EQ(sent[i].sub, want[i].sub);
        EXPECT_EQ(sent[i].payload, want[i].payload);
        // A request without payload is signed "0" by the protocol.
        if (want[i].payload.empty()) {
            EXPECT_EQ(sent[i].signature, u"0");
        } else {
            EXPECT_TRUE(sent[i].signatureMatchesPayload);
        }
    }
}

TEST_F(DebugCommands, ButtonsSendTheirBytesOrNothing) {
    using W = wire::Writer;
    struct Case {
        const char* name;
        std::vector<std::u16string> texts;
        void (DebugGUI::*run)();
        std::vector<Request> want;
    };
    // Each expected request gives main, sub and payload. The payload is built field by field, so a
    // case checks the order and width of the fields as well as their values. An empty list means
    // the button must send nothing, which differs from {99, 24, {}}, a request without payload.
    const Case cases[] = {
        {"property 5, the largest int",
         {u"5", u"2147483647"},
         &DebugGUI::BtnSetPropertyClick,
         {{99, 3, W().u16(5).i32(2147483647).bytes()}}},
        {"property 104 has no value", {u"104", u"7"}, &DebugGUI::BtnSetPropertyClick, {{99, 3, W().u16(104).bytes()}}},
        {"property 111: nothing", {u"111", u"7"}, &DebugGUI::BtnSetPropertyClick, {}},
        {"9923: nothing", {u"9923", u"7"}, &DebugGUI::BtnSetPropertyClick, {}},
        {"9914 sends its byte twice",
         {u"9914", u"12", u"3"},
         &DebugGUI::BtnSetPropertyClick,
         {{99, 14, W().i32(12).u8(3).u8(3).bytes()}}},
        {"property 71",
         {u"71", u"1", u"2", u"3"},
         &DebugGUI::BtnSetPropertyClick,
         {{99, 3, W().u16(71).u16(1).u16(2).u16(3).u8(0).bytes()}}},
        {"property 9: byte then int",
         {u"9", u"4", u"500"},
         &DebugGUI::BtnSetPropertyClick,
         {{99, 3, W().u16(9).u8(4).i32(500).bytes()}}},
        {"a text that is no number reads 0",
         {u"6", u"lots"},
         &DebugGUI::BtnSetPropertyClick,
         {{99, 3, W().u16(6).i32(0).bytes()}}},
        {"9937", {u"9937", u"65535"}, &DebugGUI::BtnSetPropertyClick, {{99, 37, W().u16(65535).bytes()}}},
        {"9927", {u"9927"}, &DebugGUI::BtnSetPropertyClick, {{99, 27, {}}}},
        {"add card", {u"10001", u"1", u"1"}, &DebugGUI::BtnAddCardClick, {{99, 5, W().u16(10001).u8(1).u8(1).bytes()}}},
        {"add card, 256 is no byte", {u"10001", u"256", u"1"}, &DebugGUI::BtnAddCardClick, {}},
        {"del card",
         {u"1", u"2", u"300", u"3"},
         &DebugGUI::BtnDelCardClick,
         {{99, 7, W().u8(1).u8(2).u16(300).u8(3).bytes()}}},
        {"del card with an empty text", {u"1", u"2", u"", u"3"}, &DebugGUI::BtnDelCardClick, {}},
        {"enter stage as the game starts one",
         {u"1203"},
         &DebugGUI::BtnEnterStageClick,
         {{7, 6, W().text(u"").i32(1203).u32(0).u8(1).bytes()}}},
        {"enter stage without a number", {u"x"}, &DebugGUI::BtnEnterStageClick, {}},
        {"add package", {u"5", u"70000"}, &DebugGUI::BtnAddPackageClick, {{99, 30, W().u16(5).u32(70000).bytes()}}},
        {"add mail", {u"0", u"1"}, &DebugGUI::BtnAddMailClick, {}},
        {"set kizuna skips the second text",
         {u"7", u"8", u"9"},
         &DebugGUI::BtnSetKizunaClick,
         {{99, 8, W().u16(7).u16(9).bytes()}}},
        {"prepaid", {u"2", u"300"}, &DebugGUI::BtnPrepaid, {{99, 26, W().u8(2).u32(300).bytes()}}},
        {"register account", {}, &DebugGUI::BtnRegisterAccount, {{99, 9, W().u8(1).bytes()}}},
        {"clear register account", {}, &DebugGUI::BtnClearRegisterAccount, {{99, 9, W().u8(0).bytes()}}},
        {"common item",
         {u"4", u"2", u"-5", u"6"},
         &DebugGUI::BtnAddCommonItemClick,
         {{99, 1, W().u8(4).u8(2).i32(-5).i32(6).bytes()}}},
        {"god like", {}, &DebugGUI::BtnGodLike, {{99, 24, {}}}},
        {"over day", {}, &DebugGUI::BtnOverDay, {{99, 2, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> texts = c.texts;
        // A case names only the texts it needs; the rest become empty, so "god like" runs with all
        // four empty.
        texts.resize(4);
        Texts(texts[0], texts[1], texts[2], texts[3]);
        (overlay->*c.run)();
        t.step();
        ExpectSent(Sent(), c.want);
    }
}

// The first byte sent is the mission's place in its array, counted from one. 803 stands at index 2
// of the daily array, which gives 3; a search of the normal array would have found it at index 0
// and given 1.
TEST_F(DebugCommands, SetMissionSendsThePositionInItsKindsArray) {
    // Daily missions are 801 to 900; the same id in the normal array does not count.
    GData::mMissionAy[0].mID = 803;
    GData::mDailyMissionAy[0].mID = 801;
    GData::mDailyMissionAy[1].mID = 802;
    GData::mDailyMissionAy[2].mID = 803;
    Texts(u"803", u"40");
    overlay->BtnSetMission();
    t.step();
    ExpectSent(Sent(), {{99, 10, wire::Writer().u8(3).u16(803).i32(40).bytes()}});
    // This test puts neither id into an array, so there is no position to send and the command
    // stays silent.
    for (const char16_t* id : {u"809", u"1001"}) {
        Texts(id, u"40");
        overlay->BtnSetMission();
        t.step();
        EXPECT_TRUE(Sent().empty());
    }
}

// The stage has been cleared twice. Asking for progress 2 reaches that count: the request still
// goes out, but the client warns and keeps its own 1100 and 1. Progress 1 is below the count, so
// the second command moves the local stage to 1203.
TEST_F(DebugCommands, StoryProgressAtTheStagesClearCountWarnsAndChangesNothingLocally) {
    TStageData stage;
    stage.stageKind = 3;
    stage.clearTimes = 2;
    GData::mStageDic[1203] = stage;
    GData::mNowStoryStageID = 1100;
    GData::mNowStoryStageStat = 1;
    Texts(u"9920", u"1203", u"2");
    overlay->BtnSetPropertyClick();
    t.step();
    ExpectSent(Sent(), {{99, 20, wire::Writer().i32(1203).u8(2).bytes()}});
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "這關主線最多進度為2"));
    EXPECT_EQ(GData::mNowStoryStageID, 1100);
    EXPECT_EQ(GData::mNowStoryStageStat, 1);

    Texts(u"9920", u"1203", u"1");
    overlay->BtnSetPropertyClick();
    t.step();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(GData::mNowStoryStageID, 1203);
    EXPECT_EQ(GData::mNowStoryStageStat, 1);
}

TEST_F(DebugCommands, TheCommandLineFillsTheTextsAndPressesTheCommands) {
    using W = wire::Writer;
    struct Case {
        std::u16string line;
        std::vector<Request> want;
    };
    // Command names are matched with their case, so "Addcard" sends nothing, and neither does a
    // command short of a text it needs. One line may send several requests: showmethemoney sets
    // property 6 first and property 5 second, and the order is checked.
    const Case cases[] = {
        {u"addcard 10001 1 1", {{99, 5, W().u16(10001).u8(1).u8(1).bytes()}}},
        {u"addcard 10001 1", {}},
        {u"addcard  10001 1", {}},  // two spaces: an empty first text
        {u"Addcard 10001 1 1", {}},
        {u"showmethemoney", {{99, 3, W().u16(6).i32(99999).bytes()}, {99, 3, W().u16(5).i32(2147483647).bytes()}}},
        {u"set 33 7 0", {{99, 3, W().u16(33).u8(7).bytes()}}},
        {u"enterstage 1203", {{7, 6, W().text(u"").i32(1203).u32(0).u8(1).bytes()}}},
        {u"enterstage", {}},
        {u"gofloor 70001", {{99, 36, W().u16(70001 & 0xFFFF).bytes()}}},
        {u"openlvpresent", {{14, 5, {}}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.line));
        // Lets go of a wait an earlier case may have left, which could otherwise hold back this
        // case's request.
        socket->ForceStopWaitServer();
        overlay->mCmd = c.line;
        overlay->BtnCmdLineClick();
        t.step();
        ExpectSent(Sent(), c.want);
    }
    // Run again to look at the texts themselves: the second space makes an empty word, which
    // pushes 10001 from the first text into the second.
    overlay->mCmd = u"addcard  10001 1";
    overlay->BtnCmdLineClick();
    EXPECT_EQ(overlay->mPraIdStr, u"");
    EXPECT_EQ(overlay->mPra1Str, u"10001");
    EXPECT_EQ(overlay->mPra2Str, u"1");
    // Left by the gofloor case in the table. The client keeps the whole number, while the request
    // carries only its low 16 bits, 70001 - 65536 = 4465.
    EXPECT_EQ(GData::mNowInFinityFloor, 70001);
}

// Starting from 1, slow halves the scale each time, to 0.5 and then 0.25; haste doubles it back to
// 0.5 and timereset returns it to 1. No step is needed, since the scale changes within the click.
TEST_F(DebugCommands, TimeCommandsScaleGameTimeOnly) {
    engine::FrameClock& clock = engine::clock();
    for (const char16_t* cmd : {u"slow", u"slow"}) {
        overlay->mCmd = cmd;
        overlay->BtnCmdLineClick();
    }
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.25f);
    overlay->mCmd = u"haste";
    overlay->BtnCmdLineClick();
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.5f);
    overlay->mCmd = u"timereset";
    overlay->BtnCmdLineClick();
    EXPECT_FLOAT_EQ(clock.timeScale(), 1.0f);
}

// Goes through the drawn page instead of calling the button's method. The page gets a step to
// appear before its fields are filled, and the press is given two more to be taken up. The typed
// values must reach both the request and the overlay's own text.
TEST_F(DebugCommands, TheCommandPageRunsAButtonPressedInItsList) {
    overlay->SetUIMode(DebugGUIMode::GoldenFinger);
    t.step();
    engine::testkit::FakeGui::setField(0, u"10001");
    engine::testkit::FakeGui::setField(1, u"2");
    engine::testkit::FakeGui::setField(2, u"1");
    engine::testkit::FakeGui::press(u"Add Card");
    t.step(2);
    ExpectSent(Sent(), {{99, 5, wire::Writer().u16(10001).u8(2).u8(1).bytes()}});
    EXPECT_EQ(overlay->mPraIdStr, u"10001");
    const std::string tree = engine::testkit::FakeGui::dump();
    EXPECT_NE(tree.find("Button \"SetMission\""), std::string::npos) << tree;
}

// A class battle starts only with no battle screen, no loading indicator and no reply awaited; its start is kept
// for a resend as the class screen's is.
TEST_F(DebugCommands, ClassBattleStartsOnlyOutsideABattleALoadingAndAWait) {
    // The bench's connection is never greeted: its wait for the greeting is let go.
    socket->ForceStopWaitServer();
    // The last start goes out under these same values, so each refusal before it comes from the
    // obstacle being tested and not from the store.
    GData::mIsPvPClassOpen = 1;
    GData::mPvpData.classAP = 3;
    Texts(u"4242", u"1");
    const std::vector<std::uint8_t> start =
        wire::Writer().text(u"").i32(BattleConst::GOLDEN_FINGER).u32(4242).u8(1).bytes();
    UI_Battle::Inst();
    ASSERT_TRUE(UI_Battle::IsExist());
    overlay->BtnClassBattle();
    t.step();
    EXPECT_TRUE(Sent().empty()) << "the battle screen exists";
    UI_Battle::CloseAndDestroy();
    t.step(2);
    // Each obstacle must be gone before the next is set up; otherwise a silent button would not
    // show which of them stopped it.
    ASSERT_FALSE(UI_Battle::IsExist());
    QuickLoadingEff::LoadingStart(u"");
    ASSERT_TRUE(QuickLoadingEff::NowIsLoading());
    overlay->BtnClassBattle();
    t.step();
    EXPECT_TRUE(Sent().empty()) << "the loading indicator shows";
    QuickLoadingEff::LoadingEnd();
    t.step(2);
    ASSERT_FALSE(QuickLoadingEff::NowIsLoading());
    overlay->BtnClassBattle();
    t.step();
    ExpectSent(Sent(), {{8, 5, start}});
    // The start is held by the socket for a resend, and no reply has been delivered, so the next
    // press finds it still awaited.
    EXPECT_NE(socket->ReSendMsgData(), nullptr);
    overlay->BtnClassBattle();
    t.step();
    EXPECT_TRUE(Sent().empty()) << "the start is awaited";
}

// The game-master road's answers, read by the client's own handlers.
class GameMasterRoad : public DebugCommands {
protected:
    // Answers the requests not yet read by Sent, as if they came from `account`; a test that calls
    // Sent itself first leaves nothing to answer. Several commands may be gathered and answered in
    // one call, in the order they were sent.
    void Answer(const std::u16string& account) {
        for (const wire::ClientFrame& f : Sent()) {
            for (const peers::ServerPeer::Reply& r : road.Answer(account, f)) {
                std::vector<std::uint8_t> frame = wire::serverFrame(r.main, r.sub, r.payload);
                // The finished frame is scrambled as a whole, with the same byte Sent uses to read
                // the client's frames.
                wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
                t.net().endpoint(kHost, kPort).peer().deliver(frame);
            }
        }
        // Gives the client frames in which to receive the replies and run its handlers before the
        // test looks at the store.
        t.step(3);
    }
    // The step sends the request, so that a following Answer finds it.
    void Command(std::u16string cmd) {
        overlay->mCmd = std::move(cmd);
        overlay->BtnCmdLineClick();
        t.step();
    }
    peers::GmRoad road;
};

TEST_F(GameMasterRoad, APropertyItHoldsIsAnsweredAndTheClientTakesIt) {
    road.Change([](peers::GmRoad::State& s) { s = peers::GmRoad::Sample(); });
    Command(u"showmethemoney");
    Answer(u"gm");
    EXPECT_TRUE(road.Now().faults.empty());
    EXPECT_EQ(road.Now().intProperties.at(6), 99999);
    EXPECT_EQ(GData::mRoleData.freeMoney, 99999u);
    EXPECT_EQ(GData::mRoleData.gameCoin, 2147483647u);
    // A negative sum is no property's value: nothing answered, nothing changed.
    Command(u"set 6 -5 0");
    // The client does send the -5. It is the road that turns it down and records a fault, so the
    // value from the first command stays.
    Answer(u"gm");
    EXPECT_EQ(road.Now().faults.size(), 1u);
    EXPECT_EQ(GData::mRoleData.freeMoney, 99999u);

    // An account not marked game-master gets nothing of main 99, and nothing changes.
    Command(u"set 6 5 0");
    Answer(u"guest");
    // The same kind of command from an unmarked account is counted under `refused`, and property 6
    // keeps the 99999 it had.
    EXPECT_EQ(road.Now().refused.size(), 1u);
    EXPECT_EQ(road.Now().intProperties.at(6), 99999);
    EXPECT_EQ(GData::mRoleData.freeMoney, 99999u);
}

// The bag road and the client's store are given the same start by hand, 10 coins and a stack of
// three of item 10005 with serial 7, so that both sides can be compared after the replies. If the
// two starts are changed, change them together.
TEST_F(GameMasterRoad, CardsItemsAndCoinsGoThroughTheBagRoad) {
    peers::BagRoad bags;
    peers::LoginData d;
    d.role.coin = 10;
    d.itemBag.orders = {{{1, 10005, 7, 3}}};
    bags.Apply(u"gm", d);
    road.Change([](peers::GmRoad::State& s) { s = peers::GmRoad::Sample(); });
    road.Attach(bags);
    GData::mRoleData.gameCoin = 10;
    TItemData held;
    held.ItemId = 10005;
    held.SN = 7;
    held.ItemCount = 3;
    held.BagOrder = 1;
    held.BagIndex = 1;
    held.Index = 1001;
    GData::PlayerItemBag.push_back(held);

    Command(u"addcard 10001 5 2");
    Command(u"additem 10005 4");
    Command(u"additem 10007 2");
    // This sets the coins and does not add to them: both sides must end at 777, not 787.
    Command(u"set 5 777 0");
    Answer(u"gm");
    const peers::BagRoad::Bags after = *bags.Of(u"gm");
    // The three subs together must account for the four commands above.
    EXPECT_EQ(bags.Count(99, 5, true) + bags.Count(99, 6, true) + bags.Count(99, 3, true), 4);
    ASSERT_EQ(after.characters.orders.at(0).size(), 1u);
    EXPECT_EQ(after.coins, 777u);
    ASSERT_EQ(GData::PlayerCharacterBag.size(), 1u);
    EXPECT_EQ(GData::PlayerCharacterBag[0].CardID, 10001);
    EXPECT_EQ(GData::PlayerCharacterBag[0].Level, 5);
    EXPECT_EQ(GData::PlayerCharacterBag[0].Rank, 2);
    EXPECT_EQ(GData::mRoleData.gameCoin, 777u);
    // A held stack grows; a new item takes the next free place.
    ASSERT_EQ(after.items.orders.at(0).size(), 2u);
    // Three held and four added.
    EXPECT_EQ(after.items.orders[0][0].count, 7);
    std::vector<std::pair<std::int32_t, std::uint16_t>> items;
    // Reduced to id and count, in bag order, so the comparison also shows that the new item comes
    // after the held stack.
    for (const TItemData& item : GData::PlayerItemBag) items.emplace_back(item.ItemId, item.ItemCount);
    EXPECT_EQ(items, (std::vector<std::pair<std::int32_t, std::uint16_t>>{{10005, 7}, {10007, 2}}));
}

// The road keeps the progress between calls, and Apply writes it into a login's data. Both login
// records here start fresh, so a 205 found in one can only have come from the road.
TEST_F(GameMasterRoad, StoryProgressIsKeptForTheNextLogin) {
    road.Change([](peers::GmRoad::State& s) { s = peers::GmRoad::Sample(); });
    Texts(u"9920", u"205", u"1");
    overlay->BtnSetPropertyClick();
    t.step();
    Answer(u"gm");
    peers::LoginData d;
    road.Apply(u"gm", d);
    EXPECT_EQ(d.nowStoryStage, 205);
    EXPECT_EQ(d.nowStoryStat, 1);
    // Not a story stage: nothing kept.
    Texts(u"9920", u"100001", u"2");
    overlay->BtnSetPropertyClick();
    t.step();
    Answer(u"gm");
    peers::LoginData again;
    road.Apply(u"gm", again);
    // The refused 100001 has not overwritten the earlier stage.
    EXPECT_EQ(again.nowStoryStage, 205);
}

}  // namespace
