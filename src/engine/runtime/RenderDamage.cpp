/*
 * Answers from live state whether drawing may come from beyond a camera's list, asking the
 * components of its object first and the world's handlers last.
 */
#include "engine/runtime/RenderDamage.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine::runtime {

bool drawsOutsideItsList(const Camera& camera) {
    for (const Component* c : camera.object().components())
        if (c->componentType().overrides(Callback::PostRender) && c->isActiveAndEnabled() && c->drawsAfterRender())
            return true;
    // Not tied to this camera: one registered handler makes the answer true for any of them.
    return scene::world().hasRenderObjectHandlers();
}

}  // namespace engine::runtime
