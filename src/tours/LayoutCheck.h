#pragma once

// The shown widget tree read as a person reads the screen, not as pixels: what a page puts under the bars drawn over
// it, labels printed over each other, a label cut by its box or left empty, a button with nothing on it to tell it
// by, and a list whose rows pass its bottom edge with no way to scroll them up.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace tours {

struct LayoutFinding {
    std::string path;  // the widget's path from its scene root
    std::string what;  // what is wrong, naming the other widget where there is one
};

// A finding known and left for now: the last parts of a path, from a screen's root down ("*" stands for any one
// name, a trailing "/**" for anything below), and why it is let stand.
struct LayoutAllowance {
    std::string_view path;
    std::string_view why;
};

// Checks every shown widget of the loaded scenes. `bars` are the objects drawn over the pages (the top bar, the
// title strip, the bottom bar): each one's shown widgets make its rectangle, and what a page shows beneath it there
// is a finding.
std::vector<LayoutFinding> checkLayout(std::span<engine::SceneObject* const> bars);

bool pathMatches(std::string_view pattern, std::string_view path);
// The findings that no allowance names.
std::vector<LayoutFinding> notAllowed(std::vector<LayoutFinding> findings, std::span<const LayoutAllowance> allowed);

// The path of an object from its scene root.
std::string pathOf(const engine::SceneObject& object);

}  // namespace tours
