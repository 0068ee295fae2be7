/*
 * Plays the server for the tower and the infinity floors: their pages and ranks, the entry to a
 * floor and the result of its battle. Install puts the page requests on the game peer and the
 * battle requests on the battle road, all working on one shared state under its mutex. A start
 * checks the floor and its cost, charges it and issues a battle number; the matching end uses that
 * number up and records the progress. The tower and the infinity floors share the one issued
 * number and floor, so a new start of either kind replaces a battle still open.
 */
#include "support/peers/TowerRoad.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RoadWire.h"
#include "support/peers/SampleEquipment.h"
#include "support/tables/SampleData.h"

#include <algorithm>
#include <string>

namespace peers {

namespace TowerRoad_cpp {

// What a new infinity floor gives the team's characters and the player.
constexpr std::int32_t kFloorCharExp = 120;
constexpr std::uint32_t kFloorPlayerExp = 80;
// The property numbers that open a (3,0) reply. The action points follow theirs as two bytes and
// the tower energy as one, so the two replies differ in length.
constexpr std::uint16_t kActionPointsProperty = 1;
constexpr std::uint16_t kTowerEnergyProperty = 33;

// Counts the set bits over all flag bytes, one bit a star: bytes 7 and 1 give 3 + 1 = 4.
std::uint16_t TowerStars(const TowerRoad::State& s) {
    std::uint16_t n = 0;
    for (std::uint8_t b : s.starFlags)
        for (int i = 0; i < 8; ++i) n = static_cast<std::uint16_t>(n + ((b >> i) & 1));
    return n;
}

// One row of the infinity ranks, shared by FriendRank and Top100 so that both lists keep the same
// field order.
void PutInfinityRow(wire::Writer& w, const TowerRoad::Player& p) {
    w.u32(p.id).text(p.name).u16(p.card).u16(p.level).text(p.id % 3 == 0 ? u"" : u"See you upstairs!");
    w.u16(p.floor).u32(p.time);
}

}  // namespace TowerRoad_cpp

TowerRoad::State TowerRoad::Sample(std::uint32_t playerId) {
    State s;
    s.playerId = playerId;
    const char16_t* names[] = {u"Aster",  u"Briar", u"Cinder", u"Dune",    u"Ember",   u"Fjord",
                               u"Garnet", u"Heath", u"Iris",   u"Juniper", u"Kestrel", u"Linden"};
    for (std::uint32_t i = 0; i < 12; ++i) {
        // The rows fall steadily, which makes the rank order easy to foresee: stars go from 60 for
        // the first player down to 16 for the twelfth, and levels from 40 to 29.
        Player p{30001 + i,
                 names[i],
                 static_cast<std::uint16_t>(1 + i % 6),
                 static_cast<std::uint16_t>(40 - i),
                 static_cast<std::uint16_t>(60 - 4 * i),
                 2,
                 1767225600u + 600u * i};
        // The first seven stand on floor 2; the others climbed higher.
        if (i >= 7) p.floor = static_cast<std::uint16_t>(3 + i);
        s.players.push_back(p);
    }
    // A new account's, which is what the local server logs in.
    s.actionPoints = LoginRoad::GeneratedPlayer(u"").role.nowAct;
    s.towerEnergy = LoginRoad::GeneratedPlayer(u"").role.towerAct;
    // The floors' costs as the client's table gives them; this process's own table is left as it was.
    auto kept = std::move(GData::mSanctuaryDic);
    LoadSampleTable(support::sample::sampleTables(support::sample::kSmall), GConst::FILE_NAME_SANCTUARY_DATA);
    for (const auto& [id, row] : GData::mSanctuaryDic) {
        // Floor ids start at 1 and become index id - 1, so a lower id would have no place in the
        // list.
        if (id < 1) continue;
        // The list grows to the highest id met, in whatever order the rows come; a floor without a
        // row keeps cost 0.
        if (s.floorCosts.size() < static_cast<std::size_t>(id)) s.floorCosts.resize(static_cast<std::size_t>(id), 0);
        s.floorCosts[static_cast<std::size_t>(id) - 1] = row.costAP;
    }
    GData::mSanctuaryDic = std::move(kept);
    return s;
}

std::vector<std::uint8_t> TowerRoad::TowerData(const State& s) {
    wire::Writer w;
    w.u8(s.towerFloor).raw(s.starFlags);
    return w.bytes();
}

std::vector<std::uint8_t> TowerRoad::TowerRank(const State& s, std::uint32_t askedSN) {
    wire::Writer w;
    // The list held is current: nothing new (status 2 keeps it).
    if (askedSN == s.towerRankSN) return w.u8(2).bytes();
    std::vector<Player> all = s.players;
    // The player's own row takes its stars from the flags, so it climbs as conditions are met. It
    // is added last and the sort is stable, so on equal stars the player stands below the others.
    all.push_back({s.playerId, u"Guest", 1, 10, TowerRoad_cpp::TowerStars(s), 0, 0});
    std::stable_sort(all.begin(), all.end(), [](const Player& a, const Player& b) { return a.stars > b.stars; });
    w.u8(0).u32(s.towerRankSN).u8(static_cast<std::uint8_t>(all.size()));
    for (const Player& p : all)
        w.u32(p.id).text(p.name).u16(p.card).u16(p.level).text(p.id % 3 == 0 ? u"" : u"Star by star.").u16(p.stars);
    return w.bytes();
}

std::vector<std::uint8_t> TowerRoad::FriendFloors(const State& s) {
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(s.players.size()));
    for (const Player& p : s.players) w.u32(p.id).text(p.name).u16(p.card).u16(p.floor);
    return w.bytes();
}

std::vector<std::uint8_t> TowerRoad::FriendRank(const State& s) {
    wire::Writer w;
    w.u16(0).u32(1767225000u).u8(static_cast<std::uint8_t>(s.players.size()));
    // The rows go out in the order the state holds them; only Top100 sorts by floor.
    for (const Player& p : s.players) TowerRoad_cpp::PutInfinityRow(w, p);
    return w.bytes();
}

std::vector<std::uint8_t> TowerRoad::Top100(const State& s, std::uint32_t askedSN) {
    wire::Writer w;
    if (askedSN == s.top100SN) return w.u8(2).bytes();
    std::vector<Player> all = s.players;
    // With the sample players the floors run 14, 13, 12, 11, 10, and then the seven on floor 2 in
    // their first order, which the stable sort keeps.
    std::stable_sort(all.begin(), all.end(), [](const Player& a, const Player& b) { return a.floor > b.floor; });
    w.u8(0).u32(s.top100SN).u16(0).u8(static_cast<std::uint8_t>(all.size()));
    for (const Player& p : all) TowerRoad_cpp::PutInfinityRow(w, p);
    return w.bytes();
}

void TowerRoad::Install(ServerPeer& game, BattleRoad& battles) {
    // The handlers hold the shared state itself and not this object, so the state lives as long as
    // any handler does.
    const std::shared_ptr<Shared> shared = shared_;
    game.on(17, 1, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{17, 1, TowerData(shared->state)}};
    });
    game.on(17, 4, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 6)) return {};
        wire::Reader r(f.payload);
        const std::uint16_t act = r.u16();
        const std::uint32_t sn = roadwire::U32(r);
        // Another event's number is noted as a fault, but the rank is still sent.
        if (act != s.infinityAct) roadwire::Fault(s, f, "names event " + std::to_string(act));
        return {{17, 4, TowerRank(s, sn)}};
    });
    game.on(16, 24, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 0)) return {};
        return {{16, 24, wire::Writer().u8(s.infinityOpen).u16(s.infinityAct).u16(s.infinityFloor).bytes()}};
    });
    game.on(16, 28, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{16, 28, FriendFloors(shared->state)}};
    });
    game.on(16, 29, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 2)) return {};
        return {{16, 29, FriendRank(s)}};
    });
    game.on(16, 30, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 6)) return {};
        wire::Reader r(f.payload);
        // Steps over the two bytes before the serial number; without this the number would be read
        // from the wrong place.
        r.u16();
        return {{16, 30, Top100(s, roadwire::U32(r))}};
    });
    game.on(15, 28, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 4)) return {};
        wire::Reader r(f.payload);
        const std::uint32_t id = roadwire::U32(r);
        const auto it = std::find_if(s.players.begin(), s.players.end(), [id](const Player& p) { return p.id == id; });
        // Only the listed players can be looked up; any other id, the player's own among them
        // unless it is listed, is answered with result 1.
        if (it == s.players.end()) return {{15, 28, wire::Writer().u8(1).bytes()}};
        // No friend member.
        return {{15, 28, roadwire::PlayerTeam(id, 0, 9, it->card, it->level)}};
    });
    // A plain pointer, so the battle road must outlive the answers added here.
    BattleRoad* road = &battles;
    battles.AddAnswer(17, 2, [shared, road](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        const std::uint8_t floor = f.payload[0];
        // A cleared floor may be entered again, and one new floor past the last: with towerFloor
        // 4, floors 1 to 5 pass and 6 is refused. The sum is an int, so it does not wrap at 255.
        if (floor == 0 || floor > s.towerFloor + 1) {
            roadwire::Fault(s, f, "asks floor " + std::to_string(floor) + " past the next");
            return {{17, 2, wire::Writer().u8(1).bytes()}};
        }
        if (s.towerEnergy == 0) {
            roadwire::Fault(s, f, "enters floor " + std::to_string(floor) + " without tower energy");
            return {{17, 2, wire::Writer().u8(1).bytes()}};
        }
        // The energy is spent on entry, for a cleared floor as for a new one, and a lost battle
        // does not give it back. The check above keeps the count from wrapping below 0.
        s.towerEnergy = static_cast<std::uint8_t>(s.towerEnergy - 1);
        // The number must be set before the reply is built, as the battle block carries it and the
        // end has to name it.
        s.issuedSN = s.nextSN++;
        s.issuedFloor = floor;
        return {{3, 0, wire::Writer().u16(TowerRoad_cpp::kTowerEnergyProperty).u8(s.towerEnergy).bytes()},
                {17, 2,
                 roadwire::Accepted(battlewire::TowerStart(
                     floor, road->SampleBlock(static_cast<std::uint16_t>(1 + (floor - 1) % 6), s.issuedSN)))}};
    });
    battles.AddAnswer(17, 3, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        const std::optional<battlewire::TowerEnd> end = battlewire::readTowerEnd(f.payload);
        // An issuedSN of 0 means no battle is open. It is tested by itself, or an end naming
        // number 0 would match when nothing was issued.
        if (!end || s.issuedSN == 0 || end->battleSN != s.issuedSN || end->floor != s.issuedFloor) {
            roadwire::Fault(s, f, "is not the end of the floor issued");
            return {};
        }
        s.towerEnds.push_back(f.payload);
        // Each number is good for one end, so the same end sent again is refused and cannot count
        // twice.
        s.issuedSN = 0;
        if (end->win != 0 && end->floor > s.towerFloor) s.towerFloor = end->floor;
        wire::Writer w;
        w.u8(0).u8(end->win != 0 ? 1 : 0).u8(end->floor);
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint8_t met = end->win != 0 && end->conditions[c] != 0 ? 1 : 0;
            w.u8(met);
            // Each floor has three bits in a row: floor 3's second condition is bit 2 * 3 + 1 = 7,
            // the top bit of byte 0, and floor 4's first is bit 9, in byte 1. Floor is at least 1
            // here, since it equals the floor issued.
            const std::size_t bit = (end->floor - 1u) * 3u + c;
            // Bits are only ever added, so a poorer repeat of a floor keeps the stars won earlier.
            // A bit past the end of the flags is reported as met but not kept.
            if (met && bit / 8 < s.starFlags.size())
                s.starFlags[bit / 8] = static_cast<std::uint8_t>(s.starFlags[bit / 8] | (1u << (bit % 8)));
        }
        return {{17, 3, w.bytes()}};
    });
    // The battle items a tower or infinity battle used, reported after its end: taken with an empty answer, which
    // ends the client's wait.
    battles.AddAnswer(120, 23, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!battlewire::readUseItem(f.payload)) {
            roadwire::Fault(shared->state, f, "is no report of used items");
            return {};
        }
        return {{120, 23, {}}};
    });
    battles.AddAnswer(16, 25, [shared, road](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 4)) return {};
        wire::Reader r(f.payload);
        const std::uint16_t act = r.u16();
        const std::uint16_t floor = r.u16();
        // An infinityOpen of 0 is the state that lets battles start. A closed event or another
        // event's number gets result 1 without a fault.
        if (s.infinityOpen != 0 || act != s.infinityAct) return {{16, 25, wire::Writer().u8(1).bytes()}};
        if (floor == 0 || floor > s.infinityFloor + 1) {
            roadwire::Fault(s, f, "asks floor " + std::to_string(floor) + " past the next");
            return {};
        }
        roadwire::Replies replies;
        // Only a new floor costs action points; a cleared one is free and sends no (3,0).
        if (floor > s.infinityFloor) {
            // Floor n's cost is at index n - 1, and a floor beyond the table costs nothing.
            const std::uint8_t cost = floor <= s.floorCosts.size() ? s.floorCosts[floor - 1u] : std::uint8_t{0};
            // Compared before the subtraction, as the unsigned points would wrap, and before
            // anything is changed, so a refusal leaves the state as it was.
            if (s.actionPoints < cost) {
                roadwire::Fault(s, f, "asks floor " + std::to_string(floor) + " without its action points");
                return {{16, 25, wire::Writer().u8(1).bytes()}};
            }
            s.actionPoints = static_cast<std::uint16_t>(s.actionPoints - cost);
            replies.push_back(
                {3, 0, wire::Writer().u16(TowerRoad_cpp::kActionPointsProperty).u16(s.actionPoints).bytes()});
        }
        s.issuedSN = s.nextSN++;
        s.issuedFloor = floor;
        replies.push_back(
            {16, 25, roadwire::Accepted(battlewire::SanctuaryStart(floor, road->SampleBlock(floor, s.issuedSN)))});
        return replies;
    });
    battles.AddAnswer(16, 26, [shared, road](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        const std::optional<battlewire::SanctuaryEnd> end = battlewire::readSanctuaryEnd(f.payload);
        if (!end || s.issuedSN == 0 || end->battleSN != s.issuedSN || end->value != s.issuedFloor) {
            roadwire::Fault(s, f, "is not the end of the floor issued");
            return {};
        }
        s.issuedSN = 0;
        wire::Writer w;
        roadwire::Replies replies;
        // Only a win on a new floor gives experience and takes the longer answer. With
        // infinityFloor 4, winning floor 5 answers 0, 5, 120, 80; a loss there, or any end of
        // floor 2, answers 0, 4.
        if (end->win != 0 && end->value > s.infinityFloor) {
            s.infinityFloor = end->value;
            w.u8(0).u16(end->value).i32(TowerRoad_cpp::kFloorCharExp).i32(TowerRoad_cpp::kFloorPlayerExp);
            // The player's experience is raised before the end is told, as the finish page counts it back.
            replies = road->GainPlayerExp(TowerRoad_cpp::kFloorPlayerExp);
        } else {
            w.u8(0).u16(s.infinityFloor);
        }
        // The end goes last, after the experience replies. Those are assigned to the list and not
        // appended, so pushing the end any earlier would lose it.
        replies.push_back({16, 26, w.bytes()});
        return replies;
    });
}

}  // namespace peers
