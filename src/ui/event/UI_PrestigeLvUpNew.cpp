/*
 * Shows the badge, title and rank-up rewards of one rank and runs the caller's end action on OK.
 * OpenUI stores the rank and the action before Show, because OnShow draws from the stored rank.
 */
#include "ui/event/UI_PrestigeLvUpNew.h"

#include "data/GTexts.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "ui/event/UI_PrestigeClimb.h"
#include "ui/kit/WidgetFind.h"

#include <utility>

void UI_PrestigeLvUpNew::OpenUI(std::uint8_t vipVal, std::function<void()> endFunc) {
    UI_PrestigeLvUpNew* window = Inst();
    window->mVipRank = vipVal;
    window->mEndFunc = std::move(endFunc);
    window->Show(true);
}

void UI_PrestigeLvUpNew::OnLoadComplete() {
    engine::SceneObject* top = FindInLayout("Grp1");
    mIconSprite = FindUnder<engine::Sprite>(top, "Icon");
    mTitleLabel = FindUnder<engine::Label>(top, "L1");
    mRewardObj = FindUnder(FindUnder(top, "RewardParent"), "RewardObj");
    if (engine::SceneObject* templ = mRewardObj.get()) templ->setActive(false);
    BindClick(FindInLayout("B_Ok"), &UI_PrestigeLvUpNew::ClickedOk);
}

void UI_PrestigeLvUpNew::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::Sprite* badge = mIconSprite.get())
        badge->setSpriteName(engine::text::toUtf8(GFunction::GetVipSpriteName(mVipRank)));
    if (engine::Label* title = mTitleLabel.get())
        title->setText(GTexts::GetFormatCommStr(EventTexts::VipRankReached, mVipRank));
    // Clears the clones of an earlier show, since LayoutRewardRow only adds to the list.
    UI_PrestigeClimb::DestroyAll(mRewardObjList);
    const TVip row = GFunction::GetVipData(mVipRank);
    UI_PrestigeClimb::LayoutRewardRow(mRewardObj.get(), row.itemData, true, false, false, false, true, mRewardObjList);
}

void UI_PrestigeLvUpNew::onDestroy() {
    UI_PrestigeClimb::DestroyAll(mRewardObjList);
    UISingleton<UI_PrestigeLvUpNew>::onDestroy();
}

void UI_PrestigeLvUpNew::ClickedOk(engine::SceneObject*) {
    // The action leaves the member before it runs, so a second click cannot run it again.
    std::function<void()> action = std::exchange(mEndFunc, nullptr);
    // Calling an empty std::function throws, so this test is what lets a caller pass no action.
    if (action) action();
    CloseAndDestroy();
}
