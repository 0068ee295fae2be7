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

}  // namespace bench
