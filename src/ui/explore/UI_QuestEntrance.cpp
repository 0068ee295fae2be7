#include "ui/explore/UI_QuestEntrance.h"

#include "data/GData.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/UI_TeamFightMain.h"

#include <string>

namespace UI_QuestEntrance_cpp {

constexpr std::int32_t kNoFightText = 110052;

}  // namespace UI_QuestEntrance_cpp

void UI_QuestEntrance::OnLoadComplete() {
    BindClick(FindInLayout("B0"), &UI_QuestEntrance::B0);
    BindClick(FindInLayout("B2"), &UI_QuestEntrance::B2);
    for (int i = 1; i < kEntryCount; ++i)
        if (i != 2)
            BindClick(FindInLayout("B" + std::to_string(i)),
                      i == kFightEntry ? &UI_QuestEntrance::B7 : &UI_QuestEntrance::OtherEntry);
}

void UI_QuestEntrance::B2(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    GFunction::AskClassRank();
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
