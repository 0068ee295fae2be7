/*
 * Shows the timed event groups as a list of banners and, for a chosen group, its stages, as two
 * pages of one screen. SetData filters and sorts the groups of GData::mActBannerList into
 * mBannerDataList, and SetUI builds whichever page mNowPage names. A page change runs in steps:
 * StartSlide takes the old page out, ShowUI hands the title change to the main bottom bar, and the
 * bar's callback sets mNowPage and calls SetUI. The place in each list is kept in mBannerIdxData
 * and mNowStageIdxList, so going back and forth returns the player to it. While the stage page is
 * up the bar's back action is redirected to BackPage, and onDestroy gives it back.
 */
#include "ui/event/UI_EventSquare.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace UI_EventSquare_cpp {

constexpr std::int32_t kSquareFeature = 212;

// The weekly form of a close time: year 1, month 1, its day a weekday number.
bool IsWeekly(engine::DateTime t) { return t.year() == 1 && t.month() == 1; }

// The fraction is cut off, not rounded: a close 90.7 seconds away gives 90. A time already past
// gives zero or a negative number.
std::int64_t WholeSecondsUntil(engine::DateTime to, engine::DateTime now) {
    return static_cast<std::int64_t>((to - now).totalSeconds());
}

// Has the shape of a message box callback; the list it is handed is not needed.
void AskListAgain(const std::vector<std::int32_t>&) { GFunction::AskServerActStageList(); }

// The key type is the first parameter of a group's key item. Types other than 1 and 2 count as
// none owned.
std::int32_t KeysOwned(std::int32_t keyType) {
    if (keyType == 1) return GData::mRoleData.stageKey1;
    if (keyType == 2) return GData::mRoleData.stageKey2;
    return 0;
}

}  // namespace UI_EventSquare_cpp

std::vector<UI_EventSquare::TStageBox> UI_EventSquare::mStageBoxList;

namespace UI_EventSquare_cpp {
const StaticsReset kStaticsReset(&UI_EventSquare::ResetStatics);
}

void UI_EventSquare::ResetStatics() {
    GEventListPlaces::Reset();
    mStageBoxList.clear();
    GEventKeyUse::Reset();
    mLastResetStage = 0;
    mResetCount = 0;
}

// ---- entry points ----

void UI_EventSquare::OpenEventSquare(std::uint8_t groupId) {
    // Group 0 means no particular group and opens the banner list; any other id goes straight to
    // the stage list.
    mOpenGroup = groupId;
    if (groupId > 0) {
        OpenStageList(groupId);
        return;
    }
    SetData();
    // Set before Show, because OnShow builds the page that mNowPage names.
    mNowPage = EShowPage::BANNER_LIST;
    Show(true);
}

// Opens on the stage page without passing through ShowUI, so the title and the bar's back action
// are set here by hand. The group id is used here only for the title; ChosenGroup and
// ChosenStageState go by mBannerIdxData.
void UI_EventSquare::OpenStageList(std::uint8_t groupId) {
    SetData();
    mNowPage = EShowPage::STAGE_LIST;
    Show(true);
    GData::mBattleReturnEventStageID = 0;
    if (UI_MainBottom* bar = UI_MainBottom::Inst()) {
        bar->mIgnoreCloseLvA = true;
        // Captures nothing and asks IsExist first, since the bar can hold this function longer
        // than the screen lives.
        bar->mOverrideBackFunc = [] {
            if (IsExist()) Inst()->BackPage();
        };
        bar->changePageTitleNoEff(GFunction::GetActStr(groupId));
    }
}

// Forgets the saved banner place along with rebuilding the data, as an index into the old list may
// mean another group in the new one. B_ClickBanner comes here when a group's key time has run out.
void UI_EventSquare::ResetBannerList() {
    LogAction("ResetBannerList");
    StartSlide(false, [this] {
        SetData();
        mBannerIdxData = TListIndexData{};
        ShowUI(EShowPage::BANNER_LIST, true);
    });
}

// Found by group id wherever it stands (not only from the second entry on): a refused or used-up stage must not
// bring the player back to a position in a list that has changed under it.
void UI_EventSquare::ResetEntryOf(std::uint8_t groupId) { GEventListPlaces::ResetEntryOf(groupId); }

void UI_EventSquare::ResetListIndexState(std::int32_t stageId) { GEventListPlaces::ResetListIndexState(stageId); }

void UI_EventSquare::ResetGroupList(std::uint8_t groupId) {
    mNowPage = EShowPage::STAGE_LIST;
    const TActStageGroupData group = GFunction::GetActStageGroupData(groupId);
    // A record that comes back with another id counts as not found. A group that is found and
    // still open is rebuilt in place; otherwise its saved place is dropped and the list is asked
    // for again.
    if (group.groupId == groupId && CheckGroupTime(group)) {
        StartSlide(false, [this, groupId] {
            ResetEntryOf(groupId);
            mNowPage = EShowPage::STAGE_LIST;
            SetUI();
        });
        return;
    }
    ResetEntryOf(groupId);
    GFunction::AskServerActStageList();
}

// The pointer goes into mNowStageIdxList, so it must not be kept across a SetData, which adds and
// erases entries there. Null when the chosen group has no entry.
UI_EventSquare::TListIndexData* UI_EventSquare::ChosenStageState() {
    for (TListIndexData& e : mNowStageIdxList)
        if (e.groupId == mBannerIdxData.groupId) return &e;
    return nullptr;
}

// The index alone is not enough, because SetData rebuilds and sorts the list. If group 7 was
// chosen at index 2 and a group before it has since closed, index 2 now holds another group; the
// id check then gives null instead of the wrong group.
const TActStageGroupData* UI_EventSquare::ChosenGroup() const {
    const auto idx = static_cast<std::size_t>(mBannerIdxData.mNowIndex);
    if (mBannerIdxData.mNowIndex < 0 || idx >= mBannerDataList.size()) return nullptr;
    const TActStageGroupData& g = mBannerDataList[idx];
    return g.groupId == mBannerIdxData.groupId ? &g : nullptr;
}

// ---- the group list ----

bool UI_EventSquare::CheckGroupTime(const TActStageGroupData& group, engine::DateTime now) {
    // Without a close limit the group counts as open, and its open time is not looked at either.
    if (!group.closeTimeLimit) return true;
    engine::DateTime open = group.actOpenTime;
    engine::DateTime close = group.actCloseTime;
    // The close time alone decides whether the pair is weekly; both ends are then turned into real
    // dates around now.
    if (UI_EventSquare_cpp::IsWeekly(close)) {
        open = GFunction::GetDayTimeFromWeek(open, now);
        close = GFunction::GetDayTimeFromWeek(close, now);
    }
    // Both ends are exclusive: at the very moment of opening or closing the group counts as
    // closed.
    return open < now && now < close;
}

bool UI_EventSquare::CheckGroupTime(const TActStageGroupData& group) {
    return CheckGroupTime(group, GFunction::GetFixedServerLocalTime());
}

// The stored time is when the key period began and keyOpenTime is its length in minutes: begun at
// 12:00 with 30, it ends at 12:30. A group with no stored time gets a default DateTime, so callers
// check for an entry first.
engine::DateTime UI_EventSquare::GetKeyCloseTime(const TActStageGroupData& group) {
    const auto it = GData::mActGroupKeyTime.find(group.groupId);
    if (it == GData::mActGroupKeyTime.end()) return {};
    return it->second.addMinutes(group.keyOpenTime);
}

bool UI_EventSquare::CheckKeyTime(const TActStageGroupData& group) {
    const auto it = GData::mActGroupKeyTime.find(group.groupId);
    if (it == GData::mActGroupKeyTime.end()) return false;
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    return it->second < now && now < GetKeyCloseTime(group);
}

// Rebuilds the group data from the store while keeping the places the player had in groups that
// are still listed. It must run before a page is built, since the pages read mBannerDataList and
// do not look at opening times again to fill it.
void UI_EventSquare::SetData() {
    mBannerDataList.clear();
    mStageKindBouns.clear();
    mStageIdBouns.clear();
    mEventStageDataDic.clear();
    for (const TActStageGroupData& group : GData::mActBannerList) {
        if (CheckGroupTime(group) && !group.stageList.empty()) {
            mBannerDataList.push_back(group);
            for (const std::int32_t stageId : group.stageList) {
                SetStageBouns(stageId);
                SetStageItemBouns();
            }
            continue;
        }
        // A closed or empty group also loses its saved stage list place, so it starts afresh if it
        // opens again.
        const auto held = std::find_if(mNowStageIdxList.begin(), mNowStageIdxList.end(),
                                       [&](const TListIndexData& e) { return e.groupId == group.groupId; });
        if (held != mNowStageIdxList.end()) mNowStageIdxList.erase(held);
    }
    std::sort(mBannerDataList.begin(), mBannerDataList.end(),
              [](const TActStageGroupData& a, const TActStageGroupData& b) { return a.sortIdx < b.sortIdx; });
    for (TActStageGroupData& group : mBannerDataList) {
        // Stages with the same sortIdx keep the order they came in.
        std::stable_sort(group.stageList.begin(), group.stageList.end(), [](std::int32_t a, std::int32_t b) {
            return GFunction::GetActStageData(a).sortIdx < GFunction::GetActStageData(b).sortIdx;
        });
        // The store's group shares its stage list with this copy: the order written here shows there too.
        for (TActStageGroupData& stored : GData::mActBannerList)
            if (stored.groupId == group.groupId) stored.stageList = group.stageList;
    }
    // Each listed group gets one place entry. An entry already there is left alone, which is what
    // keeps the scroll place through a refresh.
    for (const TActStageGroupData& group : mBannerDataList) {
        const bool held = std::any_of(mNowStageIdxList.begin(), mNowStageIdxList.end(),
                                      [&](const TListIndexData& e) { return e.groupId == group.groupId; });
        if (held) continue;
        TListIndexData e;
        e.groupId = group.groupId;
        mNowStageIdxList.push_back(e);
    }
    // Catches entries whose group has left the store altogether; the first loop walks only the
    // store's groups and cannot see those.
    std::erase_if(mNowStageIdxList, [this](const TListIndexData& e) {
        return std::none_of(mBannerDataList.begin(), mBannerDataList.end(),
                            [&](const TActStageGroupData& g) { return g.groupId == e.groupId; });
    });
}

// ---- banners ----

UI_EventSquare::TBanner::TBanner(engine::SceneObject* obj)
    : bannerObj(obj),
      bannerImg(FindUnder<engine::TextureWidget>(obj, "Banner")),
      eventTime(FindUnder<engine::Label>(obj, "EventTime")),
      unlockTime(FindUnder<engine::Label>(obj, "KeyTime")),
      keyLockSpr(FindUnder<engine::Sprite>(obj, "Key")),
      isNewSpr(FindUnder<engine::Sprite>(obj, "New")) {}

// Fills one reused row with the group at dataIdx. Rows are fewer than or equal to nothing in
// particular about the list: the object's name, not its position, says which group it shows.
void UI_EventSquare::SetBannerListData(TBanner& row, int dataIdx, int objIdx) {
    ++mRefillCount;
    if (dataIdx < 0 || static_cast<std::size_t>(dataIdx) >= mBannerDataList.size()) return;
    const TActStageGroupData& group = mBannerDataList[static_cast<std::size_t>(dataIdx)];
    if (engine::SceneObject* obj = row.bannerObj.get()) obj->setName(std::to_string(dataIdx));
    // The picture loads in its own task, so the rest of the row is filled without waiting for it.
    if (engine::TextureWidget* img = row.bannerImg.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(img, engine::text::toUtf8(group.imgStr.str())),
                                           FrameTaskManager::FrameTaskResNotify{}, this);
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    // A key group has two looks. Outside its key period it shows the lock; within it, the lock
    // gives way to the time left. With a period from 12:00 to 12:30 and now 12:10, the label is
    // made from 1200 seconds.
    row.keyState = group.IsKeyLock() && CheckKeyTime(group);
    kit::SetShown(row.keyLockSpr, group.IsKeyLock() && !row.keyState);
    kit::SetShown(row.unlockTime, row.keyState);
    if (row.keyState && row.unlockTime)
        row.unlockTime->setText(
            GFunction::SwitchTimeFormat(UI_EventSquare_cpp::WholeSecondsUntil(GetKeyCloseTime(group), now)));
    // The event's own time left shows only when both limits are set, and it yields to the key time
    // while that runs.
    const bool showEventTime = group.closeTimeLimit && group.openTimeLimit && !row.keyState;
    kit::SetShown(row.eventTime, showEventTime);
    if (showEventTime && row.eventTime) {
        engine::DateTime close = group.actCloseTime;
        if (UI_EventSquare_cpp::IsWeekly(close)) close = GFunction::GetDayTimeFromWeek(close, now);
        row.eventTime->setText(GFunction::SwitchTimeFormat(UI_EventSquare_cpp::WholeSecondsUntil(close, now)));
    }
    // An empty stage list would count as all cleared, but SetData lists only groups that have
    // stages.
    const bool allCleared = std::all_of(group.stageList.begin(), group.stageList.end(),
                                        [](std::int32_t id) { return GFunction::ChkStageAllClear(id); });
    if (engine::Sprite* fresh = row.isNewSpr.get()) fresh->setSpriteName(allCleared ? "UIw_02b" : "UIw_02a");
    // Writes the row back to its slot, so the references and keyState are kept even when the
    // caller passed a copy. An objIdx outside the list skips this.
    if (objIdx >= 0 && static_cast<std::size_t>(objIdx) < mBannerList.size())
        mBannerList[static_cast<std::size_t>(objIdx)] = row;
}

// Decides in order: a group without a key opens at once; a closed one tells the player and asks
// for the list again; one with no key time asks to use a key; one whose key time has run out says
// so; what is left is open and is entered.
void UI_EventSquare::B_ClickBanner(engine::SceneObject* obj) {
    if (!obj) return;
    const int idx = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    if (idx < 0 || static_cast<std::size_t>(idx) >= mBannerDataList.size()) {
        engine::logf(engine::LogLevel::Error, "UI_EventSquare", "banner {} names no listed group", obj->name());
        return;
    }
    // Finds the row showing this group by the name SetBannerListData gave it. Row 0 stands in when
    // none matches.
    int rowIdx = 0;
    for (std::size_t i = 0; i < mBannerList.size(); ++i)
        if (mBannerList[i].bannerObj && mBannerList[i].bannerObj->name() == obj->name()) rowIdx = static_cast<int>(i);
    // A copy, because the message callbacks below run later, when mBannerDataList may have been
    // rebuilt.
    const TActStageGroupData group = mBannerDataList[static_cast<std::size_t>(idx)];
    if (!group.IsKeyLock()) {
        GoToStageList(rowIdx, idx);
        return;
    }
    if (!CheckGroupTime(group)) {
        UI_MsgBox::ShowOk(EventTexts::GroupClosed, UI_EventSquare_cpp::AskListAgain);
        return;
    }
    if (GData::mActGroupKeyTime.find(group.groupId) == GData::mActGroupKeyTime.end()) {
        const TActStageGroupData stored = GFunction::GetActStageGroupData(group.groupId);
        const std::u16string keyName = GFunction::GetCommItemName(group.commItem);
        // The key item's second parameter is the price in keys, the first the key type whose owned
        // count is shown.
        const std::u16string text = GFunction::GetFormatCommStr(
            EventTexts::UseKeyAsk, stored.commItem.itemPraAy[1], keyName, GFunction::GetActStr(group.groupId),
            static_cast<std::int32_t>(group.keyOpenTime), keyName,
            UI_EventSquare_cpp::KeysOwned(group.commItem.itemPraAy[0]));
        UI_MsgBox::Inst()->ShowTwoBtnMsg(text,
                                         [group](const std::vector<std::int32_t>&) {
                                             // The count is checked on the confirming tap, so a
                                             // player short of keys still sees the price first.
                                             if (!GFunction::ChkGroupKeyCount(group.groupId)) {
                                                 UI_MsgBox::ShowOk(EventTexts::KeysShort);
                                                 return;
                                             }
                                             SendServerUnlockKey(group);
                                         },
                                         {}, true, {});
        return;
    }
    if (!CheckKeyTime(group)) {
        UI_MsgBox::ShowOk(EventTexts::KeyTimeOver, [groupId = group.groupId](const std::vector<std::int32_t>&) {
            // The spent entry is removed only once the message is answered. With it gone, the next
            // tap on the group asks for a key again instead of repeating this message.
            GData::mActGroupKeyTime.erase(groupId);
            if (IsExist()) Inst()->ResetBannerList();
        });
        return;
    }
    GoToStageList(rowIdx, idx);
}

// The push order is the layout of the request: group id, item kind, rarity, then every item
// parameter. The group is then remembered as the last one a key was used on.
void UI_EventSquare::SendServerUnlockKey(const TActStageGroupData& group) {
    PacketData request;
    request.Push(group.groupId);
    request.Push(group.commItem.itemKind);
    request.Push(group.commItem.itemRarity);
    for (const std::int32_t p : group.commItem.itemPraAy) request.Push(p);
    GFunction::SendAndWait(request, 16, 2);
    GEventKeyUse::SetLastUseKeyData(group);
}

// Saves the banner list's scroll place before the slide, position and clip offset together, so
// both can be put back as a pair. The index must be valid, which B_ClickBanner has checked; the
// group id is stored beside it for ChosenGroup to compare.
void UI_EventSquare::GoToStageList(int rowIdx, int idx) {
    if (mBannerPanel) {
        mBannerIdxData.mListPos.y = mBannerPanel->object().transform().localPosition().y;
        mBannerIdxData.mPanelOffset = {0.0f, mBannerPanel->clipOffset().y};
    }
    mBannerIdxData.mNowObjIdx = rowIdx;
    mBannerIdxData.mNowIndex = idx;
    mBannerIdxData.listIdx = mListIdx;
    mBannerIdxData.groupId = mBannerDataList[static_cast<std::size_t>(idx)].groupId;
    StartSlide(false, [this] { ShowUI(EShowPage::STAGE_LIST, true); });
}

void UI_EventSquare::BackPage() {
    // Ignored on the banner page, so a back action that arrives there changes nothing.
    if (mNowPage != EShowPage::STAGE_LIST) return;
    if (mBannerPanel) {
        mBannerIdxData.mListPos.y = mBannerPanel->object().transform().localPosition().y;
        mBannerIdxData.mPanelOffset.y = mBannerPanel->clipOffset().y;
    }
    SaveStageListState(mBannerIdxData.groupId);
    StartSlide(false, [this] { ShowUI(EShowPage::BANNER_LIST, true); });
}

// Does not change the page itself: mNowPage and the contents change in the callback handed to the
// bar. Without a bar nothing happens. The second callback is the way back, from the banners to the
// quest entrance and from the stages to the banners.
void UI_EventSquare::ShowUI(EShowPage page, bool blackEff) {
    UI_MainBottom* bar = UI_MainBottom::Inst();
    if (!bar) return;
    if (page == EShowPage::BANNER_LIST) {
        bar->changePageTitle(
            GFunction::getPageTitle(EPage::EVENT_SQUARE), blackEff,
            [] {
                // The screen may be closed before the bar gets to this callback.
                if (!IsExist()) return;
                Inst()->mNowPage = EShowPage::BANNER_LIST;
                Inst()->SetUI();
            },
            [] {
                CloseAndDestroy();
                UI_MainBottom::Inst()->openLvAPage(
                    EPage::QUEST, [] { UI_QuestEntrance::Inst()->Show(true); },
                    [] { UI_QuestEntrance::CloseAndDestroy(); }, u"", true, 1, true, true);
            },
            true);
        return;
    }
    bar->changePageTitle(
        GFunction::GetActStr(mBannerIdxData.groupId), blackEff,
        [] {
            if (!IsExist()) return;
            UI_EventSquare* self = Inst();
            self->mNowPage = EShowPage::STAGE_LIST;
            self->SetUI();
            // The same redirect that OpenStageList sets, for a stage page reached from a banner.
            UI_MainBottom::Inst()->mIgnoreCloseLvA = true;
            UI_MainBottom::Inst()->mOverrideBackFunc = [] {
                if (IsExist()) Inst()->BackPage();
            };
        },
        [] {
            if (IsExist()) Inst()->BackPage();
        },
        true);
}

void UI_EventSquare::SetUI() {
    mObjListIdx = 0;
    mNowDataIdx = 0;
    if (mNowPage == EShowPage::STAGE_LIST) {
        // The objects of the page's last build are cleared first, so building the same page twice
        // does not double them.
        ClearDropItemList();
        ClearStageBoxList();
        StagePage(true);
        return;
    }
    if (mNowPage == EShowPage::BANNER_LIST) {
        ClearBannerList();
        BannerPage(true);
    }
}

void UI_EventSquare::BannerPage(bool localMove) {
    SetBannerListObj();
    mChkDragClipOffset = 0.0f;
    mNowDataIdx = 0;
    mLastListIdx = 0;
    mObjListIdx = 0;
    UpdateObjList(EShowPage::BANNER_LIST);
    // Puts the rows at the slid-out x and keeps their y, so the slide in has its starting point.
    for (const TBanner& row : mBannerList)
        if (engine::SceneObject* obj = row.bannerObj.get()) {
            engine::Vec3 p = obj->transform().localPosition();
            p.x = LIST_TWEEN_OUT_POSITION_X;
            obj->transform().setLocalPosition(p);
        }
    if (!localMove) return;
    // Made transparent before the slide starts, so the rows are not seen standing at the side.
    if (mBannerPanel) mBannerPanel->setAlpha(0.0f);
    StartSlide(true, {});
}

// ---- screen cycle ----

void UI_EventSquare::OnLoadComplete() {
    mBannerParent = FindInLayout("BannerList");
    mStageListParent = FindInLayout("StageList");
    mBannerSample = FindInLayout("BannerSample");
    mStageBoxSample = FindInLayout("StageBoxSample");
    mDropItem = FindInLayout("DropItemBox");
    mBannerPanel = FindInLayout<engine::Panel>("BannerList");
    mStagePanel = FindInLayout<engine::Panel>("StageList");
    mBannerScrollView = FindInLayout<engine::ScrollView>("BannerList");
    mStageScrollView = FindInLayout<engine::ScrollView>("StageList");
    // These are searched for under mDropItem, so that has to be found first.
    mDropItemSample = FindUnder(mDropItem.get(), "ItemSample");
    mDropItemListParent = FindUnder(mDropItem.get(), "ItemList");
    mDropItemCloseBtn = FindUnder(mDropItem.get(), "CloseBtn");
    SceneObjectUtil::SetGobjActive(mDropItem, false);
    SceneObjectUtil::SetGobjActive(mBannerSample, false);
    SceneObjectUtil::SetGobjActive(mStageBoxSample, false);
    SceneObjectUtil::SetGobjActive(mDropItemSample, false);
    BindClick(mDropItemCloseBtn.get(), &UI_EventSquare::B_CloseDropItem);
}

// Builds from the data as it stands and does not call SetData; OpenEventSquare and OpenStageList
// do that before they show the screen. Hiding clears the built rows and boxes, and the next show
// makes them again.
void UI_EventSquare::OnShow(bool isShow) {
    if (isShow) {
        SetUI();
        UI_NoviceTeaching::CheckFirstTimeTeachCompletion(UI_EventSquare_cpp::kSquareFeature);
        return;
    }
    ClearBannerList();
    ClearDropItemList();
    ClearStageBoxList();
}

void UI_EventSquare::update() { TrackScroll(); }

void UI_EventSquare::onDestroy() {
    // The bar outlives this screen. Left as they were, these settings would keep it ignoring its
    // own close and calling a back function that no longer does anything.
    if (UI_MainBottom::IsExist()) {
        UI_MainBottom::Inst()->mIgnoreCloseLvA = false;
        UI_MainBottom::Inst()->mOverrideBackFunc = nullptr;
    }
    // mStageBoxList is static, so its boxes would otherwise stay listed after the screen is gone.
    ClearStageBoxList();
    UISingleton<UI_EventSquare>::onDestroy();
}
