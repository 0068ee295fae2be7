#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Words drawn into the sample pictures at build time, with the font the client draws its labels with: a button's
// short name on its face, an event's name on its banner.
namespace content {

// Draws `text` centred in the rectangle (x, y, w, h) of an RGBA32 picture `width` pixels wide whose rows run from
// the bottom up: light letters in a dark outline, as large as fit the rectangle, at most maxSize pixels. Draws
// nothing where no font is installed (the picture keeps its shape).
void drawCaption(std::vector<std::uint8_t>& rgba, int width, int x, int y, int w, int h, std::string_view text,
                 int maxSize);

}  // namespace content
