#include "net/handlers/QEVProtocol.h"

namespace {

// (main, sub) -> handler, one NET_MSG(QEVProtocol, NetMsg_mmm_sss) per handled message.
constexpr auto kQEVMsgTable = MakeNetMsgTable(
    // main 5: teams, cards, items and growth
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
    NET_MSG(QEVProtocol, NetMsg_005_045));

}  // namespace

QEVProtocol::QEVProtocol() { SetNetMsgTable(kQEVMsgTable); }
