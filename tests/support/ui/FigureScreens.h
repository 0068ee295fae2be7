#pragma once

#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class CaptureBackend;
}

namespace ui_test {

// What a screen showing figures finds in the resource index besides the layouts.
struct FigureContent {
    // The sample characters' figure bundles.
    bool figures = true;
    // Room pictures "BG{id:D4}", written to bgpic/<pictureBundle>.pkg.
    std::vector<std::int32_t> pictures;
    std::string pictureBundle = "bghome";
};

// The set-up every figure screen's test opens with: an engine drawing into `capture` (or nothing), an empty store,
// the figure runtime started, the screens' layouts and the content installed and the index reloaded.
class FigureScreenTest : public ::testing::Test {
protected:
    explicit FigureScreenTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr);

    // Fails the test (fatally) when a file could not be written or the index not reloaded.
    void InstallFigureScreens(const FigureContent& content);

    std::shared_ptr<engine::render::CaptureBackend> capture;
    engine::testkit::TestEngine t;
};

}  // namespace ui_test
