#pragma once

#include <span>
#include <string_view>

namespace engine {
class SceneObject;
}

// The developer scenes a debug client can start in place of the game (--dev-scene NAME). None of them logs in or
// sends anything; each builds its own scene under the given root.
namespace DevScene {

// "fatal-skill", "live2d-touch", "chat-routine", "particles", "colliders".
std::span<const std::string_view> Names();
// Builds the scene of that name under root; false (and nothing built) for a name that is not one of them.
bool Start(std::string_view name, engine::SceneObject& root);

}  // namespace DevScene
