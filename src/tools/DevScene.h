#pragma once

#include "tools/DebugGUI.h"

#include <span>
#include <string_view>

namespace engine {
class SceneObject;
}

// The developer scenes a debug client can start in place of the game (--dev-scene NAME). None of them logs in or
// sends anything; each builds its own scene under the given root.
namespace DevScene {

// A debug client draws the overlay's folded window over every scene, so the scenes' panels start below it.
inline constexpr float kPanelTop = DebugGUI::kStartRect.y + DebugGUI::kStartRect.height + 9.0f;

// "fatal-skill", "live2d-touch", "chat-routine", "particles", "colliders".
std::span<const std::string_view> Names();
// Builds the scene of that name under root; false (and nothing built) for a name that is not one of them.
bool Start(std::string_view name, engine::SceneObject& root);

}  // namespace DevScene
