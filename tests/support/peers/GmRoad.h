#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The game server's side of the game-master requests (main 99) that debug builds send. Only an account marked
// game-master is served: for any other every main-99 request is refused (recorded, never answered), the check
// that a real server makes and the client leaves to it. A property set (99,3) for a property the player has is
// answered with the property update (3,0) in that property's width; every other main-99 request is recorded.
namespace peers {

namespace gm {

struct Request {
    std::uint8_t sub = 0;
    std::vector<std::uint8_t> payload;
};

struct State {
    bool gameMaster = false;
    // The player's int-wide properties by id (5 crystals, 6 coins, ...), as (3,0) carries them.
    std::map<std::uint16_t, std::int32_t> intProperties;
    // (main 99 sub-kind, payload) of every request, served or refused.
    std::vector<Request> served;
    // Requests of an account not marked game-master.
    std::vector<Request> refused;
    std::vector<std::string> faults;
};

}  // namespace gm

class GmRoad : public RecordingRoad<gm::State> {
public:
    using State = gm::State;

    // A game-master account with 5000 coins (5) and 1000 free crystals (6).
    static State Sample();

    void Install(ServerPeer& game);
    // What the road answers to one main-99 request (and records of it).
    std::vector<ServerPeer::Reply> Answer(const wire::ClientFrame& request);
    // The property update (3,0) as the server sends it for an int-wide property.
    static std::vector<std::uint8_t> IntProperty(std::uint16_t id, std::int32_t value);
};

}  // namespace peers
