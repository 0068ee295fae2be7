/*
 * Turns raw touches, or the mouse, into taps, holds, brushes, upward flicks and drags. Both entry
 * points clear the one-step gesture flags and then feed Apply, which does the recognition and
 * keeps its state in mCurrentTouch. Since the flags are cleared once per step and not per touch, a
 * gesture seen for one touch survives the others handled in the same step.
 */
#include "live2d/L2DTouch.h"

#include "engine/devgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace L2DTouch_cpp {

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace L2DTouch_cpp

void L2DTouch::ProcessTouches() {
    TouchDetail& d = mCurrentTouch;
    d.touched = false;
    d.upslashed = false;
    d.brushed = false;
    const float dt = engine::clock().delta();
    for (const engine::Touch& touch : engine::input().touches()) {
        const bool began = touch.phase == engine::TouchPhase::Began;
        const bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled;
        const bool held = touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary;
        const auto dev = std::find(mDevGuiFingers.begin(), mDevGuiFingers.end(), touch.fingerId);
        // A finger that lands on the developer GUI never reaches Apply, even after sliding off it,
        // until its release removes the id from the list. An id that begins again outside the GUI
        // is removed too, but handled as a new touch.
        if (began && engine::devgui::coversPoint(touch.position)) {
            if (dev == mDevGuiFingers.end()) mDevGuiFingers.push_back(touch.fingerId);
            continue;
        }
        if (dev != mDevGuiFingers.end()) {
            if (ended || began) mDevGuiFingers.erase(dev);
            if (!began) continue;
        }
        Apply(began, ended, held, touch.position, dt);
    }
}

// Apply runs on each call, even with the button up, so pos and delta also follow an idle pointer.
void L2DTouch::ProcessFakeTouches() {
    TouchDetail& d = mCurrentTouch;
    d.touched = false;
    d.upslashed = false;
    d.brushed = false;
    const engine::Input& in = engine::input();
    Apply(in.pointerDown(0), in.pointerUp(0), in.pointerHeld(0), in.pointerPosition(), engine::clock().delta());
}

void L2DTouch::Apply(bool began, bool ended, bool touching, engine::Vec2 p, float dt) {
    using L2DTouch_cpp::Length;
    TouchDetail& d = mCurrentTouch;
    d.touchBegan = began;
    d.touchEnded = ended;
    d.touching = touching;
    // The first step only resets and records the position; hold time starts counting with the next
    // one.
    if (began) {
        d.mTouchTimer = 0.0f;
        d.delta = d.totalDelta = d.brushDelta = {0.0f, 0.0f};
        d.mAlreadyTouched = d.mAlreadyBrushed = false;
        d.mBrushCount = 0;
        d.lastPos = d.pos;
        d.pos = d.beginPos = p;
        return;
    }
    const bool moved = p.x != d.pos.x || p.y != d.pos.y;
    // Saved before delta is overwritten, because the turn test below needs the previous movement.
    const engine::Vec2 prev = d.delta;
    d.delta = p - d.pos;
    d.totalDelta = d.totalDelta + d.delta;
    d.lastPos = d.pos;
    d.pos = p;
    d.brushDelta = d.brushDelta + d.delta;
    // A turn of the stroke ends it; compared with the previous step's movement, so it is seen one step late.
    if (d.mAlreadyBrushed && Length(prev) > 0.0f && Length(d.brushDelta) > 0.0f) {
        // The stroke's larger axis decides. With brushDelta.x at 30 and a previous step of -5 the
        // signs differ, so the stroke ends; if the finger is still held more than kStillPixels
        // from its start, the brush test below counts a new stroke in this same step.
        const bool onX = std::fabs(d.brushDelta.x) > std::fabs(d.brushDelta.y);
        const float stroke = onX ? d.brushDelta.x : d.brushDelta.y;
        const float last = onX ? prev.x : prev.y;
        if ((stroke > 0.0f && last < 0.0f) || (stroke <= 0.0f && last > 0.0f)) {
            d.mAlreadyBrushed = false;
            d.brushDelta = {0.0f, 0.0f};
        }
    }
    // One step without movement zeroes both sums, so SlashSpeed covers only unbroken motion: 12
    // and 18 pixels in two steps of 0.02 s give 750.
    if (moved) {
        d.mSlashDistance += Length(d.delta);
        d.mSlashTime += dt;
    } else {
        d.mSlashDistance = 0.0f;
        d.mSlashTime = 0.0f;
    }
    d.draging = false;
    if (d.touching) {
        d.mTouchTimer += dt;
        // This is the net distance from the start, not the path length, so a finger that wandered
        // and came back counts as still.
        const float total = Length(d.totalDelta);
        if (!d.mAlreadyTouched && d.mTouchTimer >= kHoldSeconds && total <= kStillPixels) {
            d.touched = d.mAlreadyTouched = true;
        }
        if (!d.mAlreadyBrushed && d.mTouchTimer >= kHoldSeconds && total > kStillPixels) {
            d.brushed = d.mAlreadyBrushed = true;
            ++d.mBrushCount;
            d.mLastBrushedPos = d.pos;
        }
        if (d.mTouchTimer >= kDragSeconds) d.draging = true;
    }
    // A release before kHoldSeconds is a flick or a tap. A movement of (5, 24) is about 24.5 long
    // and rises 24, so it is an upslash; (30, 4) is long enough but rises only 4, so it counts as
    // touched.
    if (d.touchEnded && d.mTouchTimer < kHoldSeconds) {
        if (Length(d.totalDelta) > kFlickLength && d.totalDelta.y > kFlickRise) {
            d.upslashed = true;
        } else {
            d.touched = true;
        }
    }
}
