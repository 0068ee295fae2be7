#pragma once

#include "support/peers/BattleRoad.h"

#include <cstdint>

// The game server's side of a round series for a local run, on top of the battle road: the prices (14,13) asked for
// all products at once name both the action-point refill (product 7) and the continue (product 12), which a series
// needs before its first round; a single product is priced as the battle road prices it. The round's serial (7,4),
// its stage starts (7,6), the battles and their reports (7,10), (7,11) and the partner (15,25) between rounds are
// the stage-start and battle roads' answers.
namespace peers {

class RoundSeriesRoad {
public:
    // The refill's price in crystals.
    static constexpr std::uint32_t kApPrice = 10;

    // Registers its answers with the battle road, before that road is installed.
    void Install(BattleRoad& battles);
    // Answers the clear (7,9) of story stage 1 with the stage cleared but its all-clear bit unset (items of it are
    // left to collect), replacing the stage-start road's answer: the stage stays the current one, open (state 1),
    // which a series needs, since a story stage all cleared is no longer the current one and cannot be repeated.
    // The clears of other stages get the answer of the given road when it has one, else the all-clear.
    static void KeepStageOpen(ServerPeer& game, const BattleRoad* others = nullptr);
};

}  // namespace peers
