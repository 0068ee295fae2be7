/*
 * Answers IsSetting with a constant false and reads no state.
 */
#include "ui/bag/UI_ItemSetting.h"

bool UI_ItemSetting::IsSetting() { return false; }
