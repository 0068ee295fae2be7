/*
 * Lays pictures out in rows, called shelves, and copies their pixels into one texture with a
 * matching Atlas. packAtlas checks the input, sorts a list of indices, estimates a width from the
 * total area and the widest picture, and tries shelve at doubling widths until the result is
 * acceptable. Places are stored by input index, so the copying loop can walk the pictures as
 * given.
 */
#include "engine/widgets/AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace engine::widgets {

namespace {

struct Place {
    int x = 0;
    int y = 0;
};

// Shelf placement at a fixed width; false when a picture is wider than the texture.
bool shelve(const std::vector<AtlasPicture>& pics, const std::vector<std::size_t>& order, int width, int gap,
            std::vector<Place>& out, int& usedHeight) {
    out.assign(pics.size(), {});
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (std::size_t i : order) {
        const AtlasPicture& p = pics[i];
        if (p.width > width) return false;
        // With width 64 and gap 2, pictures 40 and 30 wide do not share a shelf: the second would
        // start at 42 and end at 72. The gap after the last picture is not counted, and the x > 0
        // test keeps a picture that fills the width from leaving an empty shelf.
        if (x > 0 && x + p.width > width) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        out[i] = {x, y};
        x += p.width + gap;
        shelf = std::max(shelf, p.height);
    }
    usedHeight = y + shelf;
    return true;
}

// Gives the smallest power of two not below v, and 1 for zero or less: 100 becomes 128, 128 stays.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

std::optional<PackedAtlas> packAtlas(std::string atlasName, std::string textureName,
                                     const std::vector<AtlasPicture>& pics, std::string& error, int gap, int maxSide) {
    long long area = 0;
    int widest = 1;
    for (const AtlasPicture& p : pics) {
        // The copying loop relies on this exact byte count to stay inside each picture's pixels.
        if (p.width <= 0 || p.height <= 0 ||
            p.rgba.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4) {
            error = "picture " + p.name + ": the pixels do not match its size";
            return std::nullopt;
        }
        area += static_cast<long long>(p.width + gap) * (p.height + gap);
        widest = std::max(widest, p.width);
    }
    std::vector<std::size_t> order(pics.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (pics[a].height != pics[b].height) return pics[a].height > pics[b].height;
        return pics[a].name < pics[b].name;
    });
    // Starts at the smallest power of two that holds the widest picture and grows until the square
    // covers the area: an area of 20000 needs 256, since 128 * 128 is 16384.
    int width = nextPow2(widest);
    while (static_cast<long long>(width) * width < area && width < maxSide) width <<= 1;
    std::vector<Place> places;
    int used = 0;
    for (;; width <<= 1) {
        if (width > maxSide || !shelve(pics, order, width, gap, places, used)) {
            error = "the pictures do not fit a " + std::to_string(maxSide) + " texture";
            return std::nullopt;
        }
        // Shelves taller than twice the width are laid out again at double the width, so 300 rows
        // at width 128 lead to a try at 256. An empty list passes at once and yields a texture 1
        // wide and 4 high.
        if (nextPow2(std::max(used, 1)) <= maxSide && used <= width * 2) break;
    }
    PackedAtlas out;
    out.width = width;
    // Only as tall as the shelves (rounded to 4 rows), not the next power of two: that doubled the sample UI atlas to
    // 16 MiB, past the client's 11 MiB package buffer, once its shelves passed 1024 rows.
    out.height = (std::max(used, 1) + 3) / 4 * 4;
    out.atlas = Atlas(std::move(atlasName), std::move(textureName), out.width, out.height);
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    for (std::size_t i = 0; i < pics.size(); ++i) {
        const AtlasPicture& p = pics[i];
        const Place& at = places[i];
        for (int row = 0; row < p.height; ++row) {
            // Picture rows run top-down; the texture keeps its rows bottom-up.
            const int texRow = out.height - 1 - (at.y + row);
            // In a texture 8 rows high, the top row of a picture placed at y = 0 goes to texture
            // row 7.
            std::memcpy(&out.pixels[(static_cast<std::size_t>(texRow) * out.width + at.x) * 4],
                        &p.rgba[static_cast<std::size_t>(row) * p.width * 4], static_cast<std::size_t>(p.width) * 4);
        }
        AtlasSprite s;
        s.name = p.name;
        // The rect keeps the top-down y of the placement, as AtlasSprite expects, although the
        // pixels were stored flipped.
        s.rect = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(p.width),
                  static_cast<float>(p.height)};
        s.border = p.border;
        out.atlas.addSprite(std::move(s));
    }
    return out;
}

}  // namespace engine::widgets
