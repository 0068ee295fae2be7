#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string>
#include <string_view>

// Scene-object look-ups and switches for screens and components. "Missing" is an absent object or one the engine
// has already destroyed; arguments are references for that reason (a raw pointer converts). Names are compared
// exactly.
class SceneObjectUtil {
public:
    // The first descendant of g named `name` (g itself never matches): every direct child first, then each
    // child's subtree in child order by the same rule; inactive objects included. Null when g is missing.
    static engine::SceneObject* FindChildSceneObjectByName(const engine::Ref<engine::SceneObject>& g,
                                                           std::string_view name);
    // The first object named "BOX" among parent and its active descendants, parent first, depth first.
    static engine::SceneObject* FindBoxInChildSceneObjectByName(const engine::Ref<engine::SceneObject>& parent);
    // "parent/name", or "name" for a root.
    static std::string GetPathName(const engine::Ref<engine::SceneObject>& g);
    // Every name from the top object down to g, joined by "/".
    static std::string GetFullPathName(const engine::Ref<engine::SceneObject>& g);
    // Sets the own active flag when it differs; nothing for a missing object.
    static void SetGobjActive(const engine::Ref<engine::SceneObject>& gObj, bool isActive);
    // The decimal number after the last "_" of the name (the whole name when there is none), -1 when it does not
    // parse or the object is missing.
    static std::int32_t GetIDFromObjName(const engine::Ref<engine::SceneObject>& gObj);
};
