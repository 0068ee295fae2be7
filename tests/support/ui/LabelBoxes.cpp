/*
 * Finds labels whose text is shrunk, cut or printed over another label's. LabelsReadWhole gathers
 * the visible labels under a root, then compares the boxes that BoxOf narrows to the printed text,
 * and names each offender by its PathOf path. All faults are collected before the result is made,
 * so one run reports them together.
 */
#include "support/ui/LabelBoxes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui_test {

// Only the horizontal extent is narrowed to the text; bottom and top stay those of the whole
// widget.
LabelBox BoxOf(const engine::Label& label) {
    const auto corners = label.worldCorners();
    LabelBox b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vec3& c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    if (label.text().empty() || label.width() <= 0.0f) return b;
    // World units per label unit: a label 100 wide that spans 200 in the world gives 2, so text 30
    // wide prints 60, and centred in 0 to 200 it takes 70 to 130.
    const float scale = (b.right - b.left) / label.width();
    const float printed = std::min(b.right - b.left, label.printedSize().x * scale);
    switch (label.alignment()) {
        case engine::TextAlignment::Left: b.right = b.left + printed; break;
        case engine::TextAlignment::Right: b.left = b.right - printed; break;
        case engine::TextAlignment::Center: {
            const float middle = (b.left + b.right) / 2.0f;
            b.left = middle - printed / 2.0f;
            b.right = middle + printed / 2.0f;
            break;
        }
    }
    return b;
}

// The shared extent must exceed hair on both axes; boxes that are apart give a negative extent,
// and touching ones give 0.
bool Overlap(const LabelBox& a, const LabelBox& b, float hair) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > hair &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > hair;
}

std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root) {
    std::string path = object.name();
    for (const engine::SceneObject* at = object.parent(); at && at != &root; at = at->parent())
        path = at->name() + "/" + path;
    return path;
}

::testing::AssertionResult LabelsReadWhole(const engine::SceneObject& root) {
    std::vector<const engine::Label*> labels;
    std::vector<const engine::SceneObject*> all{&root};
    // The list grows while it is walked, so the loop goes by index: push_back may reallocate and
    // would invalidate iterators.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Skipping here also leaves out the children, which are inactive in the hierarchy too.
        if (!all[i]->activeInHierarchy()) continue;
        for (const engine::SceneObject* child : all[i]->children()) all.push_back(child);
        if (const auto* label = all[i]->getComponent<engine::Label>();
            label && label->enabled() && !label->text().empty())
            labels.push_back(label);
    }
    std::string faults;
    for (const engine::Label* label : labels) {
        const std::string path = PathOf(label->object(), root);
        if (label->effectiveFontSize() < label->fontSize())
            faults += path + ": shrunk to " + std::to_string(label->effectiveFontSize()) + "\n";
        if (label->processedLength() < label->text().size()) faults += path + ": lines cut\n";
    }
    // Two of the root's units in world size, the scale the boxes are in: at a scale of 0.01 the
    // tolerance is 0.02.
    const float hair = 2.0f * std::abs(root.transform().lossyScale().x);
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            if (Overlap(BoxOf(*labels[a]), BoxOf(*labels[b]), hair))
                faults += PathOf(labels[a]->object(), root) + ": overlaps " + PathOf(labels[b]->object(), root) + "\n";
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults;
}

}  // namespace ui_test
