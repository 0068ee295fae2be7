/*
 * Computes the warning sign pixel by pixel, each either opaque or fully clear, and hands it out as
 * an encoded texture under its resource path.
 */
#include "content/build/DevContent.h"

#include "content/build/ModelContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content {

namespace dev_content {
constexpr int kSide = 48;
}  // namespace dev_content

engine::codec::Bytes DangerPicture() {
    using dev_content::kSide;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kSide * kSide * 4);
    // Rows bottom up: the triangle's base along the bottom, its apex at the top; the mark's bar and dot are clear.
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Sampling at pixel centres keeps the sign symmetric about 24, between columns 23 and
            // 24.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float centre = kSide * 0.5f;
            const float top = kSide - 2.0f, bottom = 3.0f;
            // Half the width at this height: 22 at the base and 0 at the apex. Row 24 has py =
            // 24.5, which gives 11 and fills columns 13 to 34.
            const float half = (top - py) / (top - bottom) * (centre - 2.0f);
            const bool inTriangle = py >= bottom && py <= top && std::abs(px - centre) <= half;
            // Clears columns 21 to 26; rows 14 to 16 stay white between dot and bar.
            const bool bar = std::abs(px - centre) <= 2.5f && py >= 17.0f && py <= 36.0f;
            const bool dot = std::abs(px - centre) <= 2.5f && py >= 9.0f && py <= 13.5f;
            const std::uint8_t a = inTriangle && !bar && !dot ? 255 : 0;
            rgba.insert(rgba.end(), {255, 255, 255, a});
        }
    }
    return sheetTexture(kSide, kSide, rgba);
}

std::map<std::string, engine::codec::Bytes> shippedDevPictures() {
    return {{"Resources/danger.vtex", DangerPicture()}};
}

}  // namespace content
