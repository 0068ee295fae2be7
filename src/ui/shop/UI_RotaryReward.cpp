// The roulette's prize list: one title per prize rank and the event's prizes under it.

#include "ui/shop/UI_RotaryReward.h"

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/RotarySlots.h"

namespace UI_RotaryReward_cpp {

// Copies a template under the same parent and repeats its scale and rotation. The position is left
// to the caller, and the result is null when the template is missing or cannot be copied.
engine::SceneObject* CopyOf(engine::SceneObject* templ) {
    if (!templ) return nullptr;
    engine::SceneObject* copy = engine::scene::instantiate(*templ, templ->parent());
    if (!copy) return nullptr;
    copy->transform().setLocalScale(templ->transform().localScale());
    copy->transform().setLocalRotation(templ->transform().localRotation());
    return copy;
}

}  // namespace UI_RotaryReward_cpp

UI_RotaryReward::TitleLook UI_RotaryReward::TitleOf(std::uint8_t groupID) {
    switch (groupID) {
        case 1: return {"UIw_52a", 92};
        case 2: return {"UIw_52b", 92};
        case 3: return {"UIw_52c", 92};
        case 4: return {"UIw_52d", 92};
        case 5: return {"UIw_52e", 172};
        default: return {"", 92};
    }
}

void UI_RotaryReward::OnLoadComplete() {
    mListRoot = FindInLayout("List");
    mScrollView = FindInLayout("List/Panel");
    mTitleTemplate = FindInLayout("List/Panel/Title");
    mRewardTemplate = FindInLayout("List/Panel/Reward");
    engine::SceneObject* title2 = FindInLayout("List/Panel/Title2");
    engine::SceneObject* reward2 = FindInLayout("List/Panel/Reward2");
    engine::SceneObject* title = mTitleTemplate.get();
    engine::SceneObject* reward = mRewardTemplate.get();
    // The layout's sample rows serve as a ruler: the distances between them become the steps of
    // the list. A title at y 0 with rewards at -100 and -220 gives a first step of -100 and a
    // prize step of -120. They must be measured before the second samples are destroyed below.
    if (title) mPanelStart = title->transform().localPosition();
    if (title && reward) mGapTitleToReward = reward->transform().localPosition() - title->transform().localPosition();
    if (reward && reward2)
        mGapRewardToReward = reward2->transform().localPosition() - reward->transform().localPosition();
    if (title) title->setActive(false);
    if (reward) reward->setActive(false);
    for (engine::SceneObject* o : {title2, reward2})
        if (o) engine::scene::destroy(o);

    const TRotaryData event = GFunction::GetRotaryData(mEventId);
    // Without a known event the list is hidden and no row is built, but the templates are already
    // out of sight.
    if (mEventId == 0 || event.eventId == 0) {
        if (engine::SceneObject* root = mListRoot.get()) root->setActive(false);
        return;
    }
    mCurrentPosition = mPanelStart;
    mFirstTitle = true;
    // A normalized event has its prizes in group 5 alone; other events use groups 1 to 4, added in
    // that order because each group is placed below the one before.
    if (RotarySlots::IsNormalized(mEventId)) {
        SetPrize(static_cast<std::uint8_t>(EGroupType::NormalizedPrize));
    } else {
        for (std::uint8_t g = 1; g <= 4; ++g) SetPrize(g);
    }
    if (engine::SceneObject* panel = mScrollView.get())
        if (engine::ScrollView* view = panel->getComponent<engine::ScrollView>()) {
            // Done after the rows are placed, since the scroll range depends on them; the list
            // then starts at its top.
            view->updateScrollbars(true);
            view->setDragAmount(0.0f, 0.0f, false);
            view->setDragAmount(0.0f, 0.0f, true);
        }
}

void UI_RotaryReward::onDestroy() {
    mRows.clear();
    UISingleton<UI_RotaryReward>::onDestroy();
}

// Adds one group below what is already listed, moving mCurrentPosition down as it goes. A group
// absent from the table adds nothing, while one that exists without prizes for this event still
// gets its title.
void UI_RotaryReward::SetPrize(std::uint8_t groupID) {
    using UI_RotaryReward_cpp::CopyOf;
    const auto group = GData::mRotaryItemDic.find(groupID);
    if (group == GData::mRotaryItemDic.end()) return;
    // These point into the static table, so the table must not change while the rows are being
    // built.
    std::vector<const TRotaryItemData*> prizes;
    for (const auto& [id, row] : group->second)
        if (row.eventId == mEventId) prizes.push_back(&row);

    // Each title stands one prize step below the previous group's last prize, so that groups do not pile up at
    // the top of the list.
    const engine::Vec3 titleAt = mFirstTitle ? mPanelStart : mCurrentPosition + mGapRewardToReward;
    mFirstTitle = false;
    // With steps of -100 and -120 from y 0, a first group of two prizes has its title at 0 and
    // prizes at -100 and -220; the next title stands at -340 and its first prize at -440.
    mCurrentPosition = titleAt;
    if (engine::SceneObject* title = CopyOf(mTitleTemplate.get())) {
        if (engine::Sprite* outline = FindUnder<engine::Sprite>(title, "S_Outline")) {
            const TitleLook look = TitleOf(groupID);
            outline->setSpriteName(look.sprite);
            outline->setWidth(look.width);
        }
        title->transform().setLocalPosition(titleAt);
        title->setActive(true);
        mRows.push_back({true, groupID, 0, titleAt, title});
    }
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        // The position moves on before the copy is tried, so a failed copy leaves a gap and the
        // rows after it keep their places.
        mCurrentPosition = mCurrentPosition + (i == 0 ? mGapTitleToReward : mGapRewardToReward);
        engine::SceneObject* copy = CopyOf(mRewardTemplate.get());
        if (!copy) continue;
        GFunction::SetReward(copy, prizes[i]->itemData, true, false, true, false, false);
        copy->transform().setLocalPosition(mCurrentPosition);
        copy->setActive(true);
        // The dividing line is hidden under the last prize of the group, where nothing follows it.
        if (engine::SceneObject* line = FindUnder(copy, "Line")) line->setActive(i + 1 < prizes.size());
        mRows.push_back({false, groupID, prizes[i]->itemId, mCurrentPosition, copy});
    }
}
