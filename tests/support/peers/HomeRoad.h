#pragma once

#include "support/net/ServerPeer.h"

// The game server's answers to what the home screen asks while it sets itself up: the new offers (14,10) as
// kind 2 with none, an empty gift box (12,1) and mailbox (12,11), and the guild record (18,31) refused as a guild
// the server does not know (result 2), which the client leaves as it is.
namespace peers {

class HomeRoad {
public:
    void Install(ServerPeer& game);
};

}  // namespace peers
