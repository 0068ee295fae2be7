/*
 * Shows the login streak, the points gained and the login rewards of the player's rank, while the
 * bar climbs from the old state in GPrestigeLogin to the present one in GData::mRoleData. InitUI
 * fills the window and starts the climb, update advances it, and the view's callbacks draw through
 * DrawBar and SetBadge. mIsTween is set until the climb's end callback, and OK does nothing until
 * then.
 */
#include "ui/event/UI_PrestigeLoginNew.h"

#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/event/UI_PrestigeLvUpNew.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"

namespace UI_PrestigeLoginNew_cpp {
// Hands ResetStatics over during static initialisation, so the window's own code need not do it.
const StaticsReset kStaticsReset(&UI_PrestigeLoginNew::ResetStatics);
}

void UI_PrestigeLoginNew::ResetStatics() { GPrestigeLogin::Reset(); }

void UI_PrestigeLoginNew::OnLoadComplete() {
    engine::SceneObject* top = FindInLayout("Grp1");
    mRankSprite = FindUnder<engine::Sprite>(top, "Icon");
    engine::SceneObject* exp = FindUnder(top, "PrestigeExp");
    mExpBar = FindUnder<engine::Sprite>(exp, "ExpBar");
    mExpLabel = FindUnder<engine::Label>(exp, "Text");
    mContinueLabel = FindInLayout<engine::Label>("L_Text");
    mRankUpObj = FindInLayout("EF_RankUp");
    engine::SceneObject* rewards = FindInLayout("Grp2");
    mTitleLabel = FindUnder<engine::Label>(rewards, "L1");
    mRewardObj = FindUnder(FindUnder(rewards, "RewardParent"), "RewardObj");
    // The effect waits for the first rank-up step, and the template serves only as the source of
    // the clones.
    if (engine::SceneObject* effect = mRankUpObj.get()) effect->setActive(false);
    if (engine::SceneObject* templ = mRewardObj.get()) templ->setActive(false);
    BindClick(FindInLayout("B_Ok"), &UI_PrestigeLoginNew::ClickedOk);
}

void UI_PrestigeLoginNew::OnShow(bool isShow) {
    if (isShow) InitUI();
}

void UI_PrestigeLoginNew::onDestroy() {
    // The clones are destroyed before the base class runs its own teardown.
    UI_PrestigeClimb::DestroyAll(mRewardObjList);
    UISingleton<UI_PrestigeLoginNew>::onDestroy();
}

void UI_PrestigeLoginNew::SetBadge(std::uint8_t rank) {
    if (engine::Sprite* badge = mRankSprite.get())
        badge->setSpriteName(engine::text::toUtf8(GFunction::GetVipSpriteName(rank)));
}

void UI_PrestigeLoginNew::DrawBar(float fill, std::uint32_t count, std::uint8_t rank) {
    if (engine::Sprite* bar = mExpBar.get()) bar->setFillAmount(fill);
    if (engine::Label* label = mExpLabel.get()) {
        // The top rank has no number to reach, so a fixed text takes its place. Elsewhere 50
        // points in a rank of 200 read as 50/200.
        const std::u16string whole = UI_PrestigeClimb::IsTopRank(rank)
                                         ? GTexts::GetCommStr(SystemTexts::VipTop)
                                         : engine::text::format(u"{0}", UI_PrestigeClimb::UpVal(rank));
        label->setText(engine::text::format(u"{0}/", count) + whole);
    }
}

void UI_PrestigeLoginNew::InitUI() {
    GPrestigeLogin::SetOpened();
    const std::uint8_t nowRank = GData::mRoleData.vipRank;
    SetBadge(GPrestigeLogin::OldRank());
    // The old rank and points are drawn first, so what is seen before the first update matches the
    // start of the climb.
    const float startFill = UI_PrestigeClimb::Fill(GPrestigeLogin::OldRank(), GPrestigeLogin::OldPoint());
    DrawBar(startFill, GPrestigeLogin::OldPoint(), GPrestigeLogin::OldRank());
    if (engine::Label* label = mContinueLabel.get())
        label->setText(GTexts::GetFormatCommStr(
            EventTexts::VipLoginStreak, GPrestigeLogin::ContinueDay(),
            UI_PrestigeClimb::GainedPoints(GPrestigeLogin::OldRank(), GPrestigeLogin::OldPoint())));
    if (engine::SceneObject* effect = mRankUpObj.get()) effect->setActive(false);
    if (engine::Label* title = mTitleLabel.get())
        title->setText(GTexts::GetFormatCommStr(EventTexts::VipLoginRewards, nowRank));
    // InitUI runs on every show, and without this a second show would lay new clones over the old
    // ones.
    UI_PrestigeClimb::DestroyAll(mRewardObjList);
    // The rewards belong to the present rank from the start, even while the badge still shows the
    // old one.
    const TVipLogin login = GFunction::GetVipLoginData(nowRank);
    UI_PrestigeClimb::LayoutRewardRow(mRewardObj.get(), login.itemData, true, false, false, false, true,
                                      mRewardObjList);
    // Blocks OK for the whole climb. Even with no rank gained there is one step of TWEEN_TIME; a
    // rise of two ranks takes three steps, about 3 seconds.
    mIsTween = true;
    // Each callback tests this reference when it runs, so a call after the window has gone does
    // nothing.
    engine::Ref<UI_PrestigeLoginNew> self(this);
    UI_PrestigeClimb::View view;
    view.draw = [self](float fill, std::uint32_t count, std::uint8_t rank) {
        if (UI_PrestigeLoginNew* s = self.get()) s->DrawBar(fill, count, rank);
    };
    view.rankUp = [self](std::uint8_t next) {
        UI_PrestigeLoginNew* s = self.get();
        if (!s) return;
        s->SetBadge(next);
        // Redraws at once, because the climb draws the new rank only at its next update; the full
        // bar of the old rank would otherwise stand beside the new badge until then.
        s->DrawBar(UI_PrestigeClimb::IsTopRank(next) ? 1.0f : 0.0f, 0, next);
        if (engine::SceneObject* effect = s->mRankUpObj.get()) {
            // Switching off and on again restarts an effect that is still active from the rank
            // before.
            effect->setActive(false);
            effect->setActive(true);
        }
    };
    view.end = [self] {
        UI_PrestigeLoginNew* s = self.get();
        if (!s) return;
        const std::uint8_t rank = GData::mRoleData.vipRank;
        s->SetBadge(rank);
        s->DrawBar(UI_PrestigeClimb::Fill(rank, GData::mRoleData.vipPoint), GData::mRoleData.vipPoint, rank);
        s->mIsTween = false;
    };
    mClimb.Start(view, GPrestigeLogin::OldRank(), GPrestigeLogin::OldPoint(), startFill);
}

void UI_PrestigeLoginNew::update() {
    // The bar runs on real time, as the windows' tweens do: a paused or slowed game clock does not hold the chain.
    if (mClimb.Running()) mClimb.Update(engine::clock().unscaledDelta());
}

void UI_PrestigeLoginNew::ClickedOk(engine::SceneObject*) {
    LogAction("ClickedOk");
    if (mIsTween) return;
    // Compares with the rank before the login, so a rise from 3 to 5 opens one rank-up window, for
    // rank 5, and none for rank 4. The reward check then waits for that window's OK; without a
    // rise it runs directly.
    if (GPrestigeLogin::OldRank() < GData::mRoleData.vipRank)
        UI_PrestigeLvUpNew::OpenUI(GData::mRoleData.vipRank, [] { GFunction::CheckLoginReward(); });
    else
        GFunction::CheckLoginReward();
    CloseAndDestroy();
}
