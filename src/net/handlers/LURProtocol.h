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
    // (1,8) heart-beat reply, nothing read.
    void NetMsg_001_008(PacketData& pd);
    // (1,9) ping, echoed.
    void NetMsg_001_009(PacketData& pd);
    // (1,10) server error: as the game connection's, the text marked "LUR".
    void NetMsg_001_010(PacketData& pd);
    // (1,11): nothing read, nothing done.
    void NetMsg_001_011(PacketData&) {}

    // ---- main 110: chat (QEVProtocol_Chat.cpp) ----
    // (110,0) a chat message, filed by room and kind.
    void NetMsg_110_000(PacketData& pd);
    // (110,1) the player's own message went through, or its receiver is not online.
    void NetMsg_110_001(PacketData& pd);
    void NetMsg_110_002(PacketData& pd);
    void NetMsg_110_003(PacketData& pd);
    // (110,4) the log of the room kind asked for.
    void NetMsg_110_004(PacketData& pd);

    // ---- main 120: co-op rooms (QEVProtocol_CoopRoom.cpp) ----
    void NetMsg_120_000(PacketData& pd);
    void NetMsg_120_001(PacketData& pd);
    void NetMsg_120_002(PacketData& pd);
    void NetMsg_120_003(PacketData& pd);
    void NetMsg_120_004(PacketData& pd);
    void NetMsg_120_005(PacketData& pd);
    void NetMsg_120_006(PacketData& pd);
    void NetMsg_120_007(PacketData& pd);
    void NetMsg_120_008(PacketData& pd);
    void NetMsg_120_009(PacketData& pd);
    void NetMsg_120_010(PacketData& pd);
    void NetMsg_120_011(PacketData& pd);
    void NetMsg_120_028(PacketData& pd);
    void NetMsg_120_029(PacketData& pd);
    void NetMsg_120_030(PacketData& pd);
    void NetMsg_120_031(PacketData&) {}
    void NetMsg_120_032(PacketData& pd);
    void NetMsg_120_034(PacketData& pd);
    void NetMsg_120_039(PacketData& pd);
    void NetMsg_120_041(PacketData& pd);
    void NetMsg_120_042(PacketData& pd);
    void NetMsg_120_043(PacketData& pd);
    void NetMsg_120_044(PacketData& pd);

    // ---- main 120: the co-op battle; main 130: the roulette lobby (QEVProtocol_CoopBattle.cpp) ----
    void NetMsg_120_012(PacketData& pd);
    void NetMsg_120_013(PacketData& pd);
    void NetMsg_120_014(PacketData& pd);
    void NetMsg_120_015(PacketData& pd);
    void NetMsg_120_016(PacketData& pd);
    void NetMsg_120_017(PacketData& pd);
    void NetMsg_120_018(PacketData& pd);
    void NetMsg_120_019(PacketData& pd);
    void NetMsg_120_020(PacketData& pd);
    void NetMsg_120_021(PacketData& pd);
    void NetMsg_120_022(PacketData& pd);
    void NetMsg_120_024(PacketData& pd);
    void NetMsg_120_025(PacketData& pd);
    void NetMsg_120_026(PacketData& pd);
    void NetMsg_120_027(PacketData& pd);
    void NetMsg_120_033(PacketData& pd);
    void NetMsg_120_035(PacketData& pd);
    void NetMsg_120_036(PacketData& pd);
    void NetMsg_120_037(PacketData& pd);
    void NetMsg_120_038(PacketData& pd);
    // (130,1) another player's roulette prize, announced in the roulette lobby.
    void NetMsg_130_001(PacketData& pd);

protected:
    void start() override { SocketID(SOCKET_ID); }
};
