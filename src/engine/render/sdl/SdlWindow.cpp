#include "engine/render/sdl/SdlWindow.h"

#include "engine/render/sdl/DisplayLoss.h"

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/text/Utf.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::render {

namespace {

constexpr const char* kSender = "Window";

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

int SdlWindow::fingerId(std::int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The engine's ids stay small: the lowest free one from 1 (0 is the mouse).
    int next = 1;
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->canvasWidth_ = width;
    w->canvasHeight_ = height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const WindowSize size = initialWindowSize({width, height}, {usable.w, usable.h}, request);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail("SDL window");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail("SDL renderer");
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        catchDisplayLoss(kDisplayLostExitCode);
    logf(LogLevel::Info, kSender, "window {}x{} for a {}x{} canvas (usable display {}x{})", size.width, size.height,
         width, height, usable.w, usable.h);
    SDL_StartTextInput();
    return w;
}

WindowSize SdlWindow::windowSize() const {
    WindowSize out;
    if (window_) SDL_GetWindowSize(window_, &out.width, &out.height);
    return out;
}

Vec2 SdlWindow::toCanvas(float x, float y, bool* inside) const {
    return windowToCanvas(canvas(), windowSize(), {x, y}, inside);
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::beginFrame(const FrameTarget& target) {
    if (target.width != textureWidth_ || target.height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, target.width,
                                     target.height);
        if (!texture_) logf(LogLevel::Error, kSender, "cannot make the frame texture: {}", SDL_GetError());
        textureWidth_ = target.width;
        textureHeight_ = target.height;
        canvasWidth_ = target.width;
        canvasHeight_ = target.height;
        uploadWhole_ = true;
    }
    CaptureBackend::beginFrame(target);
}

namespace {

// The frame over the whole window, letterboxed: black bars where the window's aspect differs from the canvas's.
void present(SDL_Renderer* renderer, SDL_Texture* texture, WindowSize canvas) {
    WindowSize out;
    SDL_GetRendererOutputSize(renderer, &out.width, &out.height);
    const Rect box = letterbox(canvas, out);
    const SDL_Rect dst{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                       static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

}  // namespace

// Only what the frame drew goes to the texture, and a frame that drew nothing is not presented again: the window
// keeps showing it until it is exposed or resized, and the client idles. The tinted picture of --show-damage is
// sent whole, so that the last frame's tint goes.
void SdlWindow::endFrame() {
    CaptureBackend::endFrame();
    const Image* frame = lastFrame();
    if (!texture_ || !frame || frame->empty()) return;
    const std::vector<PixelRect>& drawn = lastDamage();
    if (uploadWhole_ || showDamage()) {
        if (drawn.empty() && !uploadWhole_ && !repaint_) return;
        SDL_UpdateTexture(texture_, nullptr, frame->rgba.data(), frame->width * 4);
        uploadWhole_ = false;
    } else {
        if (drawn.empty() && !repaint_) return;
        for (const PixelRect& r : drawn) {
            // The frame's rows run from the top; the rectangles count rows from the bottom.
            const int top = frame->height - r.y1;
            const SDL_Rect area{r.x0, top, r.x1 - r.x0, r.y1 - r.y0};
            const std::uint8_t* first =
                frame->rgba.data() + (static_cast<std::size_t>(top) * static_cast<std::size_t>(frame->width) +
                                      static_cast<std::size_t>(r.x0)) *
                                         4;
            SDL_UpdateTexture(texture_, &area, first, frame->width * 4);
        }
    }
    repaint_ = false;
    present(renderer_, texture_, canvas());
    SDL_RenderPresent(renderer_);
}

Image SdlWindow::readBack() const {
    Image out;
    const Image* frame = lastFrame();
    if (!texture_ || !frame || frame->empty()) return out;
    // What was presented is the frame over the cleared window; drawn again, it is read before the swap.
    present(renderer_, texture_, canvas());
    SDL_GetRendererOutputSize(renderer_, &out.width, &out.height);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        logf(LogLevel::Error, kSender, "cannot read the window back: {}", SDL_GetError());
        return {};
    }
    return out;
}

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
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                bool inside = false;
                const Vec2 p = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &inside);
                // A press on the bars beside the canvas touches nothing of the game.
                if (!inside) break;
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
                SDL_GetMouseState(&x, &y);
                bool inside = false;
                const Vec2 p = toCanvas(static_cast<float>(x), static_cast<float>(y), &inside);
                const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (inside) input.wheel(p.x, p.y, static_cast<float>(notches));
                break;
            }
            case SDL_FINGERDOWN: {
                const Vec2 p =
                    toCanvas(e.tfinger.x * static_cast<float>(win.width), e.tfinger.y * static_cast<float>(win.height));
                input.touchDown(fingerId(e.tfinger.fingerId, true), p.x, p.y);
                break;
            }
            case SDL_FINGERMOTION:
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
            case SDL_TEXTINPUT:
                input.typeText(text::toUtf16(std::string_view(e.text.text, std::strlen(e.text.text))));
                break;
            default: break;
        }
    }
    return open;
}

}  // namespace engine::render
