#pragma once

#include "support/net/ServerPeer.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace peers {

// The settle test for a client stepped against real loopback servers (TestEngine::setSettle): every server has
// answered what it was sent, and neither of the client's connections has a connect still running on its worker.
std::function<bool()> ClientSettledWith(std::initializer_list<const ServerPeer*> servers);

}  // namespace peers
