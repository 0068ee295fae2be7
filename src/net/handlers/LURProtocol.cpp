#include "net/handlers/LURProtocol.h"

namespace {

// (main, sub) -> handler, one NET_MSG(LURProtocol, NetMsg_mmm_sss) per handled message.
constexpr auto kLURMsgTable = MakeNetMsgTable(NET_MSG(LURProtocol, NetMsg_001_000), NET_MSG(LURProtocol, NetMsg_001_001),
                                               NET_MSG(LURProtocol, NetMsg_001_009),
                                               // main 110
                                               NET_MSG(LURProtocol, NetMsg_110_000), NET_MSG(LURProtocol, NetMsg_110_001),
                                               NET_MSG(LURProtocol, NetMsg_110_002), NET_MSG(LURProtocol, NetMsg_110_003),
                                               NET_MSG(LURProtocol, NetMsg_110_004));

}  // namespace

LURProtocol::LURProtocol() { SetNetMsgTable(kLURMsgTable); }
