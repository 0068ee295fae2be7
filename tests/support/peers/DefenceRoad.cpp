/*
 * Plays the server's side of the city defence event from one State held in memory. Static builders
 * turn that state into reply payloads, and Install ties them to request numbers; its handlers take
 * the shared mutex, check the request and only then build the reply. A battle passes through two
 * answers hung on the battle road: the start notes the event in issuedDefence, and the end counts
 * only for that event. Points gained there change the guild and mate rows in place, so boards
 * asked for later show them.
 */
#include "support/peers/DefenceRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <string>

namespace peers {

namespace DefenceRoad_cpp {

// The pointer leads into s.cities and holds only while that vector is left unchanged. Null means
// that no city carries the event.
const DefenceRoad::City* CityOf(const DefenceRoad::State& s, std::uint16_t defenceID) {
    for (const DefenceRoad::City& c : s.cities)
        if (c.defenceID == defenceID) return &c;
    return nullptr;
}

const DefenceRoad::Guild* GuildOf(const DefenceRoad::State& s, std::int32_t id) {
    for (const DefenceRoad::Guild& g : s.guilds)
        if (g.id == id) return &g;
    return nullptr;
}

// Returns a mutable pointer so that battle points can be added in place. It is null when the
// player is not among the mates, and the end of a battle allows for that.
DefenceRoad::Mate* Me(DefenceRoad::State& s) {
    for (DefenceRoad::Mate& m : s.mates)
        if (m.id == s.playerId) return &m;
    return nullptr;
}

// Sorts a copy, so the state keeps its own order, and counts places from 1. The stable sort leaves
// guilds with equal points in list order and gives them different places. Rank 0 stands both for a
// guild without points and for one not in the list.
std::int32_t Rank(const DefenceRoad::State& s, std::int32_t guildId) {
    std::vector<DefenceRoad::Guild> order = s.guilds;
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.point > b.point; });
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].id == guildId) return order[i].point > 0 ? static_cast<std::int32_t>(i + 1) : 0;
    return 0;
}

// The fifth slot of a guild-mate's team, empty as the sample members are written.
void PutEmptyMember(std::vector<std::uint8_t>& out) {
    // These eleven fields take 21 bytes. Their widths and order are the layout of one member, so a
    // field changed here shifts everything read after it.
    const std::vector<std::uint8_t> empty =
        wire::Writer().u16(0).u16(0).u32(1000).u16(100).u16(50).u8(0).u16(0).u8(0).u8(5).u16(150).u16(0).bytes();
    out.insert(out.end(), empty.begin(), empty.end());
}

}  // namespace DefenceRoad_cpp

DefenceRoad::State DefenceRoad::Sample(std::uint32_t playerId) {
    State s;
    s.playerId = playerId;
    s.guildId = 7001;
    // The Owls and the Herons tie at 1800, so their order in this list decides that the Owls come
    // second and the Herons third. The Kites, at 0, get no rank.
    s.guilds = {{7004, u"Ravens", 4, 2600},
                {7001, u"Owls", 1, 1800},
                {7002, u"Herons", 2, 1800},
                {7005, u"Wrens", 5, 900},
                {7003, u"Kites", 3, 0}};
    s.mates = {{playerId + 1, u"Aster", 500, 300, 1},
               {playerId + 2, u"Briar", 700, 200, 2},
               {playerId, u"Guest", 300, 100, 3},
               {playerId + 3, u"Cinder", 300, 400, 4},
               {playerId + 4, u"Dune", 0, 50, 5}};
    // City 3 is open and held by the Ravens; city 5's defence is over, won by the Herons with the player's guild
    // fourth; city 1 is held with no defence.
    s.cities = {{3, 1, 0, 7004, {}},
                {5,
                 2,
                 1,
                 7002,
                 {{7002, u"Herons", 2, 3400},
                  {7003, u"Kites", 3, 2200},
                  {7005, u"Wrens", 5, 1500},
                  {7001, u"Owls", 1, 1100},
                  {7004, u"Ravens", 4, 600}}},
                {1, 0, 0, 7005, {}}};
    return s;
}

std::vector<std::uint8_t> DefenceRoad::Icons(const State& s) {
    wire::Writer w;
    // The held cities are collected first because their number goes out before the rows. The same
    // filter guarantees that the second GuildOf call below finds a guild, so g can be used without
    // a check.
    std::vector<const City*> held;
    for (const City& c : s.cities)
        if (DefenceRoad_cpp::GuildOf(s, c.holder)) held.push_back(&c);
    w.u8(static_cast<std::uint8_t>(held.size()));
    for (const City* c : held) {
        const Guild* g = DefenceRoad_cpp::GuildOf(s, c->holder);
        w.u8(c->index).text(g->name).u16(g->icon);
    }
    return w.bytes();
}

std::vector<std::uint8_t> DefenceRoad::Events(const State& s) {
    wire::Writer w;
    // With the sample this holds cities 3 and 5, giving a count of 2 and the rows (3, 1, 0) and
    // (5, 2, 1). City 1 has event id 0, meaning no defence, and is left out.
    std::vector<const City*> events;
    for (const City& c : s.cities)
        if (c.defenceID != 0) events.push_back(&c);
    w.u8(static_cast<std::uint8_t>(events.size()));
    for (const City* c : events) w.u8(c->index).u16(c->defenceID).u8(c->state);
    return w.bytes();
}

// Does not check defenceID but sends it back as given; the (19,4) handler looks it up first. Rank
// and points come from the running totals whichever event is asked about: for the sample that is
// rank 2, 1800 guild points and 300 of the player's own.
std::vector<std::uint8_t> DefenceRoad::EventInfo(const State& s, std::uint16_t defenceID) {
    const Guild* own = DefenceRoad_cpp::GuildOf(s, s.guildId);
    std::int32_t self = 0;
    for (const Mate& m : s.mates)
        if (m.id == s.playerId) self = m.nowPoint;
    return wire::Writer()
        .i32(DefenceRoad_cpp::Rank(s, s.guildId))
        .i32(own ? own->point : 0)
        .i32(self)
        .u16(defenceID)
        .u32(s.remainSecs)
        .bytes();
}

std::vector<std::uint8_t> DefenceRoad::GuildBoard(const State& s, std::uint8_t city) {
    wire::Writer w;
    const City* found = nullptr;
    for (const City& c : s.cities)
        if (c.index == city) found = &c;
    // An unknown city and a city without a defence both end up with id 0 here, and get the same
    // short reply with no rows. Past that return, found cannot be null.
    const std::uint16_t defenceID = found ? found->defenceID : 0;
    w.u8(city).u16(defenceID);
    if (defenceID == 0) return w.u8(0).bytes();
    // A finished defence shows its own stored board, so later battles do not move it. An open one,
    // or a finished one with no board stored, shows the running points. In the sample the Owls are
    // fourth with 1100 in city 5 but second with 1800 in city 3.
    std::vector<Guild> order = found->state != 0 && !found->finalBoard.empty() ? found->finalBoard : s.guilds;
    std::stable_sort(order.begin(), order.end(), [](const Guild& a, const Guild& b) { return a.point > b.point; });
    w.u8(static_cast<std::uint8_t>(order.size()));
    // A guild without points keeps its row but is sent with rank 0, as in Rank.
    for (std::size_t i = 0; i < order.size(); ++i)
        w.i32(order[i].point > 0 ? static_cast<std::int32_t>(i + 1) : 0)
            .text(order[i].name)
            .i32(order[i].point)
            .i32(order[i].id);
    return w.bytes();
}

std::vector<std::uint8_t> DefenceRoad::PersonBoard(const State& s) {
    wire::Writer w;
    // Stays null when no defence is open, and the board then carries event id 0. The mates still
    // follow, in the order of the state's list and not sorted by points.
    const City* open = nullptr;
    for (const City& c : s.cities)
        if (c.defenceID != 0 && c.state == 0) open = &c;
    w.u16(open ? open->defenceID : 0).u8(static_cast<std::uint8_t>(s.mates.size()));
    for (const Mate& m : s.mates) w.i32(static_cast<std::int32_t>(m.id)).text(m.name).i32(m.nowPoint).i32(m.oldPoint);
    return w.bytes();
}

std::vector<std::uint8_t> DefenceRoad::MateTeam(const State& s, std::uint32_t playerId) {
    const auto it =
        std::find_if(s.mates.begin(), s.mates.end(), [playerId](const Mate& m) { return m.id == playerId; });
    // A player who is not in the mates list gets this single byte and no team.
    if (it == s.mates.end()) return wire::Writer().u8(1).bytes();
    // Leader in slot 0, no friend member; the fifth slot empty.
    std::vector<std::uint8_t> out = roadwire::PlayerTeam(playerId, 0, 4, it->card, 20);
    DefenceRoad_cpp::PutEmptyMember(out);
    return out;
}

std::vector<std::uint8_t> DefenceRoad::GuildRecord(const State& s, std::uint32_t guildId) {
    // Being in the list is not enough: a rival such as 7004 is found here but still gets result 2,
    // since only the player's own guild has a record.
    const Guild* g = DefenceRoad_cpp::GuildOf(s, static_cast<std::int32_t>(guildId));
    // A guild the server does not know (result 2) leaves the client's record as it is.
    if (!g || g->id != s.guildId) return wire::Writer().u8(2).bytes();
    wire::Writer w;
    // The base and its three facilities at level 1, open to applicants, no upgrade under way.
    w.u8(0).i32(g->id).text(g->name).u16(g->icon).u16(static_cast<std::uint16_t>(s.mates.size())).u8(1);
    w.u16(1).u16(1).u16(1).u16(1).text(u"We hold the walls.").i32(0).i32(0).i32(0).i32(0);
    return w.bytes();
}

void DefenceRoad::Install(ServerPeer& game, BattleRoad& battles) {
    // The handlers hold the shared state itself and not this object, so they stay valid if the
    // road is destroyed before the peer.
    const std::shared_ptr<Shared> shared = shared_;
    game.on(19, 6, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 1)) return {};
        return {{19, 6, Icons(shared->state)}};
    });
    game.on(19, 7, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 1)) return {};
        return {{19, 7, Events(shared->state)}};
    });
    game.on(19, 4, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        wire::Reader r(f.payload);
        // The string is read and dropped only to reach the event id behind it. Checking both for a
        // failed read and for leftover bytes catches payloads that are too short as well as too
        // long.
        r.text();
        const std::uint16_t id = r.u16();
        if (r.failed() || r.remaining() != 0) {
            roadwire::Fault(s, f, "is not a string and an event id");
            return {};
        }
        if (!DefenceRoad_cpp::CityOf(s, id)) {
            roadwire::Fault(s, f, "names event " + std::to_string(id));
            return {};
        }
        return {{19, 4, EventInfo(s, id)}};
    });
    game.on(19, 3, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 1)) return {};
        // Indexing the payload relies on the size check above having passed.
        return {{19, 3, GuildBoard(shared->state, f.payload[0])}};
    });
    game.on(19, 5, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 1)) return {};
        return {{19, 5, PersonBoard(shared->state)}};
    });
    game.on(15, 26, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 4)) return {};
        wire::Reader r(f.payload);
        return {{15, 26, MateTeam(s, roadwire::U32(r))}};
    });
    // After the home road's answer, which refuses every guild.
    game.on(18, 31, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 4)) return {};
        wire::Reader r(f.payload);
        return {{18, 31, GuildRecord(shared->state, roadwire::U32(r))}};
    });
    // A plain pointer is captured, so the battle road has to live as long as the answer registered
    // on it.
    BattleRoad* road = &battles;
    battles.AddAnswer(19, 1, [shared, road](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 3)) return {};
        wire::Reader r(f.payload);
        const std::uint16_t id = r.u16();
        const City* city = DefenceRoad_cpp::CityOf(s, id);
        if (!city) {
            roadwire::Fault(s, f, "names event " + std::to_string(id));
            return {{19, 1, wire::Writer().u8(1).bytes()}};
        }
        // A finished defence is told apart from the other refusals by result 3. Neither this nor
        // running out of action points is kept as a fault.
        if (city->state != 0) return {{19, 1, wire::Writer().u8(3).bytes()}};
        if (s.defenceAP == 0) return {{19, 1, wire::Writer().u8(1).bytes()}};
        // Only the latest start is remembered, so a second start before an end replaces the first.
        // The action point is not taken yet; that happens when the end arrives.
        s.issuedDefence = id;
        // The block number runs from 1 to 6 and repeats: event 1 gives 1 + 6 % 6 = 1, event 6
        // gives 6, and event 7 gives 1 again. Each accepted start uses up one serial, the first
        // being 95001.
        return {{19, 1,
                 roadwire::Accepted(battlewire::DefenceStart(
                     road->SampleBlock(static_cast<std::uint16_t>(1 + (id + 5) % 6), s.nextSN++)))}};
    });
    battles.AddAnswer(19, 2, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        const std::optional<battlewire::DefenceEnd> end = battlewire::readDefenceEnd(f.payload);
        // Zero means that no battle is under way, so it is ruled out before the ids are compared.
        // An end turned down here changes nothing but the faults.
        if (!end || s.issuedDefence == 0 || end->defenceID != s.issuedDefence) {
            roadwire::Fault(s, f, "is not the end of the defence issued");
            return {};
        }
        s.defenceEnds.push_back(f.payload);
        // Clearing the id makes a repeated copy of the same end a fault, so its points cannot be
        // counted twice.
        s.issuedDefence = 0;
        if (s.defenceAP > 0) --s.defenceAP;
        // A negative result takes nothing away from the player or the guild, though the reply
        // still carries the reported value.
        const std::int32_t gained = std::max(end->point, 0);
        Mate* me = DefenceRoad_cpp::Me(s);
        if (me) me->nowPoint += gained;
        std::int32_t total = 0;
        for (Guild& g : s.guilds)
            if (g.id == s.guildId) total = g.point += gained;
        // Whole hundreds count: 250 points give a reward of 2 and 20 money, and take the sample
        // player from 300 to 550 and the Owls from 1800 to 2050. With 99 points the reward, its
        // kind and the money are all 0.
        const std::int32_t reward = gained / 100;
        // The reward: money (kind 2) of ten per reward point.
        return {{19, 2,
                 wire::Writer()
                     .u8(0)
                     .i32(end->point)
                     .i32(total)
                     .i32(me ? me->nowPoint : gained)
                     .i32(reward)
                     .u8(reward > 0 ? 2 : 0)
                     .u8(0)
                     .i32(10 * reward)
                     .i32(0)
                     .bytes()}};
    });
}

}  // namespace peers
