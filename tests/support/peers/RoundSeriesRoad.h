#pragma once

#include "support/peers/BattleRoad.h"

#include <cstdint>
#include <mutex>
#include <vector>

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

    // Before Install: this server keeps the player's action points, starting from `now` of at most `max`. Each
    // start of the first story stage it accepts costs the stage's energy, told by a property update (3,0) before
    // its answer; a start the points do not cover is refused for want of them (result 6). The refill (14,14) of
    // product 7 at its price adds the maximum, told the same way before its answer.
    void KeepActionPoints(std::uint16_t now, std::uint16_t max);
    // Before Install: the nth battle start (from 1) meets monsters of this level, the later ones the road's own.
    void StrongBattle(int nth, std::uint8_t level);
    // Registers its answers with the battle road, before that road is installed; the road must outlive its use.
    void Install(BattleRoad& battles);
    // The refills sold and the action points this server holds for the player.
    int RefillsSold() const;
    std::uint16_t ActionPoints() const;
    // Answers the clear (7,9) of story stage 1 with the stage cleared but its all-clear bit unset (items of it are
    // left to collect), replacing the stage-start road's answer: the stage stays the current one, open (state 1),
    // which a series needs, since a story stage all cleared is no longer the current one and cannot be repeated.
    // The sample free stage's clear is answered with the state of a cleared free stage, which keeps it repeatable. The
    // clears of other stages get the answer of the given road when it has one, else the all-clear.
    static void KeepStageOpen(ServerPeer& game, const BattleRoad* others = nullptr);

private:
    std::vector<ServerPeer::Reply> OnStageStart(BattleRoad& battles, const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnBattleStart(BattleRoad& battles, const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnPurchase(const wire::ClientFrame& frame);

    mutable std::mutex mutex_;
    bool keepAp_ = false;
    std::uint16_t ap_ = 0;
    std::uint16_t maxAp_ = 0;
    int refills_ = 0;
    int strongNth_ = 0;
    std::uint8_t strongLevel_ = 0;
    int battleStarts_ = 0;
};

}  // namespace peers
