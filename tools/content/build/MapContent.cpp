#include "content/build/MapContent.h"

#include "engine/assets/TextureAsset.h"
#include "rules/GFunction.h"

#include <stdexcept>
#include <string>

namespace content {

namespace MapContent_cpp {

// Small and stretched: the board's background widget is 800 x 1400 units.
constexpr int kWidth = 64;
constexpr int kHeight = 112;

// A dusk gradient from top to bottom with a faint diagonal weave, tinted a little by the id, so that every id
// looks its own and the cells stand out against it.
std::vector<std::uint8_t> Picture(std::int32_t id) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    const int tint = (id * 37) % 48;
    for (int row = 0; row < kHeight; ++row) {
        // Rows are stored from the bottom up.
        const int fromTop = kHeight - 1 - row;
        for (int x = 0; x < kWidth; ++x) {
            const bool weave = ((x + fromTop) / 4) % 2 == 0;
            std::uint8_t* p = &rgba[static_cast<std::size_t>((row * kWidth + x) * 4)];
            p[0] = static_cast<std::uint8_t>(30 + tint + fromTop / 4 + (weave ? 6 : 0));
            p[1] = static_cast<std::uint8_t>(40 + fromTop / 3 + (weave ? 6 : 0));
            p[2] = static_cast<std::uint8_t>(90 - fromTop / 3 + tint / 2);
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace MapContent_cpp

engine::assets::BundleWriter mapBackgroundBundle(const std::vector<std::int32_t>& ids) {
    engine::assets::BundleWriter bundle;
    engine::assets::TextureHeader header;
    header.width = MapContent_cpp::kWidth;
    header.height = MapContent_cpp::kHeight;
    header.formatCode = 4;
    header.wrap = 1;
    for (const std::int32_t id : ids) {
        const std::string name = GFunction::GetBgPicFileName(id);
        std::string error;
        if (!bundle.add(name, engine::assets::AssetKind::Texture2D,
                        engine::assets::encodeTexture(header, MapContent_cpp::Picture(id)), &error))
            throw std::logic_error("map backgrounds: cannot add " + name + ": " + error);
    }
    return bundle;
}

}  // namespace content
