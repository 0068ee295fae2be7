/*
 * Checks that battle events reach a sink only while a scope holds it attached, and that the sink's
 * digest changes with every part of an entry. Events go through static calls, so a scope decides
 * which sink receives them, and leaving its block puts the former state back. Each entry carries
 * the engine's frame count, so a test steps the engine to move entries to a later frame. The
 * digest test replays one short battle with a single extra entry and compares the results.
 */
#include "app/BattleLog.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleLogTest_cpp {

// The same short battle each time, with one thing changed by `vary`.
std::uint64_t DigestOf(const std::function<void(int)>& vary) {
    // A new engine per call starts the frame count at 0 again, so the first entry falls on frame 0
    // and the rest on frame 1 in every run. With a shared engine, equal runs would give different
    // digests.
    engine::testkit::TestEngine t;
    BattleLogSink sink;
    BattleLogScope scope(sink);
    BattleLog::battlePhase(2, 65);
    t.step();
    BattleLog::charPhase(3, 6, 0);
    vary(0);
    BattleLog::add(BattleLogKind::Effect, "09_07_02_000", {1.5f, 0.0});
    return sink.digest();
}

}  // namespace BattleLogTest_cpp

TEST(BattleLogTest, WithoutASinkNothingIsRecordedAndASinkSeesOnlyWhatCameWhileAttached) {
    engine::testkit::TestEngine t;
    ASSERT_FALSE(BattleLog::on());
    BattleLog::screen("UIport_SetRoundStart", {0});
    BattleLog::call("Before");

    BattleLogSink sink;
    {
        BattleLogScope scope(sink);
        EXPECT_TRUE(BattleLog::on());
        // Three steps from frame 0 put both entries on frame 3, the first number expected below.
        t.step(3);
        BattleLog::battlePhase(8, 7);
        BattleLog::add(BattleLogKind::Sound, {}, {101});
    }
    EXPECT_FALSE(BattleLog::on()) << "the scope puts back the sink before it (none)";
    BattleLog::call("After");

    ASSERT_EQ(sink.size(), 2u) << sink.dump();
    EXPECT_EQ(sink.entries()[0], (BattleLogEntry{3, BattleLogKind::BattlePhase, "", {8, 7}}));
    EXPECT_EQ(sink.entries()[1], (BattleLogEntry{3, BattleLogKind::Sound, "", {101}}));
    EXPECT_EQ(sink.count(BattleLogKind::Sound), 1u);
    EXPECT_EQ(sink.ofKind(BattleLogKind::BattlePhase).size(), 1u);
}

TEST(BattleLogTest, TheDigestFollowsEveryFrameKindNameAndNumber) {
    using BattleLogTest_cpp::DigestOf;
    const std::uint64_t base = DigestOf([](int) {});
    EXPECT_EQ(base, DigestOf([](int) {})) << "the same run, the same digest";

    struct Case {
        const char* what;
        std::function<void(int)> vary;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"one more entry",         [](int) { BattleLog::add(BattleLogKind::Pause, {}, {1}); }},
        {"another kind",           [](int) { BattleLog::add(BattleLogKind::Music, {}, {1}); }},
        {"a name",                 [](int) { BattleLog::add(BattleLogKind::Pause, "Model", {1}); }},
        {"the name's split",       [](int) { BattleLog::add(BattleLogKind::Pause, "M", {'o'}); }},
        {"another number",         [](int) { BattleLog::add(BattleLogKind::Pause, {}, {2}); }},
        {"a float number",         [](int) { BattleLog::add(BattleLogKind::Pause, {}, {1.0f + 1e-6f}); }},
    };
    // clang-format on
    std::vector<std::uint64_t> seen{base};
    // The list grows as it goes, so the cases are compared with each other and not just with the
    // base: seven digests, 21 pairs.
    for (const Case& c : cases) {
        const std::uint64_t d = DigestOf(c.vary);
        for (std::uint64_t other : seen) EXPECT_NE(d, other) << c.what;
        seen.push_back(d);
    }

    // The frame counts: the same entries one frame later differ.
    engine::testkit::TestEngine t;
    // The entry in a falls on frame 0 and the one in b on frame 1, with nothing else different.
    BattleLogSink a, b;
    {
        BattleLogScope scope(a);
        BattleLog::call("X", {1});
    }
    t.step();
    {
        BattleLogScope scope(b);
        BattleLog::call("X", {1});
    }
    EXPECT_NE(a.digest(), b.digest());
    EXPECT_EQ(BattleLogSink{}.digest(), BattleLogSink{}.digest());
}
