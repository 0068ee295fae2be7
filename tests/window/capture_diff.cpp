// Compares two captures the client wrote (8-bit RGB or RGBA PNGs of one IDAT chunk, every row unfiltered, as its
// encoder writes them) by their pixels: a pixel differs when one of its channels is more than TOLERANCE apart, and
// the captures match while at most MAX_PERCENT of their pixels differ. Two runs of one flow end on the same screen,
// but a figure's idle motion or a blinking cursor may stand a frame apart.
// Usage: capture_diff A.png B.png [MAX_PERCENT [TOLERANCE]]; exits 0 on a match, 1 on a mismatch, 2 when a file is
// not such a capture.

#include "engine/codec/Bytes.h"
#include "engine/codec/Zlib.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using engine::codec::Bytes;
using engine::codec::ByteView;

struct Capture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0;
    Bytes pixels;  // rows top to bottom, without their filter bytes
};

std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::optional<Capture> read(const char* path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        why = "not a PNG";
        return std::nullopt;
    }
    Capture c;
    Bytes idat;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = u32(&file[at]);
        if (length > file.size() - at - 12) {
            why = "a chunk runs past the end";
            return std::nullopt;
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        if (type == "IHDR" && length == 13) {
            c.width = u32(data);
            c.height = u32(data + 4);
            c.channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
            if (data[8] != 8 || c.channels == 0 || data[12] != 0) {
                why = "not 8-bit RGB or RGBA without interlace";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + length);
        }
        at += 12 + length;
    }
    // A capture is at most a few canvases: far under the limit a hostile file could ask for.
    constexpr std::uint32_t kMaxSide = 8192;
    if (c.width == 0 || c.height == 0 || c.width > kMaxSide || c.height > kMaxSide) {
        why = "no size, or too large";
        return std::nullopt;
    }
    const std::size_t row = std::size_t{c.width} * static_cast<std::size_t>(c.channels);
    const std::optional<Bytes> raw = engine::codec::inflateAll(idat, (row + 1) * c.height);
    if (!raw || raw->size() != (row + 1) * c.height) {
        why = "its pixels do not inflate to its size";
        return std::nullopt;
    }
    c.pixels.resize(row * c.height);
    for (std::size_t y = 0; y < c.height; ++y) {
        const std::uint8_t* line = raw->data() + y * (row + 1);
        if (line[0] != 0) {
            why = "a row is filtered, which the client's captures never are";
            return std::nullopt;
        }
        std::memcpy(c.pixels.data() + y * row, line + 1, row);
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: capture_diff A.png B.png [MAX_PERCENT [TOLERANCE]]\n", stderr);
        return 2;
    }
    const double maxPercent = argc > 3 ? std::atof(argv[3]) : 0.0;
    const int tolerance = argc > 4 ? std::atoi(argv[4]) : 0;
    std::string why;
    const std::optional<Capture> a = read(argv[1], why);
    if (!a) {
        std::fprintf(stderr, "capture_diff: %s: %s\n", argv[1], why.c_str());
        return 2;
    }
    const std::optional<Capture> b = read(argv[2], why);
    if (!b) {
        std::fprintf(stderr, "capture_diff: %s: %s\n", argv[2], why.c_str());
        return 2;
    }
    if (a->width != b->width || a->height != b->height) {
        std::printf("capture_diff: %ux%u against %ux%u\n", a->width, a->height, b->width, b->height);
        return 1;
    }
    // Compared on their colour: an alpha channel of one and none of the other is no difference.
    const std::size_t pixels = std::size_t{a->width} * a->height;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &a->pixels[i * static_cast<std::size_t>(a->channels)];
        const std::uint8_t* q = &b->pixels[i * static_cast<std::size_t>(b->channels)];
        for (int k = 0; k < 3; ++k)
            if (std::abs(int{p[k]} - int{q[k]}) > tolerance) {
                ++differ;
                break;
            }
    }
    const double percent = 100.0 * static_cast<double>(differ) / static_cast<double>(pixels);
    std::printf("capture_diff: %zu of %zu pixels differ (%.3f%%, at most %.3f%% allowed)\n", differ, pixels, percent,
                maxPercent);
    return percent <= maxPercent ? 0 : 1;
}
