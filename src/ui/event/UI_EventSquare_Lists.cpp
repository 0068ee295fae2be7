// The square's two lists: pooled rows moved and refilled as the panel scrolls, the saved positions, the slides.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "present/TweenUtil.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/frame/UI_MainBottom.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace UI_EventSquare_Lists_cpp {

// Keeps the visible rows in step with a scrolled panel and slides a whole list in or out.
// TrackScroll turns the panel's clip offset into a wanted top entry, and UpdateObjList walks the
// row ring towards it one entry at a time, moving a row from one end to the other and refilling
// it. The banner and stage pages share one set of cursors, so a page has to set them when it
// builds its rows. ListMoveTween is a coroutine that holds the bottom bar's screen lock while it
// runs and calls its callback once the rows are on their way.
constexpr float kSlideFade = 0.5f;
constexpr float kRowMove = 0.3f;
constexpr float kRowDelay = 0.05f;
constexpr float kRowGap = 0.05f;
// Wait after the last row is sent off. With seven rows the callback comes about 7 x 0.05 + 0.2 =
// 0.55 s after the first row starts.
constexpr float kSlideEnd = 0.2f;

engine::SceneObject* CreateObject(engine::SceneObject* sample, engine::SceneObject* parent, int idx, float boxSpacing) {
    if (!sample || !parent) return nullptr;
    engine::SceneObject* obj = engine::scene::instantiate(*sample, parent);
    obj->setName(std::to_string(idx));
    obj->setActive(true);
    // Row 0 sits at y 385 and later rows lie below it: with a spacing of 180, row 1 is at 205 and
    // row 6 at -695. UpdateObjList carries on from these positions by adding or taking one pitch.
    obj->transform().setLocalPosition(
        {0.0f, UI_EventSquare::BANNERLIST_ORI_POSITION_Y - static_cast<float>(idx) * boxSpacing, 0.0f});
    obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    return obj;
}

float LocalY(const engine::Ref<engine::SceneObject>& obj) { return obj ? obj->transform().localPosition().y : 0.0f; }

// Changes y alone, so a row moved by the scroll keeps the x that a slide gave it.
void SetLocalY(const engine::Ref<engine::SceneObject>& obj, float y) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.y = y;
    obj->transform().setLocalPosition(p);
}

bool IsBarShown() { return UI_MainBottom::ExistAndVisible(); }

// Without a visible bar this does nothing. The bar is looked up again on each call, so an unlock
// also works when the bar was shown or hidden since the lock.
void Lock(bool isLock) {
    if (IsBarShown()) UI_MainBottom::Inst()->ScreenLock(isLock);
}

}  // namespace UI_EventSquare_Lists_cpp

// The offset falls as the list scrolls down, hence origin minus current. With origin 0, spacing
// 180 and 12 entries, a clip of -400 gives 2.22 and so step 2; a clip of -2000 gives 11, held to
// 12 - 7 = 5, the last step that still fills seven rows. Pulling past the top gives a negative
// value, held to 0.
int UI_EventSquare::StepOfClip(float oriClip, float clipY, float spacing, int count) {
    if (spacing <= 0.0f) return 0;
    const int step = static_cast<int>(std::trunc((oriClip - clipY) / spacing));
    return std::clamp(step, 0, std::max(0, count - SHOW_BOX_COUNT));
}

void UI_EventSquare::SetBannerListObj() {
    const int n = std::min<int>(SHOW_BOX_COUNT, static_cast<int>(mBannerDataList.size()));
    for (int idx = 0; idx < n; ++idx) {
        engine::SceneObject* obj =
            UI_EventSquare_Lists_cpp::CreateObject(mBannerSample.get(), mBannerParent.get(), idx, BANNER_SPACING);
        if (!obj) break;
        // Rows are appended, so the list has to be empty beforehand for idx to be both the row's
        // place in the pool and its entry.
        mBannerList.emplace_back(obj);
        SetBannerListData(mBannerList.back(), idx, idx);
        BindClick(obj, &UI_EventSquare::B_ClickBanner);
    }
    mNowUpdateListCount = static_cast<int>(mBannerDataList.size());
    mNowUpdatePanel = mBannerPanel;
    if (mBannerPanel) {
        mBannerPanel->object().transform().setLocalPosition(
            {mBannerIdxData.mListPos.x, mBannerIdxData.mListPos.y, 0.0f});
        mBannerPanel->setClipOffset(mBannerIdxData.mPanelOffset);
    }
    mListIdx = mBannerIdxData.listIdx;
    mMoveSpacing = BANNER_SPACING;
}

void UI_EventSquare::TrackScroll() {
    engine::Panel* panel = mNowUpdatePanel.get();
    // Up to seven entries have a row each and nothing needs recycling. Past this test the count is
    // at least eight, which keeps the upper bound of the clamp below at 1 or more.
    if (!panel || mNowUpdateListCount < SHOW_BOX_COUNT + 1) return;
    const float y = panel->clipOffset().y;
    mNowClipOffset = y;
    // An unmoved panel ends here, so a frame without scrolling costs no row work.
    if (y == mChkDragClipOffset) return;
    if (mIsUpdateList) mListIdx = StepOfClip(mOriClipOffset, y, mMoveSpacing, mNowUpdateListCount);
    mChkDragClipOffset = y;
    // Needed for the case where mIsUpdateList is false and mListIdx keeps a value set elsewhere.
    mListIdx = std::clamp(mListIdx, 0, mNowUpdateListCount - SHOW_BOX_COUNT);
    if (mListIdx != mLastListIdx) UpdateObjList(mNowPage);
}

// The rows form a ring: mObjListIdx is the pool index of the topmost row and mNowDataIdx the entry
// it shows. Each step moves one row to the other end and shifts both by one. With the ring at its
// start, one step down puts row 0 under row 6, at -695 - 180 = -875, and fills it with entry 7.
void UI_EventSquare::UpdateObjList(EShowPage setPage) {
    if (mNowUpdateListCount < SHOW_BOX_COUNT) return;
    const bool banners = setPage == EShowPage::BANNER_LIST;
    const int rows = static_cast<int>(banners ? mBannerList.size() : mStageBoxList.size());
    if (rows < SHOW_BOX_COUNT) return;
    const auto rowObj = [&](int i) -> engine::Ref<engine::SceneObject> {
        return banners ? mBannerList[static_cast<std::size_t>(i)].bannerObj
                       : mStageBoxList[static_cast<std::size_t>(i)].stageBox;
    };
    const auto refill = [&](int dataIdx, int objIdx) {
        if (banners)
            SetBannerListData(mBannerList[static_cast<std::size_t>(objIdx)], dataIdx, objIdx);
        else
            SetStageListData(mStageBoxList[static_cast<std::size_t>(objIdx)], dataIdx, objIdx);
    };
    const float pitch = banners ? BANNER_SPACING : STAGE_SPACING;
    const int d = std::abs(mListIdx - mLastListIdx);
    mIsDragUp = mListIdx > mLastListIdx;
    for (int k = 1; k <= d; ++k) {
        // Steps still to do, this one included. In a jump of 20 the first 13 steps just move rows,
        // and the last seven refill, once for each row, so entries passed on the way cost no
        // refill.
        const int left = d - k + 1;
        if (mIsDragUp) {
            if (mNowDataIdx >= mNowUpdateListCount - SHOW_BOX_COUNT) break;
            const int t = mObjListIdx;
            const int last = t == 0 ? SHOW_BOX_COUNT - 1 : t - 1;
            UI_EventSquare_Lists_cpp::SetLocalY(rowObj(t), UI_EventSquare_Lists_cpp::LocalY(rowObj(last)) - pitch);
            mObjListIdx = t + 1 >= SHOW_BOX_COUNT ? 0 : t + 1;
            const int shown = mNowDataIdx + SHOW_BOX_COUNT;
            ++mNowDataIdx;
            if (left <= SHOW_BOX_COUNT) refill(shown, t);
        } else {
            if (mNowDataIdx < 1) break;
            // The bottom row is the one before the top in the ring, wrapping from 0 to 6; it goes
            // one pitch above the top and becomes the new top.
            const int b = mObjListIdx - 1 < 0 ? SHOW_BOX_COUNT - 1 : mObjListIdx - 1;
            UI_EventSquare_Lists_cpp::SetLocalY(rowObj(b),
                                                UI_EventSquare_Lists_cpp::LocalY(rowObj(mObjListIdx)) + pitch);
            mObjListIdx = b;
            --mNowDataIdx;
            if (left <= SHOW_BOX_COUNT) refill(mNowDataIdx, b);
        }
    }
    mLastListIdx = mListIdx;
}

void UI_EventSquare::SaveStageListState(std::uint8_t groupId) {
    TListIndexData* e = ChosenStageState();
    if (!e) return;
    // Works on a copy and writes it back whole, so fields not set here, such as the panel offset's
    // x, keep their saved values.
    TListIndexData state = *e;
    state.mNowIndex = mListIdx;
    if (mStagePanel) {
        state.mPanelOffset.y = mStagePanel->clipOffset().y;
        const engine::Vec3 p = mStagePanel->object().transform().localPosition();
        state.mListPos = {p.x, p.y};
    }
    state.groupId = groupId;
    *e = state;
}

void UI_EventSquare::StartSlide(bool isEnter, std::function<void()> outCallback) {
    FrameTaskManager::StartFrameTaskEx(ListMoveTween(isEnter, std::move(outCallback)),
                                       FrameTaskManager::FrameTaskResNotify{}, this);
}

FrameTask UI_EventSquare::ListMoveTween(bool isEnter, std::function<void()> outCallback) {
    // Lives in the coroutine's frame and is tested after each wait, because the screen may be
    // destroyed while the slide is suspended. The callback is taken by value for the same reason:
    // a reference could outlive what it names.
    const engine::Ref<UI_EventSquare> self(this);
    UI_EventSquare_Lists_cpp::Lock(true);
    const bool banners = mNowPage == EShowPage::BANNER_LIST;
    if (!banners && mNowPage != EShowPage::STAGE_LIST) {
        UI_EventSquare_Lists_cpp::Lock(false);
        co_return;
    }
    engine::ScrollView* view = banners ? mBannerScrollView.get() : mStageScrollView.get();
    engine::Panel* panel = banners ? mBannerPanel.get() : mStagePanel.get();
    // Dragging is off during the slide, so the scroll does not recycle rows that are being moved.
    if (view) view->setEnabled(false);
    std::vector<engine::Ref<engine::SceneObject>> objs;
    if (banners)
        for (const TBanner& b : mBannerList) objs.push_back(b.bannerObj);
    else
        for (const TStageBox& b : mStageBoxList) objs.push_back(b.stageBox);
    std::erase_if(objs, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    // Nothing to move: the lock is freed now, so that an empty page never holds the screen.
    if (objs.empty()) UI_EventSquare_Lists_cpp::Lock(false);
    const float fromX = isEnter ? LIST_TWEEN_OUT_POSITION_X : LIST_TWEEN_ENTER_POSITION_X;
    const float toX = isEnter ? LIST_TWEEN_ENTER_POSITION_X : LIST_TWEEN_OUT_POSITION_X;
    // All rows start from the same side before the first one moves, whatever x they had; y stays
    // as the scroll left it.
    for (const auto& o : objs) {
        engine::Vec3 p = o->transform().localPosition();
        p.x = fromX;
        o->transform().setLocalPosition(p);
    }
    // After scrolling, pool order is no longer screen order. Sorting by height makes the rows
    // leave or arrive from the top down.
    std::stable_sort(objs.begin(), objs.end(), [](const auto& a, const auto& b) {
        return UI_EventSquare_Lists_cpp::LocalY(a) > UI_EventSquare_Lists_cpp::LocalY(b);
    });
    if (panel)
        TweenUtil::FadeAlpha(*panel, isEnter ? 0.0f : 1.0f, isEnter ? 1.0f : 0.0f, UI_EventSquare_Lists_cpp::kSlideFade,
                             isEnter ? engine::tween::Ease::OutCubic : engine::tween::Ease::InQuad, {});
    for (const auto& o : objs) {
        // A row may have been destroyed during an earlier wait of this loop.
        if (!o) continue;
        engine::Vec3 p = o->transform().localPosition();
        p.x = toX;
        TweenUtil::LocalMove(o->transform(), p, UI_EventSquare_Lists_cpp::kRowMove, UI_EventSquare_Lists_cpp::kRowDelay,
                             engine::tween::Ease::OutQuart, {});
        co_yield engine::seconds(UI_EventSquare_Lists_cpp::kRowGap);
        // A screen closed under its slide must not leave the bar's lock held.
        if (!self) {
            UI_EventSquare_Lists_cpp::Lock(false);
            co_return;
        }
    }
    co_yield engine::seconds(UI_EventSquare_Lists_cpp::kSlideEnd);
    if (!self) {
        UI_EventSquare_Lists_cpp::Lock(false);
        co_return;
    }
    if (view) view->setEnabled(true);
    if (outCallback) outCallback();
    UI_EventSquare_Lists_cpp::Lock(false);
}

void UI_EventSquare::ClearBannerList() {
    for (TBanner& row : mBannerList)
        if (row.bannerObj) engine::scene::destroy(row.bannerObj.get());
    mBannerList.clear();
    // Stops TrackScroll from following a panel whose rows are gone.
    if (mNowUpdatePanel == mBannerPanel) mNowUpdatePanel = {};
}

void UI_EventSquare::ClearStageBoxList() {
    for (TStageBox& row : mStageBoxList) {
        // Taken first, because ClearReference empties stageBox along with the other references.
        // That call also stops the row's bonus cycle before its sprite is destroyed.
        engine::SceneObject* obj = row.stageBox.get();
        row.ClearReference();
        if (obj) engine::scene::destroy(obj);
    }
    mStageBoxList.clear();
    // The screen as it stands, never a new one: called from its own destruction, Inst would make a fresh square.
    if (UI_EventSquare* live = mInst.get(); live && live->mNowUpdatePanel == live->mStagePanel)
        live->mNowUpdatePanel = {};
}

// The cells go with the list: a hidden page keeps no objects of a drop view it no longer shows.
void UI_EventSquare::ClearDropItemList() {
    for (TDropItem& cell : mDropItemList)
        if (cell.mObj) engine::scene::destroy(cell.mObj.get());
    // With the list empty, the next ShowDropItem makes its cells afresh and numbers them from 0
    // again.
    mDropItemList.clear();
}
