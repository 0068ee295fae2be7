// The crusade page: its opening, the energy and counters, the boss list's ring of rows and the per-frame timers.
// The detail, help and reward panels with their requests are UI_Crusade_Detail.cpp; the figure UI_Crusade_Figure.cpp.

#include "ui/versus/crusade/UI_Crusade.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "data/GTimes.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/CrusadeTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/versus/crusade/UI_CrusadeInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UI_Crusade_cpp {

// Negative because y falls as the list goes down: entry 3 stands at -660. BindBossRows, the ring
// and the end marker all use this pitch, so they have to change together.
constexpr float BOSSINFO_OBJ_LIST_OFFSET = -220.0f;
// Full energy is both the divisor of the gauge and the limit at which the recovery countdown
// stops.
constexpr std::uint16_t kMaxEnergy = 5;
// The first row leaves the list's window once it has scrolled this far; a row takes the row pitch.
constexpr float kFirstRowScroll = 250.0f;
constexpr float kEndMarkerOffset = 70.0f;

// Sets x and z to 0 as well, so a placed object keeps nothing of its former position. A null
// object is skipped.
void Place(engine::SceneObject* obj, float y) {
    if (obj) obj->transform().setLocalPosition({0.0f, y, 0.0f});
}

std::u16string Dec(std::uint64_t v) { return engine::text::format(u"{0}", v); }

const StaticsReset kStaticsReset(&UI_Crusade::ResetStatics);

}  // namespace UI_Crusade_cpp

// The show state and boss serial are static and outlive a page, so destroying the page does not
// clear them.
void UI_Crusade::ResetStatics() {
    GCrusadeAsked::SetCurrentBossInfoSerial(0);
    ResetShowState();
}

// ---- opening ----

void UI_Crusade::ShowAndCheckFirstOpen() {
    Inst()->LogAction("ShowAndCheckFirstOpen");
    // The flag reads true once the opening story has been started, so true means straight to the
    // page and false means the story comes first.
    if (GPlayerPrefs::IsCrusadeFirstOpen()) {
        QuickLoadingEff::LoadingEnd();
        ShowUI();
        return;
    }
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeMain();
    const TCrusadeData act = GFunction::GetCrusadeData(GData::mPlayerCrusadeData.crusadeActId());
    // The story player opens the page when the story ends.
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(act.firstEnterAvg, EAvgType::Crusade, false));
    // Written as soon as the story is started, not when it ends, so the next opening goes straight
    // to the page even if the story was broken off.
    GPlayerPrefs::IsCrusadeFirstOpen(true);
}

void UI_Crusade::ShowUI() {
    Inst()->LogAction("ShowUI");
    // The callbacks capture nothing and look the page up when they run, so neither holds a pointer
    // to a page that has since been destroyed.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CRUSADE, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_Crusade::OnClickInfoBtn(engine::SceneObject*) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CRUSADE_INFO, [] { UI_CrusadeInfo::Inst()->Show(true); }, [] { UI_CrusadeInfo::CloseAndDestroy(); }, u"",
        true, 1, true, true);
}

// ---- the layout ----

void UI_Crusade::OnLoadComplete() {
    if (engine::SceneObject* mini = FindInLayout("CrusadeMini")) {
        mEnergyLabel = FindUnder<engine::Label>(mini, "L_Energy");
        mActEndLabel = FindUnder<engine::Label>(mini, "TimeLeft");
        mEnergyGauge = FindUnder<engine::Sprite>(mini, "S_Energy");
    }
    mEnemyNum1 = FindUnder<engine::Label>(FindInLayout("EnemyNum1"), "Label");
    mEnemyNum2 = FindUnder<engine::Label>(FindInLayout("EnemyNum2"), "Label");
    mCoinLabel = FindUnder<engine::Label>(FindInLayout("CrusadeCoin"), "L_Num");
    mBossListView = FindInLayout<engine::ScrollView>("ListPanel");
    mBossListEnd = FindInLayout("ListPanel/ListEnd");
    if (engine::ScrollView* view = mBossListView.get()) {
        // Scrolling moves the view's own transform, so its resting height has to be noted before
        // any scroll. BossListScroll measures from this value.
        mBossListRestY = view->transform().localPosition().y;
        // Both drag callbacks ask the Ref again on each call, so a drag event that comes after the
        // page is gone does nothing.
        engine::Ref<UI_Crusade> self(this);
        view->onDragStarted = [self] {
            if (UI_Crusade* page = self.get()) page->OnBossListDragStart();
        };
        view->onDragFinished = [self] {
            if (UI_Crusade* page = self.get()) page->OnBossListDragEnd();
        };
        // Hidden until UpdateBossInfoList finds at least one entry to draw.
        view->object().setActive(false);
    }
    mInfoBtn = FindInLayout("B_Info");
    BindClick(mInfoBtn.get(), &UI_Crusade::OnClickInfoBtn);
    kit::SetShown(mInfoBtn, true);
    BindBossRows();
    BindDetail();
    mFigure.bind(*this);
}

// The layout holds one row, which becomes slot 0; the other four are clones of it under the same
// parent. Slots are fixed objects, while the entry a slot shows changes with scrolling and is kept
// in currentIndex.
void UI_Crusade::BindBossRows() {
    engine::SceneObject* row0 = FindInLayout("ListPanel/ListObject");
    if (!row0) return;
    engine::SceneObject* parent = row0->parent();
    const engine::Vec3 origin = row0->transform().localPosition();
    for (int k = 0; k < BOSSINFO_OBJ_COUNT; ++k) {
        engine::SceneObject* obj = row0;
        if (k > 0) {
            obj = engine::scene::instantiate(*row0, parent);
            obj->setName("ListObject_" + std::to_string(k));
            // Slot 3 starts 660 below the template. This holds until the row is first drawn, when
            // Place sets the position from the entry's index.
            obj->transform().setLocalPosition(origin +
                                              engine::Vec3{0.0f, UI_Crusade_cpp::BOSSINFO_OBJ_LIST_OFFSET * k, 0.0f});
            obj->transform().setLocalScale(row0->transform().localScale());
            obj->transform().setLocalRotation(row0->transform().localRotation());
        }
        BossInfoObject& row = mBossInfoObjectAy[static_cast<std::size_t>(k)];
        row.rootObj = obj;
        row.grpObj = FindUnder(obj, "Group");
        // The touch area is the group itself, so when SetTimeState turns off its collider, a tap
        // on the row's body no longer opens the boss.
        row.grpBtn = row.grpObj;
        row.emptyObj = FindUnder(obj, "Empty");
        row.searchBtn = FindUnder(row.emptyObj.get(), "B_Search");
        row.icon = FindUnder(obj, "MainPicture");
        row.enemyNameLabel = FindUnder<engine::Label>(obj, "EnemyName");
        row.enemyLevelLabel = FindUnder<engine::Label>(obj, "LevelText");
        row.enemyHpLabel = FindUnder<engine::Label>(obj, "EnemyHpText");
        row.playerNameLabel = FindUnder<engine::Label>(obj, "PlayerName");
        row.timeOverLabel = FindUnder<engine::Label>(obj, "Time");
        row.timeLeftLabel = FindUnder<engine::Label>(obj, "TimeLeft");
        row.deleteBtn = FindUnder(obj, "B_Right");
        row.deleteBtnLabel = FindUnder<engine::Label>(row.deleteBtn.get(), "L_Right");
        row.enemyHpSprite = FindUnder<engine::Sprite>(obj, "S_HP");
        row.greyMask = FindUnder<engine::Sprite>(FindUnder(obj, "Background"), "Alpha");
        row.helpSprite = FindUnder(obj, "S_Help");
        row.newSprite = FindUnder(obj, "TopTipSprite");
        engine::Ref<UI_Crusade> self(this);
        // Turns a page method into a callback that takes an entry index and does nothing once the
        // page is gone.
        auto forward = [self](void (UI_Crusade::*handler)(std::int32_t)) {
            return [self, handler](std::int32_t idx) {
                if (UI_Crusade* page = self.get()) (page->*handler)(idx);
            };
        };
        // These four stay the same for the life of the row. SetTimeState picks onAction and onView
        // from them according to the boss's state.
        row.deleteEvent = forward(&UI_Crusade::OnClickCrusadeInfoDeleteBtn);
        row.getEvent = forward(&UI_Crusade::OnClickCrusadeInfoGetBtn);
        row.viewEvent = forward(&UI_Crusade::OnClickCrusadeInfoViewBtn);
        row.searchEvent = forward(&UI_Crusade::OnClickCrusadeInfoSearchBtn);
        // All rows share the same three click methods, which find out through RowOf which row was
        // touched.
        BindClick(row.grpBtn.get(), &UI_Crusade::OnRowView);
        BindClick(row.deleteBtn.get(), &UI_Crusade::OnRowAction);
        BindClick(row.searchBtn.get(), &UI_Crusade::OnRowSearch);
    }
}

// Climbs from the clicked object through its parents until it meets a row's root, so a click on a
// nested button still finds its row. Returns null for an object outside the rows.
UI_Crusade::BossInfoObject* UI_Crusade::RowOf(engine::SceneObject* obj) {
    for (BossInfoObject& row : mBossInfoObjectAy) {
        for (engine::SceneObject* at = obj; at; at = at->parent())
            if (at == row.rootObj.get()) return &row;
    }
    return nullptr;
}

// Hands on the entry index, not the slot: slot 1 may be showing entry 6. onView is null for a
// finished boss and for the empty slot, so the tap is then ignored.
void UI_Crusade::OnRowView(engine::SceneObject* obj) {
    BossInfoObject* row = RowOf(obj);
    if (row && row->onView) row->onView(row->currentIndex);
}

// The same button removes an expired boss or claims a defeated one, depending on what SetTimeState
// put into onAction. It is null while the boss can still be fought.
void UI_Crusade::OnRowAction(engine::SceneObject* obj) {
    BossInfoObject* row = RowOf(obj);
    if (row && row->onAction) row->onAction(row->currentIndex);
}

// searchEvent is bound on every row, even those that show a boss, so the visible empty panel is
// what proves that a search is allowed here.
void UI_Crusade::OnRowSearch(engine::SceneObject* obj) {
    BossInfoObject* row = RowOf(obj);
    if (row && row->emptyObj && row->emptyObj->activeSelf() && row->searchEvent) row->searchEvent(row->currentIndex);
}

void UI_Crusade::OnShow(bool isShow) {
    if (!isShow) return;
    const TCrusadeData act = GFunction::GetCrusadeData(GData::mPlayerCrusadeData.crusadeActId());
    SetCharL2D(act.GetBossCharIdByLv(GData::mPlayerCrusadeData.mBossAppearLv));
    UpdateCrusadeMini();
    UpdateCrusadeNumInfo();
    // Has to come before the search below, which looks for the serial in the page's copy and
    // passes on an index into that copy.
    UpdateBossInfoList(true);
    if (mShowState != 2 && mShowState != 3) return;
    for (std::size_t i = 0; i < mBossInfoList.size(); ++i) {
        if (mBossInfoList[i].bossSerial != mShowBossSerial) continue;
        // Set before the request goes out, because it tells the reply's handler what to do: show
        // state 3 gives 1, a claim, and 2 gives 0, a plain view. If the serial is no longer in the
        // list, nothing is sent.
        mIsSkipDisplay = mShowState == 3 ? 1 : 0;
        SendCrusadeInfoViewProtocol(static_cast<std::int32_t>(i));
        return;
    }
}

// The figure is removed before the base class does its own teardown.
void UI_Crusade::onDestroy() {
    RemoveFigure();
    UISingleton<UI_Crusade>::onDestroy();
}

// ---- energy, act end and counters ----

void UI_Crusade::UpdateCrusadeMini() {
    const TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    const engine::DateTime end = crusade.crusadeStateEndTime;
    // "ended" is the system's own fixed text, not one of the text table's.
    kit::SetText(mActEndLabel,
                 end > GFunction::GetFixedServerLocalTime()
                     ? engine::text::format(u"~{0}/{1} {2:D2}:{3:D2}", end.month(), end.day(), end.hour(), end.minute())
                     : std::u16string(u"ended"));
    // Both sides are cast because integer division would give 0 for any energy below the maximum.
    // Energy 3 of 5 fills the gauge to 0.6.
    if (engine::Sprite* gauge = mEnergyGauge.get())
        gauge->setFillAmount(static_cast<float>(crusade.crusadeEnergy()) /
                             static_cast<float>(UI_Crusade_cpp::kMaxEnergy));
    mShownEnergyTime.clear();
    // The countdown is -1 or more, so -2 can't match it, and the call below is sure to write the
    // label even if the second has not changed.
    mShownEnergySecs = kEnergyTimeUnshown;
    UpdateCrusadeMiniTime();
}

// Called every frame and by UpdateCrusadeMini. With 12.3 seconds to go it shows 13; once the
// recovery time has passed but the energy has not yet been raised, it stays at 0.
void UI_Crusade::UpdateCrusadeMiniTime() {
    const TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    const double now = GTimes::GetRealTimeTotalSecs();
    // The countdown reads whole seconds rounded up, as its text does: it is written only when they change, not
    // formatted every frame. -1: full, no countdown.
    std::int64_t secs = -1;
    if (crusade.crusadeEnergy() < UI_Crusade_cpp::kMaxEnergy)
        secs = crusade.crusadeEnergyRecTime() >= now
                   ? static_cast<std::int64_t>(std::ceil(crusade.crusadeEnergyRecTime() - now))
                   : 0;
    if (secs == mShownEnergySecs) return;
    mShownEnergySecs = secs;
    // At full energy secs is -1 and the label is emptied.
    mShownEnergyTime = secs >= 0 ? crusade.GetCrusadeEnergyTimeString(now) : u"";
    kit::SetText(mEnergyLabel, mShownEnergyTime);
}

void UI_Crusade::UpdateCrusadeNumInfo() {
    const TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    kit::SetText(mEnemyNum1, GFunction::GetFormatCommStr(CrusadeTexts::BossesDefeated, crusade.mBossCrusadedNum));
    // The dash remains when no milestone lies above the player's count.
    std::u16string next = GFunction::GetCommStr(CrusadeTexts::NextMilestone) + u"─";
    for (const TCrusadeBossData& milestone : GFunction::GetCrusadeData(crusade.crusadeActId()).bossDataList) {
        // Takes the first milestone above the count, which is the nearest one only if the list is
        // in ascending order. With milestones 5, 10 and 20 and 10 bosses defeated, 10 is already
        // reached and 20 is shown.
        if (milestone.crusadeCount <= crusade.mBossCrusadedNum) continue;
        next = GFunction::GetCommStr(CrusadeTexts::NextMilestone) + UI_Crusade_cpp::Dec(milestone.crusadeCount);
        break;
    }
    kit::SetText(mEnemyNum2, next);
    kit::SetText(mCoinLabel, UI_Crusade_cpp::Dec(GData::mRoleData.Medal2));
}

// ---- the boss list ----

void UI_Crusade::UpdateBossInfoList(bool resetListPos) {
    // Rows and handlers use indexes into this copy, so an entry erased from the store does not
    // shift them until the list is copied again.
    mBossInfoList.clear();
    for (const TCrusadeBossInfo& boss : GData::mPlayerCrusadeData.mBossInfoList) mBossInfoList.push_back(boss.Clone());
    engine::ScrollView* view = mBossListView.get();
    // The rows keep their old contents here, hidden along with the view. Their indexes now lie
    // past the end of the list, which UpdateTimeLeft checks for.
    if (mBossInfoList.empty()) {
        if (view) view->object().setActive(false);
        return;
    }
    if (view) view->object().setActive(true);
    // The reset comes before drawing because the first entry shown is worked out from the scroll
    // position. It is repeated below, once the end marker has moved and the bounds have changed.
    if (resetListPos && view) view->resetPosition();
    // Forced, since the same index may now hold another boss or new HP.
    UpdateBossInfoObject(true);
    const auto count = static_cast<int>(mBossInfoList.size());
    // The marker never stands higher than for two rows: one entry puts it at -440 + 70 = -370,
    // four entries at -880 + 70 = -810.
    UI_Crusade_cpp::Place(mBossListEnd.get(),
                          UI_Crusade_cpp::BOSSINFO_OBJ_LIST_OFFSET * static_cast<float>(std::max(2, count)) +
                              UI_Crusade_cpp::kEndMarkerOffset);
    if (view) {
        // The old bounds must be dropped before the scrollbars are updated, or they would be sized
        // for the former list.
        view->invalidateBounds();
        view->updateScrollbars(true);
        if (resetListPos) view->resetPosition();
    }
}

// Grows as the list moves up towards its later entries, and is 0 when the layout has no view.
float UI_Crusade::BossListScroll() const {
    const engine::ScrollView* view = mBossListView.get();
    return view ? view->transform().localPosition().y - mBossListRestY : 0.0f;
}

// Draws a window of five entries in which entry i always sits in slot i % 5. A scroll of 690 gives
// (690 - 250) / 220 = 2, so entries 2 to 6 are shown; below 250 the result is negative and is held
// at 0.
void UI_Crusade::UpdateBossInfoObject(bool forceUpdate) {
    const auto count = static_cast<int>(mBossInfoList.size());
    // The row pitch, not the first row's scroll: a start that grows by 250 a row falls behind the rows shown.
    int start = std::max(0, static_cast<int>(std::floor((BossListScroll() - UI_Crusade_cpp::kFirstRowScroll) /
                                                        -UI_Crusade_cpp::BOSSINFO_OBJ_LIST_OFFSET)));
    if (start == mBossInfoStartIndex && !forceUpdate) return;
    // With 8 entries the last full window starts at 3. Past that an unforced call leaves the rows
    // as they are, while a forced one draws from 3, because its data may be new.
    if (count > BOSSINFO_OBJ_COUNT && start + BOSSINFO_OBJ_COUNT > count) {
        if (!forceUpdate) return;
        start = count - BOSSINFO_OBJ_COUNT;
    }
    mBossInfoStartIndex = start;
    // For start 7, r is 2: slots 2, 3 and 4 take entries 7, 8 and 9, and slots 0 and 1 take 10 and
    // 11.
    const int r = start % BOSSINFO_OBJ_COUNT;
    for (int k = 0; k < BOSSINFO_OBJ_COUNT; ++k) {
        const int idx = k >= r ? start + (k - r) : start + BOSSINFO_OBJ_COUNT - r + k;
        BossInfoObject& row = mBossInfoObjectAy[static_cast<std::size_t>(k)];
        if (idx >= count) {
            // Only with five entries or fewer: the slot's row stays hidden where it would stand.
            UI_Crusade_cpp::Place(row.rootObj.get(),
                                  UI_Crusade_cpp::BOSSINFO_OBJ_LIST_OFFSET * static_cast<float>(idx));
            // Kept although it lies past the end of the list; UpdateTimeLeft skips such a row by
            // its index.
            row.currentIndex = idx;
            kit::SetShown(row.rootObj, false);
            continue;
        }
        // A slot that already holds its entry is left alone. Moving from start 2 to 3 redraws slot
        // 2 alone, which goes from entry 2 to entry 7.
        if (row.currentIndex != idx || forceUpdate) UpdateBossInfoObject(k, idx);
    }
}

void UI_Crusade::UpdateBossInfoObject(int objIdx, int infoIdx) {
    if (objIdx < 0 || objIdx >= BOSSINFO_OBJ_COUNT) return;
    if (infoIdx < 0 || infoIdx >= static_cast<int>(mBossInfoList.size())) return;
    BossInfoObject& row = mBossInfoObjectAy[static_cast<std::size_t>(objIdx)];
    const TCrusadeBossInfo& boss = mBossInfoList[static_cast<std::size_t>(infoIdx)];
    UI_Crusade_cpp::Place(row.rootObj.get(), UI_Crusade_cpp::BOSSINFO_OBJ_LIST_OFFSET * static_cast<float>(infoIdx));
    row.currentIndex = infoIdx;
    // The seconds left of a running boss are at least 1, so -1 makes the next UpdateTimeLeft write
    // the label for the new boss.
    row.shownSecs = -1;
    // Cleared here because an empty entry returns before SetTimeState, and the slot would
    // otherwise keep the actions of the boss it showed before.
    row.onAction = nullptr;
    row.onView = nullptr;
    if (boss.isEmpty) {
        kit::SetShown(row.emptyObj, true);
        kit::SetShown(row.grpObj, false);
        kit::SetShown(row.rootObj, true);
        return;
    }
    kit::SetShown(row.grpObj, true);
    kit::SetShown(row.emptyObj, false);
    kit::SetText(row.playerNameLabel, boss.playerName);
    kit::SetText(row.enemyHpLabel,
                 UI_Crusade_cpp::Dec(boss.bossCurrentHp) + u"/" + UI_Crusade_cpp::Dec(boss.bossMaxHp));
    // A maximum of 0 gives an empty bar instead of a division by zero.
    if (engine::Sprite* bar = row.enemyHpSprite.get())
        bar->setFillAmount(
            boss.bossMaxHp == 0 ? 0.0f : static_cast<float>(boss.bossCurrentHp) / static_cast<float>(boss.bossMaxHp));
    // Full HP marks a boss that has not lost any yet.
    kit::SetShown(row.newSprite, boss.bossCurrentHp == boss.bossMaxHp);
    kit::SetText(row.enemyLevelLabel, u"Lv." + UI_Crusade_cpp::Dec(boss.bossLv));
    kit::SetText(row.enemyNameLabel, GFunction::GetCharName(boss.bossId, false));
    GFunction::SetCharHead(row.icon.get(), boss.bossId, false, false);
    // This and isToBeDelete have to be set before SetTimeState, which reads both.
    row.isSelf = GFunction::IsMe(boss.playerId);
    row.isToBeDelete = boss.isToBeDelete;
    // Defeat is tested before time, so a boss with 0 HP whose time has also run out is in state 2
    // and can be claimed, not just removed.
    row.SetTimeState(boss.bossCurrentHp == 0 ? 2 : boss.timeLeft == 0 ? 1 : 0);
    // Undoes the hiding of a slot that earlier had no entry.
    kit::SetShown(row.rootObj, true);
}

// State 0 is a boss still to be fought, 1 one whose time is over, 2 a defeated one; 255 is a row
// not yet given a state. Sets the row's look and its actions together, so that what is shown
// matches what a click does.
void UI_Crusade::BossInfoObject::SetTimeState(std::uint8_t state) {
    currentTimeState = state;
    kit::SetShown(helpSprite, !isSelf);
    const bool finished = state == 1 || state == 2;
    kit::SetShown(timeLeftLabel ? engine::Ref<engine::SceneObject>(&timeLeftLabel->object()) : nullptr, state == 0);
    kit::SetShown(timeOverLabel ? engine::Ref<engine::SceneObject>(&timeOverLabel->object()) : nullptr, finished);
    if (finished)
        kit::SetText(timeOverLabel,
                     GFunction::GetCommStr(state == 1 ? CrusadeTexts::TimeOver : CrusadeTexts::Defeated));
    // A finished boss already marked for deletion gets no button.
    kit::SetShown(deleteBtn, finished && !isToBeDelete);
    if (finished)
        kit::SetText(deleteBtnLabel, GFunction::GetCommStr(state == 1 ? CrusadeTexts::Remove : CrusadeTexts::Claim));
    onAction = state == 1 ? deleteEvent : state == 2 ? getEvent : nullptr;
    onView = state == 0 ? viewEvent : nullptr;
    // Greys out an expired boss; a defeated one stays clear because its reward can still be
    // claimed.
    if (engine::Sprite* mask = greyMask.get()) mask->object().setActive(state != 0 && state != 2);
    EnableCollider(grpBtn.get(), state == 0);
}

// ---- per frame ----

void UI_Crusade::update() {
    // Nothing is redrawn during a refresh, and the countdowns stand still until the new list has
    // been copied.
    if (!IsLoaded() || mIsRefreshing) return;
    UpdateCrusadeMiniTime();
    UpdateTimeLeft();
    // The ring needs checking while a finger drags the list and while it goes on moving after
    // release. The two participant lists below follow the same rule.
    if (mIsBossListDragging || (mBossListView && mBossListView->isMoving())) UpdateBossInfoObject(false);
    if (mDetail.mConfirmPlayers.dragging || (mDetail.mConfirmPlayers.view && mDetail.mConfirmPlayers.view->isMoving()))
        UpdatePlayerInfoObject(false);
    if (mResult.mResultPlayers.dragging || (mResult.mResultPlayers.view && mResult.mResultPlayers.view->isMoving()))
        UpdateResultPlayerInfoObject(false);
}

// Counts down the bosses in the rows and moves a row to the expired state when its time ends,
// without waiting for a message.
void UI_Crusade::UpdateTimeLeft() {
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    for (BossInfoObject& row : mBossInfoObjectAy) {
        if (row.currentTimeState != 0) continue;
        if (row.currentIndex < 0 || row.currentIndex >= static_cast<int>(mBossInfoList.size())) continue;
        const TCrusadeBossInfo& boss = mBossInfoList[static_cast<std::size_t>(row.currentIndex)];
        // Drawing an empty entry does not change currentTimeState, so the slot may still carry a 0
        // from an earlier boss.
        if (boss.isEmpty) continue;
        if (!(boss.timeEnd > now)) {
            row.SetTimeState(1);
            continue;
        }
        // Whole seconds rounded up: the last second reads 00:00:01 until the boss's time is over.
        const auto left = static_cast<std::int64_t>(std::ceil((boss.timeEnd - now).totalSeconds()));
        if (left == row.shownSecs) continue;
        row.shownSecs = left;
        // The hours keep the whole days: a boss of 25 hours shows 25, not the hour within its second day.
        kit::SetText(row.timeLeftLabel,
                     engine::text::format(u"{0:00}:{1:00}:{2:00}", left / 3600, left / 60 % 60, left % 60));
    }
}

// Runs over several frames, and the page may be destroyed during the wait; after each yield no
// member may be touched until self has been checked.
FrameTask UI_Crusade::RefreshBossInfoList(bool resetListPos) {
    engine::Ref<UI_Crusade> self(this);
    mIsRefreshing = true;
    // Sends nothing if the stored list is recent enough; the page then simply copies the store's
    // list again.
    GFunction::AskCrusadeBossInfo();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (!self) co_return;
    const TCrusadeData act = GFunction::GetCrusadeData(GData::mPlayerCrusadeData.crusadeActId());
    SetCharL2D(act.GetBossCharIdByLv(GData::mPlayerCrusadeData.mBossAppearLv));
    UpdateBossInfoList(resetListPos);
    // Cleared last, so update() resumes on the new list and its freshly drawn rows.
    mIsRefreshing = false;
}

void UI_Crusade::StartRefresh(bool resetListPos) {
    // Set here as well as in the task, so update() is held from this call on, whenever the task's
    // body first runs.
    mIsRefreshing = true;
    FrameTaskManager::StartFrameTaskEx(RefreshBossInfoList(resetListPos), {}, this);
}

// Draws from the store without sending a request, and takes the list back to its top.
void UI_Crusade::OnGetBossInfoResult() {
    const TCrusadeData act = GFunction::GetCrusadeData(GData::mPlayerCrusadeData.crusadeActId());
    SetCharL2D(act.GetBossCharIdByLv(GData::mPlayerCrusadeData.mBossAppearLv));
    UpdateBossInfoList(true);
}

void UI_Crusade::OnRoleChange(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::CrusadeEnergy:
        // Either field redraws the whole energy block, since the gauge depends on the energy and
        // the countdown on both.
        case ERoleField::CrusadeEnergyRecTime: UpdateCrusadeMini(); return;
        default: return;
    }
}
