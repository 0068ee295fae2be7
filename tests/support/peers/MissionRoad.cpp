/*
 * Answers the mission, gift code and login reward requests from one state, as a server holding
 * those lists would. Install routes each request under the state's lock to Answer, which picks the
 * handler; a request that does not fit what is held is noted as a fault and gets no reply. Claims
 * and progress reports change the held lists, so later list answers show the result. Apply puts
 * the same state into the login data, and AfterLogin supplies the reward messages that follow it
 * once.
 */
#include "support/peers/MissionRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>

namespace peers {

namespace MissionRoad_cpp {

using Entry = LoginData::MissionEntry;

// The count is one byte, so a list may hold at most 255 missions. An entry takes 7 bytes, or 11
// with its end time.
void WriteList(wire::Writer& w, const std::vector<Entry>& list, bool timed) {
    w.u8(static_cast<std::uint8_t>(list.size()));
    for (const Entry& e : list) {
        w.u8(e.slot).u16(e.id).u32(e.value);
        if (timed) w.u32(e.endTime);
    }
}

// The list of a kind 1 to 4; null for any other.
std::vector<Entry>* ListOf(missions::State& s, std::uint8_t kind) {
    // Zero has to be turned away before the subtraction, where kind - 1u would wrap to a huge
    // index.
    if (kind < 1 || kind > 4) return nullptr;
    return &s.lists[kind - 1u];
}

std::vector<ServerPeer::Reply> OnLists(missions::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 1)) return {};
    // The size check above is what makes this index valid.
    const std::uint8_t part = f.payload[0];
    if (part > 4) {
        roadwire::Fault(s, f, "asks list part " + std::to_string(part));
        return {};
    }
    return {{6, 4, MissionRoad::Lists(s, part)}};
}

std::vector<ServerPeer::Reply> OnClaim(missions::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 4)) return {};
    wire::Reader r(f.payload);
    const std::uint8_t kind = r.u8();
    const std::uint8_t slot = r.u8();
    const std::uint16_t id = r.u16();
    std::vector<Entry>* list = ListOf(s, kind);
    if (!list) {
        roadwire::Fault(s, f, "claims a mission of kind " + std::to_string(kind));
        return {};
    }
    // Slot and id must both match, so a claim that names the right mission in another slot is a
    // fault, not a refusal.
    const auto held =
        std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.slot == slot && e.id == id; });
    if (held == list->end()) {
        roadwire::Fault(
            s, f,
            "claims mission " + std::to_string(id) + " in slot " + std::to_string(slot) + ", which is not held there");
        return {};
    }
    // Here 1 is the accepting result, unlike the code and first-week answers, where 0 is. Forced
    // results are used up one per valid claim: with {1, 2} the first claim is taken, the second is
    // answered 2, and later ones get 1 again.
    std::uint8_t result = 1;
    if (!s.refusals.empty()) {
        result = s.refusals.front();
        s.refusals.erase(s.refusals.begin());
    }
    std::vector<ServerPeer::Reply> out{{6, 3, wire::Writer().u8(result).u8(kind).u8(slot).u16(id).bytes()}};
    // A refused claim leaves the mission held and afterClaim waiting for the next accepted one.
    if (result != 1) return out;
    // This ends the use of held, since erasing invalidates the iterator; the record below uses the
    // values read from the request.
    list->erase(held);
    s.claims.push_back({kind, slot, id});
    if (!s.afterClaim.empty()) {
        for (const missions::Progress& p : s.afterClaim)
            if (std::vector<Entry>* l = ListOf(s, p.kind))
                for (Entry& e : *l)
                    if (e.slot == p.slot && e.id == p.id) e.value = p.value;
        // The progress goes out behind the claim's own answer, and the exchange empties afterClaim
        // so that only one claim brings it. In Sample, {1, 2, 11, 2} raises mission 11 in slot 2
        // of the first list from 0 to 2.
        out.push_back({6, 2, MissionRoad::ProgressOf(std::exchange(s.afterClaim, {}))});
    }
    return out;
}

// The client's own progress: the four kinds' reports, stored on the held missions and echoed.
std::vector<ServerPeer::Reply> OnProgress(missions::State& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    std::vector<missions::Progress> reports;
    for (std::uint8_t kind = 1; kind <= 4; ++kind) {
        const std::uint8_t n = r.u8();
        for (std::uint8_t i = 0; i < n && !r.failed(); ++i) {
            // The braces matter: an initializer list is evaluated left to right, so the slot is
            // read before the id.
            missions::Progress p{kind, r.u8(), r.u16(), 0};
            p.value = roadwire::U32(r);
            reports.push_back(p);
        }
    }
    // The whole payload is checked before a report touches the state. Four zero counts are a valid
    // frame without reports.
    if (r.failed() || r.remaining() != 0) {
        roadwire::Fault(s, f, "is not four progress lists");
        return {};
    }
    for (const missions::Progress& p : reports) {
        // Never null, since the loop above gave every report a kind from 1 to 4.
        std::vector<Entry>* list = ListOf(s, p.kind);
        const auto held =
            std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.slot == p.slot && e.id == p.id; });
        if (held == list->end()) {
            roadwire::Fault(s, f, "reports mission " + std::to_string(p.id) + ", which is not held");
            return {};
        }
        held->value = p.value;
    }
    return {{6, 2, MissionRoad::ProgressOf(reports)}};
}

std::vector<ServerPeer::Reply> OnCode(missions::State& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::u16string code = r.text();
    if (r.failed() || r.remaining() != 0) {
        roadwire::Fault(s, f, "is not one text");
        return {};
    }
    // The length is in UTF-16 units, and only the plain space counts as untrimmed.
    if (code.empty() || code.size() > 15 || code.front() == u' ' || code.back() == u' ') {
        roadwire::Fault(s, f, "carries a code of " + std::to_string(code.size()) + " units, not trimmed to 1-15");
        return {};
    }
    s.codesAsked.push_back(code);
    // A code that is not in the table gets 3, and it is still listed in codesAsked.
    std::uint8_t result = 3;
    if (const auto it = s.codes.find(code); it != s.codes.end()) {
        result = it->second;
        // A good code works once: GIFT2026 answers 0 the first time and 1 from then on. The result
        // was copied before this change, so the first answer stays 0.
        if (result == 0) it->second = 1;
    }
    return {{2, 7, wire::Writer().u8(result).bytes()}};
}

// A re-sign (2,4), which carries nothing: the next day of the month granted, one more re-sign counted.
std::vector<ServerPeer::Reply> OnResign(missions::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    missions::LoginRewards& l = s.login;
    // The bound is 31 whatever the month's length.
    if (l.granted >= 31) {
        roadwire::Fault(s, f, "re-signs with every day of the month granted");
        return {};
    }
    ++l.granted;
    ++l.resignCount;
    return {{2, 4, wire::Writer().u8(l.month).u8(l.granted).u8(l.resignCount).bytes()}};
}

// The first-week check (2,13), which carries nothing: the next step granted when it is due, else refused (1).
std::vector<ServerPeer::Reply> OnFirstWeek(missions::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    missions::LoginRewards& l = s.login;
    std::uint8_t result = 1;
    // The clock is the state's own now, which does not advance here. From SampleLogin, step 2 was
    // due 60 seconds ago, so the first check grants step 3 and sets the next one a day ahead; a
    // second check is then refused with the same step and times.
    if (l.now >= l.firstWeekNext && l.firstWeekStep < 7) {
        ++l.firstWeekStep;
        l.firstWeekNext = l.now + 86400;
        result = 0;
    }
    return {{2, 13, wire::Writer().u8(result).u8(l.firstWeekStep).u32(l.firstWeekNext).u32(l.now).bytes()}};
}

}  // namespace MissionRoad_cpp

// Keeps the end times and codes of Sample but holds only mission ids 2 to 4. The progress after a
// claim is replaced along with the lists, as it has to name a mission held here: slot 2, id 3.
MissionRoad::State MissionRoad::SampleOfSmallTables(std::uint32_t now) {
    State s = Sample(now);
    s.lists[0] = {{1, 4, 5, 0}, {2, 3, 0, 0}};
    s.lists[1] = {{1, 2, 0, now + 3600}};
    s.lists[2] = {{1, 3, 1, 0}, {2, 2, 3, 0}};
    s.lists[3] = {{1, 4, 0, 0}};
    s.afterClaim = {{1, 2, 3, 4}};
    // The first claim taken, the second refused (the claim-all's first, which then shows the others' prizes).
    s.refusals = {1, 2};
    return s;
}

missions::LoginRewards MissionRoad::SampleLogin(std::uint32_t now) {
    // The month and day on the server's calendar (UTC+8).
    const std::time_t local = static_cast<std::time_t>(now) + 8 * 3600;
    // The eight hours are already added, so gmtime_r yields the UTC+8 date whatever the host's
    // time zone.
    std::tm day{};
    gmtime_r(&local, &day);
    missions::LoginRewards l;
    l.on = true;
    l.month = static_cast<std::uint8_t>(day.tm_mon + 1);
    // Two days behind the calendar, which leaves days to re-sign, but at least 1: the 15th gives
    // 13, and the 1st to the 3rd give 1.
    l.granted = static_cast<std::uint8_t>(day.tm_mday > 2 ? day.tm_mday - 2 : 1);
    l.resignCount = 2;
    l.events = {2, 0, 0};
    l.eventDay = 3;
    l.streak = 12;
    l.oldRank = 3;
    l.oldPoints = 400;
    l.rank = 5;
    l.points = 300;
    l.firstWeekStep = 2;
    l.firstWeekNext = now - 60;
    l.now = now;
    return l;
}

std::vector<ServerPeer::Reply> MissionRoad::LoginRewardsOf(const missions::LoginRewards& l) {
    if (!l.on) return {};
    return {
        {2, 4, wire::Writer().u8(l.month).u8(l.granted).u8(l.resignCount).bytes()},
        {2, 5, wire::Writer().u16(l.events[0]).u16(l.events[1]).u16(l.events[2]).u8(l.eventDay).bytes()},
        {21, 2, wire::Writer().u16(l.streak).u16(0).u32(l.points).u8(l.rank).u32(l.oldPoints).u8(l.oldRank).bytes()},
    };
}

// Times are set from now, so the timed mission has an hour left whenever a test runs. The number
// beside a code is the result its first use gets.
MissionRoad::State MissionRoad::Sample(std::uint32_t now) {
    State s;
    s.lists[0] = {{1, 10, 1, 0}, {2, 11, 0, 0}, {3, 3, 1, 0}, {4, 12, 3, 0}};
    s.lists[1] = {{1, 4, 2, now + 3600}};
    s.lists[2] = {{1, 8, 0, 0}, {2, 9, 10, 0}};
    s.lists[3] = {{1, 5, 0, 0}};
    s.dailyEnd = now + 6 * 3600;
    s.timeDailyEnd = now + 6 * 3600;
    s.weeklyEnd = now + 3 * 86400;
    s.afterClaim = {{1, 2, 11, 2}};
    s.codes = {{u"GIFT2026", 0}, {u"USED", 1}, {u"EXPIRED", 2}};
    return s;
}

// Part 0 sends the four lists bare, while parts 3 and 4 put the clear state and end times first.
// Only the second list carries end times per mission. Part 2 of Sample is 13 bytes: the part, a
// count of 1 and one entry of 11.
std::vector<std::uint8_t> MissionRoad::Lists(const State& s, std::uint8_t part) {
    wire::Writer w;
    w.u8(part);
    switch (part) {
        case 0:
            MissionRoad_cpp::WriteList(w, s.lists[0], false);
            MissionRoad_cpp::WriteList(w, s.lists[1], true);
            MissionRoad_cpp::WriteList(w, s.lists[2], false);
            MissionRoad_cpp::WriteList(w, s.lists[3], false);
            break;
        case 1: MissionRoad_cpp::WriteList(w, s.lists[0], false); break;
        case 2: MissionRoad_cpp::WriteList(w, s.lists[1], true); break;
        case 3:
            w.u8(s.dailyClear).u32(s.dailyEnd).u32(s.timeDailyEnd);
            MissionRoad_cpp::WriteList(w, s.lists[2], false);
            break;
        case 4:
            w.u8(s.weeklyClear).u32(s.weeklyEnd).u8(s.dailyClearWeek);
            MissionRoad_cpp::WriteList(w, s.lists[3], false);
            break;
        default: break;
    }
    return w.bytes();
}

// Groups the reports by kind, whatever order they come in, and writes a count even for a kind
// without any. The single report {1, 2, 11, 2} gives 01 02 0B 00 02 00 00 00 and three zero
// counts.
std::vector<std::uint8_t> MissionRoad::ProgressOf(const std::vector<missions::Progress>& reports) {
    wire::Writer w;
    for (std::uint8_t kind = 1; kind <= 4; ++kind) {
        const auto n = std::count_if(reports.begin(), reports.end(),
                                     [kind](const missions::Progress& p) { return p.kind == kind; });
        w.u8(static_cast<std::uint8_t>(n));
        for (const missions::Progress& p : reports)
            if (p.kind == kind) w.u8(p.slot).u16(p.id).u32(p.value);
    }
    return w.bytes();
}

void MissionRoad::Apply(LoginData& d) const {
    const State s = Now();
    d.normalMissions = s.lists[0];
    d.timedMissions = s.lists[1];
    d.dailyMissions = s.lists[2];
    d.weeklyMissions = s.lists[3];
    d.dailyEnd = s.dailyEnd;
    d.timeDailyEnd = s.timeDailyEnd;
    d.weeklyEnd = s.weeklyEnd;
    d.dailyClear = s.dailyClear;
    d.weeklyClear = s.weeklyClear;
    d.dailyClearWeek = s.dailyClearWeek;
    // With login rewards off, the role keeps whatever the caller set.
    if (!s.login.on) return;
    // The day before this login's grant, which the (2,4) after it moves on.
    d.role.loginRewardDayGet = static_cast<std::uint8_t>(s.login.granted - 1);
    d.role.resignCount = s.login.resignCount;
    d.role.firstWeekStep = s.login.firstWeekStep;
    d.role.firstWeekNext = s.login.firstWeekNext;
    d.role.vipRank = s.login.rank;
    d.role.vipPoint = s.login.points;
}

std::vector<ServerPeer::Reply> MissionRoad::Answer(State& s, const wire::ClientFrame& f) {
    std::vector<ServerPeer::Reply> out;
    if (f.main == 6 && f.sub == 4)
        out = MissionRoad_cpp::OnLists(s, f);
    else if (f.main == 6 && f.sub == 3)
        out = MissionRoad_cpp::OnClaim(s, f);
    else if (f.main == 6 && f.sub == 2)
        out = MissionRoad_cpp::OnProgress(s, f);
    else if (f.main == 2 && f.sub == 7)
        out = MissionRoad_cpp::OnCode(s, f);
    else if (f.main == 2 && f.sub == 4)
        out = MissionRoad_cpp::OnResign(s, f);
    else if (f.main == 2 && f.sub == 13)
        out = MissionRoad_cpp::OnFirstWeek(s, f);
    else
        roadwire::Fault(s, f, "is not the mission road's");
    // Counts only requests that got a reply, refusals included; faults are left out.
    if (!out.empty()) ++s.asked[{f.main, f.sub}];
    return out;
}

// The sent flag lives in the state, so a second login on the same state gets nothing. This
// overload takes no lock and leaves that to its caller.
std::vector<ServerPeer::Reply> MissionRoad::AfterLogin(State& s) {
    if (!s.login.on || s.login.sent) return {};
    s.login.sent = true;
    return LoginRewardsOf(s.login);
}

std::vector<ServerPeer::Reply> MissionRoad::AfterLogin() {
    std::lock_guard lock(shared_->mutex);
    return AfterLogin(shared_->state);
}

void MissionRoad::Install(ServerPeer& game) {
    // The handlers hold the shared state rather than this road, so they stay valid after the road
    // object is gone.
    const std::shared_ptr<Shared> shared = shared_;
    // Each pair listed here needs its branch in Answer, or the request ends as a fault.
    for (const auto& [main, sub] :
         {std::pair<std::uint8_t, std::uint8_t>{6, 4}, {6, 3}, {6, 2}, {2, 7}, {2, 4}, {2, 13}})
        game.on(main, sub, [shared](const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            return Answer(shared->state, f);
        });
}

}  // namespace peers
