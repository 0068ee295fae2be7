#pragma once

#include "net/QEVSocket.h"

// The game-server connection (socket id 1) with the handlers of the game server's messages, one public method
// NetMsg_<main:D3>_<sub:D3>(PacketData&) per message, listed in the table in QEVProtocol.cpp.
class QEVProtocol : public QEVSocket {
    ENGINE_COMPONENT(QEVProtocol, QEVSocket)

public:
    static constexpr std::uint8_t SOCKET_ID = 1;

    QEVProtocol();

protected:
    void start() override { SocketID(SOCKET_ID); }
};
