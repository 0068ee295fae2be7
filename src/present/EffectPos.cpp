/*
 * Keeps at most one effect under its node. Both public overloads lead to the template version of
 * DoPlayEff, which ends the current effect before creating the next and remembers it in mGobj.
 */
#include "present/EffectPos.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "present/EffectItem.h"
#include "present/EffectManager.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

float EffectPos::PlayEff(std::int32_t effID) { return DoPlayEff(GFunction::GetParticleEffName(effID)); }

float EffectPos::PlayEff(const engine::AssetRef<>& tmpl) { return tmpl ? DoPlayEff(tmpl) : 0.0f; }

float EffectPos::DoPlayEff(const std::string& resName) {
    const engine::AssetRef<> tmpl = RMSPreLoadMgr::GetResObj(resName);
    // Returning here comes before EndEff(), which is why an unknown name leaves the current effect
    // alone.
    return tmpl ? DoPlayEff(tmpl) : 0.0f;
}

float EffectPos::DoPlayEff(const engine::AssetRef<>& tmpl) {
    EndEff();
    EffectItem* item = EffectManager::CreateEffect(tmpl, &object());
    // The old effect is already gone by now, so a failed creation leaves the node empty.
    if (item == nullptr) return 0.0f;
    mGobj = &item->object();
    engine::Transform& t = item->transform();
    t.setLocalPosition(engine::Vec3{});
    t.setLocalScale(engine::Vec3::one);
    t.setLocalRotation(engine::Quat{});
    // Only the effect's own object is asked, not its children; without a particle system there the
    // result is 0 although the effect is playing.
    const auto* ps = item->object().getComponent<engine::ParticleSystem>();
    return ps ? ps->duration : 0.0f;
}

void EffectPos::EndEff() {
    if (engine::SceneObject* current = mGobj.get()) engine::scene::destroyImmediate(current);
    mGobj = nullptr;
}
