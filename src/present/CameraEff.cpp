/*
 * Runs a screen transition as a small state machine: a StartEff form stores the callback and
 * colour, Begin sets the two ends of the fade and clears the timers, update moves the cover value,
 * and onOverlay paints whatever that value then is. The blinds keep a second set of values, one
 * per strip, stepped beside the main one, but the main value still decides when the transition
 * ends and whether anything is painted. This state outlives the transition, so a finished cover
 * stays painted and the last callback stays stored.
 */
#include "present/CameraEff.h"

#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "present/UICamera.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <utility>

namespace CameraEff_cpp {

// The 2D UI camera's viewport as fractions of the screen; the whole screen while there is no such camera.
engine::Rect UIViewport() {
    if (engine::Camera* camera = UICamera::CameraFor2DUI()) return camera->rect();
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

// For a 3.2 s transition a strip takes 3.2 / 3.2 = 1 s and a new one starts about each 0.2 s, so
// the tenth starts near 2 s and is done near 3 s, shortly before the end.
constexpr float kStripTimeDivisor = 3.2f;
// A new strip starts each fifth of a strip's time.
constexpr float kStripStartsPerStripTime = 5.0f;

}  // namespace CameraEff_cpp

bool CameraEff::IsOutEffect(ENewCamEffect effType) {
    switch (effType) {
        case ENewCamEffect::FadeOut:
        case ENewCamEffect::VenetianBlindOut:
        case ENewCamEffect::SimpleBlackOut:
        case ENewCamEffect::SquareOut: return true;
        default: return false;
    }
}

bool CameraEff::IsInEffect(ENewCamEffect effType) {
    switch (effType) {
        case ENewCamEffect::FadeIn:
        case ENewCamEffect::VenetianBlindIn:
        case ENewCamEffect::SimpleBlackIn:
        case ENewCamEffect::SquareIn: return true;
        default: return false;
    }
}

void CameraEff::Init() { engine::scene::dontDestroyOnLoad(&object()); }

void CameraEff::StartEff(ENewCamEffect effType, float effTime, std::function<void()> endFunc) {
    // Picks the slot CallEnd will read; the callbacks in the other two slots stay stored but are
    // not called while this type stands.
    mEndFuncType = 0;
    mFuncEndFade = std::move(endFunc);
    mEffColor = mBlackColor;
    Begin(effType, effTime);
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime, std::function<void(std::int32_t)> endFunc,
                         std::int32_t funcPra) {
    mEndFuncType = 1;
    mFuncEndFade1 = std::move(endFunc);
    mPra1 = funcPra;
    mEffColor = mBlackColor;
    Begin(effType, effTime);
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime, std::function<void(std::int32_t, std::int32_t)> endFunc,
                         std::int32_t funcPra1, std::int32_t funcPra2) {
    mEndFuncType = 2;
    mFuncEndFade2 = std::move(endFunc);
    mPra1 = funcPra1;
    mPra2 = funcPra2;
    mEffColor = mBlackColor;
    Begin(effType, effTime);
}

void CameraEff::StartEffWithColor(ENewCamEffect effType, float effTime, engine::Color rectClr,
                                  std::function<void(std::int32_t)> endFunc, std::int32_t funcPra) {
    mEndFuncType = 1;
    mFuncEndFade1 = std::move(endFunc);
    mPra1 = funcPra;
    mEffColor = rectClr;
    Begin(effType, effTime);
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime) { Begin(effType, effTime); }

void CameraEff::InitOut() {
    mFadeValue = 0.0f;
    mFadeTo = 1.0f;
    mFadeFrom = 0.0f;
}

void CameraEff::InitIn() {
    mFadeValue = 1.0f;
    mFadeTo = 0.0f;
    mFadeFrom = 1.0f;
}

void CameraEff::Begin(ENewCamEffect effType, float effTime) {
    // The time must be positive, as update divides by it and the strip time derives from it; a NaN
    // fails the comparison too and gives 1.
    mEffTime = effTime > 0.0f ? effTime : 1.0f;
    mEffType = effType;
    mIsUpdateEffValAy = false;
    // None (or a value outside the kinds) starts nothing: what ran stops where it is, cover and all, and no end
    // will call back.
    if (!IsOutEffect(effType) && !IsInEffect(effType)) {
        mIsStart = false;
        return;
    }
    // The cover jumps to the kind's starting value at once: an In kind covers a clear screen
    // fully, an Out kind drops a cover that was still up.
    IsInEffect(effType) ? InitIn() : InitOut();
    if (effType == ENewCamEffect::VenetianBlindOut || effType == ENewCamEffect::VenetianBlindIn) {
        const float screenWidth = static_cast<float>(engine::device::device().width());
        // The extra half pixel lets the strips span the cover's margin: at 1280 pixels and a full
        // viewport, ten strips of 128.5 make 1285, more than the 1282 of CoverArea, where 128 each
        // would stop short.
        mGap = CameraEff_cpp::UIViewport().width * (screenWidth / static_cast<float>(kBlindStrips)) + 0.5f;
        mGapTime = mEffTime / CameraEff_cpp::kStripTimeDivisor;
        mIsUpdateEffValAy = true;
    }
    // Strips not yet started must show the starting state: covered for an In kind, clear for an
    // Out kind.
    mEffValAy.fill(mFadeValue);
    mEffTimeAy.fill(0.0f);
    mIsStart = true;
    mNowTime = 0.0f;
    mNowGapTime = 0.0f;
    mCountFrom = 0;
    mCountTo = 0;
}

// Stepped in update, once per frame, before the layout and render phases: the frame paints the cover it has just
// reached, and a caller polling IsNoScreen from a routine sees it in the same frame as the callback. Unscaled time,
// so a paused game still fades.
void CameraEff::update() {
    if (!mIsStart) return;
    const float delta = engine::clock().unscaledDelta();
    if (GFunction::ChkTimeOut(mNowTime, delta, mEffTime)) {
        // Cleared before CallEnd, because the callback may start the next transition; clearing it
        // afterwards would stop that one.
        mIsStart = false;
        // Set to the exact end, since IsNoScreen tests for 1 and onOverlay for above 0.
        mFadeValue = mFadeTo;
        if (mIsUpdateEffValAy) StepStrips(delta);
        CallEnd();
        return;
    }
    // A 2 s FadeIn at 0.5 s gives 1 + (0 - 1) × 0.5 / 2 = 0.75.
    mFadeValue = mFadeFrom + (mFadeTo - mFadeFrom) * mNowTime / mEffTime;
    if (mIsUpdateEffValAy) StepStrips(delta);
}

// The running strips are those from mCountFrom up to, not including, mCountTo. They start in order
// and all take mGapTime, so they also finish in order and the window's lower end can simply move
// up. At most one strip joins per call.
void CameraEff::StepStrips(float delta) {
    if (GFunction::ChkTimeOut(mNowGapTime, delta, mGapTime / CameraEff_cpp::kStripStartsPerStripTime))
        mCountTo = std::min(mCountTo + 1, kStripCount);
    for (int i = mCountFrom; i < mCountTo; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (GFunction::ChkTimeOut(mEffTimeAy[k], delta, mGapTime)) {
            mEffValAy[k] = mFadeTo;
            mCountFrom = i + 1;
        } else {
            mEffValAy[k] = mFadeFrom + (mFadeTo - mFadeFrom) * mEffTimeAy[k] / mGapTime;
        }
    }
}

void CameraEff::CallEnd() {
    // Copied first: the callback may start the next transition and so replace itself while it runs.
    switch (mEndFuncType) {
        case 0:
            if (std::function<void()> f = mFuncEndFade) f();
            break;
        case 1:
            if (std::function<void(std::int32_t)> f = mFuncEndFade1) f(mPra1);
            break;
        case 2:
            if (std::function<void(std::int32_t, std::int32_t)> f = mFuncEndFade2) f(mPra1, mPra2);
            break;
        default: break;
    }
}

float CameraEff::StripValue(int i) const {
    return i >= 0 && i < kStripCount ? mEffValAy[static_cast<std::size_t>(i)] : 0.0f;
}

const engine::render::Texture2D* CameraEff::WhiteTex() {
    if (!mWhiteTex) mWhiteTex = engine::render::Texture2D::white();
    return mWhiteTex.get();
}

engine::Rect CameraEff::CoverArea() {
    // Fixed on first use: the UI camera's viewport is not followed afterwards.
    if (!mHasOffset) {
        const engine::Rect vp = CameraEff_cpp::UIViewport();
        const auto w = static_cast<float>(engine::device::device().width());
        const auto h = static_cast<float>(engine::device::device().height());
        // One pixel more on each side: a full viewport on a 1280 × 720 screen gives {-1, -1, 1282,
        // 722}.
        mOffset = {w * vp.x - 1.0f, h * vp.y - 1.0f, w * vp.width + 2.0f, h * vp.height + 2.0f};
        mHasOffset = true;
    }
    return mOffset;
}

void CameraEff::DrawRect(float left, float width, const engine::Color& color) {
    const engine::Rect area = CoverArea();
    if (!(width > 0.0f) || !(area.height > 0.0f)) return;
    engine::render::Overlay& overlay = engine::render::overlay();
    overlay.color = color;
    overlay.drawTexture({left, area.y, width, area.height}, WhiteTex());
    // The overlay's colour is shared, so it goes back to white lest later drawing be tinted.
    overlay.color = mWhiteColor;
}

// The square kinds keep their timing, callbacks and cover value but paint nothing.
void CameraEff::onOverlay() {
    // A finished In kind ends here, whatever values its strips still hold.
    if (!(mFadeValue > 0.0f)) return;
    const engine::Rect area = CoverArea();
    const engine::Color solid{mEffColor.r, mEffColor.g, mEffColor.b, 1.0f};
    switch (mEffType) {
        case ENewCamEffect::FadeOut:
        case ENewCamEffect::FadeIn:
            DrawRect(area.x, area.width, {mEffColor.r, mEffColor.g, mEffColor.b, mFadeValue});
            break;
        case ENewCamEffect::VenetianBlindOut:
            for (std::size_t i = 0; i < static_cast<std::size_t>(kBlindStrips); ++i)
                DrawRect(area.x + static_cast<float>(i) * mGap, mGap * mEffValAy[i], solid);
            break;
        case ENewCamEffect::VenetianBlindIn:
            // The right edge of a strip stays put while its left edge moves right: with a gap of
            // 100 and a value of 0.25, the strip covers 75 to 100 of its slot. The Out kind
            // instead grows from the slot's left edge.
            for (std::size_t i = 0; i < static_cast<std::size_t>(kBlindStrips); ++i)
                DrawRect(area.x + mGap * (1.0f - mEffValAy[i]) + static_cast<float>(i) * mGap, mGap * mEffValAy[i],
                         solid);
            break;
        case ENewCamEffect::SimpleBlackOut: DrawRect(area.x, area.width * mFadeValue, solid); break;
        case ENewCamEffect::SimpleBlackIn:
            // Leaves towards the right, continuing the direction in which SimpleBlackOut came in:
            // at 0.25 the last quarter of the width is still covered.
            DrawRect(area.x + area.width * (1.0f - mFadeValue), area.width * mFadeValue, solid);
            break;
        default: break;
    }
}
