#pragma once

#include "engine/assets/BundleWriter.h"

#include <string>
#include <vector>

// The small head pictures of cards, items and equipment ("CS", "IS", "WS", "AS" and the picture id) that the
// member boxes, reward widgets, bag cells and team slots show, drawn by program.
namespace content {

inline constexpr const char* kHeadPictureBundle = "headpic/headpic0.pkg";

// One Texture2D under each name: a bust on a square backdrop, both in colours that follow a hash of the name.
engine::assets::BundleWriter headPictureBundle(const std::vector<std::string>& names);

}  // namespace content
