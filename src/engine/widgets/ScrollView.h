#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class CenterOnChild;
class Panel;
class ScrollBar;

enum class ScrollMovement : std::uint8_t { Horizontal, Vertical, Unrestricted };
enum class DragEffect : std::uint8_t { None, Spring, MomentumAndSpring };

inline constexpr EnumName kScrollMovementNames[] = {{"horizontal", 0}, {"vertical", 1}, {"unrestricted", 2}};
inline constexpr EnumName kDragEffectNames[] = {{"none", 0}, {"spring", 1}, {"momentumAndSpring", 2}};
template <>
struct FieldEnum<ScrollMovement> {
    static std::span<const EnumName> names() { return kScrollMovementNames; }
};
template <>
struct FieldEnum<DragEffect> {
    static std::span<const EnumName> names() { return kDragEffectNames; }
};

// The press, drag and coast of a view the finger drags, shared by the scroll view and the draggable camera: while
// dragging, v = 0.5·v + 0.5·d/dt (real time); after a release with momentum, v decays by e^(−9·dt) each frame
// until |v| < 1 unit/s.
struct DragMomentum {
    static constexpr float kDecay = 9.0f;
    static constexpr float kStillSpeed = 1.0f;  // units per second

    bool pressed = false;
    bool dragging = false;
    bool momentum = false;
    Vec3 velocity;
    std::int64_t lastMicros = 0;

    // A press holds the view where it is.
    void grab() {
        pressed = true;
        dragging = false;
        momentum = false;
        velocity = {};
    }
    // On release the view coasts on when the effect allows it and the finger was fast enough.
    void release(DragEffect effect) {
        if (effect == DragEffect::MomentumAndSpring && velocity.magnitude() >= kStillSpeed) {
            momentum = true;
        } else {
            velocity = {};
        }
    }
    void stop() {
        momentum = false;
        velocity = {};
    }
    void clear() {
        pressed = dragging = false;
        stop();
    }
    // Seconds since the previous sample, `now` becoming the next one's start.
    float elapsed(std::int64_t now) {
        const float dt = static_cast<float>(now - lastMicros) / 1e6f;
        lastMicros = now;
        return dt;
    }
    // The finger moved by d at `now`.
    void follow(const Vec3& d, std::int64_t now) {
        const float dt = elapsed(now);
        if (dt > 0.0f) velocity = velocity * 0.5f + d * (0.5f / dt);
    }
    void decay(float dt) { velocity = velocity * std::exp(-kDecay * dt); }
    // Ends the coast once the view is slower than kStillSpeed.
    void settle() {
        if (velocity.magnitude() < kStillSpeed) stop();
    }
};

namespace widgets {
// Moves a clipped view's content by d (panel parent space): the panel's object by d, its clip offset by -d, so
// the view stays where it is on screen.
void movePanel(Panel& panel, const Vec3& d);
}  // namespace widgets

// Scrolls the content of the clipping panel on its object by moving that panel (widgets::movePanel). Drags come
// from DragScrollView components on the content (or from a collider on the view itself) in screen pixels.
//
// Motion: while dragging, velocity v = 0.5·v + 0.5·d/dt (real time); after a release with momentum the content
// moves by v·dt each frame and v decays by e^(−9·dt) until |v| < 1 unit/s or the content leaves its bounds. Out
// of bounds (with restrictWithinPanel) a spring of strength 13 brings it back, and dragging moves it at half
// rate meanwhile.
// Layout keys: movement, dragEffect, restrictWithinPanel, wheelStep, horizontalScrollBar, verticalScrollBar.
class ScrollView : public Component, public PointerHandler {
    ENGINE_COMPONENT(ScrollView, Component)

public:
    static constexpr float kRestrictStrength = 13.0f;
    static constexpr float kMomentumDecay = DragMomentum::kDecay;

    ScrollMovement movement = ScrollMovement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    float wheelStep = 100.0f;
    Ref<ScrollBar> horizontalScrollBar;
    Ref<ScrollBar> verticalScrollBar;

    // Single slots: assignment replaces.
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    std::function<void()> onStoppedMoving;
    std::function<void()> onMomentumMove;

    Panel* panel() const;

    void press(bool pressed);
    // Screen pixels of this frame's drag.
    void drag(Vec2 screenDelta);
    // Wheel steps; positive moves toward the start (top, left), then restricts at once.
    void scroll(float amount);
    // Moves the content by d in panel-parent units along the allowed axes.
    void moveRelative(const Vec3& d);
    // Moves the panel's object to this local position (along the allowed axes).
    void moveAbsolute(const Vec3& localPosition);
    // x = 0 puts the content's left edge on the view's left edge, 1 its right edge on the right; y = 0 is the
    // top, 1 the bottom. Content smaller than the view stays at the top left.
    // A hidden view keeps the amounts and moves to them when it shows: hidden content has no bounds to place.
    void setDragAmount(float x, float y, bool updateScrollbars);
    void resetPosition() { setDragAmount(0.0f, 0.0f, false); }
    // The drag amounts of the current position (0.5 on an axis where the content fits the view).
    Vec2 dragAmount() const;
    // Sets the scroll bars from the position; with recalculateBounds the content bounds are measured again.
    void updateScrollbars(bool recalculateBounds);
    // Moves the content to where the scroll bars say.
    void updatePosition();
    // Brings the content back inside the view: at once, or with the restrict spring. False when it was inside.
    bool restrictWithinBounds(bool instant);
    void disableSpring();
    // The content bounds are measured again at the next use.
    void invalidateBounds() { boundsValid_ = false; }
    // The content bounds in panel space.
    Bounds bounds() const;

    bool isDragging() const { return drag_.dragging; }
    bool isMoving() const;
    const Vec3& velocity() const { return drag_.velocity; }

    void onPointerPress(bool pressed) override { press(pressed); }
    void onPointerDrag(Vec2 delta) override { drag(delta); }
    void onPointerScroll(float amount) override { scroll(amount); }

    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class CenterOnChild;
    friend class ScrollBar;

    Vec3 constrain(const Vec3& d) const;
    Vec3 outOfBounds() const;
    // Screen pixels to panel-parent units.
    Vec3 toParentUnits(Vec2 screenDelta) const;
    void stopped();
    void springTo(const Vec3& target, float strength, std::function<void()> finished);
    void finishedDrag();

    mutable Bounds bounds_;
    mutable bool boundsValid_ = false;
    DragMomentum drag_;
    bool settingBars_ = false;
    // Amounts asked while hidden, applied at the next show.
    bool heldAmount_ = false;
    bool heldBars_ = false;
    Vec2 held_;
    std::vector<Ref<CenterOnChild>> centerers_;
};

}  // namespace engine
