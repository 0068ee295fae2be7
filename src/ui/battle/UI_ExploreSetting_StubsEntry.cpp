/*
 * Clears the quick-clear mark, then closes and destroys the screen.
 */
#include "ui/battle/UI_ExploreSetting.h"

void UI_ExploreSetting::CloseExploreSetting() {
    mIsQuickStage = false;
    CloseAndDestroy();
}
