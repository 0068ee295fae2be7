#pragma once

#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <vector>

// The pictures the adventure board shows behind its cells, drawn by program.
namespace content {

inline constexpr const char* kMapBackgroundBundle = "bgpic/bgpic0001.pkg";

// The background pictures of these ids ("BG" and four digits), each a Texture2D of the board's view proportions.
engine::assets::BundleWriter mapBackgroundBundle(const std::vector<std::int32_t>& ids);

}  // namespace content
