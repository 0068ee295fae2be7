/*
 * Runs the endless tower page, from asking for the friends' floors to starting a floor. OpenUI
 * requests the data when the last reply is too old, and ReceiveFriendFloor sorts the reply by
 * floor, stamps the time and opens the page; otherwise the page opens on what is held. Showing it
 * resets a ring of reused rows, where index 0 is the ground and index n is floor n, and update
 * keeps the ring in step with the scrolling. Presses go back from the object's name to its row,
 * and from there to the floor or friend that SetData last put in it.
 */
#include "ui/versus/tower/UI_InFinity.h"

#include "app/BattleCalls.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/TowerTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <string>
#include <string_view>
#include <vector>

namespace UI_InFinity_cpp {

// The parts of a name split at "_".
std::vector<std::string_view> Parts(std::string_view name) {
    // The pieces are views into the given name and must not outlive it. Empty pieces are kept:
    // "a__b" gives "a", "" and "b", and an empty name gives one empty piece, so callers can rely
    // on at least one.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t cut = name.find('_', from);
        out.push_back(name.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
        if (cut == std::string_view::npos) return out;
        from = cut + 1;
    }
}

const StaticsReset kStaticsReset(&UI_InFinity::ResetStatics);

}  // namespace UI_InFinity_cpp

// Frame task that holds the battle back until the top bar has finished its AP action. Only then is
// the main page closed, the page stack's last entry cleared and the battle load started as a task
// of its own. Both frame pages are tested with IsExist, so the task also gets through when they
// are gone.
FrameTask UI_InFinity::WaitAPAndEnterFloor() {
    // One frame always passes before the first look at isAPAction, so an action begun in the same
    // frame as this task has a chance to be seen.
    co_yield nullptr;
    while (UI_MainTop::IsExist() && UI_MainTop::Inst()->isAPAction()) co_yield nullptr;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeMain();
    UI_MainBottom::ClearPageStackLast();
    FrameTaskManager::StartFrameTaskEx(BattleCalls::LoadBattle(false));
}

void UI_InFinity::OpenUI() {
    // No wait test here: a battle's end opens the tower while its used-items report still waits for its answer.
    // The stamp is set by the reply: a request whose reply never came is asked again at the next opening.
    if (GFunction::ChkTimeOut(mLastOpenTime, ASK_SVR_TIMESEC)) {
        PacketData request;
        GFunction::SendAndWait(request, 16, 28);
        return;
    }
    OpenPage();
}

void UI_InFinity::OpenPage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::INFINITY_, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, false);
}

// Replaces the held friends with those of the reply, grouped by floor and in the reply's order.
// That order matters: SetData draws a floor's friends from the front until its FD_MAX heads are
// used up.
void UI_InFinity::ReceiveFriendFloor(const std::vector<TInFinityFriendFloor>& rows) {
    GData::mFriendFloorDataDic.clear();
    for (const TInFinityFriendFloor& row : rows) {
        // Id 0 means nobody, the same value that marks an empty head in SetData.
        if (row.playerId == 0) continue;
        GFunction::SetPlayerNameToCache(row.playerId, row.name);
        GData::mFriendFloorDataDic[row.floor].push_back(TInFinityFriendData{row.playerId, row.headPic});
    }
    // Stamped even when the reply has no rows, so having no friends in the tower does not cause a
    // new request at each opening. It is set before the page opens, and OpenUI then uses the held
    // data until ASK_SVR_TIMESEC has passed.
    mLastOpenTime = static_cast<std::uint32_t>(GData::mGameSec);
    OpenPage();
}

// Tells whether floor n can be entered and gives its AP cost in needAp. With 7 floors cleared, 1
// to 7 are free, 8 costs its costAP, and 9 is refused. When only AP is lacking, needAp still holds
// the cost, and UI_ApAdd opens before false is returned.
bool UI_InFinity::ChkEnterFloor(std::int32_t n, std::int32_t& needAp) {
    needAp = 0;
    if (n < 1 || n > GData::mNowInFinityFloor + 1) return false;
    const TSanctuaryData floor = GFunction::GetSanctuaryData(static_cast<std::uint16_t>(n));
    // The record must carry the number asked for; this turns away a floor that has no data of its
    // own, such as the one after the last.
    if (floor.sanctuaryID != n) return false;
    needAp = n > GData::mNowInFinityFloor ? floor.costAP : 0;
    if (GData::mRoleData.nowAct >= needAp) return true;
    UI_ApAdd::openApAdd(nullptr, nullptr);
    return false;
}

// ---- buttons ----

void UI_InFinity::BtnFloorClick(engine::SceneObject* obj) {
    const std::int32_t slot = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    if (slot < 0 || slot >= OBJ_COUNT) return;
    // A hidden row holds -1 and the ground row 0; ChkEnterFloor refuses both, so neither needs a
    // test here.
    const std::int32_t n = mObjListAy[static_cast<std::size_t>(slot)].dataIdx;
    std::int32_t needAp = 0;
    if (!ChkEnterFloor(n, needAp)) return;
    BattleCalls::ClearExploreSetting();
    // The opener gets its own copy of the number, so it does not depend on the row, which the ring
    // may fill with another floor.
    const auto floor = static_cast<std::uint16_t>(n);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO, [floor] { BattleCalls::OpenInfinitySetting(floor); },
        [] { BattleCalls::CloseExploreSetting(); }, GFunction::GetFormatCommStr(TowerTexts::InfinityFloor, floor), true,
        1, true, true);
}

void UI_InFinity::BtnFriendClick(engine::SceneObject* obj) {
    if (!obj) return;
    const std::vector<std::string_view> parts = UI_InFinity_cpp::Parts(obj->name());
    // The name carries the position: "G_Friend_3_1" splits into "G", "Friend", "3" and "1", which
    // is row 3 and its second head. OnLoadComplete looks the heads up by the same pattern, so the
    // two must change together.
    if (parts.size() < 4) return;
    const std::optional<std::int32_t> slot = engine::text::parseInt<std::int32_t>(parts[2]);
    const std::optional<std::int32_t> which = engine::text::parseInt<std::int32_t>(parts[3]);
    if (!slot || !which || *slot < 0 || *slot >= OBJ_COUNT || *which < 0 || *which >= FD_MAX) return;
    const std::uint32_t id =
        mObjListAy[static_cast<std::size_t>(*slot)].friendObjAy[static_cast<std::size_t>(*which)].friendId;
    // An empty head asks for nobody.
    if (id == 0) return;
    PacketData request;
    request.Push(id);
    GFunction::SendAndWait(request, 15, 28);
}

void UI_InFinity::BtnRankClick(engine::SceneObject*) { UI_InFinityRank::OpenTop100(); }

void UI_InFinity::BtnHelpClick(engine::SceneObject*) { UI_Help::OpenAvgHelp(kHelpGroup, kHelpTitle); }

void UI_InFinity::BtnTeamSettingClick(engine::SceneObject*) {
    BattleCalls::ClearBattleSetting();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BATTLE_SETTING, [] { BattleCalls::OpenBattleSetting(BattleCalls::BattleSettingKind::Refuge); },
        [] { BattleCalls::CloseBattleSetting(); }, u"", true, 1, true, true);
}

// ---- the layout ----

engine::Panel* UI_InFinity::ListPanel() const { return mRing.panel.get(); }

float UI_InFinity::ScrollValue() const { return mScroll ? mScroll->value() : 0.0f; }

void UI_InFinity::OnLoadComplete() {
    BindClick(FindInLayout("P_Button/B_Rank"), &UI_InFinity::BtnRankClick);
    BindClick(FindInLayout("P_Button/B_Help"), &UI_InFinity::BtnHelpClick);
    BindClick(FindInLayout("P_Button/B_TeamSetting"), &UI_InFinity::BtnTeamSettingClick);
    mScroll = FindInLayout<engine::ScrollBar>("ScrollBar");
    for (int o = 0; o < OBJ_COUNT; ++o) {
        engine::SceneObject* row = FindInLayout("P_FloorList/ListObject_" + std::to_string(o));
        ListObj& item = mObjListAy[static_cast<std::size_t>(o)];
        item.gObj = row;
        item.lblTitle = FindUnder<engine::Label>(row, "L_Title");
        item.lblApCost = FindUnder<engine::Label>(row, "L_APcost");
        item.rewardObj = FindUnder(row, "G_Item");
        for (int j = 0; j < FD_MAX; ++j) {
            FriendObj& head = item.friendObjAy[static_cast<std::size_t>(j)];
            head.gObj = FindUnder(row, "G_Friend_" + std::to_string(o) + "_" + std::to_string(j));
            BindClick(head.gObj.get(), &UI_InFinity::BtnFriendClick);
        }
        item.imgGetObj = FindUnder(row, "S_Get");
        item.imgBak = FindUnder<engine::Sprite>(row, "S_ObjBak");
        item.titleBakObj = FindUnder(row, "S_Titlebak");
        item.imgMaskObj = FindUnder(row, "S_Mask0");
        item.dataIdx = -1;
        BindClick(row, &UI_InFinity::BtnFloorClick);
    }
    // The two AP colours are read from the layout, row 0 for a free floor and row 1 for one that
    // costs AP. This has to happen before SetData first recolours the labels, or a changed colour
    // would be taken as the original.
    if (engine::Label* ap0 = mObjListAy[0].lblApCost.get()) cClrAP0 = ap0->color();
    if (engine::Label* ap1 = mObjListAy[1].lblApCost.get()) cClrAP1 = ap1->color();
    mRing.Bind(FindInLayout<engine::Panel>("P_FloorList"), FindInLayout<engine::ScrollView>("P_FloorList"),
               FindInLayout("P_FloorList/BottomObject"), mObjListAy[0].gObj.get(), mObjListAy[1].gObj.get());
}

void UI_InFinity::OnShow(bool isShow) {
    if (!isShow) return;
    ResetObjList();
    UI_NoviceTeaching::CheckFirstTimeTeachCompletion(kTutorial);
}

void UI_InFinity::ResetObjList() {
    const auto floors = static_cast<int>(GData::mSanctuaryDic.size());
    // One more than the floors, because index 0 is the ground row.
    const int count = floors + 1;
    mRing.Reset(count, [this](int o, int d) { SetData(o, d); });
    // Moves the list to the next floor to clear, after Reset has laid it out. With 50 floors and
    // 24 cleared the bar gets 25 / 50 = 0.5. Below two cleared floors the bar is left as Reset
    // leaves it, and count > 1 keeps the divisor above zero.
    if (GData::mNowInFinityFloor >= 2 && count > 1)
        if (engine::ScrollBar* bar = mScroll.get())
            bar->setValue(static_cast<float>(GData::mNowInFinityFloor + 1) / static_cast<float>(count - 1));
}

void UI_InFinity::update() {
    mRing.Follow([this](int o, int d) { SetData(o, d); });
}

// Fills one reused row for a list index. The row may have shown any other index before, the ground
// included, so each branch sets every part that the other one changes; a part left out would keep
// the look of the earlier floor.
void UI_InFinity::SetData(int objIdx, int dataIdx) {
    if (objIdx < 0 || objIdx >= OBJ_COUNT) return;
    ListObj& row = mObjListAy[static_cast<std::size_t>(objIdx)];
    if (dataIdx < 0) {
        row.dataIdx = -1;
        SceneObjectUtil::SetGobjActive(row.gObj, false);
        return;
    }
    mRing.Place(row.gObj.get(), dataIdx);
    engine::BoxCollider* press = row.gObj ? row.gObj->getComponent<engine::BoxCollider>() : nullptr;
    if (dataIdx == 0) {
        // The ground row: no floor to enter.
        kit::SetShown(row.titleBakObj.get(), false);
        kit::SetShown(row.rewardObj.get(), false);
        for (FriendObj& head : row.friendObjAy) {
            kit::SetShown(head.gObj.get(), false);
            // Cleared along with the picture, so that the head no longer leads BtnFriendClick to
            // the friend of an earlier floor.
            head.friendId = 0;
        }
        kit::SetShown(row.imgGetObj.get(), false);
        kit::SetShown(row.imgMaskObj.get(), false);
        if (row.lblTitle) row.lblTitle->setText(u"");
        if (row.lblApCost) row.lblApCost->setText(u"");
        if (engine::Sprite* bak = row.imgBak.get()) {
            bak->setSpriteName(FIRST_FLOOR_PIC);
            bak->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        if (press) press->setEnabled(false);
    } else {
        const std::int32_t n = dataIdx;
        const TSanctuaryData floor = GFunction::GetSanctuaryData(static_cast<std::uint16_t>(n));
        kit::SetShown(row.titleBakObj.get(), true);
        if (row.lblTitle) row.lblTitle->setText(GFunction::GetFormatCommStr(TowerTexts::InfinityFloor, n));
        // The same cost rule as in ChkEnterFloor: a cleared floor can be fought again for 0 AP.
        // The two must agree, or the label would show another price than the one tested.
        const std::int32_t cost = n > GData::mNowInFinityFloor ? floor.costAP : 0;
        if (engine::Label* ap = row.lblApCost.get()) {
            ap->setText(u"AP " + engine::text::format(u"{0}", cost));
            ap->setColor(cost != 0 ? cClrAP1 : cClrAP0);
        }
        kit::SetShown(row.rewardObj.get(), true);
        GFunction::SetReward(row.rewardObj.get(), floor.rewardData, true, false, true, false, true);
        const auto it = GData::mFriendFloorDataDic.find(static_cast<std::uint16_t>(n));
        for (std::size_t j = 0; j < row.friendObjAy.size(); ++j) {
            FriendObj& head = row.friendObjAy[j];
            // Heads beyond the floor's friends are hidden and get id 0. With two friends on the
            // floor, heads 0 and 1 are shown; a floor missing from the dictionary shows none.
            const bool shown = it != GData::mFriendFloorDataDic.end() && j < it->second.size();
            head.friendId = shown ? it->second[j].playerID : 0;
            kit::SetShown(head.gObj.get(), shown);
            if (shown) GFunction::SetCharHead(head.gObj.get(), it->second[j].headPic, true, false);
        }
        kit::SetShown(row.imgGetObj.get(), GData::mNowInFinityFloor >= n);
        if (engine::Sprite* bak = row.imgBak.get()) {
            // The picture repeats every ten floors, and the act id shifts where the cycle begins:
            // with act id 3, floor 9 takes picture 12 % 10 = 2. The red tint below goes by the
            // floor number alone, so it falls on 10, 20 and so on in every act.
            const auto pic = static_cast<std::size_t>((n + GData::mInFinityActID) % 10);
            bak->setSpriteName(FLOOR_PICAY[pic]);
            bak->setColor(n % 10 == 0 ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
        // Mask and press are exact opposites around the next floor: with 7 cleared, floor 8 is
        // open and floor 9 is masked and takes no press. ChkEnterFloor draws the same limit.
        kit::SetShown(row.imgMaskObj.get(), n > GData::mNowInFinityFloor + 1);
        if (press) press->setEnabled(n <= GData::mNowInFinityFloor + 1);
    }
    row.dataIdx = dataIdx;
    SceneObjectUtil::SetGobjActive(row.gObj, true);
}
