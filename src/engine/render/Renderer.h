#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SortingGroup;

// Base of the renderers. Headless: the state a backend would read. Authored field: "sortingOrder".
class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)

public:
    int sortingOrder = 0;

    // The nearest sorting group on the object or an ancestor; null when the renderer sorts on its own.
    SortingGroup* sortingGroup() const;
    // The order the draw list sorts it by: the group's when it has one, else its own.
    int effectiveSortingOrder() const;
};

// A body part of a model: a renderer without geometry headless.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace engine
