#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/codec/JsonFwd.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::assets {

// A component as a layout describes it: its registered type, its enabled flag and its field values, still as
// JSON because references and assets can only be resolved against the objects and resources of an instance.
struct PrefabComponent {
    struct Field {
        const FieldInfo* info = nullptr;
        // Never null once parsed. Held by pointer so that the units that include layouts need not parse the JSON
        // library; the parsed value is never changed, so copies of a prefab share it.
        std::shared_ptr<const codec::Json> value;
    };

    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<Field> fields;
};

struct PrefabObject {
    std::string name;
    bool active = true;
    // A layer given by name is looked up in the project's layer names when an instance is built.
    int layer = 0;
    std::string layerName;
    Vec3 position;
    Vec3 rotation;  // Euler degrees
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::optional<std::string> tag;
    std::vector<PrefabComponent> components;
    std::vector<PrefabObject> children;
};

// Kind 6: a parsed "layout/1" document, the template of screens, models, effects and scenes. A layout has one
// "root" object, or (scenes) a list of "roots". It may name sets of component keys in "presets"
// ({"presets": {"outlined": {"effectStyle": "outline", ...}}}), the shared look of its labels: a component with
// "preset": "outlined" takes that preset's keys, and its own keys override them.
class Prefab {
public:
    static constexpr std::string_view kFormat = "layout/1";

    // Null with the reason in `error` for text that is not JSON, another format or a layout without a root.
    // Unknown keys, component types and fields are skipped with a warning each.
    static std::shared_ptr<Prefab> parse(std::string_view name, std::string_view json, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<PrefabObject>& roots() const { return roots_; }
    // The first root.
    const PrefabObject& root() const { return roots_.front(); }

    // The names that its asset fields give ({"asset": name} or a bare name), each once.
    std::vector<std::string> assetNames() const;
    // Assets of the prefab's own bundle that its fields name, kept from when it was loaded, so that an instance
    // made after the bundle was closed still finds them; they come before the resolver.
    void keep(const std::string& name, AssetRef<> asset) { kept_[name] = std::move(asset); }
    AssetRef<> kept(const std::string& name) const {
        const auto it = kept_.find(name);
        return it == kept_.end() ? AssetRef<>() : it->second;
    }

private:
    std::string name_;
    std::vector<PrefabObject> roots_;  // never empty
    std::unordered_map<std::string, AssetRef<>> kept_;
};

// Builds the prefab's first root as a new object under `parent` (a root of the active scene when null), named
// with "(Clone)" appended: every object and component is made, fields are set, references and assets are
// resolved, then awake and onEnable run in pre-order for the objects active in the hierarchy. Null when the
// object could not be placed.
SceneObject* instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
// Builds every root of the prefab as a root of the active scene, with their own names (scene loads).
std::vector<SceneObject*> instantiateRoots(const Prefab& prefab);

}  // namespace engine::assets

namespace engine::scene {
// scene::instantiate for prefabs: assets::instantiate.
inline SceneObject* instantiate(const assets::Prefab& prefab, SceneObject* parent = nullptr) {
    return assets::instantiate(prefab, parent);
}
}  // namespace engine::scene
