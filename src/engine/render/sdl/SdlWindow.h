#pragma once

#include "engine/render/Raster.h"
#include "engine/render/WindowFit.h"
#include "engine/render/sdl/WindowScale.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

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
// a log line and kDisplayLostExitCode.
//
// The window pays for what changed: only the rectangles a frame drew are brought to the window's size and pixel
// format (WindowScale) in the window's own surface and handed to the display, and a frame in which nothing
// changed sends nothing.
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
    // A person watches the window: an idle figure's slow breathing is shown some fifteen steps a second (every third
    // frame at 45), enough for a motion that takes seconds a breath; the frames between send the window nothing.
    std::int64_t restingStepMicros() const override { return kRestingStepMicros; }
    static constexpr std::int64_t kRestingStepMicros = 60'000;

    // The window's pixels as last handed to the display: what the player sees.
    Image readBack() const;
    // The window's size now, in the units of SDL's mouse events.
    WindowSize windowSize() const;

    // Where a window's frames spend their time, summed over the frames since the last reset (seconds): drawing the
    // changed parts (raster), bringing them to the window's pixel format (convert) and size (scale), handing them
    // to SDL (upload) and showing them (present). For the window benchmark.
    struct StageTimes {
        double raster = 0;
        double convert = 0;
        double scale = 0;
        double upload = 0;
        double present = 0;
        std::int64_t frames = 0;
        std::int64_t presented = 0;
        double drawnPixels = 0;  // canvas pixels drawn again
    };
    const StageTimes& stageTimes() const { return stages_; }
    void resetStageTimes() { stages_ = {}; }

private:
    SdlWindow() = default;
    // SDL's finger ids are 64-bit and arbitrary; the engine's touches get small ids from 1.
    int fingerId(std::int64_t sdlFinger, bool create);
    // A window point (SDL's mouse units, y down) in canvas pixels (y up).
    Vec2 toCanvas(float x, float y, bool* inside = nullptr) const;
    WindowSize canvas() const { return {canvasWidth_, canvasHeight_}; }
    // Takes up the window's surface as it is now; false when it has none. A new surface (the window was resized)
    // or canvas gets the whole frame.
    bool takeSurface();
    // Brings the frame's pixels inside `area` (canvas pixels, rows from the top) to the window's surface; the
    // window pixels written go to rects_.
    void show(const Image& frame, const ImageArea& area);
    // Shows the pixels inside `area` that differ from what the window shows already, a band of rows at a time.
    void showChanged(const Image& frame, const ImageArea& area);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    WindowSize surfaceSize_;
    ImageArea box_;  // where the canvas lies in the surface
    WindowScale scale_;
    PixelLayout layout_;
    bool convertAfter_ = false;  // the surface's pixels are not 32-bit words: scaled into scratch_, then converted
    std::vector<std::uint8_t> scratch_;
    std::vector<ImageArea> rects_;  // the window areas written this frame
    std::vector<SDL_Rect> parts_;
    // The canvas as the window shows it: a frame redrawn where it was damaged often changes a few pixels of it (a
    // figure breathing redraws its whole self to move some edges a pixel), and only those are scaled and sent.
    std::vector<std::uint8_t> shown_;
    std::vector<ImageArea> tiles_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool mouseDown_ = false;
    bool showWhole_ = true;  // the surface or the canvas is new: it takes the whole frame
    bool repaint_ = true;    // the window needs its picture again though nothing changed
    std::unordered_map<std::int64_t, int> fingers_;
    StageTimes stages_;
};

}  // namespace engine::render
