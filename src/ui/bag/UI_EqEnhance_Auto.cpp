/*
 * Runs the automatic enhance: the player picks a target level and a number of steps, and the page
 * repeats single steps until one of the limits is met. BtnAutoStart sends the first step through
 * DoAutoEnhance; after each reply the delayed SetUI reloads mEqData and calls DoAutoEnhance again,
 * so the loop lives in that cycle and not in a loop statement. mIsAutoEn keeps the cycle going,
 * and clearing it is what stops further steps.
 */
#include "data/GData.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"

#include <algorithm>

namespace UI_EqEnhance_Auto_cpp {

constexpr std::int32_t kStoneReward = 34;

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }
void MoveTo(const engine::Ref<engine::SceneObject>& obj, const engine::Vec3& pos) {
    if (obj) obj->transform().setLocalPosition(pos);
}

// The number shown is the count of steps sent, including those that failed, not the levels gained.
void ShowRunEnded(std::int32_t sent, const std::u16string& reasons) {
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(GFunction::GetCommStr(EquipTexts::AutoTitle),
                                          GFunction::GetFormatCommStr(EquipTexts::AutoRunEnded, sent, reasons),
                                          nullptr);
}

}  // namespace UI_EqEnhance_Auto_cpp

void UI_EqEnhance::BtnOpenAuto(engine::SceneObject*) {
    if (mEqData.eqID < 1 || mEqData.enLevel > 9) return;
    // Fixed while the panel is open, as the floor for AddEnTargetLv.
    mNowEnLv = mEqData.enLevel;
    // Aims at 6, where the first bead slot opens, or one level up for a piece already there: level
    // 3 gives 6, level 7 gives 8. With levels above 9 refused, the target never passes 10.
    mAutoEnTargetLv = mNowEnLv > 5 ? mNowEnLv + 1 : 6;
    // Not cut to the stones held: with 4 stones the panel opens at 10, and the start button stays
    // dark until the count is lowered.
    mAutoEnTargetCount = 10;
    if (mLblEnCount) mLblEnCount->setText(UI_EqEnhance_Auto_cpp::Num(mAutoEnTargetCount));
    if (mLblLvTarget) mLblLvTarget->setText(UI_EqEnhance_Auto_cpp::Num(mAutoEnTargetLv));
    UI_EqEnhance_Auto_cpp::MoveTo(mGrpAuto, IN_POS);
    // Must follow the two targets, as the check behind the button reads both.
    UpdateAutoStartBtn();
}

void UI_EqEnhance::BtnAutoCancel(engine::SceneObject*) { UI_EqEnhance_Auto_cpp::MoveTo(mGrpAuto, OUT_POS); }

// Raising stops at the stones held and lowering stops at 1: with 25 stones, 10 plus 20 gives 25,
// and 3 minus 20 gives 1. A count already above the stones held can't be raised but can still be
// lowered.
void UI_EqEnhance::AddEnTargetCount(std::int32_t n, bool refreshStart) {
    const auto held = static_cast<std::int64_t>(GetEnStoneNum(mEqData.rareVal));
    const std::int32_t before = mAutoEnTargetCount;
    if (n >= 1) {
        if (mAutoEnTargetCount >= held) return;
        mAutoEnTargetCount = static_cast<std::int32_t>(std::min<std::int64_t>(mAutoEnTargetCount + n, held));
    } else {
        if (mAutoEnTargetCount <= 1) return;
        mAutoEnTargetCount = std::max(1, mAutoEnTargetCount + n);
    }
    if (mAutoEnTargetCount == before) return;
    if (mLblEnCount) mLblEnCount->setText(UI_EqEnhance_Auto_cpp::Num(mAutoEnTargetCount));
    if (refreshStart) UpdateAutoStartBtn();
}

// Keeps the target between one above the level at opening and 10.
void UI_EqEnhance::AddEnTargetLv(std::int32_t n) {
    const std::int32_t before = mAutoEnTargetLv;
    if (n >= 1) {
        if (mAutoEnTargetLv >= kMaxLevel) return;
        mAutoEnTargetLv = std::min(kMaxLevel, mAutoEnTargetLv + n);
    } else {
        if (mAutoEnTargetLv <= mNowEnLv + 1) return;
        mAutoEnTargetLv = std::max(mNowEnLv + 1, mAutoEnTargetLv + n);
    }
    if (mAutoEnTargetLv != before && mLblLvTarget) mLblLvTarget->setText(UI_EqEnhance_Auto_cpp::Num(mAutoEnTargetLv));
}

bool UI_EqEnhance::ChkAutoEnhance() const {
    // Adds up one step per level, as if none failed: rarity 3 from level 4 to 6 takes cells 24 and
    // 25. The 64-bit sum can't overflow on a few 32-bit prices.
    std::uint64_t sum = 0;
    for (std::int32_t l = mEqData.enLevel; l < mAutoEnTargetLv; ++l) {
        const std::uint32_t price = GetNeedCoin(mEqData.rareVal, l);
        if (price == 0) return false;
        sum += price;
    }
    if (GData::mRoleData.gameCoin < sum) return false;
    // Stones are compared with the number of steps, not levels, because a failed step counts
    // towards the run too.
    return GetEnStoneNum(mEqData.rareVal) >= static_cast<std::uint32_t>(std::max(mAutoEnTargetCount, 0));
}

void UI_EqEnhance::UpdateAutoStartBtn() {
    EnableBtn(mBtnStart.get(), ChkAutoEnhance());
    const std::string pic =
        GFunction::GetRewardPicName(UI_EqEnhance_Auto_cpp::kStoneReward, GetEnStoneIdx(mEqData.rareVal) + 1, false);
    for (const auto& img : mImgAutoStone)
        if (img) img->setSpriteName(pic);
    const std::uint32_t held = GetEnStoneNum(mEqData.rareVal);
    // The same comparison as in ChkAutoEnhance, so the cost turns red exactly when stones are what
    // holds the start back.
    const bool short_ = held < static_cast<std::uint32_t>(std::max(mAutoEnTargetCount, 0));
    if (mLblAutoCost)
        mLblAutoCost->setText((short_ ? u"[FF151E]" : u"[FFFFFF]") + UI_EqEnhance_Auto_cpp::Num(mAutoEnTargetCount));
    if (mLblAutoHave) mLblAutoHave->setText(UI_EqEnhance_Auto_cpp::Num(held));
}

void UI_EqEnhance::SetAutoInfo() {
    if (!mLblInfo1) return;
    mLblInfo1->setText(GFunction::GetFormatCommStr(EquipTexts::AutoProgress, mAutoEnCount, mAutoEnTargetLv,
                                                   mAutoEnTargetCount - mAutoEnCount));
}

void UI_EqEnhance::BtnAutoStart(engine::SceneObject*) {
    // Both are set before the first step: the check reads the count, and a failed check clears
    // mIsAutoEn through CancelAuto, which a later assignment would undo.
    mAutoEnCount = 0;
    mIsAutoEn = true;
    if (DoAutoEnhance()) {
        UI_EqEnhance_Auto_cpp::MoveTo(mGAutoInfo, IN_POS);
        SetAutoInfo();
        EnableBtn(mBtnAuto.get(), false);
    }
    UI_EqEnhance_Auto_cpp::MoveTo(mGrpAuto, OUT_POS);
}

bool UI_EqEnhance::DoAutoEnhance() {
    if (!ChkNextAutoEnhance()) {
        CancelAuto();
        return false;
    }
    // Counted on sending, whatever the outcome. With a target of 10 the eleventh call finds 10 and
    // ends the run.
    ++mAutoEnCount;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    // The toggle is read anew for each step, so a change applies from the next one on.
    SendStep(mTglAutoBlessUse && mTglAutoBlessUse->value(), true);
    SetAutoInfo();
    return true;
}

bool UI_EqEnhance::ChkNextAutoEnhance() {
    // Without a piece the run ends silently; the other stops below are explained in a box.
    if (mEqData.eqID == 0) return false;
    // Whether to stop is kept apart from the words: a reason whose text is missing must still end the run.
    std::u16string reasons;
    bool stop = false;
    // Reasons are collected instead of stopping at the first, so one box can name coins, stones
    // and count together. The separator goes in only between two texts that aren't empty.
    const auto add = [&reasons, &stop](const std::u16string& reason) {
        stop = true;
        if (!reasons.empty() && !reason.empty()) reasons += u"、";
        reasons += reason;
    };
    const std::int32_t level = mEqData.enLevel;
    if (level > 9 || level >= mAutoEnTargetLv) add(GFunction::GetFormatCommStr(EquipTexts::AutoReachedLevel, level));
    if (GData::mRoleData.gameCoin < GetNeedCoin(mEqData.rareVal, level))
        add(GFunction::GetCommStr(EquipTexts::AutoCoinsShort));
    const std::int32_t stone = GetEnStoneIdx(mEqData.rareVal);
    if (GetEnStoneNum(mEqData.rareVal) == 0)
        add(GFunction::GetFormatCommStr(EquipTexts::AutoStonesShort,
                                        GFunction::GetRewardName(UI_EqEnhance_Auto_cpp::kStoneReward, stone + 1, 0)));
    // An empty ticket stock ends the run only where a ticket would be used, from level 7 with the
    // toggle on.
    if (level >= kBlessFrom && mTglAutoBlessUse && mTglAutoBlessUse->value() &&
        GData::mRoleData.ticket_EqEnhanceBless == 0)
        add(GFunction::GetCommStr(EquipTexts::AutoTicketsShort));
    if (mAutoEnCount >= mAutoEnTargetCount) add(GFunction::GetCommStr(EquipTexts::AutoCountDone));
    if (!stop) return true;
    UI_EqEnhance_Auto_cpp::ShowRunEnded(mAutoEnCount, reasons);
    return false;
}

// Called from within SetUI, this clears the flag before the buttons are worked out there, so they
// can light up again.
void UI_EqEnhance::CancelAuto() {
    mIsAutoEn = false;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    UI_EqEnhance_Auto_cpp::MoveTo(mGAutoInfo, OUT_POS);
}

void UI_EqEnhance::BtnStopAutoEnhance(engine::SceneObject*) {
    // A step already sent is not called back. Its reply still plays and refreshes the page, but
    // SetUI then finds the flag cleared and sends no more.
    mIsAutoEn = false;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    UI_EqEnhance_Auto_cpp::ShowRunEnded(mAutoEnCount, GFunction::GetCommStr(EquipTexts::AutoStopped));
    UI_EqEnhance_Auto_cpp::MoveTo(mGAutoInfo, OUT_POS);
}

void UI_EqEnhance::TglAutoBlessValChange() {
    if (mMirroring || !mTglAutoBlessUse) return;
    const bool on = mTglAutoBlessUse->value();
    if (on && !UI_MsgBox::ExistAndVisible()) UI_MsgBox::ShowOk(EquipTexts::AutoBlessNote);
    // Guards the copy in the other direction, so TglBlessValChange doesn't answer it.
    mMirroring = true;
    if (mTglBlessUse) mTglBlessUse->setValue(on);
    mMirroring = false;
}
