/*
 * Gets the tower ranking and draws it through a ring of reused rows. OpenRank either sends a
 * request or, while the held list is recent enough, goes straight to OpenUI; ReceiveRank stores a
 * reply and then opens the page the same way. Showing the page resets the ring from
 * GData::mTowerRankList, and update lets the ring follow the scrolling. Both fill rows through
 * SetData, which reads the held list afresh for every row it fills.
 */
#include "ui/versus/tower/UI_ChallengeTowerRank.h"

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
#include "rules/GTowerMgr.h"
#include "rules/texts/ClassTexts.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/TowerTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetSet.h"

#include <utility>
#include <vector>

namespace UI_ChallengeTowerRank_cpp {
const StaticsReset kStaticsReset(&UI_ChallengeTowerRank::ResetStatics);
}

// mOpenTime is a reference to TTowerState::mRankOpenTime, so zeroing it clears the shared stamp
// too. Emptying the strings makes the next OnLoadComplete fetch the texts again.
void UI_ChallengeTowerRank::ResetStatics() {
    mOpenTime = 0;
    cStr_50184.clear();
    cStr_10173.clear();
    cStr_50028.clear();
}

void UI_ChallengeTowerRank::OpenRank() {
    // A press while another request still waits for its answer is dropped, so repeated taps don't
    // queue more requests.
    if (GFunction::IsWaitServer()) return;
    if (!GFunction::ChkTimeOut(mOpenTime, ASK_SVR_TIMESEC)) {
        OpenUI();
        return;
    }
    PacketData request;
    request.Push(static_cast<std::uint16_t>(GData::mInFinityActID));
    request.Push(GData::mTowerRankSN);
    GFunction::SendAndWait(request, 17, 4);
}

void UI_ChallengeTowerRank::OpenUI() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::TOWER_RANK, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_ChallengeTowerRank::ReceiveRank(TTowerRanking ranking) {
    // Storing comes first: once shown, the page takes its row count from GData::mTowerRankList.
    GTowerMgr::StoreTowerRanking(std::move(ranking));
    OpenUI();
}

engine::Panel* UI_ChallengeTowerRank::ListPanel() const { return mRing.panel.get(); }

void UI_ChallengeTowerRank::OnLoadComplete() {
    // Testing one string is enough, because all three are filled here and cleared in ResetStatics
    // together.
    if (cStr_50184.empty()) {
        cStr_50184 = GFunction::GetCommStr(ClassTexts::ListRank);
        cStr_10173 = GFunction::GetCommStr(TowerTexts::RankStars);
        cStr_50028 = GFunction::GetCommStr(FriendTexts::NoComment);
    }
    mEmptyMsgObj = FindInLayout("G_Empty");
    for (int o = 0; o < OBJ_COUNT; ++o)
        mObjListAy[static_cast<std::size_t>(o)].Bind(FindInLayout("P_RankList/RankItem_" + std::to_string(o)), o,
                                                     "L_Pt");
    // The rows must be bound before this, since the ring is given the items of rows 0 and 1.
    mRing.Bind(FindInLayout<engine::Panel>("P_RankList"), FindInLayout<engine::ScrollView>("P_RankList"),
               FindInLayout("P_RankList/BottomObj"), mObjListAy[0].objItem.get(), mObjListAy[1].objItem.get());
}

void UI_ChallengeTowerRank::OnShow(bool isShow) {
    if (isShow) ResetObjList();
}

void UI_ChallengeTowerRank::ResetObjList() {
    const auto count = static_cast<int>(GData::mTowerRankList.size());
    mRing.Reset(count, [this](int o, int d) { SetData(o, d); });
    SceneObjectUtil::SetGobjActive(mEmptyMsgObj, count == 0);
}

void UI_ChallengeTowerRank::update() {
    mRing.Follow([this](int o, int d) { SetData(o, d); });
}

void UI_ChallengeTowerRank::SetData(int objIdx, int dataIdx) {
    if (objIdx < 0 || objIdx >= OBJ_COUNT) return;
    TowerRankRow& row = mObjListAy[static_cast<std::size_t>(objIdx)];
    // A slot with no player behind it is hidden and marked -1. With 4 players, indices 0 to 3 are
    // drawn and index 4 ends here.
    if (dataIdx < 0 || dataIdx >= static_cast<int>(GData::mTowerRankList.size())) {
        row.dataIdx = -1;
        SceneObjectUtil::SetGobjActive(row.objItem, false);
        return;
    }
    const TTowerRankData& r = GData::mTowerRankList[static_cast<std::size_t>(dataIdx)];
    mRing.Place(row.objItem.get(), dataIdx);
    kit::SetText(row.lblName, GFunction::GetPlayerNameFromCache(r.playerID, true));
    kit::SetText(row.lblLV, u"LV." + engine::text::format(u"{0}", r.playerLV));
    row.SetMessage(r.playerMsg.empty() ? cStr_50028 : r.playerMsg);
    kit::SetText(row.lblPt, engine::text::format(cStr_10173, r.getStarNum));
    // The held list is already in ranking order, so the rank comes from the position alone: index
    // 0 shows 1.
    kit::SetText(row.lblRank, engine::text::format(cStr_50184, dataIdx + 1));
    if (row.cardObj) row.cardObj->SetCharCard(r.headPic, 0);
    row.dataIdx = dataIdx;
    row.SetRankPic(r.playerID == GData::mPlayerLoginInfo.playerID);
    SceneObjectUtil::SetGobjActive(row.objItem, true);
}
