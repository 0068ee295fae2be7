#pragma once

#include "engine/devgui/Gui.h"

#include <string>
#include <string_view>

namespace engine::testkit {

// Presses and types into the developer GUI of the running engine without the pointer, for tests of the tools
// drawn with it. Both act in the next overlay pass.
struct FakeGui {
    // The button with exactly this text reports a press.
    static void press(std::u16string_view text);
    // The n-th text field of the pass (0-based, in declaration order) returns this text.
    static void setField(int index, std::u16string_view text);
    // The last pass's first control with exactly this text, or null.
    static const devgui::Node* find(std::u16string_view text);
    // The last pass's control tree as text.
    static std::string dump();
};

}  // namespace engine::testkit
