#include "support/peers/StoreRoad.h"

#include "support/peers/RoadWire.h"

#include <algorithm>
#include <memory>

namespace StoreRoad_cpp {

using peers::roadwire::Replies;
using Product = peers::store_tables::Product;

constexpr std::uint8_t kCrystalTypes[] = {0, 1, 3};
constexpr std::uint8_t kCoinKind = 1;

bool PaidInCrystals(const Product& p) {
    return std::find(std::begin(kCrystalTypes), std::end(kCrystalTypes), p.type) != std::end(kCrystalTypes);
}

peers::ServerPeer::Reply Property32(std::uint16_t index, std::uint32_t value) {
    return {3, 0, wire::Writer().u16(index).u32(value).bytes()};
}

peers::ServerPeer::Reply Refused(std::uint16_t id, std::uint8_t result = 0) {
    return {14, 16, wire::Writer().u8(result).u16(id).bytes()};
}

}  // namespace StoreRoad_cpp

namespace peers {

std::uint8_t store::State::Bought(std::uint16_t id) const {
    for (const auto& [product, n] : bought)
        if (product == id) return n;
    return 0;
}

std::vector<ServerPeer::Reply> StoreRoad::OnBuy(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f) {
    using namespace StoreRoad_cpp;
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    const std::uint8_t count = r.u8();
    const std::uint8_t kind = r.u8();
    std::uint8_t rarity = 0;
    std::int32_t p0 = 0;
    std::int32_t p1 = 0;
    if (kind != 0) {
        rarity = r.u8();
        p0 = r.i32();
        p1 = r.i32();
    }
    if (r.failed() || r.remaining() != 0) {
        roadwire::Fault(s, f, "is not a product id, a count and a reward");
        return {Refused(id)};
    }
    const Product* p = store_tables::Find(id);
    if (!p) {
        roadwire::Fault(s, f, "asks for product " + std::to_string(id) + ", which is not sold");
        return {Refused(id)};
    }
    if (kind != p->kind || rarity != p->rarity || p0 != p->p0 || p1 != p->p1) {
        roadwire::Fault(s, f, "names a reward unlike product " + std::to_string(id) + "'s");
        return {Refused(id)};
    }
    if (count == 0 || (p->limit != 0 && s.Bought(id) + count > p->limit)) {
        roadwire::Fault(s, f, "asks for " + std::to_string(count) + " past the limit");
        return {Refused(id)};
    }
    if (s.refuseNext != 0) {
        const std::uint8_t forced = std::exchange(s.refuseNext, 0);
        return {Refused(id, forced)};
    }
    Replies out;
    const std::uint32_t unit = p->discount != 0 ? p->discount : p->price;
    const std::uint64_t cost = std::uint64_t{unit} * count;
    if (bags) {
        if (PaidInCrystals(*p)) {
            if (std::uint64_t{bags->freeGem} + bags->payGem < cost) return {Refused(id)};
            const auto free = static_cast<std::uint32_t>(std::min<std::uint64_t>(bags->freeGem, cost));
            bags->freeGem -= free;
            bags->payGem -= static_cast<std::uint32_t>(cost - free);
            out.push_back(Property32(6, bags->freeGem));
            out.push_back(Property32(7, bags->payGem));
        } else {
            if (bags->coins < cost) return {Refused(id)};
            bags->coins -= static_cast<std::uint32_t>(cost);
        }
        if (p->kind == kCoinKind)
            bags->coins += static_cast<std::uint32_t>(std::min<std::int64_t>(std::int64_t{p->p1} * count, UINT32_MAX));
        if (!PaidInCrystals(*p) || p->kind == kCoinKind) out.push_back(Property32(5, bags->coins));
    }
    auto held = std::find_if(s.bought.begin(), s.bought.end(), [id](const auto& e) { return e.first == id; });
    if (held == s.bought.end())
        s.bought.emplace_back(id, count);
    else
        held->second = static_cast<std::uint8_t>(held->second + count);
    s.purchases.emplace_back(id, count);
    wire::Writer w;
    w.u8(1).u16(id).u8(1).u8(p->kind);
    if (p->kind != 0) w.u8(p->rarity).i32(p->p0).i32(p->p1 * count);
    out.push_back({14, 16, w.bytes()});
    return out;
}

std::vector<ServerPeer::Reply> StoreRoad::OnTimers(State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    wire::Writer w;
    std::uint16_t n = 0;
    for (const store_tables::Product& p : store_tables::kProducts)
        n = static_cast<std::uint16_t>(n + (p.timed ? 1 : 0));
    w.u16(n);
    for (const store_tables::Product& p : store_tables::kProducts)
        if (p.timed) w.u16(p.id).u32(store_tables::kTimedSecs);
    return {{14, 17, w.bytes()}};
}

void StoreRoad::Install(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    game.on(14, 16, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnBuy(shared->state, nullptr, f);
    });
    game.on(14, 17, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnTimers(shared->state, f);
    });
}

void StoreRoad::Install(ServerPeer& game, BagRoad& bags) {
    Install(game);
    const std::shared_ptr<Shared> shared = shared_;
    bags.Handle(14, 16, [shared](BagRoad& road, BagRoad::Bags& held, const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        std::vector<ServerPeer::Reply> out = OnBuy(shared->state, &held, f);
        const bool bought =
            !out.empty() && out.back().sub == 16 && !out.back().payload.empty() && out.back().payload.front() == 1;
        std::string what = "a request cut short";
        if (f.payload.size() >= 3)
            what = "product " + std::to_string(f.payload[0] | f.payload[1] << 8) + " x" + std::to_string(f.payload[2]);
        road.Note(f, bought, what);
        return out;
    });
}

}  // namespace peers
