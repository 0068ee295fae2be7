#pragma once

#include "engine/core/Math.h"
#include "engine/testkit/LayoutBuilder.h"

// Layout builders of the tween components: the type with "from", "to" and "duration"; chain .set() for the
// rest ("method", "style", "delay", "enabled", ...).
namespace engine::testkit {

LayoutComponent tweenPosition(const Vec3& from, const Vec3& to, float duration);
LayoutComponent tweenScale(const Vec3& from, const Vec3& to, float duration);
LayoutComponent tweenRotation(const Vec3& from, const Vec3& to, float duration);
LayoutComponent tweenAlpha(float from, float to, float duration);
LayoutComponent tweenColor(const Color& from, const Color& to, float duration);
LayoutComponent tweenWidth(int from, int to, float duration);
LayoutComponent tweenHeight(int from, int to, float duration);

}  // namespace engine::testkit
