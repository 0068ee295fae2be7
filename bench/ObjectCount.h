#pragma once

#include "engine/scene/SceneObject.h"

#include <cstddef>

namespace bench {

// A screen's objects, itself included: a list that reuses its rows while it moves keeps this count.
inline std::size_t objectsBelow(const engine::SceneObject& obj) {
    std::size_t n = 1;
    for (const engine::SceneObject* child : obj.children()) n += objectsBelow(*child);
    return n;
}

}  // namespace bench
