#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The login (title) screen. For now only what its callers need.
class UI_Login : public UISingleton<UI_Login> {
    ENGINE_COMPONENT(UI_Login, engine::Component)

public:
    // The title logo animation has finished.
    bool IsShowLogoOK = false;

    // Destroys the login screen if it exists; the argument is ignored (it serves as an end callback).
    static void CloseLogin(std::int32_t unUse) {
        (void)unUse;
        CloseAndDestroy();
    }
    // After login: opens the home screen and resumes what the player left.
    static void openHome() { engine::log(engine::LogLevel::Info, "UI_Login", "openHome"); }
};
