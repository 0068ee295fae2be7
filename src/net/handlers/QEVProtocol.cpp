#include "net/handlers/QEVProtocol.h"

namespace {

// (main, sub) -> handler, one NET_MSG(QEVProtocol, NetMsg_mmm_sss) per handled message.
constexpr auto kQEVMsgTable = MakeNetMsgTable();

}  // namespace

QEVProtocol::QEVProtocol() { SetNetMsgTable(kQEVMsgTable); }
