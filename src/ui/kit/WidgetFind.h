#pragma once

#include "engine/scene/SceneObject.h"

#include <string_view>
#include <type_traits>

// The one typed look-up of a screen's widgets below any parent; screens and their parts use it rather than a
// file-local wrapper. Names are compared exactly and inactive objects are found (a screen looks its widgets up
// before it shows them); the order is SceneObject::findDescendant's: every direct child first, then each child's
// subtree in child order. A path with "/" is a name like any other here: paths below the layout root go through
// UISingleton::FindInLayout.

// The first descendant of parent named `name` (parent itself never matches), or with C the component C on it; null
// when parent is null, or nothing of that name, or no C on it.
template <class C = engine::SceneObject>
C* FindUnder(const engine::SceneObject* parent, std::string_view name) {
    engine::SceneObject* found = parent ? parent->findDescendant(name, true) : nullptr;
    if constexpr (std::is_same_v<C, engine::SceneObject>) {
        return found;
    } else {
        return found ? found->getComponent<C>() : nullptr;
    }
}

// The component C on obj itself; null when obj is null or has no C.
template <class C>
C* ComponentOf(const engine::SceneObject* obj) {
    return obj ? obj->getComponent<C>() : nullptr;
}
