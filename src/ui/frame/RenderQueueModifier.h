#pragma once

#include "data/TSkill.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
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

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    // The renderers that carry a material headless (the particle renderers).
    std::vector<engine::Ref<engine::ParticleRenderer>> _renderers;
    int _lastQueue = 0;
};
