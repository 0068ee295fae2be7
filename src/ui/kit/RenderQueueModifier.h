#pragma once

#include "data/TSkill.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Widget.h"

#include <vector>

// Sits on an effect or a 3D object inside the UI and keeps its renderers drawing right after (a positive m_type)
// or right before (negative) the widget it belongs to, also when the toolkit regroups its draw calls. Layout
// fields: "m_target" (the widget), "m_type" (the offset, a battle-field render layer).
class RenderQueueModifier : public engine::Component {
    ENGINE_COMPONENT(RenderQueueModifier, engine::Component)

public:
    engine::Ref<engine::Widget> m_target;
    ERenderLayer m_type = ERenderLayer::Shadow;

    // The render queue last applied; 0 until then.
    int LastQueue() const { return _lastQueue; }
    // Takes the renderers below the object again and applies the queue at the next step: for contents built
    // after the layout, such as a figure put under its object.
    void TakeRenderers();

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    // Every renderer of the object and its active descendants: meshes, particles and lines.
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    int _lastQueue = 0;
};
