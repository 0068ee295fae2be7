/*
 * Moves the crystal's light in two phases that update tells apart by ToMove. While particles live,
 * the light is put on them again each frame; once none is left, the end point starts moving to the
 * target and the light closes in on the end point. Arrival hides the light, clears ToMove and
 * shows LightFrame.
 */
#include "battle/view/Com_CrystalMoveA.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <span>

void Com_CrystalMoveA::start() {
    speed = kSpeed;
    // The named objects are looked up from the parent, since they are not below the particle
    // object itself.
    engine::SceneObject* root = object().parent();
    LightMove = SceneObjectUtil::FindChildSceneObjectByName(root, "light_move");
    Target = SceneObjectUtil::FindChildSceneObjectByName(root, "EndTarget");
    To = SceneObjectUtil::FindChildSceneObjectByName(root, "EndPos");
    LightFrame = SceneObjectUtil::FindChildSceneObjectByName(root, "SkillLight");
    m_System = object().getComponent<engine::ParticleSystem>();
    if (LightFrame) LightFrame->setActive(false);
    if (Target) Target->transform().setPosition(TargetPos);
}

void Com_CrystalMoveA::update() {
    engine::SceneObject* light = LightMove.get();
    engine::SceneObject* to = To.get();
    std::size_t alive = 0;
    if (const engine::ParticleSystem* system = m_System.get()) {
        // The buffer only grows, so getParticles has room for maxParticles entries without a new
        // allocation each frame.
        if (m_Particles.size() < static_cast<std::size_t>(std::max(system->maxParticles, 0)))
            m_Particles.resize(static_cast<std::size_t>(system->maxParticles));
        alive = system->getParticles(m_Particles);
    }
    // The engine hands out particles at their world positions.
    for (std::size_t i = 0; light && i < alive; ++i) {
        // With several particles alive, the last one in the buffer decides the position.
        light->transform().setPosition(m_Particles[i].position + engine::Vec3{kParticleOffset, kParticleOffset, 0.0f});
        light->setActive(true);
    }
    // The light must have been shown once, so the time before the first particle does not start
    // the flight.
    if (alive == 0 && !ToMove && light && light->activeSelf()) ToMove = true;
    const float step = speed * engine::clock().delta();
    if (ToMove && to && Target)
        to->transform().setPosition(
            engine::Vec3::lerp(to->transform().position(), Target->transform().position(), step));
    if (light && to && light->activeSelf())
        light->transform().setPosition(
            engine::Vec3::lerp(light->transform().position(), to->transform().position(), step));
    // Only the height is compared; a sideways distance does not delay the arrival.
    if (light && to && std::fabs(light->transform().position().y - to->transform().position().y) <= kArriveY) {
        light->setActive(false);
        ToMove = false;
        if (LightFrame && !LightFrame->activeSelf()) LightFrame->setActive(true);
    }
}
