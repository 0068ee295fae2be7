/*
 * Shows one battle team member: picture, health and skill bars, attack icons, state mask and buff
 * row. The box draws mostly from CharacterData_Box, its own copy of the record that Live finds in
 * BattleSys::BattleTeam, so a change in the battle appears only after UpdateBoxData or
 * BuffStateControl has copied it. SetStart has to run before these, as it finds the widgets they
 * draw to. CdMaskControl is the light path that reads the running cool-down straight from the live
 * record. The buff row is left to BattleBuffRow, which works on paging fields kept here and is
 * driven by update.
 */
#include "ui/battle/Com_Battle_CharacterBox.h"

#include "app/SceneObjectUtil.h"
#include "battle/BattleSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/battle/BattleBuffRow.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/WidgetSet.h"

#include <string>

namespace Com_Battle_CharacterBox_cpp {

// A null parent gives an empty Ref, so a lookup below a node that was not found needs no test of
// its own.
engine::Ref<engine::SceneObject> Child(engine::SceneObject* parent, std::string_view name) {
    return parent ? engine::Ref<engine::SceneObject>(SceneObjectUtil::FindChildSceneObjectByName(parent, name))
                  : engine::Ref<engine::SceneObject>();
}

void Fill(const engine::Ref<engine::Sprite>& sprite, float amount) {
    if (engine::Sprite* s = sprite.get()) s->setFillAmount(amount);
}

// A ratio whose whole is 0 (an empty skill gauge maximum, a zero cool-down) fills nothing.
float Ratio(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace Com_Battle_CharacterBox_cpp

void Com_Battle_CharacterBox::SetStart() {
    engine::SceneObject* root = &object();
    HpBar = FindUnder<engine::Sprite>(root, "Hp");
    SkillBar = FindUnder<engine::Sprite>(root, "Skill");
    Mask = FindUnder<engine::Sprite>(root, "Mask");
    StateSprite = FindUnder<engine::Sprite>(root, "StateSprite");
    DieMask = FindUnder<engine::Sprite>(root, "DieMask");
    ProfSprite = FindUnder<engine::Sprite>(root, "Profession");
    // Emptied first so that a second SetStart does not add the icons twice. The order A, B, C
    // matters: the index is the position in the attack chain and in the combo count.
    SkillSprite.clear();
    for (const char* name : {"SkillA", "SkillB", "SkillC"})
        SkillSprite.push_back(FindUnder<engine::Sprite>(root, name));
    SkillMaxSprite = Com_Battle_CharacterBox_cpp::Child(root, "SkillMaxSprite");
    SkillMaxSprite_BF = Com_Battle_CharacterBox_cpp::Child(root, "SkillMaxSprite_BF");
    MainTexture = FindUnder<engine::TextureWidget>(root, "MainTexture");
    BoxObject = Com_Battle_CharacterBox_cpp::Child(root, "CharacterBox");
    engine::SceneObject* states = Com_Battle_CharacterBox_cpp::Child(root, "BuffStateS").get();
    BuffBackObj = Com_Battle_CharacterBox_cpp::Child(states, "Sprite");
    BuffStateSprite.clear();
    for (int k = 0; k < UI_Battle::BUFF_MAX_COUNT; ++k) {
        engine::Ref<engine::Sprite> slot = FindUnder<engine::Sprite>(states, "BuffSprite" + std::to_string(k));
        // Slots must be numbered without a gap: if BuffSprite3 is missing the row has three slots,
        // even if BuffSprite4 exists.
        if (!slot) break;
        slot->object().setActive(false);
        BuffStateSprite.push_back(slot);
    }
    kit::SetShown(SkillMaxSprite, false);
    CharacterData_Box = {};
    mStarted = true;
}

// Gives a pointer into the shared team array and not a copy, so writing through it changes the
// battle itself. A BoxIndex outside the team gives null, which callers must test.
TCharacter_BattleData* Com_Battle_CharacterBox::Live() const {
    if (BoxIndex < 0 || BoxIndex >= BattleConst::MAX_PEOPLE_NUM) return nullptr;
    return &BattleSys::BattleTeam[static_cast<std::size_t>(BoxIndex)];
}

void Com_Battle_CharacterBox::UpdateBoxData() {
    const TCharacter_BattleData* live = Live();
    if (!live) return;
    // Picture, profession and attack icons are drawn again only for another card (or another kind of card).
    const bool redraw = !(CharacterData_Box.CardId != 0 && CharacterData_Box.CardId == live->CardId &&
                          CharacterData_Box.IsNpc == live->IsNpc);
    // The copy must come after redraw is worked out, since that compares the live card with the
    // one drawn last.
    CharacterData_Box = *live;
    Com_Battle_CharacterBox_cpp::Fill(SkillBar, Com_Battle_CharacterBox_cpp::Ratio(float(CharacterData_Box.Skill_Now),
                                                                                   float(CharacterData_Box.Skill_Max)));
    // An empty team slot hides the box and stops here, before its card data is looked up.
    if (CharacterData_Box.Index == -1) {
        kit::SetShown(BoxObject, false);
        kit::SetShown(SkillMaxSprite, false);
        return;
    }
    const auto member = static_cast<std::uint8_t>(BoxIndex);
    if (redraw) {
        if (UI_Battle::IsExist()) UI_Battle::Inst()->Texture2D_CharSet(CharacterData_Box.CardId, MainTexture.get());
        if (engine::Sprite* prof = ProfSprite.get())
            prof->setSpriteName(
                GFunction::GetProfessionPic(GFunction::GetBattleCharData(CharacterData_Box.CardId).occuType));
        const std::vector<TSkillConsume> chain = BattleSys::getAllAtkID(member);
        // Icon i stands for attack i of the chain; icons past the end of a shorter chain get an
        // empty sprite name.
        for (std::size_t i = 0; i < SkillSprite.size(); ++i)
            if (engine::Sprite* icon = SkillSprite[i].get())
                icon->setSpriteName(i < chain.size() ? GetSkillTypePic(chain[i].skillType) : std::string());
    }
    kit::SetShown(BoxObject, true);
    if (CharacterData_Box.Hp_Now < 1) {
        // Death is set in the box's copy only; the live MainState stays as the battle left it. The
        // call below then turns all attack icons grey.
        CharacterData_Box.MainState = UI_Battle::MainState_Die;
        ComboPrintControl(0, 0, 0);
    }
    Com_Battle_CharacterBox_cpp::Fill(
        HpBar,
        Com_Battle_CharacterBox_cpp::Ratio(float(CharacterData_Box.Hp_Now), float(BattleSys::getCharMaxHp(member))));
    // Comes last because it reads MainState, which the health test above may just have changed.
    MaskControl();
}

// Lights only the icon of the current combo step: 2 makes the second white and the others grey, 0
// makes all grey. Counts outside 0 to 3 leave the icons as they are.
void Com_Battle_CharacterBox::ComboPrintControl(int ComboCount, int, std::uint8_t) {
    if (ComboCount < 0 || ComboCount > 3) return;
    for (std::size_t i = 0; i < SkillSprite.size(); ++i)
        if (engine::Sprite* icon = SkillSprite[i].get())
            icon->setColor(int(i) + 1 == ComboCount ? engine::Color::white : Com_Battle_CharacterBox_cpp::kGray);
}

void Com_Battle_CharacterBox::MaskControl() {
    // Hidden on every call and shown again only by the Die case, so a member who comes back to
    // life loses the mask without a special step.
    if (engine::Sprite* die = DieMask.get(); die && die->object().activeSelf()) die->object().setActive(false);
    // A null name hides the state mark; any other name shows it with that sprite.
    const auto mark = [this](const char* sprite) {
        kit::SetShown(StateSprite, sprite != nullptr);
        if (sprite && StateSprite) StateSprite->setSpriteName(sprite);
    };
    switch (CharacterData_Box.MainState) {
        case UI_Battle::MainState_Normal:
            Com_Battle_CharacterBox_cpp::Fill(
                Mask,
                Com_Battle_CharacterBox_cpp::Ratio(CharacterData_Box.Attack_Cd_Now, CharacterData_Box.Attack_Cd_Max));
            mark(nullptr);
            break;
        case UI_Battle::MainState_Defense:
            Com_Battle_CharacterBox_cpp::Fill(Mask, 1.0f);
            mark("UIb_001");
            break;
        case UI_Battle::MainState_DistanceNot:
            Com_Battle_CharacterBox_cpp::Fill(Mask, 1.0f);
            mark("UIb_002");
            break;
        case UI_Battle::MainState_Die:
            // The cool-down mask is emptied here because DieMask takes its place.
            Com_Battle_CharacterBox_cpp::Fill(Mask, 0.0f);
            mark(nullptr);
            kit::SetShown(DieMask, true);
            break;
        case UI_Battle::MainState_BpNoEnough:
            Com_Battle_CharacterBox_cpp::Fill(Mask, 1.0f);
            mark("UIb_003");
            break;
        case UI_Battle::MainState_Abnormal:
        case UI_Battle::MainState_System:
            Com_Battle_CharacterBox_cpp::Fill(Mask, 1.0f);
            mark(nullptr);
            break;
        default: break;  // 3 has no display: the mask and the mark keep what they show
    }
}

void Com_Battle_CharacterBox::CdMaskControl() {
    // Refreshes only the cool-down fill, without the full copy and redraw: 1.5 left of 3 covers
    // half. In the other states MaskControl has set a fixed fill, which this must not overwrite,
    // hence the test for Normal.
    const TCharacter_BattleData* live = Live();
    if (!live || CharacterData_Box.MainState != UI_Battle::MainState_Normal) return;
    Com_Battle_CharacterBox_cpp::Fill(
        Mask, Com_Battle_CharacterBox_cpp::Ratio(live->Attack_Cd_Now, CharacterData_Box.Attack_Cd_Max));
}

// Kind 1 makes the mask fill vertically and kind 0 radially; other kinds change nothing.
void Com_Battle_CharacterBox::CDMaskKindControl(std::uint8_t kind) {
    engine::Sprite* mask = Mask.get();
    if (!mask || kind > 1) return;
    const engine::FillDirection direction =
        kind == 1 ? engine::FillDirection::Vertical : engine::FillDirection::Radial360;
    if (mask->fillDirection() != direction) mask->setFillDirection(direction);
}

void Com_Battle_CharacterBox::CharacterBoxStateSet(int State) {
    // The state goes into the live record first, because UpdateBoxData copies that record over the
    // box's own and would undo a change made only there.
    if (TCharacter_BattleData* live = Live()) live->MainState = State;
    UpdateBoxData();
}

void Com_Battle_CharacterBox::SkillMaxFrameActive(bool swiA) {
    // Kept so that SkillMaxFrameReShow can choose the frame again after the battle mode or the
    // round has changed.
    mBigAttackState = swiA;
    if (!swiA) {
        kit::SetShown(SkillMaxSprite, false);
        kit::SetShown(SkillMaxSprite_BF, false);
        return;
    }
    const bool rush = BattleSys::bfMode() && UI_Battle::BattleState != BattleControlState::Enemy_Round;
    // When switched on, exactly one of the two frames shows: the BF one in bfMode outside the
    // enemy round, otherwise the plain one.
    kit::SetShown(SkillMaxSprite_BF, rush);
    kit::SetShown(SkillMaxSprite, !rush);
}

void Com_Battle_CharacterBox::SkillMaxFrameReShow() { SkillMaxFrameActive(mBigAttackState); }

std::string Com_Battle_CharacterBox::GetSkillTypePic(std::uint8_t skilltype) {
    switch (skilltype) {
        case 1: return "UIp_024a";
        case 2: return "UIp_024b";
        case 3: return "UIp_024c";
        case 4: return "UIp_096a";
        case 5: return "UIp_096b";
        // Types outside 1 to 5 give the same empty name that UpdateBoxData uses for icons without
        // an attack.
        default: return {};
    }
}

// ---- the buff row ----

void Com_Battle_CharacterBox::BuffStateControl() {
    // The row is drawn from the copy, so it is renewed first; with a BoxIndex outside the team the
    // row shows the buffs copied before.
    if (const TCharacter_BattleData* live = Live()) CharacterData_Box = *live;
    BuffStatePrintControl();
}

void Com_Battle_CharacterBox::BuffStatePrintControl() {
    // The braces fill BattleBuffRow::State by position: time, row, run flag. They bind as
    // references, so the row code writes its paging straight into this box's fields.
    BattleBuffRow::PrintControl(BuffStateSprite, BuffBackObj.get(),
                                {BuffState_ChangeTime, BuffState_Row, BuffStateRunCheck}, CharacterData_Box.BuffState);
}

void Com_Battle_CharacterBox::BuffStateSpriteReset() { BattleBuffRow::SpriteReset(BuffStateSprite); }

void Com_Battle_CharacterBox::BuffState_DynamicDisplay() {
    BattleBuffRow::DynamicDisplay(engine::clock().delta(), BuffStateSprite,
                                  {BuffState_ChangeTime, BuffState_Row, BuffStateRunCheck},
                                  CharacterData_Box.BuffState);
}

void Com_Battle_CharacterBox::StyleBuff(int Style) {
    BattleBuffRow::Style(Style, BuffStateSprite, {BuffState_ChangeTime, BuffState_Row, BuffStateRunCheck},
                         CharacterData_Box.BuffState);
}

void Com_Battle_CharacterBox::BuffStateRowChange() {
    BattleBuffRow::RowChange(BuffStateSprite, {BuffState_ChangeTime, BuffState_Row, BuffStateRunCheck},
                             CharacterData_Box.BuffState);
}

void Com_Battle_CharacterBox::update() {
    // PrintControl sets this flag when the buffs outnumber the slots and clears it otherwise, so a
    // still row costs nothing per frame.
    if (BuffStateRunCheck) BuffState_DynamicDisplay();
}
