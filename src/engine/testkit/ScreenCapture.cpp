/*
 * Writes a backend's last frame to disk as a PNG and reads single pixels of a frame. saveCapture
 * takes its folder from captureDir, creates what is missing and then writes, and a failure at any
 * of these steps gives an empty path. pixelSum works on the image alone and touches no file.
 */
#include "engine/testkit/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"

#include <cstdlib>

namespace engine::testkit {

namespace {
constexpr const char* kScreenCaptureSender = "ScreenCapture";
}

std::string captureDir() {
    // An empty variable counts as unset, since a path built from it would start at "/".
    const char* dir = std::getenv("GAME_CAPTURE_DIR");
    return dir && *dir ? std::string(dir) : std::string(GAME_CAPTURE_DEFAULT_DIR);
}

std::string saveCapture(const render::Backend& backend, std::string_view name) {
    const render::Image* frame = backend.lastFrame();
    if (!frame) {
        logf(LogLevel::Error, kScreenCaptureSender, "no frame drawn to capture as {}", name);
        return {};
    }
    // A name may hold folders of its own under the capture folder (a road's captures keep to its folder).
    std::string dir = captureDir();
    // Only the part after the last slash is the file name: "road/a/b" adds "/road/a" to the
    // folder.
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
        dir += "/" + std::string(name.substr(0, slash));
    if (!io::createDirectories(dir)) {
        logf(LogLevel::Error, kScreenCaptureSender, "cannot make the capture folder {}", dir);
        return {};
    }
    std::string path = captureDir() + "/" + std::string(name) + ".png";
    if (!render::writePng(*frame, path)) return {};
    return path;
}

int pixelSum(const render::Image& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return -1;
    // y counts from the bottom while rows are stored top first, hence the flip, with four values
    // per pixel. In a 4 x 3 frame, (1, 0) gives ((3 - 1 - 0) * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - y) * static_cast<std::size_t>(frame.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2];
}

}  // namespace engine::testkit
