/*
 * Answers game-master requests, main kind 99, for accounts allowed to send them. Install routes
 * the listed sub-kinds to Answer, which checks the account, records the request as refused or
 * served, and then either handles it from this road's own state or passes it to the attached bag
 * road. The bag road runs OnPurse, OnCard and OnItems on the player's bags. Story progress takes a
 * longer path: Answer stores it per account without a reply, and Apply later copies it into login
 * data.
 */
#include "support/peers/GmRoad.h"

#include "support/net/BagRoad.h"
#include "support/net/LoginRoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace peers {

namespace GmRoad_cpp {

using Reply = ServerPeer::Reply;

// The properties that the client's (3,0) reads as four bytes: the only ones this road keeps.
bool FourBytes(std::uint16_t id) { return id == 3 || (id >= 5 && id <= 8) || id == 18 || id == 47; }

// (99,3) of the coins or free crystals: ushort id, int value; the bag road's sums.
std::vector<Reply> OnPurse(BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    const std::int32_t value = r.i32();
    // Checked before anything is written, so a short, overlong or negative request leaves the
    // purse as it was.
    if (r.failed() || r.remaining() != 0 || value < 0) {
        road.Note(f, false,
                  fmt::format("property {}: {} bytes are no ushort and non-negative int", id, f.payload.size()));
        return {};
    }
    (id == 5 ? bags.coins : bags.freeGem) = static_cast<std::uint32_t>(value);
    road.Note(f, true, fmt::format("property {} set to {}", id, value));
    return {{3, 0, GmRoad::IntProperty(id, value)}};
}

// (99,5): ushort card id, byte level, byte rank; a new character card at the bag's first free place.
std::vector<Reply> OnCard(BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    LoginData::CharCard card{};
    card.cardId = r.u16();
    card.level = r.u8();
    card.rank = r.u8();
    // Rank 0 is accepted, while card id 0 and level 0 are refused.
    if (r.failed() || r.remaining() != 0 || card.cardId == 0 || card.level == 0) {
        road.Note(f, false, fmt::format("{} bytes are no card, level and rank", f.payload.size()));
        return {};
    }
    const auto [at, sn] = bagwire::FreePlace(bags.characters);
    // Places count from 1, so 0 is free to mean a full bag. A place of {1, 5} puts the card into
    // orders[0] with index 5.
    if (at.first == 0) {
        road.Note(f, false, fmt::format("card {}: the character bag has no place", card.cardId));
        return {};
    }
    card.index = at.second;
    card.sn = sn;
    bags.characters.orders[at.first - 1u].push_back(card);
    const std::vector<std::uint8_t> record = bagwire::characterRecord(at.first, card);
    road.Note(
        f, true,
        fmt::format("card {} level {} rank {} at {}/{}", card.cardId, card.level, card.rank, at.first, at.second));
    // (5,8) carries one byte more than the card record after its kind.
    return {
        {5, 8,
         wire::Writer().u8(bagwire::kCharacter).u8(0).raw(std::span<const std::uint8_t>(record).subspan(1)).bytes()}};
}

// (99,6): ushort item id, ushort count; added to a held stack (up to its 65535) or as a new stack.
std::vector<Reply> OnItems(BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    const std::uint16_t count = r.u16();
    if (r.failed() || r.remaining() != 0 || id == 0 || count == 0) {
        road.Note(f, false, fmt::format("{} bytes are no item and count", f.payload.size()));
        return {};
    }
    const std::optional<Reply> given = bagwire::giveItem(bags.items, id, count);
    if (!given) {
        road.Note(f, false, fmt::format("item {}: the item bag has no place", id));
        return {};
    }
    road.Note(f, true, fmt::format("item {} x{}: {} held", id, count, bagwire::heldItems(bags.items, id)));
    return {*given};
}

}  // namespace GmRoad_cpp

GmRoad::State GmRoad::Sample() {
    // With a bag road attached these two amounts are not consulted, since Answer sends properties
    // 5 and 6 there.
    State s;
    s.gameMasters = {u"gm"};
    s.intProperties = {{5, 5000}, {6, 1000}};
    return s;
}

// Six bytes, the id and then a four-byte value, so it suits only properties that FourBytes
// accepts.
std::vector<std::uint8_t> GmRoad::IntProperty(std::uint16_t id, std::int32_t value) {
    return wire::Writer().u16(id).i32(value).bytes();
}

void GmRoad::Apply(const std::u16string& account, LoginData& data) const {
    std::lock_guard lock(shared_->mutex);
    const auto it = shared_->state.story.find(account);
    // An account with no stored story keeps the stage and state already in its login data.
    if (it == shared_->state.story.end()) return;
    data.nowStoryStage = it->second.first;
    data.nowStoryStat = it->second.second;
}

std::vector<ServerPeer::Reply> GmRoad::Answer(const std::u16string& account, const wire::ClientFrame& f) {
    bool throughBags = false;
    {
        std::lock_guard lock(shared_->mutex);
        State& s = shared_->state;
        if (!s.everyAccount && !s.gameMasters.contains(account)) {
            s.refused.push_back({account, f.sub, f.payload});
            return {};
        }
        // Recorded before the payload is read, so served also holds malformed requests and
        // sub-kinds that get no answer.
        s.served.push_back({account, f.sub, f.payload});
        wire::Reader r(f.payload);
        switch (f.sub) {
            case 3: {
                const std::uint16_t id = r.u16();
                // OnPurse treats every id except 5 as free crystals, so it depends on this test
                // letting only 5 and 6 through.
                if (bags_ && (id == 5 || id == 6)) {
                    throughBags = true;
                    break;
                }
                const auto it = s.intProperties.find(id);
                // A property missing from the map is ignored without a fault. With the sample
                // state and no bag road, id 5 with value 7000 replaces 5000 and is echoed in
                // (3,0), while id 18 gets nothing.
                if (it == s.intProperties.end()) return {};
                const std::int32_t value = r.i32();
                if (r.failed() || r.remaining() != 0 || !GmRoad_cpp::FourBytes(id) || value < 0) {
                    s.faults.push_back(
                        fmt::format("(99,3) for property {}: not one ushort and one non-negative int", id));
                    return {};
                }
                it->second = value;
                return {{3, 0, IntProperty(id, value)}};
            }
            case 5:
            // Cards and items have nowhere to go without a bag road, so the request is then served
            // with no answer.
            case 6: throughBags = bags_ != nullptr; break;
            case 20: {
                const std::int32_t stage = r.i32();
                const std::uint8_t state = r.u8();
                if (r.failed() || r.remaining() != 0) {
                    s.faults.push_back(fmt::format("(99,20): {} bytes are no int and byte", f.payload.size()));
                } else if (stage >= 1 && stage <= 9999) {
                    // The range check makes the cast to 16 bits lossless. A well-formed stage
                    // outside it, such as 0 or 10000, is dropped without a fault.
                    s.story[account] = {static_cast<std::uint16_t>(stage), state};
                }
                return {};
            }
            default: return {};
        }
    }
    // Outside this road's lock: the bag road takes its own.
    return throughBags ? bags_->On(account, f) : std::vector<ServerPeer::Reply>{};
}

void GmRoad::Attach(BagRoad& bags) {
    bags_ = &bags;
    // Registered after the bag road's Install, so that it does not answer them on the peer past the check.
    bags.Handle(99, 3, GmRoad_cpp::OnPurse);
    bags.Handle(99, 5, GmRoad_cpp::OnCard);
    bags.Handle(99, 6, GmRoad_cpp::OnItems);
}

void GmRoad::Install(ServerPeer& game, LoginRoad& login, BagRoad* bags) {
    // Done before the handlers below are registered, so the first request they pass to Answer
    // already finds the bag road.
    if (bags) Attach(*bags);
    // The sub-kinds of main 99 the debug tools send.
    constexpr std::uint8_t kSubs[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 14, 20, 21, 22, 24, 26, 27, 30, 33, 35, 36, 37};
    for (std::uint8_t sub : kSubs) {
        // The handler keeps this road's pointer and a reference to login, so both must outlive the
        // peer's use of it.
        game.on(99, sub, [this, &login](const wire::ClientFrame& f) { return Answer(login.AccountOf(f), f); });
    }
}

}  // namespace peers
