/*
 * Turns an effect name or id into a placed copy of its template, and keeps finished copies for
 * later plays. The PlayEft overloads gather their arguments and pass them to a few shared routes,
 * which look the template up among the loaded resources and, except for the looping attached
 * effects, load it on demand. The copy itself comes from CreateEffect, which tries a kept copy
 * before instantiating a new one. Offset and play-info effects return no handle, so they are
 * marked with MarkReusable; when their time is up EffectItem::update calls Keep, which stores them
 * in mKept for TakeKept to hand out.
 */
#include "present/EffectManager.h"

#include "app/BattleLog.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "present/EffectInfo.h"
#include "present/EffectItem.h"
#include "present/WorldObject2D.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace EffectManager_cpp {

// For effects given by a short name. Ids get their full name from GFunction::GetParticleEffName
// instead, and PlayEftEx expects a name that is already complete.
std::string NamedEffect(std::string_view name) { return std::string(GConst::EFF_NAME2) + std::string(name); }

// Lets a parent that is missing or gone pass on as null, which PlaceUnder reads as no new parent.
engine::SceneObject* NodeObject(const engine::Ref<engine::Transform>& t) { return t ? &t->object() : nullptr; }

// Places the copy's node under the parent node at scale 1, position zero.
void PlaceUnder(EffectItem& item, engine::SceneObject* parent) {
    // Overwrites the local scale and position, so callers set their own values after this call.
    engine::Transform& t = item.transform();
    if (parent != nullptr) t.setParent(&parent->transform(), false);
    t.setLocalScale(engine::Vec3::one);
    t.setLocalPosition(engine::Vec3{});
}

// Component types whose whole state a kept copy can put back: the authored values a play changes are restored by
// EffectItem::Rewind, the rest is what a new component starts with.
bool ReusableType(std::string_view name) {
    // A glow's quad draws its shared material as its template does; nothing a play changes stays on it.
    return name == "ParticleSystem" || name == "ParticleRenderer" || name == "BoxCollider" || name == "MeshRenderer";
}

bool ReusableNode(const engine::assets::PrefabObject& node) {
    // One component of another type anywhere in the tree rules out the whole template, for example
    // a Panel on a grandchild, since ResetNode and Rewind would not restore its state.
    for (const engine::assets::PrefabComponent& pc : node.components)
        if (pc.type == nullptr || !ReusableType(pc.type->name())) return false;
    for (const engine::assets::PrefabObject& child : node.children)
        if (!ReusableNode(child)) return false;
    return true;
}

// What the root of a copy carries beside its template's components.
bool AddedToRoot(const engine::Component& c) {
    // EffectItem is added by CreateEffect, RigidBody by EffectItem::Init when the root has a box
    // collider, and EffectInfo by PlacePlayInfo when the play has a skill. A new component that
    // effects add to the root has to be listed here, or SameShape will refuse the copy.
    const std::string_view name = c.componentType().name();
    return name == "EffectItem" || name == "RigidBody" || name == "EffectInfo";
}

// The copy has still its template's shape: the same nodes, each with its template's components (in their order),
// the root also with what effects add to it.
bool SameShape(const engine::SceneObject& o, const engine::assets::PrefabObject& node, bool isRoot) {
    // Checked first, so that the loop over the children below can use one index for both trees.
    if (static_cast<std::size_t>(o.childCount()) != node.children.size()) return false;
    // Counts the components that belong to the template. A root with ParticleSystem,
    // ParticleRenderer, EffectItem and RigidBody against a template of the first two ends with own
    // at 2, which matches.
    std::size_t own = 0;
    for (const engine::Component* c : o.components()) {
        if (isRoot && AddedToRoot(*c)) continue;
        if (own >= node.components.size() || &c->componentType() != node.components[own].type) return false;
        ++own;
    }
    // Catches a component that was removed during play: the loop above would then end with own too
    // small.
    if (own != node.components.size()) return false;
    for (std::size_t i = 0; i < node.children.size(); ++i)
        if (!SameShape(*o.children()[i], node.children[i], false)) return false;
    return true;
}

// Puts the nodes back where, and as active and enabled as, the template has them, and the particle systems back
// to new ones. The root stays inactive: the caller activates it once it is placed.
void ResetNode(engine::SceneObject& o, const engine::assets::PrefabObject& node, bool isRoot) {
    engine::Transform& t = o.transform();
    t.setLocalPosition(node.position);
    t.setLocalEulerAngles(node.rotation);
    t.setLocalScale(node.scale);
    // The template's active flag is applied to child nodes here, so one that was switched during
    // play starts as authored.
    if (!isRoot) o.setActive(node.active);
    std::size_t own = 0;
    for (engine::Component* c : o.components()) {
        // Skips the same components as SameShape, so that index own points at the same template
        // entry in both functions.
        if (isRoot && AddedToRoot(*c)) continue;
        if (own < node.components.size()) c->setEnabled(node.components[own].enabled);
        ++own;
        if (auto* ps = engine::detail::componentAs<engine::ParticleSystem>(c)) ps->rewind();
    }
    // Indexing by the template's count relies on the copy having the same tree, which Keep checked
    // before storing it.
    for (std::size_t i = 0; i < node.children.size(); ++i) ResetNode(*o.children()[i], node.children[i], false);
}

}  // namespace EffectManager_cpp

// Matches by the address of the prefab, not by name. The result points into mKept, so it must not
// be used after ClearKept.
EffectManager::KeptCopies* EffectManager::FindKept(const engine::assets::Prefab* prefab) {
    for (KeptCopies& k : mKept)
        if (k.prefab == prefab) return &k;
    return nullptr;
}

void EffectManager::MarkReusable(EffectItem& item, const engine::AssetRef<>& tmpl) {
    const auto prefab = tmpl.as<engine::assets::Prefab>();
    if (!prefab) return;
    KeptCopies* kept = FindKept(prefab.get());
    // The first play of a template creates its entry and settles whether it can be reused; later
    // plays read the stored answer instead of walking the tree again.
    if (kept == nullptr) {
        kept = &mKept.emplace_back();
        // The entry holds its own reference to the asset beside the raw pointer, which also serves
        // as the key and as the items' mReuseTemplate.
        kept->tmpl = tmpl;
        kept->prefab = prefab.get();
        // A template whose root is inactive is excluded because TakeKept activates the root of
        // what it hands out.
        kept->reusable = EffectManager_cpp::ReusableNode(prefab->root()) && prefab->root().active;
    }
    // Without this mark, update destroys the item when its time is up.
    if (kept->reusable) item.mReuseTemplate = prefab.get();
}

bool EffectManager::Keep(EffectItem& item) {
    // No entry is found if ClearKept ran while the effect was playing; the item is then refused
    // and its caller destroys it.
    KeptCopies* kept = FindKept(item.mReuseTemplate);
    // The limit holds per template, so a burst of one effect leaves at most kMaxKeptPerTemplate
    // copies behind.
    if (kept == nullptr || !kept->reusable || kept->items.size() >= kMaxKeptPerTemplate) return false;
    // Something attached to it, or a changed tree, would come back with the copy.
    if (!item.mChildren.empty() || !EffectManager_cpp::SameShape(item.object(), kept->prefab->root(), true))
        return false;
    // Comes after the checks because Store detaches the item from its model, parent and moves,
    // which a refused item should not go through here.
    if (!item.Store()) return false;
    kept->items.emplace_back(&item);
    return true;
}

EffectItem* EffectManager::TakeKept(const engine::assets::Prefab& prefab, engine::SceneObject* parent) {
    KeptCopies* kept = FindKept(&prefab);
    if (kept == nullptr) return nullptr;
    // Takes the copy stored last and removes its entry before looking at it, so an unusable one is
    // dropped for good and the next is tried.
    while (!kept->items.empty()) {
        const engine::Ref<EffectItem> ref = std::move(kept->items.back());
        kept->items.pop_back();
        EffectItem* item = ref.get();
        // Gone with its scene, or taken up by something else meanwhile.
        if (item == nullptr || item->object().isMarkedForDestroy() || item->object().activeSelf()) continue;
        engine::SceneObject& obj = item->object();
        // Values are restored while the object is still inactive, so activation below starts from
        // the authored state.
        item->Rewind();
        EffectManager_cpp::ResetNode(obj, prefab.root(), true);
        // ResetNode wrote the local placement while the node was still without a parent. It is
        // written again after the parent is set, so that the copy sits relative to the parent as
        // the template says.
        if (parent != nullptr) {
            obj.transform().setParent(&parent->transform(), false);
            const engine::assets::PrefabObject& root = prefab.root();
            obj.transform().setLocalPosition(root.position);
            obj.transform().setLocalEulerAngles(root.rotation);
            obj.transform().setLocalScale(root.scale);
        }
        // Activation can run other code, which may destroy the item. The reference notices this,
        // and CreateEffect then makes a new copy instead.
        const engine::Ref<EffectItem> alive(item);
        obj.setActive(true);
        if (!alive) return nullptr;
        // Gives the item its life and lists again, since Rewind left the time-out at 0. The caller
        // receives it in the same state as a new copy.
        item->Init(false);
        return item;
    }
    return nullptr;
}

// Stored copies hang under no parent node, so they are destroyed one by one here. The entries go
// too, and with them the stored answers about reuse; the next MarkReusable of a template works
// them out again.
void EffectManager::ClearKept() {
    for (KeptCopies& k : mKept)
        for (const engine::Ref<EffectItem>& item : k.items)
            if (EffectItem* e = item.get()) engine::scene::destroy(&e->object());
    mKept.clear();
}

std::size_t EffectManager::KeptCount(const engine::AssetRef<>& tmpl) {
    const auto prefab = tmpl.as<engine::assets::Prefab>();
    const KeptCopies* kept = prefab ? FindKept(prefab.get()) : nullptr;
    if (kept == nullptr) return 0;
    // Counts copies that still exist. Of three entries with one object already destroyed the
    // result is 2, as a dead entry stays in the list until TakeKept comes upon it.
    return static_cast<std::size_t>(std::count_if(kept->items.begin(), kept->items.end(),
                                                  [](const engine::Ref<EffectItem>& e) { return bool(e); }));
}

EffectItem* EffectManager::CreateEffect(const engine::AssetRef<>& tmpl, engine::SceneObject* parent) {
    const auto prefab = tmpl.as<engine::assets::Prefab>();
    // A resource that is not a prefab gives no effect, so callers have to check the result for
    // null.
    if (!prefab) return nullptr;
    // Any caller may receive a kept copy, also those that do not mark theirs for reuse. It has
    // already been through Init.
    if (EffectItem* kept = TakeKept(*prefab, parent)) return kept;
    engine::SceneObject* obj = engine::assets::instantiate(*prefab, parent);
    if (obj == nullptr) return nullptr;
    EffectItem* item = obj->addComponent<EffectItem>();
    item->Init(false);
    return item;
}

engine::Vec3 EffectManager::GetFlipPosition(const engine::Vec3& absolute, const engine::Vec3& relative, bool flip) {
    // A flip mirrors the x of the relative part and leaves the absolute part alone: absolute (100,
    // 0, 0) with relative (30, 5, 0) gives (70, 5, 0).
    return absolute + (flip ? engine::Vec3{-relative.x, relative.y, relative.z} : relative);
}

engine::Vec3 EffectManager::GetFlipRotation(const engine::Vec3& rotation, bool flip) {
    // A flip turns the effect half round about y, using the size of the angle without its sign: 30
    // and -30 both become 210. The angles about x and z stay.
    return flip ? engine::Vec3{rotation.x, std::fabs(rotation.y) + 180.0f, rotation.z} : rotation;
}

// ---- offset effects ----

void EffectManager::PlayEft(std::int32_t effID, engine::SceneObject* iParent, const engine::Vec3& iOffset, bool iFlip,
                            int iSortOrder) {
    (void)iSortOrder;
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
    // Records the name as the caller gave it, before the prefix is added.
    BattleLog::add(BattleLogKind::Effect, iEffName,
                   {double(iOffset.x), double(iOffset.y), double(iOffset.z), iFlip ? 1.0 : 0.0, double(iSortOrder)});
    PlayOffset(EffectManager_cpp::NamedEffect(iEffName),
               {.parent = iParent ? &iParent->transform() : nullptr, .offset = iOffset, .flip = iFlip});
}

void EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, const engine::Vec3& iOffset,
                            const engine::Vec3& iRot, const engine::Vec3& iOffset2, bool iFlip, float iPosY,
                            ERenderLayer rLayer) {
    // The overload called here writes the battle log entry, so adding one at this point would
    // record the play twice.
    PlayEft(iEffName, iParent, nullptr, nullptr, iOffset, iRot, iOffset2, iFlip, iPosY, rLayer);
}

void EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                            WorldObject2D* iRealParent, const engine::Vec3& iOffset, const engine::Vec3& iRot,
                            const engine::Vec3& iOffset2, bool iFlip, float iPosY, ERenderLayer rLayer) {
    BattleLog::add(BattleLogKind::Effect, iEffName,
                   {double(iOffset.x), double(iOffset.y), double(iOffset.z), double(iRot.x), double(iRot.y),
                    double(iRot.z), iFlip ? 1.0 : 0.0, double(iPosY), double(static_cast<std::int32_t>(rLayer))});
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
    // A template that is already loaded is placed within this call; otherwise the effect appears
    // when the load completes.
    if (const engine::AssetRef<> tmpl = MMS::Inst()->GetResObj(name)) {
        PlaceOffset(tmpl, play);
        return;
    }
    // Loaded on demand: placed as a preloaded one, only later; a failed load shows nothing.
    const std::string key = name;
    // The lambda holds its own copy of play, because the caller's is gone by the time the load
    // ends. A parent that has been destroyed meanwhile then reads as none.
    RMS::Inst()->LoadEx(std::move(name), [key, play](const engine::AssetRef<>& tmpl) {
        // Stored under the same name, so that the next play finds it at the lookup above and is
        // placed at once.
        MMS::Inst()->SetParticle(key, tmpl);
        PlaceOffset(tmpl, play);
    });
}

void EffectManager::PlaceOffset(const engine::AssetRef<>& tmpl, const OffsetPlay& play) {
    EffectItem* item = CreateEffect(tmpl, nullptr);
    if (item == nullptr) return;
    // Nothing is returned to the caller, so no one can hold on to this item after its time is up
    // and it may be used again.
    MarkReusable(*item, tmpl);
    item->mSyncOrderWithPos = true;
    item->mSortOrderOffset = static_cast<std::int32_t>(play.layer);
    item->mWorldTransform = play.world;
    if (WorldObject2D* parent = play.realParent.get()) parent->Attach(item);
    // Must come before the position and rotation below, as it sets the local position to zero.
    EffectManager_cpp::PlaceUnder(*item, EffectManager_cpp::NodeObject(play.parent));
    const engine::Vec3 rot = GetFlipRotation(play.rot, play.flip);
    // The flip mirrors offset but not offset2: an offset x of 30 and an offset2 x of 5 give 35
    // unflipped and -25 flipped.
    item->PositionLocal(GetFlipPosition(engine::Vec3{}, play.offset, play.flip) + play.offset2);
    item->transform().setLocalEulerAngles(rot);
}

// ---- looping attached effects ----

EffectItem* EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                                   WorldObject2D* iRealParent, ERenderLayer rLayer) {
    const engine::AssetRef<> tmpl = MMS::Inst()->GetResObj(EffectManager_cpp::NamedEffect(iEffName));
    // Does not load on demand: the caller gets the item as the result, so a template that is not
    // loaded yet gives null.
    if (!tmpl) return nullptr;
    EffectItem* item = CreateEffect(tmpl, nullptr);
    if (item == nullptr) return nullptr;
    // Set after CreateEffect, since a kept copy has the flag cleared by Rewind. A looping item
    // does not time out, and it is not marked for reuse because the caller has a pointer to it.
    item->mIsLoop = true;
    item->mSyncOrderWithPos = true;
    item->mSortOrderOffset = static_cast<std::int32_t>(rLayer);
    item->mWorldTransform = iWorld;
    if (iRealParent != nullptr) iRealParent->Attach(item);
    EffectManager_cpp::PlaceUnder(*item, iParent ? &iParent->object() : nullptr);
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
    // The play info is captured by value, since the caller's object may not outlive the load.
    RMS::Inst()->LoadEx(std::move(name), [key, info = iInfo](const engine::AssetRef<>& tmpl) {
        MMS::Inst()->SetParticle(key, tmpl);
        PlacePlayInfo(tmpl, info);
    });
}

void EffectManager::PlacePlayInfo(const engine::AssetRef<>& tmpl, const TEffectPlayInfo& info) {
    EffectItem* item = CreateEffect(tmpl, nullptr);
    if (item == nullptr) return;
    MarkReusable(*item, tmpl);
    // The play can shorten the template's life but not extend it: with a template of 2 s, a
    // lifeTime of 1 gives 1 and a lifeTime of 5 gives 2. A lifeTime of 0 gives 0, which update
    // treats as no time-out.
    item->mTimeOutTime = std::min(info.lifeTime, item->mTimeOutTime);
    item->mSyncOrderWithPos = info.SyncOrder;
    item->mSortOrderOffset = static_cast<std::int32_t>(info.rLayer) + info.sortOffset;
    item->mWorldTransform = info.world;
    // A scale of 0 or less leaves the particle size as authored, and so does a speed of 0 for the
    // playback speed.
    if (info.scale > 0) item->SetScale(info.scale);
    // Follows the choice of the life above, so that the shortened time is what gets divided: 1 s
    // at speed 2 lasts 0.5 s.
    if (info.speed != 0) item->SetSpeed(info.speed);
    if (WorldObject2D* parent = info.realParent.get()) parent->Attach(item);
    EffectManager_cpp::PlaceUnder(*item, EffectManager_cpp::NodeObject(info.parent));
    // Replaces the scale of 1 set by PlaceUnder. It applies to the node, whereas info.scale
    // changes the start size of the particles.
    item->transform().setLocalScale(info.startScale);
    item->PositionLocal(info.startPos);
    item->transform().setLocalEulerAngles(info.startRot);
    // A kept copy may bring the hit data of its last use: replaced, or removed when this play carries none.
    EffectInfo* hit = item->object().getComponent<EffectInfo>();
    // Without a skill the old hit data must go at once, or the reused copy would carry the hit of
    // an earlier play.
    if (info.skillId == 0 && hit != nullptr) engine::scene::destroyImmediate(hit);
    if (info.skillId != 0)
        (hit != nullptr ? hit : item->object().addComponent<EffectInfo>())
            ->SetEffectInfo(info.skillId, info.sourceIdx, info.targetIdxList, info.isFatalSkill,
                            static_cast<std::uint16_t>(info.onHitSoundId), engine::text::toUtf8(info.onHitEffectName),
                            info.onHitEffectStartPos, info.onHitEffectStartRot, info.freezeTime);
    // Enters the item in the model's list of managed effects; Store and onDestroy take it off
    // again through sDelManageEffect.
    if (EffectItem::sAddManageEffect) EffectItem::sAddManageEffect(info.managerModelAnim, item);
    // The move begins at the position set above, so this has to stay after PositionLocal. Type 1
    // moves ground position and height together, type 2 moves the ground position while the height
    // follows an arc, and other values leave the effect in place.
    const TMoveTo move{info.endPos, info.posEaseTime};
    if (info.posMoveType == 1)
        item->MoveTo(move, info.posEaseType, true);
    else if (info.posMoveType == 2)
        item->JumpTo(move, info.jumpHeight, info.posEaseType);
}

// ---- screen effects ----

void EffectManager::PlayEftEx(std::string_view eftName, engine::SceneObject* gObj, float offSetX, float offSetY,
                              DurationCallback callBack, bool effLoop, bool addPanel) {
    (void)addPanel;
    // Held as a reference because the target may be destroyed while the effect is still loading.
    const engine::Ref<engine::SceneObject> target(gObj);
    std::string name(eftName);
    // Screen effects are looked up in RMSPreLoadMgr, not in MMS as the other routes do, and a
    // template loaded on demand is stored there as well.
    if (const engine::AssetRef<> tmpl = RMSPreLoadMgr::GetResObj(name)) {
        PlaceScreen(tmpl, target, offSetX, offSetY, callBack, effLoop);
        return;
    }
    const std::string key = name;
    RMS::Inst()->LoadEx(
        std::move(name),
        [key, target, offSetX, offSetY, callBack, effLoop](const engine::AssetRef<>& tmpl) {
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
    // A target that disappeared during the load ends the play here, before a copy is made.
    if (parent == nullptr) return;
    // The parent is handed over at creation, so the copy already hangs under it when Init runs.
    EffectItem* item = CreateEffect(tmpl, parent);
    if (item == nullptr) return;
    // Has to follow CreateEffect, which may return a kept copy whose loop flag was just cleared.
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
    PlayEftEx(GFunction::GetParticleEffName(effID), gObj, offSetX, offSetY, std::move(callBack), false, addPanel);
}

void EffectManager::PlayEft(std::string_view effID, engine::SceneObject* gObj, float offSetX, float offSetY,
                            DurationCallback callBack) {
    PlayEftEx(EffectManager_cpp::NamedEffect(effID), gObj, offSetX, offSetY, std::move(callBack), false, true);
}

void EffectManager::PlayEft(std::int32_t effID, engine::SceneObject* gObj, bool effLoop) {
    // Starts at the centre of the target with no callback. With effLoop set, the effect runs on
    // until something such as EndEft destroys it.
    PlayEftEx(GFunction::GetParticleEffName(effID), gObj, 0, 0, nullptr, effLoop, true);
}

void EffectManager::EndEft(std::int32_t effID, engine::SceneObject* gObj) {
    // Finds the copy by its object name, the full effect name followed by "(Clone)". One call
    // destroys the one object that the search returns.
    if (engine::SceneObject* found =
            SceneObjectUtil::FindChildSceneObjectByName(gObj, GFunction::GetParticleEffName(effID) + "(Clone)"))
        engine::scene::destroy(found);
}

bool EffectManager::IsEftPlaying(std::int32_t effID, engine::SceneObject* gObj) {
    // Searches by the same name as EndEft, so the two agree on which copy is meant. An effect that
    // is still loading has no object yet and counts as not playing.
    return SceneObjectUtil::FindChildSceneObjectByName(gObj, GFunction::GetParticleEffName(effID) + "(Clone)") !=
           nullptr;
}
