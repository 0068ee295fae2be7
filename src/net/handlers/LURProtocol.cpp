#include "net/handlers/LURProtocol.h"

namespace {

// (main, sub) -> handler, one NET_MSG(LURProtocol, NetMsg_mmm_sss) per handled message.
constexpr auto kLURMsgTable = MakeNetMsgTable();

}  // namespace

LURProtocol::LURProtocol() { SetNetMsgTable(kLURMsgTable); }
