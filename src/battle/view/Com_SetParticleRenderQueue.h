#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine::render {
class Material;
}

// Gives the renderer on its object (a particle system's among them) a copy of its material with its own render
// queue, at its first frame; the shared material stays as it is. Layout key: renderQueue.
class Com_SetParticleRenderQueue : public engine::Component {
    ENGINE_COMPONENT(Com_SetParticleRenderQueue, engine::Component)

public:
    int renderQueue = 3000;

    const std::shared_ptr<engine::render::Material>& Mat() const { return mMat; }

protected:
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<engine::render::Material> mMat;
};
