#pragma once

#include "net/QEVSocket.h"

// The game-server connection (socket id 1) with the handlers of the game server's messages, one public method
// NetMsg_<main:D3>_<sub:D3>(PacketData&) per message, listed in the table in QEVProtocol.cpp.
class QEVProtocol : public QEVSocket {
    ENGINE_COMPONENT(QEVProtocol, QEVSocket)

public:
    static constexpr std::uint8_t SOCKET_ID = 1;

    QEVProtocol();

    // ---- main 5: teams, cards and items (QEVProtocol_Bag.cpp) ----
    void NetMsg_005_001(PacketData& aMsg);
    void NetMsg_005_002(PacketData& aMsg);
    void NetMsg_005_003(PacketData& aMsg);
    void NetMsg_005_004(PacketData& aMsg);
    void NetMsg_005_005(PacketData& aMsg);
    void NetMsg_005_006(PacketData& aMsg);
    void NetMsg_005_008(PacketData& aMsg);
    void NetMsg_005_011(PacketData&) {}
    void NetMsg_005_012(PacketData& aMsg);
    void NetMsg_005_013(PacketData& aMsg);
    void NetMsg_005_014(PacketData& aMsg);
    void NetMsg_005_015(PacketData& aMsg);
    void NetMsg_005_031(PacketData& aMsg);
    void NetMsg_005_032(PacketData& aMsg);
    // ---- main 5: character and equipment growth (QEVProtocol_Growth.cpp) ----
    void NetMsg_005_019(PacketData& aMsg);
    void NetMsg_005_020(PacketData& aMsg);
    void NetMsg_005_021(PacketData& aMsg);
    void NetMsg_005_022(PacketData& aMsg);
    void NetMsg_005_023(PacketData& aMsg);
    void NetMsg_005_024(PacketData& aMsg);
    void NetMsg_005_025(PacketData& aMsg);
    void NetMsg_005_026(PacketData& aMsg);
    void NetMsg_005_027(PacketData& aMsg);
    void NetMsg_005_038(PacketData& aMsg);
    void NetMsg_005_039(PacketData& aMsg);
    void NetMsg_005_040(PacketData& aMsg);
    void NetMsg_005_041(PacketData& aMsg);
    void NetMsg_005_042(PacketData& aMsg);
    void NetMsg_005_043(PacketData& aMsg);
    void NetMsg_005_044(PacketData& aMsg);
    void NetMsg_005_045(PacketData& aMsg);

protected:
    void start() override { SocketID(SOCKET_ID); }
};
