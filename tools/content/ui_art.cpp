// ui_art: draws the sample UI atlas for a list of sprite names and writes it as a PNG with a JSON description
// of the sprites (name, shape, pixel rect with y up, slicing borders left/bottom/right/top).
//
//   ui_art <out.png> <out.json> <sprite name>...

#include "content/build/UiArt.h"
#include "engine/codec/Json.h"
#include "engine/codec/Png.h"
#include "engine/io/Files.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <out.png> <out.json> <sprite name>...\n", argc > 0 ? argv[0] : "ui_art");
        return 2;
    }
    const std::vector<std::string> names(argv + 3, argv + argc);
    const content::UiAtlasArt art = content::makeUiAtlasArt(names);
    const auto png = engine::codec::encodePng(static_cast<std::uint32_t>(art.width),
                                              static_cast<std::uint32_t>(art.height), 4, content::topDownRows(art));
    static const char* const kShapes[] = {"panel", "button", "frame", "bar", "barFill", "icon", "tile", "points"};
    engine::codec::Json sprites = engine::codec::Json::array();
    for (const content::ArtSprite& s : art.sprites)
        sprites.push_back({{"name", s.name},
                           {"shape", kShapes[static_cast<int>(s.shape)]},
                           {"rect", {s.x, s.y, s.width, s.height}},
                           {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}});
    const engine::codec::Json doc = {{"width", art.width}, {"height", art.height}, {"sprites", sprites}};
    if (!engine::io::writeAll(argv[1], png) || !engine::io::writeAll(argv[2], doc.dump(2))) {
        std::fprintf(stderr, "ui_art: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
