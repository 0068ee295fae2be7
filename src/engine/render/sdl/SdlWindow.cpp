#include "engine/render/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/text/Utf.h"

#include <SDL2/SDL.h>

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

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlWindow> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("bad window size");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail("SDL window");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail("SDL renderer");
    // The frame keeps its pixel size; a resized window scales it by whole pixels where it can.
    SDL_RenderSetLogicalSize(w->renderer_, width, height);
    SDL_StartTextInput();
    return w;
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
        SDL_SetWindowSize(window_, target.width, target.height);
        SDL_RenderSetLogicalSize(renderer_, target.width, target.height);
    }
    CaptureBackend::beginFrame(target);
}

void SdlWindow::endFrame() {
    CaptureBackend::endFrame();
    const Image* frame = lastFrame();
    if (!texture_ || !frame || frame->empty()) return;
    SDL_UpdateTexture(texture_, nullptr, frame->rgba.data(), frame->width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

Image SdlWindow::readBack() const {
    Image out;
    const Image* frame = lastFrame();
    if (!texture_ || !frame || frame->empty()) return out;
    // What was presented is the frame texture over the cleared window; drawn again, it is read before the swap.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    out.width = frame->width;
    out.height = frame->height;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        logf(LogLevel::Error, kSender, "cannot read the window back: {}", SDL_GetError());
        return {};
    }
    return out;
}

bool SdlWindow::pumpEvents(InputQueue& input) {
    bool open = true;
    const float h = static_cast<float>(textureHeight_);
    const float w = static_cast<float>(textureWidth_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                input.touchDown(0, static_cast<float>(e.button.x), h - static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                input.touchMove(0, static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                input.touchUp(0, static_cast<float>(e.button.x), h - static_cast<float>(e.button.y));
                break;
            case SDL_FINGERDOWN:
                input.touchDown(fingerId(e.tfinger.fingerId, true), e.tfinger.x * w, h - e.tfinger.y * h);
                break;
            case SDL_FINGERMOTION:
                if (const int id = fingerId(e.tfinger.fingerId, false); id > 0)
                    input.touchMove(id, e.tfinger.x * w, h - e.tfinger.y * h);
                break;
            case SDL_FINGERUP:
                if (const int id = fingerId(e.tfinger.fingerId, false); id > 0) {
                    input.touchUp(id, e.tfinger.x * w, h - e.tfinger.y * h);
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (const Key k = mapKey(e.key.keysym.sym); k != Key::None) input.keyDown(k);
                break;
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
