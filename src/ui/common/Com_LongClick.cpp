/*
 * The press starts the holds and update fires them against the real-time clock; both kinds share
 * the start time ATime and the start point Pos. onPointerPress arms only the kinds whose callback
 * is set, so a callback has to be assigned before the press. Once either has fired, mSuppressClick
 * stays set until the release, which then cancels the click of that touch.
 */
#include "ui/common/Com_LongClick.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/EventSystem.h"

float Com_LongClick::RealNow() { return static_cast<float>(engine::clock().realtimeSinceStartup()); }

bool Com_LongClick::PointerMoved() const {
    engine::Vec3 now = engine::widgets::eventSystem().lastTouchPosition();
    now.z = 0.0f;
    engine::Vec3 from = Pos;
    from.z = 0.0f;
    // Only a move beyond ErrorValue counts: with 10, an offset of (6, 8) measures exactly 10 and
    // keeps the hold.
    return (now - from).magnitude() > static_cast<float>(ErrorValue);
}

void Com_LongClick::onPointerPress(bool pressed) {
    if (!mIsEnable) return;
    if (pressed) {
        mCheck_FuncTrue = false;
        mSuppressClick = false;
    } else if (mSuppressClick) {
        // The release is the last moment the touch can still be kept from clicking.
        if (engine::widgets::TouchInfo* touch = engine::widgets::eventSystem().currentTouch()) touch->suppressClick();
        mSuppressClick = false;
    }
    if (onLongClick) {
        if (pressed) {
            ATime = RealNow();
            Pos = engine::widgets::eventSystem().lastTouchPosition();
            Pos.z = 0.0f;
        }
        Run_onLongClick = pressed;
    }
    if (onLongClick_Continued) {
        onLongClick_Continued_Count = 1;
        if (pressed) {
            ATime = RealNow();
            Pos = engine::widgets::eventSystem().lastTouchPosition();
            _onLongClick_Continued_Duration = 1.0f;
            Run_onLongClick_Continued = true;
        } else {
            Run_onLongClick_Continued = false;
            _onLongClick_Continued_Duration = 0.5f;
        }
    }
}

void Com_LongClick::update() {
    if (Run_onLongClick) {
        // A move breaks the hold, but the time test of this frame still runs.
        if (PointerMoved()) Run_onLongClick = false;
        if (RealNow() > ATime + mOnLongClick_Duration) {
            mSuppressClick = true;
            Run_onLongClick = false;
            mCheck_FuncTrue = true;
            if (onLongClick) onLongClick(&object());
        }
    }
    if (Run_onLongClick_Continued) {
        float wait = _onLongClick_Continued_Duration;
        if (PointerMoved()) {
            onLongClick_Continued_Count = 1;
            Run_onLongClick_Continued = false;
            _onLongClick_Continued_Duration = 0.5f;
            // The shorter wait applies to the time test below, so a move 0.7 seconds after the
            // press still makes one last call, numbered 1.
            wait = 0.5f;
        }
        if (RealNow() > ATime + wait) {
            mSuppressClick = true;
            // The number is copied and the next wait is set before the callback runs, so the first
            // call receives 1 while the fields already describe the second.
            const int count = onLongClick_Continued_Count;
            ATime = RealNow();
            _onLongClick_Continued_Duration = _onLongClick_Continued_Again_Duration;
            ++onLongClick_Continued_Count;
            if (onLongClick_Continued) onLongClick_Continued(&object(), count);
        }
    }
}
