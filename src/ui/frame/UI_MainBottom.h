#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The bottom menu bar. For now only what its callers need.
class UI_MainBottom : public UISingleton<UI_MainBottom> {
    ENGINE_COMPONENT(UI_MainBottom, engine::Component)

public:
    // What EscBack answers until the bar's buttons exist.
    bool mEscBackResult = false;
    // Acts as the bar's back or home button; false when on the home screen with no back button.
    bool EscBack() {
        LogAction("EscBack");
        return mEscBackResult;
    }
    // Leaves the second-level page for its first-level page.
    void closeLvBPage() { LogAction("closeLvBPage"); }
    void updateMenuHint() { LogAction("updateMenuHint"); }
    void UpdateQuestHint() { LogAction("UpdateQuestHint"); }
    // Closes the first-level page.
    void closeLvAPage(std::int32_t closeKind) {
        (void)closeKind;
        LogAction("closeLvAPage");
    }
};
