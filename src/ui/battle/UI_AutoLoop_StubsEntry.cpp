#include "ui/battle/UI_AutoLoop.h"

void UI_AutoLoop::OpenInfoUI() { engine::log(engine::LogLevel::Info, "UI_AutoLoop", "OpenInfoUI"); }
