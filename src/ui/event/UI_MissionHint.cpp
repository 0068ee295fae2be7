/*
 * Plays queued mission titles one after another on two banners that swap roles at each step.
 * AddMissionHint puts an id in the queue and shows the screen when Add returns true; OnShow then
 * runs ShowMissionHint, which re-arms itself by timer until the queue is empty. The queue and the
 * running flag live in GMissionHints, while the index of the current banner belongs to the
 * instance.
 */
#include "ui/event/UI_MissionHint.h"

#include "engine/runtime/Engine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TweenComponents.h"
#include "present/AudioSys.h"
#include "rules/GMissionMgr.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"

#include <string>

namespace UI_MissionHint_cpp {
const StaticsReset kStaticsReset(&UI_MissionHint::ResetStatics);
}

void UI_MissionHint::ResetStatics() { GMissionHints::Reset(); }

void UI_MissionHint::AddMissionHint(std::uint16_t missionID) {
    if (GMissionHints::Add(missionID)) Inst()->Show(true);
}

void UI_MissionHint::OnLoadComplete() {
    for (std::size_t i = 0; i < mTweenItemAy.size(); ++i) {
        // The layout counts its banners from 1, so index 0 binds "Hint1" and index 1 binds
        // "Hint2".
        engine::SceneObject* banner = FindUnder(LayoutRoot(), "Hint" + std::to_string(i + 1));
        TweenItem& item = mTweenItemAy[i];
        item.objTrans = banner;
        item.mTP = ComponentOf<engine::TweenPosition>(banner);
        item.lblMTitle = FindUnder<engine::Label>(banner, "L_Text");
        item.mPanel = ComponentOf<engine::Panel>(banner);
    }
}

void UI_MissionHint::OnShow(bool isShow) {
    if (isShow) {
        ShowMissionHint();
        return;
    }
    cancelInvoke();
    mMissionHintList.clear();
    // The steps stop here: without this the flag stays set and no later mission would bring the banner back.
    mIsShowMissionHint = false;
}

void UI_MissionHint::ShowMissionHint() {
    TweenItem& leaving = mTweenItemAy[static_cast<std::size_t>(mNowShowIdx)];
    if (engine::Panel* panel = leaving.mPanel.get()) panel->setSortingOrder(kLeavingOrder);
    if (engine::TweenPosition* tween = leaving.mTP.get()) tween->playReverse();
    if (mMissionHintList.empty()) {
        mIsShowMissionHint = false;
        return;
    }
    mIsShowMissionHint = true;
    mNowShowIdx = mNowShowIdx == 0 ? 1 : 0;
    TweenItem& entering = mTweenItemAy[static_cast<std::size_t>(mNowShowIdx)];
    if (engine::Panel* panel = entering.mPanel.get()) panel->setSortingOrder(kEnteringOrder);
    if (engine::Label* title = entering.lblMTitle.get())
        title->setText(GMissionMgr::GetMissionTitle(mMissionHintList.front()));
    if (engine::TweenPosition* tween = entering.mTP.get()) tween->playForward();
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(kHintSound);
    mMissionHintList.erase(mMissionHintList.begin());
    // The timer is armed even after the last title is taken, because that extra step is what
    // slides the final banner out and clears the flag. Two titles enter at 0 and 3 seconds, and
    // the step at 6 seconds finds the queue empty.
    invokeAfter(SHOW_SEC, [this] { ShowMissionHint(); });
}
