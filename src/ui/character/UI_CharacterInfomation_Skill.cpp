/*
 * Lists a card's skills in a fixed set of reused rows and plays them on a small battle model.
 * SkillPanel::bind clones the rows from layout templates, and SetSkillInfo fills them from top to
 * bottom and hides the rest. A row's mSkillIndex ties its button to a slot in the card's record,
 * which the two click handlers use to find the animation or the unlock hint. SetCharPreview loads
 * the character and target models in a frame task, with a loading and a reload flag so that two
 * loads do not overlap.
 */
#include "app/SceneObjectUtil.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/GachaTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

namespace UI_CharacterInfomation_Skill_cpp {

// Row indexes share one number space: active skills use their slot from 0, the fatal skill is 10,
// and passives start at 30, so 32 is passive slot 2. More than ten active slots would run into the
// fatal index.
constexpr std::int32_t kFatalIndex = 10;
constexpr std::int32_t kPassiveIndex = 30;

// The copy becomes a sibling of its template, so the template's local position and scale mean the
// same for both. A null template gives null.
engine::SceneObject* Clone(engine::SceneObject* tmpl) {
    if (!tmpl) return nullptr;
    engine::Transform* parent = tmpl->transform().parent();
    engine::SceneObject* copy = engine::scene::instantiate(*tmpl, parent ? &parent->object() : nullptr);
    copy->transform().setLocalScale(tmpl->transform().localScale());
    return copy;
}

using CharacterInfoParts::HeightOf;
using CharacterInfoParts::Place;

void ClearClick(engine::SceneObject* obj) {
    if (!obj) return;
    if (auto* trigger = obj->getComponent<engine::EventTrigger>()) trigger->onClick.clear();
}

}  // namespace UI_CharacterInfomation_Skill_cpp

// ---- rows ----

void UI_CharacterInfomation::TSkillInfoBox::SetPos(const engine::Vec3& pos) {
    UI_CharacterInfomation_Skill_cpp::Place(mSkillName, pos);
    UI_CharacterInfomation_Skill_cpp::Place(
        mSkillText, pos + engine::Vec3{0.0f, -UI_CharacterInfomation_Skill_cpp::HeightOf(mSkillName) - 7.0f, 0.0f});
    // The kind's button sits left of the name, inside the list's clip, wide enough for "Passive skill".
    UI_CharacterInfomation_Skill_cpp::Place(mSkillTypeBtn, pos + engine::Vec3{-72.0f, 5.0f, 0.0f});
    UI_CharacterInfomation_Skill_cpp::Place(mSkillLeaderText, pos + engine::Vec3{-72.0f, 5.0f, 0.0f});
    UI_CharacterInfomation_Skill_cpp::Place(mSkillTypeSprite, pos + engine::Vec3{358.0f, 0.0f, 0.0f});
}

// Chooses which parts of a row show: 1 is an active skill, 2 a learned passive, 3 a passive still
// locked, 4 the fatal skill. Any other value, such as 0, hides the whole row. Parts are only
// switched, so texts must be set separately.
void UI_CharacterInfomation::TSkillInfoBox::SetType(std::int32_t type) {
    // name, text, button, leader caption, type icon
    bool on[5] = {false, false, false, false, false};
    switch (type) {
        case 1: on[0] = on[1] = on[2] = on[4] = true; break;
        case 2: on[0] = on[1] = on[3] = true; break;
        case 3: on[0] = on[1] = on[2] = true; break;
        case 4: on[0] = on[1] = on[2] = true; break;
        default: break;
    }
    kit::SetShown(mSkillName, on[0]);
    kit::SetShown(mSkillText, on[1]);
    SceneObjectUtil::SetGobjActive(mSkillTypeBtn, on[2]);
    kit::SetShown(mSkillLeaderText, on[3]);
    kit::SetShown(mSkillTypeSprite, on[4]);
}

UI_CharacterInfomation::TSkillInfoBox UI_CharacterInfomation::CreateNewInfoBox() {
    TSkillInfoBox box;
    box.mSkillName =
        ComponentOf<engine::Label>(UI_CharacterInfomation_Skill_cpp::Clone(mSkill.mSkillNameTemplate.get()));
    box.mSkillText =
        ComponentOf<engine::Label>(UI_CharacterInfomation_Skill_cpp::Clone(mSkill.mSkillTextTemplate.get()));
    engine::SceneObject* btn = UI_CharacterInfomation_Skill_cpp::Clone(mSkill.mSkillTypeBtnTemplate.get());
    box.mSkillTypeBtn = btn;
    box.mSkillType = FindUnder<engine::Label>(btn, "Label");
    box.mSkillLeaderText =
        ComponentOf<engine::Label>(UI_CharacterInfomation_Skill_cpp::Clone(mSkill.mSkillType2Template.get()));
    box.mSkillTypeSprite =
        ComponentOf<engine::Sprite>(UI_CharacterInfomation_Skill_cpp::Clone(mSkill.mSkillTypeSpriteTemplate.get()));
    box.mSkillIndex = 0;
    return box;
}

void UI_CharacterInfomation::SkillPanel::bind(UI_CharacterInfomation& screen) {
    mSkillRoot = screen.FindInLayout("Info_Skill");
    mSkillNameTemplate = screen.FindInLayout("Info_Skill/SlidePanel/L_SkillName1");
    mSkillTextTemplate = screen.FindInLayout("Info_Skill/SlidePanel/L_Text1");
    mSkillTypeBtnTemplate = screen.FindInLayout("Info_Skill/SlidePanel/B01");
    mSkillTypeTemplate = screen.FindInLayout("Info_Skill/SlidePanel/B01/Label");
    mSkillType2Template = screen.FindInLayout("Info_Skill/SlidePanel/L_LeaderSkill");
    mSkillTypeSpriteTemplate = screen.FindInLayout("Info_Skill/SlidePanel/SpriteSkill");
    mSkillScrollView = screen.FindInLayout<engine::ScrollView>("Info_Skill/SlidePanel");
    // The first template's position becomes the top of the list, where SetSkillInfo starts its
    // cursor.
    if (engine::SceneObject* name = mSkillNameTemplate.get()) mSkillInfoStartPos = name->transform().localPosition();
    // Every row is cloned from the first sample, so the layout's second sample name and text are
    // not needed.
    SceneObjectUtil::SetGobjActive(screen.FindInLayout("Info_Skill/SlidePanel/L_SkillName2"), false);
    SceneObjectUtil::SetGobjActive(screen.FindInLayout("Info_Skill/SlidePanel/L_Text2"), false);
    // The rows are copies of the templates, made while these are still active so that each copy starts shown.
    for (TSkillInfoBox& box : mSkillInfoBoxAy) {
        box = screen.CreateNewInfoBox();
        box.SetPos(mSkillInfoStartPos);
    }
    // The button's label template is not in this list because it is a child of the button and
    // disappears with it.
    for (auto* tmpl : {&mSkillNameTemplate, &mSkillTextTemplate, &mSkillTypeBtnTemplate, &mSkillType2Template,
                       &mSkillTypeSpriteTemplate})
        SceneObjectUtil::SetGobjActive(*tmpl, false);

    mPreview.bind(screen.LayoutRoot());
}

// Fills rows in the order active, fatal, passive. In each row the texts are set before SetPos,
// which measures the name, and advance comes last, as it measures the placed text.
void UI_CharacterInfomation::SetSkillInfo(const TBattleCharData& row) {
    engine::Vec3 cursor = mSkill.mSkillInfoStartPos;
    std::size_t g = 0;
    // The record's slots (three active, one fatal, four passive) always fit the nine rows; the check only keeps a
    // longer record from writing past them.
    auto next = [&]() -> TSkillInfoBox* {
        if (g < mSkill.mSkillInfoBoxAy.size()) return &mSkill.mSkillInfoBoxAy[g];
        engine::log(engine::LogLevel::Warning, "UI_CharacterInfomation", "more skills than skill rows");
        return nullptr;
    };
    // Moves the cursor below the finished row and only then counts the row as used; until that
    // happens, next returns the same row again. With a text at y -37 that is 60 high, the next row
    // starts at -37 - 60 - 34 = -131.
    auto advance = [&](TSkillInfoBox& box) {
        if (engine::Label* text = box.mSkillText.get())
            cursor = text->transform().localPosition() +
                     engine::Vec3{0.0f, -static_cast<float>(text->height()) - 34.0f, 0.0f};
        ++g;
    };

    for (std::size_t i = 0; i < row.skillConsumeAy.size(); ++i) {
        const TSkillConsume& skill = row.skillConsumeAy[i];
        // Empty slots take up no row, yet the caption and mSkillIndex keep the slot's number: with
        // slots 0 and 2 filled, two adjoining rows are captioned 1 and 3.
        if (skill.skillID == 0) continue;
        TSkillInfoBox* box = next();
        if (!box) break;
        kit::SetText(box->mSkillName, GFunction::GetSkillIntroNameStr(skill.skillID));
        kit::SetText(box->mSkillText, GFunction::GetSkillIntroTextStr(skill.skillID));
        kit::SetText(box->mSkillType,
                     GFunction::GetCommStr(CharacterTexts::ActiveSkillCaption) + engine::text::format(u"{0}", i + 1));
        if (engine::Sprite* icon = box->mSkillTypeSprite.get())
            icon->setSpriteName(GFunction::GetSkillTypePic1(skill.skillType));
        box->SetPos(cursor);
        box->SetType(1);
        // The slot and not the row number, because the preview picks its animation by this value.
        box->mSkillIndex = static_cast<std::int32_t>(i);
        AddBtnEvent(box->mSkillTypeBtn.get(), "OnClickSkillPreviewBtn", 0);
        advance(*box);
    }

    if (row.fatalSkillID.skillID != 0)
        if (TSkillInfoBox* box = next()) {
            kit::SetText(box->mSkillName, GFunction::GetSkillIntroNameStr(row.fatalSkillID.skillID));
            kit::SetText(box->mSkillText, GFunction::GetSkillIntroTextStr(row.fatalSkillID.skillID));
            kit::SetText(box->mSkillType, GFunction::GetCommStr(GachaTexts::FatalSkill));
            box->SetPos(cursor);
            box->SetType(4);
            box->mSkillIndex = UI_CharacterInfomation_Skill_cpp::kFatalIndex;
            AddBtnEvent(box->mSkillTypeBtn.get(), "OnClickSkillPreviewBtn", 0);
            advance(*box);
        }

    for (std::size_t i = 0; i < row.charSkill.size(); ++i) {
        const TSkillUnlock& skill = row.charSkill[i];
        if (skill.skillID == 0) continue;
        TSkillInfoBox* box = next();
        if (!box) break;
        const auto stage = static_cast<std::int32_t>(skill.stageID);
        const std::int32_t state = GFunction::ChkCharSkillLearn(stage, row.npcID);
        kit::SetText(box->mSkillName, GFunction::GetSkillIntroNameStr(skill.skillID));
        box->mSkillIndex = UI_CharacterInfomation_Skill_cpp::kPassiveIndex + static_cast<std::int32_t>(i);
        // The collection shows what a character can learn, not what this player has learned.
        if (state == 0 || mHasRarityChange) {
            kit::SetText(box->mSkillText, GFunction::GetSkillIntroTextStr(skill.skillID));
            kit::SetText(box->mSkillLeaderText, GFunction::GetCommStr(GachaTexts::Skill));
            box->SetPos(cursor);
            box->SetType(2);
            // Rows are reused from card to card, so a handler left from an earlier card is taken
            // off here; type 2 shows no button.
            UI_CharacterInfomation_Skill_cpp::ClearClick(box->mSkillTypeBtn.get());
        } else {
            // A locked passive shows the stage that teaches it in place of its description, and
            // its button leads to the hint.
            kit::SetText(box->mSkillText, GFunction::GetFormatCommStr(CharacterTexts::SkillLearnAtStage,
                                                                      GFunction::GetStageName(stage)));
            kit::SetText(box->mSkillType, GFunction::GetCommStr(CharacterTexts::SkillLearnCaption));
            box->SetPos(cursor);
            box->SetType(3);
            AddBtnEvent(box->mSkillTypeBtn.get(), "OnClickSkillHintBtn", 0);
        }
        advance(*box);
    }

    // Hides the rows this card did not need, which may still hold a previous card's skills.
    for (; g < mSkill.mSkillInfoBoxAy.size(); ++g) mSkill.mSkillInfoBoxAy[g].SetType(0);
    // Done after the layout, so the view returns to the start of the new list.
    ResetSkillScroll();
}

void UI_CharacterInfomation::ResetSkillScroll() { CharacterInfoParts::ResetScroll(mSkill.mSkillScrollView.get()); }

// ---- preview and hints ----

void UI_CharacterInfomation::OnClickSkillPreviewBtn(engine::SceneObject* obj) {
    ModelAnimController* model = mSkill.mPreview.mSkillPreviewChar.get();
    if (!model || !obj) return;
    // Running tweens are stopped before the model is put back; otherwise an interrupted preview
    // would go on moving it away from its start position.
    model->StopAllTween();
    model->transform().setLocalPosition(mSkill.mPreview.mSkillPreviewCharOriginalPos);
    model->Rotation({0.0f, 180.0f, 0.0f});
    model->ShowModel(true);
    for (const TSkillInfoBox& box : mSkill.mSkillInfoBoxAy) {
        // The row is found by comparing the button object itself, as the event carries no index.
        if (box.mSkillTypeBtn.get() != obj) continue;
        ESkillAnimation anim = ESkillAnimation::None;
        switch (box.mSkillIndex) {
            case 0: anim = ESkillAnimation::Attack_1; break;
            case 1: anim = ESkillAnimation::Attack_2; break;
            case 2: anim = ESkillAnimation::Attack_3; break;
            case UI_CharacterInfomation_Skill_cpp::kFatalIndex: anim = ESkillAnimation::Skill_1; break;
            default: return;
        }
        engine::Ref<UI_CharacterInfomation> self(this);
        // The end callback may come after the screen is gone, so it holds a reference that is
        // tested and not a bare pointer.
        model->PlayPreview(anim, mSkill.mPreview.mSkillPreviewTargetOriginalPos,
                           mSkill.mPreview.mSkillPreviewTarget.get(), [self] {
                               if (UI_CharacterInfomation* screen = self.get()) screen->OnSkillPreviewEnd();
                           });
        return;
    }
}

void UI_CharacterInfomation::OnClickSkillHintBtn(engine::SceneObject* obj) {
    const TCharacterData* current = Current();
    if (!current || !obj) return;
    const TBattleCharData row = current->BattleData();
    for (const TSkillInfoBox& box : mSkill.mSkillInfoBoxAy) {
        if (box.mSkillTypeBtn.get() != obj) continue;
        // Undoes the offset given in SetSkillInfo: index 32 becomes slot 2. A slot outside the
        // record gives stage 0.
        const std::int32_t slot = box.mSkillIndex - UI_CharacterInfomation_Skill_cpp::kPassiveIndex;
        const std::int32_t stage =
            slot >= 0 && slot < static_cast<std::int32_t>(row.charSkill.size())
                ? static_cast<std::int32_t>(row.charSkill[static_cast<std::size_t>(slot)].stageID)
                : 0;
        // The state is asked for again at the click, since it may have changed after the row was
        // filled.
        OnSkillHintMsg(GFunction::ChkCharSkillLearn(stage, row.npcID), stage, row.npcID);
        return;
    }
}

// Turns the result of ChkCharSkillLearn into a message, or for 5 into a jump to the stage's map.
// Cases 2 and 4 stay silent if their data holds no matching entry.
void UI_CharacterInfomation::OnSkillHintMsg(std::int32_t res, std::int32_t stageId, std::uint16_t npcId) {
    switch (res) {
        case 1:
            UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(
                StageTexts::CityClosed, GFunction::GetCityNameStr(GFunction::GetCityIdForStageId(stageId))));
            return;
        case 2: {
            if (!GData::mStageDic.contains(stageId)) return;
            const TStageData& stage = GFunction::GetStageData(stageId);
            for (const auto& cond : stage.openCondAy) {
                // Only conditions of kind 1 name a stage to clear first. The first one not fully
                // cleared is reported, so the player sees one obstacle at a time.
                if (cond.openCond != 1) continue;
                const std::int32_t before = cond.openPraAy[0];
                if (GFunction::ChkStageAllClear(before)) continue;
                UI_MsgBox::ShowOk(
                    GFunction::GetFormatCommStr(StageTexts::LockedByStage, GFunction::GetStageName(before),
                                                GFunction::GetCityNameStr(GFunction::GetCityIdForStageId(before))));
                return;
            }
            return;
        }
        case 3: UI_MsgBox::ShowOk(GFunction::GetCommStr(StageTexts::CharacterMissing)); return;
        case 4: {
            const TCardCollectInfo info = GFunction::GetCardCollectInfo(npcId);
            // An npcId of 0 in the result counts as no record, so there is nothing to search.
            if (info.npcId == 0 || stageId < 0) return;
            for (const TCardCollectUnlockNeed& need : info.unlockInfo) {
                if (static_cast<std::int64_t>(need.stageId) != stageId) continue;
                // The requirement is stored as a bond amount and converted to a level, since the
                // message speaks in levels.
                UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(StageTexts::BondTooLow,
                                                              GFunction::GetCharKizunaLv(npcId, need.kizunaNeed)));
                return;
            }
            return;
        }
        case 5: OpenStageMap(stageId); return;
        default: engine::log(engine::LogLevel::Warning, "UI_CharacterInfomation", "data error"); return;
    }
}

void UI_CharacterInfomation::OpenStageMap(std::int32_t stageId) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::LOCAL, [stageId] { UI_Map_M::OpenMap(stageId); }, [] { UI_Map_M::CloseMap(); },
        GFunction::GetMapName(GFunction::GetMapID(stageId)), true, 1, true, true);
}

void UI_CharacterInfomation::OnSkillPreviewEnd() {
    // The model may have been replaced or removed before the animation ended, so it is looked up
    // anew.
    if (ModelAnimController* model = mSkill.mPreview.mSkillPreviewChar.get()) model->Play(ESkillAnimation::BattleIdle);
}

// ---- battle-model preview ----

ModelAnimController* UI_CharacterInfomation::PreviewChar() const { return mSkill.mPreview.mSkillPreviewChar.get(); }
ModelAnimController* UI_CharacterInfomation::PreviewTarget() const { return mSkill.mPreview.mSkillPreviewTarget.get(); }

// Requests during a load collapse into one flag, so any number of card changes causes one more
// load, which then reads the current card itself.
void UI_CharacterInfomation::SetCharPreview() {
    if (mSkill.mIsLoadingChar) {
        mSkill.mIsCharNeedReload = true;
        return;
    }
    FrameTaskManager::StartFrameTaskEx(LoadPreviewChar(engine::Ref<UI_CharacterInfomation>(this)), {}, this);
}

FrameTask UI_CharacterInfomation::LoadPreviewChar(engine::Ref<UI_CharacterInfomation> self) {
    const TCharacterData* current = Current();
    if (!current) co_return;
    mSkill.mIsLoadingChar = true;
    // Both ids are copied out because the card pointer may no longer be valid after the wait
    // below.
    const std::uint16_t cardId = current->CardID;
    const std::uint16_t weaponId = current->BattleData().wpID;
    // The old character is destroyed and its reference emptied before unused resources are
    // cleared, so that it is no longer in the scene using them.
    if (ModelAnimController* old = mSkill.mPreview.mSkillPreviewChar.get()) engine::scene::destroy(&old->object());
    mSkill.mPreview.mSkillPreviewChar = nullptr;
    if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
    MMS* mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    if (mms) {
        mms->PartialRelease(true);
        mms->PreLoadAsync(cardId, weaponId);
        FrameTask wait = mms->WaitPreLoadAsync();
        co_yield std::move(wait);
    }
    // Tested before any member is used, since the screen may have closed during the wait.
    if (!self) co_return;
    // Fetched again because the manager may have gone away during the wait; null is then passed on
    // to the model makers.
    mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    const engine::Ref<engine::SceneObject> root = mSkill.mPreview.mSkillPreviewRoot;
    if (ModelAnimController* model = CharacterInfoParts::MakePreviewChar(
            mms, cardId, weaponId, mSkill.mPreview.mSkillPreviewCharStand.get(),
            mSkill.mPreview.mSkillPreviewCharOriginalPos, root.get(), "UI_CharacterInfomation"))
        mSkill.mPreview.mSkillPreviewChar = model;
    // The old target stays until its replacement is about to be made, unlike the character, which
    // goes before the wait.
    if (ModelAnimController* old = mSkill.mPreview.mSkillPreviewTarget.get()) engine::scene::destroy(&old->object());
    mSkill.mPreview.mSkillPreviewTarget = nullptr;
    if (ModelAnimController* target =
            CharacterInfoParts::MakePreviewTarget(mms, cardId, weaponId, mSkill.mPreview.mSkillPreviewTargetStand.get(),
                                                  mSkill.mPreview.mSkillPreviewTargetOriginalPos, root.get()))
        mSkill.mPreview.mSkillPreviewTarget = target;
    // Cleared only when both models are done, and before SetCharPreview below, which would
    // otherwise just set the reload flag again.
    mSkill.mIsLoadingChar = false;
    if (mSkill.mPreview.mSkillPreviewChar)
        engine::logf(engine::LogLevel::Info, "UI_CharacterInfomation", "skill preview of card {} loaded", cardId);
    if (Visible() && mSkill.mIsCharNeedReload) {
        mSkill.mIsCharNeedReload = false;
        SetCharPreview();
    }
}

void UI_CharacterInfomation::ReleasePreview() { mSkill.mPreview.Release(); }

void UI_CharacterInfomation::SetPreviewCharDisplay(bool isShow) { mSkill.mPreview.SetCharDisplay(isShow); }
