#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The keys the game reads. Escape is the back key.
// clang-format off
enum class Key : std::uint8_t {
    None,
    Escape,
    Minus,
    Return,
    Backspace,
    Tab,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The editing keys of a text field; Shift and Control stand for either of each pair.
    LeftArrow, RightArrow, Home, End, Delete, Shift, Control,
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Control) + 1;

// "Escape", "Alpha3", "Q"; "None" for anything else.
std::string_view keyName(Key key);

// Raw input as a backend or a test injects it, in arrival order. Everything queued before a frame starts becomes
// that frame's input (Input::beginFrame). Positions are screen pixels with y up.
class InputQueue {
public:
    enum class EventKind : std::uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text, Wheel };

    struct Event {
        EventKind kind = EventKind::TouchDown;
        int id = 0;  // finger id for touches
        Vec2 position;
        Key key = Key::None;
        std::u16string text;
        float steps = 0.0f;  // wheel steps; positive scrolls toward the start (the wheel turned away)
    };

    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id);
    // The finger lifts at (x, y): a move there, then the lift.
    void touchUp(int id, float x, float y);
    void touchCancel(int id);

    // Down now, up in the following frame.
    void keyPress(Key key);
    // For held keys; an up in the frame of its down is reported one frame later.
    void keyDown(Key key);
    void keyUp(Key key);

    void typeText(std::u16string_view text);

    // The mouse wheel turned by `steps` notches while the pointer was at (x, y).
    void wheel(float x, float y, float steps);

    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    void push(Event event) { events_.push_back(std::move(event)); }

    std::vector<Event> events_;

    friend class Input;
};

}  // namespace engine
