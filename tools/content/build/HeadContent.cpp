/*
 * Makes an opaque, half-size square head picture from the cut-in art of each name and packs them
 * into one bundle.
 */
#include "content/build/HeadContent.h"

#include "content/build/UiArt.h"
#include "engine/assets/TextureAsset.h"

#include <stdexcept>

namespace content {

engine::assets::BundleWriter headPictureBundle(const std::vector<std::string>& names) {
    // Half the cut-in's side: a head picture is shown at about a hundred pixels.
    constexpr int kStep = 2;
    constexpr int kSide = CutInArt::kSide / kStep;
    engine::assets::TextureHeader header;
    header.width = kSide;
    header.height = kSide;
    header.formatCode = 4;
    header.wrap = 1;
    engine::assets::BundleWriter bundle;
    for (const std::string& name : names) {
        const CutInArt art = makeCutInArt(name);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Takes every second pixel of every second row without averaging: the picture's
                // (5, 3) reads the art's (10, 6). Both planes of the art are indexed at four bytes
                // per pixel.
                const std::size_t from = (static_cast<std::size_t>(y * kStep) * CutInArt::kSide + x * kStep) * 4;
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
                // The backdrop is the bust's colour, darkened, so that the picture fills its square.
                const bool bust = art.alpha[from] != 0;
                // Relies on the art holding colour even where its alpha is 0. A channel of 180
                // becomes 60 there.
                for (int k = 0; k < 3; ++k)
                    p[k] = bust ? art.rgb[from + static_cast<std::size_t>(k)]
                                : static_cast<std::uint8_t>(art.rgb[from + static_cast<std::size_t>(k)] / 3);
                p[3] = 255;
            }
        std::string error;
        // An empty list of names gives an empty bundle, and a refused picture throws.
        if (!bundle.add(name, engine::assets::AssetKind::Texture2D, engine::assets::encodeTexture(header, rgba),
                        &error))
            throw std::logic_error("head pictures: cannot add " + name + ": " + error);
    }
    return bundle;
}

}  // namespace content
