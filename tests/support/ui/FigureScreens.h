#pragma once

#include "engine/testkit/TestEngine.h"
#include "support/ui/SampleFigures.h"
#include "support/ui/ScreenCaptureTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::render {
class CaptureBackend;
}

namespace ui_test {

// The set-up every figure screen's test opens with: an engine drawing into `capture` (or nothing), an empty store,
// the figure runtime started, the screens' layouts and the content installed and the index reloaded.
class FigureScreenTest : public ScreenCaptureTest {
protected:
    explicit FigureScreenTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr);

    // Fails the test (fatally) when a file could not be written or the index not reloaded.
    void InstallFigureScreens(const FigureContent& content);
};

}  // namespace ui_test
