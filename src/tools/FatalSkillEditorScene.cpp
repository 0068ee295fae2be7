/*
 * Stages a fatal-skill preview with test characters. start() resets the shared state and launches
 * StartUp, which loads the battle tables, fills GData::BattleTeam[0], the bag and EnemyTeam,
 * preloads the models and only then shows UI_FatalSkillEdit. The panel's texts reach those same
 * teams through Change, and showMyTeam and showEnemyTeam turn the teams into models through
 * DeployModel. Models are tracked by stand number in mMecaCtrlDic, which the screen fills and
 * RemoveModel prunes, so both classes must keep to one numbering.
 */
#include "tools/FatalSkillEditorScene.h"

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "battle/FatalSkillSys.h"
#include "data/GData.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/devgui/Gui.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/time/WallClock.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "tools/DevScene.h"
#include "tools/UI_FatalSkillEdit.h"
#include "ui/frame/QuickLoadingEff.h"

#include <fmt/format.h>

#include <memory>

namespace fatal_skill_editor_scene {

// Pairs a resource name, as RMS::LoadEx takes it, with the GData function that parses that
// resource's bytes.
struct Table {
    const char* name;
    void (*load)(PacketData&);
};
// These have to be read before StartUp builds the teams: TestEnemy asks InTable, and the preloads
// look up each character's weapon.
constexpr Table kTables[] = {{"Character_C", &GData::LoadBattleCharData},
                             {"Equipment_C", &GData::LoadEquipData},
                             {"Battle_C", &GData::LoadBattleData},
                             {"WeaponSkeleton", &GData::LoadWeaponSkeletonData}};

// Guards the GetBattleCharData calls in TestEnemy and Change, so that an id typed by hand is
// looked up only when the table has it.
bool InTable(std::uint16_t charId) { return GData::mBattleCharDic.contains(charId); }

}  // namespace fatal_skill_editor_scene

TCharacterData FatalSkillEditorScene::TestCharacter(std::uint8_t slot, std::uint16_t charId) {
    TCharacterData c;
    c.CardID = charId;
    c.Level = 10;
    c.Exp = 0;
    c.BagOrder = 0;
    c.BagIndex = static_cast<std::uint8_t>(slot + 1);
    // With BagOrder 0 this gives slot 0 the index 1 and slot 8 the index 9; BattleTeam stores this
    // index, not the character id.
    c.Index = c.BagOrder * 1000 + c.BagIndex;
    return c;
}

TCharacterData FatalSkillEditorScene::TestEnemy(std::uint8_t slot, std::uint16_t charId) {
    TCharacterData c;
    if (fatal_skill_editor_scene::InTable(charId)) {
        const TBattleCharData battle = GFunction::GetBattleCharData(charId);
        c.CardID = battle.charID;
        c.SpriteName = GFunction::GetCharHeadPicName(charId);
        c.EquipmentIndex[0] = battle.wpID;
    }
    // Set for an unknown id too, so the slot does not count as empty (-1): showEnemyTeam then
    // removes the stand's old model instead of skipping the stand.
    c.Level = 1;
    c.Index = slot;
    return c;
}

std::optional<std::uint16_t> FatalSkillEditorScene::ReadCharId(const std::u16string& text) {
    // A blank field has to be a valid answer, since Change stops at a text that yields nothing.
    if (text.empty()) return std::uint16_t{0};
    return engine::text::parseInt<std::uint16_t>(text);
}

void FatalSkillEditorScene::start() {
    GData::BattleTeam[0] = TBattleTeam{};
    // The platform's own rate, which the editor asks for, is the display's: here 0 would run the frame loop as
    // fast as it can, some 90,000 frames a second over a still editor, so the game's 60 stands for it.
    engine::device::device().setTargetFrameRate(60);
    engine::device::device().setMultiTouch(false);
    GData::mGameStartTick = engine::wallClock().localNow().ticks();
    // Must be set before StartUp runs: the screen's OnLoadComplete reaches the teams through
    // mInst().
    sInst = this;
    mTempIds.fill({});
    mPrimaryTarget.clear();
    mPrimaryChar.clear();
    FrameTaskManager::StartFrameTaskEx(StartUp(), false);
}

void FatalSkillEditorScene::onDestroy() {
    // If another instance has taken over sInst, the static model map is in that instance's use and
    // must be left alone.
    if (sInst.get() != this) return;
    sInst = nullptr;
    mMecaCtrlDic.clear();
}

// Runs as a frame task, so the component can be destroyed at any co_yield; self tells whether it
// still exists before members are touched again.
FrameTask FatalSkillEditorScene::StartUp() {
    const engine::Ref<FatalSkillEditorScene> self(this);
    engine::device::device().setSleepTimeout(engine::device::SleepTimeout::NeverSleep);
    QuickLoadingEff::LoadingStart(u"");
    engine::device::device().setSleepTimeout(engine::device::SleepTimeout::SystemSetting);
    co_yield MMS::Inst()->InitData();
    {
        PacketData buffer;
        for (const fatal_skill_editor_scene::Table& table : fatal_skill_editor_scene::kTables) {
            auto holder = std::make_shared<ResObj>();
            co_yield RMS::Inst()->LoadEx(table.name, holder, nullptr, nullptr);
            // A table that fails to load is logged and the loop goes on to the next. One that
            // loads is parsed while the holder still has the asset, before DelObj lets it go.
            if (const auto text = holder->loadedObj.as<engine::assets::TextAsset>()) {
                buffer.ReadInPlace(text.get());
                table.load(buffer);
            } else {
                engine::logf(engine::LogLevel::Error, typeName(), "the table {} did not load", table.name);
            }
            buffer.Clear();
            holder->DelObj();
        }
        buffer.Release();
    }
    if (!self) co_return;
    for (std::uint8_t k = 0; k < 9; ++k) preSetTeam(k, kStartCharId);
    for (std::size_t k = 0; k < 9; ++k) {
        const std::int32_t index = GData::BattleTeam[0].charIdx[k];
        // Index 0 means no character here, which is why TestCharacter counts from 1.
        if (index == 0) continue;
        const TCharacterData c = GFunction::FindCharacterByIndex(index);
        co_yield MMS::Inst()->PreLoadModel(c.CardID, GFunction::GetBattleCharData(c.CardID).wpID);
    }
    // EnemyTeam is static and outlives a scene instance, so entries from an earlier run are wiped
    // before slot 0 is set.
    EnemyTeam.fill(TCharacterData{});
    preSetEnemy(0, kStartCharId);
    for (const TCharacterData& enemy : EnemyTeam) {
        if (enemy.Index == -1 || enemy.CardID == 0) continue;
        co_yield MMS::Inst()->PreLoadModel(enemy.CardID, GFunction::GetBattleCharData(enemy.CardID).wpID);
    }
    if (!self) co_return;
    // Shown after the preloads because the screen's OnLoadComplete deploys both teams at once.
    UI_FatalSkillEdit::Inst()->Show(true);
    mFatalSkillSys = object().getComponent<FatalSkillSys>();
    if (!mFatalSkillSys) mFatalSkillSys = object().addComponent<FatalSkillSys>();
    mFatalSkillSys->Initialize();
    QuickLoadingEff::LoadingEnd();
    co_yield nullptr;
}

// The team slot is written only once the bag has accepted the character, so the slot does not
// point at an index that was refused. A slot beyond the team's size still adds to the bag but
// joins no team.
void FatalSkillEditorScene::preSetTeam(std::uint8_t slot, std::uint16_t charId) {
    const TCharacterData c = TestCharacter(slot, charId);
    if (GFunction::Bag_AddCharacterData(c)) {
        if (slot < GData::BattleTeam[0].charIdx.size()) GData::BattleTeam[0].charIdx[slot] = c.Index;
    } else {
        engine::log(engine::LogLevel::Error, typeName(), fmt::format("{} {} preSetTeam error!", slot, charId));
    }
}

void FatalSkillEditorScene::preSetEnemy(std::uint8_t slot, std::uint16_t charId) {
    if (slot < EnemyTeam.size()) EnemyTeam[slot] = TestEnemy(slot, charId);
}

// Each slot is resolved from card index to bag character to card id; a card id of 0 clears the
// stand. Calling it again is cheap, as DeployModel keeps a model that already shows the same
// character.
void FatalSkillEditorScene::showMyTeam(std::uint16_t team) {
    if (team >= GData::BattleTeam.size() || !UI_FatalSkillEdit::IsExist()) return;
    for (std::uint8_t k = 0; k < kSideCount; ++k) {
        const TCharacterData c = GFunction::FindCharacterByIndex(GData::BattleTeam[team].charIdx[k]);
        if (c.CardID != 0) {
            UI_FatalSkillEdit::Inst()->DeployModel(k, c.CardID, false);
        } else {
            RemoveModel(k);
        }
    }
}

void FatalSkillEditorScene::showEnemyTeam() {
    if (!UI_FatalSkillEdit::IsExist()) return;
    for (std::uint8_t k = 0; k < kSideCount; ++k) {
        const TCharacterData& enemy = EnemyTeam[k];
        // An empty slot leaves its stand untouched, whereas a filled slot with card id 0 clears
        // it.
        if (enemy.Index == -1) continue;
        // Enemy slots follow the player's six: slot 2 stands on 8.
        const auto stand = static_cast<std::uint8_t>(k + kSideCount);
        if (enemy.CardID != 0) {
            UI_FatalSkillEdit::Inst()->DeployModel(stand, enemy.CardID, false);
        } else {
            RemoveModel(stand);
        }
    }
}

// Destroys the model's whole scene object. The entry is erased even when its Ref is already empty,
// so the stand counts as free afterwards.
void FatalSkillEditorScene::RemoveModel(std::uint8_t stand) {
    const auto found = mMecaCtrlDic.find(stand);
    if (found == mMecaCtrlDic.end()) return;
    if (ModelAnimController* model = found->second.get()) engine::scene::destroy(&model->object());
    mMecaCtrlDic.erase(found);
}

// Uses the positions that UI_FatalSkillEdit::OnLoadComplete stored in BattleSys::mOriginPos.
// Stands without a living model are skipped.
void FatalSkillEditorScene::ResetPos() {
    for (std::uint8_t k = 0; k < kSideCount; ++k) {
        for (const std::uint8_t stand : {k, static_cast<std::uint8_t>(k + kSideCount)}) {
            const auto found = mMecaCtrlDic.find(stand);
            if (found == mMecaCtrlDic.end()) continue;
            ModelAnimController* model = found->second.get();
            if (!model) continue;
            model->Position(BattleSys::mOriginPos[stand]);
            // The shadow is placed separately, at the same origin, so that it returns together
            // with the model.
            if (engine::SceneObject* shadow = model->ShadowCode())
                shadow->transform().setLocalPosition(BattleSys::mOriginPos[stand]);
            model->Depth(BattleSys::mOriginDepth[stand]);
        }
    }
}

FrameTask FatalSkillEditorScene::Change() {
    const engine::Ref<FatalSkillEditorScene> self(this);
    // New test characters reuse the indices of those they replace (slot 0 is index 1 every time),
    // so the old ones leave the bag first.
    GData::PlayerCharacterBag.clear();
    for (std::uint8_t k = 0; k < kSideCount; ++k) {
        const std::optional<std::uint16_t> id = ReadCharId(mTempIds[k]);
        // An unreadable id ends the change before anything is preloaded or any model is swapped.
        if (!id) co_return;
        preSetTeam(k, *id);
    }
    for (std::uint8_t k = 0; k < kSideCount; ++k) {
        const std::optional<std::uint16_t> id = ReadCharId(mTempIds[kSideCount + k]);
        if (!id) co_return;
        preSetEnemy(k, *id);
    }
    for (std::size_t k = 0; k < kSideCount; ++k) {
        const TCharacterData c = GFunction::FindCharacterByIndex(GData::BattleTeam[0].charIdx[k]);
        // Ids the table lacks, such as 0 from a blank field, have no weapon to look up and nothing
        // to preload.
        if (!fatal_skill_editor_scene::InTable(c.CardID)) continue;
        co_yield MMS::Inst()->PreLoadModel(c.CardID, GFunction::GetBattleCharData(c.CardID).wpID);
    }
    for (std::size_t k = 0; k < kSideCount; ++k) {
        const TCharacterData enemy = EnemyTeam[k];
        if (enemy.Index == -1 || !fatal_skill_editor_scene::InTable(enemy.CardID)) continue;
        co_yield MMS::Inst()->PreLoadModel(enemy.CardID, GFunction::GetBattleCharData(enemy.CardID).wpID);
    }
    // The preloads may have taken many frames, so the teams are shown only if the scene is still
    // there.
    if (!self) co_return;
    showMyTeam(0);
    showEnemyTeam();
}

void FatalSkillEditorScene::ApplyPrimary() {
    const auto target = engine::text::parseInt<std::int32_t>(mPrimaryTarget);
    if (!target) return;
    // Stored before the caster is parsed: with target "8" and caster "x", the target becomes 8 and
    // the caster keeps its old value. No range is checked here; UI_FatalSkillEdit::Review tests
    // for stands 0 to 11.
    primaryTarget = *target;
    mPrimaryTarget = engine::text::toString(primaryTarget);
    const auto caster = engine::text::parseInt<std::int32_t>(mPrimaryChar);
    if (!caster) return;
    primaryChar = *caster;
    mPrimaryChar = engine::text::toString(primaryChar);
}

// One row of three columns, each an area of its own: the developer GUI gives a group in a row no width of its
// own to lay fields out in.
void FatalSkillEditorScene::onOverlay() {
    engine::devgui::Gui& g = engine::devgui::gui();
    g.beginArea({10, DevScene::kPanelTop, 200, 760});
    for (std::size_t k = 0; k < kSideCount; ++k) mTempIds[k] = g.textField(mTempIds[k], 40);
    // This button sits between the player's fields (0 to 5) and the enemies' (6 to 11). The press
    // is only noted, because the enemy texts of this pass are read below it.
    const bool change = g.button(u"Apply", 0, 50);
    for (std::size_t k = kSideCount; k < kStandCount; ++k) mTempIds[k] = g.textField(mTempIds[k], 40);
    g.endArea();
    // Columns are 10 apart: the first ends at 10 + 200 = 210, and this one ends at 420 with the
    // next starting at 430.
    g.beginArea({220, DevScene::kPanelTop, 200, 300});
    g.label(u"Target", 0);
    mPrimaryTarget = g.textField(mPrimaryTarget, 40);
    g.label(u"MainChar", 0);
    mPrimaryChar = g.textField(mPrimaryChar, 40);
    const bool primary = g.button(u"Apply", 0, 50);
    g.endArea();
    g.beginArea({430, DevScene::kPanelTop, 120, 60});
    const bool reset = g.button(u"Reset", 0, 50);
    g.endArea();
    // Acted on after all areas are closed, when every field holds this pass's text.
    if (change) FrameTaskManager::StartFrameTaskEx(Change(), false);
    if (primary) ApplyPrimary();
    if (reset) ResetPos();
}
