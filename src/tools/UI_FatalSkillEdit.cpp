/*
 * Places the test teams on the preview screen's stands and plays fatal skills with them.
 * OnLoadComplete moves the layout's stand positions into BattleSys::mOriginPos and asks the editor
 * scene to show its teams, which calls back into DeployModel. PlayReview starts Review as a frame
 * task; it collects the models from mMecaCtrlDic, prepares a timeline and hands it to the caster's
 * model. The target and caster come from the editor scene's fields.
 */
#include "tools/UI_FatalSkillEdit.h"

#include "app/BattleConst.h"
#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "tools/FatalSkillEditorScene.h"

#include <algorithm>
#include <memory>
#include <string>

namespace ui_fatal_skill_edit {
// Events that aim an effect by skill id.
constexpr std::int32_t kHitEvent = 2;
constexpr std::int32_t kHitEvent2 = 17;

// Needed before a stand number is narrowed to eight bits, where -1 would become 255 and 256 would
// become 0.
bool IsStand(std::int32_t stand) { return stand >= 0 && stand < 12; }
}  // namespace ui_fatal_skill_edit

// Keeps the order of first appearance and ends with 0. Events (type 2, skill 5), (17, 7), (2, 5)
// and (3, 9) give 5, 7, 0: the repeat is dropped and type 3 is ignored.
std::vector<std::int32_t> UI_FatalSkillEdit::PreviewSkillIds(const TFatalSkillData& skill) {
    std::vector<std::int32_t> ids;
    for (const TFatalSkillEvent& e : skill.eventAy) {
        if (e.eventType != ui_fatal_skill_edit::kHitEvent && e.eventType != ui_fatal_skill_edit::kHitEvent2) continue;
        if (std::find(ids.begin(), ids.end(), e.skillID) == ids.end()) ids.push_back(e.skillID);
    }
    ids.push_back(0);
    return ids;
}

// The fatal-skill camera shakes look for this screen's object before the battle's.
void UI_FatalSkillEdit::awake() { TFatalSkillObject::sEditorObject = &object(); }

void UI_FatalSkillEdit::onDestroy() {
    // Cleared only while it still names this object, so a screen that has since replaced it stays
    // registered.
    if (TFatalSkillObject::sEditorObject.get() == &object()) TFatalSkillObject::sEditorObject = nullptr;
    UISingleton::onDestroy();
}

void UI_FatalSkillEdit::OnLoadComplete() {
    if (engine::SceneObject* cam = engine::scene::find("Camera")) MainCamera = cam->getComponent<engine::Camera>();
    engine::SceneObject* root = LayoutRoot();
    mStandParent = root ? root->findDescendant("Stand") : nullptr;
    if (engine::SceneObject* parent = mStandParent.get()) {
        for (std::size_t i = 0; i < mStand.size(); ++i) {
            engine::SceneObject* stand = parent->findDescendant(std::to_string(i));
            // A layout without this stand leaves it and the later ones unset.
            if (!stand) break;
            mStand[i] = stand;
            // The position is saved before the node is zeroed. From then on mOriginPos is the
            // record of where a stand is, read by ResetPos and Review.
            BattleSys::mOriginPos[i] = stand->transform().localPosition();
            stand->transform().setLocalPosition({});
        }
    }
    mRuler1 = root ? root->findDescendant("Ruler") : nullptr;
    mRuler2 = root ? root->findDescendant("Ruler2") : nullptr;
    if (mRuler1) mRuler1->setActive(false);
    if (mRuler2) mRuler2->setActive(false);
    // Midway between stand 1 of the player's side and stand 7 of the enemies: x values of -200 and
    // 300 would give 50.
    BattleSys::mCenterPos = (BattleSys::mOriginPos[1] + BattleSys::mOriginPos[7]) * 0.5f;
    // The teams can be shown only now, since DeployModel returns at once for a stand that is not
    // set.
    if (FatalSkillEditorScene* scene = FatalSkillEditorScene::mInst()) {
        scene->showMyTeam(0);
        scene->showEnemyTeam();
    }
}

// Makes the stand show charId: a living model of that character is kept, anything else is removed
// and replaced. Stands that are out of range or not in the layout are ignored.
void UI_FatalSkillEdit::DeployModel(std::uint8_t stand, std::uint16_t charId, bool isBoss) {
    (void)isBoss;
    if (stand >= mStand.size() || !mStand[stand]) return;
    auto& models = FatalSkillEditorScene::mMecaCtrlDic;
    if (const auto found = models.find(stand); found != models.end()) {
        if (found->second && found->second->CharID() == charId) return;
        FatalSkillEditorScene::RemoveModel(stand);
    }
    const std::int32_t weapon = GFunction::GetBattleCharData(charId).wpID;
    TModelInfo info(charId, weapon, mStand[stand].get(), stand, nullptr);
    info.mWorldTransform = mStandParent ? &mStandParent->transform() : nullptr;
    info.mSyncSortOrder = true;
    ModelAnimController* model = MMS::Inst()->InitNewInGameModel(info);
    // The former model is already gone at this point, so a failed creation leaves the stand empty
    // and without a map entry.
    if (!model) return;
    model->mIsAutoIdle = true;
    model->object().setName(mStand[stand]->name());
    model->mStandIdx = stand;
    if (stand >= BattleConst::MAX_PEOPLE_NUM) {
        model->mSortOrderOffset = -1;
        model->NotifyPositionChangedFromParent();
    }
    engine::Transform& t = mStand[stand]->transform();
    t.setLocalPosition({});
    t.setLocalEulerAngles({});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    mStandPanel[stand] = mStand[stand]->getComponent<engine::Panel>();
    // Entered last, so the map gains only models that were really created; ResetPos, RemoveModel
    // and Review all work from it.
    models[stand] = model;
}

void UI_FatalSkillEdit::ToggleRuler1() {
    if (engine::SceneObject* r = mRuler1.get()) r->setActive(!r->activeSelf());
}
void UI_FatalSkillEdit::ToggleRuler2() {
    if (engine::SceneObject* r = mRuler2.get()) r->setActive(!r->activeSelf());
}

void UI_FatalSkillEdit::update() {
    const engine::Input& input = engine::input();
    if (input.keyDown(engine::Key::Minus)) ToggleRuler1();
    if (input.keyDown(engine::Key::Alpha0)) ToggleRuler2();
    engine::SceneObject* ruler = mRuler2.get();
    engine::Camera* camera = MainCamera.get();
    // The second ruler follows the pointer even while hidden, so it is already in place when
    // toggled on.
    if (!ruler || !camera) return;
    const engine::Vec2 p = input.pointerPosition();
    const engine::Vec3 world = camera->screenToWorldPoint({p.x, p.y, 0.0f});
    // The pointer goes from screen to world and then into this screen's own space, because a local
    // position is being set.
    ruler->transform().setLocalPosition(transform().inverseTransformPoint(world));
}

void UI_FatalSkillEdit::PlayReview(TCharSkillData skillData, std::int32_t index, ESkillAnimation animType,
                                   bool skipDash) {
    // The skill data is moved into the task, which then owns it for as long as the preview is
    // being prepared.
    FrameTaskManager::StartFrameTaskEx(Review(std::move(skillData), index, animType, skipDash), false);
}

FrameTask UI_FatalSkillEdit::Review(TCharSkillData skillData, std::int32_t index, ESkillAnimation animType,
                                    bool skipDash) {
    using ui_fatal_skill_edit::IsStand;
    FatalSkillEditorScene* scene = FatalSkillEditorScene::mInst();
    if (!scene || index < 0 || static_cast<std::size_t>(index) >= skillData.skillAy.size()) co_return;
    const engine::Ref<FatalSkillEditorScene> sceneRef(scene);
    // Refers into the task's own copy of the skill data, so it stays valid across the waits below.
    const TFatalSkillData& skill = skillData.skillAy[static_cast<std::size_t>(index)];
    // Owned here until PlayPreview takes it; each early co_return below frees it.
    auto timeline = std::make_unique<TFatalSkillObject>();
    std::vector<TSkillEffInfo> infos;
    for (const std::int32_t id : PreviewSkillIds(skill)) {
        TSkillEffInfo info;
        info.skillID = id;
        if (IsStand(scene->primaryTarget)) info.target.push_back(static_cast<std::uint8_t>(scene->primaryTarget));
        infos.push_back(std::move(info));
    }
    timeline->InitializeForPreview(skill, animType, &infos);
    timeline->needDash = !skipDash;
    // Without a target stand there is nothing to move to: the preview stops here.
    if (!IsStand(scene->primaryTarget)) co_return;
    // Beside the target, with the x distance negated: a target at x 300 and a distance of 120 give
    // 300 - 120 = 180.
    timeline->movePos = BattleSys::mOriginPos[static_cast<std::size_t>(scene->primaryTarget)] +
                        engine::Vec3(-BattleConst::DIST_BETWEEN_ENEMY[0].x, BattleConst::DIST_BETWEEN_ENEMY[0].y,
                                     BattleConst::DIST_BETWEEN_ENEMY[0].z);
    for (std::uint8_t stand = 0; stand < TFatalSkillObject::STAND_SLOTS; ++stand) {
        // Looked up afresh for each stand, because models may be swapped while the task waits and
        // an iterator kept across co_yield could dangle.
        const auto found = FatalSkillEditorScene::mMecaCtrlDic.find(stand);
        if (found == FatalSkillEditorScene::mMecaCtrlDic.end()) continue;
        timeline->mecaControllersByStand[stand] = found->second;
        co_yield MMS::Inst()->PreLoadPreviewClip(skillData);
    }
    co_yield MMS::Inst()->PreLoadFatalSkillPreviewEft(skillData);
    // scene is a raw pointer, so it may be used after the waits only if the Ref still holds.
    if (!sceneRef) co_return;
    timeline->primaryTarget = static_cast<std::uint8_t>(scene->primaryTarget);
    const auto caster = FatalSkillEditorScene::mMecaCtrlDic.find(static_cast<std::uint8_t>(scene->primaryChar));
    // The range test also rejects numbers that narrowing made look valid: 256 finds stand 0 in the
    // lookup but is no stand itself.
    if (!IsStand(scene->primaryChar) || caster == FatalSkillEditorScene::mMecaCtrlDic.end() || !caster->second)
        co_return;
    ModelAnimController* model = caster->second.get();
    timeline->mecaControllers[0] = model;
    // Given before PlayPreview, whose index refers to an entry of this skill data.
    model->SetCharSkillDataForPreview(skillData);
    model->PlayPreview(index, std::move(timeline));
}
