#include "support/peers/GachaRoad.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"
#include "support/peers/SampleEquipment.h"
#include "support/tables/SampleData.h"

#include <fmt/format.h>
#include <algorithm>
#include <optional>
#include <span>

namespace peers {

namespace GachaRoad_cpp {

using Reply = ServerPeer::Reply;
using roadwire::Replies;

// The draw's own generator: a linear congruence, so the peer's cards depend on its seed alone.
std::uint32_t Next(std::uint32_t& s, std::uint32_t mod) {
    s = s * 1664525u + 1013904223u;
    return mod ? (s >> 8) % mod : 0;
}

// A weight the machine can give: a card's own, or a rarity's that has cards.
bool Drawable(const GachaRoad::Machine& m, std::uint16_t key) {
    return key >= 7 || (key < m.cardsByRarity.size() && !m.cardsByRarity[key].empty());
}

Reply State14_0(const GachaRoad::Machine& m, std::uint8_t slot) {
    return {14, 0,
            wire::Writer()
                .u16(m.id)
                .u8(1)
                .u8(1)
                .u16(m.ticket)
                .u16(m.normalOrder)
                .u16(m.rareOrder)
                .u8(m.step)
                .u8(slot)
                .bytes()};
}

Reply Property32(std::uint16_t index, std::uint32_t value) {
    return {3, 0, wire::Writer().u16(index).u32(value).bytes()};
}
Reply Property16(std::uint16_t index, std::uint16_t value) {
    return {3, 0, wire::Writer().u16(index).u16(value).bytes()};
}

// The rookie ten draws left by the flags, as the client reads them (bit 1: none; else bits 2, 3 and 7 in turn).
int RookieLeft(std::uint8_t flags) {
    if (flags & 0x02) return 0;
    if (!(flags & 0x04)) return 3;
    if (!(flags & 0x08)) return 2;
    if (!(flags & 0x80)) return 1;
    return 0;
}
bool RookieMachine(const GachaRoad::Machine& m) { return m.hireKind == 0 && m.consume == 1; }

// What one draw asks for: the cards it gives, and what it costs in the machine's currency or in one ticket.
struct Price {
    int cards = 0;
    std::uint32_t amount = 0;
    int ticket = -1;  // 0, 1: the machine's normal or rare order tickets; 2 to 5: the shared ones
};

std::optional<Price> PriceOf(const gacha::State& s, const GachaRoad::Machine& m, std::uint8_t kind, std::string& why) {
    switch (kind) {
        case 0:
            if (m.steps.empty()) {
                why = fmt::format("machine {} has no steps", m.id);
                return std::nullopt;
            }
            return Price{m.steps[m.step % m.steps.size()].second, m.steps[m.step % m.steps.size()].first};
        case 1:
            // Today's friend draw is free while flag bit 0 is clear.
            if (m.consume == 2 && (s.flags & 0x01) == 0) return Price{1, 0};
            return Price{1, m.onePrice};
        case 10: {
            if (RookieMachine(m) && RookieLeft(s.flags) > 0)
                return Price{10, s.rookie[static_cast<std::size_t>(3 - RookieLeft(s.flags))]};
            const bool stepUp = m.step < m.tenTimesPrice.size() && m.tenTimesPrice[m.step] != 0;
            return Price{10, stepUp ? m.tenTimesPrice[m.step] : m.tenPrice};
        }
        default: return Price{1, 1, kind - 11};
    }
}

// Takes the price from the wallet and tells the client the new values; false (nothing taken) when it falls short.
bool Pay(gacha::State& s, GachaRoad::Machine& m, BagRoad::Bags& bags, const Price& p, Replies& out, std::string& why) {
    if (p.ticket >= 0) {
        std::uint16_t& held = p.ticket == 0   ? m.normalOrder
                              : p.ticket == 1 ? m.rareOrder
                                              : s.tickets[static_cast<std::size_t>(p.ticket - 2)];
        if (held == 0) {
            why = fmt::format("no ticket of kind {}", p.ticket + 11);
            return false;
        }
        --held;
        // The shared tickets' properties; the machine's own go out with its (14,0).
        static constexpr std::uint16_t kIndex[4] = {69, 70, 72, 73};
        if (p.ticket >= 2) out.push_back(Property16(kIndex[p.ticket - 2], held));
        why = fmt::format("1 ticket of kind {}", p.ticket + 11);
        return true;
    }
    const std::uint32_t crystals = bags.freeGem + bags.payGem;
    switch (m.consume) {
        case 1:
        case 4: {
            const std::uint32_t usable = m.consume == 1 ? crystals : bags.payGem;
            if (usable < p.amount) break;
            // Free crystals go first; paid ones only when the machine asks for them or the free ones run out.
            const std::uint32_t free = m.consume == 1 ? std::min(bags.freeGem, p.amount) : 0;
            bags.freeGem -= free;
            bags.payGem -= p.amount - free;
            out.push_back(Property32(6, bags.freeGem));
            out.push_back(Property32(7, bags.payGem));
            why = fmt::format("{} crystals", p.amount);
            return true;
        }
        case 2:
            if (bags.friendPoint < p.amount) break;
            bags.friendPoint -= p.amount;
            if (p.amount != 0) out.push_back(Property32(8, bags.friendPoint));
            why = p.amount ? fmt::format("{} friend points", p.amount) : "free";
            return true;
        case 3:
            if (bags.medal2 < p.amount) break;
            bags.medal2 -= p.amount;
            out.push_back({3, 0, wire::Writer().u16(9).u8(2).u32(bags.medal2).bytes()});
            why = fmt::format("{} medals", p.amount);
            return true;
        default: {
            if (m.consume <= 10000) break;
            // The machine's own tickets, the missing ones bought at its single price in crystals each.
            const std::uint32_t missing = p.amount > m.ticket ? p.amount - m.ticket : 0;
            const std::uint32_t cost = missing * m.onePrice;
            if (cost > crystals) break;
            m.ticket = static_cast<std::uint16_t>(m.ticket - (p.amount - missing));
            if (cost != 0) {
                const std::uint32_t free = std::min(bags.freeGem, cost);
                bags.freeGem -= free;
                bags.payGem -= cost - free;
                out.push_back(Property32(6, bags.freeGem));
                out.push_back(Property32(7, bags.payGem));
            }
            why = fmt::format("{} tickets and {} crystals", p.amount - missing, cost);
            return true;
        }
    }
    why = fmt::format("{} of currency {} asked, not held", p.amount, m.consume);
    return false;
}

// Puts one drawn card into its bag and answers it as a card added (5,8); false when the bag has no place.
template <class Card>
bool Place(LoginData::Bag<Card>& bag, Card card, std::uint8_t kind, Replies& out) {
    const auto [at, sn] = bagwire::FreePlace(bag);
    if (at.first == 0) return false;
    card.index = at.second;
    card.sn = sn;
    bag.orders[at.first - 1u].push_back(card);
    std::vector<std::uint8_t> record;
    if constexpr (std::is_same_v<Card, LoginData::CharCard>)
        record = bagwire::characterRecord(at.first, card);
    else
        record =
            kind == bagwire::kWeapon ? bagwire::weaponRecord(at.first, card) : bagwire::armorRecord(at.first, card);
    // (5,8) carries one byte more than the card record after its kind.
    out.push_back({5, 8, wire::Writer().u8(kind).u8(0).raw(std::span<const std::uint8_t>(record).subspan(1)).bytes()});
    return true;
}

bool Give(BagRoad::Bags& bags, std::uint8_t hireKind, std::uint16_t card, Replies& out) {
    switch (hireKind) {
        case 0: {
            LoginData::CharCard c{};
            c.cardId = card;
            c.level = 1;
            return Place(bags.characters, c, bagwire::kCharacter, out);
        }
        case 1: {
            LoginData::EquipCard c{};
            c.id = card;
            return Place(bags.weapons, c, bagwire::kWeapon, out);
        }
        default: {
            LoginData::EquipCard c{};
            c.id = card;
            return Place(bags.armor, c, bagwire::kArmor, out);
        }
    }
}

}  // namespace GachaRoad_cpp

GachaRoad::State GachaRoad::Sample(std::uint32_t serverTime) {
    namespace k = support::sample::gacha;
    const support::sample::TableFiles tables = support::sample::sampleTables(support::sample::kSmall);
    GData::ResetStore();
    for (const std::string_view name : {GConst::FILE_NAME_GACHA_DATA, GConst::FILE_NAME_GACHA_PROP_DATA,
                                        GConst::FILE_NAME_CHAR_DATA, GConst::FILE_NAME_EQUIP_DATA})
        LoadSampleTable(tables, name);
    State s;
    s.serverTime = serverTime;
    // Today's free friend draw unused; the rookie offer at its first draw.
    s.flags = 0x00;
    std::vector<std::uint16_t> ids(k::kOffered.begin(), k::kOffered.end());
    ids.push_back(k::kTutorial);
    for (const std::uint16_t id : ids) {
        const TGachaMachine t = GFunction::GetGachaMachine(id);
        Machine m;
        m.id = id;
        m.hireKind = t.HireKind;
        m.consume = t.ConsumeType;
        m.onePrice = t.OneGachaPrice;
        m.tenPrice = t.TenGachaPrice;
        for (std::size_t i = 0; i < m.tenTimesPrice.size() && i < t.TenTimesPrice.size(); ++i)
            m.tenTimesPrice[i] = t.TenTimesPrice[i];
        if (t.SaleType == 4)
            for (std::uint32_t step = 1; step <= t.StepNum; ++step) {
                const TGachaStep row = GFunction::GetGachaStep(std::uint32_t{id} * 100u + step);
                m.steps.emplace_back(row.Price, row.GachaNum);
            }
        for (const auto& [key, weight] : GFunction::GetGachaProb(id).ProbDic) m.weights.emplace_back(key, weight);
        for (const std::uint16_t card : t.CardAry) {
            // The card's rarity as its own table gives it, which the client's rate list shows too.
            const std::uint8_t rarity = GFunction::GetCardRare(card, static_cast<EHireKind>(t.HireKind));
            if (rarity >= 1 && rarity <= 6) m.cardsByRarity[rarity].push_back(card);
        }
        if (id == k::kTicket) m.ticket = 4;
        if (id == k::kTutorial) {
            m.onePrice = 0;
            s.unlisted.push_back(std::move(m));
            continue;
        }
        s.machines.push_back(std::move(m));
    }
    GData::ResetStore();
    // Character 2 is rarity 5 and, in the sample collection, not yet the player's.
    s.tenLead = {2};
    s.tenExtras = {{1, 0, 0, 500}, {8, 1, 1, 1}};
    s.bagPrizes = {{6, 1, 1, 2}, {1, 0, 0, 300}};
    return s;
}

std::vector<std::uint16_t> GachaRoad::Draw(State& s, const Machine& m, int n) {
    std::int64_t total = 0;
    for (const auto& [key, w] : m.weights)
        if (GachaRoad_cpp::Drawable(m, key)) total += std::max(w, 0);
    std::vector<std::uint16_t> out;
    for (int i = 0; i < n && total > 0; ++i) {
        auto roll = static_cast<std::int64_t>(GachaRoad_cpp::Next(s.seed, static_cast<std::uint32_t>(total)));
        for (const auto& [key, w] : m.weights) {
            if (!GachaRoad_cpp::Drawable(m, key) || (roll -= std::max(w, 0)) >= 0) continue;
            if (key >= 7) {
                out.push_back(key);
            } else {
                const auto& pool = m.cardsByRarity[key];
                out.push_back(pool[GachaRoad_cpp::Next(s.seed, static_cast<std::uint32_t>(pool.size()))]);
            }
            break;
        }
    }
    return out;
}

std::vector<ServerPeer::Reply> GachaRoad::OnDraw(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f,
                                                 std::string& what) {
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    const std::uint8_t kind = r.u8();
    if (r.failed() || r.remaining() != 0) {
        what = fmt::format("(14,2) carried {} bytes, expected 3", f.payload.size());
        s.faults.push_back(what);
        return {};
    }
    const auto byId = [id](const Machine& x) { return x.id == id; };
    const auto listed = std::find_if(s.machines.begin(), s.machines.end(), byId);
    const auto unlisted = std::find_if(s.unlisted.begin(), s.unlisted.end(), byId);
    Machine* m = listed != s.machines.end() ? &*listed : unlisted != s.unlisted.end() ? &*unlisted : nullptr;
    const bool knownKind = kind == 0 || kind == 1 || (kind >= 10 && kind <= 16);
    if (!m || !knownKind) {
        what = fmt::format("(14,2) asked machine {} kind {}", id, kind);
        s.faults.push_back(what);
        return {};
    }
    s.draws.emplace_back(id, kind);
    const auto refuse = [&](std::uint8_t result, std::string why) {
        what = fmt::format("machine {} kind {} refused ({}): {}", id, kind, result, why);
        return GachaRoad_cpp::Replies{{14, 2, wire::Writer().u8(result).bytes()}};
    };
    if (s.refuseNext != 0) {
        const std::uint8_t result = s.refuseNext;
        s.refuseNext = 0;
        return refuse(result, "scripted");
    }
    std::string why;
    const std::optional<GachaRoad_cpp::Price> price = GachaRoad_cpp::PriceOf(s, *m, kind, why);
    if (!price) return refuse(1, why);
    const int n = s.nothingNext ? 0 : price->cards;
    s.nothingNext = false;
    std::vector<std::uint16_t> cards = Draw(s, *m, n);
    const bool ten = kind == 10 && !cards.empty();
    if (ten)
        for (std::size_t i = 0; i < s.tenLead.size() && i < cards.size(); ++i) cards[i] = s.tenLead[i];
    // The costs and the cards go first, then the machine's state and the draw's answer, so that the page the
    // answer redraws already shows the new counters and the bag holds the cards it lists.
    GachaRoad_cpp::Replies out;
    std::string paid = "nothing charged";
    if (bags) {
        BagRoad::Bags before = *bags;
        const Machine machineBefore = *m;
        const auto ticketsBefore = s.tickets;
        if (!GachaRoad_cpp::Pay(s, *m, *bags, *price, out, paid)) return refuse(1, paid);
        for (const std::uint16_t c : cards)
            if (!GachaRoad_cpp::Give(*bags, m->hireKind, c, out)) {
                *bags = std::move(before);
                *m = machineBefore;
                s.tickets = ticketsBefore;
                return refuse(1, fmt::format("no place for card {} in bag kind {}", c, m->hireKind + 1));
            }
    }
    // A free friend draw is today's only one; a rookie ten moves the rookie offer on.
    if (kind == 1 && m->consume == 2) s.flags |= 0x01;
    if (kind == 10 && GachaRoad_cpp::RookieMachine(*m) && GachaRoad_cpp::RookieLeft(s.flags) > 0)
        s.flags |= GachaRoad_cpp::RookieLeft(s.flags) == 3   ? 0x04
                   : GachaRoad_cpp::RookieLeft(s.flags) == 2 ? 0x08
                                                             : 0x80;
    ++m->step;
    // The answer names what the cards are (the machine's hire kind), not how they were drawn.
    wire::Writer w;
    w.u8(0).u8(m->hireKind).u8(static_cast<std::uint8_t>(cards.size()));
    for (const std::uint16_t c : cards) w.u16(c);
    if (ten && !s.tenExtras.empty()) {
        w.u8(2).u8(static_cast<std::uint8_t>(s.tenExtras.size()));
        for (const State::Reward& r : s.tenExtras) w.u8(r.kind).u8(r.rarity).i32(r.p0).i32(r.p1);
        // A lucky bag among the extras is announced opened before the answer that lists it.
        for (const State::Reward& bag : s.tenExtras) {
            if (bag.kind != 8) continue;
            wire::Writer opened;
            opened.u8(1).u16(static_cast<std::uint16_t>(bag.p0)).u8(static_cast<std::uint8_t>(s.bagPrizes.size()));
            for (const State::Reward& r : s.bagPrizes) opened.u8(r.kind).u8(r.rarity).i32(r.p0).i32(r.p1);
            out.push_back({3, 5, opened.bytes()});
        }
    } else {
        w.u8(1);
    }
    // An unlisted machine has no place in the client's list to update.
    if (listed != s.machines.end())
        out.push_back(GachaRoad_cpp::State14_0(*m, static_cast<std::uint8_t>(1 + (listed - s.machines.begin()))));
    out.push_back({14, 2, w.bytes()});
    what =
        fmt::format("machine {} kind {}: {}, {} cards into bag kind {}", id, kind, paid, cards.size(), m->hireKind + 1);
    return out;
}

void GachaRoad::Install(ServerPeer& game) { InstallWith(game, nullptr); }

void GachaRoad::Install(ServerPeer& game, BagRoad& bags) { InstallWith(game, &bags); }

void GachaRoad::InstallWith(ServerPeer& game, BagRoad* bagRoad) {
    const std::shared_ptr<Shared> shared = shared_;
    game.on(14, 1, [shared](const wire::ClientFrame& f) -> GachaRoad_cpp::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!f.payload.empty()) {
            s.faults.push_back("(14,1) carried " + std::to_string(f.payload.size()) + " bytes");
            return {};
        }
        GachaRoad_cpp::Replies out;
        if (!s.statesSent) {
            s.statesSent = true;
            std::uint8_t slot = 1;
            for (const Machine& m : s.machines) out.push_back(GachaRoad_cpp::State14_0(m, slot++));
        }
        out.push_back({14, 1,
                       wire::Writer()
                           .u32(s.serverTime)
                           .u8(s.flags)
                           .u16(s.rookie[0])
                           .u16(s.rookie[1])
                           .u16(s.rookie[2])
                           .u32(s.rookieSecs)
                           .bytes()});
        return out;
    });
    if (!bagRoad) {
        game.on(14, 2, [shared](const wire::ClientFrame& f) -> GachaRoad_cpp::Replies {
            std::lock_guard lock(shared->mutex);
            std::string what;
            return OnDraw(shared->state, nullptr, f, what);
        });
        return;
    }
    bagRoad->Handle(14, 2, [shared](BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        std::string what;
        GachaRoad_cpp::Replies out = OnDraw(shared->state, &bags, f, what);
        const bool drawn = !out.empty() && out.back().main == 14 && out.back().sub == 2 &&
                           !out.back().payload.empty() && out.back().payload.front() == 0;
        road.Note(f, drawn, what);
        return out;
    });
}

}  // namespace peers
