#pragma once

#include "engine/scene/Component.h"

// Hides its own object once a count-down set with Set_CloseTime has run out (the battle's enemy health bars).
class Com_AutoClose : public engine::Component {
    ENGINE_COMPONENT(Com_AutoClose, engine::Component)

public:
    bool CloseSwith = true;  // true: not counting
    float CloseTime = 0.0f;

    void Set_CloseTime(float seconds) {
        CloseTime = seconds;
        CloseSwith = false;
    }
    void Set_CancelCloseTime() { CloseSwith = true; }

protected:
    void update() override;
};
