/*
 * Builds ready-made tweens by pairing a getter, which supplies the start value, with a setter that
 * writes each step. The transform tweens capture a Ref and name it as target; the material tween
 * captures a weak pointer and names the material as holder. localJump layers three such tweens in
 * one sequence.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace engine::tween {

Tween localMove(Transform& transform, const Vec3& end, float seconds) {
    Ref<Transform> t(&transform);
    return to<Vec3>([t] { return t->localPosition(); }, [t](const Vec3& p) { t->setLocalPosition(p); }, end, seconds)
        .target(t);
}

Sequence localJump(Transform& transform, const Vec3& end, float power, float seconds) {
    Ref<Transform> t(&transform);
    const float half = seconds * 0.5f;
    // The Vec2 carries z in its y field. The setter rereads the position and replaces only x and
    // z, because the rise and fall write y during the same time.
    Tween across = to<Vec2>(
                       [t] {
                           return Vec2{t->localPosition().x, t->localPosition().z};
                       },
                       [t](const Vec2& v) {
                           Vec3 p = t->localPosition();
                           p.x = v.x;
                           p.z = v.y;
                           t->setLocalPosition(p);
                       },
                       Vec2{end.x, end.z}, seconds)
                       .ease(Ease::Linear)
                       .target(t);
    // The rise is an offset over the height the jump starts from, which is known only when it runs.
    auto base = std::make_shared<float>(0.0f);
    auto setY = [t](float y) {
        Vec3 p = t->localPosition();
        p.y = y;
        t->setLocalPosition(p);
    };
    // The getter also records the starting height, so it must run before the setter. Both lambdas
    // share one float through base: from height 2 with power 3, the offset runs 0 to 3 and y peaks
    // at 5.
    Tween rise = to<float>(
                     [t, base] {
                         *base = t->localPosition().y;
                         return 0.0f;
                     },
                     [setY, base](float h) { setY(*base + h); }, power, half)
                     .ease(Ease::OutSine)
                     .target(t);
    // Works in absolute height, starting from wherever the rise left y, so end.y may lie above or
    // below the jump's start.
    Tween fall = to<float>([t] { return t->localPosition().y; }, setY, end.y, half).ease(Ease::InSine).target(t);
    Sequence s = sequence();
    // For a 1 second jump the rise covers 0 to 0.5 and the fall 0.5 to 1, both alongside the
    // horizontal move.
    s.append(across).insert(0.0f, rise).insert(half, fall);
    s.target(t);
    return s;
}

Tween localScale(Transform& transform, float end, float seconds) {
    Ref<Transform> t(&transform);
    // Only x is read, so a non-uniform scale becomes uniform at the first write.
    return to<float>([t] { return t->localScale().x; },
                     [t](float x) {
                         t->setLocalScale({x, x, x});
                     },
                     end, seconds)
        .target(t);
}

Tween fadeAlpha(const std::shared_ptr<render::Material>& material, float end, float seconds) {
    // A shared pointer captured in the lambdas would keep the material alive for as long as the
    // tween exists.
    std::weak_ptr<render::Material> m = material;
    return to<float>(
               [m] {
                   auto live = m.lock();
                   return live ? live->color().a : 0.0f;
               },
               [m](float a) {
                   // The lock holds the material through the read and write of its colour; once it
                   // is gone, the step does nothing.
                   if (auto live = m.lock()) {
                       Color c = live->color();
                       c.a = a;
                       live->setColor(c);
                   }
               },
               end, seconds)
        .holder(std::weak_ptr<const void>(material));
}

}  // namespace engine::tween
