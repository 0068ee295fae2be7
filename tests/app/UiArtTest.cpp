#include "content/build/UiArt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace content {
namespace {

TEST(UiArtTest, NamesPickTheirShapes) {
    const struct {
        const char* name;
        ArtShape shape;
    } cases[] = {
        {"btn_022", ArtShape::Button},
        {"Tab_Home", ArtShape::Button},
        {"frame_gold", ArtShape::Frame},
        {"frame_item_bak", ArtShape::Frame},
        {"bar_hp", ArtShape::Bar},
        {"bar_hp_fill", ArtShape::BarFill},
        {"icon_gem", ArtShape::Icon},
        {"UI_032", ArtShape::Panel},
        {"panel_bg", ArtShape::Panel},
        {"misc", ArtShape::Tile},
        {"star_gold", ArtShape::Icon},
        {"UIb_fightstart", ArtShape::Tile},
        {"bg_start", ArtShape::Panel},
        // Rarity frames lie over card and reward pictures.
        {"00_Ns", ArtShape::Frame},
        {"04_SSRs", ArtShape::Frame},
        {"00_Ns_03", ArtShape::Frame},
        {"01_Nsx", ArtShape::Tile},
        {"00_N", ArtShape::Tile},
    };
    for (const auto& c : cases) EXPECT_EQ(shapeForName(c.name), c.shape) << c.name;
}

TEST(UiArtTest, EverySpriteHasInkInsideItsOwnRect) {
    std::vector<std::string> names = {"btn_022", "UI_032", "frame_gold", "bar_hp", "bar_hp_fill", "misc", "btn_022"};
    for (int i = 0; i < 40; ++i) names.push_back("icon_" + std::to_string(i));
    const UiAtlasArt art = makeUiAtlasArt(names);
    ASSERT_EQ(art.sprites.size(), names.size() - 1);  // the repeated name is drawn once
    std::vector<int> owner(static_cast<std::size_t>(art.width * art.height), -1);
    for (std::size_t k = 0; k < art.sprites.size(); ++k) {
        const ArtSprite& s = art.sprites[k];
        ASSERT_LE(s.x + s.width, art.width) << s.name;
        ASSERT_LE(s.y + s.height, art.height) << s.name;
        int opaque = 0;
        for (int y = s.y; y < s.y + s.height; ++y)
            for (int x = s.x; x < s.x + s.width; ++x) {
                int& o = owner[static_cast<std::size_t>(y * art.width + x)];
                EXPECT_EQ(o, -1) << s.name << " overlaps " << art.sprites[static_cast<std::size_t>(o)].name;
                o = static_cast<int>(k);
                opaque += art.rgba[static_cast<std::size_t>(y * art.width + x) * 4 + 3] > 200;
            }
        EXPECT_GT(opaque, s.width * s.height / 8) << s.name;
    }
    EXPECT_EQ(art.find("frame_gold")->shape, ArtShape::Frame);
    EXPECT_EQ(art.find("nope"), nullptr);
}

}  // namespace
}  // namespace content
