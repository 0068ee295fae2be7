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
    const char* dir = std::getenv("GAME_CAPTURE_DIR");
    return dir && *dir ? std::string(dir) : std::string(GAME_CAPTURE_DEFAULT_DIR);
}

std::string saveCapture(const render::Backend& backend, std::string_view name) {
    const render::Image* frame = backend.lastFrame();
    if (!frame) {
        logf(LogLevel::Error, kScreenCaptureSender, "no frame drawn to capture as {}", name);
        return {};
    }
    const std::string dir = captureDir();
    if (!io::createDirectories(dir)) {
        logf(LogLevel::Error, kScreenCaptureSender, "cannot make the capture folder {}", dir);
        return {};
    }
    std::string path = dir + "/" + std::string(name) + ".png";
    if (!render::writePng(*frame, path)) return {};
    return path;
}

}  // namespace engine::testkit
