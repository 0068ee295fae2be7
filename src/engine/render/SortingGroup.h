#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

// Every renderer below this object sorts as one unit at the group's order, and by its own order inside the group.
// Authored field: "sortingOrder".
class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup, Component)

public:
    int sortingOrder = 0;

    // From the count the renderers and panels share: the group's place among them when everything else ties.
    std::uint64_t drawCreationIndex() const { return drawCreation_; }

private:
    void awake() override;

    std::uint64_t drawCreation_ = 0;
};

}  // namespace engine
