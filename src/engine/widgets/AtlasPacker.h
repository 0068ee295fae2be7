#pragma once

#include "engine/codec/Bytes.h"
#include "engine/widgets/Atlas.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::widgets {

// One picture to pack: 8-bit RGBA pixels, rows from the top.
struct AtlasPicture {
    std::string name;
    int width = 0;
    int height = 0;
    codec::Bytes rgba;
    Vec4 border;  // left, bottom, right, top, in pixels
};

struct PackedAtlas {
    Atlas atlas;
    int width = 0;
    int height = 0;
    // RGBA32 texture bytes, rows bottom-up as Texture2D keeps them.
    codec::Bytes pixels;
};

// Packs the pictures on shelves (tallest first, ties by name, so the result does not depend on the input order)
// into a texture of the smallest power-of-two width up to maxSide, as tall as its shelves (a multiple of 4 rows),
// `gap` transparent pixels apart. Nullopt, with the reason,
// when they do not fit or a picture's pixel count does not match its size.
std::optional<PackedAtlas> packAtlas(std::string atlasName, std::string textureName,
                                     const std::vector<AtlasPicture>& pictures, std::string& error, int gap = 2,
                                     int maxSide = 4096);

}  // namespace engine::widgets
