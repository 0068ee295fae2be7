/*
 * Checks a random source that replays queued numbers in order instead of drawing them. Each call
 * takes one number, tests it against the range that call allows, and records its name, arguments
 * and result. An unfit number or an empty queue raises a nonfatal test failure, and the call then
 * returns its lowest valid value.
 */
#include "engine/testkit/ScriptedRandom.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::testkit {
namespace {

using RandomCall = ScriptedRandom::Call;

TEST(CoreScriptedRandom, ReturnsQueuedValuesInOrderAndRecordsCalls) {
    ScriptedRandom r{3, 0.25, 9, 0};
    // Pushed values queue up behind the constructor's four, so the eight calls below use up
    // everything.
    r.push({7.5, 0.75, 5, 0.5});
    RandomSource& source = r;  // used through the interface, as game code does

    EXPECT_EQ(source.next(0, 6), 3);
    EXPECT_EQ(source.nextDouble(), 0.25);
    EXPECT_EQ(source.next(10), 9);
    EXPECT_EQ(source.next(), 0);
    EXPECT_EQ(source.range(5.0f, 10.0f), 7.5f);
    EXPECT_EQ(source.value(), 0.75f);
    EXPECT_EQ(source.range(5, 6), 5);
    EXPECT_EQ(source.range(0.1f, 0.9f), 0.5f);
    EXPECT_EQ(r.remaining(), 0u);

    const std::vector<RandomCall> expected = {
        {"next", {0, 6}, 3},     {"nextDouble", {}, 0.25}, {"next", {10}, 9},    {"next", {}, 0},
        {"range", {5, 10}, 7.5}, {"value", {}, 0.75},      {"range", {5, 6}, 5}, {"range", {0.1f, 0.9f}, 0.5},
    };
    EXPECT_EQ(r.calls(), expected);
    r.clearCalls();
    EXPECT_TRUE(r.calls().empty());
}

TEST(CoreScriptedRandom, AcceptsEveryValidEdge) {
    ScriptedRandom r{1, 0, 5, 1.0, 0.1f, 0, 2.0};
    EXPECT_EQ(r.next(1, 1), 1);  // an empty range has its minimum as its one result
    EXPECT_EQ(r.next(0), 0);
    EXPECT_EQ(r.next(-3, 6), 5);           // the last value below the maximum
    EXPECT_EQ(r.value(), 1.0f);            // value() includes 1
    // 0.1f widened to double is slightly above the double 0.1, so queuing plain 0.1 would put the
    // value below the lower bound.
    EXPECT_EQ(r.range(0.1f, 0.2f), 0.1f);  // a float bound queued as a float
    EXPECT_EQ(r.nextDouble(), 0.0);
    EXPECT_EQ(r.range(3.0f, 1.0f), 2.0f);  // bounds in either order
}

TEST(CoreScriptedRandom, FailsOnOutOfRangeAndEmptyQueue) {
    struct Case {
        const char* name;
        double queued;
        double (*call)(RandomSource&);
        double fallback;  // the lowest valid value
    };
    // Integer ranges and nextDouble() exclude their maximum, so 4 fails for range(1, 4), while
    // value() and float ranges include theirs and need a number beyond it. 2.5 fails because
    // next(5) needs a whole number.
    const Case cases[] = {
        {"next(0, 6) with 6", 6, [](RandomSource& r) -> double { return r.next(0, 6); }, 0},
        {"next(2, 6) with 1", 1, [](RandomSource& r) -> double { return r.next(2, 6); }, 2},
        {"next(3, 3) with 4", 4, [](RandomSource& r) -> double { return r.next(3, 3); }, 3},
        {"next(5) with 2.5", 2.5, [](RandomSource& r) -> double { return r.next(5); }, 0},
        {"next() with -1", -1, [](RandomSource& r) -> double { return r.next(); }, 0},
        {"range(1, 4) with 4", 4, [](RandomSource& r) -> double { return r.range(1, 4); }, 1},
        {"nextDouble() with 1", 1, [](RandomSource& r) -> double { return r.nextDouble(); }, 0},
        {"value() with 1.5", 1.5, [](RandomSource& r) -> double { return r.value(); }, 0},
        {"range(2f, 3f) with 3.5", 3.5, [](RandomSource& r) -> double { return r.range(2.0f, 3.0f); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom r{c.queued};
        double got = 0;
        // Passes only if the call raises exactly one nonfatal failure whose message contains this
        // text, and keeps that failure from failing this test.
        EXPECT_NONFATAL_FAILURE(got = c.call(r), "ScriptedRandom");
        EXPECT_EQ(got, c.fallback);
        ASSERT_EQ(r.calls().size(), 1u);
        EXPECT_EQ(r.calls()[0].result, c.fallback);
        EXPECT_EQ(r.remaining(), 0u);  // the bad value is used up, so later calls stay in step
    }

    ScriptedRandom empty;
    // Starts at a value the call cannot return, so the 4 below must come from the fallback.
    int got = -1;
    EXPECT_NONFATAL_FAILURE(got = empty.next(4, 9), "next(4, 9) called with nothing queued");
    EXPECT_EQ(got, 4);
    EXPECT_NONFATAL_FAILURE(empty.value(), "nothing queued");
    EXPECT_EQ(empty.calls().size(), 2u);
}

}  // namespace
}  // namespace engine::testkit
