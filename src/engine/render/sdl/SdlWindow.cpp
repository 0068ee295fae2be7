/*
 * Presents each finished canvas frame in an SDL window and turns SDL's events into engine input.
 * endFrame() lets the base class finish the picture, has takeSurface() refresh the surface,
 * letterbox and scale, then writes pixels through show() or showChanged(), which leave the touched
 * window areas in rects_ for the final update. Two flags carry work between calls: showWhole_ asks
 * for every pixel to be written again, repaint_ only for the surface to be presented again.
 * Events, a new canvas size or a new surface set them, and they are cleared only once a frame has
 * got through to the end.
 */
#include "engine/render/sdl/SdlWindow.h"

#include "engine/render/sdl/DisplayLoss.h"

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/text/Utf.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::render {

namespace {

constexpr const char* kSender = "Window";

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// SDL numbers letters and digits consecutively, so those keys are found by offset: SDLK_c is
// Key::A plus 2. This holds only while Key keeps its letters and its Alpha digits contiguous and
// in order. A key not listed gives None, which pumpEvents() does not pass on.
Key mapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Control;
        default: return Key::None;
    }
}

}  // namespace

// Looks a finger up and, with `create`, enters an unknown one; without it an unknown finger gives
// -1. An id stays taken until pumpEvents() erases the entry when the finger lifts.
int SdlWindow::fingerId(std::int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The engine's ids stay small: the lowest free one from 1 (0 is the mouse).
    int next = 1;
    // The map has no useful order, so after a bump the scan runs again: the new value may belong
    // to an entry already passed. With ids 2 and 1 visited in that order, the first pass moves
    // next from 1 to 2, the second from 2 to 3, and the third finds 3 free.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& entry : fingers_)
            if (entry.second == next) {
                taken = true;
                ++next;
            }
    }
    fingers_.emplace(sdlFinger, next);
    return next;
}

// Reads only the environment, and an empty variable counts as unset. A display that is named may
// still refuse the connection, so open() can fail after this returned true.
bool SdlWindow::displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* error,
                                           const WindowRequest& request) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlWindow> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("bad window size");
    // SDL2 holds the screen saver off by default while video runs; this lets it come on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver && std::strcmp(driver, "x11") == 0;
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    // On X the window's surface goes straight to the display, a rectangle at a time; SDL's other way there (a
    // texture of the whole window drawn and presented again for each update) costs a full window per frame. The
    // offscreen driver (benchmarks and tests without a display) keeps its surface in memory and shows nothing.
    // Drivers without a surface of their own keep SDL's way.
    if (x11 || offscreen) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // From here an early return destroys `w`, whose destructor closes the window, if there is one,
    // and gives the subsystems back. fail() has read SDL's error text by then.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->canvasWidth_ = width;
    w->canvasHeight_ = height;
    SDL_Rect usable{};
    // An unknown display size is handed on as 0x0 rather than treated as a failure.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const WindowSize size = initialWindowSize({width, height}, {usable.w, usable.h}, request);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail("SDL window");
    // The first call works out the pixel layout, the box and the scale, so a window without a
    // usable surface is refused here and not at the first frame.
    if (!w->takeSurface()) return fail("SDL window surface");
    // The handler belongs to Xlib and serves the whole process, so other video drivers leave it
    // alone.
    if (x11) catchDisplayLoss(kDisplayLostExitCode);
    logf(LogLevel::Info, kSender, "window {}x{} for a {}x{} canvas (usable display {}x{})", size.width, size.height,
         width, height, usable.w, usable.h);
    // SDL sends SDL_TEXTINPUT only while text input is on; the destructor turns it off again.
    SDL_StartTextInput();
    return w;
}

WindowSize SdlWindow::windowSize() const {
    WindowSize out;
    if (window_) SDL_GetWindowSize(window_, &out.width, &out.height);
    return out;
}

// Measures against the window's size, not surfaceSize_, because the points come from events in
// window units.
Vec2 SdlWindow::toCanvas(float x, float y, bool* inside) const {
    return windowToCanvas(canvas(), windowSize(), {x, y}, inside);
}

// The surface belongs to the SDL window and goes with it, so surface_ is not freed here. The
// subsystems are given back even without a window, since open() starts them before it makes the
// object.
SdlWindow::~SdlWindow() {
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::beginFrame(const FrameTarget& target) {
    // Another canvas size needs another letterbox and scale though the surface may be the same
    // one. The flag keeps takeSurface() from returning early, so both are worked out again.
    if (target.width != canvasWidth_ || target.height != canvasHeight_) {
        canvasWidth_ = target.width;
        canvasHeight_ = target.height;
        showWhole_ = true;
    }
    CaptureBackend::beginFrame(target);
}

// Runs before pixels are written, because SDL replaces the surface after a resize and the old
// pointer is then no longer valid. Layout, box and scale all derive from the surface and the
// canvas, so they are renewed together.
bool SdlWindow::takeSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    const WindowSize size{surface->w, surface->h};
    // The pointer alone proves nothing, as a new surface can land at the old address; the size is
    // compared too.
    if (surface == surface_ && size == surfaceSize_ && !showWhole_) return true;
    surface_ = surface;
    surfaceSize_ = size;
    const SDL_PixelFormat& f = *surface->format;
    // A layout of shifts can only place channels in a 32-bit word. A surface with 2 or 3 bytes a
    // pixel, or with a palette, goes through scratch_ in show().
    convertAfter_ = f.BytesPerPixel != 4 || f.palette != nullptr;
    if (convertAfter_) {
        // The default layout has to agree with SDL_PIXELFORMAT_RGBA32, the format show() converts
        // from.
        layout_ = {};
    } else {
        layout_ = {f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask != 0};
    }
    const Rect box = letterbox(canvas(), size);
    // The box is rounded to whole pixels and clamped to the surface, since show() writes into it
    // without clipping. If letterbox() gives y 68.75 and height 562.5 in a surface 700 high, the
    // rows run from 69 to 69 + 563 = 632.
    const int x = std::clamp(static_cast<int>(std::lround(box.x)), 0, size.width);
    const int y = std::clamp(static_cast<int>(std::lround(box.y)), 0, size.height);
    box_ = {x, y, std::clamp(x + static_cast<int>(std::lround(box.width)), x, size.width),
            std::clamp(y + static_cast<int>(std::lround(box.height)), y, size.height)};
    // The scale aims at the rounded box, so its output coordinates count from the box's corner;
    // show() adds box_.x0 and box_.y0 to reach the surface.
    scale_.configure(canvas(), {box_.x1 - box_.x0, box_.y1 - box_.y0});
    showWhole_ = true;
    return true;
}

// Widens the canvas area to all window pixels that sample it, then scales those. Needs the surface
// and scale that takeSurface() set up for this frame, and the surface locked where SDL asks for
// it.
void SdlWindow::show(const Image& frame, const ImageArea& area) {
    const ImageArea out = scale_.reach(area);
    if (out.empty()) return;
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    if (!convertAfter_) {
        // This is the box's corner, not the corner of `out`: scale() adds the offsets of `out`
        // itself. Four bytes a pixel is certain on this branch.
        std::uint8_t* at =
            pixels + static_cast<std::ptrdiff_t>(box_.y0) * surface_->pitch + static_cast<std::ptrdiff_t>(box_.x0) * 4;
        scale_.scale(frame, out, at, surface_->pitch, layout_);
    } else {
        // Scaled as RGBA words, then converted into the surface's own format.
        const int pitch = scale_.to().width * 4;
        // The scratch picture is as large as the whole box, so `out` indexes it unchanged although
        // only that part is written and converted.
        scratch_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(scale_.to().height));
        scale_.scale(frame, out, scratch_.data(), pitch, layout_);
        const int bytes = surface_->format->BytesPerPixel;
        SDL_ConvertPixels(out.x1 - out.x0, out.y1 - out.y0, SDL_PIXELFORMAT_RGBA32,
                          scratch_.data() + static_cast<std::ptrdiff_t>(out.y0) * pitch + out.x0 * 4, pitch,
                          surface_->format->format,
                          pixels + static_cast<std::ptrdiff_t>(box_.y0 + out.y0) * surface_->pitch +
                              static_cast<std::ptrdiff_t>(box_.x0 + out.x0) * bytes,
                          surface_->pitch);
    }
    rects_.push_back({box_.x0 + out.x0, box_.y0 + out.y0, box_.x0 + out.x1, box_.y0 + out.y1});
}

// Compares the frame with shown_ and passes on only boxes around differing pixels. shown_ is
// brought up to date on the way, so the next comparison is against what the surface has been
// given.
void SdlWindow::showChanged(const Image& frame, const ImageArea& area) {
    // With no stored picture of the same size there is nothing to compare, so the area is shown
    // entire and shown_ stays as it is.
    if (shown_.size() != frame.rgba.size()) {
        show(frame, area);
        return;
    }
    // Bands of rows cut into tiles of columns: the changed pixels of a tile are shown as their box, and the boxes
    // of neighbouring tiles as one.
    constexpr int kBand = 16;
    constexpr int kTile = 64;
    const std::size_t pitch = static_cast<std::size_t>(frame.width) * 4;
    // Rounds up, so the last tile may be narrow: an area 130 pixels wide gives (130 + 63) / 64 = 3
    // tiles of 64, 64 and 2.
    const int tiles = (area.x1 - area.x0 + kTile - 1) / kTile;
    tiles_.resize(static_cast<std::size_t>(tiles));
    for (int band = area.y0; band < area.y1; band += kBand) {
        // Each box starts inside out, with its low edges at the area's high ones. That reads as
        // empty, and the min and max below then take the first change without a special case.
        for (ImageArea& t : tiles_) t = {area.x1, area.y1, area.x0, area.y0};
        for (int y = band; y < std::min(area.y1, band + kBand); ++y) {
            const std::uint8_t* now = frame.rgba.data() + static_cast<std::size_t>(y) * pitch;
            std::uint8_t* was = shown_.data() + static_cast<std::size_t>(y) * pitch;
            for (int k = 0; k < tiles; ++k) {
                const int x0 = area.x0 + k * kTile;
                const int x1 = std::min(area.x1, x0 + kTile);
                if (std::memcmp(now + x0 * 4, was + x0 * 4, static_cast<std::size_t>(x1 - x0) * 4) == 0) continue;
                // The tile is known to differ somewhere in this row, so both scans stop inside it
                // without a bounds check.
                int first = x0;
                while (std::memcmp(now + first * 4, was + first * 4, 4) == 0) ++first;
                int last = x1 - 1;
                while (std::memcmp(now + last * 4, was + last * 4, 4) == 0) --last;
                // Pixels outside first..last are already equal, so copying this stretch makes the
                // whole tile row match.
                std::memcpy(was + first * 4, now + first * 4, static_cast<std::size_t>(last - first + 1) * 4);
                ImageArea& t = tiles_[static_cast<std::size_t>(k)];
                t = {std::min(t.x0, first), std::min(t.y0, y), std::max(t.x1, last + 1), y + 1};
            }
        }
        ImageArea run;
        for (const ImageArea& t : tiles_) {
            if (t.empty()) {
                if (!run.empty()) show(frame, run);
                run = {};
            } else {
                // Tiles come from left to right, so the newest one gives the right edge, while the
                // rows need min and max. Boxes over columns 10 to 20 and 70 to 80 join as 10 to
                // 80, unchanged pixels between them included; a tile without changes ends the run.
                run = run.empty() ? t : ImageArea{run.x0, std::min(run.y0, t.y0), t.x1, std::max(run.y1, t.y1)};
            }
        }
        if (!run.empty()) show(frame, run);
    }
}

// Only what the frame drew goes to the window, and a frame that drew nothing sends nothing: the window keeps
// showing it until it is exposed or resized, and the client idles. The tinted picture of --show-damage is sent
// whole, so that the last frame's tint goes.
//
// The canvas is scaled on the processor rather than drawn at the window's size: the frame stays the one a capture
// writes, pixel for pixel, and only the changed rectangles are scaled, with weights worked out once per size.
void SdlWindow::endFrame() {
    const Clock::time_point start = Clock::now();
    // Has to come first: lastFrame() and lastDamage() are read below as its results, and its time
    // is the raster stage.
    CaptureBackend::endFrame();
    const Clock::time_point rastered = Clock::now();
    stages_.raster += secondsBetween(start, rastered);
    ++stages_.frames;
    const Image* frame = lastFrame();
    // A frame of another size would not fit the scale, which is built for the canvas. Returning
    // here or below for want of a surface leaves showWhole_ and repaint_ set, so the next frame
    // still does the work.
    if (!frame || frame->empty() || frame->width != canvasWidth_ || frame->height != canvasHeight_) return;
    if (!takeSurface()) {
        logf(LogLevel::Error, kSender, "the window has no surface: {}", SDL_GetError());
        return;
    }
    const std::vector<PixelRect>& drawn = lastDamage();
    for (const PixelRect& r : drawn) stages_.drawnPixels += static_cast<double>(r.area());
    // Read after takeSurface(), which sets showWhole_ when it finds a new surface.
    const bool whole = showWhole_ || (showDamage() && !drawn.empty());
    // With repaint_ alone the code goes on, writes no pixels and presents the surface as it
    // stands.
    if (!whole && drawn.empty() && !repaint_) return;
    rects_.clear();
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    if (whole) {
        // show() writes only inside box_, so the bars beside the canvas get their black here.
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        show(*frame, {0, 0, frame->width, frame->height});
        // The tinted picture is not the canvas: what is shown of it is compared with nothing.
        if (showDamage()) {
            shown_.clear();
        } else {
            shown_ = frame->rgba;
        }
    } else {
        // In a frame of 720 rows, a rectangle over rows 100 to 150 from the bottom becomes rows
        // 570 to 620 from the top.
        for (const PixelRect& r : drawn) {
            // The frame's rows run from the top; the rectangles count rows from the bottom.
            showChanged(*frame, {r.x0, frame->height - r.y1, r.x1, frame->height - r.y0});
        }
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    const Clock::time_point scaled = Clock::now();
    stages_.scale += secondsBetween(rastered, scaled);
    // The bands of a few damaged rectangles; past that many the whole window is as cheap.
    constexpr std::size_t kMostParts = 32 * DamageRegion::kMaxRects;
    // An exposed part of the window may lie outside the areas written this frame, so repaint_
    // needs the full update.
    if (whole || repaint_ || rects_.size() > kMostParts) {
        SDL_UpdateWindowSurface(window_);
    } else if (!rects_.empty()) {
        parts_.clear();
        for (const ImageArea& r : rects_) parts_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        SDL_UpdateWindowSurfaceRects(window_, parts_.data(), static_cast<int>(parts_.size()));
    }
    stages_.present += secondsBetween(scaled, Clock::now());
    ++stages_.presented;
    showWhole_ = false;
    repaint_ = false;
}

Image SdlWindow::readBack() const {
    Image out;
    // While a whole frame is pending the window may have been resized and surface_ may point at a
    // surface SDL has dropped, so an empty image is returned instead. Otherwise the result has the
    // surface's size, bars included, not the canvas's.
    if (!surface_ || showWhole_) return out;
    out.width = surface_->w;
    out.height = surface_->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        logf(LogLevel::Error, kSender, "cannot read the window back: {}", SDL_GetError());
        return {};
    }
    return out;
}

// Returns false once a quit or close event was seen, but still drains the queue, so events behind
// it reach `input` too.
bool SdlWindow::pumpEvents(InputQueue& input) {
    bool open = true;
    const WindowSize win = windowSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // What the window showed may be gone: it is presented again even when nothing changed.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    repaint_ = true;
                // A new size is a new surface, scaled again whole.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) showWhole_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN: {
                // SDL can repeat a touch as mouse events marked SDL_TOUCH_MOUSEID. They are
                // dropped here and below, or one finger would arrive as two touches.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                bool inside = false;
                const Vec2 p = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &inside);
                // A press on the bars beside the canvas touches nothing of the game.
                if (!inside) break;
                // Set only by a press on the canvas. Motion and release of a press that began on
                // the bars are therefore ignored, while a drag begun inside is followed even past
                // the canvas's edge.
                mouseDown_ = true;
                input.touchDown(0, p.x, p.y);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                const Vec2 p = toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                input.touchMove(0, p.x, p.y);
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                const Vec2 p = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                input.touchUp(0, p.x, p.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
                int x = 0;
                int y = 0;
                // The position is asked for separately, since it decides what the wheel scrolls.
                SDL_GetMouseState(&x, &y);
                bool inside = false;
                const Vec2 p = toCanvas(static_cast<float>(x), static_cast<float>(y), &inside);
                // SDL marks reversed scrolling as flipped; turning the sign back makes a y of -2
                // count as 2 notches.
                const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (inside) input.wheel(p.x, p.y, static_cast<float>(notches));
                break;
            }
            case SDL_FINGERDOWN: {
                // SDL gives finger positions as fractions of the window: x 0.25 in a window 800
                // wide is 200 before toCanvas().
                const Vec2 p =
                    toCanvas(e.tfinger.x * static_cast<float>(win.width), e.tfinger.y * static_cast<float>(win.height));
                input.touchDown(fingerId(e.tfinger.fingerId, true), p.x, p.y);
                break;
            }
            case SDL_FINGERMOTION:
                // A finger not seen going down gives -1 and is skipped, so motion alone cannot
                // start a touch.
                if (const int id = fingerId(e.tfinger.fingerId, false); id > 0) {
                    const Vec2 p = toCanvas(e.tfinger.x * static_cast<float>(win.width),
                                            e.tfinger.y * static_cast<float>(win.height));
                    input.touchMove(id, p.x, p.y);
                }
                break;
            case SDL_FINGERUP:
                if (const int id = fingerId(e.tfinger.fingerId, false); id > 0) {
                    const Vec2 p = toCanvas(e.tfinger.x * static_cast<float>(win.width),
                                            e.tfinger.y * static_cast<float>(win.height));
                    input.touchUp(id, p.x, p.y);
                    // Frees the small id for the next finger; it comes after touchUp() has used
                    // it.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            case SDL_KEYDOWN: {
                const Key k = mapKey(e.key.keysym.sym);
                // A held editing key repeats, as it does in any text field; other keys act once.
                const bool repeats =
                    k == Key::LeftArrow || k == Key::RightArrow || k == Key::Backspace || k == Key::Delete;
                if (e.key.repeat && !repeats) break;
                // Ctrl+V types what the clipboard holds; the field it reaches applies its limits to it.
                if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0 && !e.key.repeat) {
                    // Null means SDL could not supply the text. The string is SDL's allocation, so
                    // it goes back through SDL_free once it has been typed.
                    if (char* clip = SDL_GetClipboardText()) {
                        input.typeText(text::toUtf16(std::string_view(clip, std::strlen(clip))));
                        SDL_free(clip);
                    }
                    break;
                }
                if (k != Key::None) input.keyDown(k);
                break;
            }
            case SDL_KEYUP:
                if (const Key k = mapKey(e.key.keysym.sym); k != Key::None) input.keyUp(k);
                break;
            // Typed characters come as UTF-8 in events of their own, apart from the key events, so
            // keyDown() carries keys and typeText() carries text.
            case SDL_TEXTINPUT:
                input.typeText(text::toUtf16(std::string_view(e.text.text, std::strlen(e.text.text))));
                break;
            default: break;
        }
    }
    return open;
}

}  // namespace engine::render
