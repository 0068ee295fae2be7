// The game clock, its time-outs, the server time, the weekly schedule placement and the duration texts.

#include "data/GData.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "support/net/GameClockDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Unwraps the result of tryMake without a check, so pass only real calendar dates. The time parts
// default to midnight.
DateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::tryMake(y, mo, d, h, mi, s).value();
}

// Common texts that name themselves, so that a test sees which id was shown.
void MarkerTexts(std::initializer_list<std::int32_t> ids) {
    // Id 50089 becomes the text "C50089". An entry already stored under the id is replaced.
    for (const std::int32_t id : ids) {
        const std::u16string marker = u"C" + engine::text::format(u"{0}", id);
        GData::mCommonStrDic.insert_or_assign(id, TTextData{id, marker});
    }
}

// GData is static and outlives a test, so the store is emptied on both sides of each one. The
// member t is constructed before the constructor body and destroyed after the destructor body, so
// both resets run while the engine exists.
class GFunctionTimeTest : public ::testing::Test {
protected:
    GFunctionTimeTest() { GData::ResetStore(); }
    ~GFunctionTimeTest() override { GData::ResetStore(); }

    engine::testkit::TestEngine t;
};

TEST_F(GFunctionTimeTest, AWaitTimesOutOnlyStrictlyAfterItsSpanOnTheGameClock) {
    struct Case {
        double gameSec;
        double start;
        double check;
        bool timedOut;
    };
    // Reading the span as start 10 plus 5 seconds, 15.0 is still waiting and 15.01 has timed out.
    // A start of 0 or below counts as timed out even when no time has passed. The rows with span
    // -5 rule out a bare subtraction: 9 - 10 = -1 is greater than -5, yet the expected answer is
    // false.
    const std::vector<Case> cases = {
        {0.0, 0.0, 5.0, true},                                // never stamped
        {3.0, -1.0, 5.0, true},                               // stamped below 0: nothing waits
        {15.0, 10.0, 5.0, false},                             // exactly the span
        {15.01, 10.0, 5.0, true},  {9.0, 10.0, -5.0, false},  // the clock has not reached the stamp, whatever the span
        {10.0, 10.0, -5.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameSec << " " << c.start << " " << c.check);
        GData::mGameSec = c.gameSec;
        EXPECT_EQ(GFunction::ChkTimeOut(c.start, c.check), c.timedOut);
    }

    struct Acc {
        float acc;
        float dt;
        bool reached;
        float after;
    };
    // The accumulating overload includes its limit, unlike the clock overload: 0.5 + 0.5 meets 1.0
    // and is reached. On reaching it the accumulator goes back to zero and the excess is dropped,
    // so 0 + 1.5 leaves 0 and not 0.5. These values are exact in binary, which is why plain
    // equality works on floats here.
    for (const Acc& c : {Acc{0.5f, 0.5f, true, 0.0f}, Acc{0.25f, 0.5f, false, 0.75f}, Acc{0.0f, 1.5f, true, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.acc << " + " << c.dt);
        // The call changes its first argument, so it works on a copy of the constant case.
        float acc = c.acc;
        EXPECT_EQ(GFunction::ChkTimeOut(acc, c.dt, 1.0f), c.reached);
        EXPECT_EQ(acc, c.after);
    }
}

// A paused battle sets the time scale to 0 and a paused app may go on stepping: a reply wait still ends after its
// five seconds of game clock.
TEST(GameClockTest, AReplyWaitTimesOutWithTimeScaleZeroAndWithTheAppPaused) {
    // Each round builds its own engine and empties the store, so the pause or time scale of one
    // round cannot reach the next.
    for (const bool appPaused : {false, true}) {
        SCOPED_TRACE(appPaused ? "app paused" : "time scale 0");
        GData::ResetStore();
        engine::testkit::TestEngine engine;
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        QEVProtocol* socket = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
        // The store gets a plain pointer to a component that lives in this round's scene. It is
        // cleared at the end of the round, before the engine goes out of scope.
        GData::mQEVSocket = socket;
        engine.step();
        if (appPaused) {
            engine.device().real().notifyPause(true);
        } else {
            engine::clock().setTimeScale(0.0f);
        }
        // One frame runs with the pause or zero scale already in force, so both start values below
        // are taken under the condition being tested.
        engine.step();
        const double started = GData::mGameSec;
        const double scaledBefore = engine::clock().time();
        socket->StartWaitServer(5, 3, [] {});
        // The wait is watched through the socket's error state. The limit makes a wait that never
        // ends fail here instead of looping on.
        ASSERT_TRUE(engine.stepUntil([&] { return socket->ConnectError() == QEVSocket::ERR_TIMEOUT; }, 400));
        // The lower bound is strict, as the time-out itself is. The upper one leaves room for the
        // frames that pass before the error is seen.
        EXPECT_GT(GData::mGameSec - started, 5.0);
        EXPECT_LT(GData::mGameSec - started, 7.0);
        if (!appPaused) {
            // Checked only for the zero scale, because the paused round leaves the scale alone.
            EXPECT_EQ(engine::clock().time(), scaledBefore) << "scaled time stood still meanwhile";
        }
        GData::mQEVSocket = nullptr;
    }
    GData::ResetStore();
}

TEST_F(GFunctionTimeTest, ServerTimeFollowsTheServersClockWhenTheDeviceClockIsOff) {
    const DateTime server = Date(2024, 3, 5, 12, 0, 0);
    t.wall().set(server.addMinutes(10));  // the device runs 10 minutes fast
    // The gap is fixed at this moment: the device shows 12:10 while the server says 12:00.
    // Advancing the wall clock before this call would make the 42 seconds part of the gap and
    // break the sums below.
    GFunction::SetServerClientTimeGap(GFunction::GetDateTimeUnix(server));
    t.wall().advance(TimeSpan::fromSeconds(42));

    // The device now shows 12:10:42, and taking off the 10 minutes gives 12:00:42.
    EXPECT_EQ(GFunction::GetFixedServerUtcTime(), server.addSeconds(42));
    // Server local time lies eight hours ahead of its UTC time, here 20:00:42.
    EXPECT_EQ(GFunction::GetFixedServerLocalTime(), server.addSeconds(42).addHours(8));
    EXPECT_DOUBLE_EQ(GFunction::GetUtcNowFixedServerUnix(), GFunction::GetDateTimeUnix(server) + 42.0);
    // The uncorrected clock keeps the device's error: 600 seconds fast plus 42 elapsed.
    EXPECT_DOUBLE_EQ(GFunction::GetUtcNowTimeUnix(), GFunction::GetDateTimeUnix(server) + 642.0) << "no gap";
    // One day and half a second: the fraction survives as 500 milliseconds.
    EXPECT_EQ(GFunction::UnixTimeToSystemDateTime(86400.5), Date(1970, 1, 2).addMilliseconds(500));
    EXPECT_EQ(GFunction::UtcTimeToLocalTime(Date(2024, 12, 31, 20)), Date(2025, 1, 1, 4));
    t.zone().setOffset(-5);
    // Unix time 0 is midnight UTC, and five hours earlier falls on the last evening of 1969.
    EXPECT_EQ(GFunction::UtcUnixTimeToLocalDateTime(0), Date(1969, 12, 31, 19)) << "the device's own zone";
}

TEST_F(GFunctionTimeTest, TheDeadlinesOfTheTablesAreReadOnTheDevicesLocalClock) {
    t.zone().setOffset(8);
    t.wall().set(Date(2024, 6, 1, 0, 30).withKind(engine::DateTimeKind::Utc));  // 08:30 local
    struct Case {
        TDate date;
        bool reached;
    };
    // Years are given as two digits, and the hour is the finest part. At 08:30 the 8 o'clock
    // deadline has passed and the 9 o'clock one has not. An all-zero date counts as reached.
    for (const Case& c : {Case{{24, 6, 1, 8}, true}, Case{{24, 6, 1, 9}, false}, Case{{23, 12, 31, 23}, true},
                          Case{{0, 0, 0, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.date.Year) << "/" << int(c.date.Month) << " " << int(c.date.Hour));
        EXPECT_EQ(GFunction::ChkTimeOver(c.date), c.reached);
    }
    struct CustomCase {
        TDateCustom date;
        bool reached;
    };
    // With minutes, the deadline includes its own minute: 08:30 is reached at 08:30, 08:31 is not.
    // A year with month and day zero counts as not reached, in contrast to the all-zero TDate
    // above.
    for (const CustomCase& c : {CustomCase{{24, 6, 1, 8, 30}, true}, CustomCase{{24, 6, 1, 8, 31}, false},
                                CustomCase{{24, 0, 0, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.date.Month) << " " << int(c.date.Minute));
        EXPECT_EQ(GFunction::ChkTimeOver(c.date), c.reached);
    }
}

TEST_F(GFunctionTimeTest, AWeekdayIsPlacedInTheWeekOfNowAcrossMonthAndYearEnds) {
    struct Case {
        int weekday;  // 1 Monday .. 7 Sunday
        DateTime now;
        DateTime expected;  // with the weekly time 10:20:30
    };
    // The target is now's date plus the difference of the weekday numbers. For Sunday seen from
    // Thursday 30 January that is 7 - 4 = 3 days, giving 2 February. For Monday seen from Saturday
    // 1 March it is 1 - 6 = -5 days, giving 24 February.
    const std::vector<Case> cases = {
        {7, Date(2025, 1, 30), Date(2025, 2, 2, 10, 20, 30)},   // Thursday -> the next month
        {1, Date(2025, 3, 1), Date(2025, 2, 24, 10, 20, 30)},   // Saturday -> February of a common year
        {1, Date(2025, 1, 1), Date(2024, 12, 30, 10, 20, 30)},  // Wednesday -> the year before
        {7, Date(2025, 12, 31), Date(2026, 1, 4, 10, 20, 30)},  // Wednesday -> the year after
        {3, Date(2024, 5, 15), Date(2024, 5, 15, 10, 20, 30)},  // the same day
        {7, Date(2024, 5, 19), Date(2024, 5, 19, 10, 20, 30)},  // Sunday counts as the week's last day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weekday << " in the week of " << c.now.year() << "-" << c.now.month()
                                        << "-" << c.now.day());
        // 1 January of year 1 is a Monday in the Gregorian calendar, so day numbers 1 to 7 of that
        // month are also the weekday numbers. The date part carries the weekday and the rest the
        // time of day.
        const DateTime weekly = Date(1, 1, c.weekday, 10, 20, 30);
        EXPECT_EQ(GFunction::GetDayTimeFromWeek(weekly, c.now), c.expected);
        // This variant yields just the day of the month, so 2 for 2 February.
        EXPECT_EQ(GFunction::GetDayFromWeek(c.weekday, c.now), c.expected.day());
    }
}

TEST_F(GFunctionTimeTest, DurationTextsPickTheirUnitsAndTexts) {
    MarkerTexts({50089, 10057, 50090, 50091, 10058, 10059, 60076, 15017});
    // These three texts take the count through their placeholder, so they cannot use the plain
    // markers.
    GData::mCommonStrDic.insert_or_assign(60073, TTextData{60073, u"C60073 {0}"});
    GData::mCommonStrDic.insert_or_assign(60074, TTextData{60074, u"C60074 {0}"});
    GData::mCommonStrDic.insert_or_assign(60075, TTextData{60075, u"C60075 {0}"});
    struct Case {
        std::u16string shown;
        std::u16string expected;
    };
    // The texts are produced while this list is built, so the markers must be stored first.
    // GetExtraTime shows two neighbouring units and drops the rest: 3661 gives 1 hour and 1
    // minute, without the last second. GetExpireTimeString rounds down, so 3599 seconds are 59
    // minutes. SwitchTimeFormat moves to the larger unit only beyond its edge: 86400 is still 24
    // of the smaller one, 86401 is 1 of the larger. A negative count there shows as 0.
    const std::vector<Case> cases = {
        {GFunction::GetFullTime(3725), u"1:02:05"},
        {GFunction::GetFullTime(90000), u"25:00:00"},
        {GFunction::GetSimpleTime(125), u"2:05"},
        {GFunction::GetSimpleTime(3600), u"1:00:00"},
        {GFunction::GetExtraTime(86400), u"1 C50089 0 C10057"},
        {GFunction::GetExtraTime(3661), u"1 C10057 1 C50091"},
        {GFunction::GetExtraTime(61), u"1 C50091 1 C10058"},
        {GFunction::GetExtraTime(59), u"59 C10058"},
        {GFunction::GetExpireTimeString(0), u"C10059"},
        {GFunction::GetExpireTimeString(30), u"C60076"},
        {GFunction::GetExpireTimeString(3599), u"C60073 59"},
        {GFunction::GetExpireTimeString(3600), u"C60074 1"},
        {GFunction::GetExpireTimeString(172800), u"C60075 2"},
        {GFunction::SwitchTimeFormat(86400), u"C1501724C50090"},
        {GFunction::SwitchTimeFormat(86401), u"C150171C50089"},
        {GFunction::SwitchTimeFormat(3600), u"C1501760C50091"},
        {GFunction::SwitchTimeFormat(-5), u"C150170C50091"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].shown, cases[i].expected);
    }
}

// The countdown texts at each unit's edges and at the ends of the range (a negative count reaches them wrapped, as
// the callers' casts leave it), written into a caller's buffer and returned as strings alike.
TEST(GTimesText, ClockTextsAtTheEdgesOfEachUnit) {
    struct Case {
        std::uint32_t secs;
        std::u16string_view simple;
        std::u16string_view full;
    };
    // Hours are never folded into days and have no fixed width. For 2147483648 they are 596523,
    // with 848 seconds left, which is 14:08. The largest count gives the longest text, 13 units,
    // and the buffer must hold it.
    const std::vector<Case> cases = {
        {0, u"0:00", u"0:00:00"},
        {9, u"0:09", u"0:00:09"},
        {59, u"0:59", u"0:00:59"},
        {60, u"1:00", u"0:01:00"},
        {601, u"10:01", u"0:10:01"},
        {3599, u"59:59", u"0:59:59"},
        {3600, u"1:00:00", u"1:00:00"},
        {3661, u"1:01:01", u"1:01:01"},
        {86399, u"23:59:59", u"23:59:59"},
        {90000, u"25:00:00", u"25:00:00"},
        {360000, u"100:00:00", u"100:00:00"},
        {2147483648u, u"596523:14:08", u"596523:14:08"},
        {static_cast<std::uint32_t>(-1), u"1193046:28:15", u"1193046:28:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secs);
        // Both writers share this buffer, so each result is compared before the next write can
        // replace it.
        char16_t buffer[GTimes::kTimeUnits];
        EXPECT_EQ(GTimes::WriteSimpleTime(buffer, c.secs), c.simple);
        EXPECT_EQ(GTimes::WriteFullTime(buffer, c.secs), c.full);
        EXPECT_EQ(GFunction::GetSimpleTime(c.secs), c.simple);
        EXPECT_EQ(GFunction::GetFullTime(c.secs), c.full);
    }
}

TEST(GTimesText, ABufferTooShortForTheWholeTextGetsNothing) {
    char16_t buffer[GTimes::kTimeUnits];
    const std::span<char16_t> all(buffer);
    // The seven characters fill the span completely, so no room is needed for a terminator.
    EXPECT_EQ(GTimes::WriteFullTime(all.first(7), 3725), u"1:02:05") << "exactly long enough";
    // Six units are one short, and four would hold "1:02", yet a cut text is never returned: the
    // result is empty.
    for (const std::size_t units : {0u, 1u, 2u, 4u, 6u}) {
        SCOPED_TRACE(units);
        EXPECT_TRUE(GTimes::WriteFullTime(all.first(units), 3725).empty());
    }
    EXPECT_TRUE(GTimes::WriteSimpleTime(all.first(3), 125).empty());
    EXPECT_EQ(GTimes::WriteSimpleTime(all.first(4), 125), u"2:05");
}

TEST_F(GFunctionTimeTest, UnitNamesWrittenToFollowANumberShowNoDoubledBlanks) {
    // Names with blanks of their own, as texts that follow a number directly carry them.
    GData::mCommonStrDic.insert_or_assign(50089, TTextData{50089, u" days"});
    GData::mCommonStrDic.insert_or_assign(10057, TTextData{10057, u" hours "});
    GData::mCommonStrDic.insert_or_assign(50091, TTextData{50091, u" minutes"});
    GData::mCommonStrDic.insert_or_assign(15017, TTextData{15017, u"Time left: "});
    // GetExtraTime puts its own blank between number and name, so " days" would give two in a row
    // and " hours " would leave one at the end. The expected text has single blanks and none
    // trailing.
    EXPECT_EQ(GFunction::GetExtraTime(3 * 86400 + 3600), u"3 days 1 hours");
    EXPECT_EQ(GFunction::GetExtraTime(2 * 3600 + 5 * 60), u"2 hours 5 minutes");
    EXPECT_EQ(GFunction::SwitchTimeFormat(4 * 86400), u"Time left: 4 days") << "the names keep their blanks there";
}

}  // namespace
