#pragma once

#include "engine/input/InputQueue.h"

#include <memory>

namespace tours {

// Sends what a player queued as real input to the client's own window: the touches of the first finger as the
// pointer and its left button, the wheel as its buttons, keys and typed text as key presses.
class InputSender {
public:
    virtual ~InputSender() = default;
    virtual void send(const engine::InputQueue& queue) = 0;

    // Through the X server's test extension to the window titled as the client's; null without a display, the
    // extension or the window.
    static std::unique_ptr<InputSender> openX11();
};

}  // namespace tours
