/*
 * Brings a figure test to its starting state, emptying the store before anything is installed.
 */
#include "support/ui/FigureScreens.h"

#include "data/GData.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "support/ui/ScreenLayouts.h"

namespace ui_test {

FigureScreenTest::FigureScreenTest(std::shared_ptr<engine::render::CaptureBackend> backend)
    : ScreenCaptureTest(std::move(backend)) {}

void FigureScreenTest::InstallFigureScreens(const FigureContent& content) {
    GData::ResetStore();
    engine::l2d::initialize();
    InstallLayouts(t);
    std::string error;
    // ASSERT_TRUE returns from this function only; a caller goes on unless it checks for the fatal
    // failure.
    ASSERT_TRUE(InstallSampleFigures(t, error, content)) << error;
}

}  // namespace ui_test
