/*
 * Runs the points window at the end of an event stage: the stage flow stores the point kind and
 * the points, the shown window counts its labels up, and the OK button leads through the rewards
 * to the close. OK stays hidden until the total has finished counting. The rewards are worked out
 * on show from the stored points and played later by a frame task, one UI_Reward window after
 * another. The normal close, a load error and destruction all set mStepIsFinish, so the polling
 * stage is released on each of these paths.
 */
#include "ui/event/UI_PointFinish.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "ui/frame/UI_Reward.h"
#include "ui/kit/WidgetFind.h"

#include <cmath>
#include <memory>

namespace UI_PointFinish_cpp {

std::u16string PointText(std::int32_t textId, std::int32_t points) {
    return GFunction::GetCommStr(textId) + engine::text::format(u"{0}", points) + UI_PointFinish::POINT_STR;
}

// A label counted up from 0 to `end` over `seconds`, linearly, in whole points; done runs when it arrives.
void CountUp(engine::Ref<engine::Label> label, std::int32_t textId, std::int32_t end, float seconds,
             std::function<void()> done) {
    if (engine::Label* l = label.get()) l->setText(PointText(textId, 0));
    // The running value is shared on the heap because the getter and the setter both outlive this
    // call.
    auto shown = std::make_shared<float>(0.0f);
    engine::tween::to([shown] { return *shown; },
                      [shown, label, textId](float v) {
                          *shown = v;
                          // Floor shows only points fully reached: a value of 12.9 reads as 12.
                          if (engine::Label* l = label.get())
                              l->setText(PointText(textId, static_cast<std::int32_t>(std::floor(v))));
                      },
                      static_cast<float>(end), seconds)
        .from(0.0f)
        .ease(engine::tween::Ease::Linear)
        .target(label)
        .onComplete([label, textId, end, done = std::move(done)] {
            // Writes the exact end: a float holds every whole number only up to 16,777,216, so the
            // last floored step could differ from it.
            if (engine::Label* l = label.get()) l->setText(PointText(textId, end));
            if (done) done();
        });
}

}  // namespace UI_PointFinish_cpp

void UI_PointFinish::SetShowRewardData(std::int32_t ptKind) {
    // Must run before the window is shown, because OnShow builds the reward list only with this
    // flag set, and B_PointFinish ignores clicks while it is clear.
    UI_PointFinish* window = Inst();
    window->mPtKind = static_cast<PointKind>(ptKind);
    window->mIsShowGetReward = true;
}

void UI_PointFinish::OpenPointFinish(std::int32_t nowPoint, std::int32_t addPoint) {
    UI_PointFinish* window = Inst();
    window->mNowPoint = nowPoint;
    window->mAddPoint = addPoint;
    // All three values must be in place before Show, since OnShow draws them. With 120 held and 50
    // added the total is 170, which is also the upper bound for GetRewardList.
    window->mTotalPoint = nowPoint + addPoint;
    ++mOpenCount;
    window->Show(true);
}

void UI_PointFinish::OnLoadComplete() {
    // Starts at scale zero, so that OnShow's tween has something to grow from.
    object().transform().setLocalScale({0.0f, 0.0f, 0.0f});
    mNowPtL = FindInLayout<engine::Label>("L1");
    mAddPtL = FindInLayout<engine::Label>("L2");
    mTotalPtL = FindInLayout<engine::Label>("L3");
    mOkBtn = FindInLayout("B_Right");
    BindClick(mOkBtn.get(), &UI_PointFinish::B_PointFinish);
}

// A window that cannot show must not hold the stage's way back for ever.
void UI_PointFinish::OnLoadError() {
    engine::log(engine::LogLevel::Error, "UI_PointFinish", "the points window cannot show; the stage goes on");
    // Does the work of CloseUI without its animation: the updated points are taken over and the
    // stage is released before the window goes.
    GData::mFrontierNowPoint = GData::mFrontierUpdatePoint;
    mStepIsFinish = true;
    CloseAndDestroy();
}

// Taken down before its close ran (a scene change): the stage's way back goes on all the same.
void UI_PointFinish::onDestroy() {
    mStepIsFinish = true;
    UISingleton<UI_PointFinish>::onDestroy();
}

void UI_PointFinish::OnShow(bool isShow) {
    if (!isShow) return;
    if (mIsShowGetReward) GetRewardList();
    engine::tween::localScale(object().transform(), 1.0f, SHOW_SEC)
        .ease(engine::tween::Ease::OutBack)
        .target(engine::Ref<engine::SceneObject>(&object()));
    // The total's count brings the button back after 1.0 s, by which time the shorter 0.7 s count
    // of the added points is due to be over.
    SceneObjectUtil::SetGobjActive(mOkBtn, false);
    if (engine::Label* l = mNowPtL.get()) l->setText(UI_PointFinish_cpp::PointText(EventTexts::PointNow, mNowPoint));
    UI_PointFinish_cpp::CountUp(mAddPtL, EventTexts::PointAdded, mAddPoint, ADD_COUNT_SEC, nullptr);
    // The callback keeps its own reference to the button and not the window's this, so it reads no
    // member of a window that may be gone.
    engine::Ref<engine::SceneObject> ok = mOkBtn;
    UI_PointFinish_cpp::CountUp(mTotalPtL, EventTexts::PointTotal, mTotalPoint, TOTAL_COUNT_SEC,
                                [ok] { SceneObjectUtil::SetGobjActive(ok, true); });
}

void UI_PointFinish::GetRewardList() {
    mRewardList.clear();
    // Another point kind, or points for which the final-reward check holds, leaves the list empty,
    // and OK then closes the window directly.
    if (mPtKind != PointKind::FRONTIER || GFunction::ChkFrontierFinalPointReward(mNowPoint)) return;
    std::int32_t p = mNowPoint;
    // Each threshold found is above the last, so the walk ends within the reward list.
    for (;;) {
        const TFrontierReward next = GFunction::GetFrontierNextPointReward(p);
        // Takes thresholds above p and up to the total, the total included. With 120 before, 170
        // after and thresholds at 100, 150, 170 and 200, it collects 150 and 170 and stops at 200.
        // A row whose threshold is not above p also ends the walk, which would otherwise repeat on
        // the same value.
        if (next.rewardPoint <= p || next.rewardPoint > mTotalPoint) break;
        mRewardList.push_back(GFunction::GetPackageData(next.itemId).item);
        p = next.rewardPoint;
    }
}

void UI_PointFinish::B_PointFinish(engine::SceneObject*) {
    if (!mIsShowGetReward || mIsClosing) return;
    if (mRewardList.empty()) {
        CloseUI();
        return;
    }
    // Hidden while the rewards play, so that another click cannot start a second task over the
    // same index.
    SceneObjectUtil::SetGobjActive(mOkBtn, false);
    mShowRewardIdx = 0;
    FrameTaskManager::StartFrameTaskEx(ShowGetReward(engine::Ref<UI_PointFinish>(this)));
}

FrameTask UI_PointFinish::ShowGetReward(engine::Ref<UI_PointFinish> self) {
    // The task lives across frames, and the window may be destroyed while a reward is up, so the
    // reference is tested after each wait before a member is read.
    while (self && mShowRewardIdx < static_cast<std::int32_t>(mRewardList.size())) {
        UI_Reward::SetReward1(mRewardList[static_cast<std::size_t>(mShowRewardIdx)]);
        UI_Reward::SetReward2(TCommItemData{});
        UI_Reward::Inst()->Show(true);
        // Gives the reward window one frame before its visibility is polled; without it, a window
        // not yet visible would count as already closed.
        co_yield nullptr;
        while (UI_Reward::ExistAndVisible()) co_yield nullptr;
        if (!self) co_return;
        ++mShowRewardIdx;
    }
    if (self) CloseUI();
}

void UI_PointFinish::CloseUI() {
    mIsClosing = true;
    GData::mFrontierNowPoint = GData::mFrontierUpdatePoint;
    engine::tween::localScale(object().transform(), 0.0f, SHOW_SEC)
        .ease(engine::tween::Ease::InOutCirc)
        .target(engine::Ref<engine::SceneObject>(&object()))
        .onComplete([] {
            // The stage is released only when the window has shrunk away, not when the close
            // begins.
            mStepIsFinish = true;
            CloseAndDestroy();
        });
}
