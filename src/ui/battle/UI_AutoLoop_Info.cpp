// The repeat screen opened on its progress panel, from the battle screen's and the finish screen's repeat buttons.

#include "ui/battle/UI_AutoLoop.h"

// The panels themselves come with the repeat screen; until its layout is there the request only shows the screen
// (which shows nothing) and says so in the log.
void UI_AutoLoop::OpenInfoUI() {
    UI_AutoLoop* ui = Inst();
    ui->LogAction("OpenInfoUI");
    ui->Show(true);
}
