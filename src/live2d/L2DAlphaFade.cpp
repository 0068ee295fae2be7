/*
 * Moves an alpha linearly between two values and writes it, with a colour, into a model's base
 * colour. The starts just store parameters; UpdateParam does the work step by step until
 * GFunction::ChkTimeOut reports the end.
 */
#include "live2d/L2DAlphaFade.h"

#include "engine/l2d/Model.h"
#include "rules/GFunction.h"

void L2DAlphaFade::Start(Action endFunc, engine::Color showClr, float fadeTime, float from, float to) {
    mEndFunc = std::move(endFunc);
    mFadeValue = from;
    mFadeFrom = from;
    mFadeTo = to;
    mFadeTime = fadeTime;
    mShowClr = showClr;
    mIsStart = true;
}

void L2DAlphaFade::StartFadeIn(Action endFunc, engine::Color showClr, float fadeTime) {
    Start(std::move(endFunc), showClr, fadeTime, 0.0f, 1.0f);
}

void L2DAlphaFade::StartFadeOut(Action endFunc, engine::Color showClr, float fadeTime) {
    Start(std::move(endFunc), showClr, fadeTime, 1.0f, 0.0f);
}

void L2DAlphaFade::UpdateParam(engine::l2d::Model& drawParam, float deltaSeconds) {
    if (GFunction::ChkTimeOut(mNowTime, deltaSeconds, mFadeTime)) {
        mIsStart = false;
        // The end action may start the next fade; the colour of this one's end is set after it, as it ends.
        if (mEndFunc) {
            // Moved out and cleared before the call, so a fade started inside end() keeps the
            // callback it stores.
            Action end = std::move(mEndFunc);
            mEndFunc = nullptr;
            end();
        }
        drawParam.setBaseColor(mFadeTo, mShowClr.r, mShowClr.g, mShowClr.b);
        return;
    }
    // A fade-out at 0.125 of 0.5 seconds gives 1 - 0.25 = 0.75.
    mFadeValue = mFadeFrom + (mFadeTo - mFadeFrom) * mNowTime / mFadeTime;
    drawParam.setBaseColor(mFadeValue, mShowClr.r, mShowClr.g, mShowClr.b);
}
