/*
 * Shows and closes the settings window: both open calls do the same, and clearing static data only
 * logs.
 */
#include "ui/battle/UI_BattleSetting.h"

void UI_BattleSetting::ClearStaticData() { engine::log(engine::LogLevel::Info, "UI_BattleSetting", "ClearStaticData"); }
void UI_BattleSetting::OpenBattleSetting() { Inst()->Show(true); }
void UI_BattleSetting::OpenRefugeBattleSetting() { Inst()->Show(true); }
void UI_BattleSetting::CloseBattleSetting() { CloseAndDestroy(); }
