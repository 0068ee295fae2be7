// The repeat screen opened on its progress panel, from the battle screen's and the finish screen's repeat buttons.

#include "data/GPlayerPrefs.h"
#include "ui/battle/UI_AutoLoop.h"

void UI_AutoLoop::OpenInfoUI() {
    UI_AutoLoop* s = Inst();
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->mUIType = EUIType::Info;
    s->Show(true);
}
