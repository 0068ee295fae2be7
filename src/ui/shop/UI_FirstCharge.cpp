/*
 * Shows either the whole four-by-four reward table or, once the bonus can be claimed, just the
 * tier the player has reached. ReceiveRewardList stores the reply and then shows the dialog, and
 * SetUI picks the view and fills it from the stored rewards. The button sends the claim or offers
 * the way to the store, and ReceiveGetReward reports the outcome. GData::mFirstChargeRank, counted
 * from 1, selects the tier both for the view and for the claim message.
 */
#include "ui/shop/UI_FirstCharge.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/common/Com_TextMove.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_Store.h"

#include <memory>

namespace UI_FirstCharge_cpp {

// Returns the object's text mover, adding one if needed. moveKind applies only to a mover added
// here; one already on the object keeps its own setting.
Com_TextMove* MoverOf(engine::SceneObject* obj, int moveKind) {
    if (!obj) return nullptr;
    Com_TextMove* mover = obj->getComponent<Com_TextMove>();
    if (!mover) {
        mover = obj->addComponent<Com_TextMove>();
        mover->mMoveKind = moveKind;
    }
    return mover;
}

}  // namespace UI_FirstCharge_cpp

void UI_FirstCharge::OnLoadComplete() {
    BindClick(FindInLayout("B_Close"), &UI_FirstCharge::BtnCloseClick);
    BindClick(FindInLayout("Flame2/B_Get"), &UI_FirstCharge::BtnGetRewardClick);
    mFlame1 = FindInLayout("Flame1");
    mFlame2 = FindInLayout("Flame2");
    if (Com_TextMove* message = UI_FirstCharge_cpp::MoverOf(FindInLayout("MessagePanel/L_Message"), 0))
        message->SetText(GFunction::GetCommStr(ShopTexts::FirstChargeMessage));
    // The layout numbers the slots row by row from 1: row 2, column 1 is G_Reward10. The table
    // uses 1 to 16, and the claim slots below go on from 17.
    for (std::size_t r = 0; r < REWARD_NUM; ++r)
        for (std::size_t c = 0; c < REWARD_NUM; ++c)
            mRewardObjAy[r][c] = FindInLayout("Flame1/G_Reward" + std::to_string(1 + REWARD_NUM * r + c));
    for (std::size_t i = 0; i < REWARD_NUM; ++i)
        mAvilableRewardObjAy[i] = FindInLayout("Flame2/G_Reward" + std::to_string(17 + i));
    // The role name is player text, so its markup is escaped before it goes into a label.
    if (engine::Label* name = FindInLayout<engine::Label>("L_PlayerName"))
        name->setText(GFunction::GetFormatCommStr(ShopTexts::FirstChargePlayerName,
                                                  GFunction::EscapeMarkup(GData::mRoleData.roleName)));
    mLblPlayerNum = FindInLayout<engine::Label>("L_PlayerNum");
    mLblBroadcom = UI_FirstCharge_cpp::MoverOf(FindInLayout("BroadcomPanel/L_Broadcom"), 1);
}

// Hiding drops the broadcast text; ReceiveRewardList builds it afresh before the next showing.
void UI_FirstCharge::OnShow(bool isShow) {
    if (isShow)
        SetUI();
    else
        mBroadcastStr.clear();
}

// Before the layout is loaded there are no widgets to fill, so the call is only logged.
void UI_FirstCharge::Refresh() {
    LogAction("Refresh");
    if (IsLoaded()) SetUI();
}

void UI_FirstCharge::update() {
    // Uses unscaled time, so the button's lock lasts equally long whatever the game speed.
    if (mClickTime > 0.0f) mClickTime -= engine::clock().unscaledDelta();
}

// An itemKind of 0 marks an empty place and hides its slot. Slots are reused between fills, so a
// filled one must be turned on again.
void UI_FirstCharge::FillSlot(engine::SceneObject* slot, const TCommItemData& item) {
    if (!slot) return;
    if (item.itemKind == 0) {
        slot->setActive(false);
        return;
    }
    GFunction::SetReward(slot, item, false, false, false, true, false);
    slot->setActive(true);
}

void UI_FirstCharge::SetUI() {
    if (GFunction::ChkCanGetFirstChargeBonus()) {
        const std::uint8_t rank = GData::mFirstChargeRank;
        // A rank outside 1 to 4 names no tier: the claim slots stay as they are.
        if (rank >= 1 && rank <= REWARD_NUM)
            for (std::size_t i = 0; i < REWARD_NUM; ++i)
                FillSlot(mAvilableRewardObjAy[i].get(), mRewardDataAy[rank - 1u][i]);
        if (engine::SceneObject* f = mFlame2.get()) f->setActive(true);
        if (engine::SceneObject* f = mFlame1.get()) f->setActive(false);
    } else {
        // The top row shows tier 4, the bottom row tier 1.
        for (std::size_t r = 0; r < REWARD_NUM; ++r)
            for (std::size_t c = 0; c < REWARD_NUM; ++c)
                FillSlot(mRewardObjAy[r][c].get(), mRewardDataAy[REWARD_NUM - 1 - r][c]);
        if (engine::SceneObject* f = mFlame1.get()) f->setActive(true);
        if (engine::SceneObject* f = mFlame2.get()) f->setActive(false);
    }
    if (engine::Label* l = mLblPlayerNum.get())
        l->setText(GFunction::GetFormatCommStr(ShopTexts::FirstChargePlayerCount, mBuyerCount));
    if (Com_TextMove* b = mLblBroadcom.get()) b->SetText(mBroadcastStr);
}

// The lock is set before the two cases part, so a quick second tap neither claims twice nor opens
// the question twice.
void UI_FirstCharge::BtnGetRewardClick(engine::SceneObject*) {
    if (mClickTime > 0.0f) return;
    mClickTime = CLICK_INTERVAL;
    if (GFunction::ChkCanGetFirstChargeBonus()) {
        if (GFunction::IsWaitServer()) return;
        // The packet is sent with no fields filled in, so the request itself names no tier.
        GFunction::SendAndWait(std::make_shared<PacketData>(), 14, 8, true);
        return;
    }
    UI_MsgBox::Inst()->WayOn().ShowTwoBtnMsg(ShopTexts::FirstChargeToStore,
                                             [](const std::vector<std::int32_t>&) {
                                                 UI_Store::OpenStore(EEntryType::Crystal, nullptr);
                                                 CloseAndDestroy();
                                             },
                                             nullptr, true, {});
}

void UI_FirstCharge::BtnCloseClick(engine::SceneObject*) { CloseAndDestroy(); }

// Any result but 0 is a refusal and leaves the dialog open. On success the message lists the
// tier's items, one to a line, above the claimed text, and confirming it closes the dialog.
void UI_FirstCharge::ReceiveGetReward(std::uint8_t result) {
    if (result != 0) {
        UI_MsgBox::ShowOk(CommonTexts::ClaimRefused);
        return;
    }
    std::u16string text;
    const std::uint8_t rank = GData::mFirstChargeRank;
    if (rank >= 1 && rank <= REWARD_NUM)
        for (const TCommItemData& item : mRewardDataAy[rank - 1u])
            if (item.itemKind != 0) text += GFunction::GetRewardNameNum(item, 2) + u"\n";
    text += GFunction::GetCommStr(CommonTexts::Claimed);
    UI_MsgBox::Inst()->ShowOneBtnMsg(text, [](const std::vector<std::int32_t>&) { CloseAndDestroy(); }, {});
    // The home screen is updated only when it is on view, without waiting for the message to be
    // confirmed.
    if (UI_Home::ExistAndVisible()) {
        UI_Home::Inst()->UpdateFirstCharge();
        UI_Home::Inst()->UpdateRightIconPosition();
    }
}

// Takes the list by value, so it can trim the tiers and move them out without touching the
// caller's data.
void UI_FirstCharge::ReceiveRewardList(TFirstChargeList list) {
    // The screen has room for four tiers of four; what lies beyond is left out.
    std::vector<std::vector<TCommItemData>>& tiers = list.tiers;
    for (std::vector<TCommItemData>& tier : tiers)
        if (tier.size() > REWARD_NUM) tier.resize(REWARD_NUM);
    if (tiers.size() > REWARD_NUM) tiers.resize(REWARD_NUM);
    const std::int32_t buyers = list.buyers;
    const auto& names = list.names;
    // This copy has to come before the tiers are moved into mRewardTiers below.
    for (std::size_t t = 0; t < tiers.size(); ++t)
        for (std::size_t i = 0; i < tiers[t].size(); ++i) mRewardDataAy[t][i] = tiers[t][i];
    mRewardTiers = std::move(tiers);
    mBuyerCount = buyers;
    mBroadcastStr.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The escaped form goes into both the name cache and the broadcast line.
        const std::u16string name = GFunction::EscapeMarkup(names[i].second);
        GFunction::SetPlayerNameToCache(names[i].first, name);
        // The break goes before each name but the first, so three names give three lines and no
        // empty one at the end.
        if (i != 0) mBroadcastStr += u'\n';
        mBroadcastStr += GFunction::GetFormatCommStr(ShopTexts::FirstChargeBroadcast, name);
    }
    // Comes last, since showing the dialog makes SetUI read everything stored above.
    Show(true);
}

ENGINE_METHODS(UI_FirstCharge, BtnGetRewardClick, BtnCloseClick)
