#pragma once

#include "net/QEVSocket.h"

// The game-server connection (socket id 1) with the handlers of the game server's messages, one public method
// NetMsg_<main:D3>_<sub:D3>(PacketData&) per message, listed in the table in QEVProtocol.cpp.
class QEVProtocol : public QEVSocket {
    ENGINE_COMPONENT(QEVProtocol, QEVSocket)

public:
    static constexpr std::uint8_t SOCKET_ID = 1;

    QEVProtocol();
    bool IsGameServerConnection() const override { return true; }

    // ---- main 1: the connection and the login (QEVProtocol_Login.cpp) ----
    // (1,0) login: byte result; 0: byte reason; 1: uint player, 3 ushorts, 2 strings, byte review; 2: uint, ushort, 2
    // strings.
    void NetMsg_001_000(PacketData& pd);
    // (1,1) greeting, nothing read: the login screen logs in, otherwise the saved account does.
    void NetMsg_001_001(PacketData& pd);
    // (1,5) whether a new guest name is free: byte result.
    void NetMsg_001_005(PacketData& pd);
    // (1,8) heart-beat reply, nothing read.
    void NetMsg_001_008(PacketData& pd);
    // (1,9) ping: uint value, echoed.
    void NetMsg_001_009(PacketData& pd);
    // (1,10) server error: byte code; a box with the server's text whose button reconnects (code 9: the store page).
    void NetMsg_001_010(PacketData& pd);
    // (1,11) day change: uint server time (Unix seconds).
    void NetMsg_001_011(PacketData& pd);
    // (1,20) whether an account is in use: byte in use.
    void NetMsg_001_020(PacketData& pd);

    // ---- player data at login (QEVProtocol_PlayerData.cpp) ----
    // (2,1) login done, nothing read.
    void NetMsg_002_001(PacketData& pd);
    // (2,3) one section of the player data: byte section, then that section's block; section 0 ends the run.
    void NetMsg_002_003(PacketData& pd);

    // ---- main 2: rewards, invitations, binding, notices, collection (QEVProtocol_Account.cpp) ----
    // (2,2) registration: byte done (1).
    void NetMsg_002_002(PacketData& pd);
    // (2,4) login reward: byte month, byte count, byte re-sign.
    void NetMsg_002_004(PacketData& pd);
    // (2,5) login events: ushort first, ushort second, ushort third, byte day.
    void NetMsg_002_005(PacketData& pd);
    // (2,6) invitation state: byte count, byte level-20 count, string code, byte code entered.
    void NetMsg_002_006(PacketData& pd);
    // (2,7) gift-code answer: byte result.
    void NetMsg_002_007(PacketData& pd);
    // (2,9) account binding: byte result; 0: string account, string password.
    void NetMsg_002_009(PacketData& pd);
    // (2,10) action point notice: byte notice (0 recovered, 1 full).
    void NetMsg_002_010(PacketData& pd);
    // (2,11) invitation-code answer: byte result.
    void NetMsg_002_011(PacketData& pd);
    // (2,12) defeat-continue answer: byte result.
    void NetMsg_002_012(PacketData& pd);
    // (2,13) first-week clock: byte result, byte step, uint next, uint server time.
    void NetMsg_002_013(PacketData& pd);
    // (2,14) collected mark: ushort character id.
    void NetMsg_002_014(PacketData& pd);
    // (2,15) affection: ushort character id, ushort affection.
    void NetMsg_002_015(PacketData& pd);
    // (2,16) interaction start answer: byte result.
    void NetMsg_002_016(PacketData& pd);
    // (2,17) home building level: byte building, byte level.
    void NetMsg_002_017(PacketData& pd);
    // (2,18) interaction end answer: byte result.
    void NetMsg_002_018(PacketData& pd);
    // (2,36) stage bonus ids: ushort bonus, ushort item bonus.
    void NetMsg_002_036(PacketData& pd);
    // (2,37) action point notice: byte notice.
    void NetMsg_002_037(PacketData& pd);
    // (2,38) robbery stop used: byte result (0).
    void NetMsg_002_038(PacketData& pd);
    // (2,39) action point notice: byte notice.
    void NetMsg_002_039(PacketData& pd);
    // (2,40) tutorial-finish answer: byte result.
    void NetMsg_002_040(PacketData& pd);
    // (2,41) action point notice: byte notice.
    void NetMsg_002_041(PacketData& pd);

    // ---- main 3 and 4: properties, recovery timers, lucky-bag prizes (QEVProtocol_Property.cpp) ----
    // (3,0) one property: ushort index, then its value, as wide as the property.
    void NetMsg_003_000(PacketData& pd);
    // (3,1) recovery timer: byte kind, ushort value.
    void NetMsg_003_001(PacketData& pd);
    // (3,5) lucky-bag prizes: byte kind (1 or 2), ushort bag id (kind 1), byte n, n items.
    void NetMsg_003_005(PacketData& pd);
    // (4,0) nothing read.
    void NetMsg_004_000(PacketData&) {}

    // ---- main 7: map points, stages, the stage battle, the quick stage (QEVProtocol_Stage.cpp) ----
    // (7,1) nothing read: the first exchange item of the tutorial.
    void NetMsg_007_001(PacketData& pd);
    // (7,2) map point state: ushort map, byte state.
    void NetMsg_007_002(PacketData& pd);
    // (7,4) stage round serial: int serial.
    void NetMsg_007_004(PacketData& pd);
    // (7,5) map point action: byte result, ushort point, byte kind, then the kind's block.
    void NetMsg_007_005(PacketData& pd);
    // (7,6) stage entry: byte result, int stage id; for 0 uint stage serial, byte event kind and its block.
    void NetMsg_007_006(PacketData& pd);
    // (7,7) map item answer: byte result.
    void NetMsg_007_007(PacketData& pd);
    // (7,8) stage failed, nothing read.
    void NetMsg_007_008(PacketData& pd);
    // (7,9) stage result: byte state, ushort boss level.
    void NetMsg_007_009(PacketData& pd);
    // (7,10) stage battle start: byte result, then the battle set-up.
    void NetMsg_007_010(PacketData& pd);
    // (7,11) stage end: byte result; 0: byte win check, ushort affection, int char exp, player exp, members, rewards.
    void NetMsg_007_011(PacketData& pd);
    // (7,12) quick stage: byte result, int stage id, then the quick stage result.
    void NetMsg_007_012(PacketData& pd);

    // ---- main 14, the store side (QEVProtocol_Store.cpp) ----
    // (14,1) gacha prices: uint server time, byte flag, ushort first, second, third price, uint rookie seconds.
    void NetMsg_014_001(PacketData& pd);
    // (14,13) product states: byte n, n product saves.
    void NetMsg_014_013(PacketData& pd);
    // (14,14) product bought: byte result, ushort product kind, byte friend count (friend slots) or uint (name change).
    void NetMsg_014_014(PacketData& pd);
    // (14,17) item timers: ushort n, n x (ushort id, uint seconds).
    void NetMsg_014_017(PacketData& pd);
    // (14,19) exchange timers: ushort n, n x (ushort id, uint seconds).
    void NetMsg_014_019(PacketData& pd);
    // (14,20) crystals: 3 x (byte, ushort) second monthly, first monthly, weekly, then the first-charge bytes.
    void NetMsg_014_020(PacketData& pd);

    // ---- missions and the money event (QEVProtocol_Mission.cpp) ----
    // (6,1) new missions: byte n, n x (byte slot from 1, ushort id).
    void NetMsg_006_001(PacketData& pd);
    // (6,2) mission progress: for each of the four kinds byte n, n x (byte slot from 1, ushort id, uint value).
    void NetMsg_006_002(PacketData& pd);
    // (6,3) mission claimed: byte result, byte kind, byte slot from 1, ushort id.
    void NetMsg_006_003(PacketData& pd);
    // (6,4) missions: byte part, then a list (1, 2), or the daily (3) or weekly (4) clear and end times and a list.
    void NetMsg_006_004(PacketData& pd);
    // (6,10) money event state: byte state.
    void NetMsg_006_010(PacketData& pd);
    // (6,11) money event data, read by the money event screen.
    void NetMsg_006_011(PacketData& pd);
    // (6,12) money event reward, read by the money event screen.
    void NetMsg_006_012(PacketData& pd);
    // (6,13) money event hint: byte hint.
    void NetMsg_006_013(PacketData& pd);

    // ---- main 5: teams, cards and items (QEVProtocol_Bag.cpp) ----
    // (5,1) teams: byte n, n x (byte number, friend, leader, per slot but the friend's byte order, index, ushort card).
    void NetMsg_005_001(PacketData& aMsg);
    // (5,2) equipment change: byte result.
    void NetMsg_005_002(PacketData& aMsg);
    // (5,3) battle items: byte n, n x (byte slot, byte order, byte index, ushort (unused), byte count).
    void NetMsg_005_003(PacketData& aMsg);
    // (5,4) bag size: byte unit of five, byte kind.
    void NetMsg_005_004(PacketData& aMsg);
    // (5,5) one card: byte kind, byte order, byte index, the weapon, armour or character record.
    void NetMsg_005_005(PacketData& aMsg);
    // (5,6) card removed: byte kind, byte order, byte index, ushort card id.
    void NetMsg_005_006(PacketData& aMsg);
    // (5,8) card added: byte kind, byte (unused), byte order, byte index, the card record.
    void NetMsg_005_008(PacketData& aMsg);
    // (5,11) nothing read.
    void NetMsg_005_011(PacketData&) {}
    // (5,12) item added: byte order, byte index, the item record.
    void NetMsg_005_012(PacketData& aMsg);
    // (5,13) item removed: byte order, byte index, ushort item id.
    void NetMsg_005_013(PacketData& aMsg);
    // (5,14) item changed: byte order, byte index, the item record.
    void NetMsg_005_014(PacketData& aMsg);
    // (5,15) main team set: byte result.
    void NetMsg_005_015(PacketData& aMsg);
    // (5,31) sale: byte result; for 0 uint a, uint b, uint (unused), uint c.
    void NetMsg_005_031(PacketData& aMsg);
    // (5,32) maker answer: byte result.
    void NetMsg_005_032(PacketData& aMsg);
    // ---- main 5: character and equipment growth (QEVProtocol_Growth.cpp) ----
    // (5,19) strengthen set-up: byte success.
    void NetMsg_005_019(PacketData& aMsg);
    // (5,20) strengthen result: byte success kind, byte order, byte index, the character record.
    void NetMsg_005_020(PacketData& aMsg);
    // (5,21) star-up result: byte result, byte order, byte index, the character record.
    void NetMsg_005_021(PacketData& aMsg);
    // (5,22) enhance result: byte result, byte kind, byte order, byte index, ushort equipment id, byte level.
    void NetMsg_005_022(PacketData& aMsg);
    // (5,23) recast result, handed to the machining screen, which reads nothing of it.
    void NetMsg_005_023(PacketData& aMsg);
    // (5,24) decoration: byte result, kind, order, index, ushort equipment, byte socket, ushort bead, value 1, value 2.
    void NetMsg_005_024(PacketData& aMsg);
    // (5,25) forging result: byte result, byte order, byte index, the weapon record.
    void NetMsg_005_025(PacketData& aMsg);
    // (5,26) reorder result: byte result, byte order, byte index, ushort weapon id, byte new order.
    void NetMsg_005_026(PacketData& aMsg);
    // (5,27) decoration confirmed: byte answer, then the decoration as in (5,24).
    void NetMsg_005_027(PacketData& aMsg);
    // (5,38) gene unlock: byte result, byte order, byte index, the character record.
    void NetMsg_005_038(PacketData& aMsg);
    // (5,39) potential: byte bag index, byte item index, the potential record.
    void NetMsg_005_039(PacketData& aMsg);
    // (5,40) potential edit: byte result, byte bag index, byte item index, the potential record.
    void NetMsg_005_040(PacketData& aMsg);
    // (5,41) potential edit: byte result, byte bag index, byte item index, the potential record.
    void NetMsg_005_041(PacketData& aMsg);
    // (5,42) potential edit: byte result, byte bag index, byte item index, the potential record.
    void NetMsg_005_042(PacketData& aMsg);
    // (5,43) potential edit: byte result, byte bag index, byte item index, the potential record.
    void NetMsg_005_043(PacketData& aMsg);
    // (5,44) potential edit: byte result, byte bag index, byte item index, the potential record.
    void NetMsg_005_044(PacketData& aMsg);
    // (5,45) potential: byte bag index, byte item index, the potential record.
    void NetMsg_005_045(PacketData& aMsg);

    // ---- main 14, offers and credit (QEVProtocol_Offer.cpp) ----
    // The rest of the store side (QEVProtocol_Store.cpp): gacha state, draw, store item, exchange.
    // (14,0) gacha: ushort gacha, byte a, b; when stored ushort ticket, normal, rare order ticket, byte step, save.
    void NetMsg_014_000(PacketData& pd);
    // (14,2) draw: byte result, kind, n, n ushort ids, byte c, for c >= 2 byte m, m items (n 0: one byte).
    void NetMsg_014_002(PacketData& pd);
    // (14,16) store item: byte result, ushort (unused), byte n and n items (result 1).
    void NetMsg_014_016(PacketData& pd);
    // (14,18) exchange: byte result, ushort exchange, byte n and n items (result 1).
    void NetMsg_014_018(PacketData& pd);
    // (14,6) level present answer: byte result.
    void NetMsg_014_006(PacketData& pd);
    // (14,7) pay bag list: byte n, n x (byte id, byte bought, int seconds).
    void NetMsg_014_007(PacketData& pd);
    // (14,8) first-purchase claim: byte result.
    void NetMsg_014_008(PacketData& pd);
    // (14,9) first-purchase list: byte tiers, per tier byte n, n items; int buyers, byte n, n x (uint, string).
    void NetMsg_014_009(PacketData& pd);
    // (14,10) pay bag list: byte kind, then the new pay bag list or byte n, n x (byte id, byte bought, int seconds).
    void NetMsg_014_010(PacketData& pd);
    // (14,11) pay bag answer: byte pay bag, byte result.
    void NetMsg_014_011(PacketData& pd);
    // (14,12) pay bag check: byte pay bag, byte result.
    void NetMsg_014_012(PacketData& pd);
    // (14,15) new pay bag purchase: byte (unused), byte result.
    void NetMsg_014_015(PacketData& pd);
    // (14,21) purchase credit: uint point, byte flag.
    void NetMsg_014_021(PacketData& pd);
    // (14,22) roulette: ushort event, byte total, current, uint next secs, tickets, byte n, n prizes, ushort 2 chances.
    void NetMsg_014_022(PacketData& pd);
    // (14,23) spin: byte result; 0: byte n, n x (byte group, id), byte chance index, total, current, uint next secs.
    void NetMsg_014_023(PacketData& pd);
    // (14,24) roulette change: byte result; for 0 byte n, n prizes.
    void NetMsg_014_024(PacketData& pd);
    // (14,26) card days: ushort second monthly, ushort first monthly, ushort weekly.
    void NetMsg_014_026(PacketData& pd);
    // (14,32) assistant states: 25 flag bytes, ushort n, n ushort ids.
    void NetMsg_014_032(PacketData& pd);
    // (14,33) assistant: byte result, ushort assistant (result 0).
    void NetMsg_014_033(PacketData& pd);

    // ---- mains 16, 17 and 20: event stages, frontier, infinity and challenge towers, crusade ----
    // Main 16 (QEVProtocol_Frontier.cpp): event stages and keys, the frontier, the endless tower.
    // (16,0) event stages: byte result; 0: byte n, n x (int stage, byte state, int time), keys, uint server time.
    void NetMsg_016_000(PacketData& pd);
    // (16,1) nothing read.
    void NetMsg_016_001(PacketData&) {}
    // (16,2) key used: byte group, byte result, then the key (result 0).
    void NetMsg_016_002(PacketData& pd);
    // (16,3) event stage: int stage, byte result.
    void NetMsg_016_003(PacketData& pd);
    // (16,20) frontier state: byte open, int act, int point, int rank.
    void NetMsg_016_020(PacketData& pd);
    // (16,21) frontier ranking: byte (unused), byte result; for 0 int serial, byte n, n frontier ranking rows.
    void NetMsg_016_021(PacketData& pd);
    // (16,22) frontier point: int point.
    void NetMsg_016_022(PacketData& pd);
    // (16,23) frontier period: byte, then the start and end date bytes.
    void NetMsg_016_023(PacketData& pd);
    // (16,24) endless tower state: byte state, ushort act, ushort floor.
    void NetMsg_016_024(PacketData& pd);
    // (16,25) endless tower battle start: byte result, then the battle set-up.
    void NetMsg_016_025(PacketData& pd);
    // (16,26) endless tower battle end: byte result; for 0 ushort floor, int character exp, int player exp.
    void NetMsg_016_026(PacketData& pd);
    // (16,27) endless tower team answer: byte result.
    void NetMsg_016_027(PacketData& pd);
    // (16,28) friends' floors: byte n, n x (uint player, string name, ushort picture, ushort floor).
    void NetMsg_016_028(PacketData& pd);
    // (16,29) endless tower friend ranking: ushort, uint arrive time, byte n, n endless ranking rows.
    void NetMsg_016_029(PacketData& pd);
    // (16,30) endless tower ranking: byte result, uint serial, ushort, byte n, n endless ranking rows.
    void NetMsg_016_030(PacketData& pd);
    // Main 17 (QEVProtocol_Tower.cpp): the challenge tower.
    // (17,1) tower data: byte floor, the star flag bytes.
    void NetMsg_017_001(PacketData& pd);
    // (17,2) tower battle start: byte result, then the battle set-up.
    void NetMsg_017_002(PacketData& pd);
    // (17,3) tower result: byte result, byte cleared, byte floor, three condition bytes when the message goes on.
    void NetMsg_017_003(PacketData& pd);
    // (17,4) tower ranking: byte result, uint serial, byte n, n tower ranking rows.
    void NetMsg_017_004(PacketData& pd);
    // Main 20 (QEVProtocol_Crusade.cpp): the crusade.
    // (20,0) crusade state: byte state, ushort act, uint end time (when the state has one).
    void NetMsg_020_000(PacketData& pd);
    // (20,1) bosses: ushort done, ushort n, n x (uint player, string, ulong serial, uint hp, max, ushort lv, uint
    // time).
    void NetMsg_020_001(PacketData& pd);
    // (20,2) boss details: byte result; 0: discoverer, uint hp, max, ushort level, byte flags, ushort n, n crusaders.
    void NetMsg_020_002(PacketData& pd);
    // (20,3) crusade help request answer: byte result.
    void NetMsg_020_003(PacketData& pd);
    // (20,4) crusade battle start: byte result, then the battle set-up.
    void NetMsg_020_004(PacketData& pd);
    // (20,5) crusade battle end: byte result; 0: ulong serial, uint hp left, the rewards.
    void NetMsg_020_005(PacketData& pd);
    // (20,6) crusade rewards: byte result; 0: uint discover coin, uint crusade coin, uint bonus coin.
    void NetMsg_020_006(PacketData& pd);
    // (20,7) crusade boss delete answer: byte result.
    void NetMsg_020_007(PacketData& pd);
    // (20,8) boss search: byte result; 0: ushort level.
    void NetMsg_020_008(PacketData& pd);
    // (20,9) crusade ranking: byte result; for 0 uint serial, byte n, n crusade ranking rows.
    void NetMsg_020_009(PacketData& pd);

    // ---- mains 8, 9 and 19: class ladder, battle reports, search teams, robbery, feast, defence ----
    // A box whose only button restarts the game from its start sequence, never replaced by a later box; for the
    // battle ends of mains 8 and 19 that cannot be settled (QEVProtocol_Class.cpp).
    static void ShowRestartBox(std::int32_t textId);
    // Its texts: the battle's end cannot be settled (the usual one), or the server settled it as unfinished.
    static constexpr std::int32_t kRestartText = 315;
    static constexpr std::int32_t kUnsettledText = 317;

    // main 8, the class ladder and the battle reports (QEVProtocol_Class.cpp)
    // (8,1) class state: int rank, point, ushort plays, wins, byte class, open, the season's dates, byte two rewards.
    void NetMsg_008_001(PacketData& pd);
    // (8,2) class board: byte n, n x (uint player, string name, ushort picture, int point, ushort wins, ushort losses).
    void NetMsg_008_002(PacketData& pd);
    // (8,3) rank reports: byte n, n reports.
    void NetMsg_008_003(PacketData& pd);
    // (8,4) challenge info: byte result; for 0 the challenge, read by the class screen.
    void NetMsg_008_004(PacketData& pd);
    // (8,5) class battle start: byte result, then the battle set-up.
    void NetMsg_008_005(PacketData& pd);
    // (8,6) class end: byte result; 0: int rank, point, byte mode, 4 bytes, ushort picture, string name, ushort bag.
    void NetMsg_008_006(PacketData& pd);
    // (8,7) class teams answer: byte result.
    void NetMsg_008_007(PacketData& pd);
    // (8,8) class ranking: byte kind, byte result; for 0 uint board id, byte n, n class ranking rows.
    void NetMsg_008_008(PacketData& pd);
    // (8,14) explore reports: byte list, byte n, n reports.
    void NetMsg_008_014(PacketData& pd);
    // (8,25) fight reports: byte n, n reports.
    void NetMsg_008_025(PacketData& pd);
    // main 8, search teams and robbery (QEVProtocol_SearchTeam.cpp)
    // (8,10) search team: byte number, byte map, byte v, byte result, then the result's block.
    void NetMsg_008_010(PacketData& pd);
    // (8,11) search team state, read by the search team rules.
    void NetMsg_008_011(PacketData& pd);
    // (8,12) search times: byte n, n x (byte number, ushort seconds).
    void NetMsg_008_012(PacketData& pd);
    // (8,13) search team members: byte (unused), byte result.
    void NetMsg_008_013(PacketData& pd);
    // (8,15) nothing read.
    void NetMsg_008_015(PacketData&) {}
    // (8,20) robbery opponents: byte result; 0 ushort material and the opponents, 5 ushort material.
    void NetMsg_008_020(PacketData& pd);
    // (8,21) robbery battle start: byte result, then the battle set-up.
    void NetMsg_008_021(PacketData& pd);
    // (8,22) robbery battle finish: byte result, ushort material.
    void NetMsg_008_022(PacketData& pd);
    // (8,23) robbery materials: ushort n, n x (ushort id, byte count).
    void NetMsg_008_023(PacketData& pd);
    // (8,24) robbery material: ushort id, byte count.
    void NetMsg_008_024(PacketData& pd);
    // (8,26) material exchange: byte result, then the item: byte kind, byte rarity, int, int.
    void NetMsg_008_026(PacketData& pd);
    // (8,27) robbery pause time: uint time.
    void NetMsg_008_027(PacketData& pd);
    // main 9, the feast (QEVProtocol_Feast.cpp)
    // (9,1) feast: byte result, uint server time, byte feast.
    void NetMsg_009_001(PacketData& pd);
    // (9,2) feast meal: byte result, byte value (result 0), uint server time, byte feast.
    void NetMsg_009_002(PacketData& pd);
    // main 19, the city defence (QEVProtocol_Defence.cpp)
    // (19,1) defence battle start: byte result, then the battle set-up.
    void NetMsg_019_001(PacketData& pd);
    // (19,2) defence end: byte result; 0: int battle point, total point, own point, reward point, the reward item.
    void NetMsg_019_002(PacketData& pd);
    // (19,3) defence guild board: byte city, ushort defence, byte n, n x (int rank, string name, int point, int id).
    void NetMsg_019_003(PacketData& pd);
    // (19,4) defence main: int rank, int guild point, int own point, ushort defence, uint seconds left.
    void NetMsg_019_004(PacketData& pd);
    // (19,5) defence personal board: ushort own id, byte n, n x (int id, string name, int point, int old point).
    void NetMsg_019_005(PacketData& pd);
    // (19,6) defence icons: byte n, n x (byte city, the guild name and icon).
    void NetMsg_019_006(PacketData& pd);
    // (19,7) defence open states: byte n, n x (byte city, ushort defence, byte state).
    void NetMsg_019_007(PacketData& pd);

    // ---- mains 12, 15, 18 and 21: mail, friends, player information, guild, prestige ----
    // main 12: the gift box and the mailbox (QEVProtocol_Mail.cpp)
    // (12,0) mail counts: byte packages, byte (unused), byte unread.
    void NetMsg_012_000(PacketData& pd);
    // (12,1) gift box list, read by the store.
    void NetMsg_012_001(PacketData& pd);
    // (12,3) package claim: byte result.
    void NetMsg_012_003(PacketData& pd);
    // (12,4) packages removed: byte n, n x (byte index, uint serial, byte (unused)).
    void NetMsg_012_004(PacketData& pd);
    // (12,11) mail list: byte n, n mails.
    void NetMsg_012_011(PacketData& pd);
    // (12,12) mail body: byte index, uint serial, uint, byte flags, uint, then title and content or a text id block.
    void NetMsg_012_012(PacketData& pd);
    // (12,13) mails deleted: byte n, n x (byte index, uint serial).
    void NetMsg_012_013(PacketData& pd);
    // (12,14) mail sent: byte result.
    void NetMsg_012_014(PacketData& pd);
    // main 15: friends, partners, player names and other players' teams (QEVProtocol_Friend.cpp)
    // (15,0) nothing read.
    void NetMsg_015_000(PacketData&) {}
    // (15,2) leader card: byte result, uint player, ushort card, byte lv, rank, skill, byte, equipment, potential.
    void NetMsg_015_002(PacketData& pd);
    // (15,3) friend request answer: byte result, uint player.
    void NetMsg_015_003(PacketData& pd);
    // (15,4) friend request answer: byte result, uint player.
    void NetMsg_015_004(PacketData& pd);
    // (15,5) friend removed: byte, uint friend, byte.
    void NetMsg_015_005(PacketData& pd);
    // (15,6) friend list: byte, byte n, n friend entries.
    void NetMsg_015_006(PacketData& pd);
    // (15,7) search result: one friend entry.
    void NetMsg_015_007(PacketData& pd);
    // (15,8) friend requests: byte n, n friend entries.
    void NetMsg_015_008(PacketData& pd);
    // (15,11) new friend: byte friend index, one friend entry.
    void NetMsg_015_011(PacketData& pd);
    // (15,13) partner list: byte n, n x (byte kind, byte friend point, friend entry).
    void NetMsg_015_013(PacketData& pd);
    // (15,20) player name: byte result, uint player, string name.
    void NetMsg_015_020(PacketData& pd);
    // (15,25) support friend: byte result, then the friend's battle card.
    void NetMsg_015_025(PacketData& pd);
    // (15,26) member team: byte result, then a team view of 5.
    void NetMsg_015_026(PacketData& pd);
    // (15,27) attacker team: byte result, then a team view of 5.
    void NetMsg_015_027(PacketData& pd);
    // (15,28) full team: byte result, then a team view of 9.
    void NetMsg_015_028(PacketData& pd);
    // main 18: guilds (QEVProtocol_Guild.cpp)
    // (18,0) applied-to guilds: byte n, n guild entries.
    void NetMsg_018_000(PacketData& pd);
    // (18,1) application cancelled: byte result.
    void NetMsg_018_001(PacketData& pd);
    // (18,30) guild search: byte n, n guild entries.
    void NetMsg_018_030(PacketData& pd);
    // (18,31) guild details: byte result, int guild, then the guild entry.
    void NetMsg_018_031(PacketData& pd);
    // (18,33) application sent: byte result.
    void NetMsg_018_033(PacketData& pd);
    // (18,34) guild created: byte result, int seconds (result 6).
    void NetMsg_018_034(PacketData& pd);
    // (18,35) guild message answer: byte result.
    void NetMsg_018_035(PacketData& pd);
    // (18,36) applicants: byte n, n member entries.
    void NetMsg_018_036(PacketData& pd);
    // (18,37) applicant answer: byte result, uint player.
    void NetMsg_018_037(PacketData& pd);
    // (18,40) member expelled: byte result, uint player.
    void NetMsg_018_040(PacketData& pd);
    // (18,41) job set: byte result, uint player, byte rank.
    void NetMsg_018_041(PacketData& pd);
    // (18,43) contribution: byte result; for 0 byte kind, int need (some kinds), int points.
    void NetMsg_018_043(PacketData& pd);
    // (18,45) members: byte n, n member entries with rank.
    void NetMsg_018_045(PacketData& pd);
    // (18,46) facility level: ushort kind, ushort level.
    void NetMsg_018_046(PacketData& pd);
    // (18,47) guild answer: byte result.
    void NetMsg_018_047(PacketData& pd);
    // (18,48) new applicant notice: byte state.
    void NetMsg_018_048(PacketData& pd);
    // (18,50) guild disbanded: byte result.
    void NetMsg_018_050(PacketData& pd);
    // (18,51) application switch: byte result.
    void NetMsg_018_051(PacketData& pd);
    // (18,52) guild mail sent: byte result.
    void NetMsg_018_052(PacketData& pd);
    // (21,2) prestige state at login: ushort day, ushort, uint points, byte rank, uint old points, byte old rank.
    void NetMsg_021_002(PacketData& pd);

    // ---- mains 110, 120 and 130: chat, co-op rooms and co-op battles ----
    // (120,14) a team fight's reward, after its end on the second server, read by the co-op battle.
    void NetMsg_120_014(PacketData& pd);
    // (120,23) the battle-item report was taken, nothing read; its arrival ends the wait.
    void NetMsg_120_023(PacketData&) {}

protected:
    void start() override { SocketID(SOCKET_ID); }

private:
    // Section 0: the end of the run; enters the game, or after a reconnect resends what was kept.
    void LoginDataEnd();
    // A section could not be read whole: nothing of it is stored, and the run is started again.
    void LoginDataBroken(std::uint8_t section);
};
