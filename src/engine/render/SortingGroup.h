#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Every renderer below this object sorts as one unit at the group's order (3.6 draw order). Authored field:
// "sortingOrder".
class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup, Component)

public:
    int sortingOrder = 0;
};

}  // namespace engine
