#pragma once

#include "engine/core/StringMap.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
namespace scene {
class World;
}

// A set of root objects. There is always an active scene and the persistent scene (dontDestroyOnLoad).
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    // In root order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class scene::World;
    friend class SceneManager;
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

    std::string name_;
    bool persistent_;
    std::vector<SceneObject*> roots_;
};

// Scene switching. A scene is built by a builder registered under its name (the layout loader will supply one
// per scene asset); load() takes effect at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // The loaded scenes in look-up order: the active scene, then the persistent scene.
    std::array<Scene*, 2> loaded() const { return {active_.get(), persistent_.get()}; }

    // Registers (or replaces) the builder of a scene. The builder creates the new scene's roots; objects it
    // creates without a parent land in that scene.
    void registerBuilder(std::string name, Builder builder);
    bool hasBuilder(std::string_view name) const;

    // At the end of the frame every root that is not persistent is destroyed, then the named scene is built. An
    // unknown name logs a warning and returns false; a later load in the same frame replaces an earlier one.
    bool load(std::string_view name);
    const std::optional<std::string>& pendingLoad() const { return pending_; }

private:
    friend class scene::World;
    SceneManager();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    StringMap<Builder> builders_;
    std::optional<std::string> pending_;
};

}  // namespace engine
