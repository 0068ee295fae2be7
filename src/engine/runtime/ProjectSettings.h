#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project-wide engine settings of content/engine.json:
//
//   {"layers": ["Default", "", "", "", "", "UI", "", "", "Battle"],   (index = layer number, up to 32)
//    "fixedStep": 0.02, "maximumDelta": 0.3333, "designHeight": 1280,
//    "shaders": ["Custom/Unlit/RGB&A Combine"],
//    "pointer": {"dragThreshold": 10, "clickThreshold": 40}, "longPressTime": 0.5,
//    "font": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}
//
// Times are in seconds, thresholds in screen pixels. Every key is optional.
struct ProjectSettings {
    static constexpr int kLayerCount = 32;

    ProjectSettings();

    // 0 is always "Default" and 5 always "UI".
    std::array<std::string, kLayerCount> layerNames;
    std::int64_t fixedDeltaMicros = 20'000;
    std::int64_t maxDeltaMicros = 333'300;
    float designHeight = 1280.0f;
    std::vector<std::string> shaderNames;
    float dragThreshold = 10.0f;
    float clickThreshold = 40.0f;
    float longPressSeconds = 0.5f;
    // The font file labels are measured and drawn with, headless and in a window alike.
    std::string fontFile;

    // Missing keys keep their defaults; a key with a value of the wrong type or range logs a warning and keeps its
    // default; text that is not a JSON object logs a warning and gives the defaults. Never throws.
    static ProjectSettings parse(std::string_view json, std::string_view source = "engine.json");
    // As parse, from a file; a missing file gives the defaults with an info line.
    static ProjectSettings load(const std::string& file);
};

}  // namespace engine
