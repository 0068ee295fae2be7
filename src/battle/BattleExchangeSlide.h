#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>

// The slide of a stand exchange's mover, on the mover's object. The exchange ends once, when the slide completes
// or, should something stop the slide without completing it, at the next frame; then the watch goes.
class BattleExchangeSlide : public engine::Component {
    ENGINE_COMPONENT(BattleExchangeSlide, engine::Component)

public:
    std::uint8_t mTargetIdx = 0;
    std::uint8_t mFrontIdx = 0;
    engine::tween::Tween mSlide;

    // Ends the exchange unless it has ended already.
    void Finish();
    bool Finished() const { return mFinished; }
    void update() override;

private:
    bool mFinished = false;
};
