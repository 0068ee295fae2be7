#pragma once

#include "engine/render/Raster.h"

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

// The window backend: a capture whose every finished frame is also shown in an SDL window at the screen size, so
// the window and a capture show the same pixels. SDL's events are fed into the engine's input queue (the mouse is
// touch 0, fingers are touches 1 and up, Escape and the Android back button are the back key, typed text goes to
// the focused field). Closing the window asks the engine to quit.
class SdlWindow : public CaptureBackend {
public:
    // Null, with the reason in `error`, when no display can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                           std::string* error = nullptr);
    // True when a display is there to open a window on (X11 or Wayland).
    static bool displayAvailable();
    ~SdlWindow() override;

    void beginFrame(const FrameTarget& target) override;
    void endFrame() override;
    bool pumpEvents(InputQueue& input) override;

    // The window's pixels as last presented, read back from the renderer: what the player sees.
    Image readBack() const;

private:
    SdlWindow() = default;
    // SDL's finger ids are 64-bit and arbitrary; the engine's touches get small ids from 1.
    int fingerId(std::int64_t sdlFinger, bool create);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool mouseDown_ = false;
    std::unordered_map<std::int64_t, int> fingers_;
};

}  // namespace engine::render
