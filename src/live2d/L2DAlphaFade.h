#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine::l2d {
class Model;
}

// Fades a figure's base colour between two alphas over frame time. A start does not reset the elapsed time, so a
// fade started while another runs carries on from where the interrupted one was.
class L2DAlphaFade {
public:
    using Action = std::function<void()>;

    float mFadeValue = 0.0f;
    float mFadeFrom = 0.0f;
    float mFadeTo = 1.0f;
    float mNowTime = 0.0f;
    float mFadeTime = 0.5f;
    bool mIsStart = false;
    Action mEndFunc;
    engine::Color mShowClr = engine::Color::white;

    void StartFadeIn(Action endFunc, engine::Color showClr, float fadeTime);
    void StartFadeOut(Action endFunc, engine::Color showClr, float fadeTime);
    void SetClr(engine::Color showClr) { mShowClr = showClr; }
    bool IsStart() const { return mIsStart; }
    // One step of `deltaSeconds`; sets the model's base colour.
    void UpdateParam(engine::l2d::Model& drawParam, float deltaSeconds);

private:
    // Neither start resets the elapsed time.
    void Start(Action endFunc, engine::Color showClr, float fadeTime, float from, float to);
};
