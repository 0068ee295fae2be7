#pragma once

#include "ui/frame/EPage.h"
#include "ui/frame/UISingleton.h"
#include "ui/frame/UI_MainBottom.h"

// The mission screen. For now only what its callers need.
class UI_Mission : public UISingleton<UI_Mission> {
    ENGINE_COMPONENT(UI_Mission, engine::Component)

public:
    void Refresh() { LogAction("Refresh"); }
    // Opens the mission screen.
    static void ShowUI() { Inst()->Show(true); }
    // Opens the mission list as the bottom bar's overlay page.
    static void OpenUI() {
        UI_MainBottom::Inst()->openLvBPage(
            EPage::MISSION, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, true);
    }
};
