/*
 * Equips a model with its weapons and controls their visibility, transparency and drawing depth,
 * along with the depth of body parts and the pet's effect. UpdateWeapon is the entry point: it
 * finds the hand anchors on the body, then fills each hand with a loaded weapon or with one
 * already present under the anchor. Both ways record the weapon's sorting order before collecting
 * its effect, because effect depths are stored relative to that order. The depth setters later
 * rely on these saved values to shift things and put them back.
 */
#include "present/ModelAnimController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Widget.h"
#include "present/EffectItem.h"
#include "res/MMS.h"
#include "rules/GFunction.h"

#include <string_view>

namespace ModelAnimController_Weapon {

// Null when there is no root or no descendant of that name. A missing anchor makes SetWeapon and
// CheckWeapon leave that hand alone.
engine::Transform* PartOf(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* o = root ? root->findDescendant(name) : nullptr;
    return o ? &o->transform() : nullptr;
}

// The first direct child that carries a sorting group.
engine::SceneObject* FirstGrouped(engine::SceneObject& weapon) {
    for (int i = 0; i < weapon.childCount(); ++i) {
        engine::SceneObject* c = weapon.child(i);
        if (c && c->getComponent<engine::SortingGroup>()) return c;
    }
    return nullptr;
}

// Effects of the "11" family keep their place while the weapon moves.
bool IsStaticEffect(const std::string& name) { return name.size() >= 4 && name.compare(2, 2, "11") == 0; }

}  // namespace ModelAnimController_Weapon

// Weapon data that fails the check removes the current weapon and leaves the attack list as it
// was. Otherwise the anchors must be found before the switch below, since SetWeapon and
// CheckWeapon attach to or search under them.
void ModelAnimController::UpdateWeapon(std::int32_t weaponID, const std::vector<std::uint8_t>* atkOrder) {
    using namespace ModelAnimController_Weapon;
    if (!GFunction::CheckWeaponData(weaponID)) {
        DelWeapon();
        return;
    }
    mWeaponAnchorL = nullptr;
    mWeaponAnchorR = nullptr;
    // TakeWeaponEffect appends to these lists, so they are emptied before the new weapon fills
    // them.
    mWeaponEffectL.clear();
    mWeaponEffectR.clear();
    mEquip = GFunction::GetWeaponData(weaponID);
    const std::uint8_t type = mEquip.WeaponKind_L();
    // The weapon type picks the anchor, padded to three digits: type 7 looks for "D_WpL007" and
    // "D_WpR007".
    mWeaponAnchorL = PartOf(mBody.get(), engine::text::format8("D_WpL{0:D3}", type));
    mWeaponAnchorR = PartOf(mBody.get(), engine::text::format8("D_WpR{0:D3}", type));
    const std::int32_t model = mEquip.modelID;
    switch (GFunction::GetWeaponSkeletonRule(type)) {
        // A separate model for each hand, numbered from the base: model 1203 gives 12031 on the
        // left and 12032 on the right.
        case 2:
            SetWeaponL(model * 10 + 1);
            SetWeaponR(model * 10 + 2);
            break;
        // One loaded weapon in the right hand; the left hand takes what the body already carries.
        // Rule 0 is the mirror image.
        case 1:
            SetWeaponR(model);
            CheckWeaponL();
            break;
        case 0:
            SetWeaponL(model);
            CheckWeaponR();
            break;
        default: break;
    }
    // A given order replaces the weapon's own attack ids, even when the given list is empty.
    if (atkOrder) {
        SetAtkAniList(*atkOrder);
    } else {
        SetAtkAniList({mEquip.atkID.begin(), mEquip.atkID.end()});
    }
}

void ModelAnimController::SetWeaponL(std::int32_t modelID) { SetWeapon(true, modelID); }
void ModelAnimController::SetWeaponR(std::int32_t modelID) { SetWeapon(false, modelID); }
bool ModelAnimController::CheckWeaponL() { return CheckWeapon(true); }
bool ModelAnimController::CheckWeaponR() { return CheckWeapon(false); }

// Puts model modelID into one hand, resets it onto the anchor, then records its depth, gives it a
// material of its own and collects its effect. Without an anchor nothing changes, not even the
// stored weapon id.
void ModelAnimController::SetWeapon(bool left, std::int32_t modelID) {
    engine::Transform* anchor = (left ? mWeaponAnchorL : mWeaponAnchorR).get();
    if (!anchor) return;
    (left ? mActualWeaponIdL : mActualWeaponIdR) = modelID;
    engine::Ref<engine::SceneObject>& slot = left ? mWeaponObjL : mWeaponObjR;
    engine::SceneObject* weapon = slot.get();
    MMS::Inst()->SetWeapon(weapon, modelID);
    // Written back so that the slot follows whatever the call left in weapon, including null.
    slot = weapon;
    if (!weapon) return;
    weapon->setParent(&anchor->object(), false);
    weapon->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    weapon->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    weapon->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::SceneObject* grouped = ModelAnimController_Weapon::FirstGrouped(*weapon)) {
        (left ? mWeaponDepthL : mWeaponDepthR) = grouped->getComponent<engine::SortingGroup>()->sortingOrder;
        if (auto* mesh = grouped->getComponent<engine::MeshRenderer>()) {
            // The renderer gets a private copy, so the render queue set here and the alpha set
            // later by SetWeaponAlpha don't spread to other objects using the same material. The
            // copy is also kept per hand, which is how SetWeaponAlpha reaches it.
            auto copy = std::make_shared<engine::render::Material>(
                mesh->sharedMaterial ? *mesh->sharedMaterial : engine::render::Material(nullptr));
            copy->setRenderQueue(MODEL_RENDER_QUEUE);
            mesh->sharedMaterial = copy;
            (left ? mWeaponLMaterial : mWeaponRMaterial) = std::move(copy);
        }
    }
    // Has to follow the depth recording above, because widget offsets are measured from that
    // depth.
    TakeWeaponEffect(left);
}

// Adopts a weapon that is already part of the body: a direct child of the anchor named exactly
// "Weapon". It is not moved and its material is not copied. Returns false when the anchor is
// missing or the slot ends up empty.
bool ModelAnimController::CheckWeapon(bool left) {
    engine::Transform* anchor = (left ? mWeaponAnchorL : mWeaponAnchorR).get();
    if (!anchor) return false;
    engine::Ref<engine::SceneObject>& slot = left ? mWeaponObjL : mWeaponObjR;
    for (int i = 0; i < anchor->object().childCount(); ++i) {
        engine::SceneObject* c = anchor->object().child(i);
        if (c && c->name() == "Weapon") {
            slot = c;
            break;
        }
    }
    engine::SceneObject* weapon = slot.get();
    if (!weapon) return false;
    if (engine::SceneObject* grouped = ModelAnimController_Weapon::FirstGrouped(*weapon))
        (left ? mWeaponDepthL : mWeaponDepthR) = grouped->getComponent<engine::SortingGroup>()->sortingOrder;
    TakeWeaponEffect(left);
    return true;
}

// Takes the first direct child whose name starts with "EF" and stops there, so one effect per
// weapon is managed.
void ModelAnimController::TakeWeaponEffect(bool left) {
    engine::SceneObject* weapon = (left ? mWeaponObjL : mWeaponObjR).get();
    if (!weapon) return;
    for (int i = 0; i < weapon->childCount(); ++i) {
        engine::SceneObject* c = weapon->child(i);
        if (!c || !c->name().starts_with("EF")) continue;
        auto* item = c->getOrAddComponent<EffectItem>();
        AdoptEffect(item);
        AddManageEffect(item);
        (left ? mWeaponEffectL : mWeaponEffectR).emplace_back(item);
        // The weapon's glow lasts as long as the weapon is worn.
        for (engine::ParticleSystem* ps : c->getComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->loop = true;
            ps->restart(false);
        }
        // The offset keeps the widget's place relative to the weapon: widget depth 15 on a weapon
        // of order 12 stores 3, and SetWeaponDepth to 40 then puts the widget at 43.
        const std::int32_t depth = left ? mWeaponDepthL : mWeaponDepthR;
        // The two characters after "EF" decide: "EF11_02" counts as static, "EF10_11" does not.
        const bool isStatic = ModelAnimController_Weapon::IsStaticEffect(c->name());
        for (int k = 0; k < c->childCount(); ++k) {
            engine::SceneObject* part = c->child(k);
            if (auto* widget = part ? part->getComponent<engine::Widget>() : nullptr)
                mWeaponEffectWidgetList.push_back({widget, widget->depth() - depth, left, isStatic});
        }
        break;
    }
}

void ModelAnimController::DelWeapon() {
    // The effects are children of the weapons, so they are taken out of management before the
    // weapon objects are destroyed below.
    for (const auto* list : {&mWeaponEffectL, &mWeaponEffectR}) {
        for (const engine::Ref<EffectItem>& e : *list) DelManageEffect(e.get());
    }
    for (engine::Ref<engine::SceneObject>* w : {&mWeaponObjL, &mWeaponObjR}) {
        if (*w) engine::scene::destroy(w->get());
        *w = nullptr;
    }
    mWeaponEffectWidgetList.clear();
    // -1 stands for no weapon in that hand.
    mActualWeaponIdL = -1;
    mActualWeaponIdR = -1;
}

// Hand 0 is left and 1 is right; other values are ignored. Switching the anchor instead of the
// weapon hides everything beneath it, and a weapon attached while it is off stays hidden too.
void ModelAnimController::ShowWeapon(bool show, std::int32_t hand) {
    if (hand != 0 && hand != 1) return;
    if (engine::Transform* anchor = (hand == 0 ? mWeaponAnchorL : mWeaponAnchorR).get())
        anchor->object().setActive(show);
}

void ModelAnimController::SetWeaponAlpha(float alpha, std::int32_t hand) {
    if (hand != 0 && hand != 1) return;
    const MaterialPtr& m = hand == 0 ? mWeaponLMaterial : mWeaponRMaterial;
    // The material is unset until SetWeapon has found a child with both a sorting group and a mesh
    // renderer.
    if (!m) return;
    engine::Color c = m->color();
    c.a = alpha;
    m->setColor(c);
}

// Switches the widgets directly under the effect, leaving the weapon and the effect object itself
// active.
void ModelAnimController::ShowWeaponEffect(bool show, std::int32_t hand) {
    if (hand != 0 && hand != 1) return;
    for (const WeaponEffectWidget& w : mWeaponEffectWidgetList) {
        if (w.isLeftHand == (hand == 0) && w.widget) w.widget->object().setActive(show);
    }
}

// Hands 0 and 1 set the left or right weapon to the given depth. Hands 2 and 3 restore left or
// right to the recorded order and ignore the argument: hand 3 with depth 0 uses mWeaponDepthR.
void ModelAnimController::SetWeaponDepth(std::int32_t hand, std::int32_t depth) {
    if (hand < 0 || hand > 3) return;
    const bool left = hand == 0 || hand == 2;
    if (hand >= 2) depth = left ? mWeaponDepthL : mWeaponDepthR;
    engine::SceneObject* weapon = (left ? mWeaponObjL : mWeaponObjR).get();
    if (!weapon) return;
    for (int i = 0; i < weapon->childCount(); ++i) {
        engine::SceneObject* c = weapon->child(i);
        if (auto* g = c ? c->getComponent<engine::SortingGroup>() : nullptr) g->sortingOrder = depth;
    }
    // Moves the effect widgets along with the weapon, each keeping the offset stored when it was
    // collected.
    for (const WeaponEffectWidget& w : mWeaponEffectWidgetList) {
        if (w.isLeftHand == left && w.widget) w.widget->setDepth(w.offset + depth);
    }
}

namespace ModelAnimController_Weapon {

engine::SortingGroup* PartGroup(engine::SceneObject* body, const std::string& name) {
    engine::SceneObject* part = body ? body->findDescendant(name) : nullptr;
    return part ? part->getComponent<engine::SortingGroup>() : nullptr;
}

}  // namespace ModelAnimController_Weapon

void ModelAnimController::SetPartDepth(const std::string& partName, std::int32_t depth) {
    engine::SortingGroup* g = ModelAnimController_Weapon::PartGroup(mBody.get(), partName);
    if (!g) return;
    // try_emplace keeps the first saved order. A part at 5 that is set to 20 and then to 30 still
    // has 5 saved, so a reset returns it to 5.
    mDepthSave.try_emplace(partName, g->sortingOrder);
    g->sortingOrder = depth;
}

void ModelAnimController::ResetPartsDepth(const std::string& partName) {
    const auto saved = mDepthSave.find(partName);
    if (saved == mDepthSave.end()) return;
    engine::SortingGroup* g = ModelAnimController_Weapon::PartGroup(mBody.get(), partName);
    if (!g) return;
    g->sortingOrder = saved->second;
    // Erased once restored, so the next SetPartDepth saves a fresh original. If the part can't be
    // found, the entry stays.
    mDepthSave.erase(saved);
}

void ModelAnimController::ResetAllPartsDepth() {
    for (const auto& [name, order] : mDepthSave) {
        engine::SortingGroup* g = ModelAnimController_Weapon::PartGroup(mBody.get(), name);
        // A part gone missing ends the walk: what is saved stays for a later reset.
        if (!g) return;
        g->sortingOrder = order;
    }
    // Reached after every saved part was restored. Entries are not erased during the walk, so a
    // walk cut short can be repeated from the start with the same values.
    mDepthSave.clear();
}

void ModelAnimController::ResetAllDepth() {
    ResetAllPartsDepth();
    // 2 and 3 ask for the recorded left and right orders; the zeros are not used.
    SetWeaponDepth(2, 0);
    SetWeaponDepth(3, 0);
}

void ModelAnimController::CheckPet() {
    engine::SceneObject* pet = mBody ? mBody->findDescendant("D_Pet") : nullptr;
    // Assigned before the null check, so a body without a pet also clears an earlier one.
    mPet = pet;
    if (!pet) return;
    auto* item = pet->getOrAddComponent<EffectItem>();
    AdoptEffect(item);
    AddManageEffect(item);
}

std::vector<engine::Ref<engine::SceneObject>> ModelAnimController::Weapons() const {
    std::vector<engine::Ref<engine::SceneObject>> out;
    for (const engine::Ref<engine::SceneObject>* w : {&mWeaponObjL, &mWeaponObjR})
        if (*w) out.push_back(*w);
    return out;
}

std::vector<engine::Ref<engine::ParticleSystem>> ModelAnimController::WeaponEffects() const {
    std::vector<engine::Ref<engine::ParticleSystem>> out;
    for (const auto* list : {&mWeaponEffectL, &mWeaponEffectR}) {
        for (const engine::Ref<EffectItem>& e : *list) {
            // An effect may have been destroyed with its weapon while its reference is still in
            // the list.
            if (!e) continue;
            for (engine::ParticleSystem* ps : e->object().getComponentsInChildren<engine::ParticleSystem>(true))
                out.emplace_back(ps);
        }
    }
    return out;
}
