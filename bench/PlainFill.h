#pragma once

#include <cstdint>
#include <vector>

// The reference the render benchmarks measure against: an RGBA frame of width × height (the caller sizes it)
// filled once, pixel by pixel, with no tricks. Kept out of line so that the compiler cannot fold it into its caller's
// loop, and started on a 64-byte line so that its loop sits at the same place in every program and every build: where
// the linker happened to put it moved its time by a quarter and more, and every ratio against it with it.
namespace bench {

[[gnu::noinline, gnu::aligned(64)]] inline void fillFrame(std::vector<std::uint8_t>& frame, int width, int height,
                                                          std::uint8_t shade) {
    std::uint8_t* p = frame.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            p[0] = shade;
            p[1] = shade;
            p[2] = shade;
            p[3] = 255;
            p += 4;
        }
}

}  // namespace bench
