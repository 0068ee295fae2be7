/*
 * Turns effect names and ids into prefab copies placed in the scene, each with an EffectItem
 * added. The PlayEft overloads build the resource name and take one of four routes: offset,
 * looping attached, play-info or screen effects. A route looks for the template in its cache, MMS
 * or, for screen effects, RMSPreLoadMgr. On a miss, all but the looping route load it through RMS,
 * and the callback stores the template before placing the copy. PlaceUnder resets scale and
 * position, so a route's own values have to be set after it.
 */
#include "battle/view/EffectManager.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "battle/BattleLog.h"
#include "battle/EffectInfo.h"
#include "battle/ModelAnimController.h"
#include "battle/WorldObject2D.h"
#include "battle/view/EffectItem.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

#include <cmath>
#include <memory>

namespace EffectManager_cpp {

// Effects given by name get the EFF_NAME2 prefix here; ids get their resource name from
// GFunction::GetParticleEffName.
std::string NamedEffect(std::string_view name) { return std::string(GConst::EFF_NAME2) + std::string(name); }

// An empty reference becomes a null parent, which PlaceUnder accepts.
engine::SceneObject* NodeObject(const engine::Ref<engine::Transform>& t) { return t ? &t->object() : nullptr; }

// Places the copy's node under the parent node at scale 1, position zero.
void PlaceUnder(EffectItem& item, engine::SceneObject* parent) {
    engine::Transform& t = item.transform();
    // Without a parent the copy stays where it was created in the hierarchy, but its scale and
    // position are still reset.
    if (parent != nullptr) t.setParent(&parent->transform(), false);
    t.setLocalScale(engine::Vec3::one);
    t.setLocalPosition(engine::Vec3{});
}

}  // namespace EffectManager_cpp

// Returns null when the template is empty or no prefab, or when no copy could be made; callers
// must check, as a load callback may arrive with nothing usable.
EffectItem* EffectManager::CreateEffect(const engine::AssetRef<>& tmpl, engine::SceneObject* parent) {
    const auto prefab = tmpl.as<engine::assets::Prefab>();
    if (!prefab) return nullptr;
    engine::SceneObject* obj = engine::assets::instantiate(*prefab, parent);
    if (obj == nullptr) return nullptr;
    EffectItem* item = obj->addComponent<EffectItem>();
    item->Init(false);
    return item;
}

engine::Vec3 EffectManager::GetFlipPosition(const engine::Vec3& absolute, const engine::Vec3& relative, bool flip) {
    // Only x is mirrored, and only in the relative part: absolute (100, 0, 0) with relative (30,
    // 10, 0) gives (70, 10, 0) when flipped.
    return absolute + (flip ? engine::Vec3{-relative.x, relative.y, relative.z} : relative);
}

engine::Vec3 EffectManager::GetFlipRotation(const engine::Vec3& rotation, bool flip) {
    // The sign of y is dropped before the half turn, so -20 and 20 both become 200 when flipped; x
    // and z stay.
    return flip ? engine::Vec3{rotation.x, std::fabs(rotation.y) + 180.0f, rotation.z} : rotation;
}

// ---- offset effects ----

void EffectManager::PlayEft(std::int32_t effID, engine::SceneObject* iParent, const engine::Vec3& iOffset, bool iFlip,
                            int iSortOrder) {
    (void)iSortOrder;
    // The id overloads go to PlayOffset without a BattleLog entry; the ones that take a name write
    // one first.
    PlayOffset(GFunction::GetParticleEffName(effID),
               {.parent = iParent ? &iParent->transform() : nullptr, .offset = iOffset, .flip = iFlip});
}

void EffectManager::PlayEft(std::int32_t effID, engine::Transform* iParent, const engine::Vec3& iOffset,
                            const engine::Vec3& iRot, const engine::Vec3& iOffset2, bool iFlip, float iPosY,
                            ERenderLayer rLayer) {
    (void)iPosY;
    PlayOffset(
        GFunction::GetParticleEffName(effID),
        {.parent = iParent, .offset = iOffset, .rot = iRot, .offset2 = iOffset2, .flip = iFlip, .layer = rLayer});
}

void EffectManager::PlayEft(std::string_view iEffName, engine::SceneObject* iParent, const engine::Vec3& iOffset,
                            bool iFlip, int iSortOrder) {
    engine::logf(engine::LogLevel::Info, "EffectManager", "PlayEft {}", iEffName);
    // The entry is written before the template is looked up, so it records the request even if the
    // load fails later.
    BattleLog::add(BattleLogKind::Effect, iEffName,
                   {double(iOffset.x), double(iOffset.y), double(iOffset.z), iFlip ? 1.0 : 0.0, double(iSortOrder)});
    PlayOffset(EffectManager_cpp::NamedEffect(iEffName),
               {.parent = iParent ? &iParent->transform() : nullptr, .offset = iOffset, .flip = iFlip});
}

void EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, const engine::Vec3& iOffset,
                            const engine::Vec3& iRot, const engine::Vec3& iOffset2, bool iFlip, float iPosY,
                            ERenderLayer rLayer) {
    // Nothing is logged here, because the longer overload writes the entry and the play would
    // otherwise be recorded twice.
    PlayEft(iEffName, iParent, nullptr, nullptr, iOffset, iRot, iOffset2, iFlip, iPosY, rLayer);
}

void EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                            WorldObject2D* iRealParent, const engine::Vec3& iOffset, const engine::Vec3& iRot,
                            const engine::Vec3& iOffset2, bool iFlip, float iPosY, ERenderLayer rLayer) {
    BattleLog::add(BattleLogKind::Effect, iEffName,
                   {double(iOffset.x), double(iOffset.y), double(iOffset.z), double(iRot.x), double(iRot.y),
                    double(iRot.z), iFlip ? 1.0 : 0.0, double(iPosY), double(static_cast<std::int32_t>(rLayer))});
    // parent is the node the copy hangs under, while realParent is the world object it gets
    // attached to; either may be null.
    PlayOffset(EffectManager_cpp::NamedEffect(iEffName), {.parent = iParent,
                                                          .world = iWorld,
                                                          .realParent = iRealParent,
                                                          .offset = iOffset,
                                                          .rot = iRot,
                                                          .offset2 = iOffset2,
                                                          .flip = iFlip,
                                                          .layer = rLayer});
}

void EffectManager::PlayOffset(std::string name, const OffsetPlay& play) {
    // A cached template is placed before this call returns, so the effect shows without delay.
    if (const engine::AssetRef<> tmpl = MMS::Inst()->GetResObj(name)) {
        PlaceOffset(tmpl, play);
        return;
    }
    // Loaded on demand: placed as a preloaded one, only later; a failed load shows nothing.
    const std::string key = name;
    // The name is moved into the load, so the callback needs its own copy as the cache key. play
    // is captured by value because the caller's struct is gone by the time the load ends.
    RMS::Inst()->LoadEx(std::move(name), [key, play](const engine::AssetRef<>& tmpl) {
        // Stored under the same key that the look-up above uses, so the next play of this effect
        // finds it.
        MMS::Inst()->SetParticle(key, tmpl);
        PlaceOffset(tmpl, play);
    });
}

void EffectManager::PlaceOffset(const engine::AssetRef<>& tmpl, const OffsetPlay& play) {
    EffectItem* item = CreateEffect(tmpl, nullptr);
    if (item == nullptr) return;
    item->mSyncOrderWithPos = true;
    // The render layer's number serves directly as the sort offset.
    item->mSortOrderOffset = static_cast<std::int32_t>(play.layer);
    item->mWorldTransform = play.world;
    // The reference is resolved at placing time, since the parent may have gone while the template
    // was loading; the effect is then placed without being attached.
    if (WorldObject2D* parent = play.realParent.get()) parent->Attach(item);
    EffectManager_cpp::PlaceUnder(*item, EffectManager_cpp::NodeObject(play.parent));
    const engine::Vec3 rot = GetFlipRotation(play.rot, play.flip);
    // offset is mirrored but offset2 is added as it is: offset (30, 10, 0) with offset2 (5, 0, 0)
    // gives (-25, 10, 0) when flipped. This has to follow PlaceUnder, which sets the position to
    // zero.
    item->PositionLocal(GetFlipPosition(engine::Vec3{}, play.offset, play.flip) + play.offset2);
    item->transform().setLocalEulerAngles(rot);
}

// ---- looping attached effects ----

EffectItem* EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                                   WorldObject2D* iRealParent, ERenderLayer rLayer) {
    const engine::AssetRef<> tmpl = MMS::Inst()->GetResObj(EffectManager_cpp::NamedEffect(iEffName));
    // The caller gets the item back at once, so there is no load on demand here: a template that
    // is not cached yet gives null.
    if (!tmpl) return nullptr;
    EffectItem* item = CreateEffect(tmpl, nullptr);
    if (item == nullptr) return nullptr;
    // A looping effect does not time out, so it stays until it or its parent object is destroyed.
    item->mIsLoop = true;
    item->mSyncOrderWithPos = true;
    item->mSortOrderOffset = static_cast<std::int32_t>(rLayer);
    item->mWorldTransform = iWorld;
    if (iRealParent != nullptr) iRealParent->Attach(item);
    EffectManager_cpp::PlaceUnder(*item, iParent ? &iParent->object() : nullptr);
    // PlaceUnder leaves the rotation alone, so the prefab's own is cleared here to line the effect
    // up with its parent.
    item->transform().setLocalRotation(engine::Quat{});
    item->PositionLocal(engine::Vec3{});
    return item;
}

// ---- play-info effects ----

void EffectManager::PlayEft(const TEffectPlayInfo& iInfo) {
    std::string name = GFunction::GetParticleEffName(iInfo.effectName);
    if (const engine::AssetRef<> tmpl = MMS::Inst()->GetResObj(name)) {
        PlacePlayInfo(tmpl, iInfo);
        return;
    }
    const std::string key = name;
    // The whole play info is copied into the callback, because iInfo is a reference that may not
    // last until the load ends.
    RMS::Inst()->LoadEx(std::move(name), [key, info = iInfo](const engine::AssetRef<>& tmpl) {
        MMS::Inst()->SetParticle(key, tmpl);
        PlacePlayInfo(tmpl, info);
    });
}

void EffectManager::PlacePlayInfo(const engine::AssetRef<>& tmpl, const TEffectPlayInfo& info) {
    EffectItem* item = CreateEffect(tmpl, nullptr);
    if (item == nullptr) return;
    item->mTimeOutTime = std::min(info.lifeTime, item->mTimeOutTime);
    item->mSyncOrderWithPos = info.SyncOrder;
    // The play info can shift the order within its layer by sortOffset.
    item->mSortOrderOffset = static_cast<std::int32_t>(info.rLayer) + info.sortOffset;
    item->mWorldTransform = info.world;
    // A scale of 0 or less and a speed of 0 count as not given, and the setter is not called.
    if (info.scale > 0) item->SetScale(info.scale);
    if (info.speed != 0) item->SetSpeed(info.speed);
    if (WorldObject2D* parent = info.realParent.get()) parent->Attach(item);
    EffectManager_cpp::PlaceUnder(*item, EffectManager_cpp::NodeObject(info.parent));
    // The start values come after PlaceUnder, which would otherwise put the scale back to 1 and
    // the position to zero.
    item->transform().setLocalScale(info.startScale);
    item->PositionLocal(info.startPos);
    item->transform().setLocalEulerAngles(info.startRot);
    // Only an effect that belongs to a skill carries hit data; with skillId 0 the copy gets no
    // EffectInfo.
    if (info.skillId != 0)
        item->object().addComponent<EffectInfo>()->SetEffectInfo(
            info.skillId, info.sourceIdx, info.targetIdxList, info.isFatalSkill,
            static_cast<std::uint16_t>(info.onHitSoundId), engine::text::toUtf8(info.onHitEffectName),
            info.onHitEffectStartPos, info.onHitEffectStartRot, info.freezeTime);
    // The managing model may have gone during a load; the effect then plays without a manager.
    if (ModelAnimController* model = info.managerModelAnim.get()) model->AddManageEffect(item);
    const TMoveTo move{info.endPos, info.posEaseTime};
    // The movement starts last, once the effect stands at startPos. Type 1 moves it to endPos,
    // type 2 jumps there with jumpHeight, and with any other type it stays where it was placed.
    if (info.posMoveType == 1)
        item->MoveTo(move, info.posEaseType, true);
    else if (info.posMoveType == 2)
        item->JumpTo(move, info.jumpHeight, info.posEaseType);
}

// ---- screen effects ----

void EffectManager::PlayEftEx(std::string_view eftName, engine::SceneObject* gObj, float offSetX, float offSetY,
                              DurationCallback callBack, bool effLoop, bool addPanel) {
    (void)addPanel;
    // Held as a reference rather than a raw pointer, since the object may be destroyed before the
    // load ends.
    const engine::Ref<engine::SceneObject> target(gObj);
    std::string name(eftName);
    if (const engine::AssetRef<> tmpl = RMSPreLoadMgr::GetResObj(name)) {
        // With a cached template, callBack runs inside this call, before the caller gets control
        // back.
        PlaceScreen(tmpl, target, offSetX, offSetY, callBack, effLoop);
        return;
    }
    const std::string key = name;
    RMS::Inst()->LoadEx(
        std::move(name),
        [key, target, offSetX, offSetY, callBack, effLoop](const engine::AssetRef<>& tmpl) {
            // Screen effects are kept in RMSPreLoadMgr, where the look-up above searches, and not
            // in MMS as the battle effects are.
            RMSPreLoadMgr::AddResObj(key, tmpl);
            PlaceScreen(tmpl, target, offSetX, offSetY, callBack, effLoop);
        },
        [callBack](const std::string& resName) {
            // Whoever waits for the effect's end goes on at once rather than never.
            engine::logf(engine::LogLevel::Warning, "EffectManager", "screen effect {} could not be loaded", resName);
            if (callBack) callBack(0.0f);
        });
}

void EffectManager::PlaceScreen(const engine::AssetRef<>& tmpl, const engine::Ref<engine::SceneObject>& gObj,
                                float offSetX, float offSetY, const DurationCallback& callBack, bool effLoop) {
    engine::SceneObject* parent = gObj.get();
    // If the target has gone, nothing is placed and callBack is not run.
    if (parent == nullptr) return;
    // The copy is created directly under the target, so PlaceUnder is not needed; the lines below
    // set its local position, scale and rotation.
    EffectItem* item = CreateEffect(tmpl, parent);
    if (item == nullptr) return;
    item->mIsLoop = effLoop;
    engine::Transform& t = item->transform();
    t.setLocalPosition({offSetX, offSetY, 0.0f});
    t.setLocalScale(engine::Vec3::one);
    t.setLocalRotation(engine::Quat{});
    // Without a particle system the effect still ends after its default life, and the caller hears of it.
    if (callBack) callBack(item->mTimeOutTime);
}

void EffectManager::PlayEft(std::int32_t effID, engine::SceneObject* gObj, float offSetX, float offSetY,
                            DurationCallback callBack, bool addPanel) {
    // Plays once: effLoop is false, and callBack is told the effect's life in seconds, or 0 if the
    // load fails.
    PlayEftEx(GFunction::GetParticleEffName(effID), gObj, offSetX, offSetY, std::move(callBack), false, addPanel);
}

void EffectManager::PlayEft(std::string_view effID, engine::SceneObject* gObj, float offSetX, float offSetY,
                            DurationCallback callBack) {
    PlayEftEx(EffectManager_cpp::NamedEffect(effID), gObj, offSetX, offSetY, std::move(callBack), false, true);
}

void EffectManager::PlayEft(std::int32_t effID, engine::SceneObject* gObj, bool effLoop) {
    // Centred on the object and without a callback; a looping effect started here can be ended
    // with EndEft under the same id.
    PlayEftEx(GFunction::GetParticleEffName(effID), gObj, 0, 0, nullptr, effLoop, true);
}

void EffectManager::EndEft(std::int32_t effID, engine::SceneObject* gObj) {
    // The copy is found by its resource name with the "(Clone)" ending that instantiated objects
    // carry, so renaming a copy would hide it from this search. One call destroys one match, and
    // an effect that is still loading is not found.
    if (engine::SceneObject* found =
            SceneObjectUtil::FindChildSceneObjectByName(gObj, GFunction::GetParticleEffName(effID) + "(Clone)"))
        engine::scene::destroy(found);
}

bool EffectManager::IsEftPlaying(std::int32_t effID, engine::SceneObject* gObj) {
    // Uses the same search as EndEft, so it tells whether a copy exists under the object, not
    // whether its particles are still being emitted.
    return SceneObjectUtil::FindChildSceneObjectByName(gObj, GFunction::GetParticleEffName(effID) + "(Clone)") !=
           nullptr;
}
