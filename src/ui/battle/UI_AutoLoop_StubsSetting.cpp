/*
 * Answers both openers with a log line alone; OpenCheckUI drops its two callbacks uncalled.
 */
#include "ui/battle/UI_AutoLoop.h"

void UI_AutoLoop::OpenSettingUI() { engine::log(engine::LogLevel::Info, "UI_AutoLoop", "OpenSettingUI"); }

void UI_AutoLoop::OpenCheckUI(std::function<void()> yes, std::function<void()> no) {
    (void)yes;
    (void)no;
    engine::log(engine::LogLevel::Info, "UI_AutoLoop", "OpenCheckUI");
}
