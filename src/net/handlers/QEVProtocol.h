#pragma once

#include "net/QEVSocket.h"

// The game-server connection (socket id 1) with the handlers of the game server's messages, one public method
// NetMsg_<main:D3>_<sub:D3>(PacketData&) per message, listed in the table in QEVProtocol.cpp.
class QEVProtocol : public QEVSocket {
    ENGINE_COMPONENT(QEVProtocol, QEVSocket)

public:
    static constexpr std::uint8_t SOCKET_ID = 1;

    QEVProtocol();

    // ---- main 1: the connection and the login (QEVProtocol_Login.cpp) ----
    // (1,0) login result.
    void NetMsg_001_000(PacketData& pd);
    // (1,1) greeting: the login screen logs in, otherwise the saved account does.
    void NetMsg_001_001(PacketData& pd);
    // (1,5) whether a new guest name is free.
    void NetMsg_001_005(PacketData& pd);
    // (1,9) ping, echoed.
    void NetMsg_001_009(PacketData& pd);
    // (1,20) whether an account is in use.
    void NetMsg_001_020(PacketData& pd);

    // ---- player data at login (QEVProtocol_PlayerData.cpp) ----
    // (2,1) login done.
    void NetMsg_002_001(PacketData& pd);
    // (2,3) one section of the player data; section 0 ends the run.
    void NetMsg_002_003(PacketData& pd);

    // ---- main 2: rewards, invitations, binding, notices, collection (QEVProtocol_Account.cpp) ----
    void NetMsg_002_002(PacketData& pd);
    void NetMsg_002_004(PacketData& pd);
    void NetMsg_002_005(PacketData& pd);
    void NetMsg_002_006(PacketData& pd);
    void NetMsg_002_007(PacketData& pd);
    void NetMsg_002_009(PacketData& pd);
    void NetMsg_002_010(PacketData& pd);
    void NetMsg_002_011(PacketData& pd);
    void NetMsg_002_012(PacketData& pd);
    void NetMsg_002_013(PacketData& pd);
    void NetMsg_002_014(PacketData& pd);
    void NetMsg_002_015(PacketData& pd);
    void NetMsg_002_016(PacketData& pd);
    void NetMsg_002_017(PacketData& pd);
    void NetMsg_002_018(PacketData& pd);
    void NetMsg_002_036(PacketData& pd);
    void NetMsg_002_037(PacketData& pd);
    void NetMsg_002_038(PacketData& pd);
    void NetMsg_002_039(PacketData& pd);
    void NetMsg_002_040(PacketData& pd);
    void NetMsg_002_041(PacketData& pd);

    // ---- main 3 and 4: properties, recovery timers, lucky-bag prizes (QEVProtocol_Property.cpp) ----
    void NetMsg_003_000(PacketData& pd);
    void NetMsg_003_001(PacketData& pd);
    void NetMsg_003_005(PacketData& pd);
    void NetMsg_004_000(PacketData&) {}

    // ---- main 7: map points, stages, the stage battle, the quick stage (QEVProtocol_Stage.cpp) ----
    void NetMsg_007_001(PacketData& pd);
    void NetMsg_007_002(PacketData& pd);
    void NetMsg_007_004(PacketData& pd);
    void NetMsg_007_005(PacketData& pd);
    void NetMsg_007_006(PacketData& pd);
    void NetMsg_007_007(PacketData& pd);
    void NetMsg_007_008(PacketData& pd);
    void NetMsg_007_009(PacketData& pd);
    void NetMsg_007_010(PacketData& pd);
    void NetMsg_007_011(PacketData& pd);
    void NetMsg_007_012(PacketData& pd);

    // ---- main 14, the store side (QEVProtocol_Store.cpp) ----
    void NetMsg_014_001(PacketData& pd);
    void NetMsg_014_013(PacketData& pd);
    void NetMsg_014_014(PacketData& pd);
    void NetMsg_014_017(PacketData& pd);
    void NetMsg_014_019(PacketData& pd);
    void NetMsg_014_020(PacketData& pd);

    // ---- missions and the money event (QEVProtocol_Mission.cpp) ----
    void NetMsg_006_001(PacketData& pd);
    void NetMsg_006_002(PacketData& pd);
    void NetMsg_006_003(PacketData& pd);
    void NetMsg_006_004(PacketData& pd);
    void NetMsg_006_010(PacketData& pd);
    void NetMsg_006_011(PacketData& pd);
    void NetMsg_006_012(PacketData& pd);
    void NetMsg_006_013(PacketData& pd);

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

    // ---- main 14, offers and credit (QEVProtocol_Offer.cpp) ----
    // The rest of the store side (QEVProtocol_Store.cpp): gacha state, draw, store item, exchange.
    void NetMsg_014_000(PacketData& pd);
    void NetMsg_014_002(PacketData& pd);
    void NetMsg_014_016(PacketData& pd);
    void NetMsg_014_018(PacketData& pd);
    void NetMsg_014_006(PacketData& pd);
    void NetMsg_014_007(PacketData& pd);
    void NetMsg_014_008(PacketData& pd);
    void NetMsg_014_009(PacketData& pd);
    void NetMsg_014_010(PacketData& pd);
    void NetMsg_014_011(PacketData& pd);
    void NetMsg_014_012(PacketData& pd);
    void NetMsg_014_015(PacketData& pd);
    void NetMsg_014_021(PacketData& pd);
    void NetMsg_014_022(PacketData& pd);
    void NetMsg_014_023(PacketData& pd);
    void NetMsg_014_024(PacketData& pd);
    void NetMsg_014_026(PacketData& pd);
    void NetMsg_014_032(PacketData& pd);
    void NetMsg_014_033(PacketData& pd);

    // ---- mains 16, 17 and 20: event stages, frontier, infinity and challenge towers, crusade ----
    // Main 16 (QEVProtocol_Frontier.cpp): event stages and keys, the frontier, the endless tower.
    void NetMsg_016_000(PacketData& pd);
    void NetMsg_016_001(PacketData&) {}
    void NetMsg_016_002(PacketData& pd);
    void NetMsg_016_003(PacketData& pd);
    void NetMsg_016_020(PacketData& pd);
    void NetMsg_016_021(PacketData& pd);
    void NetMsg_016_022(PacketData& pd);
    void NetMsg_016_023(PacketData& pd);
    void NetMsg_016_024(PacketData& pd);
    void NetMsg_016_025(PacketData& pd);
    void NetMsg_016_026(PacketData& pd);
    void NetMsg_016_027(PacketData& pd);
    void NetMsg_016_028(PacketData& pd);
    void NetMsg_016_029(PacketData& pd);
    void NetMsg_016_030(PacketData& pd);
    // Main 17 (QEVProtocol_Tower.cpp): the challenge tower.
    void NetMsg_017_001(PacketData& pd);
    void NetMsg_017_002(PacketData& pd);
    void NetMsg_017_003(PacketData& pd);
    void NetMsg_017_004(PacketData& pd);
    // Main 20 (QEVProtocol_Crusade.cpp): the crusade.
    void NetMsg_020_000(PacketData& pd);
    void NetMsg_020_001(PacketData& pd);
    void NetMsg_020_002(PacketData& pd);
    void NetMsg_020_003(PacketData& pd);
    void NetMsg_020_004(PacketData& pd);
    void NetMsg_020_005(PacketData& pd);
    void NetMsg_020_006(PacketData& pd);
    void NetMsg_020_007(PacketData& pd);
    void NetMsg_020_008(PacketData& pd);
    void NetMsg_020_009(PacketData& pd);

    // ---- mains 8, 9 and 19: class ladder, battle reports, search teams, robbery, feast, defence ----
    // A box whose only button restarts the game from its start sequence, never replaced by a later box; for the
    // battle ends of mains 8 and 19 that cannot be settled (QEVProtocol_Class.cpp).
    static void ShowRestartBox(std::int32_t textId);

    // main 8, the class ladder and the battle reports (QEVProtocol_Class.cpp)
    void NetMsg_008_001(PacketData& pd);
    void NetMsg_008_002(PacketData& pd);
    void NetMsg_008_003(PacketData& pd);
    void NetMsg_008_004(PacketData& pd);
    void NetMsg_008_005(PacketData& pd);
    void NetMsg_008_006(PacketData& pd);
    void NetMsg_008_007(PacketData& pd);
    void NetMsg_008_008(PacketData& pd);
    void NetMsg_008_014(PacketData& pd);
    void NetMsg_008_025(PacketData& pd);
    // main 8, search teams and robbery (QEVProtocol_SearchTeam.cpp)
    void NetMsg_008_010(PacketData& pd);
    void NetMsg_008_011(PacketData& pd);
    void NetMsg_008_012(PacketData& pd);
    void NetMsg_008_013(PacketData& pd);
    void NetMsg_008_015(PacketData&) {}
    void NetMsg_008_020(PacketData& pd);
    void NetMsg_008_021(PacketData& pd);
    void NetMsg_008_022(PacketData& pd);
    void NetMsg_008_023(PacketData& pd);
    void NetMsg_008_024(PacketData& pd);
    void NetMsg_008_026(PacketData& pd);
    void NetMsg_008_027(PacketData& pd);
    // main 9, the feast (QEVProtocol_Feast.cpp)
    void NetMsg_009_001(PacketData& pd);
    void NetMsg_009_002(PacketData& pd);
    // main 19, the city defence (QEVProtocol_Defence.cpp)
    void NetMsg_019_001(PacketData& pd);
    void NetMsg_019_002(PacketData& pd);
    void NetMsg_019_003(PacketData& pd);
    void NetMsg_019_004(PacketData& pd);
    void NetMsg_019_005(PacketData& pd);
    void NetMsg_019_006(PacketData& pd);
    void NetMsg_019_007(PacketData& pd);

    // ---- mains 12, 15, 18 and 21: mail, friends, player information, guild, prestige ----
    // main 12: the gift box and the mailbox (QEVProtocol_Mail.cpp)
    void NetMsg_012_000(PacketData& pd);
    void NetMsg_012_001(PacketData& pd);
    void NetMsg_012_003(PacketData& pd);
    void NetMsg_012_004(PacketData& pd);
    void NetMsg_012_011(PacketData& pd);
    void NetMsg_012_012(PacketData& pd);
    void NetMsg_012_013(PacketData& pd);
    void NetMsg_012_014(PacketData& pd);
    // main 15: friends, partners, player names and other players' teams (QEVProtocol_Friend.cpp)
    void NetMsg_015_000(PacketData&) {}
    void NetMsg_015_002(PacketData& pd);
    void NetMsg_015_003(PacketData& pd);
    void NetMsg_015_004(PacketData& pd);
    void NetMsg_015_005(PacketData& pd);
    void NetMsg_015_006(PacketData& pd);
    void NetMsg_015_007(PacketData& pd);
    void NetMsg_015_008(PacketData& pd);
    void NetMsg_015_011(PacketData& pd);
    void NetMsg_015_013(PacketData& pd);
    void NetMsg_015_020(PacketData& pd);
    void NetMsg_015_025(PacketData& pd);
    void NetMsg_015_026(PacketData& pd);
    void NetMsg_015_027(PacketData& pd);
    void NetMsg_015_028(PacketData& pd);
    // main 18: guilds (QEVProtocol_Guild.cpp)
    void NetMsg_018_000(PacketData& pd);
    void NetMsg_018_001(PacketData& pd);
    void NetMsg_018_030(PacketData& pd);
    void NetMsg_018_031(PacketData& pd);
    void NetMsg_018_033(PacketData& pd);
    void NetMsg_018_034(PacketData& pd);
    void NetMsg_018_035(PacketData& pd);
    void NetMsg_018_036(PacketData& pd);
    void NetMsg_018_037(PacketData& pd);
    void NetMsg_018_040(PacketData& pd);
    void NetMsg_018_041(PacketData& pd);
    void NetMsg_018_043(PacketData& pd);
    void NetMsg_018_045(PacketData& pd);
    void NetMsg_018_046(PacketData& pd);
    void NetMsg_018_047(PacketData& pd);
    void NetMsg_018_048(PacketData& pd);
    void NetMsg_018_050(PacketData& pd);
    void NetMsg_018_051(PacketData& pd);
    void NetMsg_018_052(PacketData& pd);
    // (21,2): the prestige state at login (QEVProtocol_Prestige.cpp)
    void NetMsg_021_002(PacketData& pd);

    // ---- mains 110, 120 and 130: chat, co-op rooms and co-op battles ----
    // (120,14) a team fight's reward, after its end on the second server (QEVProtocol_CoopBattle.cpp).
    void NetMsg_120_014(PacketData& pd);
    // (120,23) the battle-item report was taken; its arrival ends the wait.
    void NetMsg_120_023(PacketData&) {}

protected:
    void start() override { SocketID(SOCKET_ID); }

private:
    // Section 0: the end of the run; enters the game, or after a reconnect resends what was kept.
    void LoginDataEnd();
    // A section could not be read whole: nothing of it is stored, and the run is started again.
    void LoginDataBroken(std::uint8_t section);
};
