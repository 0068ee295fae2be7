/*
 * Shows one of two ranking lists held in GData, chosen by mMode, through a ring of nine reused
 * rows. An open request either shows the held list at once or asks the server. The matching
 * Receive method then stores the reply, stamps its time and goes through OpenUI. OpenUI is where
 * the paths meet: it frees the switch button, records the mode and either retitles the visible
 * page or opens it. SetData fills a row from the list that DataList picks, so mMode must be set
 * before the rows are drawn.
 */
#include "ui/versus/tower/UI_InFinityRank.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/TowerTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace UI_InFinityRank_cpp {

// A wait that ended without a reply leaves the switch free again.
void UnlockSwitch() {
    // Passing the current mode makes OpenUI clear the lock and stop at its mode check, so a failed
    // wait changes neither the title nor the rows.
    if (UI_InFinityRank::IsExist()) UI_InFinityRank::Inst()->OpenUI(UI_InFinityRank::Inst()->mMode);
}

const StaticsReset kStaticsReset(&UI_InFinityRank::ResetStatics);

}  // namespace UI_InFinityRank_cpp

// Zeroing the times makes the next opening count as never answered, and emptying the texts makes
// LoadTexts fetch them again.
void UI_InFinityRank::ResetStatics() {
    m100Time = 0;
    mFriendTime = 0;
    STR_10092.clear();
    STR_10093.clear();
    STR_50028.clear();
    STR_10094.clear();
}

void UI_InFinityRank::LoadTexts() {
    // The first text stands for all four: once it is filled, none of them is fetched again until
    // ResetStatics.
    if (!STR_10092.empty()) return;
    STR_10092 = GFunction::GetCommStr(TowerTexts::RankTop100Title);
    STR_10093 = GFunction::GetCommStr(TowerTexts::RankFriendsTitle);
    STR_50028 = GFunction::GetCommStr(FriendTexts::NoComment);
    STR_10094 = GFunction::GetCommStr(TowerTexts::RankFloor);
}

void UI_InFinityRank::OpenTop100() {
    if (GFunction::IsWaitServer()) return;
    // With a reply stamped at game second 1000, a call at 1030 shows the held list and one at 1070
    // asks again.
    if (!GFunction::ChkTimeOut(m100Time, ASK_SVR_TIMESEC)) {
        Inst()->OpenUI(0);
        return;
    }
    PacketData request;
    request.Push(static_cast<std::uint16_t>(GData::mInFinityActID));
    // The serial kept from the last accepted list goes with the request, after the 16-bit id;
    // ReceiveTop100RankList renews it on result 0.
    request.Push(GData::mInFinityRank100SN);
    GFunction::SendAndWait(request, 16, 30, &UI_InFinityRank_cpp::UnlockSwitch);
}

void UI_InFinityRank::OpenFriendRank() {
    if (GFunction::IsWaitServer()) return;
    if (!GFunction::ChkTimeOut(mFriendTime, ASK_SVR_TIMESEC)) {
        Inst()->OpenUI(1);
        return;
    }
    PacketData request;
    request.Push(static_cast<std::uint16_t>(GData::mInFinityActID));
    GFunction::SendAndWait(request, 16, 29, &UI_InFinityRank_cpp::UnlockSwitch);
}

void UI_InFinityRank::OpenUI(std::int32_t mode) {
    // Freed before the mode check, because a reply or an ended wait for the view already shown
    // must release the button too.
    mLockSwitchBtn = false;
    if (mode == mMode) return;
    mMode = mode;
    if (ExistAndVisible() && IsLoaded()) {
        LoadTexts();
        // The rows are refilled from the title's callback, not here. The callback looks the page
        // up again instead of capturing this, so it does nothing if the page has gone by then.
        UI_MainBottom::Inst()->changePageTitle(
            mMode == 0 ? STR_10092 : STR_10093, true,
            [] {
                if (UI_InFinityRank::IsExist()) UI_InFinityRank::Inst()->ResetObjList();
            },
            nullptr, true);
        return;
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::INFINITY_RANK, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_InFinityRank::BtnRankSwitchClick(engine::SceneObject*) {
    if (mLockSwitchBtn) return;
    // Locked until OpenUI runs, whether from the held list, a reply or UnlockSwitch, so a second
    // press meanwhile is dropped.
    mLockSwitchBtn = true;
    if (mMode != 0)
        OpenTop100();
    else
        OpenFriendRank();
}

void UI_InFinityRank::ReceiveFriendRankList(TInFinityRanking ranking) {
    mFriendTime = static_cast<std::uint32_t>(GData::mGameSec);
    // Stored before the player's own row is built below, which takes its record time from here.
    GData::mNowFloorArriveTime = ranking.arriveTime;
    auto& list = GData::mInFinityFriendRankList;
    list.clear();
    for (auto& [row, name] : ranking.rows) {
        // The name is cached before the floor test, so friends without a floor get theirs cached
        // too, and before the row is moved from.
        GFunction::SetPlayerNameToCache(row.playerID, name);
        if (row.arriveFloor != 0) list.push_back(std::move(row));
    }
    // The same rule as for friends: nobody without a floor is listed. The player's row is put
    // together from local data and is added before the sort, which gives it its place.
    if (GData::mNowInFinityFloor >= 1) {
        TInFinityRankData own;
        own.playerID = GData::mPlayerLoginInfo.playerID;
        own.headPic = GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse);
        own.playerLV = GData::mRoleData.roleLV;
        own.playerMsg = GData::mRoleData.roleIntroduction;
        own.arriveFloor = static_cast<std::uint16_t>(GData::mNowInFinityFloor);
        own.recordTime = GData::mNowFloorArriveTime;
        list.push_back(std::move(own));
    }
    // Higher floors first; on one floor who got there first; then by player id.
    std::stable_sort(list.begin(), list.end(), [](const TInFinityRankData& a, const TInFinityRankData& b) {
        // Floor 12 at time 100, floor 12 at time 90 and floor 15 at time 200 come out as 15, then
        // 12 at 90, then 12 at 100.
        if (a.arriveFloor != b.arriveFloor) return a.arriveFloor > b.arriveFloor;
        if (a.recordTime != b.recordTime) return a.recordTime < b.recordTime;
        return a.playerID < b.playerID;
    });
    OpenUI(1);
}

void UI_InFinityRank::ReceiveTop100RankList(TInFinityRanking ranking) {
    if (ranking.result == 1) GData::mInFinityRank100List.clear();
    // Results other than 0 and 1 leave the held list as it was, and only result 0 replaces the
    // serial.
    if (ranking.result == 0) {
        GData::mInFinityRank100List.clear();
        GData::mInFinityRank100SN = ranking.serial;
        for (auto& [row, name] : ranking.rows) {
            GFunction::SetPlayerNameToCache(row.playerID, name);
            GData::mInFinityRank100List.push_back(std::move(row));
        }
    }
    // Stamped whatever the result, so an answer without rows also holds off the next request.
    m100Time = static_cast<std::uint32_t>(GData::mGameSec);
    OpenUI(0);
}

// ---- the list ----

std::u16string UI_InFinityRank::TimeLine(const TInFinityRankData& row) {
    // Static, so it can be called before a page has loaded the format text.
    LoadTexts();
    const engine::DateTime when = GFunction::UnixTimeToSystemDateTime(row.recordTime);
    return engine::text::format(u"{0:yy/MM/dd HH:mm:ss} ", when) + engine::text::format(STR_10094, row.arriveFloor);
}

// Returns the stored list itself, not a copy; the Receive methods clear and refill it, so the
// reference should not be kept across a reply.
const std::vector<TInFinityRankData>& UI_InFinityRank::DataList() const {
    return mMode == 0 ? GData::mInFinityRank100List : GData::mInFinityFriendRankList;
}

void UI_InFinityRank::OnLoadComplete() {
    LoadTexts();
    mEmptyMsgObj = FindInLayout("G_Empty");
    BindClick(FindInLayout("B_Change"), &UI_InFinityRank::BtnRankSwitchClick);
    mLblBtnText = FindInLayout<engine::Label>("B_Change/L_Change");
    for (int o = 0; o < OBJ_COUNT; ++o)
        mObjListAy[static_cast<std::size_t>(o)].Bind(FindInLayout("P_RankList/RankItem_" + std::to_string(o)), o,
                                                     "L_Time");
    // Comes after the rows are bound, because the ring is given the objects of rows 0 and 1.
    mRing.Bind(FindInLayout<engine::Panel>("P_RankList"), FindInLayout<engine::ScrollView>("P_RankList"),
               FindInLayout("P_RankList/BottomObj"), mObjListAy[0].objItem.get(), mObjListAy[1].objItem.get());
}

void UI_InFinityRank::OnShow(bool isShow) {
    if (isShow) ResetObjList();
}

void UI_InFinityRank::ResetObjList() {
    // The button names the view it leads to, not the one on screen.
    kit::SetText(mLblBtnText, mMode != 0 ? STR_10092 : STR_10093);
    const auto count = static_cast<int>(DataList().size());
    mRing.Reset(count, [this](int o, int d) { SetData(o, d); });
    SceneObjectUtil::SetGobjActive(mEmptyMsgObj, count == 0);
}

void UI_InFinityRank::update() {
    mRing.Follow([this](int o, int d) { SetData(o, d); });
}

void UI_InFinityRank::SetData(int objIdx, int dataIdx) {
    if (objIdx < 0 || objIdx >= OBJ_COUNT) return;
    TowerRankRow& row = mObjListAy[static_cast<std::size_t>(objIdx)];
    const std::vector<TInFinityRankData>& list = DataList();
    // With four entries, index 4 hides its row and marks it with -1, so a reused row does not keep
    // its former entry.
    if (dataIdx < 0 || dataIdx >= static_cast<int>(list.size())) {
        row.dataIdx = -1;
        SceneObjectUtil::SetGobjActive(row.objItem, false);
        return;
    }
    const TInFinityRankData& r = list[static_cast<std::size_t>(dataIdx)];
    mRing.Place(row.objItem.get(), dataIdx);
    kit::SetText(row.lblName, GFunction::GetPlayerNameFromCache(r.playerID, true));
    kit::SetText(row.lblLV, u"LV." + engine::text::format(u"{0}", r.playerLV));
    row.SetMessage(r.playerMsg.empty() ? STR_50028 : r.playerMsg);
    kit::SetText(row.lblPt, TimeLine(r));
    if (row.cardObj) row.cardObj->SetCharCard(r.headPic, 0);
    // Stored before SetRankPic, which is told only whether the row is the player's own.
    row.dataIdx = dataIdx;
    row.SetRankPic(r.playerID == GData::mPlayerLoginInfo.playerID);
    SceneObjectUtil::SetGobjActive(row.objItem, true);
}
