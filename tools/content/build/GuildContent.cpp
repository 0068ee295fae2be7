#include "content/build/GuildContent.h"

#include "content/build/StickerContent.h"

#include <cmath>
#include <cstdint>

namespace content {

namespace GuildContent_cpp {

constexpr int kSide = 128;

std::vector<std::uint8_t> Emblem(std::size_t index) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    const SampleRgb field = wheelColour(index * 5);
    const SampleRgb dark{36, 32, 44};
    const SampleRgb band{245, 240, 220};
    const int bands = static_cast<int>(index % 3) + 1;
    const double half = kSide * 0.4;
    const double top = kSide * 0.1, shoulder = kSide * 0.55, tip = kSide * 0.92;
    for (int row = 0; row < kSide; ++row) {
        // Rows are stored from the bottom up; the drawing reads from the top.
        const double y = kSide - 1 - row;
        if (y < top || y > tip) continue;
        // Straight sides down to the shoulder, then narrowing to the tip.
        const double width = y <= shoulder ? half : half * (tip - y) / (tip - shoulder);
        for (int x = 0; x < kSide; ++x) {
            const double dx = std::abs(x - (kSide - 1) / 2.0);
            if (dx > width) continue;
            const bool edge = dx > width - 5.0 || y < top + 5.0;
            // Bands spaced evenly over the straight part, 10 pixels high.
            bool onBand = false;
            for (int b = 0; b < bands; ++b) {
                const double at = top + (shoulder - top) * (b + 1) / (bands + 1);
                onBand = onBand || std::abs(y - at) < 5.0;
            }
            const SampleRgb c = edge ? dark : onBand ? band : field;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * kSide + static_cast<std::size_t>(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace GuildContent_cpp

engine::assets::BundleWriter guildEmblemBundle(const std::vector<std::string>& names) {
    return squarePictureBundle(names, GuildContent_cpp::kSide, GuildContent_cpp::Emblem, "guild emblems");
}

}  // namespace content
