#pragma once

#include "engine/assets/BundleWriter.h"

#include <string>
#include <vector>

// The guild emblems ("G" and a three-digit number) that the guild menu preloads and the guild pages show, drawn by
// program.
namespace content {

inline constexpr const char* kGuildEmblemBundle = "guild/guildpic0001.pkg";
inline constexpr int kSampleGuildEmblemCount = 12;

// One Texture2D under each name: a shield in a colour of the wheel, with one, two or three bands across it in
// turn, so that neighbouring emblems tell apart.
engine::assets::BundleWriter guildEmblemBundle(const std::vector<std::string>& names);

}  // namespace content
