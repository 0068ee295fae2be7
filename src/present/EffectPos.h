#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

// An anchor that plays one preloaded effect at a time at its node.
class EffectPos : public engine::Component {
    ENGINE_COMPONENT(EffectPos, engine::Component)

public:
    // Plays "EF{0:D5}" of the id from the preload cache; the particle duration, 0 when nothing was played (a name
    // not in the cache leaves the current effect running).
    float PlayEff(std::int32_t effID);
    // Plays the template when it is alive, else 0.
    float PlayEff(const engine::AssetRef<>& tmpl);
    // Destroys the current effect at once.
    void EndEff();
    bool IsEffPlaying() const { return static_cast<bool>(mGobj); }
    engine::SceneObject* Current() const { return mGobj.get(); }

private:
    float DoPlayEff(const std::string& resName);
    float DoPlayEff(const engine::AssetRef<>& tmpl);

    engine::Ref<engine::SceneObject> mGobj;
};
