#pragma once

#include "engine/assets/BundleWriter.h"

#include <string>
#include <vector>

// The chat's stickers ("SI" and a two-digit number), which the chat window, the co-op room and the battle's chat
// window show, drawn by program.
namespace content {

inline constexpr const char* kStickerBundle = "sticker/sticker0001.pkg";
// As many as the chat window asks for when its layout does not say.
inline constexpr int kSampleStickerCount = 12;

// One Texture2D under each name: a round face on a clear ground, its colour and its mouth following the name's
// position in the list, so that neighbouring stickers tell apart.
engine::assets::BundleWriter stickerPictureBundle(const std::vector<std::string>& names);

}  // namespace content
