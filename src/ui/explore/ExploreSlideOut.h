#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"

#include <functional>
#include <utility>

// The way the exploration's dialogs leave: the backdrop fades away while the moving part slides out to outX with an
// in-sine, and `ended` runs once it is out (at once when there is nothing to move). `ended` must check that its
// dialog still exists: the slide outlives nothing, but the dialog may be destroyed meanwhile.
inline void ExploreSlideOut(engine::Sprite* backdrop, engine::SceneObject* move, float secs, float outX,
                            std::function<void()> ended) {
    if (backdrop) TweenUtil::FadeAlpha(*backdrop, 0.0f, secs, 0.0f, engine::tween::Ease::Linear, nullptr);
    if (!move) {
        if (ended) ended();
        return;
    }
    TweenUtil::LocalMove(move->transform(), {outX, 0.0f, 0.0f}, secs, engine::tween::Ease::InSine, std::move(ended));
}
