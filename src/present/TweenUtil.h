#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/TweenText.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Label;
class Panel;
class SceneObject;
class Sprite;
class TextureWidget;
class Transform;
class Widget;
namespace render {
class Material;
}
}  // namespace engine

class SoundBox;
class WorldObject2D;

// The one place where screens start their tweens. Each call builds one tween of the tween library, tagged with its
// target (so it ends silently when the target goes), and returns the handle for an early stop. The start value is
// read when the tween starts running (after its delay) unless a start value is given or the form says it reads
// it at the call. A form without an ease argument runs on the library's default ease, except the few that say
// linear. An empty callback means none.
//
// Sprites and texture widgets are widgets: their alpha fades go through the widget forms.
class TweenUtil {
public:
    TweenUtil() = delete;

    using Action = std::function<void()>;
    using Ease = engine::tween::Ease;
    using Tween = engine::tween::Tween;

    // The panel's alpha.
    static Tween TweenTransparent(engine::Panel& target, float to, float time, Ease easeType, Action callbackFunc);

    // Writes targetString in over the label's text, markup tags kept whole, the rest scrambled by the mode.
    static Tween ScrambleString(engine::Label& targetLabel, std::u16string targetString, float time,
                                engine::tween::ScrambleMode type, Action callbackFunc);

    // The local position.
    static Tween LocalMove(engine::Transform& moveTarget, const engine::Vec3& endPos, float spendSecs,
                           Action callbackFunc);  // linear
    static Tween LocalMove(engine::Transform& moveTarget, const engine::Vec3& endPos, float spendSecs, float delaySecs,
                           Action callbackFunc);
    static Tween LocalMove(engine::Transform& moveTarget, const engine::Vec3& endPos, float spendSecs, float delaySecs,
                           Ease easeType, Action callbackFunc);
    static Tween LocalMove(engine::Transform& moveTarget, const engine::Vec3& endPos, float spendSecs, Ease easeType,
                           Action callbackFunc);
    static Tween LocalMove(engine::Transform& moveTarget, const engine::Vec3& endPos, float spendSecs,
                           const engine::AnimationCurve& animCruve, Action callbackFunc);
    // The object's transform, linear.
    static Tween LocalMove(engine::SceneObject& moveTarget, const engine::Vec3& endPos, float spendSecs,
                           Action callbackFunc);

    // One jump arc of height jumpPower to endPos.
    static engine::tween::Sequence LocalJump(engine::SceneObject& moveTarget, const engine::Vec3& endPos,
                                             float jumpPower, float spendSecs, Action callbackFunc);

    // The sound box's fade factor (the factor on its volume), from its value at the call.
    static Tween FadeVolume(SoundBox& fadeTarget, float endValue, float spendSecs, float delaySecs, Ease easeType,
                            Action callbackFunc);

    // The alpha of the material's main colour.
    static Tween FadeAlpha(const std::shared_ptr<engine::render::Material>& fadeTarget, float endValue,
                           float spendSecs);
    static Tween FadeAlpha(const std::shared_ptr<engine::render::Material>& fadeTarget, float endValue, float spendSecs,
                           float delaySecs);
    static Tween FadeAlpha(const std::shared_ptr<engine::render::Material>& fadeTarget, float endValue, float spendSecs,
                           Action callbackFunc, Ease easeType);
    // The panel's alpha from startValue.
    static Tween FadeAlpha(engine::Panel& fadeTarget, float startValue, float endValue, float spendSecs,
                           float delaySecs, Ease easeType, Action callbackFunc);
    static Tween FadeAlpha(engine::Panel& fadeTarget, float startValue, float endValue, float spendSecs, Ease easeType,
                           Action callbackFunc);
    // The widget's alpha from startValue.
    static Tween FadeAlpha(engine::Widget& fadeTarget, float startValue, float endValue, float spendSecs,
                           float delaySecs, Ease easeType, Action callbackFunc);
    // The widget's alpha from the alpha it has now, whatever changes it during the delay.
    static Tween FadeAlpha(engine::Widget& fadeTarget, float endValue, float spendSecs, float delaySecs, Ease easeType,
                           Action callbackFunc);

    // A grey level written as the colour (x, x, x, 1), from the colour's red now: darkens or brightens uniformly.
    static Tween ColorDarkControl(engine::TextureWidget& fadeTarget, float endValue, float spendSecs, float delaySecs,
                                  Ease easeType, Action callbackFunc);

    // The uniform local scale, from the x scale now or from startValue.
    static Tween LocalSize(engine::Transform& fadeTarget, float endValue, float spendSecs, Ease easeType,
                           Action callbackFunc, float delaySecs);
    static Tween LocalSize(engine::Transform& fadeTarget, float startValue, float endValue, float spendSecs,
                           Ease easeType, Action callbackFunc, float delaySecs);
    // One axis of the local scale from its value now; the other two are read afresh at every step, so another
    // animation may move them meanwhile.
    static Tween LocalSizeX(engine::Transform& fadeTarget, float endValue, float spendSecs, Ease easeType,
                            Action callbackFunc, float delaySecs);
    static Tween LocalSizeY(engine::Transform& fadeTarget, float endValue, float spendSecs, Ease easeType,
                            Action callbackFunc, float delaySecs);

    // The sprite's fill amount from startValue (UISpireFillRun is the same).
    static Tween SpriteBar(engine::Sprite& spriteTarget, float startValue, float endValue, float spendSecs,
                           Action callbackFunc, float delaySecs, Ease easeType);
    static Tween UISpireFillRun(engine::Sprite& SpriteTarget, float startValue, float endValue, float spendSecs,
                                Action callbackFunc, float delaySecs, Ease easeType);

    // prefix, the running value rounded down in plain decimal, suffix.
    static Tween LabelNumRun(engine::Label& LabelTarget, float startValue, float endValue, float spendSecs,
                             Action callbackFunc, float delaySecs, Ease easeType, std::u16string prefix,
                             std::u16string suffix);

    // The label colour's alpha from the alpha now; red, green and blue are read afresh at every step.
    static Tween TextAlpha(engine::Label& targetLabel, float alphaColor, float spendSecs, Ease easeType,
                           float delaySecs, Action callbackFunc);

    // ---- world objects (present/TweenUtil_World.cpp) ----
    // Tagged with the object's node, so killing the tweens of a model's root stops them without completing.
    // The ground position relative to the parent node (Position2DLocal); the height is left alone.
    static Tween LocalMove(WorldObject2D& moveTarget, const engine::Vec2& endPos, float spendSecs, Ease easeType,
                           Action callbackFunc);
    // The height relative to the parent node (HeightLocal).
    static Tween LocalFloat(WorldObject2D& moveTarget, float endValue, float spendSecs, Ease easeType,
                            Action callbackFunc);
};
