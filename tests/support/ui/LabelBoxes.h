#pragma once

#include <gtest/gtest.h>

#include <string>

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

// Where labels print, for the layout checks and the screens' own tests.
namespace ui_test {

struct LabelBox {
    float left, bottom, right, top;
};

// Where the label prints: its rectangle, narrowed to the width its own text takes by its alignment when it has a
// text (an empty label the code fills may take the whole rectangle).
LabelBox BoxOf(const engine::Label& label);
// Overlapping by more than a hair in both directions (world units).
bool Overlap(const LabelBox& a, const LabelBox& b, float hair);
// The path of object below root, root's own name left out.
std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root);

// Every label shown under root with a text reads whole: at its own font size (not shrunk to fit), none of its lines
// cut, and printed clear of every other such label.
::testing::AssertionResult LabelsReadWhole(const engine::SceneObject& root);

}  // namespace ui_test
