#pragma once

#include "engine/testkit/TestEngine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui_test {

// What a screen showing figures finds in the resource index besides the layouts.
struct FigureContent {
    // The sample characters' figure bundles.
    bool figures = true;
    // Room and city pictures "BG{id:D4}", written to bgpic/<pictureBundle>.pkg.
    std::vector<std::int32_t> pictures;
    std::string pictureBundle = "bghome";
};

// Writes `content` into the engine's data folder, adds it to the resource index and reloads it, so that a screen
// showing a character's figure finds one. The default is the sample figures and the home-city pictures BG0001 and
// BG0002. False, with the reason, when a file cannot be written or the reload does not end.
bool InstallSampleFigures(engine::testkit::TestEngine& t, std::string& error,
                          const FigureContent& content = FigureContent{.pictures = {1, 2}});

}  // namespace ui_test
