#pragma once

// For unattended runs: the character collection as a person reaches it, only through the input queue. Once the
// guest is home it walks the collection's road (support/tours/CollectionRoad.h) without scrolling: a character not
// collected opens its virtual card whose story tab waits, a collected one its story page, and the collection must
// come back where it was left each time. With a captures folder it writes what it saw as PNGs (collection_…). A
// widget it needs that does not become pressable in time, or a screen that does not show what the step needs, ends
// the run as "stopped before".

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/widgets/UiPlayer.h"
#include "support/tours/CollectionRoad.h"
#include "tours/TourSteps.h"

#include <cstdint>
#include <string>

namespace client {

class CollectionPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(CollectionPlayer, engine::Component)
public:
    CollectionPlayer() : Steps("collection player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    inline static bool mPlayed = false;
    // What the road saw, for its test.
    inline static std::uint16_t mTappedNpc = 0;
    inline static std::uint16_t mShownCard = 0;

    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        const bool walked = road_.walk(player_);
        mTappedNpc = road_.tappedNpc();
        mShownCard = road_.shownCard();
        if (!walked) return;
        mPlayed = true;
        engine::log(engine::LogLevel::Info, "Main", "collection player: road walked: quitting");
        step_ = kDone;
        engine::ctx().requestQuit();
    }

private:
    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    tour::CollectionRoad road_{"collection player", mCapturesDir, {.scrollFirst = false, .thenCollected = true}};
};

}  // namespace client
