/*
 * Keeps which piece and bead the player chose for machining, judges whether they fit, and turns
 * the server's outcomes into texts and effects. The choices are bag indexes in static members, and
 * mUiKind decides which of them SetEquip writes and the getters read, so the page has to be set
 * first. The getters look the index up in the bag on each call, so a piece or bead that has left
 * it counts as not chosen. ChkBeadKind builds on both getters, and refused outcomes end in one
 * shared error box.
 */
#include "ui/bag/UI_EqMachining.h"

#include "app/SceneObjectUtil.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"

namespace UI_EqMachining_cpp {

constexpr float BIGSUCCESS_PERCENT = 0.95f;

}  // namespace UI_EqMachining_cpp

// The box's button gives the page back: the lock taken for the request is released only by SetButton.
void UI_EqMachining::ShowMachiningError() {
    // The box can outlast the screen, so its button checks that the screen still exists.
    UI_MsgBox::Inst()->ShowOneBtnMsg(u"Error!",
                                     [](const std::vector<std::int32_t>&) {
                                         if (UI_EqMachining::IsExist()) UI_EqMachining::Inst()->SetButton();
                                     },
                                     {});
}

void UI_EqMachining::SetEquip(std::int32_t wpIdx, std::int32_t arIdx) {
    // The reorder page has its own index, so choosing a weapon there leaves the decoration page's
    // piece, socket and bead untouched.
    if (mUiKind == UIKIND_WPREORDER) {
        mReOrderWpIdx = wpIdx;
        return;
    }
    mNowDecorationIdx = 0;
    if (wpIdx != -1) {
        mDecorationWpIdx = wpIdx;
        mDecorationArIdx = -1;
    } else {
        mDecorationArIdx = arIdx;
        mDecorationWpIdx = -1;
    }
    // Comes last because the check reads the indexes just stored. It also drops a bead that is no
    // longer in the bag.
    if (!ChkBeadKind()) mBeadIdx = -1;
}

// Returns an empty TEquipData when nothing is chosen. The found entry's Index is compared with the
// one asked for, so a failed lookup is not taken for the piece.
TEquipData UI_EqMachining::GetNowSelEquipData() {
    TEquipData eq;
    if (mUiKind == UIKIND_WPREORDER) {
        const TWeaponData wp = GFunction::FindWeaponByIndex(mReOrderWpIdx);
        if (mReOrderWpIdx != -1 && wp.Index == mReOrderWpIdx) eq.SetData(wp);
        return eq;
    }
    if (mDecorationWpIdx != -1) {
        const TWeaponData wp = GFunction::FindWeaponByIndex(mDecorationWpIdx);
        if (wp.Index == mDecorationWpIdx) eq.SetData(wp);
    } else if (mDecorationArIdx != -1) {
        const TArmorData ar = GFunction::FindEquipmentByIndex(mDecorationArIdx);
        if (ar.Index == mDecorationArIdx) eq.SetData(ar);
    }
    return eq;
}

TItemData UI_EqMachining::GetNowSelBeadItem() {
    if (mUiKind != UIKIND_DECORATION || mBeadIdx == -1) return {};
    TItemData item = GFunction::FindItemByIndex(mBeadIdx);
    if (item.Index != mBeadIdx) return {};
    return item;
}

bool UI_EqMachining::CheckBeadSetKind(std::int32_t setKind) {
    if (mBeadSetKindCheck) return mBeadSetKindCheck(setKind);
    const TEquipData eq = GetNowSelEquipData();
    // The bag can list beads before a piece is chosen (its own list tests do): with no piece nothing is masked.
    if (eq.eqID == 0) return true;
    // Weapons and armour share one 16-bit mask. A weapon of setKind 3 tests bit 2 (value 4);
    // armour of setKind 1 tests bit 5 (value 32). A kind that falls outside bits 0 to 15 fits no
    // bead.
    std::int32_t bit = -1;
    if (eq.bagType == static_cast<std::int32_t>(EBagType::Weapon))
        bit = eq.setKind - 1;
    else if (eq.bagType == static_cast<std::int32_t>(EBagType::Armor))
        bit = eq.setKind + 4;
    if (bit < 0 || bit > 15) return false;
    return GFunction::GetBit0_15(setKind, bit) == 1;
}

bool UI_EqMachining::ChkBeadKind() {
    const TItemData bead = GetNowSelBeadItem();
    // Without a bead, or with a stack that has run out, the answer is no, and SetEquip then clears
    // the choice.
    if (bead.ItemId == 0 || bead.ItemCount == 0) return false;
    const TBeadItem row = GFunction::GetBeadItem(bead.ItemId);
    if (row.itemID != bead.ItemId) return false;
    return CheckBeadSetKind(row.setKind);
}

std::int32_t UI_EqMachining::DecorationGrade(std::uint16_t beadID, std::uint16_t effVal1, std::uint16_t effVal2) {
    const TBeadItem row = GFunction::GetBeadItem(beadID);
    if (row.itemID != beadID || beadID == 0) return 0;
    std::int32_t g = 0;
    // With a maximum of 200, a value of 200 grades 2, 192 (0.96) grades 1 and 180 (0.90) grades 0.
    // Callers check first that the maximum is not 0, since it is the divisor.
    const auto grade = [](std::uint16_t value, std::uint16_t max) {
        if (value == max) return 2;
        return static_cast<float>(value) / static_cast<float>(max) >= UI_EqMachining_cpp::BIGSUCCESS_PERCENT ? 1 : 0;
    };
    if (row.effGrp0[0] != 0 && row.effGrp0[2] != 0) g = grade(effVal1, row.effGrp0[2]);
    if (row.effGrp1[0] != 0 && row.effGrp1[2] != 0) {
        const std::int32_t g1 = grade(effVal2, row.effGrp1[2]);
        // Group 1 decides whenever it grades at all, even below a perfect group 0.
        if (g1 > 0) g = g1;
    }
    return g;
}

void UI_EqMachining::ReceiveDecoration(const TDecorationOutcome& out) {
    if (out.result == EEqGrowthResult::Refused) {
        ShowMachiningError();
        return;
    }
    const TPendingDecoration& d = out.decoration;
    if (out.choice) {
        // Entry 0 of both arrays is the bead id and entries 1 and 2 are its values.
        const std::array<std::uint16_t, 2> newVals{mNewDecoAy[1], mNewDecoAy[2]};
        const std::array<std::uint16_t, 2> oldVals{mOldDecoAy[1], mOldDecoAy[2]};
        if (mDeco.mLblNewEff)
            mDeco.mLblNewEff->setText(GFunction::GetDecorationEffectStr(mNewDecoAy[0], u"，", newVals));
        if (mDeco.mLblOldEff)
            mDeco.mLblOldEff->setText(GFunction::GetDecorationEffectStr(mOldDecoAy[0], u"，", oldVals));
        SceneObjectUtil::SetGobjActive(mDeco.mConfirmObj, true);
        // The bottom bar stays locked while the choice is open; ReceiveDecorationConfirm unlocks
        // it.
        if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->LockButton(true);
        ShowDecoEff(d.slot, d.beadID, d.value1, d.value2, 2);
    } else {
        ShowDecoEff(d.slot, d.beadID, d.value1, d.value2, 0);
    }
}

void UI_EqMachining::ReceiveDecorationConfirm(const TDecorationConfirmOutcome& out) {
    const std::uint8_t result = out.answer;
    const TPendingDecoration& d = out.decoration;
    const EEqGrowthResult done = out.result;
    // Answer 2 is an error, 1 just refreshes the bead selection, and 0 plays the kept decoration's
    // effect unless the bag change was refused.
    if (result == 2)
        ShowMachiningError();
    else if (result == 1)
        SetBeadSel();
    else if (result == 0 && done != EEqGrowthResult::Refused)
        ShowDecoEff(d.slot, d.beadID, d.value1, d.value2, 1);
    // Runs for every answer, errors included, or the question and the lock would stay.
    SceneObjectUtil::SetGobjActive(mDeco.mConfirmObj, false);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->LockButton(false);
}

void UI_EqMachining::ReceiveReorder(const TReorderOutcome& out) {
    if (out.result == EEqGrowthResult::Refused) {
        ShowMachiningError();
        return;
    }
    PlayEffect(4001, mEffPos.get(), EEffEnd::Buttons, true);
    // This effect's end refreshes the page, so the new order appears after it has played.
    PlayEffect(4005, mOrder.mImgOrderAy[0] ? &mOrder.mImgOrderAy[0]->object() : nullptr, EEffEnd::Info, true);
    PlaySound(119);
}
