#pragma once

#include "net/QEVSocket.h"

// The second-server connection (socket id 2): chat, co-op rooms and co-op battles, with the handlers of the
// second server's messages, listed in the table in LURProtocol.cpp.
class LURProtocol : public QEVSocket {
    ENGINE_COMPONENT(LURProtocol, QEVSocket)

public:
    static constexpr std::uint8_t SOCKET_ID = 2;

    LURProtocol();

protected:
    void start() override { SocketID(SOCKET_ID); }
};
