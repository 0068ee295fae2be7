/*
 * Answers a request for a stage's area map by remembering the stage in mOpenMapStage and opening
 * the home page through the bottom bar.
 */
#include "ui/explore/UI_Map_M.h"

#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

void UI_Map_M::OpenMap(std::int32_t stageID) {
    mOpenMapStage = stageID;
    engine::logf(engine::LogLevel::Info, "UI_Map_M", "area map of stage {}: home page until the map exists", stageID);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), false, 1, true, true);
}
