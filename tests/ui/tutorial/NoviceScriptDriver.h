#pragma once

// A scripted hook driver for the first-run tutorial's scripts: the screens' hooks, the player's confirmations and
// the waits, a row each, over the sample Guide records, with the script step, the data step on screen and the
// blocker checked after every row.
#include "data/GData.h"
#include "rules/RulesTestUtil.h"
#include "support/tables/GuideSample.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace novice_script_driver {

using T = UI_NoviceTeaching;
using Bytes = std::vector<std::uint8_t>;
namespace guide = support::sample::guide;

enum class Act { Hook, RoundStart, Confirm, Wait };

struct Row {
    Act act;
    std::int32_t id = 0, step = 0;  // Hook: the pair asked; Wait: seconds × 100
    bool taken = true;              // Hook, RoundStart: the answer
    std::int32_t scriptStep = 0;    // after the row
    std::int32_t dataStep = 0;      // after the row
    int blocker = -1;               // 1 on, 0 off, -1 not checked
    const char* note = "";
};

inline Row Hook(std::int32_t id, std::int32_t step, std::int32_t after, std::int32_t data, int blocker = -1,
                bool taken = true) {
    return {Act::Hook, id, step, taken, after, data, blocker};
}
inline Row RoundStart(std::int32_t after, std::int32_t data, int blocker = -1) {
    return {Act::RoundStart, 0, 0, true, after, data, blocker};
}
inline Row Confirm(std::int32_t after, std::int32_t data, int blocker = -1) {
    return {Act::Confirm, 0, 0, true, after, data, blocker};
}
inline Row Wait(double seconds, std::int32_t after, std::int32_t data, int blocker = -1) {
    return {Act::Wait, 0, static_cast<std::int32_t>(seconds * 100 + 0.5), true, after, data, blocker};
}

class NoviceScriptDriver : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(1001);
        T::ResetState();
        rules_test::GreetedGameSocket(t);
        GData::mIsNovice = true;
        T::Inst()->Show(true);
        Loaded<T>();
        ASSERT_TRUE(T::Inst()->mIsInitialized);
    }
    void TearDown() override {
        T::CloseAndDestroy();
        T::ResetState();
        EndScreens();
    }

    bool Blocked() { return T::Inst()->mMask.mMaskBlock && T::Inst()->mMask.mMaskBlock->activeSelf(); }

    // The battle screen's round start asks its pairs in order until one is taken.
    bool AskRoundStart() {
        for (const std::int32_t step : {1, 8, 9})
            if (T::CheckNovice(201, step)) return true;
        return false;
    }

    void Play(const std::vector<Row>& rows) {
        int n = 0;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "row " << n++ << " at step " << T::mCurrentStep);
            switch (r.act) {
                case Act::Hook: EXPECT_EQ(T::CheckNovice(r.id, r.step, ListFor(r.id, r.step)), r.taken); break;
                case Act::RoundStart: EXPECT_EQ(AskRoundStart(), r.taken); break;
                case Act::Confirm: T::NextDataStep(); break;
                case Act::Wait: t.stepFor(r.step / 100.0); break;
            }
            t.step();
            EXPECT_EQ(T::mCurrentStep, r.scriptStep);
            EXPECT_EQ(T::mCurrentSubStep, r.dataStep);
            if (r.blocker >= 0) {
                EXPECT_EQ(Blocked(), r.blocker == 1);
            }
        }
    }

    // The requests of a main number sent so far, payloads in order.
    std::vector<Bytes> SentOf(std::uint8_t main, std::uint8_t sub) {
        std::vector<Bytes> out;
        for (const auto& f : rules_test::Sent(t))
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }

    // The battle's moments that pass a time: the first battle's enemy falls for 1 s, the guided battle's rises
    // for 0.5 s.
    static T::ValueList ListFor(std::int32_t id, std::int32_t step) {
        if (id == 201 && step == 201007) return {std::any(1.0f)};
        if (id == 205 && step == 538) return {std::any(0.5f)};
        return {};
    }
};

}  // namespace novice_script_driver
