#pragma once

#include "engine/assets/BundleWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The chat's stickers ("SI" and a two-digit number), which the chat window, the co-op room and the battle's chat
// window show, drawn by program.
namespace content {

inline constexpr const char* kStickerBundle = "sticker/sticker0001.pkg";
// As many as the chat window asks for when its layout does not say.
inline constexpr int kSampleStickerCount = 12;

struct SampleRgb {
    std::uint8_t r, g, b;
};
// Twelve colours round the wheel, bright enough to read on the screens' dark grounds: the sample pictures that
// stand side by side (stickers, guild emblems) take them in turn, so that neighbours tell apart.
SampleRgb wheelColour(std::size_t index);

// One square RGBA Texture2D of `side` pixels under each name, the i-th drawn by draw(i) (rows from the bottom up);
// `what` names the pictures in the error of a name the bundle refuses.
engine::assets::BundleWriter squarePictureBundle(const std::vector<std::string>& names, int side,
                                                 const std::function<std::vector<std::uint8_t>(std::size_t)>& draw,
                                                 const char* what);

// One Texture2D under each name: a round face on a clear ground, its colour and its mouth following the name's
// position in the list, so that neighbouring stickers tell apart.
engine::assets::BundleWriter stickerPictureBundle(const std::vector<std::string>& names);

}  // namespace content
