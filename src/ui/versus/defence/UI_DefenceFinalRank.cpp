/*
 * Draws a finished event's guild ranking from values handed in by the caller. OpenUI stores the
 * event, the own result and the board and then shows the screen; OnShow leads to InitUI, which
 * writes the title, the list and the own row from those stored values, so they have to be set
 * before Show. List rows are copies of a sample row in the layout, filled by
 * UI_Defence::setRankObj.
 */
#include "ui/versus/defence/UI_DefenceFinalRank.h"

#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "rules/GFunction.h"
#include "ui/system/UI_Help.h"
#include "ui/versus/defence/UI_Defence.h"

#include <utility>

void UI_DefenceFinalRank::OpenUI(std::uint16_t defID, std::int32_t selfRank, std::int32_t selfPoint,
                                 std::vector<TDefenceBoard> defBoard) {
    mDefenceID = defID;
    mSelfRank = selfRank;
    mSelfPoint = selfPoint;
    mDefenceBoard = std::move(defBoard);
    Show(true);
}

void UI_DefenceFinalRank::OnLoadComplete() {
    mTitleLabel = FindInLayout<engine::Label>("Title/ChLabel");
    mRankParent = FindInLayout("RankList");
    mRankObj = FindInLayout("RankList/Grp_List/ListSample");
    // The sample stays hidden and serves as the template: SetRankObjList takes its parent, scale
    // and position for the copies.
    if (engine::SceneObject* o = mRankObj.get()) o->setActive(false);
    mRankScrollBar = FindInLayout<engine::ScrollBar>("RankList/SlideBar");
    mRankEmptyObj = FindInLayout("Title/L_Info");
    mRankSelfObj = FindInLayout("PlayerSample");
    AddBtnEvent(FindInLayout("B_Help"), "clickedHelpBtn", 0);
}

void UI_DefenceFinalRank::OnShow(bool isShow) {
    if (isShow) InitUI();
}

void UI_DefenceFinalRank::onDestroy() {
    ClearRows();
    UISingleton<UI_DefenceFinalRank>::onDestroy();
}

void UI_DefenceFinalRank::InitUI() {
    if (engine::Label* l = mTitleLabel.get()) l->setText(GFunction::GetDefenceStageTitle(mDefenceID));
    SetRankObjList();
    UI_Defence::setRankObj(mRankSelfObj.get(), mSelfRank, GData::mSelfGuildData->guildName, mSelfPoint, nullptr);
    if (engine::ScrollBar* bar = mRankScrollBar.get()) bar->setValue(0.0f);
}

void UI_DefenceFinalRank::SetRankObjList() {
    // An empty board swaps the whole list for the notice and leaves before any row is touched.
    const bool empty = mDefenceBoard.empty();
    if (engine::SceneObject* o = mRankEmptyObj.get()) o->setActive(empty);
    if (engine::SceneObject* o = mRankParent.get()) o->setActive(!empty);
    if (empty) return;
    // Rows of an earlier showing go first, or a second showing would stack a new set over them.
    ClearRows();
    engine::SceneObject* tmpl = mRankObj.get();
    if (!tmpl) return;
    const engine::Vec3 at = tmpl->transform().localPosition();
    for (std::size_t i = 0; i < mDefenceBoard.size(); ++i) {
        const TDefenceBoard& row = mDefenceBoard[i];
        engine::SceneObject* obj = engine::scene::instantiate(*tmpl, tmpl->parent(), false);
        obj->transform().setLocalScale(tmpl->transform().localScale());
        // Rows run downwards from the sample's place: with the sample at y 0, the third row (i =
        // 2) sits at -220.
        obj->transform().setLocalPosition({at.x, at.y - OBJ_HEIGH * static_cast<float>(i), at.z});
        UI_Defence::setRankObj(obj, row.rank, row.name, row.nowPoint, nullptr);
        obj->setActive(true);
        mRankObjList.push_back(obj);
    }
}

void UI_DefenceFinalRank::ClearRows() {
    for (const engine::Ref<engine::SceneObject>& row : mRankObjList)
        if (engine::SceneObject* obj = row.get()) engine::scene::destroy(obj);
    mRankObjList.clear();
}

void UI_DefenceFinalRank::clickedHelpBtn(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::DEFENCE);
}

ENGINE_METHODS(UI_DefenceFinalRank, clickedHelpBtn)
