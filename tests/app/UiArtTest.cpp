/*
 * Checks the drawn sample art that stands behind UI sprite names. A name picks a shape, and
 * makeUiAtlasArt draws the named sprites into one RGBA image with a rectangle for each. The tests
 * read that image back pixel by pixel, at four bytes a pixel and row after row, so they depend on
 * the rectangles lying inside the atlas. Captions are an optional second argument that changes a
 * sprite's size and adds words.
 */
#include "content/build/UiArt.h"
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace content {
namespace {

// The near misses matter as much as the matches: UI_1000 begins with UI_100 yet is a panel, 01_Nsx
// has one letter too many for a rarity frame, and bar_hp_fill must not stop at the bar_ prefix.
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
        // Action point pictures show their count; other numbered pictures stay panels.
        {"UI_100", ArtShape::Points},
        {"UI_105", ArtShape::Points},
        {"UI_126", ArtShape::Panel},
        {"UI_1000", ArtShape::Panel},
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
    std::vector<std::string> names = {"btn_022", "UI_032",      "frame_gold", "bar_hp", "UI_103",
                                      "UI_100",  "bar_hp_fill", "misc",       "btn_022"};
    // Nine names above and forty here make 49, of which btn_022 is a repeat, so 48 sprites are
    // expected.
    for (int i = 0; i < 40; ++i) names.push_back("icon_" + std::to_string(i));
    const UiAtlasArt art = makeUiAtlasArt(names);
    ASSERT_EQ(art.sprites.size(), names.size() - 1);  // the repeated name is drawn once
    // One entry per atlas pixel: -1 while unclaimed, then the index of the sprite whose rectangle
    // covers it. A pixel met twice is an overlap.
    std::vector<int> owner(static_cast<std::size_t>(art.width * art.height), -1);
    for (std::size_t k = 0; k < art.sprites.size(); ++k) {
        const ArtSprite& s = art.sprites[k];
        // These two stop the test before the pixel loops could index past the right or bottom
        // edge.
        ASSERT_LE(s.x + s.width, art.width) << s.name;
        ASSERT_LE(s.y + s.height, art.height) << s.name;
        int opaque = 0;
        for (int y = s.y; y < s.y + s.height; ++y)
            for (int x = s.x; x < s.x + s.width; ++x) {
                int& o = owner[static_cast<std::size_t>(y * art.width + x)];
                // The message is evaluated only when the check fails, and then o is a real index
                // rather than -1.
                EXPECT_EQ(o, -1) << s.name << " overlaps " << art.sprites[static_cast<std::size_t>(o)].name;
                o = static_cast<int>(k);
                // Byte 3 of a pixel is its alpha; above 200 counts as solid ink.
                opaque += art.rgba[static_cast<std::size_t>(y * art.width + x) * 4 + 3] > 200;
            }
        // More than an eighth must be solid: a 64 by 64 sprite would need over 512 such pixels.
        EXPECT_GT(opaque, s.width * s.height / 8) << s.name;
    }
    EXPECT_EQ(art.find("frame_gold")->shape, ArtShape::Frame);
    EXPECT_EQ(art.find("nope"), nullptr);
}

TEST(UiArtTest, APointsPictureFillsAsManyPlacesAsItsCount) {
    const UiAtlasArt art = makeUiAtlasArt({"UI_103", "UI_107"});
    // The last two digits give the count, and there are five places unless the count is higher:
    // UI_103 fills 3 of 5, UI_107 fills 7 of 7.
    for (const auto& [name, count, places] : {std::tuple{"UI_103", 3, 5}, std::tuple{"UI_107", 7, 7}}) {
        const ArtSprite* s = art.find(name);
        ASSERT_NE(s, nullptr) << name;
        for (int i = 0; i < places; ++i) {
            // The centre of place i: a filled pip is light, an empty one shows the dark bar through its ring.
            const int x = s->x + (2 * i + 1) * s->width / (2 * places);
            // For five places in a width of 100, the x above comes to 10, 30, 50, 70 and 90.
            const int y = s->y + s->height / 2;
            const std::uint8_t* px = &art.rgba[static_cast<std::size_t>(y * art.width + x) * 4];
            const int light = px[0] + px[1] + px[2];
            // The sum of three channels is split at 384, an average of 128 each. For UI_103 places
            // 0 to 2 must be light, 3 and 4 dark.
            EXPECT_EQ(light > 3 * 128, i < count) << name << " place " << i << " light " << light;
        }
    }
}

// A captioned sprite is drawn at the size it is shown at, unsliced, with its words across it: light letters in a
// dark outline where the plain icon of the same name shows its symbol alone.
TEST(UiArtTest, ACaptionedSpriteTakesItsShownSizeAndShowsItsWords) {
    if (!engine::render::GlyphCache::shared()->hasFace())
        GTEST_SKIP() << "no font installed (scripts/setup installs one)";
    const UiAtlasArt plain = makeUiAtlasArt({"icon_home_gift", "btn_quest"});
    // Each caption gives the shown width, the shown height and the words. The plain atlas above
    // uses the same names, so the captions are the only difference.
    const UiAtlasArt captioned = makeUiAtlasArt(
        {"icon_home_gift", "btn_quest"}, {{"icon_home_gift", {88, 88, "Mail"}}, {"btn_quest", {120, 120, "Quest"}}});
    // Counts pixels that are nearly black in all three colour channels and almost opaque, which is
    // how the letters' outline is told from the art.
    const auto outlinePixels = [](const UiAtlasArt& art, const ArtSprite& s) {
        int n = 0;
        for (int y = s.y; y < s.y + s.height; ++y)
            for (int x = s.x; x < s.x + s.width; ++x) {
                const std::uint8_t* p = &art.rgba[static_cast<std::size_t>(y * art.width + x) * 4];
                n += p[0] < 60 && p[1] < 60 && p[2] < 60 && p[3] > 200;
            }
        return n;
    };
    for (const auto& [name, w, h] : {std::tuple{"icon_home_gift", 88, 88}, std::tuple{"btn_quest", 120, 120}}) {
        const ArtSprite* s = captioned.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->width, w) << name;
        EXPECT_EQ(s->height, h) << name;
        EXPECT_EQ(s->border[0] + s->border[1] + s->border[2] + s->border[3], 0) << name;
        // The limits of 40 and 10 leave a gap, so a few dark pixels in a symbol do not pass for
        // words.
        EXPECT_GT(outlinePixels(captioned, *s), 40) << name << ": its words' outline";
        EXPECT_LT(outlinePixels(plain, *plain.find(name)), 10) << name << ": no words without a caption";
    }
}

}  // namespace
}  // namespace content
