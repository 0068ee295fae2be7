/*
 * Builds a test that reads the client's two sockets afresh on each call, then the servers.
 */
#include "support/net/PeerSettle.h"

#include "data/GData.h"
#include "net/QEVSocket.h"

#include <algorithm>

namespace peers {

std::function<bool()> ClientSettledWith(std::initializer_list<const ServerPeer*> servers) {
    // Copied because the initializer list's array is gone when the test runs later; the servers
    // must outlive it.
    return [list = std::vector<const ServerPeer*>(servers)] {
        for (const QEVSocket* socket : {GData::mQEVSocket.get(), GData::mLURSocket.get()})
            if (socket && socket->ConnectInFlight()) return false;
        return std::all_of(list.begin(), list.end(), [](const ServerPeer* s) { return s->settled(); });
    };
}

}  // namespace peers
