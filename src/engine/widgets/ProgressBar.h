#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/Widget.h"

#include <cstdint>
#include <functional>

namespace engine {

enum class ProgressDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline constexpr EnumName kProgressDirectionNames[] = {
    {"leftToRight", 0}, {"rightToLeft", 1}, {"bottomToTop", 2}, {"topToBottom", 3}};
template <>
struct FieldEnum<ProgressDirection> {
    static std::span<const EnumName> names() { return kProgressDirectionNames; }
};

// A value in [0, 1] shown by a foreground widget over a background, with an optional thumb. A filled sprite as
// foreground shows the value as its fill amount; any other foreground is sized to the value's share of the
// background. Layout keys: value, numberOfSteps, fillDirection, foreground, background, thumb, onChange.
class ProgressBar : public Component, public PointerHandler {
    ENGINE_COMPONENT(ProgressBar, Component)

public:
    Ref<Widget> foreground;
    Ref<Widget> background;
    Ref<Widget> thumb;
    ProgressDirection fillDirection = ProgressDirection::LeftToRight;
    // 0 or 1: continuous; n ≥ 2: n evenly spaced values from 0 to 1.
    int numberOfSteps = 0;
    assets::DelegateList onChange;
    std::function<void()> onDragFinished;

    // The bar whose onChange list is running, else null.
    static ProgressBar* current();

    float value() const { return value_; }
    // Ignores a value that is not finite; clamps to [0, 1] and snaps to the steps. onChange runs only when the
    // result differs from the value before.
    void setValue(float v);

    float alpha() const { return alpha_; }
    // The alpha of the foreground, background and thumb together.
    void setAlpha(float a);

    // Applies the value to the widgets again (after they were resized, for instance).
    virtual void forceUpdate();

    void start() override;

protected:
    bool horizontal() const {
        return fillDirection == ProgressDirection::LeftToRight || fillDirection == ProgressDirection::RightToLeft;
    }
    bool reversed() const {
        return fillDirection == ProgressDirection::RightToLeft || fillDirection == ProgressDirection::TopToBottom;
    }
    float snapped(float v) const;
    // The widgets' world corners as a line from the value 0 end to the value 1 end.
    bool extent(Vec3& from, Vec3& to) const;
    // Sets the value to where the world point lies along the background (the value 0 end to the 1 end).
    void setValueFromWorld(const Vec3& world);
    // Where the world point lies along the background: 0 at the value 0 end, 1 at the other. False without one.
    bool along(const Vec3& world, float& out) const;
    // Inside a pointer handler: where the current touch's ray meets the background's plane.
    bool touchOnBackground(Vec3& out) const;
    virtual void onValueApplied() {}
    // True while start() shows the authored value.
    bool starting() const { return starting_; }

private:
    float value_ = 1.0f;
    float alpha_ = 1.0f;
    int fullSize_ = -1;  // the foreground's authored length along the fill
    bool applied_ = false;
    bool starting_ = false;

    friend void engineDeclareFields_(const ProgressBar*, detail::FieldSink&);
};

}  // namespace engine
