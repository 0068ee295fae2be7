#include "ui/explore/UI_QuestEntrance.h"

#include "data/GData.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/UI_ChallengeTower.h"
#include "ui/versus/UI_Crusade.h"
#include "ui/versus/UI_InFinity.h"
#include "ui/versus/UI_InFinityRank.h"
#include "ui/versus/UI_TeamFightMain.h"

#include <string>

namespace UI_QuestEntrance_cpp {

constexpr std::int32_t kNoFightText = 110052;
constexpr std::int32_t kNoInfinityText = 10088;

}  // namespace UI_QuestEntrance_cpp

void UI_QuestEntrance::OnLoadComplete() {
    BindClick(FindInLayout("B0"), &UI_QuestEntrance::B0);
    BindClick(FindInLayout("B2"), &UI_QuestEntrance::B2);
    BindClick(FindInLayout("B4"), &UI_QuestEntrance::B4);
    BindClick(FindInLayout("B6"), &UI_QuestEntrance::B6);
    BindClick(FindInLayout("B8"), &UI_QuestEntrance::B8);
    for (int i = 1; i < kEntryCount; ++i)
        if (i != 2 && i != 4 && i != 6 && i != 8)
            BindClick(FindInLayout("B" + std::to_string(i)),
                      i == kFightEntry ? &UI_QuestEntrance::B7 : &UI_QuestEntrance::OtherEntry);
}

void UI_QuestEntrance::B2(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    GFunction::AskClassRank();
}

void UI_QuestEntrance::B4(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    if (GData::mIsInFinity) {
        UI_InFinity::Inst()->OpenUI();
        return;
    }
    // A closed event keeps its ranking viewable.
    if (GData::mInFinityActID != 0) {
        UI_InFinityRank::OpenTop100();
        return;
    }
    UI_MsgBox::Inst()->ShowOneBtnMsg(UI_QuestEntrance_cpp::kNoInfinityText, nullptr, {});
}

void UI_QuestEntrance::B6(engine::SceneObject*) { UI_ChallengeTower::OpenUI(); }

void UI_QuestEntrance::B8(engine::SceneObject*) {
    GFunction::AskCrusadeBossInfo();
    FrameTaskManager::StartFrameTaskEx(GetCrusadeInfo(), {}, this);
}

FrameTask UI_QuestEntrance::GetCrusadeInfo() {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    UI_Crusade::ResetShowState();
    UI_Crusade::ShowAndCheckFirstOpen();
}

void UI_QuestEntrance::B0(engine::SceneObject*) {
    UI_MainBottom& bar = *UI_MainBottom::Inst();
    if (GData::mIsNovice) {
        bar.openLvAPage(
            EPage::LOCAL, [] { UI_Map_M::OpenMapById(2); }, [] { UI_Map_M::CloseMap(); }, GFunction::GetMapName(2),
            true, 1, true, true);
        return;
    }
    const TPageUnit& back = UI_MainBottom::BattleReturnPage()[0];
    if (back.Page == EPage::LOCAL) {
        bar.openLvAPage(back.Page, back.OpenFunc, back.CloseFunc, back.TitleStr, true, 1, back.isTop, back.isBottom);
        return;
    }
    bar.openLvAPage(
        EPage::GLOBAL, [] { UI_WorldMap::Inst()->OpenWorldMap(); }, [] { UI_WorldMap::CloseAndDestroy(); }, u"", true,
        1, true, true);
}

void UI_QuestEntrance::B7(engine::SceneObject*) {
    if (GData::mConnBattStageList.empty()) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(UI_QuestEntrance_cpp::kNoFightText, nullptr, {});
        return;
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CONNECT_BATTLE_SEARCH, [] { UI_TeamFightMain::Inst()->Show(true); },
        [] { UI_TeamFightMain::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_QuestEntrance::OtherEntry(engine::SceneObject* entry) {
    LogAction(entry ? entry->name() + ": its mode is not built yet" : std::string("an entry"));
}
