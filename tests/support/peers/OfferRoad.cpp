/*
 * Answers a client's requests about the shop's offers from per-account ledgers and pushes the
 * offer messages the client did not ask for. Requests arrive through responders built by Checked:
 * it finds the account and the lent wallet under the session's lock, lets that go, then runs the
 * handler under the road's lock, and credits real money only after that lock is released too.
 * InstallSetUp and Install register the handlers and keep a copy of each in answers_, so that
 * Answer can run the same ones without a peer. A handler works on an account copied from the
 * state's fresh one at first sight, so purchases by one account leave the others' lists alone.
 */
#include "support/peers/OfferRoad.h"

#include "engine/text/Utf.h"
#include "support/billing/Ledger.h"
#include "support/billing/PricePoints.h"
#include "support/net/PurchaseRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace peers {

namespace OfferRoad_cpp {

// Refusals of a game-currency purchase, as the client names them.
enum Refusal : std::uint8_t { Bought = 0, SoldOut = 1, Ended = 2, Unknown = 3, Short = 4, BagFull = 5 };

// The pointer leads into the list itself, so a handler's change to bought lasts; it holds only
// until the list grows or is replaced. The first entry with the id wins, and an id not found gives
// null.
offers::Bundle* Find(std::vector<offers::Bundle>& list, std::uint8_t id) {
    const auto it = std::find_if(list.begin(), list.end(), [id](const offers::Bundle& b) { return b.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// Both conditions must hold: an offer with 5 of 5 bought is gone although 3600 seconds remain.
// Nothing here counts seconds down; they stay as the state was set.
bool Left(const offers::Bundle& b) { return b.bought < b.limit && b.seconds > 0; }

// The account the game connection plays, read before the state's lock (see offers::Session).
std::u16string AccountOf(offers::Session& session, const wire::ClientFrame& frame) {
    // The account callback runs with this mutex held, so it must not call SetSessionSource or
    // SetWallet, which take the same one.
    std::lock_guard lock(session.mutex);
    return session.account ? session.account(frame) : std::u16string();
}

offers::Wallet WalletOf(offers::Session& session) {
    // Returns a copy, so that the wallet is run after this lock is released; a later SetWallet
    // changes only the requests that follow.
    std::lock_guard lock(session.mutex);
    return session.wallet;
}

// Runs use on the account's purse: the lent wallet's when it keeps the account, else the account's own balance.
void UsePurse(const offers::Wallet& wallet, const std::u16string& account, offers::Account& own,
              const std::function<void(offers::Purse)>& use) {
    // The wallet is tested first because calling an empty std::function throws. A wallet must
    // return false only when it has not run use, or the purchase would be taken twice, once from
    // each purse.
    if (wallet && wallet(account, use)) return;
    use({own.coins, own.freeCrystals, own.paidCrystals});
}

// A request as its handler takes it, under the road's lock.
struct Request {
    offers::State& s;
    const wire::ClientFrame& f;
    const std::u16string& account;
    // A real-money point the answer credits, once the lock is let go: the purchase road takes locks of its own.
    std::optional<std::uint32_t> credit;
    offers::Wallet wallet;

    // The account's ledger; an account the login road never opened gets the fresh one.
    offers::Account& Ledger() const { return s.accounts.try_emplace(account, s.fresh).first->second; }
    // Ledger() is evaluated even when the wallet pays, so the account's entry exists either way.
    // Entries of a std::map stay in place on insertion, so a Bundle pointer the handler already
    // holds remains good.
    void Pay(const std::function<void(offers::Purse)>& use) const { UsePurse(wallet, account, Ledger(), use); }
};

// A handler's answer; nothing when the request does not match, the fault kept.
using Answer = std::optional<roadwire::Replies>;
// The product's point credited on the billing ledger, and what the purchase road answers for it.
using Credit = std::function<roadwire::Replies(const std::u16string& account, std::uint32_t point)>;

// How every request of the offers is taken: against the account of the connection, checked to carry exactly `size`
// bytes and then handled under the road's lock. A request that does not match gets no answer; one answered is
// recorded in asked, followed by the credit its handler asked for.
template <class Shared, class Handle>
ServerPeer::Responder Checked(std::shared_ptr<Shared> shared, std::shared_ptr<offers::Session> session,
                              std::size_t size, Handle handle, Credit credit = {}) {
    // The responder shares ownership of the state and the session, so it may outlive the road
    // object. What the credit callback refers to is not kept alive this way.
    return [shared, session, size, handle, credit](const wire::ClientFrame& f) -> roadwire::Replies {
        const std::u16string account = AccountOf(*session, f);
        offers::Wallet wallet = WalletOf(*session);
        roadwire::Replies out;
        std::optional<std::uint32_t> point;
        {
            std::lock_guard lock(shared->mutex);
            offers::State& s = shared->state;
            // The size check comes before the handler because the handlers of one-byte requests
            // read payload[0] without looking at the length.
            if (!roadwire::Sized(s, f, size)) return {};
            Request request{s, f, account, std::nullopt, std::move(wallet)};
            Answer answer = handle(request);
            if (!answer) return {};
            s.asked.emplace_back(f.main, f.sub);
            out = std::move(*answer);
            // The point is copied out because the request ends with this block, while the credit
            // waits until the lock is gone.
            point = request.credit;
        }
        // The credit's replies go after the handler's own, so the client reads that the purchase
        // is allowed before it reads the credit. Handlers registered by InstallSetUp pass no
        // credit callback and skip this.
        if (point && credit)
            for (ServerPeer::Reply& r : credit(account, *point)) out.push_back(std::move(r));
        return out;
    };
}

}  // namespace OfferRoad_cpp

OfferRoad::State OfferRoad::Empty() { return State{}; }

std::uint32_t OfferRoad::SamplePoint(std::uint8_t id) {
    const std::vector<PricePoint>& points = SamplePricePoints();
    // Id 0 would turn into a huge index after the subtraction, and an empty list would make the
    // remainder divide by zero. Otherwise ids wrap round the list: with 3 points, id 4 takes the
    // first one again.
    if (id == 0 || points.empty()) return 0;
    return points[static_cast<std::size_t>(id - 1) % points.size()].point;
}

OfferRoad::State OfferRoad::Sample() {
    State s;
    Account& a = s.fresh;
    // The values follow the order of Bundle's fields: id, kind, price, point, limit, bought,
    // seconds. So 201 costs 100 crystals, may be bought three times and has an hour left, while
    // 202 costs 9999999 coins and has 59 seconds left.
    a.bundles = {{3, 0, 0, SamplePoint(3), 1, 0, 90000},
                 {201, 1, 100, 0, 3, 0, 3600},
                 {202, 2, 9999999, 0, 2, 0, 59},
                 {203, 3, 50, 0, 1, 0, 200000}};
    a.novice = {{1, 0, 0, SamplePoint(1), 1, 0, 7200}, {2, 0, 0, SamplePoint(2), 1, 0, 90061}};
    // The sample's timed offers allow 1 to 5 purchases: 5 bought leaves none of any.
    const auto timed = [](std::uint8_t id) { return std::uint32_t{SampleTimedOfferRow(id).point}; };
    a.offers = {{1, 0, 0, timed(1), 5, 0, 3600}, {2, 0, 0, timed(2), 5, 5, 3600}, {3, 0, 0, timed(3), 5, 0, 7200}};
    a.firstMonthly = 30;
    a.weekly = 7;
    s.tiers = {{{6, 3, 100, 0}},
               {{6, 3, 200, 0}, {5, 1, 1000, 0}},
               {{6, 3, 300, 0}, {5, 1, 2000, 0}, {6, 3, 50, 0}},
               {{6, 3, 500, 0}, {5, 1, 5000, 0}, {6, 3, 100, 0}, {5, 1, 500, 0}}};
    s.buyers = 12;
    s.buyerNames = {{200001, u"Aster"}, {200002, u"Briar"}};
    return s;
}

void OfferRoad::SetSessionSource(std::function<std::u16string(const wire::ClientFrame&)> account, int serverGroup) {
    // The responders hold this same session object, so a new source also serves those installed
    // earlier.
    const auto& session = session_;
    std::lock_guard lock(session->mutex);
    session->account = std::move(account);
    session->serverGroup = serverGroup;
}

void OfferRoad::Open(const std::u16string& account, std::uint32_t coins, std::uint32_t freeCrystals,
                     std::uint32_t paidCrystals) {
    Change([&](State& s) {
        // An entry may also have been made by a request that came before Open, and it then keeps
        // the fresh state's balance. Open must therefore run before the account's first request
        // for the login's balance to count.
        if (s.accounts.contains(account)) return;
        Account a = s.fresh;
        a.coins = coins;
        a.freeCrystals = freeCrystals;
        a.paidCrystals = paidCrystals;
        s.accounts.emplace(account, std::move(a));
    });
}

void OfferRoad::SetWallet(offers::Wallet wallet) {
    std::lock_guard lock(session_->mutex);
    session_->wallet = std::move(wallet);
}

std::vector<ServerPeer::Reply> OfferRoad::CreditPaidCrystals(const std::u16string& account, std::uint32_t point) {
    std::uint32_t paid = 0;
    // Read before Change, in the same order as the handlers: session first, then state.
    const offers::Wallet wallet = OfferRoad_cpp::WalletOf(*session_);
    Change([&](State& s) {
        OfferRoad_cpp::UsePurse(wallet, account, s.accounts.try_emplace(account, s.fresh).first->second,
                                [&](offers::Purse p) {
                                    p.paidCrystals += point;
                                    paid = p.paidCrystals;
                                });
    });
    // The message carries the new total, not the amount added: 60 credited to 100 paid crystals is
    // told as 160.
    return {{3, 0, wire::Writer().u16(7).u32(paid).bytes()}};
}

std::vector<std::uint8_t> OfferRoad::Offers(const Account& a) {
    wire::Writer w;
    // The count is one byte, so a list must not exceed 255 entries or the count no longer matches
    // what follows. Price and limit are not sent.
    w.u8(static_cast<std::uint8_t>(a.offers.size()));
    for (const Bundle& b : a.offers) w.u8(b.id).u8(b.bought).i32(b.seconds);
    return w.bytes();
}

std::vector<std::uint8_t> OfferRoad::Bundles(std::uint8_t kind, const std::vector<Bundle>& list) {
    wire::Writer w;
    w.u8(kind).u8(static_cast<std::uint8_t>(list.size()));
    for (const Bundle& b : list) w.u8(b.id).u8(b.bought).i32(b.seconds);
    return w.bytes();
}

std::vector<std::uint8_t> OfferRoad::Tiers(const State& s) {
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(s.tiers.size()));
    for (const auto& tier : s.tiers) {
        w.u8(static_cast<std::uint8_t>(tier.size()));
        for (const offers::Item& i : tier) {
            // A common item of kind 0 is its kind byte alone.
            w.u8(i.kind);
            // A reader must take the same branch on the kind, or it loses its place in every item
            // after this one.
            if (i.kind != 0) w.u8(i.rarity).i32(i.p0).i32(i.p1);
        }
    }
    // The number of buyers is independent of the names listed: the sample tells 12 buyers and
    // names two.
    w.i32(s.buyers).u8(static_cast<std::uint8_t>(s.buyerNames.size()));
    for (const auto& [id, name] : s.buyerNames) w.u32(id).text(name);
    return w.bytes();
}

void OfferRoad::InstallSetUp(const On& setUp) {
    // setUp is held by reference, which is enough because on is used only during this call; the
    // responder itself is copied into answers_ and then handed over.
    const auto on = [this, &setUp](std::uint8_t main, std::uint8_t sub, std::size_t size, auto handle) {
        ServerPeer::Responder answer = OfferRoad_cpp::Checked(shared_, session_, size, std::move(handle));
        answers_[{main, sub}] = answer;
        setUp(main, sub, std::move(answer));
    };
    on(14, 10, 1, [](OfferRoad_cpp::Request& r) -> OfferRoad_cpp::Answer {
        const std::uint8_t kind = r.f.payload[0];
        if (kind != 1 && kind != 2) {
            roadwire::Fault(r.s, r.f, "asks list kind " + std::to_string(kind));
            return std::nullopt;
        }
        Account& a = r.Ledger();
        if (kind == 1) return roadwire::Replies{{14, 10, Bundles(1, a.novice)}};
        roadwire::Replies out;
        // Only asks for kind 2 are counted, since kind 1 has returned above. The equality makes
        // the push happen once per account: with pushOnAsk 2, the first ask gets the list alone,
        // the second gets the offers ahead of it, and later ones the list alone. An ask that
        // matches while there are no timed offers still uses up the chance.
        if (++a.asks == r.s.pushOnAsk) {
            if (!a.offers.empty()) out.push_back({14, 7, Offers(a)});
            if (r.s.tiersAfterHome) out.push_back({14, 9, Tiers(r.s)});
        }
        out.push_back({14, 10, Bundles(2, a.bundles)});
        return out;
    });
    on(14, 26, 0, [](OfferRoad_cpp::Request& r) -> OfferRoad_cpp::Answer {
        const Account& a = r.Ledger();
        return roadwire::Replies{
            {14, 26, wire::Writer().u16(a.secondMonthly).u16(a.firstMonthly).u16(a.weekly).bytes()}};
    });
}

void OfferRoad::Install(ServerPeer& game, PurchaseRoad& purchases, Ledger& ledger) {
    const std::shared_ptr<offers::Session> session = session_;
    // The purchase road and the ledger are captured by reference, so both must live as long as the
    // game peer or answers_ can run these responders.
    const OfferRoad_cpp::Credit credit = [session, &purchases, &ledger](const std::u16string& account,
                                                                        std::uint32_t point) {
        int group = 1;
        {
            // The group is read in a block of its own, so the session's lock is free again before
            // the ledger and the purchase road are called.
            std::lock_guard lock(session->mutex);
            group = session->serverGroup;
        }
        // The ledger is credited first, because the purchase road's answer below draws on it.
        ledger.Credit(engine::text::toUtf8(account), group, point);
        wire::ClientFrame ask;
        ask.main = 14;
        ask.sub = 21;
        return purchases.OnCredit(ask);
    };
    const auto on = [this, &game, &credit](std::uint8_t main, std::uint8_t sub, std::size_t size, auto handle) {
        ServerPeer::Responder answer = OfferRoad_cpp::Checked(shared_, session_, size, std::move(handle), credit);
        answers_[{main, sub}] = answer;
        game.on(main, sub, std::move(answer));
    };

    on(14, 11, 1, [](OfferRoad_cpp::Request& r) -> OfferRoad_cpp::Answer {
        const std::uint8_t id = r.f.payload[0];
        Account& a = r.Ledger();
        // The new list is searched first, so an id present in both lists counts as a new bundle
        // and can be credited.
        Bundle* b = OfferRoad_cpp::Find(a.bundles, id);
        // A novice bundle is asked when its banner is tapped, before its page shows: only checked, never
        // credited here.
        const bool novice = !b;
        if (novice) b = OfferRoad_cpp::Find(a.novice, id);
        if (b && b->kind != 0) {
            roadwire::Fault(r.s, r.f, "asks bundle " + std::to_string(id) + ", not sold for real money");
            return std::nullopt;
        }
        // An id in neither list is answered 0 like a sold-out one; only a bundle priced in game
        // currency is a fault.
        const bool can = b && OfferRoad_cpp::Left(*b);
        if (can && !novice) {
            // The purchase is counted as soon as it is allowed, even when the client's store pays.
            // A bundle with limit 1 therefore answers 1 to the first ask and 0 to the second.
            ++b->bought;
            if (!r.s.storePays) {
                r.credit = b->point;
                r.s.credited.push_back(b->point);
            }
        }
        return roadwire::Replies{{14, 11, wire::Writer().u8(id).u8(can ? 1 : 0).bytes()}};
    });
    on(14, 12, 1, [](OfferRoad_cpp::Request& r) -> OfferRoad_cpp::Answer {
        const std::uint8_t id = r.f.payload[0];
        Bundle* b = OfferRoad_cpp::Find(r.Ledger().offers, id);
        // Unknown, sold out and ended offers all get the same 0; this answer gives no reason,
        // unlike (14,15).
        const bool can = b && OfferRoad_cpp::Left(*b);
        if (can) {
            ++b->bought;
            if (!r.s.storePays) {
                r.credit = b->point;
                r.s.credited.push_back(b->point);
            }
        }
        return roadwire::Replies{{14, 12, wire::Writer().u8(id).u8(can ? 1 : 0).bytes()}};
    });
    on(14, 15, 1, [](OfferRoad_cpp::Request& r) -> OfferRoad_cpp::Answer {
        const std::uint8_t id = r.f.payload[0];
        Account& a = r.Ledger();
        Bundle* b = OfferRoad_cpp::Find(a.bundles, id);
        const auto refused = [id](std::uint8_t why) {
            return roadwire::Replies{{14, 15, wire::Writer().u8(id).u8(why).bytes()}};
        };
        // The order decides the reason given: a bundle both sold out and ended reports sold out. A
        // real-money bundle is reported unknown here, as it has no price in game currency.
        if (!b || b->kind == 0) return refused(OfferRoad_cpp::Unknown);
        if (b->bought >= b->limit) return refused(OfferRoad_cpp::SoldOut);
        if (b->seconds <= 0) return refused(OfferRoad_cpp::Ended);
        // A negative price becomes 0 before the cast, which would otherwise turn it into a huge
        // unsigned amount.
        const auto price = static_cast<std::uint32_t>(std::max(b->price, 0));
        const bool coins = b->kind == 2;
        std::optional<roadwire::Replies> out;
        r.Pay([&](offers::Purse p) {
            // The two crystal balances are added in 64 bits, since their sum may pass the 32-bit
            // range and wrap to a small number that looks too short.
            if (coins ? p.coins < price : p.freeCrystals + static_cast<std::uint64_t>(p.paidCrystals) < price) {
                out = refused(OfferRoad_cpp::Short);
                return;
            }
            // The flag serves one refusal and clears itself. It is tested after the balance, so a
            // purchase short of currency leaves it set for the next one.
            if (r.s.bagFull) {
                r.s.bagFull = false;
                out = refused(OfferRoad_cpp::BagFull);
                return;
            }
            // Counted only after the last refusal, so a refused purchase changes neither the count
            // nor the balance.
            ++b->bought;
            out.emplace();
            if (coins) {
                p.coins -= price;
                out->push_back({3, 0, wire::Writer().u16(5).u32(p.coins).bytes()});
            } else {
                // Free crystals are spent before paid ones.
                const std::uint32_t fromFree = std::min(p.freeCrystals, price);
                // At a price of 100 with 30 free and 200 paid crystals, 30 come from the free and
                // 70 from the paid, leaving 0 and 130. The balance check above keeps the paid
                // subtraction from going below zero.
                p.freeCrystals -= fromFree;
                p.paidCrystals -= price - fromFree;
                out->push_back({3, 0, wire::Writer().u16(6).u32(p.freeCrystals).bytes()});
                out->push_back({3, 0, wire::Writer().u16(7).u32(p.paidCrystals).bytes()});
            }
            // The new balances go ahead of the result, so the client already holds them when it
            // learns that the purchase succeeded.
            out->push_back({14, 15, wire::Writer().u8(id).u8(OfferRoad_cpp::Bought).bytes()});
        });
        return out;
    });
    on(14, 8, 0, [](OfferRoad_cpp::Request& r) -> OfferRoad_cpp::Answer {
        Account& a = r.Ledger();
        // The old value is read before the flag is set, so the account's first claim answers 0 and
        // each later one 1.
        const bool first = !a.claimed;
        a.claimed = true;
        return roadwire::Replies{{14, 8, wire::Writer().u8(first ? 0 : 1).bytes()}};
    });
}

// Sends on every call and leaves the accounts' ask counts alone, so the tiers may still come with
// the timed offers as well.
void OfferRoad::PushTiers(ServerPeer& game) const { game.send(14, 9, Tiers(Now())); }

std::optional<roadwire::Replies> OfferRoad::Answer(const wire::ClientFrame& frame) const {
    // No value means that no handler is registered for this pair, while an empty list means that
    // the request was refused as a fault. The map is read without a lock, so the Install calls
    // must be finished first. The stored responder has its full effect: it counts purchases and
    // credits points as on the peer.
    const auto it = answers_.find({frame.main, frame.sub});
    if (it == answers_.end()) return std::nullopt;
    return it->second(frame);
}

}  // namespace peers
