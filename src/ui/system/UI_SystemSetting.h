#pragma once

#include "ui/frame/UISingleton.h"

// The system settings screen. For now only what its callers need.
class UI_SystemSetting : public UISingleton<UI_SystemSetting> {
    ENGINE_COMPONENT(UI_SystemSetting, engine::Component)
};
