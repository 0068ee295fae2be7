/*
 * Plays the server end of the crusade over a list of bosses in shared state, looked up by serial
 * number. Replies that only report state are built by static functions, which take no lock, so the
 * handlers call them with the mutex held. A battle start (20,4) remembers the boss and a fresh
 * battle serial, and the matching end (20,5) takes the reported loss off that boss and credits the
 * player as a fighter. A boss at 0 HP stays listed until the claim (20,6) or the removal (20,7)
 * erases it.
 */
#include "support/peers/CrusadeRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <string>

namespace peers {

namespace CrusadeRoad_cpp {

constexpr std::uint32_t kDay = 24 * 3600;
// A boss battle lasts at most so many turns.
constexpr std::uint8_t kTurnLimit = 10;

// The boss serial a request opens with.
std::uint64_t Serial(const wire::ClientFrame& f) {
    // Reads just the leading eight bytes, so it serves longer requests too, such as the help
    // question (9 bytes) and the battle start (13). Callers check the length first.
    wire::Reader r(f.payload);
    return roadwire::U64(r);
}

// Returns null for an unknown serial. The pointer leads into the boss vector, so it holds only
// under the lock and until a boss is inserted or erased.
CrusadeRoad::Boss* Find(CrusadeRoad::State& s, std::uint64_t serial) {
    const auto it = std::find_if(s.bosses.begin(), s.bosses.end(),
                                 [serial](const CrusadeRoad::Boss& b) { return b.serial == serial; });
    return it == s.bosses.end() ? nullptr : &*it;
}

// The finder counts as having fought even when absent from the fighters, so a found boss can be
// claimed whoever brought it down.
bool Fought(const CrusadeRoad::State& s, const CrusadeRoad::Boss& b) {
    if (b.finder.id == s.playerId) return true;
    return std::any_of(b.fighters.begin(), b.fighters.end(),
                       [&](const CrusadeRoad::Crusader& c) { return c.id == s.playerId; });
}

}  // namespace CrusadeRoad_cpp

CrusadeRoad::State CrusadeRoad::Sample(std::uint32_t playerId, std::uint32_t nowUnix) {
    State s;
    s.playerId = playerId;
    s.actEnd = nowUnix + 7 * CrusadeRoad_cpp::kDay;
    const char16_t* names[] = {u"Aster", u"Briar", u"Cinder", u"Dune", u"Ember", u"Fjord"};
    // Running 3 h, defeated (the player fought it), time over, over a day (25 h 3 min), running 1 h, running 30 min.
    const std::uint32_t left[] = {3 * 3600, 2 * 3600, 0, 25 * 3600 + 3 * 60, 3600, 1800};
    // Paired by index with the times above, so both arrays need one entry for each of the six
    // bosses.
    const std::uint32_t hp[] = {6000, 0, 4000, 9000, 7000, 800};
    for (std::uint32_t i = 0; i < 6; ++i) {
        Boss b;
        // Serials 4001 to 4006 lie below nextSerial's default of 5001, so a boss added by a search
        // cannot share one.
        b.serial = 4001 + i;
        b.finder = {30001 + i, names[i], static_cast<std::uint16_t>(1 + i % 6), static_cast<std::uint16_t>(40 - i), 0};
        b.maxHp = 9000;
        b.hp = hp[i];
        b.level = static_cast<std::uint16_t>(30 + 25 * i);
        b.timeLeft = left[i];
        b.asked = true;
        // The bosses get 1, 2, 3, 4, 1 and 2 fighters. With k at most 3 the damage runs 1500,
        // 1200, 900, 600, and the unsigned subtraction stays above zero.
        for (std::uint32_t k = 0; k < 1 + i % 4; ++k)
            b.fighters.push_back({31001 + k, u"Fighter " + std::u16string(1, static_cast<char16_t>(u'A' + k)),
                                  static_cast<std::uint16_t>(1 + k % 6), 20, 1500u - 300u * k});
        // Boss 4002 is the one with 0 HP. Listing the player among its fighters is what lets a
        // claim on it succeed without a battle.
        if (i == 1) b.fighters.push_back({playerId, s.playerName, 1, 10, 900});
        s.bosses.push_back(b);
    }
    for (std::uint32_t i = 0; i < 8; ++i)
        s.ranking.push_back({32001 + i, names[i % 6], static_cast<std::uint16_t>(1 + i % 6),
                             static_cast<std::uint16_t>(50 - i), 40u - 4u * i});
    return s;
}

std::vector<std::uint8_t> CrusadeRoad::CrusadeState(const State& s) {
    wire::Writer w;
    w.u8(s.crusadeState).u16(s.act);
    // The end time is present only in states 1 and 2, so the reply is seven bytes long there and
    // three in any other state.
    if (s.crusadeState == 1 || s.crusadeState == 2) w.u32(s.actEnd);
    return w.bytes();
}

std::vector<std::uint8_t> CrusadeRoad::BossList(const State& s) {
    wire::Writer w;
    // The number of bosses precedes the records, after the count of the player's own bosses
    // claimed so far.
    w.u16(s.defeated).u16(static_cast<std::uint16_t>(s.bosses.size()));
    for (const Boss& b : s.bosses)
        w.u32(b.finder.id).text(b.finder.name).u64(b.serial).u32(b.hp).u32(b.maxHp).u16(b.level).u32(b.timeLeft);
    return w.bytes();
}

std::vector<std::uint8_t> CrusadeRoad::BossDetail(const State& s, std::uint64_t serial) {
    const auto it =
        std::find_if(s.bosses.begin(), s.bosses.end(), [serial](const Boss& b) { return b.serial == serial; });
    wire::Writer w;
    // An unknown serial is answered by the single byte 1, with none of the fields that follow a 0.
    if (it == s.bosses.end()) return w.u8(1).bytes();
    const Boss& b = *it;
    w.u8(0).u32(b.finder.id).text(b.finder.name).u16(b.finder.card).u16(b.finder.level);
    w.u32(b.hp).u32(b.maxHp).u16(b.level).u8(static_cast<std::uint8_t>(b.asked ? 2 : 0));
    w.u16(static_cast<std::uint16_t>(b.fighters.size()));
    // The last field is a constant instead of the clock, so the same state always gives the same
    // bytes.
    for (const Crusader& c : b.fighters)
        w.u32(c.id).text(c.name).u16(c.card).u16(c.level).u32(c.damage).u32(1767225600u);
    return w.bytes();
}

// A client passes the serial of the list it holds. With the default rankSN, asking with 7001
// brings the single byte 2, and another number brings the whole list.
std::vector<std::uint8_t> CrusadeRoad::Ranking(const State& s, std::uint32_t askedSN) {
    wire::Writer w;
    // The list held is current: nothing new.
    if (askedSN == s.rankSN) return w.u8(2).bytes();
    w.u8(0).u32(s.rankSN).u8(static_cast<std::uint8_t>(s.ranking.size()));
    // Ids divisible by three get an empty message, in the sample 32001, 32004 and 32007. Damage is
    // cut to 16 bits here though the field holds 32, so ranking values should stay within 65535.
    for (const Crusader& c : s.ranking)
        w.i32(static_cast<std::int32_t>(c.id))
            .text(c.name)
            .u16(c.card)
            .u16(c.level)
            .text(c.id % 3 == 0 ? u"" : u"For the crusade!")
            .u16(static_cast<std::uint16_t>(c.damage))
            .u64(1767225600u + c.id);
    return w.bytes();
}

battlewire::PveBlock CrusadeRoad::BossBlock(const BattleRoad& road, const Boss& boss, std::uint32_t battleSN) {
    // An odd battle id: one wave of two monsters; the first stands in the boss's cell.
    battlewire::PveBlock block = road.SampleBlock(static_cast<std::uint16_t>(1 + 2 * (boss.serial % 3)), battleSN);
    // Both levels are checked before indexing. A block without a wave or a monster is returned as
    // it came, with no boss cell marked.
    if (!block.waves.empty() && !block.waves[0].monsters.empty())
        block.waves[0].boss = block.waves[0].monsters[0].cellMask;
    return block;
}

void CrusadeRoad::Install(ServerPeer& game, BattleRoad& battles) {
    // Captured by value in the handlers, which keeps the state alive independently of this object.
    const std::shared_ptr<Shared> shared = shared_;
    game.on(20, 0, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{20, 0, CrusadeState(shared->state)}};
    });
    game.on(20, 1, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{20, 1, BossList(shared->state)}};
    });
    game.on(20, 2, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 8)) return {};
        return {{20, 2, BossDetail(shared->state, CrusadeRoad_cpp::Serial(f))}};
    });
    game.on(20, 3, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 9)) return {};
        Boss* b = CrusadeRoad_cpp::Find(s, CrusadeRoad_cpp::Serial(f));
        // The null test has to come first. Help can be asked only by the finder, and a refusal
        // here is both recorded and answered with 1.
        if (!b || b->finder.id != s.playerId) {
            roadwire::Fault(s, f, "asks help for a boss the player did not find");
            return {{20, 3, wire::Writer().u8(1).bytes()}};
        }
        // Asking twice is no fault: the first request for a boss from a search gets 0, a repeat
        // gets 2.
        if (b->asked) return {{20, 3, wire::Writer().u8(2).bytes()}};
        b->asked = true;
        return {{20, 3, wire::Writer().u8(0).bytes()}};
    });
    game.on(20, 6, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 8)) return {};
        Boss* b = CrusadeRoad_cpp::Find(s, CrusadeRoad_cpp::Serial(f));
        // A claim needs a known boss at 0 HP that the player found or fought. In the fresh sample
        // only 4002 qualifies.
        if (!b || b->hp != 0 || !CrusadeRoad_cpp::Fought(s, *b)) {
            roadwire::Fault(s, f, "claims a boss that is not the player's to claim");
            return {{20, 6, wire::Writer().u8(1).bytes()}};
        }
        // Worked out before the erase, since b points into the vector and no longer means this
        // boss afterwards. Only the player's own boss raises the defeated count and pays the 500.
        const bool own = b->finder.id == s.playerId;
        if (own) ++s.defeated;
        s.bosses.erase(s.bosses.begin() + (b - s.bosses.data()));
        return {{20, 6, wire::Writer().u8(0).u32(own ? 500 : 0).u32(300).u32(50).bytes()}};
    });
    game.on(20, 7, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 8)) return {};
        Boss* b = CrusadeRoad_cpp::Find(s, CrusadeRoad_cpp::Serial(f));
        if (!b) return {{20, 7, wire::Writer().u8(1).bytes()}};
        // Removal asks neither for 0 HP nor for a part in the fight, and leaves the defeated count
        // alone. Subtracting data() turns the pointer into the index that erase needs.
        s.bosses.erase(s.bosses.begin() + (b - s.bosses.data()));
        return {{20, 7, wire::Writer().u8(0).bytes()}};
    });
    game.on(20, 8, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        if (f.payload[0] != 0) roadwire::Fault(s, f, "is no search");
        // One own boss at a time: even a defeated one blocks a new search with result 1 until it
        // is claimed or removed.
        const bool hasOwn =
            std::any_of(s.bosses.begin(), s.bosses.end(), [&](const Boss& b) { return b.finder.id == s.playerId; });
        if (hasOwn) return {{20, 8, wire::Writer().u8(1).bytes()}};
        Boss own;
        own.serial = s.nextSerial++;
        own.finder = {s.playerId, s.playerName, 1, 10, 0};
        own.maxHp = 600;
        own.hp = 600;
        own.level = s.searchLevel;
        own.timeLeft = 2 * CrusadeRoad_cpp::kDay;
        // Put in front so that the list opens with the player's own boss. This shifts the others,
        // which is why a running battle is remembered by serial and not by position.
        s.bosses.insert(s.bosses.begin(), own);
        return {{20, 8, wire::Writer().u8(0).u16(s.searchLevel).bytes()}};
    });
    game.on(20, 9, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 4)) return {};
        wire::Reader r(f.payload);
        return {{20, 9, Ranking(shared->state, roadwire::U32(r))}};
    });
    // The start handler keeps this plain pointer for building blocks, so the battle road must
    // outlive the handler.
    BattleRoad* road = &battles;
    battles.AddAnswer(20, 4, [shared, road](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 13)) return {};
        const std::uint64_t serial = CrusadeRoad_cpp::Serial(f);
        // The kind is the byte right after the eight of the serial.
        const std::uint8_t kind = f.payload[8];
        Boss* b = CrusadeRoad_cpp::Find(s, serial);
        if (kind != 1 && kind != 2) {
            roadwire::Fault(s, f, "names attack kind " + std::to_string(kind));
            return {{20, 4, wire::Writer().u8(5).bytes()}};
        }
        // From here on b may be dereferenced. An unknown boss and one already at 0 HP both answer
        // 2, while one whose time is over, such as sample boss 4003, answers 3.
        if (!b) return {{20, 4, wire::Writer().u8(2).bytes()}};
        if (b->hp == 0) return {{20, 4, wire::Writer().u8(2).bytes()}};
        if (b->timeLeft == 0) return {{20, 4, wire::Writer().u8(3).bytes()}};
        // Set only once every refusal is past, so a refused start leaves an earlier issued battle
        // still able to end.
        s.issuedBoss = serial;
        s.issuedSN = s.nextSN++;
        // The level is capped to fit its byte: 300 would go out as 255. An untouched boss, 9000 of
        // 9000 HP, is sent with 2, and a wounded one, 6000 of 9000, with 1.
        return {{20, 4,
                 roadwire::Accepted(
                     battlewire::DemonStart(serial, static_cast<std::uint8_t>(std::min<std::uint16_t>(b->level, 255)),
                                            static_cast<std::int32_t>(b->hp), static_cast<std::int32_t>(b->maxHp),
                                            static_cast<std::uint8_t>(b->hp == b->maxHp ? 2 : 1),
                                            CrusadeRoad_cpp::kTurnLimit, BossBlock(*road, *b, s.issuedSN)))}};
    });
    battles.AddAnswer(20, 5, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        const std::optional<battlewire::DemonEnd> end = battlewire::readDemonEnd(f.payload);
        Boss* b = end ? CrusadeRoad_cpp::Find(s, end->bossSN) : nullptr;
        // The end must name both the boss and the serial last issued. A negative loss is turned
        // away before the cast below, where -1 would become 4294967295 and empty any boss.
        if (!end || !b || s.issuedSN == 0 || end->battleSN != s.issuedSN || end->bossSN != s.issuedBoss ||
            end->lossHp < 0) {
            roadwire::Fault(s, f, "is not the end of the boss battle issued");
            return {};
        }
        s.battleEnds.push_back(f.payload);
        // Clearing the serial makes it good for one end, so a repeat cannot take the HP off twice.
        s.issuedSN = 0;
        const auto loss = static_cast<std::uint32_t>(end->lossHp);
        // The comparison comes before the subtraction because the HP is unsigned and would wrap.
        // At 800 HP a loss of 900 gives 0, at 6000 a loss of 500 gives 5500, and the dead flag
        // gives 0 whatever the loss.
        b->hp = end->dead != 0 || loss >= b->hp ? 0 : b->hp - loss;
        const auto mine =
            std::find_if(b->fighters.begin(), b->fighters.end(), [&](const Crusader& c) { return c.id == s.playerId; });
        // A first battle adds the player to the fighters and later ones add to the same entry.
        // This is what allows a claim on another finder's boss. The reported loss is credited in
        // full, even beyond the HP that was left.
        if (mine == b->fighters.end())
            b->fighters.push_back({s.playerId, s.playerName, 1, 10, loss});
        else
            mine->damage += loss;
        wire::Writer w;
        w.u8(0).u64(b->serial).u32(b->hp);
        if (b->hp == 0) {
            // The number of reward records written below; a boss still standing sends 0 and no
            // records.
            w.u8(3);
            // Coins, and two items of rarities 2 and 4.
            w.u8(1).u8(1).i32(0).i32(500);
            w.u8(6).u8(2).i32(1).i32(2);
            w.u8(6).u8(4).i32(2).i32(1);
        } else {
            w.u8(0);
        }
        return {{20, 5, w.bytes()}};
    });
}

}  // namespace peers
