#pragma once

#include "data/TEquipReplies.h"

class PacketData;

// The readers of the equipment growth replies (net/handlers/QEVProtocol_Growth.cpp), for the handlers and the
// roads that read a peer's answer as the client does.
namespace GrowthReplies {

// (5,22): byte result; result 1 the kind, the bag place, the id and the new level.
TEqEnhanceReply ReadEqEnhance(PacketData& pd);
// (5,25): byte result; result 1 the bag place and one weapon card.
TEqForgeReply ReadEqForge(PacketData& pd);
// (5,24): byte result; result 1 the decoration (kind, bag place, id, socket 1 or 2, bead and its two values).
TDecorationReply ReadDecoration(PacketData& pd);
// (5,27): byte result; result 0 the decoration.
TDecorationConfirm ReadDecorationConfirm(PacketData& pd);
// (5,26): byte result; result 1 the bag place and weapon id, then the new order.
TReorderReply ReadReorder(PacketData& pd);

}  // namespace GrowthReplies
