#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

// The particle preview scene: lists every effect template under the data folder's Resources/ParticleEffect and
// plays the one pressed at the scene's "Camera/effPos".
class ParticleViewer : public engine::Component {
    ENGINE_COMPONENT(ParticleViewer, engine::Component)

public:
    // The folder the effect templates are listed from: the data folder's "/Resources/ParticleEffect".
    static std::string EffectFolder();
    // "fx/EF00012.layout.json" -> "EF00012".
    static std::string EffectName(const std::string& path);

    engine::Vec2 mScroll;
    engine::Ref<engine::SceneObject> mEffPosObj;
    std::vector<std::string> mFileEntries;

protected:
    void start() override;
    void onOverlay() override;

private:
    std::vector<std::u16string> mLabels;
};
