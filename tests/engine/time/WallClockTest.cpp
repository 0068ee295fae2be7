/*
 * Checks conversion between UTC and local time, with a fixed offset, with the test kit's fake
 * clock and zone, and with the operating system's own zone rules. A conversion depends on the
 * date's kind: a date already of the target kind is returned unchanged, and the result carries the
 * target kind. Since comparing dates ignores the kind, it is checked on its own. The last test
 * changes the TZ variable of the whole process, so its fixture saves and restores it.
 */
#include "engine/testkit/FakeWallClock.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

// Throws std::bad_optional_access if the components are invalid, so pass real dates only.
DateTime wallMake(int y, int mo, int d, int h = 0, int mi = 0, DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime::tryMake(y, mo, d, h, mi, 0, 0, kind).value();
}

TEST(WallClockTest, FixedZoneConvertsBothWays) {
    const FixedTimeZone zone(8.0);
    const DateTime utc = wallMake(2024, 1, 1, 20, 0, DateTimeKind::Utc);

    const DateTime local = utc.toLocal(zone);
    // 20:00 plus 8 hours is 04:00 on the next day, so the date has to carry over as well.
    EXPECT_EQ(local, wallMake(2024, 1, 2, 4));
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    EXPECT_EQ(local.toUtc(zone), utc);
    EXPECT_EQ(local.toUtc(zone).kind(), DateTimeKind::Utc);

    // Already of the target kind: unchanged. Unspecified counts as the source kind of each conversion.
    EXPECT_EQ(local.toLocal(zone), local);
    EXPECT_EQ(utc.toUtc(zone), utc);
    const DateTime unspecified = wallMake(2024, 1, 1, 20);
    // The same 20:00 is read as UTC here and becomes 04:00 the next day; below it is read as local
    // time and becomes 12:00.
    EXPECT_EQ(unspecified.toLocal(zone), wallMake(2024, 1, 2, 4));
    EXPECT_EQ(unspecified.toUtc(zone), wallMake(2024, 1, 1, 12));

    const FixedTimeZone west(TimeSpan::fromHours(-5.5));
    EXPECT_EQ(utc.toLocal(west), wallMake(2024, 1, 1, 14, 30));
    // Clamped at the range ends rather than wrapping.
    EXPECT_EQ(DateTime::maxValue().withKind(DateTimeKind::Utc).toLocal(zone), DateTime::maxValue());
    EXPECT_EQ(DateTime::minValue().withKind(DateTimeKind::Utc).toLocal(west), DateTime::minValue());
}

TEST(WallClockTest, FakeClockIsSetAdvancedAndOptionallyFollowsFrames) {
    testkit::FakeWallClock clock;
    EXPECT_EQ(clock.utcNow(), wallMake(2024, 1, 1));
    EXPECT_EQ(clock.utcNow().kind(), DateTimeKind::Utc);

    clock.advance(TimeSpan::fromMinutes(90));
    EXPECT_EQ(clock.utcNow(), wallMake(2024, 1, 1, 1, 30));

    clock.onFrame(20'000);  // frames do not move it unless asked
    EXPECT_EQ(clock.utcNow(), wallMake(2024, 1, 1, 1, 30));
    clock.advanceWithFrames(true);
    // onFrame takes microseconds: 50 frames of 20,000 make one second.
    for (int i = 0; i < 50; ++i) clock.onFrame(20'000);
    EXPECT_EQ(clock.utcNow() - wallMake(2024, 1, 1, 1, 30), TimeSpan::fromSeconds(1));
    // A negative frame time is ignored, so frames cannot turn the clock back.
    clock.onFrame(-20'000);
    EXPECT_EQ(clock.utcNow() - wallMake(2024, 1, 1, 1, 30), TimeSpan::fromSeconds(1));

    // set() keeps the clock reading and relabels it as UTC; a Local date is not converted.
    clock.set(wallMake(2030, 5, 6, 7, 8, DateTimeKind::Local));
    EXPECT_EQ(clock.utcNow(), wallMake(2030, 5, 6, 7, 8));
    EXPECT_EQ(clock.utcNow().kind(), DateTimeKind::Utc);

    testkit::FakeTimeZone zone;
    // The fake zone starts at +8 hours, which turns 07:08 into 15:08.
    EXPECT_EQ(clock.localNow(zone), wallMake(2030, 5, 6, 15, 8));
    EXPECT_EQ(clock.localNow(zone).kind(), DateTimeKind::Local);
    zone.setOffset(-3);
    EXPECT_EQ(clock.localNow(zone), wallMake(2030, 5, 6, 4, 8));
    // 345 minutes is 5:45, an offset that whole or half hours cannot express.
    zone.setOffset(TimeSpan::fromMinutes(345));
    EXPECT_EQ(zone.utcOffset(clock.utcNow()), TimeSpan::fromMinutes(345));
}

// The operating system's rules, driven through POSIX TZ strings so that no zone database is needed.
class SystemTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        // saved_ stays empty if TZ was not set, which differs from being set to an empty string.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    // GoogleTest runs this even after a failed assertion, so the changed zone does not reach later
    // tests in the process.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library caches the zone rules, so it has to be told to read the restored TZ.
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(SystemTimeZoneTest, FollowsTheOperatingSystemRules) {
    // In POSIX TZ strings the sign is reversed: "JST-9" is nine hours ahead of UTC.
    setenv("TZ", "JST-9", 1);
    const SystemTimeZone tokyo;
    EXPECT_EQ(tokyo.utcOffset(wallMake(2024, 7, 1)), TimeSpan::fromHours(9));
    EXPECT_EQ(wallMake(2024, 7, 1, 0, 0, DateTimeKind::Utc).toLocal(tokyo), wallMake(2024, 7, 1, 9));

    // Central Europe: +1, +2 from the last Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // M3.5.0 means the last Sunday of March, and M10.5.0/3 the last Sunday of October at 03:00
    // summer time, which is 01:00 UTC.
    const SystemTimeZone europe;
    EXPECT_EQ(europe.utcOffset(wallMake(2024, 1, 15)), TimeSpan::fromHours(1));
    EXPECT_EQ(europe.utcOffset(wallMake(2024, 7, 15)), TimeSpan::fromHours(2));
    // 31 March 2024 is that Sunday. The offset is looked up by UTC time, so it changes between
    // 00:59 and 01:00.
    EXPECT_EQ(europe.utcOffset(wallMake(2024, 3, 31, 0, 59)), TimeSpan::fromHours(1));
    EXPECT_EQ(europe.utcOffset(wallMake(2024, 3, 31, 1, 0)), TimeSpan::fromHours(2));
    EXPECT_EQ(wallMake(2024, 7, 15, 14, 0, DateTimeKind::Local).toUtc(europe), wallMake(2024, 7, 15, 12));
    EXPECT_EQ(wallMake(2024, 1, 15, 14, 0, DateTimeKind::Local).toUtc(europe), wallMake(2024, 1, 15, 13));
    // Before the epoch and near the ends of the range still answer.
    EXPECT_EQ(europe.utcOffset(wallMake(1900, 1, 1)), TimeSpan::fromHours(1));
    // The last moment of the range falls in December, hence the winter offset.
    EXPECT_EQ(europe.utcOffset(DateTime::maxValue()), TimeSpan::fromHours(1));
}

}  // namespace
}  // namespace engine
