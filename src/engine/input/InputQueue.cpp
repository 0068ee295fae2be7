/*
 * Turns each call from a backend or test into one or two events appended to a single list, which
 * Input::beginFrame later drains in the same order. Values that could not be used are dropped
 * here, before they are queued: non-finite positions, keys outside the enum, empty text and zero
 * wheel steps. Whether a finger or key is really down is not checked; Input decides that when it
 * applies the events.
 */
#include "engine/input/InputQueue.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Indexed by the numeric value of Key, so the order must match the enum: Key::Alpha3 is 9, and
// entry 9 is "Alpha3". A name left out would shift those after it and leave the last entry empty.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",   "Escape", "Minus",     "Return",     "Backspace", "Tab",    "Alpha0", "Alpha1", "Alpha2",  "Alpha3",
    "Alpha4", "Alpha5", "Alpha6",    "Alpha7",     "Alpha8",    "Alpha9", "A",      "B",      "C",       "D",
    "E",      "F",      "G",         "H",          "I",         "J",      "K",      "L",      "M",       "N",
    "O",      "P",      "Q",         "R",          "S",         "T",      "U",      "V",      "W",       "X",
    "Y",      "Z",      "LeftArrow", "RightArrow", "Home",      "End",    "Delete", "Shift",  "Control",
};

bool validKey(Key key) { return key != Key::None && static_cast<std::size_t>(key) < kKeyCount; }

// A backend that hands over NaN or infinity would poison every hit test downstream.
bool finitePosition(float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) return true;
    log(LogLevel::Warning, "InputQueue", "touch event with a non-finite position dropped");
    return false;
}

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

void InputQueue::touchDown(int id, float x, float y) {
    if (finitePosition(x, y)) push({EventKind::TouchDown, id, {x, y}, Key::None, {}});
}

void InputQueue::touchMove(int id, float x, float y) {
    if (finitePosition(x, y)) push({EventKind::TouchMove, id, {x, y}, Key::None, {}});
}

void InputQueue::touchUp(int id) { push({EventKind::TouchUp, id, {}, Key::None, {}}); }

void InputQueue::touchUp(int id, float x, float y) {
    // The move goes first because Input measures the tap radius from the finger's latest position
    // when it lifts. If the position is not finite, only the move is dropped; the lift is still
    // queued, so the finger does not stay down.
    touchMove(id, x, y);
    touchUp(id);
}

void InputQueue::touchCancel(int id) { push({EventKind::TouchCancel, id, {}, Key::None, {}}); }

void InputQueue::keyPress(Key key) {
    keyDown(key);
    keyUp(key);
}

void InputQueue::keyDown(Key key) {
    if (validKey(key)) push({EventKind::KeyDown, 0, {}, key, {}});
}

void InputQueue::keyUp(Key key) {
    if (validKey(key)) push({EventKind::KeyUp, 0, {}, key, {}});
}

void InputQueue::typeText(std::u16string_view text) {
    if (!text.empty()) push({EventKind::Text, 0, {}, Key::None, std::u16string(text)});
}

void InputQueue::wheel(float x, float y, float steps) {
    // A NaN step would spoil the whole frame's sum, since Input adds the steps up.
    if (!finitePosition(x, y) || !std::isfinite(steps) || steps == 0.0f) return;
    push({EventKind::Wheel, 0, {x, y}, Key::None, {}, steps});
}

}  // namespace engine
