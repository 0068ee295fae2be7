// What the battle screen asks of the repeat-round screen until that screen is built.

#include "ui/battle/UI_AutoLoop.h"

void UI_AutoLoop::CloseUI() {
    LogAction("CloseUI");
    Show(false);
}
