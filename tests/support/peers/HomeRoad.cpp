#include "support/peers/HomeRoad.h"

#include "support/net/WireCodec.h"

#include <vector>

namespace peers {

void HomeRoad::Install(ServerPeer& game) {
    game.on(14, 10, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{14, 10, wire::Writer().u8(2).u8(0).bytes()}};
    });
    game.on(12, 1, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{12, 1, wire::Writer().u8(0).bytes()}};
    });
    game.on(12, 11, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{12, 11, wire::Writer().u8(0).bytes()}};
    });
    game.on(18, 31, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{18, 31, wire::Writer().u8(2).bytes()}};
    });
}

}  // namespace peers
