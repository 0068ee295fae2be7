#pragma once

// The road tests play the client's own tours: the flows of its tours folder, through the runner the client plays
// them with (GAME_TOURS_DIR names the folder), the guest's way in first as the client's --guest plays it.

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tours/Flow.h"
#include "tours/TourRunner.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace support::tours {

// Once the login screen is there (a rig's start steps its frames far faster than a person's clock, which the waits
// are timed by): the runner on a new scene object, playing tours/NAME.flow after the way in (none when NAME is
// "guest"); it leaves the client going at the flow's end, for the test to look at; its captures go to the folder
// roads/NAME under `captures` (none when empty): roads share included flows and their capture names, and the tests
// run side by side, so one folder for all would keep whichever road wrote last. The reader's error when a flow does
// not read.
// Where a road's captures go under the capture folder; a test that shoots frames of its own while the road plays puts
// them there too.
inline std::string RoadCaptures(std::string_view name) { return fmt::format("roads/{}", name); }

inline std::optional<std::string> PlayTour(std::string_view name, std::string captures = {}) {
    const auto read = [](std::string_view flow, ::tours::FlowError& error) {
        return ::tours::readFlowFile(fmt::format("{}/{}.flow", GAME_TOURS_DIR, flow), error);
    };
    ::tours::FlowError error;
    std::optional<::tours::Flow> wayIn = read("guest", error);
    if (!wayIn) return error.formatted();
    std::optional<::tours::Flow> tour = name == "guest" ? wayIn : read(name, error);
    if (!tour) return error.formatted();
    client::TourRunner::Reset();
    client::TourRunner::mFlow = std::make_shared<const ::tours::Flow>(
        name == "guest" ? std::move(*tour) : ::tours::after(*wayIn, std::move(*tour)));
    client::TourRunner::mCapturesDir = captures.empty() ? std::string() : captures + "/" + RoadCaptures(name);
    client::TourRunner::mInput = client::TourRunner::InputKind::Queue;
    client::TourRunner::mQuitAtEnd = false;
    engine::scene::createObject("Tour")->addComponent<client::TourRunner>();
    return std::nullopt;
}

inline bool TourOver() { return client::TourRunner::mPlayed || client::TourRunner::mFailed; }

}  // namespace support::tours
