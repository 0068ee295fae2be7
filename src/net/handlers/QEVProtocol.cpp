/*
 * Binds the game server's messages to their handlers: a table built at compile time maps each
 * (main, sub) pair to one QEVProtocol method, and the constructor gives it to the socket base
 * class. The handler bodies are spread over several source files by topic, and one main number may
 * be split, as main 14 is between the store and the offers, so this table is where they come
 * together. An entry carries only the class and the method name, so the numbers must be in the
 * name: (14,26) is NetMsg_014_026, three decimal digits each. A new message therefore needs a
 * public method declared in the class, its body, and an entry here. Handlers with empty bodies,
 * such as (4,0), are listed too.
 */
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/AskedReply.h"

namespace {

// (main, sub) -> handler, one NET_MSG(QEVProtocol, NetMsg_mmm_sss) per handled message, by number.
// clang-format off
constexpr auto kQEVMsgTable = MakeNetMsgTable(
    // main 1: the connection and the login
    NET_MSG(QEVProtocol, NetMsg_001_000), NET_MSG(QEVProtocol, NetMsg_001_001), NET_MSG(QEVProtocol, NetMsg_001_005),
    NET_MSG(QEVProtocol, NetMsg_001_008), NET_MSG(QEVProtocol, NetMsg_001_009), NET_MSG(QEVProtocol, NetMsg_001_010),
    NET_MSG(QEVProtocol, NetMsg_001_011), NET_MSG(QEVProtocol, NetMsg_001_020),
    // main 2: the player data, rewards and the account
    NET_MSG(QEVProtocol, NetMsg_002_001), NET_MSG(QEVProtocol, NetMsg_002_002), NET_MSG(QEVProtocol, NetMsg_002_003),
    NET_MSG(QEVProtocol, NetMsg_002_004), NET_MSG(QEVProtocol, NetMsg_002_005), NET_MSG(QEVProtocol, NetMsg_002_006),
    NET_MSG(QEVProtocol, NetMsg_002_007), NET_MSG(QEVProtocol, NetMsg_002_009), NET_MSG(QEVProtocol, NetMsg_002_010),
    NET_MSG(QEVProtocol, NetMsg_002_011), NET_MSG(QEVProtocol, NetMsg_002_012), NET_MSG(QEVProtocol, NetMsg_002_013),
    NET_MSG(QEVProtocol, NetMsg_002_014), NET_MSG(QEVProtocol, NetMsg_002_015), NET_MSG(QEVProtocol, NetMsg_002_016),
    NET_MSG(QEVProtocol, NetMsg_002_017), NET_MSG(QEVProtocol, NetMsg_002_018), NET_MSG(QEVProtocol, NetMsg_002_036),
    NET_MSG(QEVProtocol, NetMsg_002_037), NET_MSG(QEVProtocol, NetMsg_002_038), NET_MSG(QEVProtocol, NetMsg_002_039),
    NET_MSG(QEVProtocol, NetMsg_002_040), NET_MSG(QEVProtocol, NetMsg_002_041),
    // main 3: properties, timers and lucky bags
    NET_MSG(QEVProtocol, NetMsg_003_000), NET_MSG(QEVProtocol, NetMsg_003_001), NET_MSG(QEVProtocol, NetMsg_003_005),
    // main 4: taken and ignored
    NET_MSG(QEVProtocol, NetMsg_004_000),
    // main 5: the bag, teams and card growth
    NET_MSG(QEVProtocol, NetMsg_005_001), NET_MSG(QEVProtocol, NetMsg_005_002), NET_MSG(QEVProtocol, NetMsg_005_003),
    NET_MSG(QEVProtocol, NetMsg_005_004), NET_MSG(QEVProtocol, NetMsg_005_005), NET_MSG(QEVProtocol, NetMsg_005_006),
    NET_MSG(QEVProtocol, NetMsg_005_008), NET_MSG(QEVProtocol, NetMsg_005_011), NET_MSG(QEVProtocol, NetMsg_005_012),
    NET_MSG(QEVProtocol, NetMsg_005_013), NET_MSG(QEVProtocol, NetMsg_005_014), NET_MSG(QEVProtocol, NetMsg_005_015),
    NET_MSG(QEVProtocol, NetMsg_005_019), NET_MSG(QEVProtocol, NetMsg_005_020), NET_MSG(QEVProtocol, NetMsg_005_021),
    NET_MSG(QEVProtocol, NetMsg_005_022), NET_MSG(QEVProtocol, NetMsg_005_023), NET_MSG(QEVProtocol, NetMsg_005_024),
    NET_MSG(QEVProtocol, NetMsg_005_025), NET_MSG(QEVProtocol, NetMsg_005_026), NET_MSG(QEVProtocol, NetMsg_005_027),
    NET_MSG(QEVProtocol, NetMsg_005_031), NET_MSG(QEVProtocol, NetMsg_005_032), NET_MSG(QEVProtocol, NetMsg_005_038),
    NET_MSG(QEVProtocol, NetMsg_005_039), NET_MSG(QEVProtocol, NetMsg_005_040), NET_MSG(QEVProtocol, NetMsg_005_041),
    NET_MSG(QEVProtocol, NetMsg_005_042), NET_MSG(QEVProtocol, NetMsg_005_043), NET_MSG(QEVProtocol, NetMsg_005_044),
    NET_MSG(QEVProtocol, NetMsg_005_045),
    // main 6: missions and the money event
    NET_MSG(QEVProtocol, NetMsg_006_001), NET_MSG(QEVProtocol, NetMsg_006_002), NET_MSG(QEVProtocol, NetMsg_006_003),
    NET_MSG(QEVProtocol, NetMsg_006_004), NET_MSG(QEVProtocol, NetMsg_006_010), NET_MSG(QEVProtocol, NetMsg_006_011),
    NET_MSG(QEVProtocol, NetMsg_006_012), NET_MSG(QEVProtocol, NetMsg_006_013),
    // main 7: stages
    NET_MSG(QEVProtocol, NetMsg_007_001), NET_MSG(QEVProtocol, NetMsg_007_002), NET_MSG(QEVProtocol, NetMsg_007_004),
    NET_MSG(QEVProtocol, NetMsg_007_005), NET_MSG(QEVProtocol, NetMsg_007_006), NET_MSG(QEVProtocol, NetMsg_007_007),
    NET_MSG(QEVProtocol, NetMsg_007_008), NET_MSG(QEVProtocol, NetMsg_007_009), NET_MSG(QEVProtocol, NetMsg_007_010),
    NET_MSG(QEVProtocol, NetMsg_007_011), NET_MSG(QEVProtocol, NetMsg_007_012),
    // main 8: the class ladder, search teams and robbery
    NET_MSG(QEVProtocol, NetMsg_008_001), NET_MSG(QEVProtocol, NetMsg_008_002), NET_MSG(QEVProtocol, NetMsg_008_003),
    NET_MSG(QEVProtocol, NetMsg_008_004), NET_MSG(QEVProtocol, NetMsg_008_005), NET_MSG(QEVProtocol, NetMsg_008_006),
    NET_MSG(QEVProtocol, NetMsg_008_007), NET_MSG(QEVProtocol, NetMsg_008_008), NET_MSG(QEVProtocol, NetMsg_008_010),
    NET_MSG(QEVProtocol, NetMsg_008_011), NET_MSG(QEVProtocol, NetMsg_008_012), NET_MSG(QEVProtocol, NetMsg_008_013),
    NET_MSG(QEVProtocol, NetMsg_008_014), NET_MSG(QEVProtocol, NetMsg_008_015), NET_MSG(QEVProtocol, NetMsg_008_020),
    NET_MSG(QEVProtocol, NetMsg_008_021), NET_MSG(QEVProtocol, NetMsg_008_022), NET_MSG(QEVProtocol, NetMsg_008_023),
    NET_MSG(QEVProtocol, NetMsg_008_024), NET_MSG(QEVProtocol, NetMsg_008_025), NET_MSG(QEVProtocol, NetMsg_008_026),
    NET_MSG(QEVProtocol, NetMsg_008_027),
    // main 9: the feast
    NET_MSG(QEVProtocol, NetMsg_009_001), NET_MSG(QEVProtocol, NetMsg_009_002),
    // main 12: mail and gifts
    NET_MSG(QEVProtocol, NetMsg_012_000), NET_MSG(QEVProtocol, NetMsg_012_001), NET_MSG(QEVProtocol, NetMsg_012_003),
    NET_MSG(QEVProtocol, NetMsg_012_004), NET_MSG(QEVProtocol, NetMsg_012_011), NET_MSG(QEVProtocol, NetMsg_012_012),
    NET_MSG(QEVProtocol, NetMsg_012_013), NET_MSG(QEVProtocol, NetMsg_012_014),
    // main 14: the store and the offers
    NET_MSG(QEVProtocol, NetMsg_014_000), NET_MSG(QEVProtocol, NetMsg_014_001), NET_MSG(QEVProtocol, NetMsg_014_002),
    NET_MSG(QEVProtocol, NetMsg_014_006), NET_MSG(QEVProtocol, NetMsg_014_007), NET_MSG(QEVProtocol, NetMsg_014_008),
    NET_MSG(QEVProtocol, NetMsg_014_009), NET_MSG(QEVProtocol, NetMsg_014_010), NET_MSG(QEVProtocol, NetMsg_014_011),
    NET_MSG(QEVProtocol, NetMsg_014_012), NET_MSG(QEVProtocol, NetMsg_014_013), NET_MSG(QEVProtocol, NetMsg_014_014),
    NET_MSG(QEVProtocol, NetMsg_014_015), NET_MSG(QEVProtocol, NetMsg_014_016), NET_MSG(QEVProtocol, NetMsg_014_017),
    NET_MSG(QEVProtocol, NetMsg_014_018), NET_MSG(QEVProtocol, NetMsg_014_019), NET_MSG(QEVProtocol, NetMsg_014_020),
    NET_MSG(QEVProtocol, NetMsg_014_021), NET_MSG(QEVProtocol, NetMsg_014_022), NET_MSG(QEVProtocol, NetMsg_014_023),
    NET_MSG(QEVProtocol, NetMsg_014_024), NET_MSG(QEVProtocol, NetMsg_014_026), NET_MSG(QEVProtocol, NetMsg_014_032),
    NET_MSG(QEVProtocol, NetMsg_014_033),
    // main 15: friends
    NET_MSG(QEVProtocol, NetMsg_015_000), NET_MSG(QEVProtocol, NetMsg_015_002), NET_MSG(QEVProtocol, NetMsg_015_003),
    NET_MSG(QEVProtocol, NetMsg_015_004), NET_MSG(QEVProtocol, NetMsg_015_005), NET_MSG(QEVProtocol, NetMsg_015_006),
    NET_MSG(QEVProtocol, NetMsg_015_007), NET_MSG(QEVProtocol, NetMsg_015_008), NET_MSG(QEVProtocol, NetMsg_015_011),
    NET_MSG(QEVProtocol, NetMsg_015_013), NET_MSG(QEVProtocol, NetMsg_015_020), NET_MSG(QEVProtocol, NetMsg_015_025),
    NET_MSG(QEVProtocol, NetMsg_015_026), NET_MSG(QEVProtocol, NetMsg_015_027), NET_MSG(QEVProtocol, NetMsg_015_028),
    // main 16: the frontier, event stages and the endless tower
    NET_MSG(QEVProtocol, NetMsg_016_000), NET_MSG(QEVProtocol, NetMsg_016_001), NET_MSG(QEVProtocol, NetMsg_016_002),
    NET_MSG(QEVProtocol, NetMsg_016_003), NET_MSG(QEVProtocol, NetMsg_016_020), NET_MSG(QEVProtocol, NetMsg_016_021),
    NET_MSG(QEVProtocol, NetMsg_016_022), NET_MSG(QEVProtocol, NetMsg_016_023), NET_MSG(QEVProtocol, NetMsg_016_024),
    NET_MSG(QEVProtocol, NetMsg_016_025), NET_MSG(QEVProtocol, NetMsg_016_026), NET_MSG(QEVProtocol, NetMsg_016_027),
    NET_MSG(QEVProtocol, NetMsg_016_028), NET_MSG(QEVProtocol, NetMsg_016_029), NET_MSG(QEVProtocol, NetMsg_016_030),
    // main 17: the tower
    NET_MSG(QEVProtocol, NetMsg_017_001), NET_MSG(QEVProtocol, NetMsg_017_002), NET_MSG(QEVProtocol, NetMsg_017_003),
    NET_MSG(QEVProtocol, NetMsg_017_004),
    // main 18: the guild
    NET_MSG(QEVProtocol, NetMsg_018_000), NET_MSG(QEVProtocol, NetMsg_018_001), NET_MSG(QEVProtocol, NetMsg_018_030),
    NET_MSG(QEVProtocol, NetMsg_018_031), NET_MSG(QEVProtocol, NetMsg_018_033), NET_MSG(QEVProtocol, NetMsg_018_034),
    NET_MSG(QEVProtocol, NetMsg_018_035), NET_MSG(QEVProtocol, NetMsg_018_036), NET_MSG(QEVProtocol, NetMsg_018_037),
    NET_MSG(QEVProtocol, NetMsg_018_040), NET_MSG(QEVProtocol, NetMsg_018_041), NET_MSG(QEVProtocol, NetMsg_018_043),
    NET_MSG(QEVProtocol, NetMsg_018_045), NET_MSG(QEVProtocol, NetMsg_018_046), NET_MSG(QEVProtocol, NetMsg_018_047),
    NET_MSG(QEVProtocol, NetMsg_018_048), NET_MSG(QEVProtocol, NetMsg_018_050), NET_MSG(QEVProtocol, NetMsg_018_051),
    NET_MSG(QEVProtocol, NetMsg_018_052),
    // main 19: the defence
    NET_MSG(QEVProtocol, NetMsg_019_001), NET_MSG(QEVProtocol, NetMsg_019_002), NET_MSG(QEVProtocol, NetMsg_019_003),
    NET_MSG(QEVProtocol, NetMsg_019_004), NET_MSG(QEVProtocol, NetMsg_019_005), NET_MSG(QEVProtocol, NetMsg_019_006),
    NET_MSG(QEVProtocol, NetMsg_019_007),
    // main 20: the crusade
    NET_MSG(QEVProtocol, NetMsg_020_000), NET_MSG(QEVProtocol, NetMsg_020_001), NET_MSG(QEVProtocol, NetMsg_020_002),
    NET_MSG(QEVProtocol, NetMsg_020_003), NET_MSG(QEVProtocol, NetMsg_020_004), NET_MSG(QEVProtocol, NetMsg_020_005),
    NET_MSG(QEVProtocol, NetMsg_020_006), NET_MSG(QEVProtocol, NetMsg_020_007), NET_MSG(QEVProtocol, NetMsg_020_008),
    NET_MSG(QEVProtocol, NetMsg_020_009),
    // main 21: prestige
    NET_MSG(QEVProtocol, NetMsg_021_002),
    // main 120: the co-op battle's messages on the game server
    NET_MSG(QEVProtocol, NetMsg_120_014), NET_MSG(QEVProtocol, NetMsg_120_023));
// clang-format on

}  // namespace

// Sets up dispatch while the object is being built, after the QEVSocket base is complete and
// before start() can run and set the socket id to 1. Both settings are thus in place by the time
// this connection is identified. The constructor takes no arguments and stores nothing in the
// class itself, so every instance begins with the same handlers and the same probe. Anything that
// depends on the socket id belongs in start() or later, since the id is not yet set here.
QEVProtocol::QEVProtocol() {
    // The table is a constexpr object at namespace scope: it lasts for the whole run, is shared by
    // all instances and cannot be changed, so a handler is added by editing the list and not by
    // registering it while the program runs. As an example, (8,23) is listed as NetMsg_008_023,
    // whose body reads a ushort count and then that many pairs of ushort id and byte count. The
    // numbering has gaps: (2,7) is followed by (2,9), and (2,8) has neither an entry nor a method.
    // Keep the entries in number order within their main, so that a gap or a double entry is easy
    // to see.
    SetNetMsgTable(kQEVMsgTable);
    // The address is passed, not a result: the probe is not called on this line, so the socket can
    // ask for the state of the screen at the time it needs it instead of keeping an answer from
    // construction. The name is not a member pointer and no object goes with it, so the probe has
    // to find the screen by itself and cannot rely on this connection's members. Its signature
    // must stay the one SetScreenProbe accepts. Calling it here instead would fix the answer
    // before the connection has even started.
    SetScreenProbe(&AskingPageUp);
}
