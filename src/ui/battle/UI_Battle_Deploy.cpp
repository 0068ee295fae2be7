// The models on the battle screen's stands: placing a combatant's model with its trigger box, AI, HP bar and ring
// of damage numbers, and exchanging two stands' occupants.

#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleSys.h"
#include "battle/OnCollide.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/common/Com_AutoClose.h"

#include <cmath>
#include <memory>
#include <string>

namespace UI_Battle_Deploy_cpp {

// A fighter's trigger box, in the model's space.
constexpr engine::Vec3 kFighterBoxCenter{-20.0f, 100.0f, 0.0f};
// With the centre above, the box spans x from -70 to 30, y from 0 to 200 and z from -0.5 to 0.5.
// The 20-unit shift to one side is why the x has to be mirrored where a lock point is worked out
// from this box.
constexpr engine::Vec3 kFighterBoxSize{100.0f, 200.0f, 1.0f};

// Gives a model's object the parts it needs to act on a stand. Components already present are
// reused and just set again, so equipping an object twice adds no second collider or AI. The AI is
// also stored in the model, where ReadStand finds it after a swap.
void Equip(engine::SceneObject& obj, ModelAnimController& model, std::uint8_t standIdx) {
    auto* box = obj.getComponent<engine::BoxCollider>();
    if (!box) box = obj.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = kFighterBoxCenter;
    box->size = kFighterBoxSize;
    if (!obj.getComponent<OnCollide>()) obj.addComponent<OnCollide>();
    auto* ai = obj.getComponent<AI>();
    if (!ai) ai = obj.addComponent<AI>();
    ai->mStandIdx = standIdx;
    model.modAI = ai;
}

// A model that took another stand reads its index again, as at its creation.
void ReadStand(ModelAnimController& model, std::uint8_t stand) {
    // The index is written to the model and its AI first, then the object's components read it for
    // themselves. mecaSwitch renames the object before calling this, so the name and the stored
    // index already agree at that point.
    model.mStandIdx = stand;
    if (model.modAI) model.modAI->mStandIdx = stand;
    // A model that is not attached has no object to ask for components; the indices written above
    // are all it gets.
    if (!model.attached()) return;
    if (OnCollide* receiver = model.object().getComponent<OnCollide>()) receiver->ReadStandIdx();
    if (AI* ai = model.object().getComponent<AI>()) ai->ReadStandFromName();
}

// Exchanges two keys' entries of a map; a lone entry moves to the other key.
template <class Map>
void SwapEntries(Map& map, int a, int b) {
    // With both keys present the values trade places and the nodes stay where they are. With one
    // present its node is taken out, given the other key and put back, so the value itself is
    // neither copied nor rebuilt. For example, with a = 3, b = 5 and an entry at 3 alone, from is
    // 3 and to is 5, and key 3 ends up absent. The insert cannot collide, because the target key
    // was just found missing.
    auto ia = map.find(a);
    auto ib = map.find(b);
    if (ia != map.end() && ib != map.end()) {
        std::swap(ia->second, ib->second);
        return;
    }
    if (ia == map.end() && ib == map.end()) return;
    const int from = ia != map.end() ? a : b;
    const int to = from == a ? b : a;
    auto node = map.extract(from);
    node.key() = to;
    map.insert(std::move(node));
}

}  // namespace UI_Battle_Deploy_cpp

// Returns the model that stands on standIdx afterwards, or null for an index that is no stand or
// when no model could be made. A stand that already holds the same character keeps its model, and
// the other arguments then change nothing. Otherwise the old model is removed, a new one is placed
// on the screen's stand or on an object of its own, and the result is entered in
// BattleSys::mMecaCtrlDic.
ModelAnimController* UI_Battle::DeployModel(std::uint8_t standIdx, std::uint16_t charID, std::uint16_t weaponID,
                                            std::span<const std::uint8_t> atkOrder, bool isBoss) {
    const bool onField = standIdx < BattleConst::ENEMY_MAX_PEOPLE;
    // Three stands lie behind the field, STAND_OVER_FIELD to STAND_OVER_FIELD + 2. They get a
    // model and a ring of numbers but no HP bar.
    const bool behind = standIdx >= BattleConst::STAND_OVER_FIELD && standIdx < BattleConst::STAND_OVER_FIELD + 3;
    if (!onField && !behind) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "DeployModel: no stand {}", standIdx);
        return nullptr;
    }
    Port("DeployModel", {double(standIdx), double(charID), double(weaponID), isBoss ? 1.0 : 0.0});
    if (auto it = BattleSys::mMecaCtrlDic.find(standIdx); it != BattleSys::mMecaCtrlDic.end()) {
        if (it->second && it->second->CharID() == charID) return it->second.get();
        // The old model has to go before the new one is built, since both would use the same stand
        // and the same table key.
        BattleSys::removeModel(standIdx);
    }
    // A screen that exists but has not finished its setup counts as no screen, as does one without
    // an object for this stand; both lead to PlaceWithoutScreen.
    UI_Battle* screen = IsExist() && Inst()->mSetReady ? Inst() : nullptr;
    engine::SceneObject* stand = screen ? screen->StandObject(standIdx) : nullptr;
    ModelAnimController* model = stand ? screen->PlaceOnStand(*stand, standIdx, charID, weaponID, atkOrder, isBoss)
                                       : PlaceWithoutScreen(standIdx, charID, atkOrder);
    if (!model) return nullptr;
    // A failed placement has returned before this, so the subscript cannot leave a null entry for
    // the stand.
    BattleSys::mMecaCtrlDic[standIdx] = model;
    return model;
}

// Builds the least a fighter needs for the rules to run: the object, the controller, its character
// and attack order, and the parts from Equip. No touch handlers, HP bar or damage numbers are made
// here.
ModelAnimController* UI_Battle::PlaceWithoutScreen(std::uint8_t standIdx, std::uint16_t charID,
                                                   std::span<const std::uint8_t> atkOrder) {
    // Without the screen's stands (the battle rules on their own) the stand's object is the model's root.
    engine::SceneObject* obj = engine::scene::createObject(StandObjectName(standIdx));
    auto* model = obj->addComponent<ModelAnimController>();
    model->mMoveRelativePoint = &obj->transform();
    model->mStandIdx = standIdx;
    model->SetCharacter(charID);
    model->SetAtkAniList({atkOrder.begin(), atkOrder.end()});
    // The start position is looked up for field stands; a model behind the field keeps the
    // position its new object has.
    if (standIdx < BattleConst::ENEMY_MAX_PEOPLE) model->PositionLocal(BattleSys::mOriginPos[standIdx]);
    UI_Battle_Deploy_cpp::Equip(*obj, *model, standIdx);
    return model;
}

// Places a model on the loaded screen in a fixed order: reset the stand, create the model, name
// and equip it, then bind touches and hang the HP bar and numbers under its HP root. A model
// without an HP root still fights, but gets neither bar nor numbers.
ModelAnimController* UI_Battle::PlaceOnStand(engine::SceneObject& stand, std::uint8_t standIdx, std::uint16_t charID,
                                             std::uint16_t weaponID, std::span<const std::uint8_t> atkOrder,
                                             bool isBoss) {
    // Whatever offset, turn or scale the stand still carries would pass on to its children, so it
    // is cleared before the new model arrives.
    stand.transform().setLocalPosition({});
    stand.transform().setLocalRotation(engine::Quat());
    stand.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // The span merely borrows the caller's memory, so the attack order is copied into a vector
    // that the request shares in owning.
    TModelInfo request(charID, weaponID, &stand, standIdx,
                       std::make_shared<std::vector<std::uint8_t>>(atkOrder.begin(), atkOrder.end()));
    if (mFieldPanel.mStandParent) request.mWorldTransform = &mFieldPanel.mStandParent->transform();
    request.mSyncSortOrder = true;
    ModelAnimController* model = MMS::Inst() ? MMS::Inst()->InitNewInGameModel(request) : nullptr;
    if (!model) {
        // The battle goes on with the stand empty: the fighter has no model to act with.
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "DeployModel: no model for character {} on stand {}",
                     charID, standIdx);
        return nullptr;
    }
    engine::SceneObject& obj = model->object();
    // The touch handlers find a fighter by parsing its object's name, and SingleLocking looks
    // under a stand for an object with the stand's own name. Both depend on this renaming.
    obj.setName(stand.name());
    model->mStandIdx = standIdx;
    UI_Battle_Deploy_cpp::Equip(obj, *model, standIdx);
    BindModelTouch(obj, standIdx);
    const int uiLayer = engine::scene::layerFromName("UI");
    if (uiLayer >= 0) obj.setLayer(uiLayer);
    engine::Transform* hpRoot = model->HpRoot();
    if (standIdx < BattleConst::ENEMY_MAX_PEOPLE && hpRoot) {
        const bool member = standIdx < BattleConst::MAX_PEOPLE_NUM;
        engine::SceneObject* templ = (member   ? mStatusPanel.mPlayerHpBar_P
                                      : isBoss ? mStatusPanel.mEnemyHpBar_L
                                               : mStatusPanel.mEnemyHpBar_S)
                                         .get();
        auto* panel = hpRoot->object().getOrAddComponent<engine::Panel>();
        // A smaller y gives a larger order, so fighters further down the screen have their bars
        // drawn over those higher up. A y of 2.5 gives -8300 - 100 = -8400, and a y of -1 gives
        // -8260.
        panel->setSortingOrder(-8300 - int(std::floor(BattleSys::mOriginPos[standIdx].y * 40.0f)));
        if (templ) {
            engine::SceneObject* bar = engine::scene::instantiate(*templ, &hpRoot->object());
            bar->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            bar->transform().setLocalPosition({});
            HpBarControl record;
            record.rootObject = bar;
            record.hpBar = FindUnder<engine::Sprite>(bar, "Hp_Now");
            if (member) {
                bar->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
                bar->setActive(false);
                record.AtkIconBak = FindUnder<engine::Sprite>(bar, "Icon2");
                record.AtkIconFront = FindUnder<engine::Sprite>(bar, "Icon1");
            } else {
                bar->setActive(true);
                record.Profession = FindUnder<engine::Sprite>(bar, "Profession");
                if (record.Profession) record.Profession->setSpriteName(GFunction::GetCharacterProfessionPic(charID));
                record.componentClass = bar->addComponent<Com_AutoClose>();
            }
            mStatusPanel.mEnemyHpS[standIdx] = record;
        }
    }
    // The ring of damage numbers; the counters of the stands behind the field are left alone.
    std::vector<DamagePrint>& ring = mDamagePanel.mDic_DamageNumber[standIdx];
    // The ring may still hold numbers from the stand's previous model. Those objects are destroyed
    // before the list is emptied, and entries whose object is already gone are skipped.
    for (const DamagePrint& old : ring)
        if (old.rootObject) engine::scene::destroy(old.rootObject.get());
    ring.clear();
    if (standIdx < mDamagePanel.mDamage_Count.size()) mDamagePanel.mDamage_Count[standIdx] = 0;
    if (mDamagePanel.mDamageHp_Text_New && hpRoot) {
        for (int k = 0; k < UI_BattleDamagePanel::DamageNumCountMax; ++k) {
            engine::SceneObject* number =
                engine::scene::instantiate(*mDamagePanel.mDamageHp_Text_New, &hpRoot->object());
            number->setName("DamageCount");
            // My side's models are turned half round, as their bars are turned back: the numbers read the right way.
            if (standIdx < BattleConst::MAX_PEOPLE_NUM) number->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
            number->setActive(false);
            ring.push_back({number, number->getComponent<engine::Label>()});
        }
    }
    return model;
}

// Either stand may be empty: a lone model then moves over and its old stand ends without an entry.
// Both models are held by references before the table entries are erased, and contains keeps the
// lookup from creating entries.
void UI_Battle::mecaSwitch(std::uint8_t member1, std::uint8_t member2) {
    auto& dic = BattleSys::mMecaCtrlDic;
    engine::Ref<ModelAnimController> a = dic.contains(member1) ? dic[member1] : nullptr;
    engine::Ref<ModelAnimController> b = dic.contains(member2) ? dic[member2] : nullptr;
    dic.erase(member1);
    dic.erase(member2);
    UI_Battle* screen = IsExist() && Inst()->mSetReady ? Inst() : nullptr;
    // The numbers and bars hang under the models' HP roots and travel with them, so just the keys
    // that lead to them need exchanging. The HP bar records follow at the end, through
    // UIport_HpBarSwitch.
    if (screen) UI_Battle_Deploy_cpp::SwapEntries(screen->mDamagePanel.mDic_DamageNumber, member1, member2);
    const auto settle = [screen](ModelAnimController& model, std::uint8_t stand) {
        engine::SceneObject* standObj = screen ? screen->StandObject(stand) : nullptr;
        if (standObj && model.attached()) {
            model.object().setParent(standObj, false);
            if (engine::SceneObject* shadow = model.ShadowCode()) shadow->setParent(standObj, false);
            standObj->transform().setLocalPosition({});
            model.Position(BattleSys::mOriginPos[stand]);
            // The new name must be in place before ReadStand runs below, and touches that arrive
            // later resolve to the new stand through it.
            model.object().setName(std::to_string(stand));
            if (auto* group = standObj->getComponent<engine::SortingGroup>()) model.mSortingGroup = group;
        } else if (model.attached()) {
            model.object().setName(StandObjectName(stand));
        }
        UI_Battle_Deploy_cpp::ReadStand(model, stand);
    };
    // Each model then reads its new stand.
    if (b) {
        settle(*b, member1);
        dic[member1] = b;
    }
    if (a) {
        settle(*a, member2);
        dic[member2] = a;
    }
    UIport_HpBarSwitch(member1, member2);
    Port("mecaSwitch", {double(member1), double(member2)});
}

void UI_Battle::UIport_HpBarSwitch(std::uint8_t a, std::uint8_t b) {
    if (IsExist()) UI_Battle_Deploy_cpp::SwapEntries(Inst()->mStatusPanel.mEnemyHpS, a, b);
}

// Drops the records kept under this stand's key; no scene object is destroyed here. Erasing a key
// that has no entry does nothing.
void UI_Battle::UIport_EnemyHpBarRemove_One(int member) {
    Port("UIport_EnemyHpBarRemove_One", {double(member)});
    if (!IsExist()) return;
    UI_Battle* screen = Inst();
    screen->mStatusPanel.mEnemyHpS.erase(member);
    // The model's numbers went with it.
    screen->mDamagePanel.mDic_DamageNumber.erase(member);
}
