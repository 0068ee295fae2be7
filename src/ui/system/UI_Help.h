#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The help screen. For now only what its callers need.
class UI_Help : public UISingleton<UI_Help> {
    ENGINE_COMPONENT(UI_Help, engine::Component)

public:
    // NONE is the value before any opening; NORMAL is the full help page of the page stack.
    enum class EHelpType : std::int32_t { NONE = 0, NORMAL = 0, BATTLE = 1, AVG = 2 };
    // Which groups a list shows: bit b selects group b + 1; MAIN (0) selects every group.
    enum class EHelpShowData : std::int32_t { MAIN = 0, EXPLORE_TEAM = 64 };
    static void OpenHelp(EHelpType openType, EHelpShowData showData) {
        UI_Help* help = Inst();
        help->HelpOpenType = openType;
        help->HelpShowData = showData;
        help->Show(true);
    }
    static void CloseHelp() { CloseAndDestroy(); }
    EHelpShowData HelpShowData = EHelpShowData::MAIN;

    // How the screen was opened.
    EHelpType HelpOpenType = EHelpType::NONE;
};
