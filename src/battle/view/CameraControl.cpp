/*
 * Shakes three picture layers around their resting positions. awake looks the layers up and
 * records where they rest, Shake loads the amplitudes and the timer, and update takes the random
 * steps until the timer runs out. PlaceLayers then gets a zero offset once, which puts the layers
 * back.
 */
#include "battle/view/CameraControl.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"

#include <string_view>

namespace CameraControl_cpp {

engine::Transform* LayerOf(engine::SceneObject& root, std::string_view name) {
    engine::SceneObject* found = root.findDescendant(name);
    return found ? &found->transform() : nullptr;
}

}  // namespace CameraControl_cpp

void CameraControl::awake() {
    mStandTrans = CameraControl_cpp::LayerOf(object(), "Stand");
    mBackgroundTrans = CameraControl_cpp::LayerOf(object(), "BackgroundPanel");
    mInfosTrans = CameraControl_cpp::LayerOf(object(), "InfoS");
    if (engine::Transform* t = mStandTrans.get()) mStandCurrentPos = t->localPosition();
    if (engine::Transform* t = mBackgroundTrans.get()) mBackCurrentPos = t->localPosition();
    if (engine::Transform* t = mInfosTrans.get()) mInfosCurrentPos = t->localPosition();
}

void CameraControl::Shake(float iX, float iY, float iDecay, float iTime) {
    mFactorDecay = iDecay;
    mShakeFactor = {iX, iY};
    mShakeFactorRun = mShakeFactor;
    mShakeTimer = iTime;
}

void CameraControl::update() {
    const float delta = engine::clock().delta();
    // The frame that uses up the timer may still take a step; the return to rest comes in the next
    // update.
    if (mShakeTimer > 0.0f) {
        mShakeTimer -= delta;
        mGapTimer += delta;
        if (mGapTimer < mShakeGap) return;
        // The surplus is carried over: with a gap of 0.1, a timer at 0.13 steps and keeps 0.03.
        mGapTimer -= mShakeGap;
        engine::RandomSource& rnd = engine::random();
        const engine::Vec2 run = mShakeFactorRun;
        const float x = mPositive ? rnd.range(0.0f, run.x) : rnd.range(-run.x, 0.0f);
        const float y = mPositive ? rnd.range(0.0f, run.y) : rnd.range(-run.y, 0.0f);
        mPositive = !mPositive;
        PlaceLayers({x, y, 0.0f});
        // The decay acts after the step, so amplitude 10 with factor 0.5 runs 10, 5, 2.5.
        mShakeFactorRun = {run.x * mFactorDecay, run.y * mFactorDecay};
        mIsLastShaking = true;
    } else if (mIsLastShaking) {
        PlaceLayers({});
        mIsLastShaking = false;
    }
}

void CameraControl::PlaceLayers(const engine::Vec3& offset) {
    // Offsets are added to the resting position, not the current one, so steps never add up to a
    // drift; a layer that was not found is skipped.
    if (engine::Transform* t = mStandTrans.get()) t->setLocalPosition(mStandCurrentPos + offset);
    if (engine::Transform* t = mBackgroundTrans.get()) t->setLocalPosition(mBackCurrentPos + offset);
    if (engine::Transform* t = mInfosTrans.get()) t->setLocalPosition(mInfosCurrentPos + offset);
}
