#pragma once

#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The game server's side of a map stage with events, joined to a battle road: the map stage's start (7,6) carries
// the board's events (a reward box, a monster, a chance and a choice unless told otherwise), a carried item's use
// (7,7) is accepted or refused, the clear (7,9) is read by this server's own codec and checked against the stage and
// serial it started, the duel request (8,12) is taken and answered as this server answers (8,12) (the search times,
// none), and the supplies' refill (14,14) of product 1 is sold; other products stay the battle road's.
namespace peers {

// One board event as (7,6) lists it: the cell, then the event's type and fields.
struct MapEvent {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::vector<std::uint8_t> body;
};

// An item (kind, rarity, two values) as the events carry it.
struct MapEventItem {
    std::uint8_t kind = 1;
    std::uint8_t rarity = 0;
    std::int32_t value1 = 1;
    std::int32_t value2 = 1;
};

namespace mapevents {
MapEvent RewardBox(std::uint8_t x, std::uint8_t y, std::uint8_t look, MapEventItem item);
MapEvent Monster(std::uint8_t x, std::uint8_t y, std::uint16_t charID, std::uint8_t npcType, std::uint16_t battleID,
                 std::uint8_t moveRange);
MapEvent Chance(std::uint8_t x, std::uint8_t y, std::uint16_t chance, std::uint8_t kind, MapEventItem item);
MapEvent Choice(std::uint8_t x, std::uint8_t y, std::uint16_t choice, std::array<MapEventItem, 2> options);
// The sample map stage's events: a box at (2,0), a chance at (3,3), a choice at (4,4) and a hidden monster of
// battle 2 at (5,4), all on the way to the goal; none on the NPC, the chest, the component or the goal.
std::vector<MapEvent> SampleEvents();
}  // namespace mapevents

// The clear (7,9) as the client writes it: stage and serial, then the gathered items by cell, the event items by
// event number (from 1) and the members' items by cell and member (from 1), each group behind a u8 count.
struct MapStageClear {
    std::uint32_t stage = 0;
    std::uint32_t serial = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> picked;
    std::vector<std::uint16_t> events;
    std::vector<std::array<std::uint8_t, 3>> members;
    bool operator==(const MapStageClear&) const = default;
};
// None when the payload is cut short or longer than its groups.
std::optional<MapStageClear> readMapStageClear(std::span<const std::uint8_t> payload);

class MapEventRoad {
public:
    // Registers the answers on the battle road (before its Install), which must outlive this road's use.
    MapEventRoad(BattleRoad& battles, std::vector<MapEvent> events = mapevents::SampleEvents(),
                 std::int32_t mapStage = support::sample::SampleMapStage::kStage);

    // The next item uses are refused (result 1) while set.
    void RefuseItemUse(bool refuse);
    // The refills sold (14,14, product 1), the clears taken (also refused ones), whether each was accepted, the
    // item uses and duel requests as they arrived.
    int RefillsSold() const;
    std::vector<std::pair<MapStageClear, bool>> Clears() const;
    std::vector<std::vector<std::uint8_t>> ItemUses() const;
    std::vector<std::vector<std::uint8_t>> DuelRequests() const;
    // The serial of the last map stage started; none before one.
    std::optional<std::uint32_t> StageSerial() const;

private:
    std::vector<ServerPeer::Reply> OnStageStart(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnUseItem(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnStageClear(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnDuel(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnPurchase(const wire::ClientFrame& frame);

    BattleRoad& battles_;
    std::vector<MapEvent> events_;
    std::int32_t mapStage_;
    mutable std::mutex mutex_;
    bool refuseItems_ = false;
    int refills_ = 0;
    std::optional<std::uint32_t> serial_;
    std::vector<std::pair<MapStageClear, bool>> clears_;
    std::vector<std::vector<std::uint8_t>> itemUses_;
    std::vector<std::vector<std::uint8_t>> duels_;
};

}  // namespace peers
