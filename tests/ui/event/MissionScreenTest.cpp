// The mission screen on its layout and over the game connection: the ten seconds between list requests, the rows
// of each tab and their order, the styles of finished and open rows, the bag check before a claim, one claim per
// tap lock, and the claim-all that sends one claim after each reply.

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "rules/GMissionMgr.h"
#include "ui/battle/UI_Result.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MissionHint.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MissionScreenTest_cpp {

// Like the row paths built from it, this ends in a slash, and tests append child names directly.
const std::string kRoot = "UI Root (2D)/Camera/UI_Mission/UI_Mission/";

// A mission whose condition is counted by the server (kind 3, kill a mob type) up to `target`, with a coin prize.
TMissionData Row(std::uint16_t id, std::uint32_t target) {
    TMissionData row;
    row.ID = id;
    row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::KillMobType);
    // The second parameter is the target. SetUp uses 5 for all missions, so a held progress of 5
    // or more counts as finished.
    row.Condition.Pras = {0, target};
    row.PrizeAy[0].itemKind = 1;
    row.PrizeAy[0].itemRarity = 1;
    row.PrizeAy[0].itemPraAy = {0, 100};
    return row;
}

// A mission's title as the rows and banners show it: debug builds add the mission's id after it.
std::u16string Title(int id) {
    const std::u16string n = engine::text::toString(id);
    // Mission 12 reads "Title 1212" in a debug build and "Title 12" otherwise.
    return u"Title " + n + (GDefine::_Debug ? n : std::u16string());
}

// Tests place missions directly in the slots with Hold, open the page with Shown, then tap rows
// and read the frames that went out. Replies are written by hand with Deliver: 6/4 carries the
// lists, 6/3 the answer to a claim and 6/2 progress. On the wire slots count from 1, while Hold
// and the arrays count from 0. Nothing answers on its own, so a request's waiting overlay stays
// until the test lifts it.
class MissionScreenTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        // The time of the last list request is held in statics, so without a reset an earlier test
        // could suppress the first request of this one.
        UI_Mission::ResetStatics();
        UI_MissionHint::ResetStatics();
        for (std::uint16_t id = 1; id <= 20; ++id) {
            GData::mMissionDataDic.insert_or_assign(id, Row(id, 5));
            GData::mMissionStr.insert_or_assign(
                id, TTwoTextData{id, engine::text::PooledText(u"Title " + engine::text::toString(id)),
                                 engine::text::PooledText(u"Info " + engine::text::toString(id))});
        }
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        // A known starting value for the game clock, which the test of the ten-second interval
        // counts from.
        GData::mGameSec = 100.0;
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_Reward::CloseAndDestroy();
        UI_Result::CloseAndDestroy();
        UI_Mission::CloseAndDestroy();
        UI_MissionHint::CloseAndDestroy();
        // Windows go away before the statics and tables they use are reset.
        t.step(2);
        UI_MissionHint::ResetStatics();
        // The claim-all run lives in GMissionMgr, not in the screen. A test that stops between two
        // claims would otherwise leave its count and rewards to the next test.
        GMissionMgr::mIsAllGetMission = false;
        GMissionMgr::mAllGetRewardCount = 0;
        GMissionMgr::mAllGetRewardList.clear();
        GMissionMgr::mAllGetHasNormal = false;
        UI_Mission::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // A held mission of a kind (1 normal, 2 timed, 3 daily, 4 weekly) in a slot.
    static void Hold(int kind, int slot, std::uint16_t id, std::uint32_t value, double end = 0) {
        TMission& m = GMissionMgr::MissionSlots(kind)[static_cast<std::size_t>(slot)];
        // Clearing also drops isHint, so a test that wants a hint sets the flag after calling
        // Hold.
        m = {};
        m.mID = id;
        m.nowVal = value;
        m.endTimeUNIX = end;
    }
    // Opens the page from the slots as they are. No list request goes out on this way, unlike
    // OpenUI, and the claim-all test relies on that when it counts requests.
    UI_Mission& Shown() {
        UI_Mission::ShowUI();
        EXPECT_TRUE(t.stepUntil(
            [this] {
                // Lifted on every frame, because no reply will come to end a wait and the overlay
                // would cover the page.
                game->ForceStopWaitServer();
                return UI_Mission::IsExist() && UI_Mission::Inst()->IsLoaded();
            },
            300));
        Settle();
        return *UI_Mission::Inst();
    }
    void Settle() { SettleScreen(); }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // Claim payloads in the order sent. Each is the kind, the slot counted from 1, and the mission
    // id in two bytes, low byte first: {3, 5, 7, 0} is the daily slot with index 4 holding mission
    // 7.
    std::vector<std::vector<std::uint8_t>> Claims() {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(6, 3)) out.push_back(f.payload);
        return out;
    }
};

TEST_F(MissionScreenTest, EveryNamedChildOfTheLayoutIsThere) {
    Shown();
    std::vector<std::string> paths = {"B_Help", "P_Missions", "L_NoMission", "B_AllGet"};
    for (int i = 0; i < UI_Mission::PAGE_COUNT; ++i) {
        const std::string tab = "P_Tab/B_Tab_" + std::to_string(i);
        // The empty part stands for the tab or row itself.
        for (const char* part : {"", "/S_Bg", "/L_Text", "/G_Num", "/G_Num/L_Num"}) paths.push_back(tab + part);
    }
    // Only two rows belong to the layout. Any further row is cloned at run time, so this list ends
    // at 2.
    for (int n = 1; n <= 2; ++n) {
        const std::string row = "P_Missions/G_Mission_" + std::to_string(n);
        for (const char* part :
             {"", "/S_Kind", "/L_Text", "/L_InfoText", "/L_NowVal", "/L_TimeLeft", "/L_Complete", "/S2", "/S3"})
            paths.push_back(row + part);
        paths.push_back(row + "/G_Reward_" + std::to_string(n) + "_1");
    }
    for (const std::string& p : paths) EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    const std::vector<UI_Mission::TMissionItem>& rows = UI_Mission::Inst()->MissionItemList();
    ASSERT_EQ(rows.size(), 2u);
    for (const UI_Mission::TMissionItem& row : rows) {
        EXPECT_TRUE(row.mBtnItem) << "each template row has its button";
        EXPECT_TRUE(row.rewardObj);
    }
}

TEST_F(MissionScreenTest, TheListsAreAskedAtMostEveryTenSecondsOfGameClock) {
    UI_Mission::OpenUI();
    ASSERT_EQ(SentAs(6, 4).size(), 1u);
    // A zero asks for all four lists at once; a refused claim later asks for a single kind.
    EXPECT_EQ(SentAs(6, 4)[0].payload, (std::vector<std::uint8_t>{0}));
    EXPECT_FALSE(UI_Mission::IsExist()) << "the reply opens the page";
    // All four lists: one normal mission, nothing else.
    Deliver(6, 4, wire::Writer().u8(0).u8(1).u8(1).u16(3).u32(2).u8(0).u8(0).u8(0));
    ASSERT_TRUE(t.stepUntil(
        [this] {
            game->ForceStopWaitServer();
            return UI_Mission::IsExist() && UI_Mission::Inst()->IsLoaded();
        },
        300));
    // Slot 1 in the message lands at index 0 of the array.
    EXPECT_EQ(GData::mMissionAy[0].mID, 3);
    struct Case {
        double at;
        std::size_t requests;
    };
    // The first request went out at 100. At exactly 110 the interval still holds, and 111 is the
    // first moment past it; the counts include that first request.
    for (const Case c : {Case{105.0, 1}, Case{110.0, 1}, Case{111.0, 2}}) {
        // Ends the wait of the previous request, so that only the clock decides whether a new one
        // goes out.
        game->ForceStopWaitServer();
        GData::mGameSec = c.at;
        UI_Mission::OpenUI();
        EXPECT_EQ(SentAs(6, 4).size(), c.requests) << c.at;
    }
}

TEST_F(MissionScreenTest, FinishedMissionsComeFirstOnceTheirKindHasAny) {
    struct Case {
        std::vector<std::pair<int, std::uint32_t>> held;  // slot, progress (5 finishes)
        std::vector<int> order;                           // slots as listed
    };
    // In the first case slots 1 and 4 reach the target of 5 (one exactly, one with 9), so they
    // lead in slot order and 0 and 2 follow. Without a finished mission, or with nothing else,
    // plain slot order remains.
    const Case cases[] = {
        {{{0, 1}, {1, 5}, {2, 0}, {4, 9}}, {1, 4, 0, 2}},
        {{{0, 1}, {2, 0}, {4, 3}}, {0, 2, 4}},
        {{{3, 5}, {7, 5}}, {3, 7}},
    };
    for (const Case& c : cases) {
        for (TMission& m : GData::mMissionAy) m = {};
        GData::mHasMissionDone = 0;
        // Ids fall as slots rise (slot 0 holds mission 10, slot 4 mission 6), so a list sorted by
        // id would not match the expected order.
        for (const auto& [slot, value] : c.held) Hold(1, slot, static_cast<std::uint16_t>(10 - slot), value);
        // The slots were written directly, so the record of which kinds have a finished mission
        // must be rebuilt here; the list is ordered by it.
        GMissionMgr::ChkHasMissionDoneAndSet();
        std::vector<int> order;
        for (const UI_Mission::TTempMission& e : UI_Mission::MakeTempMissionList(1)) order.push_back(e.mIdx);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(MissionScreenTest, RowsShowTheirProgressStyleTimeAndUnknownIds) {
    const double now = GFunction::GetUtcNowFixedServerUnix();
    // 3725 seconds are one hour, two minutes and five seconds.
    Hold(3, 0, 1, 2, now + 3725);
    Hold(3, 1, 2, 5);
    Hold(3, 2, 999, 0);
    UI_Mission& screen = Shown();
    EXPECT_EQ(screen.NowSelPage(), UI_Mission::PAGE_DAILY);
    // The unknown id 999 still takes a row instead of being dropped.
    ASSERT_EQ(screen.TempMissionList().size(), 3u);
    // Finished first: slot 1, then 0 and the unknown id in slot 2.
    const std::string r1 = kRoot + "P_Missions/G_Mission_1/", r2 = kRoot + "P_Missions/G_Mission_2/",
                      r3 = kRoot + "P_Missions/G_Mission_3/";
    // The label names are crossed: L_InfoText carries the mission's title and L_Text its
    // description.
    EXPECT_EQ(Ui().plainText(r1 + "L_InfoText"), Title(2));
    EXPECT_EQ(Ui().plainText(r1 + "L_Text"), u"Info 2");
    // A finished row blanks its count and shows the completion label instead.
    EXPECT_EQ(Ui().plainText(r1 + "L_NowVal"), u"");
    EXPECT_EQ(Ui().alpha(r1 + "L_Complete"), 1.0f);
    EXPECT_EQ(Ui().sprite(r1 + "S_Kind"), "UI_050");
    EXPECT_EQ(Ui().plainText(r2 + "L_NowVal"), u"2/5");
    EXPECT_EQ(Ui().alpha(r2 + "L_Complete"), 0.0f);
    EXPECT_NE(Ui().sprite(r1 + "S2"), Ui().sprite(r2 + "S2")) << "done and open styles differ";
    // The third row is a clone of the first, one pitch below the second.
    const float pitch = Ui().find(r1)->transform().localPosition().y - Ui().find(r2)->transform().localPosition().y;
    EXPECT_FLOAT_EQ(Ui().find(r3)->transform().localPosition().y, Ui().find(r2)->transform().localPosition().y - pitch);
    EXPECT_EQ(Ui().plainText(r2 + "L_TimeLeft"), GFunction::GetExpireTimeString(3725));
    EXPECT_EQ(Ui().plainText(r3 + "L_InfoText"), u"ERROR! 999");
    EXPECT_FALSE(Ui().activeSelf(r3 + "G_Reward_3_1"));
    EXPECT_EQ(Ui().alpha(kRoot + "L_NoMission"), 0.0f);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "P_Tab/B_Tab_0/G_Num"));
    // The badge counts finished missions, not held ones: one of the three.
    EXPECT_EQ(Ui().plainText(kRoot + "P_Tab/B_Tab_0/G_Num/L_Num"), u"1");
    EXPECT_FALSE(Ui().activeSelf(kRoot + "P_Tab/B_Tab_1/G_Num"));
    // An empty tab shows only its label.
    ASSERT_TRUE(Ui().tap(kRoot + "P_Tab/B_Tab_1"));
    Settle();
    EXPECT_EQ(screen.NowSelPage(), UI_Mission::PAGE_WEEKLY);
    EXPECT_EQ(Ui().alpha(kRoot + "L_NoMission"), 1.0f);
    EXPECT_FALSE(Ui().activeSelf(r1));
}

// A row keeps the look of the mission it showed before, and a cloned row that of the finished template: a mission
// the table does not know cannot be claimed, so its row shows open, and its tap claims nothing.
TEST_F(MissionScreenTest, RowsOfMissionsTheTableDoesNotKnowShowOpenAndClaimNothing) {
    const double now = GFunction::GetUtcNowFixedServerUnix();
    // With these values the rows are slot 0, slot 2, slot 1: two finished looks above one open.
    // This gives the first two rows an old look that the refresh must remove.
    Hold(3, 0, 1, 5);
    Hold(3, 1, 2, 0);
    Hold(3, 2, 3, 5, now + 600);
    UI_Mission& screen = Shown();
    const auto row = [](int n) { return kRoot + "P_Missions/G_Mission_" + std::to_string(n); };
    ASSERT_EQ(Ui().alpha(row(3) + "/L_Complete"), 0.0f) << "slot 1, open, listed last";
    // Taken from a row that is known to be open, as the reference for all three rows after the
    // refresh.
    const std::string openLook = Ui().sprite(row(3) + "/S2");
    ASSERT_EQ(Ui().alpha(row(1) + "/L_Complete"), 1.0f);
    ASSERT_EQ(Ui().alpha(row(2) + "/L_Complete"), 1.0f);

    // The progress of 9 and 5 would finish any known mission. Since the table has no target for
    // these ids, none counts as finished, and the rows come back in plain slot order: 900, 901,
    // 902.
    Hold(3, 0, 900, 9);
    Hold(3, 1, 901, 0);
    Hold(3, 2, 902, 5, now + 600);
    // The same row objects are filled again, so anything not reset explicitly would still show
    // from before.
    screen.Refresh();
    Settle();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Ui().plainText(row(n) + "/L_InfoText"), u"ERROR! " + engine::text::toString(899 + n));
        EXPECT_EQ(Ui().alpha(row(n) + "/L_Complete"), 0.0f) << "no \"Complete!\"";
        EXPECT_EQ(Ui().plainText(row(n) + "/L_NowVal"), u"");
        EXPECT_EQ(Ui().plainText(row(n) + "/L_TimeLeft"), u"");
        EXPECT_EQ(Ui().sprite(row(n) + "/S2"), openLook);
    }
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "mission 900 of kind 3 in slot 0 is not in the table"));
    // Forty frames let the tap lock run out, here and after each tap. Otherwise a missing claim
    // could be due to the lock instead of the unknown id.
    t.step(40);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(Ui().tap(row(n)));
        Settle();
        t.step(40);
    }
    EXPECT_TRUE(Claims().empty());
    EXPECT_FALSE(Ui().activeSelf(kRoot + "P_Tab/B_Tab_0/G_Num"));
}

TEST_F(MissionScreenTest, TheBagCheckNamesWhatAClaimWouldOverflow) {
    // Every card bag is full.
    GData::PlayerCharacterBagCountMax = 0;
    GData::PlayerWeaponBagCountMax = 0;
    GData::PlayerEquipmentBagCountMax = 0;
    // The coin limit lies between the first two cases: 999999900 + 99 = 999999999 still fits,
    // while 100 more gives 1000000000 and is refused.
    GData::mRoleData.gameCoin = 999999900;
    // Kind 2 is already at its limit: adding 0 passes and adding 1 does not.
    GData::mRoleData.freeMoney = 2000000000;
    GData::mRoleData.payMoney = 0;
    struct Prize {
        std::uint8_t kind;
        std::int32_t amount;
    };
    struct Case {
        std::vector<Prize> prizes;
        std::uint8_t code;
    };
    // Each kind has its own code. With two prizes that don't fit, the later one decides: {14, 5}
    // gives 4, the code of kind 5, and {1, 2} gives 1 while {2, 1} gives 2.
    const Case cases[] = {
        {{{1, 99}}, 0},          {{{1, 100}}, 2},         {{{2, 0}}, 0},           {{{2, 1}}, 1},
        {{{5, 1}}, 4},           {{{14, 1}}, 5},          {{{15, 1}}, 6},          {{{14, 1}, {5, 1}}, 4},
        {{{15, 1}, {14, 1}}, 5}, {{{1, 100}, {2, 1}}, 1}, {{{2, 1}, {1, 100}}, 2}, {{{2, 1}, {15, 1}}, 6},
    };
    for (const Case& c : cases) {
        TMissionData row = Row(40, 1);
        for (std::size_t i = 0; i < c.prizes.size(); ++i) {
            row.PrizeAy[i] = {};
            row.PrizeAy[i].itemKind = c.prizes[i].kind;
            row.PrizeAy[i].itemPraAy = {0, c.prizes[i].amount};
        }
        if (c.prizes.size() < 2) row.PrizeAy[1] = {};
        // Mission 40 lies outside the twenty of SetUp and is replaced for every case.
        GData::mMissionDataDic.insert_or_assign(40, row);
        EXPECT_EQ(UI_Mission::ChkBagFull(40), c.code) << static_cast<int>(c.prizes[0].kind);
        t.step(2);
        // The message box must appear exactly when the code is not 0.
        EXPECT_EQ(UI_MsgBox::ExistAndVisible(), c.code != 0);
        // Closed between cases, or a box from one case would count as the message of the next.
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
    }
    EXPECT_EQ(UI_Mission::ChkBagFull(77), 0) << "an id not in the table";
}

TEST_F(MissionScreenTest, ATapClaimsOneFinishedMissionPerLock) {
    // The finished mission sits in the later slot, 4, and still takes the first row; the open one
    // from slot 2 takes the second.
    Hold(3, 4, 7, 5);
    Hold(3, 2, 8, 1);
    Shown();
    const std::string done = kRoot + "P_Missions/G_Mission_1", open = kRoot + "P_Missions/G_Mission_2";
    ASSERT_TRUE(Ui().activeSelf(done));
    ASSERT_TRUE(Ui().activeSelf(open));
    ASSERT_TRUE(Ui().tap(done));
    // The claim's waiting overlay is let go at once: the second tap still falls within the lock.
    Settle();
    ASSERT_TRUE(Ui().tap(done));
    t.step(2);
    // One frame for two taps, so the second fell within the lock.
    EXPECT_EQ(Claims(), (std::vector<std::vector<std::uint8_t>>{{3, 5, 7, 0}}));
    // After the lock, an open row locks again but sends nothing.
    Settle();
    // Forty frames outlast the lock, so the next tap is handled again.
    t.step(40);
    ASSERT_TRUE(Ui().tap(open));
    Settle();
    ASSERT_TRUE(Ui().tap(done));
    t.step(2);
    EXPECT_EQ(Claims().size(), 1u) << "the open row's tap locked the done row's";
    Settle();
    t.step(40);
    ASSERT_TRUE(Ui().tap(done));
    t.step(2);
    // No reply arrived for the first claim, so the mission is still held as finished and may be
    // claimed again once the lock has run out.
    EXPECT_EQ(Claims().size(), 2u);
}

TEST_F(MissionScreenTest, ClaimAllSendsOneClaimAfterEachReplyThenTurnsOff) {
    // Seven held missions, three finished: normal slots 0 and 3, weekly slot 1.
    Hold(1, 0, 1, 5);
    Hold(1, 1, 2, 0);
    Hold(1, 3, 3, 7);
    Hold(2, 0, 4, 1);
    Hold(3, 0, 5, 2);
    Hold(4, 0, 6, 4);
    Hold(4, 1, 9, 5);
    Shown();
    ASSERT_TRUE(Ui().tap(kRoot + "B_AllGet"));
    t.step(3);
    // The count is fixed when the button is tapped: three finished missions among the seven held.
    EXPECT_EQ(GMissionMgr::mAllGetRewardCount, 3);
    // Claims run by kind and then by slot: normal slots 0 and 3 as 1 and 4, then weekly slot 1 as
    // 2.
    const std::vector<std::vector<std::uint8_t>> expected{{1, 1, 1, 0}, {1, 4, 3, 0}, {4, 2, 9, 0}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // ASSERT, because the next line reads entry k; a claim sent too early would also break the
        // exact count.
        ASSERT_EQ(Claims().size(), k + 1) << "one claim outstanding at a time";
        EXPECT_EQ(Claims()[k], expected[k]);
        const std::vector<std::uint8_t>& c = expected[k];
        // The second claim is refused; the list of that kind is asked again.
        const std::uint8_t result = k == 1 ? 2 : 1;
        Deliver(6, 3, wire::Writer().u8(result).u8(c[0]).u8(c[1]).u16(c[2]));
        if (k == 1) {
            // The refusal alone triggers this request; opening the page sent none. The list
            // delivered next still holds mission 3 at 7 of 5, while mission 1, already claimed, is
            // gone from it.
            ASSERT_EQ(SentAs(6, 4).size(), 1u);
            Deliver(6, 4, wire::Writer().u8(1).u8(2).u8(2).u16(2).u32(0).u8(4).u16(3).u32(7));
        }
        t.step(3);
    }
    t.step(3);
    // Mission 3 is still finished after the refusal, yet the run does not try it a second time.
    EXPECT_EQ(Claims().size(), 3u);
    ASSERT_TRUE(UI_Result::ExistAndVisible()) << "the two prizes that came, together";
    const engine::Collider* button = Ui().find(kRoot + "B_AllGet")->getComponent<engine::Collider>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enabled()) << "the claim-all button is off once its claims are through";
}

TEST_F(MissionScreenTest, HintsShowOneTitleEveryThreeSecondsOnAlternateBanners) {
    for (int slot = 0; slot < 3; ++slot) {
        Hold(1, slot, static_cast<std::uint16_t>(slot + 1), 0);
        // Set after Hold, which clears the slot together with this flag.
        GData::mMissionAy[static_cast<std::size_t>(slot)].isHint = true;
    }
    // Three missions reach their targets in one progress message.
    Deliver(6, 2, wire::Writer().u8(3).u8(1).u16(1).u32(5).u8(2).u16(2).u32(5).u8(3).u16(3).u32(9).u8(0).u8(0).u8(0));
    ASSERT_TRUE(t.stepUntil([] { return UI_MissionHint::IsExist() && UI_MissionHint::Inst()->IsLoaded(); }, 300));
    UI_MissionHint& hint = *UI_MissionHint::Inst();
    const auto title = [&hint](int banner) {
        return hint.Banners()[static_cast<std::size_t>(banner)].lblMTitle->text();
    };
    const auto order = [&hint](int banner) {
        return hint.Banners()[static_cast<std::size_t>(banner)].mPanel->sortingOrder();
    };
    ASSERT_TRUE(hint.Banners()[0].lblMTitle && hint.Banners()[1].mPanel && hint.Banners()[0].mTP);
    // The first title goes to banner 1, and banners alternate from there.
    EXPECT_EQ(hint.NowShowIdx(), 1);
    EXPECT_EQ(title(1), Title(1));
    EXPECT_EQ(order(1), UI_MissionHint::kEnteringOrder);
    EXPECT_EQ(order(0), UI_MissionHint::kLeavingOrder);
    // The title on show has already left the queue; only the waiting ones are in it.
    EXPECT_EQ(UI_MissionHint::mMissionHintList, (std::vector<std::uint16_t>{2, 3}));
    // Just short of the three-second step, so the first title must still be up.
    t.stepFor(2.9);
    // A mission finished meanwhile waits for the next step.
    UI_MissionHint::AddMissionHint(4);
    EXPECT_EQ(hint.NowShowIdx(), 1);
    struct Step {
        int banner;
        std::u16string title;
    };
    for (const Step& s : {Step{0, Title(2)}, Step{1, Title(3)}, Step{0, Title(4)}}) {
        // The first wait is only 0.2 seconds: 2.9 + 0.2 = 3.1 passes the first step by a tenth.
        // Each later wait of 3.0 keeps that margin, so the checks fall at 6.1 and 9.1 seconds.
        t.stepFor(s.banner == 0 && s.title == Title(2) ? 0.2 : 3.0);
        EXPECT_EQ(hint.NowShowIdx(), s.banner);
        EXPECT_EQ(title(s.banner), s.title);
        EXPECT_EQ(order(s.banner), UI_MissionHint::kEnteringOrder);
        EXPECT_TRUE(UI_MissionHint::mIsShowMissionHint);
    }
    t.stepFor(3.0);
    EXPECT_FALSE(UI_MissionHint::mIsShowMissionHint) << "the last title slid out";
    // The index stays on the last banner used, so the next show begins on banner 1.
    EXPECT_EQ(hint.NowShowIdx(), 0);

    // Hidden in the middle of a show: the queue is dropped, and a later mission brings the banner back.
    UI_MissionHint::AddMissionHint(5);
    UI_MissionHint::AddMissionHint(6);
    EXPECT_EQ(title(1), Title(5));
    hint.Show(false);
    EXPECT_FALSE(UI_MissionHint::mIsShowMissionHint);
    EXPECT_TRUE(UI_MissionHint::mMissionHintList.empty());
    // Longer than one step, so a step still pending from the hidden show would have fired by now.
    t.stepFor(3.5);
    UI_MissionHint::AddMissionHint(7);
    t.step(2);
    EXPECT_TRUE(UI_MissionHint::mIsShowMissionHint);
    // The alternation carries on over the hiding: mission 5 was on banner 1, so 7 comes on banner
    // 0. Mission 6, queued before the hiding, is never shown.
    EXPECT_EQ(title(0), Title(7));
}

}  // namespace MissionScreenTest_cpp
