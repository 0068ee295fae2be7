#pragma once

#include "support/net/ServerPeer.h"

#include <cstdint>

// The game server's side of a story stage start for a local run: (7,6) accepted with a serial of its own and no
// adventure events, so that the stage flow takes over; its clear (7,9) is answered as cleared. The start's fields are
// read as the protocol lays them out: the platform's check string, the stage, the friend player, the team (1 to 5) and
// the round serial. A round series' serial (7,4) is counted from 301.
namespace peers {

class StageStartRoad {
public:
    void Install(ServerPeer& game);

private:
    std::uint32_t mNextSerial = 7001;
    std::int32_t mNextRoundSerial = 301;
};

}  // namespace peers
