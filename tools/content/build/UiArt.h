#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Sample UI art: flat shapes drawn by program into one RGBA atlas, so that every sprite name of the sample screens
// shows something recognisable without any shipped picture. The shape follows the name (buttons, panels, frames,
// bars, icons); the colour follows a hash of the name, so two sprites of one kind still differ.
namespace content {

// Points: a row of pips, as many filled as the name's count ("UI_103" shows 3 action points). Pointer: the
// tutorial's arrow ("guide_arrow"), pointing up with its tip at the top edge's middle, so that a turn of its object
// shows which way it points.
enum class ArtShape : std::uint8_t { Panel, Button, Frame, Bar, BarFill, Icon, Tile, Points, Pointer };

// The shape a sprite name asks for, from the words in it ("btn", "frame", "bar", "icon", ...).
ArtShape shapeForName(std::string_view name);
// The points a points picture shows ("UI_100" to "UI_109": 0 to 9); -1 for any other name.
int pointsOfName(std::string_view name);

struct ArtSprite {
    std::string name;
    ArtShape shape = ArtShape::Tile;
    int x = 0;  // pixel rect in the atlas, y up from the bottom row
    int y = 0;
    int width = 0;
    int height = 0;
    // Slicing borders in pixels: left, bottom, right, top (zero for icons).
    int border[4] = {0, 0, 0, 0};
};

struct UiAtlasArt {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // RGBA32, rows from the bottom up (the texture layout)
    std::vector<ArtSprite> sprites;

    const ArtSprite* find(std::string_view name) const;
};

// A sprite that shows its short name ("Mail", "Draw 10") across its shape, at the size it is shown at, so that the
// words are drawn about one texel to a pixel; unsliced.
struct ArtCaption {
    int width = 0;
    int height = 0;
    std::string text;
};

// One sprite per distinct name, packed in rows into an atlas 512 pixels wide; a name with a caption is drawn with it
// (an icon then shows its caption in place of its symbol).
UiAtlasArt makeUiAtlasArt(const std::vector<std::string>& names,
                          const std::map<std::string, ArtCaption, std::less<>>& captions = {});

// The rows top first, for a PNG.
std::vector<std::uint8_t> topDownRows(const UiAtlasArt& art);

// A battle background picture (RGBA32, rows from the bottom up): a sky over a ground with a line of hills, their
// colours following a hash of the name so that each background looks its own.
struct BackgroundArt {
    static constexpr int kWidth = 72;
    static constexpr int kHeight = 128;
    std::vector<std::uint8_t> rgba;
};
BackgroundArt makeBackgroundArt(std::string_view name);

// A character's cut-in picture as the combine shader takes it (both RGBA32 squares, rows from the bottom up): the
// colour picture, a bust in a colour that follows a hash of the name, and the alpha picture, white where the bust
// is (red and alpha channels alike).
struct CutInArt {
    static constexpr int kSide = 128;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> alpha;
};
CutInArt makeCutInArt(std::string_view name);

}  // namespace content
