#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

// Base of the tween components of layouts (TweenPosition, TweenScale, TweenRotation, TweenAlpha, TweenColor,
// TweenWidth, TweenHeight). Authored fields: "duration", "delay", "style" (once, loop, pingPong), "method"
// (linear, easeIn, easeOut, easeInOut, bounceIn, bounceOut), "curve", "ignoreTimeScale", "group", "onFinished",
// plus each kind's "from" and "to".
//
// Enabled means running: playing enables the component and reaching the end of a once-style run disables it. It
// steps in the update phase; the factor moves by ±delta / duration, and the value written is
// from + (to − from) × curve(method(factor)).
class UITweener : public Component {
    ENGINE_COMPONENT(UITweener, Component)

public:
    enum class Style : std::uint8_t { Once, Loop, PingPong };
    enum class Method : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

    UITweener();
    UITweener(const UITweener& other);

    float duration = 1.0f;
    float delay = 0.0f;
    Style style = Style::Once;
    Method method = Method::Linear;
    // Applied after the method; the straight line from (0, 0) to (1, 1) by default. An empty curve counts as
    // that line.
    AnimationCurve curve;
    bool ignoreTimeScale = true;
    int group = 0;
    // Run after a once-style run has reached its end and the component has disabled itself.
    assets::DelegateList onFinished;

    // Set the direction and enable the component. One that has not started yet waits `delay` first.
    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // Reverses the direction and enables the component.
    void toggle();
    // The factor goes to the beginning for the current direction (0 forward, 1 in reverse), the next play waits
    // the delay again, and that value is written.
    void resetToBeginning();
    // Writes the value at factor f (clamped to [0, 1]); `finished` tells the kind that this is the end.
    void sample(float f, bool finished);
    // Fast-forward to the end: sample(1, true), then disable.
    void finishNow();

    float tweenFactor() const { return static_cast<float>(factor_); }
    void setTweenFactor(float f);
    bool forward() const { return forward_; }
    // The method applied to f, then the curve.
    float eased(float f) const;

    // Replaces every finished handler, authored ones included, with one that runs once.
    assets::DelegateList::Id setOnFinished(std::function<void()> action) {
        return onFinished.set(std::move(action), true);
    }

protected:
    void update() override;
    // Writes the kind's value at eased factor `t` (not clamped: overshooting curves pass through).
    virtual void apply(float t, bool finished) = 0;

private:
    double factor_ = 0.0;
    bool forward_ = true;
    bool started_ = false;
    std::int64_t delayLeft_ = 0;  // microseconds
};

template <>
struct FieldEnum<UITweener::Style> {
    static std::span<const EnumName> names();
};
template <>
struct FieldEnum<UITweener::Method> {
    static std::span<const EnumName> names();
};

}  // namespace engine
