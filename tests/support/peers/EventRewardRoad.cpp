/*
 * Answers claims for money event tiers and level presents, and keeps the progress they make.
 * Answer sends a request to one of three handlers, which check it against the State, take a
 * scripted result if one is waiting, and change the state only on result 1. Install runs Answer
 * under the shared mutex and logs the outcome after releasing it. Apply carries the same progress
 * into the login data and takes the player's level from it, so the login and the later claims
 * agree.
 */
#include "support/peers/EventRewardRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"

#include <memory>
#include <mutex>

namespace peers {

namespace EventRewardRoad_cpp {

using Replies = std::vector<ServerPeer::Reply>;

// The next scripted result of a list, or `own` when none is left.
std::uint8_t NextResult(std::vector<std::uint8_t>& scripted, std::uint8_t own) {
    // Each call uses up one scripted result. The handlers call this only after their own checks,
    // so a request they turn down themselves leaves the script for the next valid one.
    if (scripted.empty()) return own;
    const std::uint8_t result = scripted.front();
    scripted.erase(scripted.begin());
    return result;
}

eventreward::MoneyEvent* EventOf(eventreward::State& s, std::uint8_t kind) {
    // The range test has to come first: for kind 0 the unsigned index kind - 1u would wrap to a
    // huge number.
    if (kind < 1 || kind > 4 || !s.events[kind - 1u]) return nullptr;
    return &*s.events[kind - 1u];
}

Replies OnData(eventreward::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 1)) return {};
    const std::uint8_t kind = f.payload[0];
    if (kind < 1 || kind > 4) {
        roadwire::Fault(s, f, "asks the money event of kind " + std::to_string(kind));
        return {};
    }
    // A kind from 1 to 4 that is not running is no fault. It passes through here, and EventData
    // answers it with result 2.
    const std::uint8_t result = NextResult(s.refuseData, 1);
    if (result != 1) return {{6, 11, wire::Writer().u8(result).bytes()}};
    return {{6, 11, EventRewardRoad::EventData(s, kind)}};
}

Replies OnTier(eventreward::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 4)) return {};
    wire::Reader r(f.payload);
    const std::uint8_t kind = r.u8();
    const std::uint8_t tier = r.u8();
    const std::uint16_t serial = r.u16();
    eventreward::MoneyEvent* e = EventOf(s, kind);
    if (!e) {
        roadwire::Fault(s, f, "claims a tier of kind " + std::to_string(kind) + ", which is not running");
        return {};
    }
    if (serial != e->evtSN) {
        roadwire::Fault(s, f,
                        "claims for serial " + std::to_string(serial) + ", the event's is " + std::to_string(e->evtSN));
        return {};
    }
    // For claims that are well formed but not due: the fault is kept, and the client still gets
    // result 0 with the unchanged claim mark. The earlier checks give no reply at all.
    const auto refused = [&](const std::string& why) {
        roadwire::Fault(s, f, why);
        return Replies{{6, 12, wire::Writer().u8(0).u8(kind).u8(e->clearMark).bytes()}};
    };
    // The claim mark is both the number of tiers taken and the index of the next one, so tiers
    // count from 0 and can be neither skipped nor taken twice.
    if (tier != e->clearMark)
        return refused("claims tier " + std::to_string(tier) + ", the next is " + std::to_string(e->clearMark));
    // This has to stand before the counter test, which indexes the tiers. Once the last tier is
    // taken, the mark equals the number of tiers and a claim for it ends here.
    if (tier >= e->tiers.size()) return refused("claims tier " + std::to_string(tier) + " past the event's tiers");
    if (e->counter < e->tiers[tier].needVal)
        return refused("claims tier " + std::to_string(tier) + " at " + std::to_string(e->counter) + " of " +
                       std::to_string(e->tiers[tier].needVal));
    const std::uint8_t result = NextResult(s.refuseTier, 1);
    if (result != 1) return {{6, 12, wire::Writer().u8(result).u8(kind).u8(e->clearMark).bytes()}};
    // The mark moves before the replies are built, since both depend on it. In the sample's kind
    // 1, with counter 320, tiers 0 and 1 (100 and 300) can be taken; after that the hint bit goes
    // out, because tier 2 needs 500.
    ++e->clearMark;
    s.tierClaims.emplace_back(kind, tier);
    return {{6, 12, wire::Writer().u8(1).u8(kind).u8(e->clearMark).bytes()},
            {6, 13, wire::Writer().u8(EventRewardRoad::Hints(s)).bytes()}};
}

Replies OnPresent(eventreward::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 2)) return {};
    const std::uint8_t sn = f.payload[0];
    const std::uint8_t level = f.payload[1];
    if (sn < 1 || sn > 2) {
        roadwire::Fault(s, f, "claims a present of series " + std::to_string(sn));
        return {};
    }
    eventreward::Series& series = s.series[sn - 1u];
    const auto refused = [&](const std::string& why) {
        roadwire::Fault(s, f, why);
        return Replies{{14, 6, wire::Writer().u8(0).bytes()}};
    };
    if (!series.bought) return refused("claims from series " + std::to_string(sn) + ", which is not bought");
    // Series 1 of the sample has 10 collected at player level 30, so levels 11 to 30 are accepted.
    // Taking 20 first raises the mark to 20, and levels 11 to 19 are then refused.
    if (level <= series.collected)
        return refused("claims level " + std::to_string(level) + ", collected up to " +
                       std::to_string(series.collected));
    if (level > s.playerLv)
        return refused("claims level " + std::to_string(level) + " at player level " + std::to_string(s.playerLv));
    const std::uint8_t result = NextResult(s.refusePresent, 1);
    // Any other scripted result leaves the series as it was, so the same level can be claimed
    // again.
    if (result == 1) {
        series.collected = level;
        s.presentClaims.emplace_back(sn, level);
    }
    return {{14, 6, wire::Writer().u8(result).bytes()}};
}

}  // namespace EventRewardRoad_cpp

EventRewardRoad::State EventRewardRoad::Sample(std::uint32_t now) {
    using eventreward::MoneyEvent;
    using eventreward::Prize;
    constexpr std::uint32_t day = 86400;
    State s;
    const Prize crystals{3, 0, 0, 100};
    const Prize coins{1, 0, 0, 5000};
    // The counter 320 has passed the tiers at 100 and 300 but not the one at 500, so two claims
    // succeed in a row and the third is refused. The unsigned start needs a clock of at least
    // 3600.
    s.events[0] = MoneyEvent{.videoId = 1,
                             .showCharId = 1,
                             .evtSN = 11,
                             .flagVal = 1,
                             .clearMark = 0,
                             .start = now - 3600,
                             .end = now + 20 * day,
                             .tiers = {{100, {crystals, coins}}, {300, {crystals, {}}}, {500, {coins, crystals}}},
                             .counter = 320};
    s.events[1] = MoneyEvent{.evtSN = 21,
                             .start = now - 3600,
                             .end = now + 59 * day,
                             .tiers = {{1, {coins, {}}}, {3, {crystals, {}}}, {5, {crystals, coins}}},
                             .counter = 2};
    // With one tier claimed, the next one needs 5000 and the counter is at 1500, so nothing can be
    // claimed here. Of the four events only kinds 1 and 2 have a tier due, which makes the
    // sample's hints 1 + 2 = 3.
    s.events[2] = MoneyEvent{.evtSN = 31,
                             .clearMark = 1,
                             .start = now - 3600,
                             .end = now + 7 * day,
                             .tiers = {{1000, {coins, {}}}, {5000, {crystals, {}}}},
                             .counter = 1500};
    s.events[3] = MoneyEvent{.evtSN = 41,
                             .start = now - 3600,
                             .end = now + 10 * day,
                             .tiers = {{2, {crystals, {}}}, {4, {crystals, coins}}},
                             .counter = 0};
    s.series[0] = {true, 10};
    s.series[1] = {false, 0};
    s.playerLv = 30;
    return s;
}

std::vector<std::uint8_t> EventRewardRoad::EventData(const State& s, std::uint8_t kind) {
    // The same result covers a kind out of range and one that is not running, so tests can call
    // this with any value.
    if (kind < 1 || kind > 4 || !s.events[kind - 1u]) return wire::Writer().u8(2).bytes();
    const eventreward::MoneyEvent& e = *s.events[kind - 1u];
    wire::Writer w;
    w.u8(1).u8(kind).u8(e.videoId).u16(e.showCharId).u16(e.evtSN).u8(e.flagVal).u8(e.clearMark);
    w.u32(e.start).u32(e.end).u8(static_cast<std::uint8_t>(e.tiers.size()));
    // Both prize slots are written even when one is empty, which keeps each tier at 24 bytes. The
    // sample's kind 1 comes to 18 bytes of header and 3 tiers, 90 in all.
    for (const eventreward::Tier& t : e.tiers) {
        w.u32(t.needVal);
        for (const eventreward::Prize& p : t.prizes) w.u8(p.kind).u8(p.rarity).i32(p.first).i32(p.second);
    }
    return w.bytes();
}

std::uint8_t EventRewardRoad::Hints(const State& s) {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const auto& e = s.events[i];
        // The comparison with the number of tiers protects the index: with every tier claimed, the
        // mark points one past the last.
        if (e && e->clearMark < e->tiers.size() && e->counter >= e->tiers[e->clearMark].needVal)
            bits = static_cast<std::uint8_t>(bits | 1u << i);
    }
    return bits;
}

void EventRewardRoad::Apply(LoginData& d) {
    // Data goes both ways here: the events and presents are written to the login, and the level is
    // read from it. The login's level therefore has to be set before this call.
    Change([&d](State& s) {
        std::uint8_t open = 0;
        // The login's money counters are in kind order: top-up, top-up days, points spent, second day counter.
        for (std::size_t i = 0; i < s.events.size(); ++i) {
            const auto& e = s.events[i];
            // An event that is not running leaves its counter and marks in the login untouched;
            // only its missing bit in moneyEvtOpen shows it as closed.
            if (!e) continue;
            open = static_cast<std::uint8_t>(open | 1u << i);
            d.role.moneyEvts[i] = {e->clearMark, static_cast<std::uint8_t>(e->tiers.size())};
            d.moneyAccu[i] = e->counter;
        }
        d.role.moneyEvtOpen = open;
        for (std::size_t i = 0; i < s.series.size(); ++i)
            d.role.lvPresents[i] = {static_cast<std::uint8_t>(s.series[i].bought ? 1 : 0), s.series[i].collected};
        s.playerLv = d.role.lv;
    });
}

std::vector<ServerPeer::Reply> EventRewardRoad::Answer(State& s, const wire::ClientFrame& f) {
    std::vector<ServerPeer::Reply> out;
    if (f.main == 6 && f.sub == 11)
        out = EventRewardRoad_cpp::OnData(s, f);
    else if (f.main == 6 && f.sub == 12)
        out = EventRewardRoad_cpp::OnTier(s, f);
    else if (f.main == 14 && f.sub == 6)
        out = EventRewardRoad_cpp::OnPresent(s, f);
    else
        roadwire::Fault(s, f, "is not the event reward road's");
    // Refusals with result 0 count as well, since they are answered. Requests that got no reply do
    // not.
    if (!out.empty()) ++s.asked[{f.main, f.sub}];
    return out;
}

// Replaces the function inside the shared holder and not the holder itself, so handlers that are
// already installed use the new log too.
void EventRewardRoad::SetLog(std::function<void(const std::string&)> log) { *log_ = std::move(log); }

void EventRewardRoad::Buy(std::uint8_t sn) {
    // Any other series number is ignored without a fault.
    if (sn < 1 || sn > 2) return;
    Change([sn](State& s) { s.series[sn - 1u].bought = true; });
}

void EventRewardRoad::Install(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    for (const auto& [main, sub] : {std::pair<std::uint8_t, std::uint8_t>{6, 11}, {6, 12}, {14, 6}})
        game.on(main, sub, [shared, log = log_](const wire::ClientFrame& f) {
            std::vector<ServerPeer::Reply> out;
            std::string line;
            {
                std::lock_guard lock(shared->mutex);
                // A longer fault list after Answer is how a refusal is recognised. A scripted
                // refusal adds no fault, so its line says "taken".
                const std::size_t faults = shared->state.faults.size();
                out = Answer(shared->state, f);
                // The size is tested before the bytes are read, because this runs for malformed
                // payloads too.
                const std::string what =
                    f.payload.size() >= 2 && f.main == 14
                        ? "series " + std::to_string(f.payload[0]) + " level " + std::to_string(f.payload[1])
                    : f.payload.empty() ? std::string()
                                        : "kind " + std::to_string(f.payload[0]);
                line = "event reward road: " + roadwire::Named(f) +
                       (shared->state.faults.size() > faults ? " refused: " + shared->state.faults.back()
                                                             : " taken: " + what);
            }
            // Outside the lock: the log may write to a pipe that takes its time.
            if (*log) (*log)(line);
            return out;
        });
}

}  // namespace peers
