#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ENGINE_FIELDS(Renderer, sortingOrder)
ENGINE_FIELDS(SortingGroup, sortingOrder)

SortingGroup* Renderer::sortingGroup() const { return attached() ? object().getComponentInParent<SortingGroup>() : nullptr; }

int Renderer::effectiveSortingOrder() const {
    const SortingGroup* g = sortingGroup();
    return g ? g->sortingOrder : sortingOrder;
}

}  // namespace engine
