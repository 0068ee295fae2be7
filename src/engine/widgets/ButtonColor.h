#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/Widget.h"

#include <cstdint>

namespace engine {

enum class ButtonState : std::uint8_t { Normal, Hover, Pressed, Disabled };

// Colours a widget by the pointer state of its object: the pressed colour while a touch holds it, the normal
// colour again on release or when the finger slides off. Changes fade over 0.2 s of real time.
// Layout keys: tweenTarget (a widget; the object's own when empty), hover, pressed, disabledColor.
class ButtonColor : public Component, public PointerHandler {
    ENGINE_COMPONENT(ButtonColor, Component)

public:
    static constexpr float kFadeSeconds = 0.2f;

    Ref<Widget> tweenTarget;
    Color hover{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    // The normal colour, taken from the target when the component first runs.
    const Color& defaultColor() const;
    void setDefaultColor(const Color& c);

    ButtonState state() const { return state_; }
    // Fades to the state's colour, or jumps there with `immediate`.
    virtual void setState(ButtonState state, bool immediate);

    void awake() override;
    void onDisable() override;
    void update() override;

    void onPointerPress(bool down) override;
    void onPointerDragOver(SceneObject* dragged) override;
    void onPointerDragOut(SceneObject* dragged) override;

protected:
    Widget* target() const;
    void init() const;
    Color colorOf(ButtonState state) const;
    // Whether the pointer colours apply now (a disabled button keeps its disabled look).
    virtual bool reactsToPointer() const { return true; }

private:
    mutable bool initialised_ = false;
    mutable Color default_;
    ButtonState state_ = ButtonState::Normal;
    Color fadeFrom_;
    Color fadeTo_;
    std::int64_t fadeStartMicros_ = 0;
    bool fading_ = false;
};

}  // namespace engine
