/*
 * Shows a city's stages as a scrolling list drawn with at most kBoxCount boxes, which are moved
 * and refilled as the list scrolls. The per-frame update turns the panel's clip offset into a row,
 * and UpdateObjList shifts the boxes until they cover it. Reloading the list and entering a stage
 * go through StartSlide, which slides the boxes out and then runs the event it was given. While
 * mListFrameTask is set, taps on the boxes are ignored. The scroll place is saved on the way into
 * a stage and put back when the list is built again.
 */
#include "ui/explore/UI_ExploreList.h"

#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_StageLimit.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/UI_FriendList.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UI_ExploreList_cpp {

constexpr float kBoxSlideSecs = 0.3f;
constexpr float kBoxSlideGap = 0.05f;
constexpr float kFadeSecs = 0.5f;

void SetLocalY(engine::SceneObject& obj, float y) {
    engine::Vec3 p = obj.transform().localPosition();
    p.y = y;
    obj.transform().setLocalPosition(p);
}

// A box carries its stage id as its object name. No box, a name that does not start with a number,
// or a number out of range gives 0, which B_Stage takes as no stage.
std::int32_t StageOfBox(const engine::SceneObject* box) {
    if (!box) return 0;
    try {
        return std::stoi(box->name());
    } catch (...) {
        return 0;
    }
}

}  // namespace UI_ExploreList_cpp

// ---- life cycle ----

void UI_ExploreList::OnLoadComplete() {
    mListObject = FindInLayout("ListObject");
    mListPanel = FindInLayout<engine::Panel>("ListPanel");
    if (engine::Panel* panel = mListPanel.get()) panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    mScrollView = FindInLayout<engine::ScrollView>("ListPanel");
    mBottomObj = FindInLayout("ListPanel/BottomObject");
    mDropItem = FindInLayout("DropItemBox");
    mDropItemSample = FindInLayout("DropItemBox/ItemSample");
    mDropItemListParent = FindInLayout("DropItemBox/ItemList");
    mDropItemCloseBtn = FindInLayout("DropItemBox/CloseBtn");
    // The template stays hidden; SetStageListObj activates each copy it makes of it.
    kit::SetShown(mListObject, false);
    kit::SetShown(mDropItemSample, false);
    kit::SetShown(mDropItem, false);
    BindClick(mDropItemCloseBtn.get(), &UI_ExploreList::B_CloseDropItem);
}

// The order matters: the boxes are made from the entries and laid out from row 0, SetSaveListState
// then sets the remembered row, and UpdateObjList carries the boxes there before they slide in.
void UI_ExploreList::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::Panel* panel = mListPanel.get()) panel->setClipRegion({0.0f, kClipCentreY, kClipWidth, kClipHeight});
    SetExploreList();
    SetStageItemBouns();
    FilterExploreList();
    SetStageListObj();
    SetSaveListState();
    UpdateObjList();
    StartSlide(0, true);
    // The checks run in turn and stop at the first that answers true, so step 220 is tried only
    // when the two before it decline.
    if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 507) && !UI_NoviceTeaching::CheckNovice(202, 202001))
        UI_NoviceTeaching::CheckNovice(220, 220007);
}

// The slide is stopped before the box references go, since its task works on those boxes.
void UI_ExploreList::onDestroy() {
    if (mListFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mListFrameTask);
    mListFrameTask = nullptr;
    ClearReference();
    UISingleton<UI_ExploreList>::onDestroy();
}

void UI_ExploreList::CloseExploreList() {
    if (!IsExist()) return;
    UI_ExploreList& list = *Inst();
    if (list.mListFrameTask) FrameTaskManager::StopCustomFrameTaskEx(list.mListFrameTask);
    list.mListFrameTask = nullptr;
    // The map number is the tens and hundreds digits of the city id: 1234 / 10 is 123, and 123 %
    // 100 gives 23. The result stays below 100, so it fits the byte. It is read while the list
    // still exists.
    if (UI_Map_M::IsExist()) UI_Map_M::Inst()->ReLoadMap(static_cast<std::uint8_t>((list.mCityId / 10) % 100));
    list.ClearReference();
    CloseAndDestroy();
}

void UI_ExploreList::ClearReference() {
    for (TExplorListBox& box : mExplorListBox) box.ClearReference();
    mExplorListBox.clear();
    mDropItemList.clear();
}

// Slides the boxes out with event 1; when they are gone, ListMoveTween calls ResetExploreList,
// which rebuilds the list and slides it in. During the tutorial the list stays as it is.
void UI_ExploreList::ReLoadExploreList() {
    if (GData::mIsNovice) return;
    StartSlide(1, false);
}

// The two requests differ in layout as well as number: an activity city sends its id as 32 bits,
// another city sends a zero byte and then the id as 16 bits. The widths and their order are part
// of the message.
void UI_ExploreList::UpdateList() {
    auto msg = std::make_shared<PacketData>();
    if (GFunction::ChkIsActCity(mCityId)) {
        msg->Push(static_cast<std::int32_t>(mCityId));
        GFunction::SendAndWait(msg, 16, 0, true);
    } else {
        msg->Push(std::uint8_t{0});
        msg->Push(static_cast<std::uint16_t>(mCityId));
        GFunction::SendAndWait(msg, 7, 5, true);
    }
    mBackEvent = 0;
}

void UI_ExploreList::ResetListSaveState() { GExploreListPlace::Reset(); }

// Carries on from B_Stage, which sends a request for an activity stage and does not slide. The
// stage to enter is still in mStageId.
void UI_ExploreList::ReciveActStage() { StartSlide(3, false); }

void UI_ExploreList::ResetExploreList() {
    for (TExplorListBox& box : mExplorListBox) {
        box.StopDoubleEff();
        if (engine::SceneObject* obj = box.stageBox.get()) {
            // The name holds the stage id, so after this a tap that still reaches the old box
            // reads stage 0 and B_Stage drops it.
            obj->setName("destroyObj");
            engine::scene::destroy(obj);
        }
    }
    // Offset, panel position and the row indexes below go back to zero together; UpdateObjList
    // counts its moves from them, so a stale one would put boxes on the wrong rows.
    if (engine::Panel* panel = mListPanel.get()) {
        panel->setClipOffset({0.0f, 0.0f});
        panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    mStageBoxIdx = 0;
    mStageId = 0;
    mNowDataIdx = mObjListIdx = mLastListIdx = 0;
    mChkDragClipOffset = 0.0f;
    mExplorListData.clear();
    mCharacterStageListData.clear();
    mStageCondData.clear();
    mExplorListBox.clear();
    SetExploreList();
    FilterExploreList();
    SetStageListObj();
    // A remembered place outlives the rebuild: the boxes have just been laid out from row 0, and
    // the next call moves them on to the saved row.
    SetSaveListState();
    UpdateObjList();
    StartSlide(0, true);
}

// ---- slides ----

void UI_ExploreList::StartSlide(std::uint8_t backEvent, bool isIn) {
    // Stopping a running slide also drops the event it was going to run, so a new slide replaces
    // the old one's purpose, not just its motion.
    if (mListFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mListFrameTask);
    mBackEvent = backEvent;
    mListFrameTask = FrameTaskManager::StartFrameTaskEx(ListMoveTween(backEvent, isIn),
                                                        FrameTaskManager::FrameTaskResNotify(), this);
}

// Locks the page and the scrolling, fades the panel, sends the boxes off one by one, waits for
// them, unlocks again and runs the event. Events: 0 nothing, 1 rebuild, 2 close the list, 3 enter
// the stage in mStageId.
FrameTask UI_ExploreList::ListMoveTween(std::uint8_t backEvent, bool isIn) {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    if (engine::ScrollView* view = mScrollView.get()) view->setEnabled(false);
    if (engine::Panel* panel = mListPanel.get())
        TweenUtil::FadeAlpha(*panel, isIn ? 0.0f : 1.0f, isIn ? 1.0f : 0.0f, UI_ExploreList_cpp::kFadeSecs,
                             isIn ? engine::tween::Ease::OutCubic : engine::tween::Ease::InQuad, nullptr);
    // The boxes come in (or go out) one after the other, the highest on screen first, whichever box it is after
    // recycling.
    std::vector<engine::SceneObject*> order;
    for (TExplorListBox& box : mExplorListBox)
        if (engine::SceneObject* obj = box.stageBox.get()) order.push_back(obj);
    std::stable_sort(order.begin(), order.end(), [](const engine::SceneObject* a, const engine::SceneObject* b) {
        return a->transform().localPosition().y > b->transform().localPosition().y;
    });
    // The delay grows before each move, so the first box starts at 0.05 s. With six boxes the last
    // starts at 0.3 s and arrives at 0.6 s, and the wait below is 0.6 s instead of the fade's 0.5
    // s.
    float delay = 0.0f;
    for (engine::SceneObject* obj : order) {
        const engine::Vec3 p = obj->transform().localPosition();
        // Only x changes; y is the box's row and must survive the slide, or the recycled boxes
        // would lose their places.
        obj->transform().setLocalPosition({isIn ? kSlideX : 0.0f, p.y, p.z});
        delay += UI_ExploreList_cpp::kBoxSlideGap;
        TweenUtil::LocalMove(obj->transform(), {isIn ? 0.0f : kSlideX, p.y, p.z}, UI_ExploreList_cpp::kBoxSlideSecs,
                             delay, engine::tween::Ease::OutQuart, nullptr);
    }
    // The event waits for the last box to arrive, so that a rebuild never destroys a box still on its way.
    co_yield engine::seconds(std::max(UI_ExploreList_cpp::kFadeSecs, UI_ExploreList_cpp::kBoxSlideSecs + delay));
    // During the tutorial the list stays fixed even after the slide.
    if (engine::ScrollView* view = mScrollView.get()) view->setEnabled(!GData::mIsNovice);
    UI_NoviceTeaching::CheckNovice(221, 221004);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    // Cleared before the event runs: a rebuild starts the next slide from inside this task, and
    // StartSlide would otherwise stop the very task that is calling it.
    mListFrameTask = nullptr;
    mBackEvent = 0;
    // Until here a box ignores taps although the page may already be unlocked (its load ends on its own clock).
    engine::logf(engine::LogLevel::Info, "UI_ExploreList", "boxes {}", isIn ? "in" : "out");
    // The event comes last because it may destroy this window or start another slide; nothing
    // after it may touch the members.
    switch (backEvent) {
        case 1: ResetExploreList(); break;
        case 2: CloseExploreList(); break;
        case 3: GoToStage(); break;
        default: break;
    }
}

// ---- the window of boxes ----

std::int32_t UI_ExploreList::RowForOffset(float clipOffsetY, std::int32_t entries) {
    // Scrolling down makes the offset negative, and each 230 units is one row: -500 gives 2.17,
    // cut to row 2. The upper limit is the row at which the last full window starts, or 0 when the
    // entries all fit, so pulling past either end picks no row outside the list.
    const std::int32_t last = std::max(0, entries - kBoxCount);
    const auto row = static_cast<std::int32_t>(-clipOffsetY / 230.0f);
    return std::clamp(row, 0, last);
}

void UI_ExploreList::SetStageListObj() {
    engine::SceneObject* tmpl = mListObject.get();
    engine::Panel* panel = mListPanel.get();
    mExplorListBox.clear();
    if (!tmpl || !panel) return;
    // A list shorter than the window gets one box per entry; in a longer one the rows further down
    // are reached by moving these boxes.
    const std::int32_t count = std::min<std::int32_t>(kBoxCount, static_cast<std::int32_t>(mExplorListData.size()));
    engine::Ref<UI_ExploreList> self(this);
    for (std::int32_t r = 0; r < count; ++r) {
        engine::SceneObject* copy = engine::scene::instantiate(*tmpl, &panel->object(), false);
        copy->setActive(true);
        copy->transform().setLocalPosition({0.0f, kBoxTopY - mMoveSpacing * static_cast<float>(r), 0.0f});
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The reference is good for this pass only, as the next emplace_back may move the boxes.
        // The click handlers therefore capture the scene object and not the box.
        TExplorListBox& box = mExplorListBox.emplace_back(copy);
        BindClick(copy, &UI_ExploreList::B_Stage);
        // The buttons answer for the box they sit on, whichever stage it shows by then.
        if (engine::SceneObject* drop = box.dropItem.get())
            engine::EventListener::get(*drop).onClick = [self, copy](engine::SceneObject*) {
                if (UI_ExploreList* s = self.get()) s->B_DropItem(copy);
            };
        if (engine::SceneObject* info = box.stageInfoBtn.get())
            engine::EventListener::get(*info).onClick = [self, copy](engine::SceneObject*) {
                if (UI_ExploreList* s = self.get()) s->B_StageInfo(copy);
            };
        // At the start box and entry have the same index; after recycling they differ, which is
        // why both are passed.
        SetStageListData(box, r, r);
    }
    // The end marker sets how far down the list drags; the layout's fixed "TopObject" marks the view's top edge, so
    // that the boxes recycled downwards never become the top of what can be dragged back to.
    const auto rows = static_cast<float>(mExplorListData.size());
    // The marker sits half a spacing below the last row: with 10 entries the last box is 9
    // spacings down and the marker 9.5.
    if (engine::SceneObject* bottom = mBottomObj.get())
        bottom->transform().setLocalPosition({0.0f, kBoxTopY - mMoveSpacing * rows + mMoveSpacing / 2.0f, 0.0f});
    // The view has to measure its content again now that the boxes and the marker have been
    // placed.
    if (engine::ScrollView* view = mScrollView.get()) view->invalidateBounds();
}

void UI_ExploreList::update() {
    engine::Panel* panel = mListPanel.get();
    if (!panel) return;
    const float y = panel->clipOffset().y;
    // The row is worked out only when the offset has changed, and the boxes are moved only when
    // that gives another row.
    if (y != mChkDragClipOffset) {
        mChkDragClipOffset = y;
        mStageBoxIdx = RowForOffset(y, static_cast<std::int32_t>(mExplorListData.size()));
        if (mStageBoxIdx != mLastListIdx) UpdateObjList();
    }
    UpdateActTime();
}

void UI_ExploreList::NoteActStageTimes() { GActStageTimes::Note(); }

// The times left count from the real-clock moment the server gave them, not from when some other screen last opened
// a stage page: a stale start would run the countdown out early, one never set would never run it.
void UI_ExploreList::UpdateActTime() {
    // A negative receive time switches the countdown off, as does a city that is not an activity
    // city.
    if (mActStageTimeReceived < 0.0 || !GFunction::ChkIsActCity(mCityId)) return;
    const double elapsed = engine::clock().realtimeSinceStartup() - mActStageTimeReceived;
    for (const TExplorListBox& box : mExplorListBox) {
        // The index is checked because a box may point at no entry of the present list.
        if (box.dataIdx < 0 || box.dataIdx >= static_cast<std::int32_t>(mExplorListData.size())) continue;
        const std::int32_t stageId = mExplorListData[static_cast<std::size_t>(box.dataIdx)].stageId;
        const auto it = GData::mActStageTime.find(stageId);
        if (it == GData::mActStageTime.end() || it->second < 1) continue;
        const std::int32_t t = it->second;
        // The text is left alone until the part of t beyond its whole units has passed. For t =
        // 7300 that is 7300 % 3600 = 100 s: up to then SwitchTimeFormat gives 2 hours, and at 101
        // s the 7199 s left give 1 hour.
        std::int32_t step = t > 86400 ? t % 86400 : t > 3600 ? t % 3600 : t % 60;
        const bool runOut = elapsed > t;
        if (runOut) {
            // Storing 0 makes the test above skip this stage from the next frame on, so the
            // run-out branch happens once. t was copied before, and a step of 0 makes sure the
            // text is still written this time.
            GData::mActStageTime.insert_or_assign(stageId, 0);
            step = 0;
        } else if (step == 0) {
            step = 60;
        }
        if (elapsed <= step) continue;
        if (runOut) {
            kit::SetText(box.timeL, SwitchTimeFormat(0));
            ResetListSaveState();
        } else {
            kit::SetText(box.timeL, SwitchTimeFormat(static_cast<std::int64_t>(t - elapsed)));
        }
    }
}

// The boxes form a ring: mObjListIdx is the box at the top of the window and mNowDataIdx the entry
// it shows. Going from row 0 to row 2 with a window of, say, 5 boxes puts box 0 on row 5 and box 1
// on row 6; box 2 is then the top and shows entry 2.
void UI_ExploreList::UpdateObjList() {
    const auto entries = static_cast<std::int32_t>(mExplorListData.size());
    // When the entries all fit there is nothing to recycle; the row is still noted, so that update
    // does not call again for the same one.
    if (entries <= kBoxCount || mExplorListBox.size() < static_cast<std::size_t>(kBoxCount)) {
        mLastListIdx = mStageBoxIdx;
        return;
    }
    mIsDragUp = mStageBoxIdx > mLastListIdx;
    const std::int32_t moves = std::abs(mStageBoxIdx - mLastListIdx);
    const std::int32_t lastTop = entries - kBoxCount;
    // k counts the moves still to make. In a jump of 12 rows with 5 boxes, the moves for k = 12 to
    // 6 only shift positions, and the last five fill in the data.
    for (std::int32_t k = moves; k >= 1; --k) {
        if (mIsDragUp) {
            // The window stops at the last full one, which also covers a remembered row that lies
            // beyond the end of the list.
            if (mNowDataIdx >= lastTop) break;
            const std::int32_t movedIdx = mObjListIdx;
            TExplorListBox& moved = mExplorListBox[static_cast<std::size_t>(movedIdx)];
            if (engine::SceneObject* obj = moved.stageBox.get())
                UI_ExploreList_cpp::SetLocalY(*obj,
                                              kBoxTopY - mMoveSpacing * static_cast<float>(mNowDataIdx + kBoxCount));
            mObjListIdx = (mObjListIdx + 1) % kBoxCount;
            const std::int32_t oldTop = mNowDataIdx++;
            // A jump of more than a window fills only the boxes that end up shown.
            if (k <= kBoxCount) SetStageListData(moved, oldTop + kBoxCount, movedIdx);
        } else {
            if (mNowDataIdx < 1) break;
            // The bottom box is the one before the top in the ring, wrapping from 0 to the last
            // index. It becomes the new top and takes the entry just above the window.
            const std::int32_t bottom = mObjListIdx == 0 ? kBoxCount - 1 : mObjListIdx - 1;
            TExplorListBox& moved = mExplorListBox[static_cast<std::size_t>(bottom)];
            mObjListIdx = bottom;
            --mNowDataIdx;
            if (engine::SceneObject* obj = moved.stageBox.get())
                UI_ExploreList_cpp::SetLocalY(*obj, kBoxTopY - mMoveSpacing * static_cast<float>(mNowDataIdx));
            if (k <= kBoxCount) SetStageListData(moved, mNowDataIdx, bottom);
        }
    }
    mLastListIdx = mStageBoxIdx;
}

// Row, clip offset and panel position are saved as a set, because SetSaveListState needs them to
// agree with one another.
void UI_ExploreList::SaveListState() {
    mNowStageIdx = mStageBoxIdx;
    if (engine::Panel* panel = mListPanel.get()) {
        mNowStagePanelOffset = panel->clipOffset();
        const engine::Vec3 p = panel->object().transform().localPosition();
        mNowStageListY = {p.x, p.y};
    }
}

void UI_ExploreList::SetSaveListState() {
    // A zero in either value counts as no saved place, and the list then starts at its top.
    if (mNowStageListY.y == 0.0f || mNowStagePanelOffset.y == 0.0f) return;
    engine::Panel* panel = mListPanel.get();
    if (!panel) return;
    panel->object().transform().setLocalPosition({mNowStageListY.x, mNowStageListY.y, 0.0f});
    panel->setClipOffset(mNowStagePanelOffset);
    mStageBoxIdx = mNowStageIdx;
}

// ---- taps ----

const UI_ExploreList::TExplorData* UI_ExploreList::EntryOf(std::int32_t stageId) const {
    // The pointer leads into mExplorListData, so it must not be kept across a rebuild of the list.
    // A stage that is not listed gives null, which GoToStage allows for.
    for (const TExplorData& d : mExplorListData)
        if (d.stageId == stageId) return &d;
    return nullptr;
}

// A locked stage is known by its active "Alpha" child; a box without that child counts as open.
bool UI_ExploreList::ChkStageMask(const engine::SceneObject* box) const {
    const engine::SceneObject* alpha = FindUnder(box, "Alpha");
    return alpha && alpha->activeSelf();
}

// Entering a stage starts here. The tapped stage stays in mStageId, because the slide, and for an
// activity stage the request as well, lie between the tap and GoToStage.
void UI_ExploreList::B_Stage(engine::SceneObject* box) {
    if (mListFrameTask) return;
    mStageId = UI_ExploreList_cpp::StageOfBox(box);
    if (mStageId == 0) return;
    // A locked box leads no further than the message that tells why.
    if (ChkStageMask(box)) {
        ChkStage(mStageId);
        return;
    }
    if (GFunction::ChkActivityStage(mStageId)) {
        PacketData msg;
        msg.Push(mStageId);
        GFunction::SendAndWait(msg, 16, 3);
        return;
    }
    StartSlide(3, false);
    UI_NoviceTeaching::CheckNovice(206, 602);
}

void UI_ExploreList::B_DropItem(engine::SceneObject* box) {
    // The stage is read from the box at the time of the tap, since recycling may have given the
    // box another stage after the handler was set.
    if (mListFrameTask || ChkStageMask(box)) return;
    ShowDropItem(GFunction::GetStageData(UI_ExploreList_cpp::StageOfBox(box)).rewardListAy);
}

void UI_ExploreList::B_StageInfo(engine::SceneObject* box) {
    if (mListFrameTask || ChkStageMask(box)) return;
    UI_StageLimit::OpenStageAllLimit(UI_ExploreList_cpp::StageOfBox(box));
}

void UI_ExploreList::B_CloseDropItem(engine::SceneObject*) {
    // The item objects are hidden and stay in mDropItemList; ClearReference is what empties that
    // list.
    for (const TDropItem& item : mDropItemList) kit::SetShown(item.mObj, false);
    kit::SetShown(mDropItem, false);
}

// Gives the reason a stage is locked, or an empty text when there is none to tell. An unknown
// stage, recognised by its id 0, has none.
std::u16string UI_ExploreList::StageLockText(std::int32_t stageId) const {
    const TStageData& stage = GFunction::GetStageData(stageId);
    if (stage.stageID == 0) return {};
    switch (stage.stageKind) {
        case 1: {
            std::uint16_t character = 0;
            // The character comes from a condition of kind 2 with at least one parameter set; if
            // several match, the last one counts.
            for (const TStageCondData& c : stage.openCondAy)
                if (c.openCond == 2 && (c.openPraAy[0] != 0 || c.openPraAy[1] != 0))
                    character = static_cast<std::uint16_t>(c.openPraAy[0]);
            const TCardCollectInfo info = GFunction::GetCardCollectInfo(character);
            if (info.npcId == 0) return {};
            if (!GFunction::IsNPCCollected(character)) return GFunction::GetCommStr(StageTexts::CharacterMissing);
            // The collected character's needs are searched for the one that names this stage, and
            // the text sets the present bond beside the bond needed.
            for (const TCardCollectUnlockNeed& need : info.unlockInfo)
                if (static_cast<std::int32_t>(need.stageId) == stageId)
                    return GFunction::GetFormatCommStr(
                        StageTexts::BondTooLow, GFunction::GetCardCollectData(character).kizuna, need.kizunaNeed);
            return {};
        }
        case 0:
        case 2:
        case 3:
        case 4:
            // The first required stage not yet fully cleared is the one named, together with its
            // city; later conditions are not looked at.
            for (const TStageCondData& c : stage.openCondAy) {
                if (c.openCond != 1 || GFunction::ChkStageAllClear(c.openPraAy[0])) continue;
                const std::int32_t before = c.openPraAy[0];
                return GFunction::GetFormatCommStr(StageTexts::LockedByStage, GFunction::GetStageName(before),
                                                   GFunction::GetCityNameStr(GFunction::GetCityIdForStageId(before)));
            }
            return {};
        default: return {};
    }
}

void UI_ExploreList::ChkStage(std::int32_t stageId) {
    const std::u16string text = StageLockText(stageId);
    // With no reason to give, no box is opened.
    if (!text.empty()) UI_MsgBox::ShowOk(text);
}

// Runs once the list has slid out. The place is saved first, then bag space and cost are checked,
// and last the partner page is opened for the stage.
void UI_ExploreList::GoToStage() {
    SaveListState();
    engine::Ref<UI_ExploreList> self(this);
    // The lambda looks the list up when it is called and does nothing if it has been closed or
    // hidden by then. It is needed because the boxes are off screen here, and a refusal has to
    // bring them back.
    auto reload = [] {
        if (ExistAndVisible()) Inst()->ReLoadExploreList();
    };
    if (GFunction::CheckBagIsFull(EBagType::None, reload, reload, 0, 1, true)) return;
    if (!GData::mIsNovice) {
        bool enough = true;
        // The call reports through its second argument whether the cost can be met; the tutorial
        // skips this check.
        GFunction::ChkStageCost(mStageId, enough, reload, reload);
        if (!enough) return;
    }
    const TExplorData* entry = EntryOf(mStageId);
    std::u16string name = entry ? entry->MissionName : std::u16string();
    // For this picture kind the name is cut at the first @, so "Name@2" becomes "Name"; with no @
    // the whole name stays.
    if (entry && entry->mainpicturekind == 3) name = name.substr(0, name.find(u'@'));
    if (GData::mIsNovice) {
        if (UI_NoviceTeaching::CheckNovice(220, 220008)) return;
        if (UI_NoviceTeaching::CheckNovice(221, 221999)) return;
    }
    // The stage and its name are handed over before the page is opened, so the partner list has
    // them when its open callback runs.
    UI_FriendList::SetStageData(mStageId, name);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::SET_PARTNER, [] { UI_FriendList::OpenPartnerList(); },
        [] {
            if (UI_FriendList::IsExist()) UI_FriendList::Inst()->CloseFriendList();
        },
        u"", true, 1, true, true);
}

// Writes the time in a single unit, rounded down. The limits are strict: 90000 s gives 1 day, but
// exactly 86400 s gives 24 hours and exactly 3600 s gives 60 minutes. Under a minute the number is
// 0.
std::u16string UI_ExploreList::SwitchTimeFormat(std::int64_t aTime) {
    std::int64_t n = 0;
    std::int32_t unit = 0;
    if (aTime > 86400) {
        n = aTime / 86400;
        unit = CommonTexts::Days;
    } else if (aTime > 3600) {
        n = aTime / 3600;
        unit = CommonTexts::Hours;
    } else {
        n = aTime / 60;
        unit = CommonTexts::Minutes;
    }
    return GFunction::GetCommStr(StageTexts::TimeLeftHead) + engine::text::format(u"{0}", n) +
           GFunction::GetCommStr(unit);
}

ENGINE_METHODS(UI_ExploreList, B_Stage, B_DropItem, B_StageInfo, B_CloseDropItem)
