#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

// The finger's record of one recognition step: positions in screen pixels (y up), the phase and the gestures
// seen in this step. touched, upslashed and brushed last one step; the phase flags stay after a release until the
// next touch begins.
struct TouchDetail {
    engine::Vec2 pos;
    engine::Vec2 lastPos;
    engine::Vec2 delta;
    engine::Vec2 totalDelta;
    engine::Vec2 brushDelta;
    engine::Vec2 beginPos;
    bool touchBegan = false;
    bool touchEnded = false;
    bool touching = false;
    float mTouchTimer = 0.0f;
    float mSlashDistance = 0.0f;
    float mSlashTime = 0.0f;
    bool draging = false;
    bool touched = false;
    bool upslashed = false;
    bool brushed = false;
    bool mAlreadyTouched = false;
    bool mAlreadyBrushed = false;
    engine::Vec2 mLastBrushedPos;
    std::int32_t mBrushCount = 0;
};

// The touch recogniser of the figure screens: stepped once a frame by its screen, which then reads the record.
class L2DTouch : public engine::Component {
    ENGINE_COMPONENT(L2DTouch, engine::Component)

public:
    static constexpr float kHoldSeconds = 0.1f;
    static constexpr float kDragSeconds = 0.15f;
    static constexpr float kStillPixels = 3.0f;
    static constexpr float kFlickLength = 20.0f;
    static constexpr float kFlickRise = 10.0f;

    TouchDetail mCurrentTouch;

    // One step over this frame's touches of the input system (in the window the mouse is touch 0).
    void ProcessTouches();
    // The same step fed by the primary mouse button and the pointer, once per call.
    void ProcessFakeTouches();
    // Pixels per second of the current uninterrupted movement; 0 when it has no time.
    float SlashSpeed() const {
        return mCurrentTouch.mSlashTime == 0.0f ? 0.0f : mCurrentTouch.mSlashDistance / mCurrentTouch.mSlashTime;
    }

private:
    void Apply(bool began, bool ended, bool touching, engine::Vec2 position, float delta);

    // Fingers that came down on the developer GUI (a debug build's overlay): theirs to the end, as for the widgets.
    std::vector<int> mDevGuiFingers;
};
