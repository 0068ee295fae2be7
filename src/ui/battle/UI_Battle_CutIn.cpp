#include "ui/battle/UI_Battle.h"

void UI_Battle::UIport_BackGroundDarkControl(float dark, bool myTeam, float seconds) {
    Port("UIport_BackGroundDarkControl", {double(dark), myTeam ? 1.0 : 0.0, double(seconds)});
}
