/*
 * Answers the search team requests from a simulated state. The (8,10) handler that Install
 * registers takes the lock, works out the current second and hands both to Answer, which parses
 * the request, moves one team between idle and searching and builds the reply bytes. TeamStates
 * writes the same teams without changing them. A team's start second tells the two conditions
 * apart: 0 is idle, any other value a search begun then. Answer and TeamStates take no lock, so
 * whoever shares the state has to hold it.
 */
#include "support/peers/SearchTeamRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <chrono>

namespace peers {

namespace SearchTeamRoad_cpp {

// Added to the login's UTC time for the start stamps: 1700003600 becomes 1700032400 before any
// time has passed.
constexpr std::int32_t kServerZoneSecs = 8 * 3600;
constexpr std::int32_t kEventSecs = 1800;
// These three action values are commands; an action from 1 to 253 is a search's length in hours.
constexpr std::uint8_t kStop = 0;
constexpr std::uint8_t kCollect = 254;
constexpr std::uint8_t kQuick = 255;
// The event list has a fixed width on the wire: unused slots go out as 0, and a search of 12 hours
// fills all 24.
constexpr std::size_t kEventSlots = 24;

void Growth(wire::Writer& w, const SearchTeamRoad::State& s, const SearchTeamRoad::Team& team) {
    for (const SearchTeamRoad::Member& m : team.members)
        w.u16(m.card != 0 ? s.growthLevel : 0).u32(m.card != 0 ? s.growthExp : 0);
}

void Events(wire::Writer& w, const SearchTeamRoad::Team& team) {
    w.u16(team.group);
    // Group 0 ends the block after 2 bytes; with a group the 24 slots follow and it is 50 bytes
    // long.
    if (team.group == 0) return;
    for (std::size_t i = 0; i < kEventSlots; ++i) w.u16(i < team.events.size() ? team.events[i] : 0);
}

// The frontier's period: one day from the login's day.
std::vector<std::uint8_t> FrontierPeriod() {
    return wire::Writer().u8(0).u8(12).u8(31).u8(10).u8(0).u8(0).u8(1).u8(1).u8(10).u8(0).bytes();
}

// Turns the team idle but leaves its map and members, so TeamStates still reports the last
// line-up.
void Clear(SearchTeamRoad::Team& team) {
    team.hours = 0;
    team.start = 0;
    team.group = 0;
    team.events.clear();
}

}  // namespace SearchTeamRoad_cpp

std::vector<std::uint8_t> SearchTeamRoad::TeamStates(const State& s) {
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(s.teams.size()));
    for (std::size_t t = 0; t < s.teams.size(); ++t) {
        const Team& team = s.teams[t];
        w.u8(static_cast<std::uint8_t>(t + 1)).u8(team.map).u8(team.start != 0 ? team.hours : 0).i32(team.start);
        w.u16(0);
        for (const Member& m : team.members) w.u8(m.order).u8(m.index).u16(m.card);
        SearchTeamRoad_cpp::Events(w, team);
    }
    return w.bytes();
}

std::vector<std::uint8_t> SearchTeamRoad::Answer(State& s, const std::vector<std::uint8_t>& request, std::int32_t now) {
    wire::Reader r(request);
    const std::uint8_t number = r.u8();
    const std::uint8_t map = r.u8();
    const std::uint8_t action = r.u8();
    // Only a start carries members: its request is 3 + 5 x 4 = 23 bytes, a command's just 3.
    const bool duration = action != SearchTeamRoad_cpp::kStop && action != SearchTeamRoad_cpp::kCollect &&
                          action != SearchTeamRoad_cpp::kQuick;
    std::array<Member, 5> members{};
    if (duration)
        for (Member& m : members) {
            m.order = r.u8();
            m.index = r.u8();
            m.card = r.u16();
        }
    // Checked before a team changes. Leftover bytes are an error too, and the empty answer makes
    // Install send no reply.
    if (r.failed() || r.remaining() != 0 || number < 1 || number > s.teams.size()) {
        s.faults.push_back("(8,10) of " + std::to_string(request.size()) + " bytes not understood");
        return {};
    }
    Team& team = s.teams[number - 1u];
    wire::Writer w;
    w.u8(number).u8(map).u8(action);
    // A forced result uses up one entry, leaves the team as it is, and is taken only for a request
    // that was understood.
    if (!s.forcedResults.empty()) {
        const std::uint8_t result = s.forcedResults.front();
        s.forcedResults.pop_front();
        w.u8(result);
        if (result == 4) w.u32(s.serverTime + static_cast<std::uint32_t>(std::max<std::int64_t>(0, s.skipSecs)));
        return w.bytes();
    }
    const bool started = team.start != 0;
    const std::int32_t elapsed = started ? now - team.start : 0;
    // A search of 2 hours is over from second 7200 on, that second included.
    const bool over = started && elapsed >= team.hours * 3600;
    if (duration) {
        // A start needs an idle team, five members and a duration.
        const bool full = std::all_of(members.begin(), members.end(), [](const Member& m) { return m.card != 0; });
        if (started || !full || action == 0) return w.u8(1).bytes();
        team.map = map;
        team.hours = action;
        team.start = now;
        team.members = members;
        team.group = static_cast<std::uint16_t>(map * 100);
        team.events.clear();
        // Two events an hour, up to the slots: 3 hours draw 6, 20 hours draw 24. The ids {7, 9}
        // run 7, 9, 7, 9 and so on; without ids the list stays empty.
        const std::size_t count =
            std::min<std::size_t>(SearchTeamRoad_cpp::kEventSlots, static_cast<std::size_t>(action) * 2);
        for (std::size_t i = 0; i < count && !s.eventIds.empty(); ++i)
            team.events.push_back(s.eventIds[i % s.eventIds.size()]);
        w.u8(0).i32(now);
        SearchTeamRoad_cpp::Events(w, team);
        return w.bytes();
    }
    if (!started) return w.u8(1).bytes();
    if (action == SearchTeamRoad_cpp::kQuick) {
        // A search that has run its time can only be collected, and one still running only
        // finished early, so the two commands never both succeed.
        if (over) return w.u8(1).bytes();
        // Counts completed half hours: 4000 seconds give 4000 / 1800 = 2. The events drawn cap it,
        // and a clock set back before the start gives 0. It has to run before Clear empties the
        // events.
        const auto found = static_cast<std::uint8_t>(std::min<std::int32_t>(
            static_cast<std::int32_t>(team.events.size()), std::max(0, elapsed) / SearchTeamRoad_cpp::kEventSecs));
        w.u8(2).u8(found);
        SearchTeamRoad_cpp::Growth(w, s, team);
        SearchTeamRoad_cpp::Clear(team);
        return w.bytes();
    }
    if (action == SearchTeamRoad_cpp::kCollect) {
        if (!over) return w.u8(1).bytes();
        w.u8(3);
        SearchTeamRoad_cpp::Growth(w, s, team);
        SearchTeamRoad_cpp::Clear(team);
        return w.bytes();
    }
    // Called back: the team stops with nothing found.
    SearchTeamRoad_cpp::Clear(team);
    return w.u8(0).i32(0).bytes();
}

void SearchTeamRoad::Install(ServerPeer& game) {
    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<Shared> shared = shared_;
    // The server's second on its UTC+8 calendar, as the client reads its start stamps.
    const auto now = [started](const State& s) {
        const auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
        return static_cast<std::int32_t>(static_cast<std::int64_t>(s.serverTime) + SearchTeamRoad_cpp::kServerZoneSecs +
                                         secs.count() + s.skipSecs);
    };
    game.on(8, 10, [shared, now](const wire::ClientFrame& f) {
        // Held over the clock and the answer together, as both read the shared state.
        std::lock_guard lock(shared->mutex);
        std::vector<std::uint8_t> answer = Answer(shared->state, f.payload, now(shared->state));
        if (answer.empty()) return roadwire::Replies{};
        return roadwire::Replies{{8, 10, std::move(answer)}};
    });
    game.on(8, 11, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 1)) return roadwire::Replies{};
        return roadwire::Replies{{8, 11, TeamStates(shared->state)}};
    });
    // The event stages the mode menu's event entry asks (16,0) are the event road's alone.
    // The frontier's period, asked by the mode menu while the frontier is open: one day from the login's day.
    game.on(16, 23, [](const wire::ClientFrame&) {
        return roadwire::Replies{{16, 23, SearchTeamRoad_cpp::FrontierPeriod()}};
    });
}

void SearchTeamRoad::AnswerModeStates(ServerPeer& game) {
    using SearchTeamRoad_cpp::FrontierPeriod;
    game.on(16, 24, [](const wire::ClientFrame&) {
        return roadwire::Replies{{16, 24, wire::Writer().u8(1).u16(0).u16(0).bytes()}};
    });
    game.on(16, 23, [](const wire::ClientFrame&) { return roadwire::Replies{{16, 23, FrontierPeriod()}}; });
}

}  // namespace peers
