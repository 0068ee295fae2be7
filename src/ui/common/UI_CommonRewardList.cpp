/*
 * Fills a tabbed reward screen from a list of groups that the caller hands over.
 * OpenCommonRewardList stores the groups, and showing the screen then leads through OnShow to
 * LayoutTabs and OpenGroup. A tab click comes back to OpenGroup through ClickedTopButton. The rows
 * form a pool that grows to the longest group opened so far, and ClearRows empties it on closing
 * or destruction.
 */
#include "ui/common/UI_CommonRewardList.h"

#include "app/ComponentUtil.h"
#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"

#include <string>
#include <utility>

using engine::Label;
using engine::SceneObject;
using engine::Sprite;

void UI_CommonRewardList::OpenCommonRewardList(std::int32_t startIdx, std::vector<TCommRewardGrp> rewardGrp) {
    // Both members have to be set before Show, because OnShow lays out the tabs and opens the
    // first group from them.
    mStartIdx = startIdx;
    mRewardGrpAry = std::move(rewardGrp);
    Show(true);
}

void UI_CommonRewardList::CloseUI() {
    ClearRows();
    CloseAndDestroy();
}

void UI_CommonRewardList::OnLoadComplete() {
    for (std::size_t i = 0; i < TAB_COUNT; ++i) {
        // Layout names count from 1 and indexes from 0: for i = 0 the object "B01" is found and
        // renamed "0", which ClickedTopButton later parses. The lookup by layout name therefore
        // has to come before the renaming.
        SceneObject* tab = FindInLayout("BtnGrp/B0" + std::to_string(i + 1));
        mTopBtn[i] = tab;
        if (!tab) continue;
        tab->setName(std::to_string(i));
        AddBtnEvent(tab, "ClickedTopButton", 0);
    }
    mObjInfo = FindInLayout("Grp_Info");
    mInfoLabel = FindInLayout<Label>("Grp_Info/L_Text");
    mObjInfoTower = FindInLayout("G_TowerInfo");
    mInfoTowerLabel = FindInLayout<Label>("G_TowerInfo/L_Text");
    mRewardObj = FindInLayout("ClippingGrp/Grp");
    // The template itself stays hidden; it serves as the source of the row copies and as the
    // position of row 0.
    if (SceneObject* rowTemplate = mRewardObj.get()) rowTemplate->setActive(false);
    mRewardScrollBar = FindInLayout<engine::ScrollBar>("SlideBar");
}

void UI_CommonRewardList::OnShow(bool isShow) {
    if (!isShow) return;
    LayoutTabs();
    OpenGroup(mStartIdx);
}

void UI_CommonRewardList::onDestroy() {
    ClearRows();
    for (auto& tab : mTopBtn) tab = nullptr;
    UISingleton<UI_CommonRewardList>::onDestroy();
}

// Packs the tabs from left to right, with x as the right edge of the last tab placed. Each tab is
// positioned by its centre: with a caption 100 wide, w is 186, x moves from -333 to -147 and the
// first tab sits at -240. Tabs without a group are hidden and take up no space.
void UI_CommonRewardList::LayoutTabs() {
    float x = BTN_START_X_POS;
    for (std::size_t i = 0; i < TAB_COUNT; ++i) {
        SceneObject* tab = mTopBtn[i].get();
        if (!tab) continue;
        if (i >= mRewardGrpAry.size()) {
            tab->setActive(false);
            continue;
        }
        Label* caption = ComponentUtil::GetChildComponentByName<Label>(tab, "L1");
        float w = BTN_EXTRA_WIDTH;
        if (caption) {
            // The text has to be set before the width is read, as the width depends on the
            // caption.
            caption->setText(mRewardGrpAry[i].btnName);
            w += static_cast<float>(caption->width());
        }
        x += w;
        engine::Vec3 p = tab->transform().localPosition();
        p.x = x - w / 2.0f;
        tab->transform().setLocalPosition(p);
        tab->setActive(true);
    }
}

void UI_CommonRewardList::ClickedTopButton(SceneObject* obj) {
    if (!obj) return;
    const std::int32_t idx = StringUtil::ToInt(obj->name());
    if (idx < 0 || static_cast<std::size_t>(idx) >= mRewardGrpAry.size()) return;
    OpenGroup(idx);
}

std::u16string UI_CommonRewardList::ValueText(const TCommReward& reward) {
    std::u16string text = engine::text::toString(reward.getValue);
    // Values 5 and 10 give "5~10"; 5 and 5, or 5 and 0, give just "5".
    if (reward.getValue2 >= 1 && reward.getValue2 != reward.getValue)
        text += u"~" + engine::text::toString(reward.getValue2);
    return text;
}

void UI_CommonRewardList::OpenGroup(std::int32_t idx) {
    // An index out of range or equal to the open group changes nothing. mNowIdx starts at -1, so
    // the first valid index always gets through.
    if (idx < 0 || static_cast<std::size_t>(idx) >= mRewardGrpAry.size() || idx == mNowIdx) return;
    mNowIdx = idx;
    for (std::size_t i = 0; i < TAB_COUNT; ++i) {
        SceneObject* tab = mTopBtn[i].get();
        if (!tab) continue;
        SelTab(tab->getComponent<Sprite>(), ComponentUtil::GetChildComponentByName<Label>(tab, "L1"),
               static_cast<std::int32_t>(i) == idx);
    }
    const TCommRewardGrp& grp = mRewardGrpAry[static_cast<std::size_t>(idx)];
    if (SceneObject* info = mObjInfo.get()) info->setActive(!grp.isTower);
    if (SceneObject* tower = mObjInfoTower.get()) tower->setActive(grp.isTower);
    if (Label* label = (grp.isTower ? mInfoTowerLabel : mInfoLabel).get()) label->setText(grp.infoText);

    // Hide the whole pool first, so that rows left from a longer group don't stay visible; the
    // loop below switches on just the rows it fills.
    for (const auto& row : mRewardObjList)
        if (SceneObject* obj = row.get()) obj->setActive(false);
    SceneObject* rowTemplate = mRewardObj.get();
    if (!rowTemplate) return;
    const engine::Vec3 base = rowTemplate->transform().localPosition();
    SceneObject* parent = rowTemplate->parent();
    for (std::size_t i = 0; i < grp.rewardList.size(); ++i) {
        const TCommReward& reward = grp.rewardList[i];
        // Copies are made only past the end of the pool: with 3 rows pooled and 5 rewards, i = 3
        // and i = 4 each add one.
        if (mRewardObjList.size() < i + 1) {
            SceneObject* copy = engine::scene::instantiate(*rowTemplate, parent, false);
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            mRewardObjList.emplace_back(copy);
        }
        SceneObject* row = mRewardObjList[i].get();
        if (!row) continue;
        // Rows go downwards from the template's position, so row 2 lies 350 below it.
        row->transform().setLocalPosition({base.x, base.y - ROW_PITCH * static_cast<float>(i), base.z});
        if (Label* title = ComponentUtil::GetChildComponentByName<Label>(row, "L_Top")) {
            title->setText(engine::text::format(grp.rewardTitleFormat, ValueText(reward)));
            if (Sprite* star = ComponentUtil::GetChildComponentByName<Sprite>(row, "S_Star"))
                star->setAlpha(grp.isTower ? 1.0f : 0.0f);
        }
        if (SceneObject* widget = SceneObjectUtil::FindChildSceneObjectByName(row, "RewardObject"))
            GFunction::SetReward(widget, reward.commonItem, true, false, true, false, false);
        if (SceneObject* got = SceneObjectUtil::FindChildSceneObjectByName(row, "Get")) got->setActive(reward.isGet);
        // Needed for new copies as well as pooled rows, since the template they are copied from is
        // inactive.
        row->setActive(true);
    }
    if (engine::ScrollBar* bar = mRewardScrollBar.get()) bar->setValue(0.0f);
}

// Runs from both CloseUI and onDestroy. Emptying the list makes a second call do nothing; the
// template isn't in the list and isn't destroyed here.
void UI_CommonRewardList::ClearRows() {
    for (const auto& row : mRewardObjList)
        if (SceneObject* obj = row.get()) engine::scene::destroy(obj);
    mRewardObjList.clear();
}

// The handler is bound by its name as a string in OnLoadComplete, so a renaming has to change both
// places.
ENGINE_METHODS(UI_CommonRewardList, ClickedTopButton)
