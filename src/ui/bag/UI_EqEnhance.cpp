/*
 * Runs the manual side of equipment enhancement: it loads the chosen piece, draws its card, costs
 * and beads, and sends one step at a time. SetUI is the centre: it copies the piece into mEqData,
 * which the price, stone and request code then read, so it must run before them. A click locks the
 * page and sends; the reply reaches ReceiveEqEnhance, which plays the outcome and schedules SetUI
 * to redraw and unlock. While mIsAutoEn is set, that same SetUI sends the next step of the run
 * instead of unlocking.
 */
#include "ui/bag/UI_EqEnhance.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_BackGround.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <string>

namespace UI_EqEnhance_cpp {

// Played for a step that changed nothing as well as for one that lost a level.
constexpr std::int32_t kSoundFail = 401;
constexpr std::int32_t kSoundSuccess = 407;
// Reward kind handed to GetRewardPicName together with a stone number counted from 1.
constexpr std::int32_t kStoneReward = 34;
// Seconds between an outcome and the SetUI that hides its effect; in an automatic run this also
// spaces the steps.
constexpr float kRefreshDelay = 1.0f;

void MoveTo(const engine::Ref<engine::SceneObject>& obj, const engine::Vec3& pos) {
    if (obj) obj->transform().setLocalPosition(pos);
}
std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

void PlaySound(std::int32_t id) {
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(id);
}

}  // namespace UI_EqEnhance_cpp

void UI_EqEnhance::TEffItem::PlayEff() const {
    if (!itemObj) return;
    // Switching the effect off and on restarts the tweens of its picture from their beginning.
    itemObj->setActive(false);
    itemObj->setActive(true);
}

void UI_EqEnhance::TEffItem::Hide() const { kit::SetShown(itemObj, false); }

// ---- the rules ----

void UI_EqEnhance::SetEquip(std::int32_t wpIdx, std::int32_t arIdx) {
    // At most one index is set afterwards, and a weapon wins: (5, 9) keeps weapon 5 and drops the
    // armour, (-1, 9) keeps armour 9, and (-1, -1) clears both through the else branch.
    if (wpIdx == -1 && arIdx != -1) {
        mArmorIdx = arIdx;
        mWeaponIdx = -1;
    } else {
        mWeaponIdx = wpIdx;
        mArmorIdx = -1;
    }
}

std::uint32_t UI_EqEnhance::GetNeedCoin(std::int32_t rareVal, std::int32_t enLv) {
    if (rareVal < 1) return 0;
    // The table holds ten prices per rarity, one for each starting level 0 to 9: rarity 3 at level
    // 4 reads 3 * 10 - 10 + 4 = 24. Level 10 would land on the first price of the next rarity, so
    // ChkEnhance turns that level away before it asks for a price.
    const std::int32_t i = rareVal * 10 - 10 + enLv;
    if (!GFunction::ChkIdxInAyRange(i, GData::mEqEnhancePriceAy)) return 0;
    return GData::mEqEnhancePriceAy[static_cast<std::size_t>(i)];
}

// Rarities 5 and 6 share the third stone, and rarities outside 3 to 6 fall back to the first. The
// result counts from 0 to index the role's stone array; picture and name lookups add 1 to it.
std::int32_t UI_EqEnhance::GetEnStoneIdx(std::int32_t rareVal) {
    switch (rareVal) {
        case 3: return 0;
        case 4: return 1;
        case 5:
        case 6: return 2;
        default: return 0;
    }
}

// The rarity is taken from mEqData, so the answer belongs to the piece that the last SetUI loaded.
std::uint32_t UI_EqEnhance::GetEnStoneNum(std::int32_t) const {
    const auto idx = static_cast<std::size_t>(GetEnStoneIdx(mEqData.rareVal));
    return GData::mRoleData.Equip_Enhance_Stone[idx];
}

TEquipData UI_EqEnhance::ChosenEquip() {
    TEquipData eq;
    if (mWeaponIdx != -1) {
        const TWeaponData wp = GFunction::FindWeaponByIndex(mWeaponIdx);
        // The record found counts only if it carries the index asked for. Otherwise eq stays
        // empty, and its eqID of 0 is what the rest of the page tests for "nothing chosen".
        if (wp.Index == mWeaponIdx) eq.SetData(wp);
    } else if (mArmorIdx != -1) {
        const TArmorData ar = GFunction::FindEquipmentByIndex(mArmorIdx);
        if (ar.Index == mArmorIdx) eq.SetData(ar);
    }
    return eq;
}

// With chkMoney false this covers just the piece, its level and the stones, which is enough to
// decide whether the buttons are lit. With true it also asks for blessing tickets and coins, and
// is meant for the moment of a click.
bool UI_EqEnhance::ChkEnhance(bool chkMoney) {
    if (mEqData.eqID == 0) return false;
    if (mEqData.enLevel > 9) return false;
    if (GetEnStoneNum(mEqData.rareVal) == 0) return false;
    if (!chkMoney) return true;
    // Tickets matter only from level 7 and with the toggle on; at level 6 a ticked toggle costs
    // nothing and blocks nothing.
    if (mEqData.enLevel >= kBlessFrom && BlessOn() && !GFunction::IsEquipBlessPotionEnough()) return false;
    const std::uint32_t price = GetNeedCoin(mEqData.rareVal, mEqData.enLevel);
    // Zero means the table has no such step, not that the step is free.
    if (price == 0) return false;
    // The callback lets the coin check release the page lock, and looks the page up again because
    // it may have been destroyed by then.
    return GFunction::IsCoinEnough(price, [] {
        if (IsExist()) Inst()->CancelLock();
    });
}

// The order of the pushes and the casted widths form the layout of the request, so neither can
// change on its own. The level sent is the one aimed at: a piece at 6 sends 7 with a blessing byte
// of 0, while a piece at 7 sends 8 and may set the byte to 1.
std::shared_ptr<PacketData> UI_EqEnhance::BuildEnhanceRequest(const TEquipData& eq, bool bless) {
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(eq.bagType));
    request->Push(static_cast<std::uint8_t>(eq.bagIdx));
    request->Push(static_cast<std::uint8_t>(eq.itemIdx));
    request->Push(static_cast<std::uint16_t>(eq.eqID));
    request->Push(static_cast<std::uint8_t>(eq.enLevel + 1));
    request->Push(GetNeedCoin(eq.rareVal, eq.enLevel));
    request->Push(static_cast<std::uint8_t>(eq.enLevel >= kBlessFrom && bless ? 1 : 0));
    return request;
}

// ---- the reply ----

void UI_EqEnhance::ReceiveEqEnhance(const TEqEnhanceOutcome& out) {
    // No effect plays and no refresh is scheduled here. SetUI waits for the box's callback, and
    // because mIsAutoEn is left alone, a running automatic enhance goes on from there.
    if (out.result == EEqGrowthResult::Refused) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(u"May the light embrace you.",
                                         [](const std::vector<std::int32_t>&) {
                                             if (UI_EqEnhance::IsExist()) UI_EqEnhance::Inst()->SetUI();
                                         },
                                         {});
        return;
    }
    // Zero and negative changes share the sound and the delayed refresh and differ only in the
    // effect. The other two effects are hidden each time, so an earlier outcome can't stay on
    // screen beside the new one.
    if (out.change < 1) {
        mEffSucess.Hide();
        if (out.change < 0) {
            mEffNoChange.Hide();
            mEffFail.PlayEff();
            mLastShownOutcome = -1;
        } else {
            mEffNoChange.PlayEff();
            mEffFail.Hide();
            mLastShownOutcome = 0;
        }
        // Dropping a pending refresh first keeps a single SetUI scheduled. Two of them during an
        // automatic run would each send a step.
        cancelInvoke("SetUI");
        invoke("SetUI", UI_EqEnhance_cpp::kRefreshDelay);
        UI_EqEnhance_cpp::PlaySound(UI_EqEnhance_cpp::kSoundFail);
        return;
    }
    mEffSucess.PlayEff();
    mEffNoChange.Hide();
    mEffFail.Hide();
    mLastShownOutcome = 1;
    cancelInvoke("SetUI");
    invoke("SetUI", UI_EqEnhance_cpp::kRefreshDelay);
    // The same thresholds as the bead slots in SetUI: the first slot opens at level 6 from rarity
    // 3, the second at level 10 from rarity 4. A rarity 3 piece that reaches 10 unlocks nothing,
    // as its second slot is hidden. The level is compared for equality, so a piece that fell to 5
    // and climbs back to 6 plays the unlock again.
    if (out.rareVal >= 3) {
        if (out.newLevel == 6) UnlockBead(0);
        if (out.newLevel == kMaxLevel && out.rareVal >= 4) UnlockBead(1);
    }
    UI_EqEnhance_cpp::PlaySound(UI_EqEnhance_cpp::kSoundSuccess);
}

void UI_EqEnhance::UnlockBead(std::size_t slot) {
    const TBeadItem& bead = mBeadItemAy[slot];
    // Off and on again restarts the effect even if it is still active from an earlier unlock.
    if (bead.effLock) {
        bead.effLock->setActive(false);
        bead.effLock->setActive(true);
    }
    // The lock picture vanishes together with the effect instead of a second later, when SetUI
    // would work out the same alpha from the new level.
    kit::SetAlpha(bead.imgLock, 0.0f);
}

// ---- layout and cycle ----

void UI_EqEnhance::OnLoadComplete() {
    // Widgets are found by name below a given parent. Names such as G_Cost, L_Cost, S_Stone and
    // B_Choice occur in several groups, so the parent passed in decides which one is meant.
    engine::SceneObject* root = LayoutRoot();
    mBtnOk = FindUnder(root, "B_Ok");
    mBtnAuto = FindUnder(root, "B_Auto");
    mBtnGoForg = FindUnder(root, "B_GoForg");
    engine::SceneObject* info = FindUnder(root, "G_EquipInfo");
    mGInfo = FindUnder(info, "G_Info");
    mLblEnMax = FindUnder<engine::Label>(mGInfo.get(), "L_EnMax");
    mLblValueText = FindUnder<engine::Label>(mGInfo.get(), "L_ValueText");
    mLblValue = FindUnder<engine::Label>(mGInfo.get(), "L_Value");
    mLblAddValue = FindUnder<engine::Label>(mGInfo.get(), "L_AddValue");
    mLblHint = FindUnder(info, "L_Hint");
    mAddIcon = FindUnder(info, "S_AddIcon");
    mCard = FindUnder(info, "G_Equip");
    mLblEqName = FindUnder<engine::Label>(root, "L_EqName");
    engine::SceneObject* beads = FindUnder(root, "G_Bead");
    for (std::size_t i = 0; i < mBeadItemAy.size(); ++i) {
        engine::SceneObject* slot = FindUnder(beads, "G_Bead_" + std::to_string(i));
        mBeadItemAy[i].gObj = slot;
        mBeadItemAy[i].imgBead = FindUnder<engine::Sprite>(slot, "S_Bead");
        mBeadItemAy[i].imgLock = FindUnder<engine::Sprite>(slot, "S_Lock");
        mBeadItemAy[i].effLock = FindUnder(slot, "EF_G_Bead");
        kit::SetShown(mBeadItemAy[i].effLock, false);
    }
    mMoneyInfo = FindUnder(root, "G_MoneyInfo");
    mStoneInfo = FindUnder(root, "G_StoneInfo");
    mLblCoinCost = FindUnder<engine::Label>(FindUnder(mMoneyInfo.get(), "G_Cost"), "L_Cost");
    mLblCoinHave = FindUnder<engine::Label>(FindUnder(mMoneyInfo.get(), "G_Have"), "L_Have");
    engine::SceneObject* stoneCost = FindUnder(mStoneInfo.get(), "G_Cost");
    engine::SceneObject* stoneHave = FindUnder(mStoneInfo.get(), "G_Have");
    mLblStoneCost = FindUnder<engine::Label>(stoneCost, "L_Cost");
    mLblStoneHave = FindUnder<engine::Label>(stoneHave, "L_Have");
    mImgStone = {FindUnder<engine::Sprite>(stoneCost, "S_Stone"), FindUnder<engine::Sprite>(stoneHave, "S_Stone")};
    mLockLiquid = FindUnder(root, "G_LockLiquid");
    // The toggle object is tested first because getComponent is called directly on it; a layout
    // without it leaves the Ref empty, and BlessOn then answers false.
    if (engine::SceneObject* toggle = FindUnder(mLockLiquid.get(), "B_Choice"))
        mTglBlessUse = toggle->getComponent<engine::Toggle>();
    mLblBlessNum = FindUnder<engine::Label>(mLockLiquid.get(), "L_Num");
    mEffSucess.itemObj = FindUnder(root, "EF_Success");
    mEffNoChange.itemObj = FindUnder(root, "EF_Fail");
    mEffFail.itemObj = FindUnder(root, "EF_Hopeless");

    mGrpAuto = FindUnder(root, "Grp_Auto");
    if (engine::SceneObject* toggle = FindUnder(mGrpAuto.get(), "B_Choice"))
        mTglAutoBlessUse = toggle->getComponent<engine::Toggle>();
    mLblEnCount = FindUnder<engine::Label>(mGrpAuto.get(), "L_EnCount");
    mLblLvTarget = FindUnder<engine::Label>(mGrpAuto.get(), "L_LvTarget");
    engine::SceneObject* autoCost = FindUnder(mGrpAuto.get(), "G_Cost");
    engine::SceneObject* autoHave = FindUnder(mGrpAuto.get(), "G_Have");
    mLblAutoCost = FindUnder<engine::Label>(autoCost, "L_Cost");
    mLblAutoHave = FindUnder<engine::Label>(autoHave, "L_Have");
    mImgAutoStone = {FindUnder<engine::Sprite>(autoCost, "S_Stone"), FindUnder<engine::Sprite>(autoHave, "S_Stone")};
    mBtnStart = FindUnder(mGrpAuto.get(), "B_Start");
    mGAutoInfo = FindUnder(root, "G_AutoInfo");
    mLblInfo1 = FindUnder<engine::Label>(mGAutoInfo.get(), "L_Info1");
    // Both automatic panels are parked 800 units to the side instead of being deactivated; opening
    // and closing them just changes their position.
    UI_EqEnhance_cpp::MoveTo(mGrpAuto, OUT_POS);
    UI_EqEnhance_cpp::MoveTo(mGAutoInfo, OUT_POS);

    AddBtnEvent(mBtnOk.get(), "BtnOkClick", 0);
    AddBtnEvent(FindUnder(info, "B_EqSel"), "BtnEqSelClick", 0);
    AddBtnEvent(FindUnder(root, "B_Help"), "BtnHelpClick", 0);
    AddBtnEvent(mBtnGoForg.get(), "BtnGoForgClick", 0);
    AddBtnEvent(mBtnAuto.get(), "BtnOpenAuto", 0);
    AddBtnEvent(FindUnder(mGrpAuto.get(), "B_Cancel"), "BtnAutoCancel", 0);
    AddBtnEvent(mBtnStart.get(), "BtnAutoStart", 0);
    AddBtnEvent(FindUnder(mGAutoInfo.get(), "B_Stop"), "BtnStopAutoEnhance", 0);
    // The handlers below keep this Ref and ask it for the page on every call, so an event that
    // arrives after the page is gone is dropped.
    const engine::Ref<UI_EqEnhance> self(this);
    struct Held {
        const char* name;
        const char* tap;
        void (UI_EqEnhance::*hold)(engine::SceneObject*, int);
    };
    // Each row ties a button to its tap handler, given by name, and to its hold handler, given as
    // a member pointer. A button absent from the layout is skipped without affecting the others.
    for (const Held& h : {Held{"B_CountAdd", "ClickCountAdd", &UI_EqEnhance::LongClickCountAdd},
                          Held{"B_CountDec", "ClickCountDec", &UI_EqEnhance::LongClickCountDec},
                          Held{"B_LvAdd", "ClickLvAdd", &UI_EqEnhance::LongClickLvAdd},
                          Held{"B_LvDec", "ClickLvDec", &UI_EqEnhance::LongClickLvDec}}) {
        engine::SceneObject* button = FindUnder(mGrpAuto.get(), h.name);
        if (!button) continue;
        AddBtnEvent(button, h.tap, 0);
        Com_LongClick* hold = G_EventLongClick::Get(*button);
        hold->SetErrorValue(10);
        hold->onLongClick_Continued = [self, fn = h.hold](engine::SceneObject* obj, int n) {
            if (UI_EqEnhance* live = self.get()) (live->*fn)(obj, n);
        };
    }
    if (mTglBlessUse)
        mTglBlessUse->onChange.add([self] {
            if (UI_EqEnhance* live = self.get()) live->TglBlessValChange();
        });
    if (mTglAutoBlessUse)
        mTglAutoBlessUse->onChange.add([self] {
            if (UI_EqEnhance* live = self.get()) live->TglAutoBlessValChange();
        });
    // Comes last because it writes into the widgets looked up above.
    SetUI();
}

void UI_EqEnhance::OnShow(bool isShow) {
    if (!isShow) {
        if (UI_BackGround::IsExist()) UI_BackGround::Inst()->Show(false);
        return;
    }
    UI_BackGround::Inst()->OpenBg(0, 0);
    UI_NoviceTeaching::CheckFirstTimeTeachCompletion(210);
}

// ---- the refresh ----

void UI_EqEnhance::SetUI() {
    // Read afresh from the bag on each refresh, so a level changed by a reply, or a piece that has
    // left the bag, shows up here. It has to precede DoAutoEnhance, which judges and sends
    // whatever mEqData holds.
    mEqData = ChosenEquip();
    // During a run the refresh is what drives the next step, and the screen stays locked between
    // steps. Without a run this is where the lock taken by BtnOkClick ends.
    if (mIsAutoEn)
        DoAutoEnhance();
    else if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->ScreenLock(false);
    mEffSucess.Hide();
    mEffNoChange.Hide();
    mEffFail.Hide();

    const bool chosen = mEqData.eqID != 0;
    if (chosen) {
        if (mCard) GFunction::SetCard(mCard.get(), mEqData);
        kit::SetText(mLblValue, UI_EqEnhance_cpp::Num(mEqData.initBaseVal));
        kit::SetText(mLblAddValue, u"+" + UI_EqEnhance_cpp::Num(GFunction::GetEquipLevelUpAddVal(
                                              mEqData.powerUpGrowKind, static_cast<std::uint16_t>(mEqData.initBaseVal),
                                              static_cast<std::uint8_t>(mEqData.enLevel))));
        const bool weapon = mEqData.bagType == static_cast<std::int32_t>(EBagType::Weapon);
        kit::SetText(mLblValueText, GFunction::GetUIStr(weapon ? BagTexts::UiWeaponValue : BagTexts::UiArmorValue));
        kit::SetText(mLblEqName, mEqData.EqName() + u" ＋" + UI_EqEnhance_cpp::Num(mEqData.enLevel));
        kit::SetShown(mAddIcon, false);
        kit::SetShown(mLblHint, false);
        kit::SetShown(mGInfo, true);
        // Draws one slot: a bead value of 0 makes the bead picture transparent, and the lock shows
        // while the level is below unlockAt. At level 5 the first slot is locked, at 6 it is open.
        const auto showBead = [&](std::size_t slot, bool shown, std::uint16_t bead, std::int32_t unlockAt) {
            const TBeadItem& item = mBeadItemAy[slot];
            kit::SetShown(item.gObj, shown);
            if (!shown) return;
            kit::SetAlpha(item.imgBead, bead != 0 ? 1.0f : 0.0f);
            kit::SetAlpha(item.imgLock, mEqData.enLevel < unlockAt ? 1.0f : 0.0f);
        };
        showBead(0, mEqData.rareVal >= 3, mEqData.reformData[0], 6);
        showBead(1, mEqData.rareVal >= 4, mEqData.reformData[4], kMaxLevel);
        // At level 10 there is no further step, so costs and enhance buttons give way to the
        // forging button, which appears only if the forging table has this piece's eqID.
        if (mEqData.enLevel > 9) {
            const bool forgeable = GData::mForgingBaseWpDic.count(static_cast<std::uint16_t>(mEqData.eqID)) != 0;
            kit::SetText(mLblEnMax,
                         GFunction::GetCommStr(forgeable ? EquipTexts::EnhanceForgeable : EquipTexts::EnhanceTopLevel));
            kit::SetShown(mBtnOk, false);
            kit::SetShown(mBtnAuto, false);
            kit::SetShown(mMoneyInfo, false);
            kit::SetShown(mStoneInfo, false);
            kit::SetShown(mBtnGoForg, forgeable);
        } else {
            kit::SetText(mLblEnMax, u"");
            kit::SetShown(mBtnOk, true);
            kit::SetShown(mBtnAuto, true);
            kit::SetShown(mMoneyInfo, true);
            kit::SetShown(mStoneInfo, true);
            kit::SetShown(mBtnGoForg, false);
        }
    } else {
        // Forgets an index whose piece was not found, so that IsEmpty tells the truth and later
        // refreshes don't look for it again.
        mWeaponIdx = -1;
        mArmorIdx = -1;
        kit::SetShown(mAddIcon, true);
        kit::SetShown(mLblHint, true);
        kit::SetShown(mGInfo, false);
        kit::SetText(mLblEqName, u"");
        kit::SetShown(mBeadItemAy[0].gObj, false);
        kit::SetShown(mBeadItemAy[1].gObj, false);
        kit::SetShown(mBtnGoForg, false);
        if (mCard) GFunction::SetCardEmpty(mCard.get());
        kit::SetShown(mMoneyInfo, false);
        kit::SetShown(mStoneInfo, false);
        kit::SetShown(mBtnOk, false);
        kit::SetShown(mBtnAuto, false);
    }
    // True for levels 7, 8 and 9, the only starting levels whose step can use a ticket.
    const bool blessing = mEqData.enLevel >= kBlessFrom && mEqData.enLevel <= 9;
    UI_EqEnhance_cpp::MoveTo(mLockLiquid, blessing ? LIQUID_IN_POS : LIQUID_OUT_POS);
    kit::SetText(mLblCoinCost, UI_EqEnhance_cpp::Num(GetNeedCoin(mEqData.rareVal, mEqData.enLevel)));
    kit::SetText(mLblCoinHave, UI_EqEnhance_cpp::Num(GData::mRoleData.gameCoin));
    kit::SetText(mLblStoneCost, chosen ? u"1" : u"0");
    kit::SetText(mLblStoneHave, UI_EqEnhance_cpp::Num(GetEnStoneNum(mEqData.rareVal)));
    const std::string stonePic =
        GFunction::GetRewardPicName(UI_EqEnhance_cpp::kStoneReward, GetEnStoneIdx(mEqData.rareVal) + 1, false);
    for (const auto& img : mImgStone)
        if (img) img->setSpriteName(stonePic);
    kit::SetText(mLblBlessNum, UI_EqEnhance_cpp::Num(GData::mRoleData.ticket_EqEnhanceBless));
    // Evaluated after DoAutoEnhance, which may have ended the run and cleared mIsAutoEn; the
    // buttons then light up in this same refresh. Coins and tickets are left out, so a shortage of
    // them is met on the click, not by a dark button.
    const bool enable = ChkEnhance(false) && !mIsAutoEn;
    EnableBtn(mBtnOk.get(), enable);
    EnableBtn(mBtnAuto.get(), enable);
}

// ---- buttons ----

void UI_EqEnhance::CancelLock() {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    EnableBtn(mBtnOk.get(), true);
    EnableBtn(mBtnAuto.get(), true);
}

void UI_EqEnhance::SendStep(bool bless, bool automatic) {
    if (mEqData.eqID == 0) return;
    std::shared_ptr<PacketData> request = BuildEnhanceRequest(mEqData, bless);
    const engine::Ref<UI_EqEnhance> self(this);
    // The callback picks the undo that fits the sender: an automatic step ends the whole run, a
    // manual one just frees the page.
    GFunction::SendAndWait(request, kMain, kSubEnhance, true, [self, automatic] {
        UI_EqEnhance* live = self.get();
        if (!live) return;
        if (automatic)
            live->CancelAuto();
        else
            live->CancelLock();
    });
}

void UI_EqEnhance::BtnOkClick(engine::SceneObject*) {
    // Checked before anything is locked, so a refused click leaves the page as it was.
    if (!ChkEnhance(true)) return;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    EnableBtn(mBtnOk.get(), false);
    EnableBtn(mBtnAuto.get(), false);
    // The coins or the stones may have gone while the page locked.
    if (!ChkEnhance(true)) {
        CancelLock();
        return;
    }
    // The lock stays on after this. It is released by the SetUI that follows the reply, or by the
    // callback in SendStep.
    SendStep(BlessOn(), false);
}

void UI_EqEnhance::BtnEqSelClick(engine::SceneObject*) {
    UI_Bag2::Static_BagHighReset(E_BagKind::EquipmentBag_Atk);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_EQUIP,
        [] { UI_Bag2::Inst()->Value_Equip_Select(mWeaponIdx, mArmorIdx, UI_Bag2::E_BagState::EqEnhance); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_EqEnhance::BtnHelpClick(engine::SceneObject*) { UI_Help::OpenAvgHelp(10, 1002); }

// Keeps both toggles equal, because manual steps read this one and automatic steps read the other.
// The note appears only on switching on, and not over a message box that is already visible.
void UI_EqEnhance::TglBlessValChange() {
    if (mMirroring || !mTglBlessUse) return;
    const bool on = mTglBlessUse->value();
    if (on && !UI_MsgBox::ExistAndVisible()) UI_MsgBox::ShowOk(EquipTexts::BlessNote);
    // Set just around setValue, so TglAutoBlessValChange returns at once instead of showing its
    // own note and copying the value back.
    mMirroring = true;
    if (mTglAutoBlessUse) mTglAutoBlessUse->setValue(on);
    mMirroring = false;
}

// A weapon at its top level that the forging table knows goes on to forging as the base weapon.
void UI_EqEnhance::BtnGoForgClick(engine::SceneObject*) {
    // With armour chosen mWeaponIdx is -1 and the click does nothing.
    if (mWeaponIdx != -1) UI_EqForging::OpenOnWeapon(mWeaponIdx);
}

// These are the methods that AddBtnEvent and invoke refer to by string, SetUI among them for the
// delayed refresh. The toggle handlers are bound through lambdas and need no entry.
ENGINE_METHODS(UI_EqEnhance, SetUI, BtnGoForgClick, BtnOkClick, BtnEqSelClick, BtnHelpClick, BtnOpenAuto, BtnAutoCancel,
               BtnAutoStart, BtnStopAutoEnhance, ClickCountAdd, ClickCountDec, ClickLvAdd, ClickLvDec)
