#pragma once

#include "engine/core/Math.h"
#include "engine/widgets/UITweener.h"

namespace engine {

// A tween component of one kind of value: "from" and "to" beside the UITweener fields. The value written is
// from + (to − from) × t, unclamped so that overshooting curves pass through.
template <class T>
class UITweenerOf : public UITweener {
public:
    T from{};
    T to{};

    // The current value on the object.
    virtual T value() const = 0;
    virtual void setValue(const T& v) = 0;

protected:
    void apply(float t, bool) override { setValue(between(t)); }

private:
    T between(float t) const;
};

template <>
Vec3 UITweenerOf<Vec3>::between(float t) const;
template <>
float UITweenerOf<float>::between(float t) const;
template <>
Color UITweenerOf<Color>::between(float t) const;
// Rounded half to even.
template <>
int UITweenerOf<int>::between(float t) const;

// The local position.
class TweenPosition : public UITweenerOf<Vec3> {
    ENGINE_COMPONENT(TweenPosition, UITweener)

public:
    Vec3 value() const override;
    void setValue(const Vec3& v) override;
};

// The local scale; from and to start at (1, 1, 1).
class TweenScale : public UITweenerOf<Vec3> {
    ENGINE_COMPONENT(TweenScale, UITweener)

public:
    TweenScale();
    Vec3 value() const override;
    void setValue(const Vec3& v) override;
};

// The local rotation, through Euler angles in degrees, so that a turn of more than 180° goes the way authored.
class TweenRotation : public UITweenerOf<Vec3> {
    ENGINE_COMPONENT(TweenRotation, UITweener)

public:
    Vec3 value() const override;
    void setValue(const Vec3& v) override;
};

// The alpha of the widget on the same object, or else of its panel (1 and nothing written without either); from
// and to start at 1.
class TweenAlpha : public UITweenerOf<float> {
    ENGINE_COMPONENT(TweenAlpha, UITweener)

public:
    TweenAlpha();
    float value() const override;
    void setValue(const float& v) override;
};

// The colour of the widget on the same object; from and to start white.
class TweenColor : public UITweenerOf<Color> {
    ENGINE_COMPONENT(TweenColor, UITweener)

public:
    TweenColor();
    Color value() const override;
    void setValue(const Color& v) override;
};

// The width of the widget on the same object, rounded half to even to whole units; from and to start at 100.
class TweenWidth : public UITweenerOf<int> {
    ENGINE_COMPONENT(TweenWidth, UITweener)

public:
    TweenWidth();
    int value() const override;
    void setValue(const int& v) override;
};

// The height of the widget on the same object, as TweenWidth.
class TweenHeight : public UITweenerOf<int> {
    ENGINE_COMPONENT(TweenHeight, UITweener)

public:
    TweenHeight();
    int value() const override;
    void setValue(const int& v) override;
};

}  // namespace engine
