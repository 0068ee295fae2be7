#include "battle/view/CameraEff.h"

#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"

#include <utility>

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
    Begin(effType, effTime, engine::Color::black, std::move(endFunc));
}

void CameraEff::StartEffWithColor(ENewCamEffect effType, float effTime, engine::Color rectClr,
                                  std::function<void(std::int32_t)> endFunc, std::int32_t funcPra) {
    std::function<void()> end;
    if (endFunc) end = [endFunc = std::move(endFunc), funcPra] { endFunc(funcPra); };
    Begin(effType, effTime, rectClr, std::move(end));
}

void CameraEff::Begin(ENewCamEffect effType, float effTime, engine::Color rectClr, std::function<void()> endFunc) {
    mEffect = effType;
    mEffTime = effTime > 0.0f ? effTime : 1.0f;
    mRectColor = rectClr;
    // Every transition runs its whole course from its own start, whatever the cover was; None leaves the cover
    // where it is and has no end to call back at.
    if (IsOutEffect(effType)) {
        mCover = 0.0f;
    } else if (IsInEffect(effType)) {
        mCover = 1.0f;
    } else {
        mRunning = false;
        mEndFunc = nullptr;
        return;
    }
    mRunning = true;
    mEndFunc = std::move(endFunc);
}

// Stepped in update, before the layout and render phases, so the frame draws the cover it has just reached and a
// caller polling IsNoScreen from a routine sees it in the same frame as the callback.
void CameraEff::update() {
    if (!mRunning) return;
    const float step = engine::clock().unscaledDelta() / mEffTime;
    bool ended = false;
    if (IsOutEffect(mEffect)) {
        mCover += step;
        if (mCover >= 1.0f) {
            mCover = 1.0f;
            ended = true;
        }
    } else {
        mCover -= step;
        if (mCover <= 0.0f) {
            mCover = 0.0f;
            ended = true;
        }
    }
    if (!ended) return;
    mRunning = false;
    // Taken first: the callback may start the next transition.
    if (std::function<void()> end = std::exchange(mEndFunc, nullptr)) end();
}
