#include "content/build/HomeContent.h"

#include "content/build/ArtText.h"
#include "content/build/UiArt.h"

#include "engine/assets/TextureAsset.h"
#include "rules/GFunction.h"

#include <stdexcept>
#include <string>

namespace content {

namespace HomeContent_cpp {

constexpr int kWidth = 72;
constexpr int kHeight = 128;

// A room: a wall with two windows over a floor, warmer or cooler by the id, so that every room looks its own.
std::vector<std::uint8_t> Picture(std::int32_t id) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    const int tint = (id * 53) % 60;
    for (int row = 0; row < kHeight; ++row) {
        // Rows are stored from the bottom up.
        const int fromTop = kHeight - 1 - row;
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((row * kWidth + x) * 4)];
            const bool floor = fromTop >= 88;
            const bool window = fromTop >= 20 && fromTop < 56 && ((x >= 8 && x < 30) || (x >= 42 && x < 64));
            if (floor) {
                const bool board = (x + (fromTop / 8) * 5) % 12 == 0;
                p[0] = static_cast<std::uint8_t>(120 + tint - (board ? 20 : 0));
                p[1] = static_cast<std::uint8_t>(84 - (board ? 14 : 0));
                p[2] = static_cast<std::uint8_t>(56 - tint / 3);
            } else if (window) {
                p[0] = static_cast<std::uint8_t>(170 + fromTop);
                p[1] = static_cast<std::uint8_t>(200 + fromTop / 2);
                p[2] = 235;
            } else {
                p[0] = static_cast<std::uint8_t>(190 + tint / 2 - fromTop / 4);
                p[1] = static_cast<std::uint8_t>(168 - fromTop / 5);
                p[2] = static_cast<std::uint8_t>(150 - tint);
            }
            p[3] = 255;
        }
    }
    return rgba;
}

// A banner striped in the n-th colour of its own inside a white frame.
std::vector<std::uint8_t> StripedBanner(std::size_t n, int width, int height) {
    static constexpr std::uint8_t kColours[][3] = {{220, 80, 70},  {70, 150, 220}, {90, 190, 110},  {230, 180, 60},
                                                   {160, 90, 200}, {60, 190, 190}, {230, 120, 170}, {140, 140, 140}};
    const std::uint8_t* c = kColours[n % std::size(kColours)];
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            const bool stripe = ((x + y) / 6) % 2 == 0;
            const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            for (int k = 0; k < 3; ++k) p[k] = frame ? 255 : static_cast<std::uint8_t>(stripe ? c[k] : c[k] * 3 / 4);
            p[3] = 255;
        }
    return rgba;
}

// Texture2Ds of one size, each drawn by `draw(n, name)` for its place in the list.
template <typename Draw>
engine::assets::BundleWriter Banners(const std::vector<std::string>& names, int width, int height,
                                     const std::string& what, Draw draw) {
    engine::assets::BundleWriter bundle;
    engine::assets::TextureHeader header;
    header.width = width;
    header.height = height;
    header.formatCode = 4;
    header.wrap = 1;
    for (std::size_t n = 0; n < names.size(); ++n) {
        std::string error;
        if (!bundle.add(names[n], engine::assets::AssetKind::Texture2D,
                        engine::assets::encodeTexture(header, draw(n, names[n])), &error))
            throw std::logic_error(what + ": cannot add " + names[n] + ": " + error);
    }
    return bundle;
}

// Captions: the words across each banner, by its place in the list; none past the list's end.
engine::assets::BundleWriter StripedBanners(const std::vector<std::string>& names, int width, int height,
                                            const std::string& what, const std::vector<std::string>& captions = {}) {
    return Banners(names, width, height, what, [&](std::size_t n, const std::string&) {
        std::vector<std::uint8_t> rgba = StripedBanner(n, width, height);
        // Above the middle, clear of the labels a banner's row lays along its bottom edge.
        if (n < captions.size() && !captions[n].empty())
            drawCaption(rgba, width, width / 16, height / 4, width - width / 8, height * 5 / 8, captions[n],
                        height * 2 / 5);
        return rgba;
    });
}

}  // namespace HomeContent_cpp

engine::assets::BundleWriter homeBackgroundBundle(const std::vector<std::int32_t>& ids) {
    engine::assets::BundleWriter bundle;
    engine::assets::TextureHeader header;
    header.width = HomeContent_cpp::kWidth;
    header.height = HomeContent_cpp::kHeight;
    header.formatCode = 4;
    header.wrap = 1;
    for (const std::int32_t id : ids) {
        const std::string name = GFunction::GetBgPicFileName(id);
        std::string error;
        if (!bundle.add(name, engine::assets::AssetKind::Texture2D,
                        engine::assets::encodeTexture(header, HomeContent_cpp::Picture(id)), &error))
            throw std::logic_error("home backgrounds: cannot add " + name + ": " + error);
    }
    return bundle;
}

engine::assets::BundleWriter homeBannerBundle(const std::vector<std::string>& names,
                                              const std::vector<std::string>& captions) {
    // Half the hall's 540 x 200 banner, so that its words stay readable scaled up.
    return HomeContent_cpp::StripedBanners(names, 270, 100, "home banners", captions);
}

engine::assets::BundleWriter gachaBannerBundle(const std::vector<std::string>& names) {
    // Half the strip's 700 x 340: the strip scales it up, as it does a smaller picture of the live content.
    return HomeContent_cpp::StripedBanners(names, 350, 170, "gacha banners");
}

engine::assets::BundleWriter gachaPickUpBundle(const std::vector<GachaPickUpPicture>& pictures) {
    // Half the card list's 600 x 120 entry banner; the bust stands at its right, the height of the inner strip.
    constexpr int kW = 300;
    constexpr int kH = 60;
    constexpr int kBust = kH - 4;
    constexpr int kBustLeft = kW - kBust - 16;
    std::vector<std::string> names;
    for (const GachaPickUpPicture& p : pictures) names.push_back(p.name);
    return HomeContent_cpp::Banners(names, kW, kH, "gacha pick-up pictures", [&](std::size_t n, const std::string&) {
        std::vector<std::uint8_t> rgba = HomeContent_cpp::StripedBanner(n, kW, kH);
        const CutInArt art = makeCutInArt(pictures[n].figure);
        for (int y = 0; y < kBust; ++y)
            for (int x = 0; x < kBust; ++x) {
                const int fx = x * CutInArt::kSide / kBust;
                const int fy = y * CutInArt::kSide / kBust;
                const std::size_t from = (static_cast<std::size_t>(fy) * CutInArt::kSide + fx) * 4;
                if (art.alpha[from] == 0) continue;
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y + 2) * kW + kBustLeft + x) * 4];
                for (int k = 0; k < 3; ++k) p[k] = art.rgb[from + static_cast<std::size_t>(k)];
            }
        return rgba;
    });
}

engine::assets::BundleWriter offerBannerBundle(const std::vector<std::string>& names,
                                               const std::vector<std::string>& captions) {
    // Half the list's 680 x 180 banner, scaled up as the gacha's are.
    return HomeContent_cpp::StripedBanners(names, 340, 90, "offer banners", captions);
}

engine::assets::BundleWriter feastDishBundle(const std::vector<std::string>& names,
                                             const std::vector<std::string>& captions) {
    // Half the feast table's 300 x 200 dish.
    return HomeContent_cpp::StripedBanners(names, 150, 100, "feast dishes", captions);
}

engine::assets::BundleWriter eventBannerBundle(const std::vector<std::string>& names,
                                               const std::vector<std::string>& captions) {
    // Half the square's 640 x 150 banner.
    return HomeContent_cpp::StripedBanners(names, 320, 75, "event banners", captions);
}

engine::assets::BundleWriter coopBannerBundle(const std::vector<std::string>& names) {
    // Half the room's 640 x 150 banner; the room information and the stage list fit it into theirs.
    return HomeContent_cpp::StripedBanners(names, 320, 75, "co-op banners");
}

}  // namespace content
