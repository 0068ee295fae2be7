#pragma once

#include "engine/render/Backend.h"

#include <string>
#include <string_view>

namespace engine::testkit {

// The folder captures go to: $GAME_CAPTURE_DIR when set, else "captures" in the build folder.
std::string captureDir();

// Writes the backend's last frame as <captureDir()>/<name>.png (a name may hold folders, made as needed), so that a
// test's screen can be looked at. The path written, or empty (with the reason logged) when the backend has drawn no
// frame or the file cannot be written.
std::string saveCapture(const render::Backend& backend, std::string_view name);

// The sum of red, green and blue at a pixel of a captured frame, counted from its bottom row (y up, as the screen's
// coordinates are); -1 outside the frame.
int pixelSum(const render::Image& frame, int x, int y);

}  // namespace engine::testkit
