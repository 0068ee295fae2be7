#pragma once

#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The room pictures of the home screen, drawn by program.
namespace content {

inline constexpr const char* kHomeBackgroundBundle = "bgpic/bgpic0002.pkg";
inline constexpr const char* kHomeBannerBundle = "bgpic/banner0001.pkg";

// The room pictures of these ids ("BG" and four digits), each a Texture2D in the screen's proportions.
engine::assets::BundleWriter homeBackgroundBundle(const std::vector<std::int32_t>& ids);

// Banner pictures of the main hall under these names, each a Texture2D of the banner row's proportions, striped
// in a colour of its own (by its position in the list).
engine::assets::BundleWriter homeBannerBundle(const std::vector<std::string>& names);

}  // namespace content
