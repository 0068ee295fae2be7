#include "support/peers/GachaRoad.h"

#include "support/net/WireCodec.h"
#include "support/tables/SampleData.h"

#include <algorithm>

namespace peers {

namespace GachaRoad_cpp {

using Replies = std::vector<ServerPeer::Reply>;

// The draw's own generator: a linear congruence, so the peer's cards depend on its seed alone.
std::uint32_t Next(std::uint32_t& s, std::uint32_t mod) {
    s = s * 1664525u + 1013904223u;
    return mod ? (s >> 8) % mod : 0;
}

}  // namespace GachaRoad_cpp

GachaRoad::State GachaRoad::Now() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state;
}

GachaRoad::State GachaRoad::Sample(std::uint32_t serverTime) {
    namespace k = support::sample::gacha;
    State s;
    s.serverTime = serverTime;
    // Today's free friend draw unused; the rookie offer at its first draw.
    s.flags = 0x00;
    for (const std::uint16_t id : k::kOffered) {
        Machine m;
        m.id = id;
        m.weights = {{5, 30000}, {4, 100000}, {3, 860000}};
        // The sample's cards are 1 to 6, rarity by the card id's place in the sample (1 and 2 rarity 5, then 4, 3).
        for (std::uint16_t c = 1; c <= 6; ++c) {
            const std::uint16_t card = id == k::kMedal ? static_cast<std::uint16_t>(support::sample::armourId(c)) : c;
            m.cardsByRarity[c <= 2 ? 5 : c <= 4 ? 4 : 3].push_back(card);
        }
        if (id == k::kMedal) m.weights.push_back({m.cardsByRarity[5].front(), 10000});
        if (id == k::kTicket) m.ticket = 4;
        if (id == k::kWeapon) m.hireKind = 1;
        if (id == k::kMedal) m.hireKind = 2;
        s.machines.push_back(std::move(m));
    }
    // Character 2 is rarity 5 and, in the sample collection, not yet the player's.
    s.tenLead = {2};
    s.tenExtras = {{2, 0, 0, 500}, {8, 1, 1, 1}};
    s.bagPrizes = {{6, 1, 1, 2}, {2, 0, 0, 300}};
    return s;
}

std::vector<std::uint16_t> GachaRoad::Draw(State& s, const Machine& m, int n) {
    std::int64_t total = 0;
    for (const auto& [key, w] : m.weights) total += std::max(w, 0);
    std::vector<std::uint16_t> out;
    for (int i = 0; i < n && total > 0; ++i) {
        auto roll = static_cast<std::int64_t>(GachaRoad_cpp::Next(s.seed, static_cast<std::uint32_t>(total)));
        for (const auto& [key, w] : m.weights) {
            if ((roll -= std::max(w, 0)) >= 0) continue;
            if (key >= 7) {
                out.push_back(key);
            } else {
                const auto& pool = m.cardsByRarity[key];
                if (!pool.empty())
                    out.push_back(pool[GachaRoad_cpp::Next(s.seed, static_cast<std::uint32_t>(pool.size()))]);
            }
            break;
        }
    }
    return out;
}

void GachaRoad::Install(ServerPeer& game) {
    using namespace GachaRoad_cpp;
    const std::shared_ptr<Shared> shared = shared_;
    game.on(14, 1, [shared](const wire::ClientFrame& f) -> Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!f.payload.empty()) {
            s.faults.push_back("(14,1) carried " + std::to_string(f.payload.size()) + " bytes");
            return {};
        }
        Replies out;
        if (!s.statesSent) {
            s.statesSent = true;
            std::uint8_t slot = 1;
            for (const Machine& m : s.machines)
                out.push_back(
                    {14, 0,
                     wire::Writer().u16(m.id).u8(1).u8(1).u16(m.ticket).u16(0).u16(0).u8(m.step).u8(slot++).bytes()});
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
    game.on(14, 2, [shared](const wire::ClientFrame& f) -> Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        wire::Reader r(f.payload);
        const std::uint16_t id = r.u16();
        const std::uint8_t kind = r.u8();
        if (r.failed() || r.remaining() != 0) {
            s.faults.push_back("(14,2) carried " + std::to_string(f.payload.size()) + " bytes, expected 3");
            return {};
        }
        const auto m =
            std::find_if(s.machines.begin(), s.machines.end(), [id](const Machine& x) { return x.id == id; });
        const bool knownKind = kind == 0 || kind == 1 || (kind >= 10 && kind <= 16);
        if (m == s.machines.end() || !knownKind) {
            s.faults.push_back("(14,2) asked machine " + std::to_string(id) + " kind " + std::to_string(kind));
            return {};
        }
        s.draws.emplace_back(id, kind);
        if (s.refuseNext != 0) {
            const std::uint8_t result = s.refuseNext;
            s.refuseNext = 0;
            return {{14, 2, wire::Writer().u8(result).bytes()}};
        }
        const int n = s.nothingNext ? 0 : kind == 10 ? 10 : kind == 0 ? 3 : 1;
        s.nothingNext = false;
        // A free friend draw is today's only one.
        if (kind == 1 && id == support::sample::gacha::kFriend) s.flags |= 0x01;
        if (kind == 10 && (s.flags & 0x02) == 0)
            s.flags |= (s.flags & 0x04) == 0 ? 0x04 : (s.flags & 0x08) == 0 ? 0x08 : 0x80;
        ++m->step;
        std::vector<std::uint16_t> cards = Draw(s, *m, n);
        const bool ten = kind == 10 && !cards.empty();
        if (ten)
            for (std::size_t i = 0; i < s.tenLead.size() && i < cards.size(); ++i) cards[i] = s.tenLead[i];
        wire::Writer w;
        w.u8(0).u8(m->hireKind).u8(static_cast<std::uint8_t>(cards.size()));
        for (const std::uint16_t c : cards) w.u16(c);
        Replies out;
        if (ten && !s.tenExtras.empty()) {
            w.u8(2).u8(static_cast<std::uint8_t>(s.tenExtras.size()));
            for (const State::Reward& r : s.tenExtras) w.u8(r.kind).u8(r.rarity).i32(r.p0).i32(r.p1);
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
        out.push_back({14, 0,
                       wire::Writer()
                           .u16(m->id)
                           .u8(1)
                           .u8(1)
                           .u16(m->ticket)
                           .u16(0)
                           .u16(0)
                           .u8(m->step)
                           .u8(static_cast<std::uint8_t>(1 + (m - s.machines.begin())))
                           .bytes()});
        out.push_back({14, 2, w.bytes()});
        return out;
    });
}

}  // namespace peers
