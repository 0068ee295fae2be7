#pragma once

#include "ui/frame/UISingleton.h"

// The helper set-up screen. For now only what its callers need: asking the server for the kept helpers and opening
// the page, and the answer to setting one; the screen fills it in later.
class UI_SetHelper : public UISingleton<UI_SetHelper> {
    ENGINE_COMPONENT(UI_SetHelper, engine::Component)

public:
    // Sends (14,32) and waits for its answer; then opens the helper page, whose open action closes the player
    // information and shows this screen (a visible screen is only refreshed).
    static void AskHelperPreserved();
    void OnSetHelperSuccess() { LogAction("OnSetHelperSuccess"); }
    void OnSetHelperFail() { LogAction("OnSetHelperFail"); }
};
