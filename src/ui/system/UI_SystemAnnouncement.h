#pragma once

#include "ui/frame/UISingleton.h"

// The system announcement pop-up. For now only what its callers need; the screen fills it in later.
class UI_SystemAnnouncement : public UISingleton<UI_SystemAnnouncement> {
    ENGINE_COMPONENT(UI_SystemAnnouncement, engine::Component)
};
