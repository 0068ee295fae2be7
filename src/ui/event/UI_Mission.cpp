/*
 * Runs the mission page: it turns the mission slots held by GMissionMgr into a sorted list for the
 * chosen tab and draws that list on a pool of row objects that grows as needed. The slots stay the
 * single source of truth. Refresh copies them into mTempMissionList, ShowItem writes each copy to
 * a row, and the row remembers only kind and slot index, so a tap goes back to the live slot and
 * is judged again before a claim is sent. OnLoadComplete must run before the first Refresh,
 * because it binds the two template rows and reads the spacing and colours that later rows are
 * built from.
 */
#include "ui/event/UI_Mission.h"

#include "app/SceneObjectUtil.h"
#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/RewardTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/system/UI_Help.h"

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

namespace UI_Mission_cpp {

constexpr std::uint16_t kHelpGroup = 13;
constexpr std::uint16_t kHelpTitle = 1301;
// Both limits are compared with >=, so the limit itself already counts as full: coins may reach
// 999999999 and the two money purses together 2000000000.
constexpr std::uint64_t kCoinLimit = 1000000000ull;
constexpr std::uint64_t kMoneyLimit = 2000000001ull;

// The target and the judged value of a mission's condition.
std::pair<std::uint32_t, std::uint32_t> TargetAndNow(const TMissionData& row, const TMission& mission) {
    // The claim check and the row display both take their numbers from here, so the progress shown
    // and the progress judged cannot drift apart. Pras[1] is the target, while Pras[0] only
    // qualifies how the stored nowVal is turned into the judged value.
    const std::uint32_t target = row.Condition.Pras[1];
    const std::uint32_t now = GMissionMgr::GetSpecialNowVal(row.Condition.kind, row.Condition.Pras[0], mission.nowVal);
    return {target, now};
}

// The held count is made signed before the subtraction, so a bag holding more than its limit gives
// a negative number instead of wrapping to a huge one.
int FreeSlots(std::int32_t most, std::size_t held) { return most - static_cast<int>(held); }

// The mission rules show the list anew through this when it is shown.
[[maybe_unused]] const bool kRefreshHooked = (
    ScreenCalls::sRefreshMissions =
        [] {
            // The visibility test comes first, so a refresh asked for while the page is closed
            // does nothing.
            if (UI_Mission::ExistAndVisible()) UI_Mission::Inst()->Refresh();
        },
    true);

const StaticsReset kStaticsReset(&UI_Mission::ResetStatics);

}  // namespace UI_Mission_cpp

void UI_Mission::ResetStatics() { mAskMissionDataTime = 0; }

// ---- entry points ----

void UI_Mission::OpenUI() {
    if (!GFunction::ChkTimeOut(static_cast<double>(mAskMissionDataTime), ASK_WINDOW_SEC)) {
        ShowUI();
        return;
    }
    // The stamp is taken when the request goes out, not when its reply arrives, so the 10-second
    // window counts from the asking.
    mAskMissionDataTime = static_cast<std::uint32_t>(GData::mGameSec);
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 6, 4, true);
}

void UI_Mission::ShowUI() {
    UI_MainBottom::Inst()->openLvBPage(
        EPage::MISSION, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, true);
}

// Tabs and kinds are numbered differently (tab 0 is kind 3, tab 2 is kind 1), so a page index must
// pass through here before it is used as a kind. An unknown page gives 0, which is no tab's kind.
std::uint8_t UI_Mission::KindOfPage(int page) {
    switch (page) {
        case PAGE_DAILY: return 3;
        case PAGE_WEEKLY: return 4;
        case PAGE_NORMAL: return 1;
        case PAGE_TIME: return 2;
        default: return 0;
    }
}

// ---- the rules of a claim ----

bool UI_Mission::ChkCanClearMission(const TMission& mission) {
    // An empty slot matches the empty record of an unknown id; it is never a mission to claim.
    if (mission.mID == 0) return false;
    // The record returned for an unknown id carries another ID, so comparing the two is the test
    // for a mission missing from the table.
    const TMissionData row = GMissionMgr::GetMissionData(mission.mID);
    if (row.ID != mission.mID) return false;
    const auto [target, now] = UI_Mission_cpp::TargetAndNow(row, mission);
    if (now < target) return false;
    // An end time of 0 means no deadline. Otherwise a mission may still be claimed at the very
    // second of its deadline, as the comparison includes equality.
    return mission.endTimeUNIX == 0 || mission.endTimeUNIX >= GFunction::GetUtcNowFixedServerUnix();
}

// Counts over all four kinds, not just the shown tab. Here page + 1 is simply the kind, 1 to 4;
// the tab order does not matter for a sum. The count is cleared first, so the caller's old value
// never leaks in.
bool UI_Mission::CheckCanAllClear(int& count) {
    count = 0;
    for (int page = 0; page < PAGE_COUNT; ++page)
        for (const TMission& m : GMissionMgr::MissionSlots(page + 1))
            if (m.mID != 0 && ChkCanClearMission(m)) ++count;
    return count > 0;
}

// The slot is zero-based here but one-based in the request: slot 0 is sent as 1. The mission is
// read from the live slot rather than from the page's copy, so one that has been replaced or has
// expired since the list was drawn is judged as it is now. Prize space is not looked at here;
// BtnClearClick asks ChkBagFull beforehand.
bool UI_Mission::ClearMisison(std::uint8_t kind, int slot) {
    const std::span<TMission> slots = GMissionMgr::MissionSlots(kind);
    if (!GFunction::ChkIdxInAyRange(slot, slots)) return false;
    const TMission& m = slots[static_cast<std::size_t>(slot)];
    if (!ChkCanClearMission(m)) return false;
    auto request = std::make_shared<PacketData>();
    request->Push(kind);
    request->Push(static_cast<std::uint8_t>(slot + 1));
    request->Push(m.mID);
    GFunction::SendAndWait(request, 6, 3, true);
    return true;
}

// Walks through all prizes of the mission and keeps a single code, so one message at most is
// shown. Among coins, money and items the later prize in PrizeAy overwrites the earlier code, and
// a shortage of character, weapon or armour slots overrides them all.
std::uint8_t UI_Mission::ChkBagFull(std::uint16_t missionID) {
    const TMissionData row = GMissionMgr::GetMissionData(missionID);
    // An unknown mission reports no overflow; the claim itself is then refused by
    // ChkCanClearMission.
    if (row.ID == 0) return 0;
    int freeChars = UI_Mission_cpp::FreeSlots(GData::PlayerCharacterBagCountMax, GData::PlayerCharacterBag.size());
    int freeWeapons = UI_Mission_cpp::FreeSlots(GData::PlayerWeaponBagCountMax, GData::PlayerWeaponBag.size());
    int freeArmor = UI_Mission_cpp::FreeSlots(GData::PlayerEquipmentBagCountMax, GData::PlayerEquipmentBag.size());
    std::uint8_t code = 0;
    std::uint16_t itemID = 0;
    std::int32_t itemCount = 0;
    for (const TCommItemData& prize : row.PrizeAy) {
        const std::int64_t amount = prize.itemPraAy[1];
        switch (static_cast<ECommItmKind>(prize.itemKind)) {
            case ECommItmKind::Coin:
                if (static_cast<std::int64_t>(GData::mRoleData.gameCoin) + amount >=
                    static_cast<std::int64_t>(UI_Mission_cpp::kCoinLimit))
                    code = 2;
                break;
            case ECommItmKind::Money:
                // Both crystal purses and the prize, summed wide: their uint sum alone may wrap.
                if (static_cast<std::int64_t>(GData::mRoleData.freeMoney) + GData::mRoleData.payMoney + amount >=
                    static_cast<std::int64_t>(UI_Mission_cpp::kMoneyLimit))
                    code = 1;
                break;
            case ECommItmKind::Item: {
                const auto id = static_cast<std::uint16_t>(prize.itemPraAy[0]);
                const auto count = static_cast<std::int32_t>(prize.itemPraAy[1]);
                if (GFunction::ChkBagFullEX(EBagType::Other, id, count)) {
                    code = 3;
                    itemID = id;
                    itemCount = count;
                }
                break;
            }
            case ECommItmKind::Character: --freeChars; break;
            case ECommItmKind::Weapon: --freeWeapons; break;
            case ECommItmKind::Armor: --freeArmor; break;
            default: break;
        }
    }
    // The prizes have already been taken off the free slots, so 0 means they just fit and only a
    // negative number is a shortage. With 49 of 50 character slots held, one character prize
    // leaves 0 and passes, while two leave -1 and give code 4.
    if (freeChars < 0)
        code = 4;
    else if (freeWeapons < 0)
        code = 5;
    else if (freeArmor < 0)
        code = 6;
    switch (code) {
        case 1: UI_MsgBox::ShowOk(RewardTexts::MoneyFull); break;
        case 2: UI_MsgBox::ShowOk(RewardTexts::CoinFull); break;
        case 3: GFunction::CheckBagIsFull(EBagType::Other, nullptr, nullptr, itemID, itemCount, true); break;
        case 4: GFunction::CheckBagIsFull(EBagType::Character, nullptr, nullptr, 0, 1, true); break;
        case 5: GFunction::CheckBagIsFull(EBagType::Weapon, nullptr, nullptr, 0, 1, true); break;
        case 6: GFunction::CheckBagIsFull(EBagType::Armor, nullptr, nullptr, 0, 1, true); break;
        default: break;
    }
    return code;
}

// Building the list also changes the held slots: it marks their missions as no longer new. The
// copy is made before the flag is cleared, so the returned entry still tells whether the mission
// was new. Each entry keeps its slot index, because after the sort its place in the list no longer
// says where the mission is held.
std::vector<UI_Mission::TTempMission> UI_Mission::MakeTempMissionList(std::uint8_t kind) {
    std::vector<TTempMission> list;
    std::span<TMission> slots = GMissionMgr::MissionSlots(kind);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].mID == 0) continue;
        list.push_back({kind, static_cast<std::uint8_t>(i), slots[i]});
        slots[i].isNew = false;
    }
    if (!GMissionMgr::ChkHasMissionDone(kind)) return list;
    // The done test is negated because false sorts before true, which puts finished missions
    // first; within each group the slot order holds. With slots 0 and 1 open and slot 2 finished,
    // the order becomes 2, 0, 1.
    const auto key = [](const TTempMission& t) {
        return std::make_tuple(!GMissionMgr::ChkMissionDone(t.mKind, t.mIdx), t.mIdx, t.missionRoleData.mID);
    };
    std::stable_sort(list.begin(), list.end(),
                     [&key](const TTempMission& a, const TTempMission& b) { return key(a) < key(b); });
    return list;
}

// ---- the layout ----

bool UI_Mission::BindRow(engine::SceneObject* obj, int number, TMissionItem& item) {
    // The number is part of the reward object's name, so it must match the number the row carries
    // in the layout or was given by GetMissionItemObj. The same number in the row's own name is
    // what BtnClearClick reads to find the row again.
    if (!obj) return false;
    item.itemObj = obj;
    item.imgKind = FindUnder<engine::Sprite>(obj, "S_Kind");
    item.lblInfo = FindUnder<engine::Label>(obj, "L_Text");
    item.lblTitle = FindUnder<engine::Label>(obj, "L_InfoText");
    item.lblNowVal = FindUnder<engine::Label>(obj, "L_NowVal");
    item.lblTime = FindUnder<engine::Label>(obj, "L_TimeLeft");
    item.lblDone = FindUnder<engine::Label>(obj, "L_Complete");
    item.mBg1 = FindUnder<engine::Sprite>(obj, "S2");
    item.mBg2 = FindUnder<engine::Sprite>(obj, "S3");
    item.mBtnItem = ComponentOf<engine::Button>(obj);
    item.rewardObj = FindUnder(obj, "G_Reward_" + std::to_string(number) + "_1");
    BindClick(obj, &UI_Mission::BtnClearClick);
    return true;
}

void UI_Mission::OnLoadComplete() {
    // Tab objects are numbered from 0, so the number TabClick reads from the name is the page
    // index itself. Mission rows are numbered from 1.
    for (int i = 0; i < PAGE_COUNT; ++i) {
        const std::string path = "P_Tab/B_Tab_" + std::to_string(i);
        TTabItem& tab = mTabAy[static_cast<std::size_t>(i)];
        tab.imgTab = FindInLayout<engine::Sprite>(path + "/S_Bg");
        tab.lblTab = FindInLayout<engine::Label>(path + "/L_Text");
        tab.gObjNum = FindInLayout(path + "/G_Num");
        tab.lblNum = FindUnder<engine::Label>(tab.gObjNum.get(), "L_Num");
        BindClick(FindInLayout(path), &UI_Mission::TabClick);
    }
    mTransParent = FindInLayout("P_Missions");
    mScrollPanMission = FindInLayout<engine::ScrollView>("P_Missions");
    for (int n = 1; n <= 2; ++n) {
        TMissionItem item;
        // A missing template is skipped, which leaves fewer than two rows; spacing and styles then
        // keep their default values.
        if (!BindRow(FindUnder(mTransParent.get(), "G_Mission_" + std::to_string(n)), n, item)) continue;
        SceneObjectUtil::SetGobjActive(item.itemObj, false);
        mMissionItemList.push_back(std::move(item));
    }
    BindClick(FindInLayout("B_Help"), &UI_Mission::BtnHelpClick);
    // The two template rows give the pitch of the list and the finished and open styles.
    if (mMissionItemList.size() == 2) {
        // These looks must be read now. The two templates also serve as the first two rows of the
        // pool, and ShowItemDone repaints them as soon as a list is shown.
        const TMissionItem& done = mMissionItemList[0];
        const TMissionItem& open = mMissionItemList[1];
        cTopY = done.itemObj->transform().localPosition().y;
        cDisY = cTopY - open.itemObj->transform().localPosition().y;
        if (done.mBg1) cDoneBGStr = done.mBg1->spriteName();
        if (open.mBg1) cUnDoneBGStr = open.mBg1->spriteName();
        if (done.mBg2) cDoneBGClr = done.mBg2->color();
        if (open.mBg2) cUnDoneBGClr = open.mBg2->color();
        if (done.lblTitle) {
            cDoneTextClr = done.lblTitle->color();
            cDoneOutLineClr = done.lblTitle->effectColor();
        }
        if (open.lblTitle) {
            cUnDoneTextClr = open.lblTitle->color();
            cUnDoneOutLineClr = open.lblTitle->effectColor();
        }
    }
    lblNomissionHint = FindInLayout<engine::Label>("L_NoMission");
    mAllGetBtn = FindInLayout("B_AllGet");
    SceneObjectUtil::SetGobjActive(mAllGetBtn, true);
    BindClick(mAllGetBtn.get(), &UI_Mission::BtnAllGet);
}

void UI_Mission::OnShow(bool isShow) {
    if (!isShow) return;
    UpdateTab();
    Refresh();
    // Cleared on every showing, whichever tab is open, whereas the isNew flags of single missions
    // are cleared only for the tab being listed.
    GData::mIsNewMission = false;
}

void UI_Mission::UpdateTab() {
    for (int i = 0; i < PAGE_COUNT; ++i) {
        const TTabItem& tab = mTabAy[static_cast<std::size_t>(i)];
        SelTab(tab.imgTab.get(), tab.lblTab.get(), i == mNowSelPage);
    }
}

// ---- the list ----

void UI_Mission::Refresh() {
    // Comes before the list is built, since MakeTempMissionList sorts by the done state that
    // GMissionMgr holds.
    GMissionMgr::ChkHasMissionDoneAndSet();
    // All rows are hidden first, because the pool never shrinks and ShowItem turns on only the
    // rows it fills. Going from seven missions to three, rows 4 to 7 would otherwise keep showing
    // the old tab.
    for (TMissionItem& item : mMissionItemList) SceneObjectUtil::SetGobjActive(item.itemObj, false);
    mTempMissionList = MakeTempMissionList(KindOfPage(mNowSelPage));
    UpdateMissionList();
    // Back to the start once the rows of the tab are shown: the start is measured from the rows there are, and
    // with every row hidden it would lie at the panel's centre.
    if (engine::ScrollView* view = mScrollPanMission.get()) {
        view->resetPosition();
        view->updateScrollbars(true);
    }
    UpdateMissionDoneNum();
    int count = 0;
    // Only the yes or no is used here; the button covers every tab, so it can be enabled while the
    // shown tab has nothing finished.
    EnableBtn(mAllGetBtn.get(), CheckCanAllClear(count));
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->UpdateQuestHint();
}

void UI_Mission::UpdateMissionList() {
    if (mTempMissionList.empty()) {
        if (engine::Label* hint = lblNomissionHint.get()) hint->setAlpha(1.0f);
        return;
    }
    for (std::size_t i = 0; i < mTempMissionList.size(); ++i) ShowItem(mTempMissionList[i], static_cast<int>(i));
    // ShowItem blanks the time texts, so they are filled at once instead of staying empty until
    // the next periodic update.
    UpdateTime();
    if (engine::Label* hint = lblNomissionHint.get()) hint->setAlpha(0.0f);
}

// Returns the row at a zero-based index, cloning the first row until the pool is long enough. The
// pointer is good only until the next growth, since adding to the vector may move its elements;
// ShowItem therefore fetches it anew for each entry.
UI_Mission::TMissionItem* UI_Mission::GetMissionItemObj(int i) {
    if (i < 0 || mMissionItemList.empty()) return nullptr;
    while (static_cast<int>(mMissionItemList.size()) <= i) {
        const int at = static_cast<int>(mMissionItemList.size());
        engine::SceneObject* first = mMissionItemList[0].itemObj.get();
        if (!first) return nullptr;
        engine::SceneObject* obj = engine::scene::instantiate(*first, mTransParent.get());
        obj->setName("G_Mission_" + std::to_string(at + 1));
        // Rows are laid out downwards at the pitch of the templates. With a top of 200 and a pitch
        // of 120, the third row (at = 2) lies at 200 - 240 = -40.
        obj->transform().setLocalPosition({3.0f, cTopY - static_cast<float>(at) * cDisY, 0.0f});
        obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The clone brings along the first row's reward name. It has to be renamed before BindRow,
        // which searches by the new number: the third row looks for G_Reward_3_1.
        if (engine::SceneObject* reward = FindUnder(obj, "G_Reward_1_1"))
            reward->setName("G_Reward_" + std::to_string(at + 1) + "_1");
        TMissionItem item;
        BindRow(obj, at + 1, item);
        SceneObjectUtil::SetGobjActive(item.itemObj, false);
        mMissionItemList.push_back(std::move(item));
    }
    return &mMissionItemList[static_cast<std::size_t>(i)];
}

void UI_Mission::ShowItem(const TTempMission& entry, int i) {
    TMissionItem* item = GetMissionItemObj(i);
    if (!item) return;
    const TMission& mission = entry.missionRoleData;
    const TMissionData row = GMissionMgr::GetMissionData(mission.mID);
    // Kind and slot index are what a tap later claims with, so they must be rewritten each time
    // the row is reused for another mission.
    item->missionKind = entry.mKind;
    item->mIdx = entry.mIdx;
    item->mID = row.ID;
    item->endTimeUNIX = row.ID == 0 ? 0 : mission.endTimeUNIX;
    // UpdateTime skips rows without a deadline, so the time left by the row's previous mission
    // would stay visible if it were not blanked here.
    if (engine::Label* time = item->lblTime.get()) time->setText(u"");
    if (row.ID == 0) {
        // A pooled row keeps the look of the mission it showed last, and a cloned one the finished look of the
        // template it copies: a mission the table does not know cannot be claimed, so it shows as open, without
        // progress, and its tap finds nothing to claim.
        engine::logf(engine::LogLevel::Warning, "UI_Mission", "mission {} of kind {} in slot {} is not in the table",
                     mission.mID, entry.mKind, entry.mIdx);
        const std::u16string error = u"ERROR! " + engine::text::format(u"{0}", mission.mID);
        if (engine::Label* info = item->lblInfo.get()) info->setText(error);
        if (engine::Label* title = item->lblTitle.get()) title->setText(error);
        ShowItemDone(*item, false);
        if (engine::Label* val = item->lblNowVal.get()) val->setText(u"");
        SceneObjectUtil::SetGobjActive(item->rewardObj, false);
        SceneObjectUtil::SetGobjActive(item->itemObj, true);
        return;
    }
    if (engine::Sprite* icon = item->imgKind.get()) {
        switch (entry.mKind) {
            case 2: icon->setSpriteName(IMG_TIME_STR); break;
            case 3: icon->setSpriteName(IMG_DAILY_STR); break;
            case 4: icon->setSpriteName(IMG_WEEKLY_STR); break;
            default: break;
        }
        // Kind 1 has no icon of its own and is hidden through alpha. The other kinds set alpha
        // back to 1, as the row may have shown a kind 1 mission before.
        icon->setAlpha(entry.mKind == 1 ? 0.0f : 1.0f);
    }
    if (engine::Label* info = item->lblInfo.get()) info->setText(GMissionMgr::GetMissionInfo(row.ID));
    if (engine::Label* title = item->lblTitle.get()) title->setText(GMissionMgr::GetMissionTitle(row.ID));
    const auto [target, now] = UI_Mission_cpp::TargetAndNow(row, mission);
    // Judged by progress alone; the deadline is weighed by ChkCanClearMission when a claim is
    // made. At 3 of 5 the row reads 3/5, and from 5 on the text is empty and the completion label
    // takes over.
    const bool done = now >= target;
    if (engine::Label* val = item->lblNowVal.get())
        val->setText(done ? std::u16string() : engine::text::format(u"{0}/{1}", now, target));
    ShowItemDone(*item, done);
    // The row has room for one prize, so only the first is drawn, although ChkBagFull weighs them
    // all. A kind of 0 marks an empty prize entry.
    const TCommItemData& prize = row.PrizeAy[0];
    if (prize.itemKind != 0) {
        GFunction::SetReward(item->rewardObj.get(), prize, false, false, true, false, false);
        SceneObjectUtil::SetGobjActive(item->rewardObj, true);
    } else {
        SceneObjectUtil::SetGobjActive(item->rewardObj, false);
    }
    SceneObjectUtil::SetGobjActive(item->itemObj, true);
}

// Both looks set every property explicitly, because a pooled row may have worn the other one for
// its last mission.
void UI_Mission::ShowItemDone(TMissionItem& item, bool done) const {
    if (engine::Label* mark = item.lblDone.get()) mark->setAlpha(done ? 1.0f : 0.0f);
    if (engine::Sprite* bg = item.mBg1.get()) bg->setSpriteName(done ? cDoneBGStr : cUnDoneBGStr);
    if (engine::Sprite* bg = item.mBg2.get()) bg->setColor(done ? cDoneBGClr : cUnDoneBGClr);
    if (engine::Label* title = item.lblTitle.get()) {
        title->setColor(done ? cDoneTextClr : cUnDoneTextClr);
        title->setEffectColor(done ? cDoneOutLineClr : cUnDoneOutLineClr);
    }
    // The component, not its collider: an open row still takes the tap, which locks and checks the bags.
    if (engine::Button* button = item.mBtnItem.get()) button->setEnabled(done);
}

void UI_Mission::UpdateTime() {
    const double now = GFunction::GetUtcNowFixedServerUnix();
    for (TMissionItem& item : mMissionItemList) {
        engine::SceneObject* obj = item.itemObj.get();
        // Shown rows fill the pool from the front without gaps, so the first hidden one ends the
        // work.
        if (!obj || !obj->activeSelf()) break;
        if (item.endTimeUNIX == 0) continue;
        std::uint32_t left = 0;
        // The comparison keeps a negative difference from being cast to unsigned. Fractions are
        // cut off: an end of 1000 at 989.6 leaves 10 seconds. Once the deadline has passed, the
        // row shows zero time left and its own end time is cleared, so later passes leave it
        // alone; the held mission keeps its deadline for the claim check.
        if (now < item.endTimeUNIX)
            left = static_cast<std::uint32_t>(item.endTimeUNIX - now);
        else
            item.endTimeUNIX = 0;
        if (engine::Label* time = item.lblTime.get()) time->setText(GFunction::GetExpireTimeString(left));
    }
}

void UI_Mission::UpdateMissionDoneNum() {
    for (int i = 0; i < PAGE_COUNT; ++i) {
        const TTabItem& tab = mTabAy[static_cast<std::size_t>(i)];
        const std::int32_t n = GMissionMgr::GetMissionDoneNum(KindOfPage(i));
        SceneObjectUtil::SetGobjActive(tab.gObjNum, n > 0);
        if (engine::Label* num = tab.lblNum.get()) num->setText(engine::text::format(u"{0}", n));
    }
}

void UI_Mission::update() {
    const auto delta = static_cast<float>(engine::clock().delta());
    // The tap lock runs down by frame time and stops at 0. From 0.5 with frames of 0.2 it goes
    // 0.3, 0.1, 0.
    if (mBtnNextLockTick > 0.0f) mBtnNextLockTick = std::max(0.0f, mBtnNextLockTick - delta);
    if (!mTempMissionList.empty() && GFunction::ChkTimeOut(mCountTime, delta, UPDATE_TIME_SEC)) UpdateTime();
}

// ---- taps ----

void UI_Mission::TabClick(engine::SceneObject* obj) {
    const std::int32_t page = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    // Tapping the open tab again is ignored, so it neither rebuilds the list nor throws the scroll
    // position back to the start.
    if (page < 0 || page >= PAGE_COUNT || page == mNowSelPage) return;
    mNowSelPage = page;
    UpdateTab();
    Refresh();
}

void UI_Mission::BtnClearClick(engine::SceneObject* obj) {
    if (mBtnNextLockTick > 0.0f) return;
    const std::int32_t n = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    // The lock is set before anything is checked, so a tap that leads to no claim also holds off
    // the next one for half a second.
    mBtnNextLockTick = CLICK_LOCK_TIME;
    if (n < 1 || n > static_cast<std::int32_t>(mMissionItemList.size())) return;
    const TMissionItem& item = mMissionItemList[static_cast<std::size_t>(n - 1)];
    // ChkBagFull goes first because it shows its own message and any code but 0 ends the tap.
    // ClearMisison then decides whether the mission is finished at all.
    if (ChkBagFull(item.mID) == 0) ClearMisison(item.missionKind, item.mIdx);
}

// Takes down the place of every held mission, finished or not, and leaves the choice to
// ClearMisison at sending time. The arrays are sized for all slots and filled from the front, so
// the unused tail keeps kind 0: with 10 slots and 3 missions, 7 entries stay 0 and are skipped by
// the task.
void UI_Mission::BtnAllGet(engine::SceneObject*) {
    std::size_t total = 0;
    for (int kind = 1; kind <= PAGE_COUNT; ++kind) total += GMissionMgr::MissionSlots(kind).size();
    std::vector<std::uint8_t> kinds(total, 0), slots(total, 0);
    std::size_t at = 0;
    for (int kind = 1; kind <= PAGE_COUNT; ++kind) {
        const std::span<TMission> held = GMissionMgr::MissionSlots(kind);
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i].mID == 0) continue;
            kinds[at] = static_cast<std::uint8_t>(kind);
            slots[at] = static_cast<std::uint8_t>(i);
            ++at;
        }
    }
    int count = 0;
    CheckCanAllClear(count);
    // The gathering state is set up before the task starts, so it is in place before the first
    // claim goes out. The count is the number of prizes to wait for, which the task lowers through
    // DropAllGetReward for claims it could not send.
    GMissionMgr::mAllGetRewardCount = count;
    GMissionMgr::mIsAllGetMission = true;
    GMissionMgr::mAllGetRewardList.clear();
    GMissionMgr::mAllGetHasNormal = false;
    // Not stopped with the page: the claims already counted must all end, or the gathered prizes never show.
    FrameTaskManager::StartFrameTaskEx(SendAllCompleteMission(std::move(kinds), std::move(slots), count), true);
}

// The arrays are taken by value because the coroutine goes on over many frames, long after
// BtnAllGet and its locals are gone.
FrameTask UI_Mission::SendAllCompleteMission(std::vector<std::uint8_t> kinds, std::vector<std::uint8_t> slots,
                                             int expected) {
    // The task may outlast the page, so it holds its own ref to the button and tests it again
    // before the last step.
    engine::Ref<engine::SceneObject> button = mAllGetBtn;
    int sent = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == 0) continue;
        // Only claims really sent are counted, and sending stops at the expected number, so a
        // mission finished while the task runs cannot push the total above the announced count.
        if (sent < expected && ClearMisison(kinds[i], slots[i])) ++sent;
        while (GFunction::IsWaitServer()) co_yield nullptr;
    }
    // A counted mission that could no longer be claimed (its deadline passed meanwhile) brings no prize.
    for (int k = sent; k < expected; ++k) GMissionMgr::DropAllGetReward();
    if (engine::SceneObject* obj = button.get()) EnableBtn(obj, false);
}

void UI_Mission::BtnHelpClick(engine::SceneObject*) {
    UI_Help::OpenAvgHelp(UI_Mission_cpp::kHelpGroup, UI_Mission_cpp::kHelpTitle);
}
