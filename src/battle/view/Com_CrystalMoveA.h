#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class SceneObject;
}

// The light of a dropped crystal: it rides on the crystal's particles while they live, then flies after an end
// point that itself moves to the target, and when it arrives the end light ("SkillLight") shows.
class Com_CrystalMoveA : public engine::Component {
    ENGINE_COMPONENT(Com_CrystalMoveA, engine::Component)

public:
    static constexpr float kSpeed = 6.5f;
    // The light rides this far off a particle.
    static constexpr float kParticleOffset = 0.1f;
    // The light has arrived when its height is this close to the end point's.
    static constexpr float kArriveY = 0.005f;

    // The target's world position; set right after the component is added, before its first frame.
    void MoveLightPos(const engine::Vec3& Pos) { TargetPos = Pos; }

    float speed = 0.0f;
    engine::Ref<engine::SceneObject> LightMove;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::SceneObject> To;
    engine::Ref<engine::SceneObject> LightFrame;
    bool ToMove = false;
    engine::Vec3 TargetPos;

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::ParticleSystem> m_System;
    std::vector<engine::ParticleState> m_Particles;
};
