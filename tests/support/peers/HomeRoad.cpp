/*
 * Registers the answers of the home's set-up and of the interaction room on a ServerPeer or a
 * BattleRoad; both Install forms wrap their target in an On callback, so the same two private
 * installers serve both. Set-up requests wrapped by `checked` are counted or faulted under the
 * mutex of checks_ before they are answered. The room's answers work on the shared state_: a
 * purchase raises `bought`, which AnswerStart adds to the allowance. RegisterProducts hands that
 * same purchase to a store's product list.
 */
#include "support/peers/HomeRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RoadWire.h"
#include "support/peers/StoreRoad.h"

#include <string>
#include <utility>
#include <vector>

namespace peers {

using roadwire::Replies;

// With an allowance of 3 and one bought, the fourth start raises used to 4 and the fifth is
// refused with nothing changed. The new count goes out ahead of the result.
Replies HomeRoad::AnswerStart(Interactions& s, const wire::ClientFrame&) {
    if (s.used >= s.allowance + s.bought) return Replies{{2, 16, wire::Writer().u8(1).bytes()}};
    ++s.used;
    return Replies{{3, 0, wire::Writer().u16(21).u16(s.used).bytes()}, {2, 16, wire::Writer().u8(0).bytes()}};
}

Replies HomeRoad::AnswerEnd(Interactions& s, const wire::ClientFrame& f) {
    s.endRequests.push_back(f.payload);
    Replies replies;
    // Only a first byte of 0 counts as a success, and an npcId of 0 means no character is
    // scripted, so the bond stays. The result (2,18) follows in either case.
    if (!f.payload.empty() && f.payload[0] == 0 && s.npcId != 0) {
        s.bond = static_cast<std::uint16_t>(s.bond + s.bondGain);
        replies.push_back({2, 15, wire::Writer().u16(s.npcId).u16(s.bond).bytes()});
    }
    replies.push_back({2, 18, wire::Writer().u8(0).bytes()});
    return replies;
}

Replies HomeRoad::AnswerStoreInfo(const Interactions& s, const wire::ClientFrame&) {
    // One product: id, price, parameter, bought, limit.
    return Replies{{14, 13, wire::Writer().u8(1).u16(13).u32(s.restorePrice).u32(0).u8(0).u8(0).bytes()}};
}

Replies HomeRoad::AnswerPurchase(Interactions& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint16_t product = r.u16();
    const std::uint32_t price = roadwire::U32(r);
    // failed() catches a payload too short for the id and the price. With a restorePrice of 50, a
    // sent price of 49 is refused and bought stays as it was.
    if (r.failed() || product != 13 || price != s.restorePrice)
        return Replies{{14, 14, wire::Writer().u8(1).u16(product).bytes()}};
    ++s.bought;
    return Replies{{3, 0, wire::Writer().u16(22).u16(s.bought).bytes()},
                   {14, 14, wire::Writer().u8(0).u16(13).bytes()}};
}

void HomeRoad::RegisterProducts(store::Products& products) const {
    const std::shared_ptr<Interactions> s = state_;
    store::Product restore;
    restore.id = 13;
    // The price is read at each call, so a later change of restorePrice shows in the record. The
    // captured pointer keeps the state alive even if this road is gone.
    restore.record = [s] { return store::Record{13, s->restorePrice}; };
    restore.judge = [s](const wire::ClientFrame& f, BagRoad::Bags*) { return AnswerPurchase(*s, f); };
    products.Register(std::move(restore), false);
}

std::vector<std::string> HomeRoad::Faults() const {
    std::lock_guard lock(checks_->mutex);
    return checks_->faults;
}

int HomeRoad::Taken(std::uint8_t main, std::uint8_t sub) const {
    std::lock_guard lock(checks_->mutex);
    // Packs both bytes the way InstallSetUp does when it counts: (14,10) becomes 14 * 256 + 10 =
    // 3594. A kind that was not taken gives 0.
    const auto key = static_cast<std::uint16_t>(main << 8 | sub);
    for (const auto& [k, n] : checks_->taken)
        if (k == key) return n;
    return 0;
}

void HomeRoad::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(checks_->mutex);
    checks_->log = std::move(log);
}

void HomeRoad::Install(ServerPeer& game) {
    const On on = [&game](std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer) {
        game.on(main, sub, std::move(answer));
    };
    InstallSetUp(on);
    InstallRoom(on, true);
}

void HomeRoad::Install(BattleRoad& road) {
    const On on = [&road](std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer) {
        road.AddAnswer(main, sub, std::move(answer));
    };
    InstallSetUp(on);
    InstallRoom(on, false);
}

void HomeRoad::InstallSetUp(const On& on) {
    using roadwire::Named;
    const std::shared_ptr<Checks> checks = checks_;
    // A request of exactly `size` bytes whose payload `valid` accepts is counted and answered; any other is kept as
    // a fault and dropped.
    const auto checked = [checks](std::size_t size, std::function<bool(const std::vector<std::uint8_t>&)> valid,
                                  std::function<Replies(const wire::ClientFrame&)> answer) {
        return [checks, size, valid = std::move(valid), answer = std::move(answer)](const wire::ClientFrame& f) {
            std::string line;
            // The size is compared first, so `valid` may read p[0] without a length check of its
            // own.
            bool ok = f.payload.size() == size && (!valid || valid(f.payload));
            {
                // The log runs while this lock is held, so it must not call Faults, Taken or
                // SetLog, which take the same mutex. The answer runs after the lock is released.
                std::lock_guard lock(checks->mutex);
                if (ok) {
                    const auto key = static_cast<std::uint16_t>(f.main << 8 | f.sub);
                    auto it = checks->taken.begin();
                    while (it != checks->taken.end() && it->first != key) ++it;
                    // Inserting may move the vector's storage, so the iterator is taken anew from
                    // insert.
                    if (it == checks->taken.end()) it = checks->taken.insert(it, {key, 0});
                    ++it->second;
                    line = "home road: " + Named(f) + " taken";
                } else {
                    line = "home road: " + Named(f) + " refused: " + std::to_string(f.payload.size()) +
                           " bytes, expected " + std::to_string(size);
                    if (f.payload.size() == size) line += " of another value";
                    checks->faults.push_back(line);
                }
                if (checks->log) checks->log(line);
            }
            return ok ? answer(f) : Replies{};
        };
    };
    // These two are registered without `checked`: their payloads are not looked at, and Taken
    // stays 0 for them.
    on(12, 1, [](const wire::ClientFrame&) { return Replies{{12, 1, wire::Writer().u8(0).bytes()}}; });
    on(12, 11, [](const wire::ClientFrame&) { return Replies{{12, 11, wire::Writer().u8(0).bytes()}}; });
    on(18, 31, checked(4, nullptr, [](const wire::ClientFrame&) {
           return Replies{{18, 31, wire::Writer().u8(2).bytes()}};
       }));
    on(6, 11, checked(1, nullptr, [](const wire::ClientFrame&) {
           return Replies{{6, 11, wire::Writer().u8(2).bytes()}};
       }));
    // The offer lists and the card days are the offer road's answers, checked and counted here as the home's.
    offers_->InstallSetUp([&on, &checked](std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer) {
        // Only (14,10) carries a byte; the other kinds registered through this callback must come
        // empty. The callback holds `on` and `checked` by reference, so it must not be kept beyond
        // this call.
        if (main == 14 && sub == 10)
            on(main, sub,
               checked(
                   1, [](const auto& p) { return p[0] == 1 || p[0] == 2; }, std::move(answer)));
        else
            on(main, sub, checked(0, nullptr, std::move(answer)));
    });
}

void HomeRoad::InstallRoom(const On& on, bool store) {
    const std::shared_ptr<Interactions> s = state_;
    on(2, 16, [s](const wire::ClientFrame& f) { return AnswerStart(*s, f); });
    on(2, 18, [s](const wire::ClientFrame& f) { return AnswerEnd(*s, f); });
    if (!store) return;
    on(14, 13, [s](const wire::ClientFrame& f) { return AnswerStoreInfo(*s, f); });
    on(14, 14, [s](const wire::ClientFrame& f) { return AnswerPurchase(*s, f); });
}

}  // namespace peers
