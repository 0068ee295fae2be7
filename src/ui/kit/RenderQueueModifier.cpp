/*
 * Polls the target widget's draw call on each fixed step and gives the cached renderers its queue
 * plus the m_type offset. TakeRenderers fills that cache, and fixedUpdate does the material work
 * only when the sum changes.
 */
#include "ui/kit/RenderQueueModifier.h"

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/DrawCall.h"

#include <memory>

ENGINE_FIELDS(RenderQueueModifier, m_target, m_type)

void RenderQueueModifier::awake() { TakeRenderers(); }

void RenderQueueModifier::TakeRenderers() {
    _renderers.clear();
    for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>(false)) _renderers.emplace_back(r);
    // Forgetting the last queue makes the next fixedUpdate treat its sum as new, so the fresh
    // renderers get it even if the widget's queue has not moved.
    _lastQueue = 0;
}

void RenderQueueModifier::fixedUpdate() {
    const engine::Widget* target = m_target.get();
    if (!target || !target->drawCall()) return;
    const int q = target->drawCall()->renderQueue() + static_cast<int>(m_type);
    if (q == _lastQueue) return;
    _lastQueue = q;
    for (const engine::Ref<engine::Renderer>& ref : _renderers) {
        engine::Renderer* renderer = ref.get();
        if (!renderer || !renderer->sharedMaterial) continue;
        // Its own copy, so that the others drawing with that material keep their queue.
        auto own = std::make_shared<engine::render::Material>(*renderer->sharedMaterial);
        own->setRenderQueue(q);
        renderer->sharedMaterial = std::move(own);
    }
}
