/*
 * Draws two kinds of jittered lightning line, one to a random nearby point and one through the
 * object's recorded positions. In both, start() prepares the point data and adds the line
 * renderer, and update() rewrites the points with fresh random offsets. The shared helpers apply
 * the template's look and compute the offsets. An update without a renderer, or with fewer than
 * two points, leaves the line untouched.
 */
#include "battle/view/ElectricLine.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

ENGINE_FIELDS(electric_noTarget_nofollow, mat, count, ColorStart, ColorEnd, startWidth, endWidth, rangeMin, rangeMax,
              ratioMax, ratioMin, speed)
ENGINE_FIELDS(electric_trail, mat, count, ColorStart, ColorEnd, startWidth, endWidth, rangeMin, rangeMax, time)

namespace ElectricLine_cpp {

// Colours, widths and material are applied once here, so later changes to the look do not reach
// the line; the updates reapply the count alone.
engine::Ref<engine::LineRenderer> AddLine(engine::SceneObject& obj, const ElectricLineLook& look) {
    auto* line = obj.addComponent<engine::LineRenderer>();
    // Shares the asset's material: the loaded asset stays alive while the line uses it.
    if (look.mat) line->sharedMaterial = std::shared_ptr<engine::render::Material>(look.mat.slot(), look.mat.get());
    line->startColor = look.ColorStart;
    line->endColor = look.ColorEnd;
    line->setPositionCount(look.count);
    line->startWidth = look.startWidth;
    line->endWidth = look.endWidth;
    return engine::Ref<engine::LineRenderer>(line);
}

// Point i of the line: base moved by the jitter of its distance from the nearer end, along the angle a and across
// it; random numbers per point, the along-line one first.
engine::Vec3 Jittered(const ElectricLineLook& look, const engine::Vec3& base, int i, float a) {
    engine::RandomSource& rnd = engine::random();
    // With 5 points k runs 0, 1, 2, 1, 0, so at the default rangeMax of 0.12 the middle point
    // strays up to 0.24 across the line.
    const float k = static_cast<float>(std::min(i, look.count - 1 - i));
    const float u = rnd.range(-look.rangeMin, look.rangeMin);
    const float v = rnd.range(-look.rangeMax, look.rangeMax);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // (c, s) points along the line and (s, -c) at right angles to it, both in the xy plane, so the
    // jitter leaves z alone.
    return base + engine::Vec3{u * k * c, u * k * s, 0.0f} + engine::Vec3{v * k * s, -v * k * c, 0.0f};
}

}  // namespace ElectricLine_cpp

void electric_noTarget_nofollow::NewTarget() {
    engine::RandomSource& rnd = engine::random();
    const float r1 = rnd.range(ratioMin, ratioMax);
    const float r2 = rnd.range(ratioMin, ratioMax);
    const float r3 = rnd.range(ratioMin, ratioMax);
    target = transform().position() - engine::Vec3{r1, r2, r3};
}

void electric_noTarget_nofollow::start() {
    NewTarget();
    lineRender = ElectricLine_cpp::AddLine(object(), *this);
}

void electric_noTarget_nofollow::update() {
    engine::LineRenderer* line = lineRender.get();
    if (line == nullptr || count < 2) return;
    nextTime += engine::clock().delta();
    line->setPositionCount(count);
    const engine::Vec3 p = transform().position();
    // There are count - 1 gaps between the points, and the guard above keeps that divisor at least
    // 1.
    const engine::Vec3 step = (target - p) / static_cast<float>(count - 1);
    const float a = std::atan2(step.y, step.x);
    for (int i = 0; i < count; ++i)
        line->setPosition(i, ElectricLine_cpp::Jittered(*this, p + step * static_cast<float>(i), i, a));
    // Picked after drawing, so the next frame uses it; the first frame uses the one from start().
    NewTarget();
}

void electric_trail::start() {
    // Every slot begins at the object's position, so the trail unfolds from one point. The max
    // keeps a negative count from turning into a huge size.
    Varray.assign(static_cast<std::size_t>(std::max(count, 0)), transform().position());
    lineRender = ElectricLine_cpp::AddLine(object(), *this);
}

void electric_trail::update() {
    engine::LineRenderer* line = lineRender.get();
    // Varray is sized in start() alone, so a count changed later fails the size test instead of
    // indexing out of range.
    if (line == nullptr || count < 2 || Varray.size() != static_cast<std::size_t>(count)) return;
    line->setPositionCount(count);
    const engine::Vec3 p = transform().position();
    const engine::Vec3 step = (Varray.back() - p) / static_cast<float>(count - 1);
    // One angle, from the object to the oldest recorded point, serves the whole trail even when it
    // bends.
    const float a = std::atan2(step.y, step.x);
    if (tcount > time) {
        // Drops the oldest position and frees the front for the newest: A, B, C becomes P, A, B.
        std::shift_right(Varray.begin(), Varray.end(), 1);
        Varray.front() = p;
        tcount = 0;
    } else {
        tcount += engine::clock().delta();
    }
    for (int i = 0; i < count; ++i)
        line->setPosition(i, ElectricLine_cpp::Jittered(*this, Varray[static_cast<std::size_t>(i)], i, a));
}
