#pragma once

#include "engine/render/Raster.h"
#include "engine/render/WindowFit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class InputQueue;
}

namespace engine::render {

// The window backend: a capture whose every finished frame is also shown in an SDL window, so the window and a
// capture show the same pixels. The frame keeps the canvas size; the window opens at the size WindowFit gives
// for the display (or the size asked for), can be resized, and shows the canvas letterboxed in it. SDL's events
// are fed into the engine's input queue in canvas pixels (the mouse is touch 0, fingers are touches 1 and up, the
// wheel scrolls what is under the pointer, Escape and the Android back button are the back key, typed text goes
// to the focused field). Closing the window asks the engine to quit; losing the X display ends the process with
// a log line and kDisplayLostExitCode. A frame in which nothing changed is neither uploaded nor presented.
class SdlWindow : public CaptureBackend {
public:
    static constexpr int kDisplayLostExitCode = 5;

    // A window for a canvas of width × height. Null, with the reason in `error`, when no display can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                           std::string* error = nullptr, const WindowRequest& request = {});
    // True when a display is there to open a window on (X11 or Wayland).
    static bool displayAvailable();
    ~SdlWindow() override;

    void beginFrame(const FrameTarget& target) override;
    void endFrame() override;
    bool pumpEvents(InputQueue& input) override;

    // The window's pixels as last presented, read back from the renderer: what the player sees.
    Image readBack() const;
    // The window's size now, in the units of SDL's mouse events.
    WindowSize windowSize() const;

private:
    SdlWindow() = default;
    // SDL's finger ids are 64-bit and arbitrary; the engine's touches get small ids from 1.
    int fingerId(std::int64_t sdlFinger, bool create);
    // A window point (SDL's mouse units, y down) in canvas pixels (y up).
    Vec2 toCanvas(float x, float y, bool* inside = nullptr) const;
    WindowSize canvas() const { return {canvasWidth_, canvasHeight_}; }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool mouseDown_ = false;
    bool uploadWhole_ = true;  // the texture is new: it takes the whole frame
    bool repaint_ = true;      // the window needs presenting though nothing changed
    std::unordered_map<std::int64_t, int> fingers_;
};

}  // namespace engine::render
