#pragma once

#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <vector>

// The room pictures of the home screen, drawn by program.
namespace content {

inline constexpr const char* kHomeBackgroundBundle = "bgpic/bgpic0002.pkg";

// The room pictures of these ids ("BG" and four digits), each a Texture2D in the screen's proportions.
engine::assets::BundleWriter homeBackgroundBundle(const std::vector<std::int32_t>& ids);

}  // namespace content
