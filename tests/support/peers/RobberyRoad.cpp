/*
 * Plays the server's side of robbery from one locked state: a typical handler checks the request,
 * records it, may spend a scripted refusal, then changes the counts and builds the replies.
 * Install puts most handlers on the game peer and gives the start (8,21), the end (8,22) and two
 * refill products to the battle road. A start remembers the serial and material it issued; an end
 * must name that serial, and a win adds the material, which an exchange can later use up. A
 * wrapper compares the state before and after a handler to write its log line.
 */
#include "support/peers/RobberyRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleWire.h"
#include "support/peers/ClassRoad.h"
#include "support/peers/RoadWire.h"
#include "support/peers/StoreRoad.h"
#include "support/tables/SampleData.h"

#include <algorithm>

namespace peers {

namespace RobberyRoad_cpp {

// The bound is inclusive: 9999 is still an NPC team, 10000 is a player. Target lists, battle
// starts and serial numbers all split on it.
constexpr std::uint32_t kLastNpc = 9999;

using Key = std::pair<std::uint8_t, std::uint8_t>;

// Whether the request is the one scripted to be refused next; the script is spent by it.
bool Refused(RobberyRoad::State& s, const wire::ClientFrame& f) {
    const auto it = s.refuse.find(Key{f.main, f.sub});
    if (it == s.refuse.end()) return false;
    // The set holds a request at most once, so refusing it twice in a row takes a second insert
    // after the first refusal.
    s.refuse.erase(it);
    return true;
}

// The pointer leads into the state's own vector, so it holds only while the lock is kept and the
// entries are unchanged. Null means no entry has the id.
const RobberyRoad::Entry* FindEntry(const RobberyRoad::State& s, std::uint16_t id) {
    const auto it = std::find_if(s.entries.begin(), s.entries.end(), [id](const auto& e) { return e.id == id; });
    return it == s.entries.end() ? nullptr : &*it;
}

// Looks only under the given material: a player listed for 40000 is not found when the request
// names 40003. The pointer is valid only as long as that list is unchanged.
const RobberyRoad::Target* FindTarget(const RobberyRoad::State& s, std::uint16_t material, std::uint32_t id) {
    const auto list = s.targets.find(material);
    if (list == s.targets.end()) return nullptr;
    const auto it = std::find_if(list->second.begin(), list->second.end(), [id](const auto& t) { return t.id == id; });
    return it == list->second.end() ? nullptr : &*it;
}

std::vector<std::uint8_t> Notice(std::uint8_t n) { return wire::Writer().u8(n).bytes(); }

// A material no longer in the map is told as count 0, which is how the client learns that the last
// one was spent.
ServerPeer::Reply MaterialNow(const RobberyRoad::State& s, std::uint16_t material) {
    const auto it = s.held.find(material);
    return {8, 24, wire::Writer().u16(material).u8(it == s.held.end() ? 0 : it->second).bytes()};
}

// The property updates (3,0) the server sends when an energy or an item count changes.
constexpr std::uint16_t kPropertyRobAP = 14;
constexpr std::uint16_t kPropertyCrusadeEnergy = 16;
constexpr std::uint16_t kPropertyDefenceAP = 19;
constexpr std::uint16_t kPropertyDefendWater = 24;
constexpr std::uint16_t kPropertyRobWater = 25;
constexpr std::uint16_t kPropertyShield = 27;
constexpr std::uint16_t kPropertyDrink = 28;
constexpr std::uint16_t kCrusadeFull = 5;

// This form of (3,0) has a u16 value right after the index, while ItemCount puts a one-byte kind
// and a u32 count there. The index decides which form applies, so the two cannot be swapped.
ServerPeer::Reply Property(std::uint16_t index, std::uint16_t value) {
    return {3, 0, wire::Writer().u16(index).u16(value).bytes()};
}
ServerPeer::Reply ItemCount(std::uint16_t index, std::uint8_t kind, std::uint32_t count) {
    return {3, 0, wire::Writer().u16(index).u8(kind).u32(count).bytes()};
}

}  // namespace RobberyRoad_cpp

// Builds a fresh state around the sample tables. Targets are listed for 40000, 40003 and 40005
// only; any other material gets the empty answer from Targets.
RobberyRoad::State RobberyRoad::Sample(std::uint32_t playerId) {
    State s;
    s.playerId = playerId;
    // The sample set's entries: weapons (kind 14), armour (15) and items (6), of one to six materials.
    for (const TRobbery& row : support::sample::SampleRobberyEntries()) {
        // Brace order follows Entry's fields, so reordering that struct silently changes what is
        // filled here. The first two itemPraAy values become the item and its count.
        Entry e{row.id, row.item.itemKind, row.item.itemRarity, row.item.itemPraAy[0], row.item.itemPraAy[1], {}};
        // Unused material slots in the row are 0 and are dropped, so the list's length is the
        // number of materials the exchange needs.
        for (const std::uint16_t m : row.material)
            if (m != 0) e.materials.push_back(m);
        s.entries.push_back(std::move(e));
    }
    // Entry 1 is whole (its one material held) for the exchange; the others miss materials, and robbing 40005
    // makes entry 4 whole. NPC teams are named by the sample's team texts 1 to 4.
    s.held = {{40000, 1}, {40002, 2}, {40004, 1}};
    // Each row is id, name, level, card and, where given, team size. The row with id 2 is an NPC
    // team starting at card 3 with the default three members, so Start builds it from cards 3, 4
    // and 5.
    s.targets[40000] = {{30001, u"Aster", 12, 1}, {30002, u"Briar", 18, 2}, {2, u"", 1, 3}};
    s.targets[40003] = {{30011, u"Cinder", 4, 1}, {30012, u"Dune", 9, 2},    {30013, u"Ember", 15, 3},
                        {30014, u"Fjord", 21, 4}, {30015, u"Garnet", 27, 5}, {30016, u"Heath", 33, 6}};
    // A lone NPC card and a player.
    s.targets[40005] = {{4, u"", 1, 1, 1}, {30021, u"Iris", 10, 6}};
    return s;
}

// Index 0 of each item pair is the one a request calls kind 1, and index 1 is kind 2; swapping
// them would spend the wrong item. The end of a running shield, the held materials and the targets
// are left as they were.
void RobberyRoad::FollowLogin(State& s, const LoginData& login) {
    s.robAP = login.role.robAP;
    s.robAPMax = login.role.robAPMax;
    s.robWater1 = login.role.robWater[0];
    s.robWaterMax = login.role.robWater[1];
    s.shield8 = login.role.robStop[0];
    s.shield24 = login.role.robStop[1];
    s.crusadeEnergy = login.role.crusadeEnergy;
    s.drink1 = login.role.drinks[0];
    s.drink2 = login.role.drinks[1];
    s.defenceAP = login.role.defenceAP;
    s.defendWater = login.role.defendWater;
    s.now = login.role.serverTime;
}

// Replaces the function inside the shared object instead of the pointer, so handlers installed
// earlier use the new log too. An empty function turns logging off.
void RobberyRoad::SetLog(std::function<void(const std::string&)> log) { *log_ = std::move(log); }

// The map keeps materials in ascending id order. The sample state gives a count of 3, then 40000
// with 1, 40002 with 2 and 40004 with 1: 11 bytes in all.
std::vector<std::uint8_t> RobberyRoad::Held(const State& s) {
    wire::Writer w;
    w.u16(static_cast<std::uint16_t>(s.held.size()));
    for (const auto& [id, count] : s.held) w.u16(id).u8(count);
    return w.bytes();
}

std::vector<std::uint8_t> RobberyRoad::Targets(const State& s, std::uint16_t material) {
    wire::Writer w;
    const auto it = s.targets.find(material);
    // No list and an empty list are the same answer: result 5 with the material, and no count byte
    // after it.
    if (it == s.targets.end() || it->second.empty()) return w.u8(5).u16(material).bytes();
    w.u8(0).u16(material).u8(static_cast<std::uint8_t>(it->second.size()));
    for (const Target& t : it->second) {
        w.u32(t.id);
        // An NPC's record is just id and card, without name or level, so a reader must look at the
        // id to know how long each record is.
        if (t.id > RobberyRoad_cpp::kLastNpc) w.text(t.name).u16(t.level);
        w.u16(t.card);
    }
    return w.bytes();
}

std::vector<std::uint8_t> RobberyRoad::Exchange(const Entry& e) {
    return wire::Writer().u8(0).u8(e.kind).u8(e.rarity).i32(e.item).i32(e.count).bytes();
}

// Builds only the battle itself; the (8,21) handler puts the leading result 0 before it through
// Accepted. The target's id picks the layout, so the serial passed in should come from the
// matching range.
std::vector<std::uint8_t> RobberyRoad::Start(const Target& target, std::uint32_t battleSN) {
    if (target.id <= RobberyRoad_cpp::kLastNpc) {
        std::vector<battlewire::NpcMember> team;
        // Cards run on from the target's own and wrap after 6: card 5 with three members gives 5,
        // 6 and 1. The last value counts the members from 1.
        for (std::uint8_t i = 0; i < target.members; ++i)
            team.push_back(
                {static_cast<std::uint16_t>(1 + (target.card - 1 + i) % 6), 1, static_cast<std::uint8_t>(i + 1)});
        return battlewire::RobberyStartNpc(battleSN, team);
    }
    battlewire::PvpHead head;
    // The level has one byte here, so it is capped first: 300 becomes 255, where the cast alone
    // would leave 44.
    head.enemyLv = static_cast<std::uint8_t>(std::min<std::uint16_t>(target.level, 255));
    head.leaderStand = 1;
    return battlewire::RobberyStart(battleSN, head, ClassRoad::SampleTeam(target.card));
}

// The handlers keep the shared state alive through their own pointer, and none of them keeps
// `this`. Most follow one order: size and content checks, the entry in `asked`, the scripted
// refusal, the counts. Moving a step changes what a test sees recorded, or which request spends a
// refusal.
void RobberyRoad::Install(ServerPeer& game, BattleRoad& battles) {
    const std::shared_ptr<Shared> shared = shared_;
    // What a handler did, one line: a fault, a scripted refusal, or the request taken; nothing for a request it
    // passed on to another road.
    const auto logged = [shared, log = log_](ServerPeer::Responder inner) -> ServerPeer::Responder {
        return [shared, log, inner = std::move(inner)](const wire::ClientFrame& f) {
            std::size_t faults = 0, refusals = 0, asked = 0;
            {
                // The lock is taken only to read the sizes and is released before the inner
                // handler runs, because that handler locks the same mutex, which is not recursive.
                std::lock_guard lock(shared->mutex);
                faults = shared->state.faults.size();
                refusals = shared->state.refuse.size();
                asked = shared->state.asked.size();
            }
            roadwire::Replies out = inner(f);
            std::string line;
            {
                std::lock_guard lock(shared->mutex);
                const State& s = shared->state;
                // A fault is tested first because a request can be both recorded and faulty: water
                // of kind 7 is in `asked` and also leaves a fault. In the same way a refusal is
                // tested before "taken", since refused requests are recorded too.
                if (s.faults.size() > faults)
                    line = "robbery road: " + s.faults.back();
                else if (s.refuse.size() < refusals)
                    line = "robbery road: " + roadwire::Named(f) + " refused as scripted";
                else if (s.asked.size() > asked)
                    line = "robbery road: " + roadwire::Named(f) + " taken";
            }
            // The log runs after the lock is released, so it may itself call Now() on the road.
            if (*log && !line.empty()) (*log)(line);
            return out;
        };
    };
    const auto on = [this, &game, &logged](std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer) {
        answer = logged(std::move(answer));
        // One wrapped responder is kept twice, here for Answer and on the game peer, so both ways
        // in log alike and work on the same state.
        answers_[{main, sub}] = answer;
        game.on(main, sub, std::move(answer));
    };
    on(8, 23, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        // One byte, 0.
        if (!roadwire::Sized(s, f, 1)) return {};
        if (f.payload[0] != 0) {
            roadwire::Fault(s, f, "carried " + std::to_string(f.payload[0]) + ", not 0");
            return {};
        }
        s.asked.emplace_back(f.main, f.sub);
        return {{8, 23, Held(s)}};
    });
    on(8, 20, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 4)) return {};
        wire::Reader r(f.payload);
        const std::uint16_t entry = r.u16();
        const std::uint16_t material = r.u16();
        const Entry* e = RobberyRoad_cpp::FindEntry(s, entry);
        // The material must belong to the entry named, not just exist: a known material under the
        // wrong entry is a fault as well.
        if (!e || std::find(e->materials.begin(), e->materials.end(), material) == e->materials.end()) {
            roadwire::Fault(s, f,
                            "names material " + std::to_string(material) + " of no entry " + std::to_string(entry));
            return {};
        }
        s.asked.emplace_back(f.main, f.sub);
        if (RobberyRoad_cpp::Refused(s, f)) return {{8, 20, RobberyRoad_cpp::Notice(1)}};
        return {{8, 20, Targets(s, material)}};
    });
    on(8, 26, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 2)) return {};
        wire::Reader r(f.payload);
        const std::uint16_t entry = r.u16();
        const Entry* e = RobberyRoad_cpp::FindEntry(s, entry);
        if (!e) {
            roadwire::Fault(s, f, "names no entry " + std::to_string(entry));
            return {};
        }
        s.asked.emplace_back(f.main, f.sub);
        // Checks every material before any is taken, so an exchange that fails leaves the held
        // counts untouched.
        const bool all = std::all_of(e->materials.begin(), e->materials.end(), [&s](std::uint16_t m) {
            const auto it = s.held.find(m);
            return it != s.held.end() && it->second > 0;
        });
        // Refused stands first so that a scripted refusal is spent even when materials are
        // missing; the client gets notice 2 either way.
        if (RobberyRoad_cpp::Refused(s, f) || !all) return {{8, 26, RobberyRoad_cpp::Notice(2)}};
        roadwire::Replies out;
        for (const std::uint16_t m : e->materials) {
            // A count that reaches 0 leaves the map, so Held lists no empty materials. MaterialNow
            // then finds nothing and reports 0.
            if (--s.held[m] == 0) s.held.erase(m);
            out.push_back(RobberyRoad_cpp::MaterialNow(s, m));
        }
        // The item comes last, after one (8,24) for each material, so the client has the new
        // counts before it handles the exchange's result.
        out.push_back({8, 26, Exchange(*e)});
        return out;
    });
    on(2, 38, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        const std::uint8_t kind = f.payload[0];
        if (kind != 1 && kind != 2) {
            roadwire::Fault(s, f, "names shield " + std::to_string(kind));
            return {};
        }
        s.asked.emplace_back(f.main, f.sub);
        // A reference, so the decrement below reaches the state's own count for the chosen shield.
        std::uint32_t& count = kind == 1 ? s.shield8 : s.shield24;
        if (RobberyRoad_cpp::Refused(s, f) || count == 0) return {{2, 38, RobberyRoad_cpp::Notice(1)}};
        --count;
        // A running shield is extended, an expired one starts from now. With no shield, kind 1
        // leaves 28800 seconds; using kind 2 at the same clock value adds 86400 and leaves 115200.
        // The maximum also keeps shieldEnd - now from going below zero in the reply.
        s.shieldEnd = std::max(s.now, s.shieldEnd) + (kind == 1 ? 8u : 24u) * 3600u;
        // The client counts the shield from when the answer comes: it is told the seconds left, not the end.
        return {RobberyRoad_cpp::ItemCount(RobberyRoad_cpp::kPropertyShield, kind, count),
                {2, 38, RobberyRoad_cpp::Notice(0)},
                {8, 27, wire::Writer().u32(s.shieldEnd - s.now).bytes()}};
    });
    // The refill items: the new energy and item count, then notice 0; notice 1 when already full; a refusal
    // answers a notice the client passes over, which still ends its wait.
    on(2, 37, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        const std::uint8_t kind = f.payload[0];
        s.asked.emplace_back(f.main, f.sub);
        std::uint32_t* count = kind == 1 ? &s.robWater1 : kind == 2 ? &s.robWaterMax : nullptr;
        if (!count) roadwire::Fault(s, f, "names water " + std::to_string(kind));
        // An unknown kind is caught first, so it neither follows the null pointer nor spends a
        // scripted refusal. All three cases give notice 3, and an unknown kind is answered here
        // although it is also kept as a fault.
        if (!count || RobberyRoad_cpp::Refused(s, f) || *count == 0) return {{2, 37, RobberyRoad_cpp::Notice(3)}};
        // Checked before the item is taken, so a full energy costs nothing.
        if (s.robAP >= s.robAPMax) return {{2, 37, RobberyRoad_cpp::Notice(1)}};
        --*count;
        // Kind 1 adds a single point, kind 2 fills up to the maximum: from 2 of 5 they lead to 3
        // and 5.
        s.robAP = kind == 1 ? static_cast<std::uint16_t>(s.robAP + 1) : s.robAPMax;
        return {RobberyRoad_cpp::Property(RobberyRoad_cpp::kPropertyRobAP, s.robAP),
                RobberyRoad_cpp::ItemCount(RobberyRoad_cpp::kPropertyRobWater, kind, *count),
                {2, 37, RobberyRoad_cpp::Notice(0)}};
    });
    on(2, 39, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        const std::uint8_t kind = f.payload[0];
        s.asked.emplace_back(f.main, f.sub);
        std::uint32_t* count = kind == 1 ? &s.drink1 : kind == 2 ? &s.drink2 : nullptr;
        if (!count) roadwire::Fault(s, f, "names drink " + std::to_string(kind));
        if (!count || RobberyRoad_cpp::Refused(s, f) || *count == 0) return {{2, 39, RobberyRoad_cpp::Notice(3)}};
        if (s.crusadeEnergy >= RobberyRoad_cpp::kCrusadeFull) return {{2, 39, RobberyRoad_cpp::Notice(1)}};
        --*count;
        // The kind is also the amount, 1 or 2 points, capped at full: drink 2 at energy 4 gives 5,
        // and the surplus point is lost.
        s.crusadeEnergy =
            std::min<std::uint16_t>(RobberyRoad_cpp::kCrusadeFull, static_cast<std::uint16_t>(s.crusadeEnergy + kind));
        return {RobberyRoad_cpp::Property(RobberyRoad_cpp::kPropertyCrusadeEnergy, s.crusadeEnergy),
                RobberyRoad_cpp::ItemCount(RobberyRoad_cpp::kPropertyDrink, kind, *count),
                {2, 39, RobberyRoad_cpp::Notice(0)}};
    });
    on(2, 41, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        s.asked.emplace_back(f.main, f.sub);
        if (f.payload[0] != 1) roadwire::Fault(s, f, "names water " + std::to_string(f.payload[0]));
        if (f.payload[0] != 1 || RobberyRoad_cpp::Refused(s, f)) return {{2, 41, RobberyRoad_cpp::Notice(3)}};
        // This energy is either empty or filled, so anything but 0 counts as full. Full gives
        // notice 1 and a missing item notice 2, in that order when both hold.
        if (s.defenceAP != 0) return {{2, 41, RobberyRoad_cpp::Notice(1)}};
        if (s.defendWater == 0) return {{2, 41, RobberyRoad_cpp::Notice(2)}};
        --s.defendWater;
        s.defenceAP = 1;
        return {RobberyRoad_cpp::Property(RobberyRoad_cpp::kPropertyDefenceAP, s.defenceAP),
                RobberyRoad_cpp::ItemCount(RobberyRoad_cpp::kPropertyDefendWater, 1, s.defendWater),
                {2, 41, RobberyRoad_cpp::Notice(0)}};
    });
    battles.AddAnswer(
        8, 21, logged([shared](const wire::ClientFrame& f) -> roadwire::Replies {
            std::lock_guard lock(shared->mutex);
            State& s = shared->state;
            wire::Reader r(f.payload);
            // The leading text is read only to move past it; the id and material follow. The id
            // comes as two u16 halves, low first, so 30001 arrives as 30001 and 0.
            r.text();
            const std::uint32_t id = roadwire::U32(r);
            const std::uint16_t material = r.u16();
            // Checked once after all reads: a payload that is too short fails the reader, and one
            // that is too long leaves bytes over.
            if (r.failed() || r.remaining() != 0) {
                roadwire::Fault(s, f, "is not a robbery start");
                return {};
            }
            const Target* target = RobberyRoad_cpp::FindTarget(s, material, id);
            if (!target) {
                roadwire::Fault(s, f,
                                "names " + std::to_string(id) + ", no target of material " + std::to_string(material));
                return {};
            }
            s.asked.emplace_back(f.main, f.sub);
            if (RobberyRoad_cpp::Refused(s, f) || s.robAP == 0) return {{8, 21, RobberyRoad_cpp::Notice(1)}};
            --s.robAP;
            // NPC and player battles count in separate ranges, from 101 and from 91001. The serial
            // is stored as the one outstanding robbery, so a second start replaces the first and
            // the first's end no longer matches.
            s.issuedSN = id <= RobberyRoad_cpp::kLastNpc ? s.nextNpcSN++ : s.nextPlayerSN++;
            s.issuedMaterial = material;
            s.issuedTarget = id;
            return {{8, 21, roadwire::Accepted(Start(*target, s.issuedSN))}};
        }));
    battles.AddAnswer(
        8, 22, logged([shared](const wire::ClientFrame& f) -> roadwire::Replies {
            std::lock_guard lock(shared->mutex);
            State& s = shared->state;
            const std::optional<battlewire::RobberyEnd> end = battlewire::readRobberyEnd(f.payload);
            // Serial 0 means that no robbery is open, so an end naming 0 cannot match by accident.
            if (!end || s.issuedSN == 0 || end->battleSN != s.issuedSN) {
                roadwire::Fault(s, f, "is not the end of the robbery issued");
                return {};
            }
            s.asked.emplace_back(f.main, f.sub);
            s.ends.push_back(f.payload);
            // Closes the robbery before the outcome is looked at, so sending the same end again is
            // a fault and cannot win the material twice.
            s.issuedSN = 0;
            // A loss returns before the refusal check, so a scripted refusal waits for the next
            // won battle.
            if (end->win == 0) return {{8, 22, RobberyRoad_cpp::Notice(2)}};
            // Won, but the target had lost it meanwhile.
            if (RobberyRoad_cpp::Refused(s, f)) return {{8, 22, RobberyRoad_cpp::Notice(1)}};
            const std::uint16_t material = s.issuedMaterial;
            // A material not held yet starts at 0 through the map's operator. The sum is made as
            // int and capped, so 255 stays 255 instead of wrapping to 0.
            s.held[material] = static_cast<std::uint8_t>(std::min(255, s.held[material] + 1));
            return {RobberyRoad_cpp::MaterialNow(s, material), {8, 22, wire::Writer().u8(0).u16(material).bytes()}};
        }));
    // The crystal refills: products 10 and 20, listed with every product, and their purchase, the energy filled
    // before the answer.
    const ServerPeer::Responder buy = logged([shared](const wire::ClientFrame& f) -> roadwire::Replies {
        wire::Reader r(f.payload);
        const std::uint16_t product = r.u16();
        const auto price = static_cast<std::uint32_t>(r.i32());
        if (r.failed()) return {};
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        // The price the client sends must equal the one listed: 30 for product 10, 40 for product
        // 20. A mismatch is a fault without a reply, unlike a refusal, which is answered.
        if (r.remaining() != 0 || price != (product == kRobApProduct ? kRobApPrice : kCrusadePrice)) {
            roadwire::Fault(s, f, "buys product " + std::to_string(product) + " at " + std::to_string(price));
            return {};
        }
        s.asked.emplace_back(f.main, f.sub);
        // Shared by the scripted refusal and by an energy that is already full; in both cases
        // nothing changes and crystalRefills does not grow.
        const ServerPeer::Reply refused{14, 14, wire::Writer().u8(1).u16(product).bytes()};
        if (RobberyRoad_cpp::Refused(s, f)) return {refused};
        ServerPeer::Reply energy;
        if (product == kRobApProduct) {
            if (s.robAP >= s.robAPMax) return {refused};
            s.robAP = s.robAPMax;
            energy = RobberyRoad_cpp::Property(RobberyRoad_cpp::kPropertyRobAP, s.robAP);
        } else {
            if (s.crusadeEnergy >= RobberyRoad_cpp::kCrusadeFull) return {refused};
            s.crusadeEnergy = RobberyRoad_cpp::kCrusadeFull;
            energy = RobberyRoad_cpp::Property(RobberyRoad_cpp::kPropertyCrusadeEnergy, s.crusadeEnergy);
        }
        ++s.crystalRefills;
        return {energy, {14, 14, wire::Writer().u8(0).u16(product).bytes()}};
    });
    // A list naming them is taken once, as the road's log tells.
    const ServerPeer::Responder listed = logged([shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        shared->state.asked.emplace_back(f.main, f.sub);
        return {};
    });
    // Drops the empty reply and keeps only the effects, the entry in `asked` and the log line.
    // Both products hold this same pointer.
    const auto asked = std::make_shared<const std::function<void(const wire::ClientFrame&)>>(
        [listed](const wire::ClientFrame& f) { listed(f); });
    for (const auto& product : {std::pair{kRobApProduct, kRobApPrice}, std::pair{kCrusadeProduct, kCrusadePrice}}) {
        // Named copies: a structured binding cannot be captured by every compiler the tests build with.
        const auto id = product.first;
        const auto price = product.second;
        store::Product refill;
        refill.id = id;
        refill.record = [id, price] { return store::Record{id, price}; };
        // The bags are not used, since a refill changes only the energies in this road's state.
        refill.judge = [buy](const wire::ClientFrame& f, BagRoad::Bags*) { return buy(f); };
        refill.asked = asked;
        battles.Products().Register(std::move(refill), true);
    }
}

// Runs the real handler, so it changes the state and spends refusals just as a request through the
// peer does. The robbery's start and end and the crystal refills are not in this map and give
// nullopt.
std::optional<roadwire::Replies> RobberyRoad::Answer(const wire::ClientFrame& frame) const {
    const auto it = answers_.find({frame.main, frame.sub});
    if (it == answers_.end()) return std::nullopt;
    return it->second(frame);
}

}  // namespace peers
