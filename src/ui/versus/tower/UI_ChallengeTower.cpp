/*
 * Shows the tower's floors as a scrolling list, with one panel for a floor's details and one for
 * newly earned stars. OpenUI asks the server for progress or opens the page at once; a reply is
 * stored through GTowerMgr before the page opens, and OnShow then draws from the stored data. The
 * list reuses OBJ_COUNT row objects, which update refills as the clip offset moves. Entries count
 * from 0 and floors from 1, so floor = dataIdx + 1. The scroll position and the star marks are
 * static and outlive the page, which is destroyed on closing.
 */
#include "ui/versus/tower/UI_ChallengeTower.h"

#include "app/BattleCalls.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "rules/texts/TowerTexts.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/system/UI_Help.h"
#include "ui/versus/tower/UI_ChallengeTowerRank.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace UI_ChallengeTower_cpp {

// Where the enemies of the information panel stand, by how many there are.
const engine::Vec3 kCharPos[3][3] = {{{0.0f, -104.0f, 0.0f}},
                                     {{-80.0f, -104.0f, 0.0f}, {80.0f, -104.0f, 0.0f}},
                                     {{-160.0f, -104.0f, 0.0f}, {0.0f, -104.0f, 0.0f}, {160.0f, -104.0f, 0.0f}}};

constexpr std::uint16_t kHelpGroup = 22;
constexpr std::uint16_t kHelpTitle = 2201;

void SetY(engine::SceneObject* obj, float y) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.y = y;
    obj->transform().setLocalPosition(p);
}

void SetX(engine::SceneObject* obj, float x) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.x = x;
    obj->transform().setLocalPosition(p);
}

// Counts the met conditions of a floor, 0 to 3. The floor number counts from 1.
std::int32_t EarnedStars(std::int32_t floor) {
    std::int32_t n = 0;
    for (std::int32_t c = 0; c < 3; ++c)
        if (GTowerMgr::GetTowerConditionStat(floor, c)) ++n;
    return n;
}

// mScrollBarVal is static and survives the page, so the next ResetObjList puts the bar back where
// it was last saved unless forgetPosition zeroes it.
void CloseTowerPage(bool forgetPosition) {
    UI_ChallengeTower::CloseAndDestroy();
    if (forgetPosition) UI_ChallengeTower::mScrollBarVal = 0.0f;
}

// Destroying the page does not clear its statics, so their reset is registered separately through
// this object.
const StaticsReset kStaticsReset(&UI_ChallengeTower::ResetStatics);

}  // namespace UI_ChallengeTower_cpp

void UI_ChallengeTower::ResetStatics() {
    mLastOpenTime = 0;
    mFloor = 0;
    mGetStarStatAy = {};
    mNeedShowGetStar = false;
    mScrollBarVal = 0.0f;
}

// ---- the tower state and its server exchange ----

void UI_ChallengeTower::OpenUI() {
    // An opening asked for while a reply is awaited is dropped, so it cannot send a second
    // request.
    if (GFunction::IsWaitServer()) return;
    // The stamp is set by the reply: a request whose reply never came is asked again at the next opening.
    if (GFunction::ChkTimeOut(mLastOpenTime, ASK_SVR_TIMESEC)) {
        PacketData request;
        GFunction::SendAndWait(request, 17, 1);
        return;
    }
    // Inside the ASK_SVR_TIMESEC interval the stored progress is used as it is. On the other path
    // ReceiveTowerData opens the page once the reply is in.
    OpenTowerPage();
}

void UI_ChallengeTower::OpenTowerPage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::TOWER, [] { Inst()->Show(true); }, [] { UI_ChallengeTower_cpp::CloseTowerPage(true); }, u"", true, 1,
        true, false);
}

// Differs from OpenTowerPage only in its close callback, which keeps the saved scroll position.
void UI_ChallengeTower::OpenTowerPageAfterBattle() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::TOWER, [] { Inst()->Show(true); }, [] { UI_ChallengeTower_cpp::CloseTowerPage(false); }, u"", true, 1,
        true, false);
}

void UI_ChallengeTower::OpenTowerPageFromBattle() {
    BattleCalls::CloseBattleScreen();
    QuickLoadingEff::LoadingEnd();
    OpenTowerPageAfterBattle();
}

void UI_ChallengeTower::ReceiveTowerData(const TTowerProgress& progress) {
    // The page stays closed when StoreTowerProgress returns false.
    if (GTowerMgr::StoreTowerProgress(progress)) OpenTowerPage();
}

void UI_ChallengeTower::ReceiveTowerResult(const TTowerResult& result) {
    // The result must be stored before the page opens, because OnShow fills the list and the star
    // panel from stored state.
    GTowerMgr::StoreTowerResult(result);
    OpenTowerPageFromBattle();
}

// Allows entries up to and including mNowTowerFloor: with 4 there, entries 0 to 4, which are
// floors 1 to 5, can be entered. An index outside the table, such as the -1 of an empty row, is
// refused without a message. Energy is checked before the floor, so with none left a floor further
// up gives the energy message too.
bool UI_ChallengeTower::ChkEnterTower(std::int32_t dataIdx) {
    if (dataIdx < 0 || dataIdx >= static_cast<std::int32_t>(GData::mTowerDataList.size())) return false;
    if (GData::mTowerAct <= 0) {
        UI_MsgBox::ShowOk(TowerTexts::NoEnergy);
        return false;
    }
    return dataIdx <= GData::mNowTowerFloor;
}

// Fetches the condition text anew, which suits the two panels; the list rows hand their kept text
// to the overload below.
void UI_ChallengeTower::SetCondLabel(engine::Label* label, std::int32_t floor, std::int32_t condIdx) {
    if (!label) return;
    SetCondLabel(label, floor, condIdx, GTowerMgr::GetTowerStarInfo(floor, condIdx));
}

// Callers may pass a kept text, but whether the star is earned is asked at each call, so a redraw
// shows the current state. info is copied before the call returns and need not live longer.
void UI_ChallengeTower::SetCondLabel(engine::Label* label, std::int32_t floor, std::int32_t condIdx,
                                     std::u16string_view info) {
    if (!label) return;
    const bool earned = GTowerMgr::GetTowerConditionStat(floor, condIdx);
    // One kept text for every line: the label copies it into its own storage.
    static std::u16string text;
    text.assign(earned ? u"★" : u"☆");
    text.append(info);
    label->assignText(text);
    label->setColor(earned ? GConst::CLR_INUSE : GConst::DISABLE_COLOR_1);
}

void UI_ChallengeTower::UpdateTowerAct() {
    if (engine::Label* label = mLblTowerAct.get())
        label->setText(GFunction::GetFormatCommStr(TowerTexts::Energy, GData::mTowerAct));
}

// ---- buttons ----

void UI_ChallengeTower::BtnEnterTowerClick(engine::SceneObject* obj) {
    // The object's name gives the slot, and the slot's dataIdx gives the entry. The name alone is
    // not enough, because a slot shows different floors as the list scrolls.
    const std::int32_t slot = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    if (slot < 0 || slot >= OBJ_COUNT) return;
    const std::int32_t d = mItemObjAy[static_cast<std::size_t>(slot)].dataIdx;
    if (!ChkEnterTower(d)) return;
    // Saved only after the entry check has passed and before another page is opened, so
    // ResetObjList can return to this place.
    if (engine::ScrollBar* bar = mScroll.get()) mScrollBarVal = bar->value();
    BattleCalls::ClearExploreSetting();
    // The callback captures the floor number by value and so does not need this page when it runs.
    const auto floor = static_cast<std::uint16_t>(d + 1);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO, [floor] { BattleCalls::OpenTowerSetting(floor); },
        [] { BattleCalls::CloseExploreSetting(); }, GFunction::GetFormatCommStr(TowerTexts::FloorTitle, floor), true, 1,
        true, true);
}

void UI_ChallengeTower::BtnShowInfoClick(engine::SceneObject* obj) {
    const std::int32_t slot = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    if (slot < 0 || slot >= OBJ_COUNT) return;
    const std::int32_t d = mItemObjAy[static_cast<std::size_t>(slot)].dataIdx;
    if (d < 0 || d >= static_cast<std::int32_t>(GData::mTowerDataList.size())) return;
    // The panel is filled while still at its hidden position and then moved into view; hiding it
    // only moves it back.
    SetInfo(d);
    if (engine::SceneObject* info = mTransInfo.get()) info->transform().setLocalPosition(INFO_SHOW_POS);
}

void UI_ChallengeTower::BtnHideInfoClick(engine::SceneObject*) {
    if (engine::SceneObject* info = mTransInfo.get()) info->transform().setLocalPosition(INFO_HIDE_POS);
}

void UI_ChallengeTower::BtnHideGetStarClick(engine::SceneObject*) {
    if (engine::SceneObject* panel = mTransGetStar.get()) panel->transform().setLocalPosition(INFO_HIDE_POS);
    // The background effect is a separate object that does not move with the panel, so it has to
    // be switched off as well.
    SceneObjectUtil::SetGobjActive(mObjEffGetStarBG, false);
}

void UI_ChallengeTower::BtnRewardListClick(engine::SceneObject*) {
    TCommRewardGrp grp;
    grp.btnName = GFunction::GetUIStr(TowerTexts::RewardButton);
    grp.infoText = GFunction::GetFormatCommStr(TowerTexts::StarsEarned, GData::mRoleTowerStarNum);
    grp.rewardTitleFormat = GFunction::GetCommStr(TowerTexts::RewardStars);
    grp.isTower = true;
    // A reward counts as reached from its exact star number on: with 30 stars, rows asking for 10
    // and 30 are marked and one asking for 31 is not.
    for (const TTowerRewardData& row : GData::mTowerRewardList)
        grp.rewardList.push_back({row.rewardItem, row.starNum, 0, row.starNum <= GData::mRoleTowerStarNum});
    // The group is copied into the callback, so the reward page shows the star total as it was at
    // the click.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::TOWER_REWARD, [grp] { UI_CommonRewardList::Inst()->OpenCommonRewardList(0, {grp}); },
        [] {
            if (UI_CommonRewardList::IsExist()) UI_CommonRewardList::Inst()->CloseUI();
        },
        u"", true, 1, true, true);
}

void UI_ChallengeTower::BtnRankListClick(engine::SceneObject*) { UI_ChallengeTowerRank::OpenRank(); }

void UI_ChallengeTower::BtnHelpClick(engine::SceneObject*) {
    UI_Help::OpenAvgHelp(UI_ChallengeTower_cpp::kHelpGroup, UI_ChallengeTower_cpp::kHelpTitle);
}

// ---- the layout ----

engine::Panel* UI_ChallengeTower::ListPanel() const { return mPanList.get(); }

// Finds the widgets, fills the row pool up to OBJ_COUNT and measures the list. The layout supplies
// rows 0 and 1 and the others are copied from row 0. If either is missing, no row is bound and
// neither the top nor the gap is measured.
void UI_ChallengeTower::OnLoadComplete() {
    mPanList = FindInLayout<engine::Panel>("G_Stage");
    mScrollView = FindInLayout<engine::ScrollView>("G_Stage");
    mBottomTrans = FindInLayout("G_Stage/BottomObj");
    mScroll = FindInLayout<engine::ScrollBar>("SlideBar");
    if (engine::SceneObject* energy = FindInLayout("ChallengeEnergy"))
        mLblTowerAct = FindUnder<engine::Label>(energy, "Label");
    BindClick(FindInLayout("B_RewardList"), &UI_ChallengeTower::BtnRewardListClick);
    BindClick(FindInLayout("B_RankList"), &UI_ChallengeTower::BtnRankListClick);
    BindClick(FindInLayout("B_Help"), &UI_ChallengeTower::BtnHelpClick);

    engine::SceneObject* row0 = FindInLayout("G_Stage/Item_0");
    engine::SceneObject* row1 = FindInLayout("G_Stage/Item_1");
    if (row0 && row1) {
        engine::SceneObject* parent = row0->parent();
        for (int o = 0; o < OBJ_COUNT; ++o) {
            engine::SceneObject* obj = o == 0 ? row0 : (o == 1 ? row1 : nullptr);
            if (!obj) {
                obj = engine::scene::instantiate(*row0, parent);
                // The copy comes with row 0's names, so the row and its info button are both
                // renamed; the click handlers read the slot from that number.
                obj->setName("Item_" + std::to_string(o));
                // SetData later changes only y, so the x and z copied here remain the row's own.
                obj->transform().setLocalPosition(row0->transform().localPosition());
                obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
                if (engine::SceneObject* info = FindUnder(obj, "B_Info_0"))
                    info->setName("B_Info_" + std::to_string(o));
            }
            TItemObj& item = mItemObjAy[static_cast<std::size_t>(o)];
            item.objItem = obj;
            item.lblName = FindUnder<engine::Label>(obj, "L_Name");
            item.lblCond = FindUnder<engine::Label>(obj, "L_Message");
            // The condition ticker slides across its strip: drawn from one kept image of its run.
            if (engine::Label* cond = item.lblCond.get()) cond->setRunning(true);
            item.lblBattleVal = FindUnder<engine::Label>(obj, "L_Num");
            item.imgStar = FindUnder<engine::Sprite>(obj, "S_Star");
            item.objChar = FindUnder(obj, "G_Char");
            item.dataIdx = -1;
            item.condIdx = 0;
            BindClick(obj, &UI_ChallengeTower::BtnEnterTowerClick);
            BindClick(FindUnder(obj, "B_Info_" + std::to_string(o)), &UI_ChallengeTower::BtnShowInfoClick);
        }
        // Measured before SetData moves any row. With rows 0 and 1 at y 200 and 80, the top is 200
        // and the gap 120, so entry 3 stands at 200 - 3 * 120 = -160.
        cTopY = row0->transform().localPosition().y;
        cGapY = row0->transform().localPosition().y - row1->transform().localPosition().y;
        // Row 0's ticker gives the rest position and width for all rows, so it is measured before
        // the ticker starts to move.
        if (engine::Label* cond = mItemObjAy[0].lblCond.get()) {
            cCondOriPosX = cond->object().transform().localPosition().x;
            cCondWidth = static_cast<float>(cond->width());
        }
    }
    // The clip offset at rest is the zero point from which UpdateObjList measures the scrolled
    // distance.
    if (engine::Panel* panel = mPanList.get()) cOriClipY = panel->clipOffset().y;

    mTransInfo = FindInLayout("G_StageInfo");
    if (engine::SceneObject* info = mTransInfo.get()) {
        if (engine::SceneObject* val = FindUnder(info, "G_BattleVal"))
            mLblBattleVal = FindUnder<engine::Label>(val, "L_Num");
        // The arrays count from 0, while the children are named from 1.
        for (std::size_t c = 0; c < 3; ++c) {
            engine::SceneObject* grp = FindUnder(info, "G_Reward" + std::to_string(c + 1));
            mLblCondStrAy[c] = FindUnder<engine::Label>(grp, "L_Info");
            mObjRewardAy[c] = FindUnder(grp, "G_Item");
            mImgCondChkAy[c] = FindUnder<engine::Sprite>(grp, "S_Chk");
            mImgRewardGetAy[c] = FindUnder<engine::Sprite>(grp, "Get_Label");
            if (engine::SceneObject* enemies = FindUnder(info, "EnemyInfo"))
                mObjCharAy[c] = FindUnder(enemies, "G_Char" + std::to_string(c + 1));
        }
        BindClick(FindUnder(info, "B_Ok"), &UI_ChallengeTower::BtnHideInfoClick);
        info->transform().setLocalPosition(INFO_HIDE_POS);
    }
    mTransGetStar = FindInLayout("G_GetStarInfo");
    if (engine::SceneObject* panel = mTransGetStar.get()) {
        // The tweens and the particle effect may be missing from a reward; ShowGetStar checks each
        // one before using it.
        for (std::size_t c = 0; c < 3; ++c) {
            engine::SceneObject* grp = FindUnder(panel, "Reward" + std::to_string(c + 1));
            TGetStarItem& item = mGetStarItemAy[c];
            item.objRewarditem = FindUnder(grp, "G_Item");
            item.tsGetRoot = ComponentOf<engine::TweenScale>(item.objRewarditem.get());
            item.objEffGet = FindUnder(grp, "G_Get");
            item.taGet = ComponentOf<engine::TweenAlpha>(item.objEffGet.get());
            item.tsGet = ComponentOf<engine::TweenScale>(item.objEffGet.get());
            item.effGet = FindUnder<engine::ParticleSystem>(item.objEffGet.get(), "Particle System");
            item.imgChk = FindUnder<engine::Sprite>(grp, "S_Chk");
            item.lblCond = FindUnder<engine::Label>(grp, "L_Cond");
        }
        BindClick(FindUnder(panel, "B_Ok"), &UI_ChallengeTower::BtnHideGetStarClick);
    }
    mObjEffGetStarBG = FindInLayout("EF_GetStar");
}

void UI_ChallengeTower::OnShow(bool isShow) {
    if (!isShow) return;
    ResetObjList();
    UpdateTowerAct();
    // The mark is cleared once the panel has been shown, so showing the page again does not repeat
    // it.
    if (mNeedShowGetStar) {
        ShowGetStar();
        mNeedShowGetStar = false;
    }
}

// ---- the floor list ----

void UI_ChallengeTower::ResetObjList() {
    const auto floors = static_cast<int>(GData::mTowerDataList.size());
    // The list ends at the furthest floor that can be entered: of 100 floors with mNowTowerFloor
    // at 7 it has 8 entries, and at 100 it has all 100. A negative value counts as 0, and the min
    // on the next line keeps an empty table at 0 entries.
    mDataCount = GData::mNowTowerFloor < floors ? std::max(0, GData::mNowTowerFloor) + 1 : floors;
    mDataCount = std::min(mDataCount, floors);
    mNowDataIdx = 0;
    mLastDataIdx = 0;
    mMoveStat = 0;
    mCondMoveTime = GData::mGameSec;
    // The marker stands level with the last entry: with a top of 200, a gap of 120 and 8 entries,
    // it is at 200 - 7 * 120 = -640.
    UI_ChallengeTower_cpp::SetY(mBottomTrans.get(), cTopY - cGapY * static_cast<float>(mDataCount - 1));
    mNowCenterObjIdx = 0;
    // The view is rewound before the clip offset is read, so the last and current offsets start
    // equal and update sees no movement until the list really scrolls.
    if (engine::ScrollView* view = mScrollView.get()) view->resetPosition();
    if (engine::Panel* panel = mPanList.get()) mLastClipY = mNowClipY = panel->clipOffset().y;
    // The rows are filled again below, so none still holds a floor's texts from before.
    mCondTexts.assign(GData::mTowerDataList.size(), std::nullopt);
    // Slot o starts with entry o, which agrees with the entry modulo OBJ_COUNT rule in
    // UpdateObjList. Slots past the end of the list get -1 and are hidden.
    for (int o = 0; o < OBJ_COUNT; ++o) SetData(o, o < mDataCount ? o : -1);
    // The saved position is applied last, since resetPosition would undo it.
    if (engine::ScrollBar* bar = mScroll.get()) bar->setValue(mScrollBarVal);
}

void UI_ChallengeTower::UpdateObjList() {
    // The gap divides the scrolled distance below, so a gap of zero has to stop here.
    if (cGapY == 0.0f) return;
    // Whole rows scrolled so far: 360 units with a gap of 120 give 3, while 359 still give 2
    // because the cast drops the fraction.
    int d = static_cast<int>((cOriClipY - mNowClipY) / cGapY);
    // The lower limit keeps the first entry of the window, d - OBJ_TOP_OFFSET, from falling below
    // 0. The upper limit holds the window back as the end of the list comes near.
    if (d < OBJ_TOP_OFFSET)
        d = OBJ_TOP_OFFSET;
    else if (d > mDataCount - OBJ_BOTTOM_OFFSET)
        d = mDataCount - OBJ_BOTTOM_OFFSET;
    if (d == mLastDataIdx) return;
    // An entry belongs to the slot of its index modulo OBJ_COUNT, so a row still in the window
    // keeps its slot. If OBJ_COUNT were 8, d = 9 would give centre slot 1, and k = -2 would give
    // entry 7 in slot -1 + 8 = 7.
    mNowCenterObjIdx = d % OBJ_COUNT;
    for (int k = -OBJ_TOP_OFFSET; k <= OBJ_COUNT - 3; ++k) {
        const int entry = d + k;
        int slot = mNowCenterObjIdx + k;
        if (slot < 0) slot += OBJ_COUNT;
        if (slot >= OBJ_COUNT) slot -= OBJ_COUNT;
        // Entries rise with k, so the first one past the end finishes the loop; slots not reached
        // keep what they show.
        if (entry < 0 || entry >= mDataCount) break;
        // Only slots whose entry differs are filled again, so scrolling by one row refills one
        // slot and not the whole ring.
        if (mItemObjAy[static_cast<std::size_t>(slot)].dataIdx != entry) SetData(slot, entry);
    }
    mNowDataIdx = d;
    mLastDataIdx = d;
}

// Makes a slot show an entry at the place that belongs to it, or hides the slot when the index is
// outside the table. A hidden slot also drops its condInfo, which makes SetNextCondMsg pass over
// it.
void UI_ChallengeTower::SetData(int objIdx, int dataIdx) {
    if (objIdx < 0 || objIdx >= OBJ_COUNT) return;
    TItemObj& item = mItemObjAy[static_cast<std::size_t>(objIdx)];
    if (dataIdx < 0 || dataIdx >= static_cast<int>(GData::mTowerDataList.size())) {
        item.dataIdx = -1;
        item.condInfo = nullptr;
        SceneObjectUtil::SetGobjActive(item.objItem, false);
        return;
    }
    const TTowerData& data = GData::mTowerDataList[static_cast<std::size_t>(dataIdx)];
    const std::int32_t floor = dataIdx + 1;
    UI_ChallengeTower_cpp::SetY(item.objItem.get(), cTopY - static_cast<float>(dataIdx) * cGapY);
    GFunction::SetCharHead(item.objChar.get(), data.cardIDAy[0], false, true);
    if (engine::Label* name = item.lblName.get())
        name->assignText(GTowerMgr::TowerNameView(static_cast<std::uint16_t>(floor)));
    if (engine::Label* val = item.lblBattleVal.get()) {
        // Written over one kept text: rows are refilled as the list moves.
        static std::u16string text;
        engine::text::formatInto(text, u"{0}", data.battleVal);
        val->assignText(text);
    }
    // The star sprite fills in thirds: two met conditions out of three give about 0.67.
    if (engine::Sprite* star = item.imgStar.get())
        star->setFillAmount(static_cast<float>(UI_ChallengeTower_cpp::EarnedStars(floor)) / 3.0f);
    // This points into mCondTexts, so that vector must not be resized while rows are in use.
    // ResetObjList replaces its contents and then sets every slot again, which renews or clears
    // each pointer.
    item.condInfo = &CondTexts(floor);
    SetCondLabel(item.lblCond.get(), floor, 0, (*item.condInfo)[0]);
    item.dataIdx = dataIdx;
    item.condIdx = 0;
    // One clock serves the tickers of all rows. A row filled during the rest stage restarts it, so
    // its first condition stays for the full time; during a slide the clock is left alone so the
    // other rows do not jump.
    if (mMoveStat == 0) mCondMoveTime = GData::mGameSec;
    SceneObjectUtil::SetGobjActive(item.objItem, true);
}

// Builds a floor's three texts when they are first asked for and keeps them until ResetObjList.
// Floor 1 is at index 0. A floor outside the list gets shared empty texts, so the returned
// reference can still be read.
const std::array<std::u16string, 3>& UI_ChallengeTower::CondTexts(std::int32_t floor) {
    static const std::array<std::u16string, 3> kNone;
    if (floor < 1 || floor > static_cast<std::int32_t>(mCondTexts.size())) return kNone;
    std::optional<std::array<std::u16string, 3>>& texts = mCondTexts[static_cast<std::size_t>(floor - 1)];
    if (!texts) {
        texts.emplace();
        for (std::size_t c = 0; c < 3; ++c)
            (*texts)[c] = GTowerMgr::GetTowerStarInfo(floor, static_cast<std::int32_t>(c));
    }
    return *texts;
}

void UI_ChallengeTower::TItemObj::SetNextCondMsg() {
    if (!condInfo) return;
    // The conditions go round as 0, 1, 2 and back to 0.
    condIdx = condIdx + 1 >= 3 ? 0 : condIdx + 1;
    SetCondLabel(lblCond.get(), dataIdx + 1, condIdx, (*condInfo)[static_cast<std::size_t>(condIdx)]);
}

// Runs the tickers of all rows in step through five stages: 0 rests, 1 slides the text out to the
// left, 2 sets it one width to the right with the next condition, 3 slides it in and 4 puts it
// exactly at rest. The slides cover two widths per second. With x0 = 10, w = 200 and t = 0.25,
// stage 1 puts the text at -90 and stage 3 at 110.
void UI_ChallengeTower::UpdateCondMove() {
    const double t = GData::mGameSec - mCondMoveTime;
    const float x0 = cCondOriPosX;
    const float w = cCondWidth;
    for (TItemObj& item : mItemObjAy) {
        engine::SceneObject* row = item.objItem.get();
        // Slots are filled from 0 upward, so the first hidden row means the later ones are hidden
        // too.
        if (!row || !row->activeInHierarchy()) break;
        engine::SceneObject* cond = item.lblCond ? &item.lblCond->object() : nullptr;
        switch (mMoveStat) {
            case 1: UI_ChallengeTower_cpp::SetX(cond, x0 - static_cast<float>(2.0 * t) * w); break;
            case 2:
                // The text changes while it stands off to the side. This stage lasts a single
                // frame, so each round moves on by one condition.
                UI_ChallengeTower_cpp::SetX(cond, x0 + w);
                item.SetNextCondMsg();
                break;
            case 3: UI_ChallengeTower_cpp::SetX(cond, x0 + w * (1.0f - static_cast<float>(2.0 * t))); break;
            // The last slide step seldom lands exactly on the rest position, so it is set outright
            // here.
            case 4: UI_ChallengeTower_cpp::SetX(cond, x0); break;
            default: break;
        }
    }
    // The rows above are drawn with the old stage before it moves on. The clock restarts at each
    // change, so t counts from the start of the current stage.
    const int before = mMoveStat;
    switch (mMoveStat) {
        case 0:
            if (t > STAY_TIME) mMoveStat = 1;
            break;
        case 1:
            if (t > MOVE_TIME) mMoveStat = 2;
            break;
        case 2: mMoveStat = 3; break;
        case 3:
            if (t > MOVE_TIME) mMoveStat = 4;
            break;
        case 4: mMoveStat = 0; break;
        default: mMoveStat = 0; break;
    }
    if (mMoveStat != before) mCondMoveTime = GData::mGameSec;
}

void UI_ChallengeTower::update() {
    engine::Panel* panel = mPanList.get();
    if (!panel) return;
    // A list that fits the pool keeps entry o in slot o, so scrolling needs no refill. The tickers
    // below run in either case.
    if (mDataCount > OBJ_COUNT) {
        mNowClipY = panel->clipOffset().y;
        if (mNowClipY != mLastClipY) UpdateObjList();
        mLastClipY = mNowClipY;
    }
    UpdateCondMove();
}

// ---- the two panels ----

void UI_ChallengeTower::SetInfo(int dataIdx) {
    if (dataIdx < 0 || dataIdx >= static_cast<int>(GData::mTowerDataList.size())) return;
    const TTowerData& data = GData::mTowerDataList[static_cast<std::size_t>(dataIdx)];
    const std::int32_t floor = dataIdx + 1;
    if (engine::Label* val = mLblBattleVal.get()) val->setText(engine::text::format(u"{0}", data.battleVal));
    for (std::size_t c = 0; c < 3; ++c) {
        const auto ci = static_cast<std::int32_t>(c);
        SetCondLabel(mLblCondStrAy[c].get(), floor, ci);
        // The tick and the received mark stay active and are hidden through alpha 0 while the
        // condition is not met.
        const float alpha = GTowerMgr::GetTowerConditionStat(floor, ci) ? 1.0f : 0.0f;
        if (engine::Sprite* chk = mImgCondChkAy[c].get()) chk->setAlpha(alpha);
        if (engine::Sprite* got = mImgRewardGetAy[c].get()) got->setAlpha(alpha);
        GFunction::SetReward(mObjRewardAy[c].get(), data.towerConditionAy[c].itemReward, false, false, true, false,
                             false);
        GFunction::SetCharHead(mObjCharAy[c].get(), data.cardIDAy[c], false, true);
    }
    // Heads are shown by count, so the ids in use must come first in cardIDAy: {5, 7, 0} gives n =
    // 2, and heads 0 and 1 take the places at x -80 and 80.
    const auto n = static_cast<int>(
        std::count_if(data.cardIDAy.begin(), data.cardIDAy.end(), [](std::uint16_t id) { return id != 0; }));
    for (int k = 0; k < 3; ++k) {
        engine::SceneObject* head = mObjCharAy[static_cast<std::size_t>(k)].get();
        if (!head) continue;
        // The place is looked up only for k < n, so n is at least 1 here and a floor without
        // enemies never reaches index -1.
        if (k < n) head->transform().setLocalPosition(UI_ChallengeTower_cpp::kCharPos[n - 1][k]);
        head->setActive(k < n);
    }
}

void UI_ChallengeTower::ShowGetStar() {
    if (engine::SceneObject* panel = mTransGetStar.get()) panel->transform().setLocalPosition(INFO_SHOW_POS);
    SceneObjectUtil::SetGobjActive(mObjEffGetStarBG, true);
    // mFloor is a floor number counted from 1, not an entry index.
    const TTowerData data = GTowerMgr::GetTowerData(mFloor);
    for (std::size_t c = 0; c < 3; ++c) {
        const auto ci = static_cast<std::int32_t>(c);
        TGetStarItem& item = mGetStarItemAy[c];
        const bool earned = GTowerMgr::GetTowerConditionStat(mFloor, ci);
        GFunction::SetReward(item.objRewarditem.get(), data.towerConditionAy[c].itemReward, false, false, false, false,
                             false);
        // The object is switched on before the particle effect found beneath it is played further
        // down.
        SceneObjectUtil::SetGobjActive(item.objEffGet, earned);
        // earned reads the stored state of the condition, while fresh is the mark set for this
        // showing. A star that is earned but not fresh gets its tick without any animation.
        const bool fresh = mGetStarStatAy[c] == 1;
        for (engine::UITweener* tween :
             {static_cast<engine::UITweener*>(item.taGet.get()), static_cast<engine::UITweener*>(item.tsGet.get()),
              static_cast<engine::UITweener*>(item.tsGetRoot.get())}) {
            if (!tween) continue;
            // A tween that is not fresh is switched off, so it does not run on from an earlier
            // showing. A fresh one is rewound first, because it may still stand at its end.
            tween->setEnabled(fresh);
            if (fresh) {
                tween->resetToBeginning();
                tween->playForward();
            }
        }
        if (fresh)
            if (engine::ParticleSystem* effect = item.effGet.get()) effect->play();
        if (engine::Sprite* chk = item.imgChk.get()) chk->setAlpha(earned ? 1.0f : 0.0f);
        SetCondLabel(item.lblCond.get(), mFloor, ci);
    }
}
