#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/widgets/ButtonColor.h"

namespace engine {

// A clickable widget: the colour states of ButtonColor, a click list, and an enabled switch that also turns the
// object's collider on and off; a layout disables a button by disabling its collider. Layout keys: those of
// ButtonColor, onClick.
class Button : public ButtonColor {
    ENGINE_COMPONENT(Button, ButtonColor)

public:
    assets::DelegateList onClick;

    // The button whose click list is running, else null.
    static Button* current();

    bool isEnabled() const;
    // Switches the collider and shows the disabled (or the normal) colour at once.
    void setIsEnabled(bool on);

    void setState(ButtonState state, bool immediate) override;
    void start() override;
    void onPointerClick() override;

protected:
    bool reactsToPointer() const override { return isEnabled(); }
};

}  // namespace engine
