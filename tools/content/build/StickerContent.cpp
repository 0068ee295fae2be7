/*
 * Draws simple round faces pixel by pixel and packs them as square textures, one for each name.
 * The position of a name in the list picks its picture, so inserting a name changes the pictures
 * of those after it. The colour wheel and the bundle helper don't depend on the sticker drawing,
 * which is handed to the helper as a callback.
 */
#include "content/build/StickerContent.h"

#include "engine/assets/TextureAsset.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace content {

namespace StickerContent_cpp {

constexpr int kSide = 128;

using Rgb = SampleRgb;

std::vector<std::uint8_t> Picture(std::size_t index) {
    // Starts fully transparent; pixels outside the circle are skipped and stay so.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    const Rgb face = wheelColour(index);
    const double centre = (kSide - 1) / 2.0;
    const double radius = kSide * 0.44;
    // Four mouths in turn: a smile, a frown, an open mouth, a straight line.
    const int mouth = static_cast<int>(index % 4);
    for (int row = 0; row < kSide; ++row) {
        // Rows are stored from the bottom up; the drawing reads from the top.
        const double y = kSide - 1 - row - centre;
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - centre;
            const double d = std::sqrt(dx * dx + y * y);
            if (d > radius) continue;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * kSide + static_cast<std::size_t>(x)) * 4];
            Rgb c = d > radius - 5 ? Rgb{40, 40, 48} : face;
            // Taking the absolute value of dx mirrors one eye to both sides, 20 pixels from the
            // middle.
            const bool eye = std::hypot(std::abs(dx) - 20.0, y + 14.0) < 8.0;
            bool lip = false;
            if (std::abs(dx) < 30.0) {
                const double arc = 24.0 - (dx * dx) / 60.0;  // 24 at the middle, 9 at the ends
                switch (mouth) {
                    case 0: lip = std::abs(y - arc) < 3.5; break;
                    // Flips the smile's curve: 24 at the middle and 39 at the ends, so the corners
                    // hang down.
                    case 1: lip = std::abs(y - (48.0 - arc)) < 3.5; break;
                    case 2: lip = std::hypot(dx, y - 22.0) < 12.0; break;
                    default: lip = std::abs(y - 22.0) < 3.0; break;
                }
            }
            if (eye || lip) c = {40, 40, 48};
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace StickerContent_cpp

// Walks the hue circle in twelve steps, two to a sector. Index 3 gives hue 1.5, so sector 1 with f
// = 0.5 and the colour {172, 255, 90}. Index 12 repeats index 0, and as the four mouths also
// divide twelve, whole sticker faces repeat every twelve.
SampleRgb wheelColour(std::size_t index) {
    const double hue = static_cast<double>(index % 12) / 12.0 * 6.0;
    const int sector = static_cast<int>(hue);
    const double f = hue - sector;
    const auto up = static_cast<std::uint8_t>(90 + 165 * f);
    const auto down = static_cast<std::uint8_t>(255 - 165 * f);
    switch (sector) {
        case 0: return {255, up, 90};
        case 1: return {down, 255, 90};
        case 2: return {90, 255, up};
        case 3: return {90, down, 255};
        case 4: return {up, 90, 255};
        default: return {255, 90, down};
    }
}

// Calls draw once for each name, with its index; the pixels must match the side given here. An
// empty name list gives an empty bundle, and what only labels the exception.
engine::assets::BundleWriter squarePictureBundle(const std::vector<std::string>& names, int side,
                                                 const std::function<std::vector<std::uint8_t>(std::size_t)>& draw,
                                                 const char* what) {
    engine::assets::TextureHeader header;
    header.width = side;
    header.height = side;
    header.formatCode = 4;
    header.wrap = 1;
    engine::assets::BundleWriter bundle;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string error;
        if (!bundle.add(names[i], engine::assets::AssetKind::Texture2D, engine::assets::encodeTexture(header, draw(i)),
                        &error))
            throw std::logic_error(std::string(what) + ": cannot add " + names[i] + ": " + error);
    }
    return bundle;
}

engine::assets::BundleWriter stickerPictureBundle(const std::vector<std::string>& names) {
    return squarePictureBundle(names, StickerContent_cpp::kSide, StickerContent_cpp::Picture, "stickers");
}

}  // namespace content
