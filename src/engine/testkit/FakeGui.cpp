/*
 * Passes scripted presses and field texts to the running developer GUI and reads its control tree
 * back.
 */
#include "engine/testkit/FakeGui.h"

namespace engine::testkit {

void FakeGui::press(std::u16string_view text) { devgui::gui().pressNext(text); }

void FakeGui::setField(int index, std::u16string_view text) { devgui::gui().setFieldNext(index, text); }

const devgui::Node* FakeGui::find(std::u16string_view text) {
    const devgui::Gui& g = devgui::gui();
    // Goes upward from index 0, so the first of several equal texts wins.
    for (std::size_t i = 0; i < g.nodeCount(); ++i) {
        if (g.tree()[i].text == text) return &g.tree()[i];
    }
    return nullptr;
}

std::string FakeGui::dump() { return devgui::gui().dump(); }

}  // namespace engine::testkit
