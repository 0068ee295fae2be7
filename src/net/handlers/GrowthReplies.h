#pragma once

#include "data/TEquipGrowth.h"
#include "data/TEquipReplies.h"

class PacketData;

// The readers of the equipment growth replies (net/handlers/QEVProtocol_Growth.cpp), for the handlers and the
// roads that read a peer's answer as the client does, and their writers: each applies a reply read to the bags
// (and the missions it counts for) whether or not its page shows, and says what it did for the page to play.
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

TEqEnhanceOutcome ApplyEqEnhance(const TEqEnhanceReply& reply);
// The weapon the card replaced is the forging page's chosen base, whatever the reply's place held before.
TEqForgeOutcome ApplyEqForg(const TEqForgeReply& reply);
// An empty socket takes the bead at once; an occupied one keeps its bead until the player confirms (5,27).
TDecorationOutcome ApplyDecoration(const TDecorationReply& reply);
// Result 0 writes the confirmed bead, 1 declines it; every other result changes nothing.
TDecorationConfirmOutcome ApplyDecorationConfirm(const TDecorationConfirm& reply);
// The new attack order follows only when the weapon at that place has that id.
TReorderOutcome ApplyReorder(const TReorderReply& reply);

}  // namespace GrowthReplies
