/*
 * Compares two equipment pieces side by side and, if the player goes ahead, asks how the swap
 * should be made. OpenCompareInfo stores the bag type and the two card indexes, and showing the
 * pop-up makes SetUI read both pieces afresh and fill the old and the new group. The widgets and
 * row start positions come from OnLoadComplete, which has to run before the first fill because the
 * skill rows are cloned from the ones it finds. The pop-up does not change equipment itself:
 * SureChangeClick hands the choice to UI_CharacterInfomation through a three-button message box.
 */
#include "ui/frame/UI_CommonUIMini.h"

#include "app/ComponentUtil.h"
#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/EquipTexts.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetSet.h"

#include <string>
#include <utility>

namespace UI_CommonUIMini_cpp {

std::u16string Number(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

// A null object gives a row with nothing set, so a layout lacking that row still yields an entry;
// users test transSkill before moving it.
UI_CommonUIMini::TSkillContent Row(engine::SceneObject* obj) {
    UI_CommonUIMini::TSkillContent row;
    if (!obj) return row;
    row.objSkill = obj;
    row.transSkill = &obj->transform();
    row.lblSkill = ComponentUtil::GetChildComponentByName<engine::Label>(obj, "Content");
    return row;
}

}  // namespace UI_CommonUIMini_cpp

// The three fields must be set before Show, since OnShow fills the widgets from them.
void UI_CommonUIMini::OpenCompareInfo(EBagType openType, std::int32_t oldEquipIdx, std::int32_t newEquipIdx) {
    mOpenType = openType;
    mOldEquipIdx = oldEquipIdx;
    mNewEquipIdx = newEquipIdx;
    Show(true);
}

// Both sides share one layout structure apart from a few labels: the old side has the wearer and
// the bracketed sum, the new side the up and down difference and its arrow. The fields of the
// other side are left untouched.
void UI_CommonUIMini::BuildGroup(TInfoGroup& group, const std::string& side, bool isOld) {
    engine::SceneObject* g = FindInLayout("InfoS/Info_Details/" + side);
    group.gObj = g;
    engine::SceneObject* top = SceneObjectUtil::FindChildSceneObjectByName(g, "TopDetails");
    group.lblName = ComponentUtil::GetChildComponentByName<engine::Label>(top, "ObjectName");
    group.mObjEquip = SceneObjectUtil::FindChildSceneObjectByName(top, "ObjectBox");
    if (isOld) group.lblEquiper = ComponentUtil::GetChildComponentByName<engine::Label>(top, "EquipmentMaker");
    group.lblTitle = ComponentUtil::GetChildComponentByName<engine::Label>(g, "L_Title");
    engine::SceneObject* value = SceneObjectUtil::FindChildSceneObjectByName(g, "Base_Numerical2");
    group.lblValueTitle = ComponentUtil::GetChildComponentByName<engine::Label>(value, "Text");
    group.lblValue = ComponentUtil::GetChildComponentByName<engine::Label>(value, "Num");
    if (isOld) {
        group.lblAddValue = ComponentUtil::GetChildComponentByName<engine::Label>(value, "Num2");
    } else {
        group.lblValueUP = ComponentUtil::GetChildComponentByName<engine::Label>(value, "NumUp");
        group.lblValueDN = ComponentUtil::GetChildComponentByName<engine::Label>(value, "NumDn");
        group.imgUpOrDn = ComponentUtil::GetChildComponentByName<engine::Sprite>(value, "S_UOD");
    }
    group.skOrderObj = SceneObjectUtil::FindChildSceneObjectByName(g, "SkillOrder");
    for (std::size_t i = 0; i < 3; ++i)
        group.imgSkillOrderAy[i] = ComponentUtil::GetChildComponentByName<engine::Sprite>(
            group.skOrderObj.get(), "S_Order" + std::to_string(i + 1));
    // Each list restarts with exactly one entry, even when the object is not found. OnLoadComplete
    // reads element 0 and RowAt reads front(), so neither list may be empty.
    group.skillContentBasic.clear();
    group.skillContentDeco.clear();
    group.skillContentBasic.push_back(
        UI_CommonUIMini_cpp::Row(SceneObjectUtil::FindChildSceneObjectByName(g, "SkillContent")));
    group.skillContentDeco.push_back(
        UI_CommonUIMini_cpp::Row(SceneObjectUtil::FindChildSceneObjectByName(g, "SkillContent2")));
}

void UI_CommonUIMini::OnLoadComplete() {
    AddBtnEvent(FindInLayout("InfoS/Info_Details/B_Left"), "CancelClick", 0);
    AddBtnEvent(FindInLayout("InfoS/Info_Details/B_Right"), "SureChangeClick", 0);
    BuildGroup(mGrpOldEquip, "Grp_1", true);
    BuildGroup(mGrpNewEquip, "Grp_2", false);
    const TSkillContent& newBasic = mGrpNewEquip.skillContentBasic[0];
    const TSkillContent& newDeco = mGrpNewEquip.skillContentDeco[0];
    const TSkillContent& oldBasic = mGrpOldEquip.skillContentBasic[0];
    // The row step is the signed height difference between the new side's two template rows, and
    // both sides use it. With the basic row at y -40 and the decoration row at -75 it is -35, so
    // adding it moves one row down.
    if (newBasic.transSkill && newDeco.transSkill)
        cSkillYOffset = newDeco.transSkill->localPosition().y - newBasic.transSkill->localPosition().y;
    if (oldBasic.transSkill) cOldSkillOriPos = oldBasic.transSkill->localPosition();
    if (newBasic.transSkill) cNewSkillOriPos = newBasic.transSkill->localPosition();
    // This has to come last: it moves the template rows away, and the positions read above would
    // then be lost.
    HideSkillContent();
}

void UI_CommonUIMini::OnShow(bool isShow) {
    if (isShow) SetUI();
}

// Index -1, or a lookup whose record does not carry the requested index, gives a default
// TEquipData. Every bag type other than Weapon is looked up as armour.
TEquipData UI_CommonUIMini::GetEquipData(std::int32_t index) const {
    TEquipData data;
    if (index == -1) return data;
    if (mOpenType == EBagType::Weapon) {
        const TWeaponData wp = GFunction::FindWeaponByIndex(index);
        if (wp.Index == index) data.SetData(wp);
    } else {
        const TArmorData ar = GFunction::FindEquipmentByIndex(index);
        if (ar.Index == index) data.SetData(ar);
    }
    return data;
}

// Rows are moved out of the way rather than destroyed, so clones made for an earlier piece are
// reused by RowAt.
void UI_CommonUIMini::HideSkillContent() {
    for (TInfoGroup* g : {&mGrpOldEquip, &mGrpNewEquip})
        for (std::vector<TSkillContent>* rows : {&g->skillContentBasic, &g->skillContentDeco})
            for (TSkillContent& row : *rows)
                if (row.transSkill) row.transSkill->setLocalPosition(SKILL_HIDE_POS);
}

// Grows the list by cloning its first row until index j exists; the list must not be empty. If
// there is no first object, empty rows are added, so the loop still ends. The returned reference
// holds only until the same list grows again.
UI_CommonUIMini::TSkillContent& UI_CommonUIMini::RowAt(std::vector<TSkillContent>& rows, std::size_t j) {
    while (rows.size() <= j) {
        engine::SceneObject* first = rows.front().objSkill.get();
        engine::SceneObject* copy = first ? engine::scene::instantiate(*first, first->parent(), false) : nullptr;
        if (copy) copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        rows.push_back(UI_CommonUIMini_cpp::Row(copy));
    }
    return rows[j];
}

void UI_CommonUIMini::SetSide(TInfoGroup& group, const TEquipData& piece, engine::Vec3 start) {
    const bool weapon = mOpenType == EBagType::Weapon;
    std::array<TEquipEft, 3> effects{};
    if (weapon) {
        const TWeapon row = GFunction::GetWeaponData(piece.eqID);
        effects = row.equipEft;
        const std::array<std::uint8_t, 3> orders = GFunction::GetWeaponAtkOrderAry(piece.atkOrderVal);
        for (std::size_t i = 0; i < 3; ++i)
            if (group.imgSkillOrderAy[i])
                group.imgSkillOrderAy[i]->setSpriteName(GFunction::GetWeaponAtkOrder(orders[i]));
        // Both branches set the active state because the same group may show a weapon now and
        // armour next time.
        if (group.skOrderObj) group.skOrderObj->setActive(true);
    } else {
        effects = GFunction::GetArmorData(piece.eqID).equipEft;
        if (group.skOrderObj) group.skOrderObj->setActive(false);
    }
    // One running y serves both lists, so decorations follow directly after the basic effects.
    // With start y -40, step -35 and two effects in use, the effects sit at -40 and -75 and the
    // first decoration at -110.
    float y = start.y;
    std::size_t j = 0;
    for (const TEquipEft& eft : effects) {
        // An unused effect takes neither a row nor height, so no gap appears between the shown
        // ones.
        if (eft.skillEftID == 0) continue;
        TSkillContent& row = RowAt(group.skillContentBasic, j++);
        if (row.transSkill) row.transSkill->setLocalPosition({start.x, y, start.z});
        kit::SetText(row.lblSkill,
                     GFunction::GetEquipmentSkill(eft.skillEftID, eft.parms[0], eft.parms[1], eft.parms[2]));
        y += cSkillYOffset;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        // Rarity sets the number of decoration rows: none up to 2, one at 3, two from 4 on.
        if (piece.rareVal <= 2) break;
        if (k == 1 && piece.rareVal < 4) break;
        std::u16string text;
        // Each decoration takes four entries of reformData, so k = 1 starts at entry 4: the effect
        // id, then the two parameters passed on. An id of 0 still fills a row, with the "no
        // decoration" text.
        if (piece.reformData[4 * k] != 0) {
            const std::array<std::uint16_t, 2> pra{piece.reformData[4 * k + 1], piece.reformData[4 * k + 2]};
            text = GFunction::GetDecorationEffectStr(piece.reformData[4 * k], u"，", pra);
        } else {
            text = GFunction::GetCommStr(EquipTexts::NoDecorationEffect);
        }
        TSkillContent& row = RowAt(group.skillContentDeco, k);
        if (row.transSkill) row.transSkill->setLocalPosition({start.x, y, start.z});
        kit::SetText(row.lblSkill, std::move(text));
        y += cSkillYOffset;
    }
}

void UI_CommonUIMini::SetUI() {
    // Needed on every fill: the previous pieces may have used more rows than these, and the
    // surplus would stay visible.
    HideSkillContent();
    const bool weapon = mOpenType == EBagType::Weapon;
    const auto nameOf = [weapon](const TEquipData& p) {
        return weapon ? GFunction::GetWeaponName(p.eqID) : GFunction::GetArmorName(p.eqID);
    };
    const std::u16string statName = GFunction::GetUIStr(weapon ? BagTexts::UiWeaponValue : BagTexts::UiArmorValue);

    const TEquipData old = GetEquipData(mOldEquipIdx);
    kit::SetText(mGrpOldEquip.lblName, nameOf(old));
    kit::SetText(mGrpOldEquip.lblEquiper, GFunction::FindCharacterByIndex(old.userIdx).Name());
    GFunction::SetCard(mGrpOldEquip.mObjEquip.get(), old);
    kit::SetText(mGrpOldEquip.lblValueTitle, statName);
    kit::SetText(mGrpOldEquip.lblValue, UI_CommonUIMini_cpp::Number(old.nowVal));
    // Shows the base value and the enhancement gain in brackets, for example "(120 + 30)".
    kit::SetText(mGrpOldEquip.lblAddValue, u"(" + UI_CommonUIMini_cpp::Number(old.initBaseVal) + u" + " +
                                               UI_CommonUIMini_cpp::Number(GFunction::GetEquipLevelUpAddVal(
                                                   old.powerUpGrowKind, static_cast<std::uint16_t>(old.initBaseVal),
                                                   static_cast<std::uint8_t>(old.enLevel))) +
                                               u")");
    kit::SetText(mGrpOldEquip.lblTitle,
                 GFunction::GetCommStr(weapon ? EquipTexts::OldWeaponTitle : EquipTexts::OldArmorTitle));
    SetSide(mGrpOldEquip, old, cOldSkillOriPos);

    const TEquipData now = GetEquipData(mNewEquipIdx);
    kit::SetText(mGrpNewEquip.lblName, nameOf(now));
    GFunction::SetCard(mGrpNewEquip.mObjEquip.get(), now);
    kit::SetText(mGrpNewEquip.lblValueTitle, statName);
    kit::SetText(mGrpNewEquip.lblValue, UI_CommonUIMini_cpp::Number(now.nowVal));
    // The difference is new minus old. For 150 against 120 the up label shows 30 and the down
    // label is empty; for 100 against 120 the down label shows 20, without a sign. Equal values
    // show "---" in the down label.
    const std::int32_t d = now.nowVal - old.nowVal;
    kit::SetText(mGrpNewEquip.lblValueUP, d > 0 ? UI_CommonUIMini_cpp::Number(d) : u"");
    kit::SetText(mGrpNewEquip.lblValueDN, d < 0 ? UI_CommonUIMini_cpp::Number(-d) : d == 0 ? u"---" : u"");
    if (engine::Sprite* arrow = mGrpNewEquip.imgUpOrDn.get()) {
        if (d != 0) arrow->setSpriteName(UOD_PIC[d > 0 ? 0 : 1]);
        // With equal values the arrow keeps its last sprite, so it is made fully transparent
        // instead.
        arrow->setAlpha(d != 0 ? 1.0f : 0.0f);
    }
    kit::SetText(mGrpNewEquip.lblTitle,
                 GFunction::GetCommStr(weapon ? EquipTexts::NewWeaponTitle : EquipTexts::NewArmorTitle));
    SetSide(mGrpNewEquip, now, cNewSkillOriPos);
}

void UI_CommonUIMini::CancelClick() { Show(false); }

void UI_CommonUIMini::SureChangeClick() {
    const TEquipData old = GetEquipData(mOldEquipIdx);
    // A weapon always goes to position 0, while armour goes to the position given by the old
    // piece's setKind.
    const std::int32_t eqPos = mOpenType == EBagType::Weapon ? 0 : old.setKind;
    // Copied to a local so that the callbacks capture plain values and do not depend on this
    // object's fields when a button is pressed later.
    const std::int32_t newIdx = mNewEquipIdx;
    const std::uint32_t cost = UI_CharacterInfomation::GetCancelBindCost(old.rareVal, old.enLevel);
    UI_MsgBox::Inst()->ShowThreeBtnMsg(
        GFunction::GetFormatCommStr(EquipTexts::UnbindAsk, cost), true, GFunction::GetCommStr(EquipTexts::UnbindFirst),
        GFunction::GetCommStr(EquipTexts::UnbindSecond), GFunction::GetCommStr(CommonTexts::Cancel),
        [eqPos, newIdx](const std::vector<std::int32_t>&) {
            // The two callbacks differ only in the last argument, 1 or 2, which tells
            // CheckChangeEquipment which option was picked.
            UI_CharacterInfomation::Inst()->CheckChangeEquipment(eqPos, newIdx, 1);
        },
        [eqPos, newIdx](const std::vector<std::int32_t>&) {
            UI_CharacterInfomation::Inst()->CheckChangeEquipment(eqPos, newIdx, 2);
        },
        nullptr, true, {});
}

// OnLoadComplete binds the buttons by these names as strings, so renaming a handler means changing
// it there as well.
ENGINE_METHODS(UI_CommonUIMini, CancelClick, SureChangeClick)
