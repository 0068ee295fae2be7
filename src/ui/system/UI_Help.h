#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The help screen. For now only what its callers need.
class UI_Help : public UISingleton<UI_Help> {
    ENGINE_COMPONENT(UI_Help, engine::Component)

public:
    enum class EHelpType : std::int32_t { NONE = 0, BATTLE = 1, AVG = 2 };

    // How the screen was opened.
    EHelpType HelpOpenType = EHelpType::NONE;
};
