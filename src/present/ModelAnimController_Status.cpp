/*
 * Shows and hides a model's status, flying and full-SP effects, building an effect when it is
 * first needed. A request first records what is wanted, then switches the existing effect or asks
 * MakeEffect for one. MakeEffect places a cached prefab at once or loads it first, so its callback
 * may run long after the request and must read the recorded wish instead of the old argument.
 * Status ids are additionally paired: showing one hides its partner, both in the record and on
 * screen.
 */
#include "app/BattleLog.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/World.h"
#include "present/EffectItem.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/RMS.h"

#include <algorithm>

// The pairs work in both directions: 30 with 138, 59 with 67, 68 with 79. 0 means that the id has
// no partner, as with 178, so callers test the result before using it.
std::uint16_t ModelAnimController::StatusEffectPartner(std::uint16_t id) {
    switch (id) {
        case 30: return 138;
        case 138: return 30;
        case 59: return 67;
        case 67: return 59;
        case 68: return 79;
        case 79: return 68;
        default: return 0;
    }
}

// An empty name marks an id without an effect, and ShowStatusEffect stops on it. The name lacks
// the "EF" prefix that MakeEffect adds: id 59 is loaded as "EF10_07_01_000".
std::string ModelAnimController::GetEffectName(std::uint16_t id) {
    switch (id) {
        case 30: return "10_01_03_001";
        case 59: return "10_07_01_000";
        case 67: return "10_06_01_000";
        case 68: return "10_03_03_000";
        case 79: return "10_05_08_000";
        case 138: return "10_02_02_002";
        case 178: return "10_09_06_000";
        default: return {};
    }
}

// Partners share an anchor: 59 and 67 hang on the hit transform, the other two pairs on the status
// transform. Null, from an unlisted id or an anchor that is not set, keeps ShowStatusEffect from
// making the effect.
engine::Transform* ModelAnimController::GetParentTransform(std::uint16_t id) const {
    switch (id) {
        case 59:
        case 67:
        case 178: return mHitTransform.get();
        case 30:
        case 68:
        case 79:
        case 138: return mStatusTransform.get();
        default: return nullptr;
    }
}

// Builds effect "EF" + name under parent and passes it to done. The loaded flag tells done how it
// was reached: false means the prefab was cached and done runs before MakeEffect returns, true
// means it came through the loader. If the load fails or the prefab can't be instantiated, done is
// not called at all.
void ModelAnimController::MakeEffect(std::string_view name, engine::Transform* parent, ERenderLayer layer,
                                     std::function<void(EffectItem*, bool loaded)> done) {
    const std::string res = "EF" + std::string(name);
    // Both references are tested again in place, because the model or the parent can be destroyed
    // while the load runs. That test also protects callers' callbacks, which capture a bare this.
    engine::Ref<ModelAnimController> self(this);
    engine::Ref<engine::Transform> under(parent);
    auto place = [self, under, layer, done = std::move(done)](const engine::AssetRef<>& tmpl, bool loaded) {
        ModelAnimController* m = self.get();
        // The model (or the part the effect hangs on) died while the effect loaded: nothing to show it on.
        if (!m || !under) return;
        auto prefab = tmpl.as<engine::assets::Prefab>();
        engine::SceneObject* obj = prefab ? engine::assets::instantiate(*prefab, &under->object()) : nullptr;
        if (!obj) return;
        auto* item = obj->getOrAddComponent<EffectItem>();
        item->mSortOrderOffset = static_cast<std::int32_t>(layer);
        m->AdoptEffect(item);
        // Clears whatever offset, turn or scale the prefab root carries, so the effect sits
        // exactly on its parent. A callback that wants another position, as AtGround does, has to
        // set it after this.
        obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        obj->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        obj->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
        item->PositionLocal(obj->transform().localPosition());
        done(item, loaded);
    };
    if (engine::AssetRef<> cached = MMS::Inst()->GetResObj(res)) {
        place(cached, false);
        return;
    }
    RMS::Inst()->LoadEx(res, [res, place](const engine::AssetRef<>& obj) {
        if (!obj) return;
        // Stored under the same key that the cache lookup above uses, and before place runs.
        MMS::Inst()->SetParticle(res, obj);
        place(obj, true);
    });
}

namespace ModelAnimController_Status {

void SetActive(EffectItem* item, bool on) {
    if (item) item->object().setActive(on);
}

// Hangs a made effect at the ground under the status anchor rather than at the anchor's height.
void AtGround(EffectItem* item, const engine::Transform* anchor) {
    // The negative offset cancels the anchor's own height: with the anchor at y 1.5 the effect
    // gets local y -1.5.
    if (!anchor) return;
    item->transform().setLocalPosition({0.0f, -anchor->localPosition().y, 0.0f});
}

}  // namespace ModelAnimController_Status

void ModelAnimController::ShowStatusEffect(std::uint16_t id, bool show) {
    using namespace ModelAnimController_Status;
    // Logged before the id is checked, so requests for ids without an effect are recorded too.
    BattleLog::add(BattleLogKind::Effect, "Status", {double(mStandIdx), double(id), show ? 1.0 : 0.0});
    const std::string name = GetEffectName(id);
    if (name.empty()) return;
    // What the model is asked to show, whether or not its effect is there yet. An id never shown reads as hidden
    // without an entry: clearing every status of a model that had none records nothing.
    if (show)
        mStatusWanted[id] = true;
    else if (const auto wanted = mStatusWanted.find(id); wanted != mStatusWanted.end())
        wanted->second = false;
    // Showing 67 while 59 is still loading marks 59 as unwanted here, so 59 is switched off when
    // it arrives. A partner that was never shown gets no entry.
    if (const std::uint16_t partner = StatusEffectPartner(id); show && partner)
        if (const auto wanted = mStatusWanted.find(partner); wanted != mStatusWanted.end()) wanted->second = false;
    // The wish is already recorded at this point, so IsStatusEffectShown answers correctly even
    // for a model without a status anchor.
    if (!mStatusTransform) return;
    engine::Transform* parent = GetParentTransform(id);
    if (!mStatusEffectDic.contains(id) && show && parent) {
        MakeEffect(name, parent, ERenderLayer::Shadow, [this, id](EffectItem* item, bool loaded) {
            if (mStatusEffectDic.contains(id)) {
                // Two requests were loading at once; the first to arrive stays.
                engine::scene::destroy(&item->object());
                return;
            }
            AtGround(item, mStatusTransform.get());
            AddManageEffect(item);
            mStatusEffectDic[id] = item;
            // With a cached prefab this callback runs inside ShowStatusEffect, whose last two
            // lines do the switching. A late arrival has no such caller and must apply the current
            // wish itself.
            if (!loaded) return;
            const bool wanted = IsStatusEffectShown(id);
            SetActive(item, wanted);
            if (wanted) OverrideEffect(id);
        });
    }
    SetStatusEffect(id, show);
    if (show) OverrideEffect(id);
}

// Does nothing while the effect is missing or still loading; the load callback catches up from
// mStatusWanted.
void ModelAnimController::SetStatusEffect(std::uint16_t id, bool show) {
    const auto it = mStatusEffectDic.find(id);
    if (it != mStatusEffectDic.end() && it->second) ModelAnimController_Status::SetActive(it->second.get(), show);
}

// Hides the partner's object but leaves mStatusWanted alone; ShowStatusEffect has already cleared
// the partner's wish there.
void ModelAnimController::OverrideEffect(std::uint16_t id) {
    if (const std::uint16_t partner = StatusEffectPartner(id)) SetStatusEffect(partner, false);
}

// Answers from the recorded wish, so it can be true while the effect is still loading.
// StatusEffect below returns the object itself, or null.
bool ModelAnimController::IsStatusEffectShown(std::uint16_t id) const {
    const auto it = mStatusWanted.find(id);
    return it != mStatusWanted.end() && it->second;
}

EffectItem* ModelAnimController::StatusEffect(std::uint16_t id) const {
    const auto it = mStatusEffectDic.find(id);
    return it != mStatusEffectDic.end() ? it->second.get() : nullptr;
}

void ModelAnimController::ShowFlyEffect(bool show) {
    using namespace ModelAnimController_Status;
    // Recorded before anything is built, since the callback below reads it when the effect
    // arrives: a hide during loading yields an inactive effect.
    mFlyEffectWanted = show;
    if (mFlyEffect) {
        SetActive(mFlyEffect.get(), show);
        return;
    }
    if (!mBody) return;
    MakeEffect(EFFECT_FLY, &mBody->transform(), ERenderLayer::Fly, [this](EffectItem* item, bool) {
        // Several calls can start loads before the first one finishes; the first effect is kept
        // and later ones are destroyed.
        if (mFlyEffect) {
            engine::scene::destroy(&item->object());
            return;
        }
        AddManageEffect(item);
        mFlyEffect = item;
        SetActive(item, mFlyEffectWanted);
    });
}

bool ModelAnimController::FlyEffectShown() const { return mFlyEffectWanted; }

EffectItem* ModelAnimController::FlyEffect() const { return mFlyEffect.get(); }

void ModelAnimController::ShowSpFullEffect(bool show) {
    using namespace ModelAnimController_Status;
    mSpFullWanted = show;
    if (!mStatusTransform) return;
    if (mSpFullEffect) {
        SetActive(mSpFullEffect.get(), show);
        return;
    }
    // Hiding an effect that was never made needs no load. If one is already loading, the false
    // stored above makes it arrive inactive.
    if (!show) return;
    MakeEffect(EFFECT_SP_FULL, mStatusTransform.get(), ERenderLayer::Shadow, [this](EffectItem* item, bool) {
        if (mSpFullEffect) {
            engine::scene::destroy(&item->object());
            return;
        }
        AtGround(item, mStatusTransform.get());
        AddManageEffect(item);
        mSpFullEffect = item;
        SetActive(item, mSpFullWanted);
    });
}

bool ModelAnimController::SpFullEffectShown() const { return mSpFullWanted; }

EffectItem* ModelAnimController::SpFullEffect() const { return mSpFullEffect.get(); }
