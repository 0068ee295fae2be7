#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"

// The legal notice that scrolls along the offer pages: the legal text of the static data on a label whose position
// tween runs from x 350 to x -4270 in 30 seconds after a second's wait, and again from x 350 at its end. The pages
// restart it whenever they are shown or hidden, so that it always comes in from the right.
struct OfferLegalNotice {
    static constexpr float START_X = 350.0f;
    static constexpr float END_X = -4270.0f;
    static constexpr float DELAY = 1.0f;
    static constexpr float DURATION = 30.0f;

    engine::Ref<engine::Label> mLegalLabel;
    engine::Ref<engine::TweenPosition> mLegalLabelTween;

    // Takes the label (with its tween) and gives it the legal text; nothing without a label.
    void bind(engine::SceneObject* label);
    // From the start again: reset, wait the delay, then play forward.
    void Restart();
    static void RestartTween(engine::TweenPosition* tween);
};
