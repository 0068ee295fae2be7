#pragma once

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace ui_test {

// The set-up of a capture test of screens at 720x1280: an engine drawing into `capture`, the connection's state and
// the store reset, the small sample tables loaded, the player's id set and the screens' layouts installed (or only
// the store reset and the layouts, for a test that fills the store itself). A test's own SetUp and TearDown run
// these first and last, around its screens' statics.
class ScreenCaptureTest : public ::testing::Test {
protected:
    // Only the frames the test reads are drawn, or each frame as it ends: for a test that reads a frame's pixels
    // after the next has begun, or counts the frames drawn.
    enum class Drawing { WhenRead, EveryFrame };

    // A null `drawnInto` draws nothing, for the same screens tested without pictures.
    explicit ScreenCaptureTest(
        std::shared_ptr<engine::render::CaptureBackend> drawnInto = std::make_shared<engine::render::CaptureBackend>(),
        Drawing drawing = Drawing::WhenRead)
        : capture(std::move(drawnInto)), t(DrawnInto(capture, drawing == Drawing::WhenRead)) {}
    explicit ScreenCaptureTest(Drawing drawing)
        : ScreenCaptureTest(std::make_shared<engine::render::CaptureBackend>(), drawing) {}

    void StartScreens(std::uint32_t playerID) {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        GData::mPlayerLoginInfo.playerID = playerID;
        InstallLayouts(t);
    }
    // For screens drawn on the store as the test fills it: no sample tables, no player, only the layouts.
    void StartScreensOnAnEmptyStore() {
        GData::ResetStore();
        InstallLayouts(t);
    }
    // After the test has closed its screens: their destruction stepped through, then the store reset.
    void EndScreens() {
        t.step(3);
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Steps until the screen's layout is in, then on until it is drawn settled (`after` frames).
    template <class S>
    void Loaded(int after = 30) {
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(after);
    }
    // The screen shown, made where it is missing, and stepped as Loaded steps it.
    template <class S>
    void Shown(int after = 30) {
        S::Inst()->Show(true);
        Loaded<S>(after);
    }
    // The next capture of the series, two frames on.
    void Shot(const char* name) {
        t.step(2);
        ASSERT_TRUE(shots.Shot(*capture, name));
    }

    std::shared_ptr<engine::render::CaptureBackend> capture;
    engine::testkit::TestEngine t;
    CaptureSeries shots;
};

}  // namespace ui_test
