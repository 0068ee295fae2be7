// The ways back after a failed load: out of a battle being set up to the stage list or the home, out of the
// screen that asked for a figure, and home. They leave the battle, the stage and the screens, so they live above
// them; rules/GFunction_Res.cpp hooks the preload's way back in.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_SkillGet.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

void GFunction::OpenHomePage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
        GetHometownNameByStageClear(), true, 1, true, true);
}

void GFunction::BattleLoadErrorBack() {
    if (BattleSys::mBattleMode == 0) {
        GStageMgr::BackToStageList();
        return;
    }
    // The battle that could not load is over, as the stage list's way back ends it: left taken, it would refuse
    // every later start.
    BattleSys::battleEnd();
    OpenHomePage();
}

// A screen that was opening the figure that failed is the one closed: the player stays where they were.
void GFunction::PreLoadErrorBack() {
    engine::log(engine::LogLevel::Info, "GFunction", "back after a failed preload");
    if (BattlePhaseCtrl::BattlePhase == EBattlePhase::BattleSetting) {
        BattleLoadErrorBack();
        return;
    }
    QuickLoadingEff::LoadingEnd();
    if (UI_CharacterInfomationMini::IsExist()) {
        UI_CharacterInfomationMini::CloseAndDestroy();
        return;
    }
    if (UI_SkillGet::IsExist()) UI_SkillGet::CloseAndDestroy();
    if (!UI_Home::ExistAndVisible())
        OpenHomePage();
    else if (UI_Home::Inst()->NowScene() == UI_Home::EHomeScene::Interact)
        UI_Home::Inst()->EscBack();
}
