#pragma once

#include "net/QEVSocket.h"

// The second-server connection (socket id 2): chat, co-op rooms and co-op battles, with the handlers of the
// second server's messages, listed in the table in LURProtocol.cpp.
class LURProtocol : public QEVSocket {
    ENGINE_COMPONENT(LURProtocol, QEVSocket)

public:
    static constexpr std::uint8_t SOCKET_ID = 2;

    LURProtocol();

    // ---- main 1 (QEVProtocol_Login.cpp) ----
    // (1,0) login result: result 1 logs the connection in and resends what it kept.
    void NetMsg_001_000(PacketData& pd);
    // (1,1) greeting: logs in with the saved account and the player id.
    void NetMsg_001_001(PacketData& pd);
    // (1,9) ping, echoed.
    void NetMsg_001_009(PacketData& pd);

protected:
    void start() override { SocketID(SOCKET_ID); }
};
