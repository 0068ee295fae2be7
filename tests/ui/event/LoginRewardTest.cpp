// The login calendar over the game connection: which days it marks and animates, where its two markers stand, the
// lock that waits for the granted day's animation, the re-sign offer and its price, the OK of each mode and the
// re-sign reply that reopens it on the new day.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/time/DateTime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GFunction.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LoginRewardTest_cpp {

const std::string kRoot = "UI Root (2D)/Camera/UI_LoginRewardNew/UI_LoginRewardNew/";
// Must match the month set on the clock in SetUp, because the today marker appears only for the
// current month.
constexpr std::uint8_t kMonth = 3;

// Takes the day of the month, counted from one, as the object names do; RewardItems is indexed
// from zero.
std::string Day(int n) { return kRoot + "G_Reward/RewardObject_" + std::to_string(n); }

class LoginRewardTest : public login_test::LoginBench {
protected:
    // Fixes the date, fills two months and the prices, then connects, since the re-sign request
    // and its reply travel over the game socket. Tests add the collected count and the queue
    // themselves before they open the calendar.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        // The 10th of March on the server's calendar (UTC+8).
        t.wall().set(*engine::DateTime::tryMake(2026, 3, 10, 4));
        Month(kMonth, 31);
        Month(4, 30);
        for (std::int32_t id : {70001, 10114})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, id == 70001 ? u"Day {0}" : u"Pay {0}?"});
        // Entry i costs 10 * (i + 1), so the first re-sign costs 10 and the second 20. Distinct
        // prices show which entry was read.
        for (std::size_t i = 0; i < GData::mLoginRewardRegetPriceAy.size(); ++i)
            GData::mLoginRewardRegetPriceAy[i] = static_cast<std::uint16_t>(10 * (i + 1));
        GData::mRoleAccuData.loginDays = 42;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_LoginRewardNew::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // A month's table of `days` days, one package each; every third day rare.
    static void Month(std::uint8_t month, int days) {
        engine::TableVec<TLoginReward> rows;
        for (int d = 0; d < days; ++d) {
            // The month is part of the id, so the tables do not overlap: the 5th of March is
            // package 305 and the 30th of April is 430.
            const auto id = static_cast<std::uint16_t>(month * 100 + d + 1);
            TPackage p;
            p.packageID = id;
            p.item.itemKind = 1;
            p.item.itemPraAy = {0, 100 * (d + 1)};
            GData::mPackageDic.insert_or_assign(id, p);
            // The index d starts at zero, so the rare days are 3, 6, 9 and so on up to 30.
            rows.push_back(TLoginReward{id, d % 3 == 2});
        }
        GData::mLoginRewardDic.insert_or_assign(month, rows);
    }
    // The collected count and any queued day must be set before this call, because opening reads
    // them. Like other helpers that return a value, it can only record a timeout, not stop the
    // test.
    UI_LoginRewardNew& Opened(int mode) {
        UI_LoginRewardNew::OpenLoginRewardDay(mode);
        EXPECT_TRUE(t.stepUntil([] { return UI_LoginRewardNew::Inst()->IsLoaded(); }, 300));
        t.step(1);
        return *UI_LoginRewardNew::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    engine::Vec3 Pos(const std::string& path) { return Ui().find(path)->transform().localPosition(); }
    // Compares local positions: the marker has the x of its day and stands OFFSET_Y from it in y.
    void ExpectAbove(const std::string& marker, int day) {
        const engine::Vec3 m = Pos(kRoot + marker), d = Pos(Day(day));
        EXPECT_FLOAT_EQ(m.x, d.x) << marker;
        EXPECT_FLOAT_EQ(m.y, d.y + UI_LoginRewardNew::OFFSET_Y) << marker;
    }
    // A hidden marker is parked at HIDE_POS instead of being switched off, so its position is
    // checked and not its active flag.
    void ExpectHidden(const std::string& marker) {
        EXPECT_FLOAT_EQ(Pos(kRoot + marker).x, UI_LoginRewardNew::HIDE_POS.x) << marker;
    }
};

TEST_F(LoginRewardTest, EveryNamedChildOfTheLayoutIsThere) {
    UI_LoginRewardNew& screen = Opened(2);
    for (const char* p : {"L_Info", "B_Sign", "B_Close", "G_Today", "G_NextReSign", "G_Reward"})
        EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    for (int n = 1; n <= UI_LoginRewardNew::MAX_DAY; ++n) {
        const UI_LoginRewardNew::TRewardItem& day = screen.RewardItems()[static_cast<std::size_t>(n - 1)];
        // One condition covers all the parts of a day, so a failure names the day but not the part
        // that is absent.
        EXPECT_TRUE(day.itemObj && day.effGetObj && day.taGet && day.tsGet && day.tsGetRoot && day.effGet &&
                    day.imgRarity && day.imgBak)
            << n;
    }
    EXPECT_EQ(Ui().plainText(kRoot + "L_Info"), u"Day 42");
    // Day 3 is the first rare day and day 4 an ordinary one, which covers both backgrounds.
    EXPECT_EQ(Ui().sprite(Day(3) + "/S_Bg"), UI_LoginRewardNew::BAK_SPECIAL);
    EXPECT_EQ(Ui().sprite(Day(4) + "/S_Bg"), UI_LoginRewardNew::BAK_NORMAL);
}

TEST_F(LoginRewardTest, TheDayJustGrantedAnimatesAndHoldsTheButtonsUntilItsFadeEnds) {
    // Day 10, seven collected before, the server grants the 8th.
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{kMonth, 8});
    UI_LoginRewardNew& screen = Opened(1);
    EXPECT_TRUE(GData::mLoginRewardDay.empty()) << "the granted day is taken off the queue";
    EXPECT_EQ(screen.RewardIdx(), 8);
    for (int n = 1; n <= 31; ++n) EXPECT_EQ(Ui().activeSelf(Day(n) + "/G_Get"), n <= 8) << n;
    // The neighbours 7 and 9 show that the animation belongs to the granted day alone, although
    // day 7 carries the collected mark too.
    for (int n : {7, 8, 9}) {
        const UI_LoginRewardNew::TRewardItem& day = screen.RewardItems()[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(day.taGet->enabled(), n == 8) << n;
        EXPECT_EQ(day.tsGetRoot->enabled(), n == 8) << n;
    }
    // The two markers have different sources: today comes from the clock, and the re-sign marker
    // stands on the first day not yet collected, 8 + 1 = 9.
    ExpectAbove("G_Today", 10);
    ExpectAbove("G_NextReSign", 9);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "B_Sign"));
    EXPECT_TRUE(screen.IsLock());
    // The tap itself lands, but the lock makes the button do nothing, so the calendar must still
    // be visible afterwards.
    ASSERT_TRUE(Ui().tap(kRoot + "B_Close"));
    t.step(2);
    EXPECT_TRUE(UI_LoginRewardNew::ExistAndVisible()) << "OK waits for the animation";
    ASSERT_TRUE(t.stepUntil([&screen] { return !screen.IsLock(); }, 300));
    ASSERT_TRUE(Ui().tap(kRoot + "B_Close"));
    t.step(2);
    EXPECT_FALSE(UI_LoginRewardNew::ExistAndVisible()) << "the chain, with nothing left, closes it";
}

TEST_F(LoginRewardTest, TheModesMarkersAndTheMonthsLength) {
    struct Case {
        int mode;
        std::uint8_t month, got;
        bool queued;
        int today, resign;  // day numbers the markers stand over, 0 hidden
        bool resignBtn, day31;
    };
    // The re-sign marker stands at got + 1, so 4 collected days put it over day 5. With 10
    // collected on the 10th, that would be a day still to come, so the marker and the button are
    // both hidden.
    const Case cases[] = {
        // Everything up to today collected: nothing to re-sign.
        {1, kMonth, 10, true, 10, 0, false, true},
        // The banner's view: no lock, the held count, today's month.
        {2, 0, 4, false, 10, 5, true, true},
        // A 30-day month shown from the queue, not the current one: no today marker, the 31st hidden.
        {3, 4, 2, true, 0, 3, true, false},
    };
    for (const Case& c : cases) {
        GData::mLoginRewardDayGet = c.got;
        // The month of a case matters only when it is queued; the 0 in the second case is never
        // passed on.
        if (c.queued) GData::mLoginRewardDay.push(TLoginRewardGetInfo{c.month, c.got});
        UI_LoginRewardNew& screen = Opened(c.mode);
        SCOPED_TRACE(c.mode);
        // Only the modes that animate a granted day lock the buttons.
        EXPECT_EQ(screen.IsLock(), c.mode != 2);
        c.today ? ExpectAbove("G_Today", c.today) : ExpectHidden("G_Today");
        c.resign ? ExpectAbove("G_NextReSign", c.resign) : ExpectHidden("G_NextReSign");
        EXPECT_EQ(Ui().activeSelf(kRoot + "B_Sign"), c.resignBtn);
        // All 31 day objects belong to the layout, and a shorter month hides the surplus. Day 30
        // is in both months and must stay.
        EXPECT_EQ(Ui().activeSelf(Day(31)), c.day31);
        EXPECT_TRUE(Ui().activeSelf(Day(30)));
        // In mode 2 this ends at once because there is no lock. In the other modes, a tap before
        // the lock is released would leave the calendar open.
        t.stepUntil([&screen] { return !screen.IsLock(); }, 300);
        ASSERT_TRUE(Ui().tap(kRoot + "B_Close"));
        t.step(2);
        EXPECT_FALSE(UI_LoginRewardNew::ExistAndVisible());
        t.step(2);
    }
}

// Closing takes the next queued day into the same calendar, so the reference stays usable and the
// tap after day 5 brings up day 6. Only the tap with an empty queue closes it.
TEST_F(LoginRewardTest, ModeThreeStepsThroughEveryQueuedDayBeforeClosing) {
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{kMonth, 5});
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{kMonth, 6});
    UI_LoginRewardNew& screen = Opened(3);
    for (int expected : {5, 6}) {
        EXPECT_EQ(screen.RewardIdx(), expected);
        ASSERT_TRUE(t.stepUntil([&screen] { return !screen.IsLock(); }, 300));
        ASSERT_TRUE(Ui().tap(kRoot + "B_Close"));
        t.step(2);
    }
    EXPECT_FALSE(UI_LoginRewardNew::ExistAndVisible());
}

TEST_F(LoginRewardTest, AReSignCostsTheCountsPriceAndTheLastBeyondTheTable) {
    // Four days collected by the 10th leave days open, without which there would be nothing to
    // re-sign.
    GData::mLoginRewardDayGet = 4;
    struct Case {
        std::uint8_t count;
        std::uint32_t cost;
    };
    UI_LoginRewardNew& screen = Opened(2);
    // The count is the index into the price table: 0 gives 10 and 5 gives 60. Count 30 reads the
    // last entry, 310, and larger counts keep that price, up to 255, the highest a std::uint8_t
    // can hold.
    for (const Case c : {Case{0, 10}, Case{5, 60}, Case{30, 310}, Case{40, 310}, Case{255, 310}}) {
        GData::mLoginRewardResignCount = c.count;
        // Cleared on each pass, because the last three cases expect the same 310 and a leftover
        // value would pass unnoticed.
        std::uint32_t cost = 0;
        EXPECT_TRUE(screen.CheckResign(false, cost));
        EXPECT_EQ(cost, c.cost) << static_cast<int>(c.count);
    }
}

TEST_F(LoginRewardTest, AReSignAsksFirstAndIsSentOnlyWithTheCrystals) {
    GData::mLoginRewardDayGet = 4;
    // One earlier re-sign makes the next cost the second price, 20, which the question must quote.
    GData::mLoginRewardResignCount = 1;
    struct Case {
        std::uint32_t crystals;
        std::size_t sent;
    };
    // The two amounts sit on either side of the price: 19 is one short and sends nothing, while
    // exactly 20 is enough.
    for (const Case c : {Case{19, 0}, Case{20, 1}}) {
        GData::mRoleData.freeMoney = c.crystals;
        GData::mRoleData.payMoney = 0;
        Opened(2);
        ASSERT_TRUE(Ui().tap(kRoot + "B_Sign"));
        t.step(3);
        ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Pay 20?");
        // The right button accepts the offer; nothing is expected to be sent until the balance has
        // been checked after it.
        UI_MsgBox::Inst()->BtnRightClick();
        t.step(3);
        EXPECT_EQ(SentAs(2, 4).size(), c.sent) << c.crystals;
        // No reply is delivered inside this loop, so the wait for the server is ended by hand
        // before the next pass.
        game->ForceStopWaitServer();
        UI_MsgBox::CloseAndDestroy();
        UI_LoginRewardNew::CloseAndDestroy();
        t.step(3);
    }
    // The request names neither day nor price; the reply is what tells the client which day was
    // granted.
    EXPECT_TRUE(SentAs(2, 4).back().payload.empty());
    // The reply grants the 5th day: the calendar reopens on it, animating.
    GData::mRoleData.freeMoney = 100;
    UI_LoginRewardNew& screen = Opened(2);
    // The three bytes are the month, the granted day and the new re-sign count. The calendar,
    // opened in mode 2, switches to mode 1 to animate day 5.
    Deliver(2, 4, wire::Writer().u8(kMonth).u8(5).u8(2));
    t.step(2);
    EXPECT_EQ(GData::mLoginRewardResignCount, 2);
    EXPECT_EQ(screen.OpenMode(), 1);
    EXPECT_EQ(screen.RewardIdx(), 5);
    // Index 4 is day 5.
    EXPECT_TRUE(screen.RewardItems()[4].taGet->enabled());
    // A cut-short reply changes nothing.
    Deliver(2, 4, wire::Writer().u8(kMonth).u8(6));
    EXPECT_EQ(GData::mLoginRewardResignCount, 2);
    EXPECT_TRUE(GData::mLoginRewardDay.empty());
}

}  // namespace LoginRewardTest_cpp
