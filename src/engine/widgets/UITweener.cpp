/*
 * Moves a factor between 0 and 1 over time and writes the eased value through the kind's apply().
 * Each update() first uses up the delay, then steps the factor by the frame's share of the
 * duration, wraps or turns it according to the style, and passes it to sample(). The enabled state
 * is the running state: play() and toggle() switch it on, and the end of a once-style run switches
 * it off before the handlers are called.
 */
#include "engine/widgets/UITweener.h"

#include "engine/core/Log.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The numbers are the enumerators' values in declaration order, so reordering Style or Method
// means changing these tables too.
constexpr std::array<EnumName, 3> kStyleNames = {{{"once", 0}, {"loop", 1}, {"pingPong", 2}}};
constexpr std::array<EnumName, 6> kMethodNames = {
    {{"linear", 0}, {"easeIn", 1}, {"easeOut", 2}, {"easeInOut", 3}, {"bounceIn", 4}, {"bounceOut", 5}}};

}  // namespace

std::span<const EnumName> FieldEnum<UITweener::Style>::names() { return kStyleNames; }
std::span<const EnumName> FieldEnum<UITweener::Method>::names() { return kMethodNames; }

ENGINE_FIELDS(UITweener, duration, delay, style, method, curve, ignoreTimeScale, group, onFinished)

UITweener::UITweener() : curve(AnimationCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}) {}

// A copy keeps the settings and the handlers, and starts at the beginning.
UITweener::UITweener(const UITweener& other)
    : Component(other),
      duration(other.duration),
      delay(other.delay),
      style(other.style),
      method(other.method),
      curve(other.curve),
      ignoreTimeScale(other.ignoreTimeScale),
      group(other.group),
      onFinished(other.onFinished),
      forward_(other.forward_) {}

// Only the input is clamped; the curve may return values outside [0, 1].
float UITweener::eased(float f) const {
    f = std::clamp(f, 0.0f, 1.0f);
    float v = f;
    switch (method) {
        case Method::Linear: break;
        case Method::EaseIn: v = 1.0f - std::sin(kPi / 2.0f * (1.0f - f)); break;
        case Method::EaseOut: v = std::sin(kPi / 2.0f * f); break;
        // A straight line less one sine period, flat at both ends: 0.25 gives about 0.09, 0.5
        // stays 0.5.
        case Method::EaseInOut: v = f - std::sin(2.0f * kPi * f) / (2.0f * kPi); break;
        // The outgoing bounce with time and value both mirrored.
        case Method::BounceIn: v = 1.0f - tween::outBounce(1.0f - f); break;
        case Method::BounceOut: v = tween::outBounce(f); break;
    }
    return curve.empty() ? v : curve.evaluate(v);
}

// Neither the factor nor the delay is reset, so a tween reversed halfway goes back from where it
// is. One that ended forward and is played forward again ends at its next update unless
// resetToBeginning() comes first.
void UITweener::play(bool forwardDirection) {
    forward_ = forwardDirection;
    setEnabled(true);
}

void UITweener::toggle() {
    forward_ = !forward_;
    setEnabled(true);
}

void UITweener::resetToBeginning() {
    // Makes the next update load the delay again.
    started_ = false;
    factor_ = forward_ ? 0.0 : 1.0;
    sample(static_cast<float>(factor_), false);
}

void UITweener::setTweenFactor(float f) { factor_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

void UITweener::sample(float f, bool finishedRun) {
    if (!std::isfinite(f)) f = 0.0f;
    apply(eased(f), finishedRun);
}

// Goes to factor 1 in either direction, and does not run onFinished.
void UITweener::finishNow() {
    factor_ = 1.0;
    sample(1.0f, true);
    setEnabled(false);
}

namespace {

// Within this of an end the factor is at it: the factor counts in doubles of whole-microsecond steps, so the
// rounding left after many frames stays far below it.
constexpr double kAtEnd = 1e-9;

std::int64_t micros(float seconds) {
    // Zero, negative and NaN seconds give 0, and the cap keeps the product well inside 64 bits.
    return seconds > 0.0f ? std::llround(static_cast<double>(std::min(seconds, 1e7f)) * 1e6) : 0;
}

}  // namespace

void UITweener::update() {
    const FrameClock& c = clock();
    const std::int64_t delta = ignoreTimeScale ? c.unscaledDeltaMicros() : c.scaledDeltaMicros();
    // The delay counts from the first update after play, on the clock the tween runs on.
    if (!started_) {
        // The first update only loads the delay. With 0.02 s and frames of 16000 microseconds it
        // holds 20000, then 4000, then -12000, and that third update moves the factor by its whole
        // delta.
        started_ = true;
        delayLeft_ = micros(delay);
    } else if (delayLeft_ > 0) {
        delayLeft_ -= delta;
    }
    if (delayLeft_ > 0) return;

    const std::int64_t length = micros(duration);
    // Without a duration the step of 2 passes either end, so a once-style run finishes in a single
    // update.
    const double step = length > 0 ? static_cast<double>(delta) / static_cast<double>(length) : 2.0;
    factor_ += forward_ ? step : -step;

    if (style == Style::Loop) {
        // The floor wraps both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        if (factor_ > 1.0 + kAtEnd || factor_ < -kAtEnd) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1.0 + kAtEnd) {
            // Reflects the overshoot at the end: 1.25 becomes 0.75, now moving back.
            factor_ = 1.0 - (factor_ - std::floor(factor_));
            forward_ = false;
        } else if (factor_ < -kAtEnd) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            forward_ = true;
        }
    }
    factor_ = std::clamp(factor_, 0.0, 1.0);

    const bool ended = style == Style::Once && (forward_ ? factor_ >= 1.0 - kAtEnd : factor_ <= kAtEnd);
    if (!ended) {
        sample(static_cast<float>(factor_), false);
        return;
    }
    factor_ = forward_ ? 1.0 : 0.0;
    sample(static_cast<float>(factor_), true);
    // Disabled before the handlers run, so a handler that calls play() leaves the tween running.
    setEnabled(false);
    onFinished.execute();
}

}  // namespace engine
