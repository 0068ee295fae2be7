#include "ui/event/UI_LoginRewardEvent.h"

#include "rules/GFunction.h"

void UI_LoginRewardEvent::ClickedOk(engine::SceneObject*) {
    CloseAndDestroy();
    GFunction::CheckLoginReward();
}
