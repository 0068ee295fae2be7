/*
 * Replays queued input events through the X server, so that they reach the client as a real mouse
 * and keyboard would. openX11 loads the test extension's library, looks up its three functions and
 * gives them with a display connection to an X11Sender, which owns both from then on. send walks
 * the queue in order: pointer events go through moveTo, which converts canvas points to root
 * window positions, and keys go through press, which converts key symbols to key codes. A final
 * flush hands the requests to the server.
 */
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "tours/InputSender.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace tours {

namespace {

// The canvas that event positions are measured in; moveTo scales it to the window's real size.
constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;
// Compared for exact equality, so it has to match the window's title letter for letter.
constexpr const char* kTitle = "Card Client";

// The test extension is opened at run time, so that the client builds and runs where it is not installed.
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

// Searches the whole tree below w, depth first, because a window manager may put the client's
// window inside a frame of its own. Returns 0 when no window has the title.
Window findNamed(Display* d, Window w) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, kTitle) == 0;
        XFree(name);
        if (match) return w;
    }
    Window root = 0;
    Window parent = 0;
    Window* kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = findNamed(d, kids[i]);
    // Xlib allocates the list of children, and the caller has to free it.
    if (kids) XFree(kids);
    return found;
}

class X11Sender : public InputSender {
public:
    X11Sender(Display* d, void* lib, FakeMotion m, FakeButton b, FakeKey k)
        : d_(d), lib_(lib), motion_(m), button_(b), key_(k) {}
    ~X11Sender() override {
        // The display goes first: closing it runs hooks that extension libraries have set on it,
        // and their code must still be loaded then.
        XCloseDisplay(d_);
        dlclose(lib_);
    }

    void send(const engine::InputQueue& queue) override {
        if (queue.empty()) return;
        for (const engine::InputQueue::Event& e : queue.events()) {
            switch (e.kind) {
                case engine::InputQueue::EventKind::TouchDown:
                    // There is only one pointer, so touches of other fingers are dropped.
                    if (e.id != 0) continue;
                    // A faked button press lands where the pointer is, so the move has to come
                    // first.
                    moveTo(e.position);
                    button_(d_, 1, True, 0);
                    break;
                case engine::InputQueue::EventKind::TouchMove:
                    if (e.id == 0) moveTo(e.position);
                    break;
                case engine::InputQueue::EventKind::TouchUp:
                // A cancelled touch releases the button too; otherwise it would stay held down.
                case engine::InputQueue::EventKind::TouchCancel:
                    if (e.id == 0) button_(d_, 1, False, 0);
                    break;
                case engine::InputQueue::EventKind::Wheel: {
                    moveTo(e.position);
                    const unsigned int b = e.steps > 0 ? 4 : 5;
                    // X reports the wheel as clicks of button 4 (up) and 5 (down). The steps are
                    // rounded to whole clicks: 2.4 gives two, 0.4 gives none.
                    for (int i = 0; i < static_cast<int>(std::abs(e.steps) + 0.5f); ++i) {
                        button_(d_, b, True, 0);
                        button_(d_, b, False, 0);
                    }
                    break;
                }
                case engine::InputQueue::EventKind::KeyDown: press(keysymOf(e.key), True); break;
                case engine::InputQueue::EventKind::KeyUp: press(keysymOf(e.key), False); break;
                case engine::InputQueue::EventKind::Text:
                    for (const char c : engine::text::toUtf8(e.text)) {
                        const char s[2] = {c, 0};
                        // A letter or digit is its own key symbol name, but the space is not.
                        const KeySym sym = c == ' ' ? XK_space : XStringToKeysym(s);
                        const bool upper = c >= 'A' && c <= 'Z';
                        // A capital shares its key with the small letter, so Shift is held around
                        // it.
                        if (upper) press(XK_Shift_L, True);
                        press(sym, True);
                        press(sym, False);
                        if (upper) press(XK_Shift_L, False);
                    }
                    break;
            }
        }
        // Xlib buffers requests; without the flush the last ones could wait until some later call.
        XFlush(d_);
    }

private:
    static KeySym keysymOf(engine::Key key) {
        switch (key) {
            case engine::Key::Escape: return XK_Escape;
            case engine::Key::Return: return XK_Return;
            case engine::Key::Backspace: return XK_BackSpace;
            case engine::Key::Tab: return XK_Tab;
            case engine::Key::Minus: return XK_minus;
            default: break;
        }
        // The names are turned into X's: "Alpha5" becomes "5", and "A" becomes "a" by setting the
        // bit that tells ASCII cases apart.
        std::string name(engine::keyName(key));
        if (name.starts_with("Alpha"))
            name = name.substr(5);
        else
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(c | 0x20); });
        return XStringToKeysym(name.c_str());
    }

    void press(KeySym sym, Bool down) {
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d_, sym);
        // Code 0 means that the keyboard has no key for the symbol, and nothing is sent.
        if (code) key_(d_, code, down, 0);
    }

    // Where the window shows a screen point (y up from the canvas's foot), letterboxed as the window draws it.
    void moveTo(engine::Vec2 at) {
        // Looked up anew for each move, so a window that was moved, resized or reopened is still
        // met.
        const Window w = findNamed(d_, DefaultRootWindow(d_));
        XWindowAttributes a{};
        if (!w || !XGetWindowAttributes(d_, w, &a)) {
            engine::log(engine::LogLevel::Warning, "Main", "tour input: the client's window is not there");
            return;
        }
        // The smaller ratio fits the canvas into the window, and the spare room is split evenly.
        // In a 1080 by 1280 window s is 1 and the side bars are 180 wide, so the point (100, 1180)
        // lands at x 280, y 100.
        const float s = std::min(a.width / kCanvasWidth, a.height / kCanvasHeight);
        const int x = static_cast<int>((a.width - kCanvasWidth * s) / 2 + at.x * s);
        const int y = static_cast<int>((a.height - kCanvasHeight * s) / 2 + (kCanvasHeight - at.y) * s);
        int rx = 0;
        int ry = 0;
        Window child = 0;
        // The fake motion takes positions on the root window, not in the client's. The -1 below
        // means the screen the pointer is on.
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), x, y, &rx, &ry, &child);
        motion_(d_, -1, rx, ry, 0);
    }

    Display* d_;
    void* lib_;
    FakeMotion motion_;
    FakeButton button_;
    FakeKey key_;
};

}  // namespace

std::unique_ptr<InputSender> InputSender::openX11() {
    void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    const auto m = reinterpret_cast<FakeMotion>(dlsym(lib, "XTestFakeMotionEvent"));
    const auto b = reinterpret_cast<FakeButton>(dlsym(lib, "XTestFakeButtonEvent"));
    const auto k = reinterpret_cast<FakeKey>(dlsym(lib, "XTestFakeKeyEvent"));
    // The display is opened only if all three functions were found, so the branch below has just
    // the library to release.
    Display* d = m && b && k ? XOpenDisplay(nullptr) : nullptr;
    if (!d) {
        dlclose(lib);
        return nullptr;
    }
    return std::make_unique<X11Sender>(d, lib, m, b, k);
}

}  // namespace tours
