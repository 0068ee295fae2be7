#pragma once

#include "ui/frame/UISingleton.h"

// The invitation screen with its web view. For now only what its callers need.
class UI_Invite : public UISingleton<UI_Invite> {
    ENGINE_COMPONENT(UI_Invite, engine::Component)

public:
    // Pauses or resumes the web view with the application.
    void PauseUniWeb(bool isPause) { LogAction(isPause ? "PauseUniWeb true" : "PauseUniWeb false"); }

    // The player has entered an invitation code.
    inline static bool isInputedInviteCode = false;
    void UpdateInviteUI() { LogAction("UpdateInviteUI"); }
    // Opens the invitation page; the page stack closes it again when the page is left.
    static void OpenInvite() { Inst()->Show(true); }
    static void CloseInvite() { CloseAndDestroy(); }
};
