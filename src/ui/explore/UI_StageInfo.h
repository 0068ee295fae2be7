#pragma once

#include "ui/frame/UISingleton.h"

// The stage information pop-up. For now only what its callers need.
class UI_StageInfo : public UISingleton<UI_StageInfo> {
    ENGINE_COMPONENT(UI_StageInfo, engine::Component)
};
