/*
 * Loads the saved repeat setting, then shows the screen on its progress panel.
 */
#include "app/GPlayerPrefs.h"
#include "ui/battle/UI_AutoLoop.h"

void UI_AutoLoop::OpenInfoUI() {
    UI_AutoLoop* s = Inst();
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->mUIType = EUIType::Info;
    s->Show(true);
}
