/*
 * Builds tweens on one of two bases: the tween library's own moves, jumps, material fades and
 * label effects, or FloatTween, which drives a single float of a component through a getter and a
 * setter. Float tweens then usually fix their start, with from when the caller passes a start
 * value and with startAtCall when the value at the moment of the call counts. Settle adds delay,
 * ease and completion callback as the last step. Nothing is stored here: the caller gets the
 * handle back.
 */
#include "present/TweenUtil.h"

#include "present/SoundBox.h"

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/Widget.h"

#include <utility>

using engine::Ref;
using engine::Vec3;
namespace tween = engine::tween;

namespace TweenUtil_cpp {

// Tweens one float of a component through a getter and a setter on it, tagged with the component.
template <class C, class Get, class Set>
tween::Tween FloatTween(C& target, Get get, Set set, float end, float seconds) {
    // Getter and setter each capture a copy of this Ref, since they run long after the call that
    // made the tween has returned.
    Ref<C> ref(&target);
    return tween::to<float>([ref, get] { return get(*ref); }, [ref, set](float v) { set(*ref, v); }, end, seconds)
        .target(ref);
}

// Returns the same tween it was given, not a new one; the callers' return statements copy the
// handle out of their local variable.
tween::Tween& Settle(tween::Tween& t, float delaySecs, TweenUtil::Ease easeType, TweenUtil::Action callbackFunc) {
    return t.delay(delaySecs).ease(easeType).onComplete(std::move(callbackFunc));
}

// Named accessors let several overloads pass the same getter and setter to FloatTween.
float PanelAlphaOf(const engine::Panel& p) { return p.alpha(); }
void SetPanelAlpha(engine::Panel& p, float a) { p.setAlpha(a); }
float WidgetAlphaOf(const engine::Widget& w) { return w.alpha(); }
void SetWidgetAlpha(engine::Widget& w, float a) { w.setAlpha(a); }
// The x axis stands for the whole scale. A transform at (2, 1, 1) starts from 2, and the first
// write makes its axes equal.
float ScaleXOf(const engine::Transform& t) { return t.localScale().x; }
void SetUniformScale(engine::Transform& t, float x) { t.setLocalScale({x, x, x}); }
// One axis of the local scale, from its value now; the other axes are read afresh at each step.
tween::Tween ScaleAxis(engine::Transform& target, int axis, float end, float seconds) {
    // Axis 0 is x; another value means y.
    tween::Tween t = FloatTween(
        target, [axis](const engine::Transform& tr) { return axis == 0 ? tr.localScale().x : tr.localScale().y; },
        [axis](engine::Transform& tr, float v) {
            // Reading the whole scale at each step lets an x tween and a y tween run on one
            // transform together. A scale captured at the start would make each undo the other's
            // progress.
            Vec3 s = tr.localScale();
            (axis == 0 ? s.x : s.y) = v;
            tr.setLocalScale(s);
        },
        end, seconds);
    // Fixes the start before a caller adds its delay, so a change of scale during the delay does
    // not move the starting point.
    t.startAtCall();
    return t;
}
float FillOf(const engine::Sprite& s) { return s.fillAmount(); }
void SetFill(engine::Sprite& s, float f) { s.setFillAmount(f); }

}  // namespace TweenUtil_cpp

// Sets neither a start value nor startAtCall, so the start is left to the tween's own reading of
// the panel's alpha. Use the FadeAlpha overload for panels when the start must be fixed.
TweenUtil::Tween TweenUtil::TweenTransparent(engine::Panel& target, float to, float time, Ease easeType,
                                             Action callbackFunc) {
    Tween t = TweenUtil_cpp::FloatTween(target, TweenUtil_cpp::PanelAlphaOf, TweenUtil_cpp::SetPanelAlpha, to, time);
    return t.ease(easeType).onComplete(std::move(callbackFunc));
}

// Sets no ease, so the text runs with whatever the library gives a scramble tween.
TweenUtil::Tween TweenUtil::ScrambleString(engine::Label& targetLabel, std::u16string targetString, float time,
                                           engine::tween::ScrambleMode type, Action callbackFunc) {
    return tween::scrambleText(targetLabel, std::move(targetString), time, type).onComplete(std::move(callbackFunc));
}

// The overload without delay or ease asks for linear motion explicitly.
TweenUtil::Tween TweenUtil::LocalMove(engine::Transform& moveTarget, const Vec3& endPos, float spendSecs,
                                      Action callbackFunc) {
    return tween::localMove(moveTarget, endPos, spendSecs).ease(Ease::Linear).onComplete(std::move(callbackFunc));
}

// Unlike the overload without a delay, this one sets no ease and keeps the library's default.
// Adding a delay argument to a call can therefore change the shape of the motion as well as its
// start.
TweenUtil::Tween TweenUtil::LocalMove(engine::Transform& moveTarget, const Vec3& endPos, float spendSecs,
                                      float delaySecs, Action callbackFunc) {
    return tween::localMove(moveTarget, endPos, spendSecs).delay(delaySecs).onComplete(std::move(callbackFunc));
}

// Takes both delay and ease, so a delayed move that must be linear belongs here, with Ease::Linear
// passed in.
TweenUtil::Tween TweenUtil::LocalMove(engine::Transform& moveTarget, const Vec3& endPos, float spendSecs,
                                      float delaySecs, Ease easeType, Action callbackFunc) {
    Tween t = tween::localMove(moveTarget, endPos, spendSecs);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::LocalMove(engine::Transform& moveTarget, const Vec3& endPos, float spendSecs, Ease easeType,
                                      Action callbackFunc) {
    return tween::localMove(moveTarget, endPos, spendSecs).ease(easeType).onComplete(std::move(callbackFunc));
}

// The curve takes the place of a named ease and shapes the progress from the current position to
// endPos.
TweenUtil::Tween TweenUtil::LocalMove(engine::Transform& moveTarget, const Vec3& endPos, float spendSecs,
                                      const engine::AnimationCurve& animCruve, Action callbackFunc) {
    return tween::localMove(moveTarget, endPos, spendSecs).ease(animCruve).onComplete(std::move(callbackFunc));
}

// Forwards to the Transform overload, so the move is linear here too.
TweenUtil::Tween TweenUtil::LocalMove(engine::SceneObject& moveTarget, const Vec3& endPos, float spendSecs,
                                      Action callbackFunc) {
    return LocalMove(moveTarget.transform(), endPos, spendSecs, std::move(callbackFunc));
}

engine::tween::Sequence TweenUtil::LocalJump(engine::SceneObject& moveTarget, const Vec3& endPos, float jumpPower,
                                             float spendSecs, Action callbackFunc) {
    tween::Sequence s = tween::localJump(moveTarget.transform(), endPos, jumpPower, spendSecs);
    // Ease and callback go on the sequence, not on its parts, so the callback waits for the whole
    // jump. The sequence is returned by name because the chained calls are made for their effect
    // on it.
    s.ease(Ease::Linear).onComplete(std::move(callbackFunc));
    return s;
}

// Material fades have no start parameter: they run from the alpha the library finds on the
// material. This overload leaves the ease at the library's default too.
TweenUtil::Tween TweenUtil::FadeAlpha(const std::shared_ptr<engine::render::Material>& fadeTarget, float endValue,
                                      float spendSecs) {
    return tween::fadeAlpha(fadeTarget, endValue, spendSecs);
}

TweenUtil::Tween TweenUtil::FadeAlpha(const std::shared_ptr<engine::render::Material>& fadeTarget, float endValue,
                                      float spendSecs, float delaySecs) {
    return tween::fadeAlpha(fadeTarget, endValue, spendSecs).delay(delaySecs);
}

// The callback comes before the ease here, the reverse of the panel and widget overloads.
TweenUtil::Tween TweenUtil::FadeAlpha(const std::shared_ptr<engine::render::Material>& fadeTarget, float endValue,
                                      float spendSecs, Action callbackFunc, Ease easeType) {
    return tween::fadeAlpha(fadeTarget, endValue, spendSecs).ease(easeType).onComplete(std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::FadeAlpha(engine::Panel& fadeTarget, float startValue, float endValue, float spendSecs,
                                      float delaySecs, Ease easeType, Action callbackFunc) {
    Tween t = TweenUtil_cpp::FloatTween(fadeTarget, TweenUtil_cpp::PanelAlphaOf, TweenUtil_cpp::SetPanelAlpha, endValue,
                                        spendSecs);
    // The given start replaces the panel's present alpha: a panel at 0.8 called with 0 and 1 runs
    // from 0 to 1, not from 0.8.
    t.from(startValue);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// The three numbers are start, end and duration. The widget overload of the same shape reads its
// three numbers differently.
TweenUtil::Tween TweenUtil::FadeAlpha(engine::Panel& fadeTarget, float startValue, float endValue, float spendSecs,
                                      Ease easeType, Action callbackFunc) {
    return FadeAlpha(fadeTarget, startValue, endValue, spendSecs, 0.0f, easeType, std::move(callbackFunc));
}

// Works as the panel version does, on a widget's own alpha; the fourth number is what selects it
// over the overload without a start value.
TweenUtil::Tween TweenUtil::FadeAlpha(engine::Widget& fadeTarget, float startValue, float endValue, float spendSecs,
                                      float delaySecs, Ease easeType, Action callbackFunc) {
    Tween t = TweenUtil_cpp::FloatTween(fadeTarget, TweenUtil_cpp::WidgetAlphaOf, TweenUtil_cpp::SetWidgetAlpha,
                                        endValue, spendSecs);
    t.from(startValue);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// The three numbers are end, duration and delay. Passing 0, 1, 0.5 fades a widget to 0 in one
// second after half a second, while the same numbers on a panel fade it from 0 to 1 in half a
// second.
TweenUtil::Tween TweenUtil::FadeAlpha(engine::Widget& fadeTarget, float endValue, float spendSecs, float delaySecs,
                                      Ease easeType, Action callbackFunc) {
    Tween t = TweenUtil_cpp::FloatTween(fadeTarget, TweenUtil_cpp::WidgetAlphaOf, TweenUtil_cpp::SetWidgetAlpha,
                                        endValue, spendSecs);
    // The alpha at the call is the start, even if something else changes it during the delay.
    t.startAtCall();
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::FadeVolume(SoundBox& fadeTarget, float endValue, float spendSecs, float delaySecs,
                                       Ease easeType, Action callbackFunc) {
    // Lambdas are needed because FadeFactor names both the getter and the setter, and a template
    // argument cannot be deduced from an overloaded name. Writing through the setter also updates
    // the source's volume while the box plays.
    Tween t = TweenUtil_cpp::FloatTween(
        fadeTarget, [](const SoundBox& box) { return box.FadeFactor(); },
        [](SoundBox& box, float x) { box.FadeFactor(x); }, endValue, spendSecs);
    t.startAtCall();
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// Treats the red channel as the brightness of the whole texture, so it suits textures coloured in
// plain grey.
TweenUtil::Tween TweenUtil::ColorDarkControl(engine::TextureWidget& fadeTarget, float endValue, float spendSecs,
                                             float delaySecs, Ease easeType, Action callbackFunc) {
    Tween t = TweenUtil_cpp::FloatTween(
        fadeTarget, [](const engine::TextureWidget& w) { return w.color().r; },
        [](engine::TextureWidget& w, float x) {
            // Writes an opaque grey: a texture at (0.8, 0.5, 0.5, 0.5) becomes (0.8, 0.8, 0.8, 1)
            // at the start, losing its tint and its transparency.
            w.setColor({x, x, x, 1.0f});
        },
        endValue, spendSecs);
    t.startAtCall();
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// Scales the three axes together from the present x scale. Since each step writes the full scale,
// it would overwrite a LocalSizeX or LocalSizeY running on the same transform.
TweenUtil::Tween TweenUtil::LocalSize(engine::Transform& fadeTarget, float endValue, float spendSecs, Ease easeType,
                                      Action callbackFunc, float delaySecs) {
    Tween t = TweenUtil_cpp::FloatTween(fadeTarget, TweenUtil_cpp::ScaleXOf, TweenUtil_cpp::SetUniformScale, endValue,
                                        spendSecs);
    t.startAtCall();
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// The extra number in second place is the start, so the scale the transform has at the call plays
// no part. Here, as in the other size tweens, the delay is the last argument.
TweenUtil::Tween TweenUtil::LocalSize(engine::Transform& fadeTarget, float startValue, float endValue, float spendSecs,
                                      Ease easeType, Action callbackFunc, float delaySecs) {
    Tween t = TweenUtil_cpp::FloatTween(fadeTarget, TweenUtil_cpp::ScaleXOf, TweenUtil_cpp::SetUniformScale, endValue,
                                        spendSecs);
    t.from(startValue);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// Leaves y and z as they are at each step, so it can run beside LocalSizeY with another duration
// or ease.
TweenUtil::Tween TweenUtil::LocalSizeX(engine::Transform& fadeTarget, float endValue, float spendSecs, Ease easeType,
                                       Action callbackFunc, float delaySecs) {
    Tween t = TweenUtil_cpp::ScaleAxis(fadeTarget, 0, endValue, spendSecs);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::LocalSizeY(engine::Transform& fadeTarget, float endValue, float spendSecs, Ease easeType,
                                       Action callbackFunc, float delaySecs) {
    Tween t = TweenUtil_cpp::ScaleAxis(fadeTarget, 1, endValue, spendSecs);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::SpriteBar(engine::Sprite& spriteTarget, float startValue, float endValue, float spendSecs,
                                      Action callbackFunc, float delaySecs, Ease easeType) {
    Tween t =
        TweenUtil_cpp::FloatTween(spriteTarget, TweenUtil_cpp::FillOf, TweenUtil_cpp::SetFill, endValue, spendSecs);
    // The bar starts at startValue whatever it shows now. From 0.25 to 0.75 in 2 seconds with a
    // linear ease, it stands at 0.5 after one second.
    t.from(startValue);
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

// Same result as SpriteBar with the same argument order, so a change there reaches callers of
// both.
TweenUtil::Tween TweenUtil::UISpireFillRun(engine::Sprite& SpriteTarget, float startValue, float endValue,
                                           float spendSecs, Action callbackFunc, float delaySecs, Ease easeType) {
    return SpriteBar(SpriteTarget, startValue, endValue, spendSecs, std::move(callbackFunc), delaySecs, easeType);
}

TweenUtil::Tween TweenUtil::LabelNumRun(engine::Label& LabelTarget, float startValue, float endValue, float spendSecs,
                                        Action callbackFunc, float delaySecs, Ease easeType, std::u16string prefix,
                                        std::u16string suffix) {
    // The library call takes the start itself, so neither from nor startAtCall follows. The prefix
    // and suffix are moved in, because they are this function's own copies.
    Tween t = tween::labelNumberRun(LabelTarget, startValue, endValue, spendSecs, std::move(prefix), std::move(suffix));
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}

TweenUtil::Tween TweenUtil::TextAlpha(engine::Label& targetLabel, float alphaColor, float spendSecs, Ease easeType,
                                      float delaySecs, Action callbackFunc) {
    Tween t = TweenUtil_cpp::FloatTween(
        targetLabel, [](const engine::Label& l) { return l.color().a; },
        [](engine::Label& l, float a) {
            // The colour is read again at each step and only its alpha replaced, so a change of
            // the label's red, green or blue during the fade survives.
            engine::Color c = l.color();
            c.a = a;
            l.setColor(c);
        },
        alphaColor, spendSecs);
    // Fixes the starting alpha at the call, before the delay that Settle adds.
    t.startAtCall();
    return TweenUtil_cpp::Settle(t, delaySecs, easeType, std::move(callbackFunc));
}
