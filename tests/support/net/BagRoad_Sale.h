#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

// The game server's side of the bag's sale (5,31) and search-team staffing (8,13), on a small model of one player's
// bags. Each function takes a request's payload as it arrived and the model, checks it byte for byte, changes the
// model when the request stands and returns the frames to send back, in order. The bag peer registers them for
// (5,31) and (8,13); they know nothing of sockets and are tested on their own.
//
// Sale: every entry must be owned with the id the request names, not locked, not worn or in a team, and named
// once; an item's count must be 1 to the number held. Any fault refuses the whole sale with (5,31) 1 and changes
// nothing. A sale that stands removes each card with (5,6) [kind 1-3, bag order, bag position, u16 id], each whole
// stack with (5,13) [bag order, bag position, u16 id] and each part of a stack with (5,14) [bag order, bag position,
// the item record with its new count], then answers (5,31) 0 with four u32 sums. The sums are this peer's prices:
// coins (cardPrice a card, itemPrice an item sold), the count of entries sold, 0, and the number of units sold.
//
// Search team: team number 1 to searchTeams, five members of (bag order, bag position, u16 id) or three zeros; the
// members must be owned characters with those ids, none twice. It stands: (8,13) [team, 0] and the team is kept;
// else (8,13) [team, 1].
namespace peers::bag_sale {

struct OwnedCard {
    std::int32_t index = -1;  // bag order * 1000 + bag position
    std::uint16_t id = 0;
    bool locked = false;
    bool inUse = false;  // worn by a card, or a member of a team
};

struct OwnedItem {
    std::int32_t index = -1;
    std::uint16_t id = 0;
    std::uint16_t count = 0;
    std::uint32_t sn = 0;
};

struct BagModel {
    std::vector<OwnedCard> characters;
    std::vector<OwnedCard> weapons;
    std::vector<OwnedCard> armour;
    std::vector<OwnedItem> items;  // other items and beads alike
    std::uint32_t cardPrice = 100;
    std::uint32_t itemPrice = 10;
    std::int32_t searchTeams = 3;
    // Accepted search teams by number (from 1): the members' card indexes, -1 for an empty slot.
    std::map<std::int32_t, std::array<std::int32_t, 5>> searchTeamMembers;
};

struct Answer {
    std::uint8_t main = 0;
    std::uint8_t sub = 0;
    std::vector<std::uint8_t> payload;
    bool operator==(const Answer&) const = default;
};

std::vector<Answer> AnswerSale(std::span<const std::uint8_t> request, BagModel& bag);
std::vector<Answer> AnswerSearchTeam(std::span<const std::uint8_t> request, BagModel& bag);

}  // namespace peers::bag_sale
