/*
 * Plays the server end of the class ladder: handlers registered by Install take one client frame,
 * lock the shared state, check the request, and build the reply bytes from that state. A class
 * battle runs through three of them in order. The offer (8,4) raises the match id, the start (8,5)
 * must name that id and issues a battle serial, and the end (8,6) must carry both and uses the
 * serial up. The end then moves points, plays and wins, and works out the rank again from the
 * sorted board.
 */
#include "support/peers/ClassRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RoadWire.h"
#include "support/peers/StoreRoad.h"
#include "ui/versus/pvp/UI_PvpFinish.h"

#include <algorithm>
#include <string>

namespace peers {

namespace ClassRoad_cpp {

// The board in points order with the player in it.
std::vector<ClassRoad::Player> Ranked(const ClassRoad::State& s) {
    // Works on a copy, so the player's own row never gets into the stored board and the index kept
    // in State::enemy goes on meaning a challenger.
    std::vector<ClassRoad::Player> all = s.board;
    // Losses are not stored but derived: the default 12 plays with 5 wins give 7. Wins must
    // therefore not exceed plays.
    all.push_back({s.playerId, s.playerName, 1, 10, s.point, s.wins, static_cast<std::uint16_t>(s.plays - s.wins)});
    // The player was appended last and the sort is stable, so on equal points the player stands
    // behind the challenger: with 1080 points against a last sample row of 1080 the rank is still
    // 13.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.point > b.point; });
    return all;
}

// The sentence kinds each list has, one record each, so that every kind of row shows.
wire::Writer RankReports(const ClassRoad::State& s) {
    wire::Writer w;
    // The count goes out ahead of the records and must match the number of calls to one() below.
    w.u8(4);
    // The row index wraps at the board's size, so a short board still fills the list, but an empty
    // one would divide by zero. Negative points travel as their 16-bit pattern: -15 is written as
    // 65521.
    const auto one = [&](std::size_t who, std::uint8_t kind, std::int16_t points, std::uint8_t day) {
        const ClassRoad::Player& p = s.board[who % s.board.size()];
        w.u16(p.card).text(p.name).u32(p.id).u8(kind).u16(static_cast<std::uint16_t>(points)).u8(12).u8(day);
    };
    one(0, 1, 25, 30);
    one(1, 1, -15, 29);
    one(2, 2, 10, 28);
    one(3, 2, -8, 27);
    return w;
}

wire::Writer ExploreReports(const ClassRoad::State& s) {
    wire::Writer w;
    // The second byte is the number of records and has to agree with the loop's bound.
    w.u8(3).u8(10);
    for (std::uint8_t i = 0; i < 10; ++i) {
        const ClassRoad::Player& p = s.board[i % s.board.size()];
        // Every third an NPC team; the states run through the sentences, 255 the return.
        const std::uint32_t id = i % 3 == 0 ? 9999u - i : p.id;
        // For i from 0 to 6 the state is 1 to 7, then 7 and 8 give 1 and 2 again, and the last
        // record gets 255. The NPC ids fall on i = 0, 3, 6 and 9, as 9999, 9996, 9993 and 9990.
        const std::uint8_t state = i == 9 ? 255 : static_cast<std::uint8_t>(1 + i % 7);
        w.u16(p.card).text(p.name).u32(id).u8(state).u16(static_cast<std::uint16_t>(10 * (i + 1)));
    }
    return w;
}

wire::Writer RobberyReports(const ClassRoad::State& s) {
    wire::Writer w;
    w.u8(3);
    for (std::uint8_t i = 0; i < 3; ++i) {
        // Indexed without wrapping, unlike the two lists above, so the board must hold at least
        // three players.
        const ClassRoad::Player& p = s.board[i];
        w.u16(p.card).text(p.name).u32(p.id).u8(static_cast<std::uint8_t>(1 + i % 2)).u8(i % 2).u16(1).u8(1);
    }
    return w;
}

// The points a battle's end moves the player's by: the terms its result screen shows in its rows, so that the change
// in its header is the sum of its rows. The challenge's byte counts 3 easy, 2 normal, 1 hard; the survivors counted
// are the winning side's.
std::int32_t PointsChange(const battlewire::ClassEnd& end, std::uint8_t difficulty) {
    const bool win = end.win != 0;
    // The subtraction turns the scale round for Breakdown: 3 (easy) becomes 1, 2 stays 2 and 1
    // (hard) becomes 3. The difficulty has to be 1 to 3, which the start handler checks before
    // storing it.
    const UI_PvpFinish::TBreakdown b =
        UI_PvpFinish::Breakdown(win, 4 - difficulty, win ? end.myAlive : end.enemyAlive, end.turns);
    return win ? b.Total() : -b.Total();
}

}  // namespace ClassRoad_cpp

ClassRoad::State ClassRoad::Sample(std::uint32_t playerId, std::u16string playerName) {
    State s;
    s.playerId = playerId;
    s.playerName = std::move(playerName);
    const char16_t* names[] = {u"Aster",  u"Briar", u"Cinder", u"Dune",    u"Ember",   u"Fjord",
                               u"Garnet", u"Heath", u"Iris",   u"Juniper", u"Kestrel", u"Linden"};
    // Points fall by 120 a row, from 2400 to 1080, so the board is already in order and the
    // default 1000 points put the player behind all twelve, which agrees with the default rank of
    // 13.
    for (std::uint32_t i = 0; i < 12; ++i)
        s.board.push_back({20001 + i, names[i], static_cast<std::uint16_t>(1 + i % 6),
                           static_cast<std::uint16_t>(40 - i), static_cast<std::int32_t>(2400 - 120 * i),
                           static_cast<std::uint16_t>(30 - i), static_cast<std::uint16_t>(5 + i)});
    return s;
}

std::vector<battlewire::PvpMember> ClassRoad::SampleTeam(std::uint16_t firstCard) {
    std::vector<battlewire::PvpMember> team;
    for (std::uint8_t i = 0; i < 5; ++i) {
        battlewire::PvpMember m;
        m.stand = static_cast<std::uint8_t>(i + 1);
        // Cards run on from the first and wrap within 1 to 6: a first card of 5 gives 5, 6, 1, 2,
        // 3. The first card must be at least 1, since 0 would yield card 0.
        m.charID = static_cast<std::uint16_t>(1 + (firstCard - 1 + i) % 6);
        m.lv = 1;
        team.push_back(m);
    }
    return team;
}

void ClassRoad::Install(ServerPeer& game, BattleRoad& battles) {
    // The handlers capture this shared pointer by value rather than the road itself, so the state
    // lives as long as any handler does.
    const std::shared_ptr<Shared> shared = shared_;
    game.on(8, 1, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        wire::Writer w;
        w.i32(s.rank).i32(s.point).u16(s.plays).u16(s.wins).u8(s.classVal).u8(s.open);
        w.u8(26).u8(12).u8(1).u8(5).u8(27).u8(1).u8(31).u8(5).u8(0).u8(0);
        return {{8, 1, w.bytes()}};
    });
    game.on(8, 2, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 1)) return {};
        const std::vector<Player> all = ClassRoad_cpp::Ranked(s);
        wire::Writer w;
        // One byte carries the row count, 13 for the sample board with the player added, so the
        // board has to stay below 255 rows.
        w.u8(static_cast<std::uint8_t>(all.size()));
        for (const Player& p : all) w.u32(p.id).text(p.name).u16(p.card).i32(p.point).u16(p.wins).u16(p.losses);
        return {{8, 2, w.bytes()}};
    });
    game.on(8, 3, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{8, 3, ClassRoad_cpp::RankReports(shared->state).bytes()}};
    });
    game.on(8, 14, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{8, 14, ClassRoad_cpp::ExploreReports(shared->state).bytes()}};
    });
    game.on(8, 25, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        if (!roadwire::Sized(shared->state, f, 0)) return {};
        return {{8, 25, ClassRoad_cpp::RobberyReports(shared->state).bytes()}};
    });
    battles.AddAnswer(8, 4, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        // The size is checked first, because the second test reads the first payload byte. A
        // non-zero byte there gets no answer.
        if (!roadwire::Sized(s, f, 1) || f.payload[0] != 0) return {};
        // Raised before it is sent, so the first offer from the default state is 5002, and a start
        // naming an earlier offer no longer matches.
        ++s.matchId;
        wire::Writer w;
        w.u8(0).u32(s.matchId).u8(3);
        // Hard, normal, easy: the strongest first.
        for (std::size_t i = 0; i < 3; ++i) {
            // Takes rows 0, 4 and 8, so the board needs at least nine players. In the sample they
            // hold 2400, 1920 and 1440 points, and they are sent with ranks 1, 5 and 9.
            const Player& p = s.board[i * 4];
            w.u32(p.id).text(p.name).u16(p.level).u16(p.card).i32(12000 - 3000 * static_cast<std::int32_t>(i));
            // Losses come before wins in this record, the reverse of the board reply (8,2) and the
            // rankings (8,8).
            w.u16(p.losses).u16(p.wins).i32(static_cast<std::int32_t>(1 + i * 4));
        }
        return {{8, 4, w.bytes()}};
    });
    game.on(8, 8, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 5)) return {};
        const std::uint8_t kind = f.payload[0];
        wire::Writer w;
        w.u8(kind).u8(0).u32(kind == 1 ? 901 : 902).u8(20);
        for (std::int32_t i = 0; i < 20; ++i) {
            const Player& p = s.board[static_cast<std::size_t>(i) % s.board.size()];
            // Kind 1 lists from the top, ranks 1 to 20. Other kinds list around the player: rank
            // 13 gives 3 to 22.
            const std::int32_t rank = kind == 1 ? i + 1 : s.rank - 10 + i;
            const std::u16string message =
                i % 4 == 1 ? u""
                           : (i % 4 == 2 ? u"Climbing the ladder one careful battle at a time, see you at the top!"
                                         : u"Good luck!");
            // Twenty rows come from a board of twelve, so rows 12 to 19 repeat the first eight
            // players. Adding 100 to their ids keeps ids distinct: 20001 comes back as 20101.
            w.u32(p.id + 100u * static_cast<std::uint32_t>(i / 12)).text(p.name).u16(p.card).u16(p.level).text(message);
            w.i32(3000 - 50 * i).u16(p.wins).u16(p.losses).i32(rank);
        }
        return {{8, 8, w.bytes()}};
    });
    game.on(15, 27, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        if (!roadwire::Sized(s, f, 4)) return {};
        wire::Reader r(f.payload);
        const std::uint32_t id = roadwire::U32(r);
        const auto it = std::find_if(s.board.begin(), s.board.end(), [id](const Player& p) { return p.id == id; });
        // An unknown id is answered with result 1 instead of silence.
        if (it == s.board.end()) return {{15, 27, wire::Writer().u8(1).bytes()}};
        // The friend's place in slot 5 (one past the five members).
        return {{15, 27, roadwire::PlayerTeam(id, 6, 5, it->card, it->level)}};
    });
    // The action points' refill: asked alone, its record; bought at its price, the points filled before the answer.
    store::Product refill;
    refill.id = kApProduct;
    // Reads the price when asked rather than at registration, so a changed apPrice shows in the
    // next record.
    refill.record = [shared] {
        std::lock_guard lock(shared->mutex);
        return store::Record{kApProduct, shared->state.apPrice};
    };
    refill.judge = [shared](const wire::ClientFrame& f, BagRoad::Bags*) -> roadwire::Replies {
        wire::Reader r(f.payload);
        r.u16();
        const auto price = static_cast<std::uint32_t>(r.i32());
        if (r.failed()) return {};
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        // The price the client sends must equal the current one exactly, with nothing after it. At
        // the default of 30 a request at 29 is recorded as a fault and fills nothing.
        if (r.remaining() != 0 || price != s.apPrice) {
            roadwire::Fault(s, f, "buys the action points at " + std::to_string(price));
            return {};
        }
        ++s.apRefills;
        return {{3, 0, wire::Writer().u16(kPropertyClassAp).u16(s.apMax).bytes()},
                {14, 14, wire::Writer().u8(0).u16(kApProduct).bytes()}};
    };
    // The product is moved away here, so its id, record and judge must all be set before this
    // line.
    battles.Products().Register(std::move(refill), false);
    battles.AddAnswer(8, 5, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        wire::Reader r(f.payload);
        const std::u16string platform = r.text();
        const std::uint32_t match = roadwire::U32(r);
        const std::uint32_t enemy = roadwire::U32(r);
        const std::uint8_t difficulty = r.u8();
        // A failed read is tested first, as the values are meaningless after one. Only the latest
        // offer can be started, with an empty platform string and a difficulty from 1 to 3.
        if (r.failed() || r.remaining() != 0 || !platform.empty() || match != s.matchId || difficulty < 1 ||
            difficulty > 3) {
            roadwire::Fault(s, f, "is not a start of the offer " + std::to_string(s.matchId));
            return {};
        }
        const auto it =
            std::find_if(s.board.begin(), s.board.end(), [enemy](const Player& p) { return p.id == enemy; });
        if (it == s.board.end()) {
            roadwire::Fault(s, f, "names no challenger");
            return {};
        }
        s.difficulty = difficulty;
        // Kept as an index for the end's reply, which names this challenger, so the board must not
        // be reordered while a battle is out.
        s.enemy = static_cast<std::size_t>(it - s.board.begin());
        // Starting again overwrites the issued serial, so only the latest battle can be ended.
        s.issuedSN = s.nextSN++;
        battlewire::PvpHead head;
        head.enemyLv = 1;
        head.leaderStand = 1;
        return {{8, 5, roadwire::Accepted(battlewire::ClassStart(s.matchId, s.issuedSN, head, SampleTeam(it->card)))}};
    });
    battles.AddAnswer(8, 6, [shared](const wire::ClientFrame& f) -> roadwire::Replies {
        std::lock_guard lock(shared->mutex);
        State& s = shared->state;
        const std::optional<battlewire::ClassEnd> end = battlewire::readClassEnd(f.payload);
        // The empty result is ruled out before it is dereferenced. The test for 0 matters when no
        // battle is out: an end carrying serial 0 would otherwise match the cleared value.
        if (!end || end->classBattleID != s.matchId || end->battleSN != s.issuedSN || s.issuedSN == 0) {
            roadwire::Fault(s, f, "is not the end of the battle issued");
            return {};
        }
        s.ends.push_back(f.payload);
        // Spent before the refusal below, so a refused end cannot be sent a second time: the
        // repeat is recorded as a fault.
        s.issuedSN = 0;
        // The payload is already stored, so refuseEnd counts from 1 and its default 0 never
        // matches. A refusal returns before points, plays or wins change.
        if (s.refuseNext || s.ends.size() == s.refuseEnd) {
            s.refuseNext = false;
            return {{8, 6, wire::Writer().u8(1).bytes()}};
        }
        const bool win = end->win != 0;
        // Points stop at zero: 10 points and a change of -25 leave 0.
        s.point = std::max(0, s.point + ClassRoad_cpp::PointsChange(*end, s.difficulty));
        ++s.plays;
        if (win) ++s.wins;
        // Must follow the updates above, because Ranked reads the new points, plays and wins. The
        // search below finds a row in any case, as Ranked adds the player's. With 1100 points the
        // player passes only the last sample row, at 1080, and gets rank 12.
        const std::vector<Player> all = ClassRoad_cpp::Ranked(s);
        const auto me = std::find_if(all.begin(), all.end(), [&s](const Player& p) { return p.id == s.playerId; });
        s.rank = static_cast<std::int32_t>(me - all.begin()) + 1;
        wire::Writer w;
        w.u8(0)
            .i32(s.rank)
            .i32(s.point)
            .u8(s.difficulty)
            .i32(0)
            .u16(s.board[s.enemy].card)
            .text(s.board[s.enemy].name)
            .u16(s.luckyBag);
        return {{8, 6, w.bytes()}};
    });
}

}  // namespace peers
