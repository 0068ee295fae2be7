#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <string>
#include <vector>

// The game server's side of the feast and the assistant choice: the feast windows of a day on the server's
// clock (UTC+8) with the one already used, and the player's assistant flags with the assistants the server names.
// Every request is checked byte for byte against what the protocol says it carries; what does not match is kept
// in faults() and gets no answer, as a server drops a request it cannot read.
namespace peers {

namespace home_facilities {
struct Window {
    std::uint8_t id = 0;
    std::uint8_t startHour = 0;
    std::uint8_t endHour = 0;
    std::uint8_t value = 0;
};
struct State {
    std::uint32_t serverTime = 0;  // Unix seconds
    std::vector<Window> windows;
    std::uint8_t usedWindow = 0;
    std::vector<std::uint8_t> flags = std::vector<std::uint8_t>(25, 0);
    std::vector<std::uint16_t> named;
    std::vector<std::uint16_t> choosable;  // what (14,33) accepts
    std::uint16_t current = 0;
    std::vector<std::string> faults;
};
}  // namespace home_facilities

class HomeFacilitiesRoad : public RecordingRoad<home_facilities::State> {
public:
    using Window = home_facilities::Window;
    using State = home_facilities::State;

    void Install(ServerPeer& game);
    // The sample server's day at `serverTime`: two feast windows that share the day between them, so one is always
    // open, and the first three characters choosable as assistants.
    static State SampleDay(std::uint32_t serverTime);
};

}  // namespace peers
