/*
 * Binds the second server's message numbers to their handlers in a table built at compile time,
 * which the constructor hands to the base socket together with a way to ask which page is up. From
 * then on the base does the work: it cuts frames, looks up each message's (main, sub) pair in the
 * table and calls the handler found with the message body. The page noted when a request goes out
 * is what the reply guards later compare with the page then showing.
 */
#include "net/handlers/LURProtocol.h"
#include "net/handlers/AskedReply.h"

namespace {

// (main, sub) -> handler, one NET_MSG(LURProtocol, NetMsg_mmm_sss) per handled message.
constexpr auto kLURMsgTable = MakeNetMsgTable(
    NET_MSG(LURProtocol, NetMsg_001_000), NET_MSG(LURProtocol, NetMsg_001_001), NET_MSG(LURProtocol, NetMsg_001_008),
    NET_MSG(LURProtocol, NetMsg_001_009), NET_MSG(LURProtocol, NetMsg_001_010), NET_MSG(LURProtocol, NetMsg_001_011),
    // main 110
    NET_MSG(LURProtocol, NetMsg_110_000), NET_MSG(LURProtocol, NetMsg_110_001), NET_MSG(LURProtocol, NetMsg_110_002),
    NET_MSG(LURProtocol, NetMsg_110_003), NET_MSG(LURProtocol, NetMsg_110_004),
    // main 120, the rooms
    NET_MSG(LURProtocol, NetMsg_120_000), NET_MSG(LURProtocol, NetMsg_120_001), NET_MSG(LURProtocol, NetMsg_120_002),
    NET_MSG(LURProtocol, NetMsg_120_003), NET_MSG(LURProtocol, NetMsg_120_004), NET_MSG(LURProtocol, NetMsg_120_005),
    NET_MSG(LURProtocol, NetMsg_120_006), NET_MSG(LURProtocol, NetMsg_120_007), NET_MSG(LURProtocol, NetMsg_120_008),
    NET_MSG(LURProtocol, NetMsg_120_009), NET_MSG(LURProtocol, NetMsg_120_010), NET_MSG(LURProtocol, NetMsg_120_011),
    NET_MSG(LURProtocol, NetMsg_120_028), NET_MSG(LURProtocol, NetMsg_120_029), NET_MSG(LURProtocol, NetMsg_120_030),
    NET_MSG(LURProtocol, NetMsg_120_031), NET_MSG(LURProtocol, NetMsg_120_032), NET_MSG(LURProtocol, NetMsg_120_034),
    NET_MSG(LURProtocol, NetMsg_120_039), NET_MSG(LURProtocol, NetMsg_120_041), NET_MSG(LURProtocol, NetMsg_120_042),
    NET_MSG(LURProtocol, NetMsg_120_043), NET_MSG(LURProtocol, NetMsg_120_044),
    // main 120, the battle
    NET_MSG(LURProtocol, NetMsg_120_012), NET_MSG(LURProtocol, NetMsg_120_013), NET_MSG(LURProtocol, NetMsg_120_014),
    NET_MSG(LURProtocol, NetMsg_120_015), NET_MSG(LURProtocol, NetMsg_120_016), NET_MSG(LURProtocol, NetMsg_120_017),
    NET_MSG(LURProtocol, NetMsg_120_018), NET_MSG(LURProtocol, NetMsg_120_019), NET_MSG(LURProtocol, NetMsg_120_020),
    NET_MSG(LURProtocol, NetMsg_120_021), NET_MSG(LURProtocol, NetMsg_120_022), NET_MSG(LURProtocol, NetMsg_120_024),
    NET_MSG(LURProtocol, NetMsg_120_025), NET_MSG(LURProtocol, NetMsg_120_026), NET_MSG(LURProtocol, NetMsg_120_027),
    NET_MSG(LURProtocol, NetMsg_120_033), NET_MSG(LURProtocol, NetMsg_120_035), NET_MSG(LURProtocol, NetMsg_120_036),
    NET_MSG(LURProtocol, NetMsg_120_037), NET_MSG(LURProtocol, NetMsg_120_038), NET_MSG(LURProtocol, NetMsg_130_001));

}  // namespace

LURProtocol::LURProtocol() {
    // A declared handler is reached by Dispatch only through its entry here. (120,22) calls
    // NetMsg_120_022, while (120,23) has no entry and is logged and skipped.
    SetNetMsgTable(kLURMsgTable);
    // The function itself is passed, not its result, so the page can be read when a request is
    // noted instead of once at construction.
    SetScreenProbe(&AskingPageUp);
}
