#include "battle/view/Com_SetParticleRenderQueue.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

void Com_SetParticleRenderQueue::start() {
    // A particle system draws through its renderer on the same object, which this look-up finds as well.
    engine::Renderer* renderer = object().getComponent<engine::Renderer>();
    if (!renderer || !renderer->sharedMaterial) return;
    mMat = std::make_shared<engine::render::Material>(*renderer->sharedMaterial);
    mMat->setRenderQueue(renderQueue);
    renderer->sharedMaterial = mMat;
}

// The copy goes with the component; a renderer that still draws with it keeps it alive until it lets go.
void Com_SetParticleRenderQueue::onDestroy() { mMat.reset(); }

ENGINE_FIELDS(Com_SetParticleRenderQueue, renderQueue)
