#pragma once

#include "engine/render/Raster.h"

#include <cstdlib>
#include <string_view>

// BENCH_GLYPH_WALK=off draws every glyph quad through the quad paths, to compare: read once as the program starts,
// for the programs that make their engines without ScreenEngine (which reads it for each engine).
namespace bench {

inline const bool kGlyphWalk = [] {
    const char* walk = std::getenv("BENCH_GLYPH_WALK");
    const bool on = !walk || std::string_view(walk) != "off";
    engine::render::setGlyphRowWalk(on);
    return on;
}();

// BENCH_RUN_IMAGES=off draws running texts glyph by glyph rather than from their kept images, to compare.
inline const bool kRunImages = [] {
    const char* runs = std::getenv("BENCH_RUN_IMAGES");
    const bool on = !runs || std::string_view(runs) != "off";
    engine::render::setRunImages(on);
    return on;
}();

}  // namespace bench
