/*
 * Answers the event stage requests: the stage list, unlocking a group with keys, entering a stage,
 * and the frontier's state and rankings. Answer picks the handler by request number; each checks
 * the payload, may take a scripted refusal, and records what was accepted in the State. An unlock
 * spends keys and stores a time that the next stage list sends back. Answer takes no lock itself,
 * so the installed handlers hold the shared mutex around it.
 */
#include "support/peers/EventRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/RoadWire.h"
#include "support/tables/SampleData.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace peers {

namespace EventRoad_cpp {

// Takes the oldest scripted result, or 0 for success when none is left.
std::uint8_t Next(std::vector<std::uint8_t>& scripted) {
    if (scripted.empty()) return 0;
    const std::uint8_t r = scripted.front();
    scripted.erase(scripted.begin());
    return r;
}

std::vector<ServerPeer::Reply> OnList(events::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    return {{16, 0, EventRoad::StageList(s)}};
}

std::vector<ServerPeer::Reply> OnUnlock(events::State& s, const wire::ClientFrame& f) {
    if (f.payload.empty()) {
        roadwire::Fault(s, f, "carries no group");
        return {};
    }
    const std::uint8_t groupId = f.payload[0];
    const auto keyed = s.keyed.find(groupId);
    if (keyed == s.keyed.end()) {
        roadwire::Fault(s, f, "uses a key on group " + std::to_string(groupId) + ", which takes none");
        return {};
    }
    const TCommItemData& key = keyed->second.key;
    // Building the expected payload and comparing it whole checks the length, the field order and
    // every value at once.
    if (f.payload != EventRoad::UnlockRequest(groupId, key)) {
        roadwire::Fault(s, f, "does not carry the group's key item as group, kind, rarity and two ints");
        return {};
    }
    const std::int32_t type = key.itemPraAy[0];
    const std::int32_t need = key.itemPraAy[1];
    // The key item's first parameter picks one of two key counters and the second is the price.
    // Any other type leaves the pointer null, and the request is then refused with result 1.
    std::uint16_t* held = type == 1 ? &s.keys[0] : type == 2 ? &s.keys[1] : nullptr;
    std::uint8_t result = 1;
    // A scripted refusal is used up only by an unlock that could be paid for. Result 0 can come
    // only from this line, so held is not null where the keys are taken. With 3 keys and a price
    // of 2, 1 is left.
    if (held && need >= 0 && *held >= need) result = Next(s.unlockRefusals);
    if (result != 0) return {{16, 2, wire::Writer().u8(groupId).u8(result).bytes()}};
    *held = static_cast<std::uint16_t>(*held - need);
    // Unlocking the same group again replaces its time but adds another entry to unlocked, which
    // keeps one entry for each success.
    s.keyTimes[groupId] = static_cast<std::int32_t>(s.now);
    s.unlocked.push_back(groupId);
    return {{16, 2, wire::Writer().u8(groupId).u8(0).i32(static_cast<std::int32_t>(s.now)).bytes()}};
}

std::vector<ServerPeer::Reply> OnEnter(events::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 4)) return {};
    wire::Reader r(f.payload);
    const std::int32_t stageId = r.i32();
    const bool listed =
        std::any_of(s.stages.begin(), s.stages.end(), [&](const events::Stage& st) { return st.stageId == stageId; });
    // A stage that is not in the list gets result 1 without a fault, and leaves the scripted
    // refusals for the next listed one.
    const std::uint8_t result = listed ? Next(s.enterRefusals) : 1;
    if (result == 0) s.entered.push_back(stageId);
    return {{16, 3, wire::Writer().i32(stageId).u8(result).bytes()}};
}

// ---- the frontier ----

std::vector<ServerPeer::Reply> OnFrontierState(events::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    const events::State::Frontier& fr = s.frontier;
    return {{16, 20, wire::Writer().u8(fr.open).i32(fr.actId).i32(fr.point).i32(fr.rank).bytes()}};
}

std::vector<ServerPeer::Reply> OnFrontierRanking(events::State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 5)) return {};
    wire::Reader r(f.payload);
    const std::uint8_t type = r.u8();
    const std::int32_t sn = r.i32();
    if (type != 1 && type != 2) {
        roadwire::Fault(s, f, "asks for ranking list " + std::to_string(type) + ", neither 1 nor 2");
        return {};
    }
    // Noted before the scripted result is taken, so refused requests are recorded too. The serial
    // asked for is only recorded and does not affect the answer.
    s.frontier.rankAsks.emplace_back(type, sn);
    const std::uint8_t result = Next(s.frontier.rankRefusals);
    if (result != 0) return {{16, 21, wire::Writer().u8(type).u8(result).bytes()}};
    return {{16, 21, EventRoad::RankingReply(s.frontier, type)}};
}

}  // namespace EventRoad_cpp

EventRoad::State EventRoad::Sample(std::uint32_t now, std::array<std::uint16_t, 2> keys) {
    State s;
    s.now = now;
    s.keys = keys;
    const events::SampleTable table = Table();
    for (const TActStageData& st : table.stages) s.stages.push_back({st.stageId, 0, 0});
    // The first and the fifth stage are changed by index, so the sample table has to hold at least
    // five stages.
    s.stages[0].state = 1;
    s.stages[4].time = 3600;
    // Groups whose item kind is 0 take no key. Leaving them out of keyed is what makes OnUnlock
    // report a fault for them.
    for (const support::tables::EventGroupRow& g : table.groups)
        if (g.commItem.itemKind != 0) s.keyed[g.groupId] = {g.commItem, g.keyOpenTime};
    // The frontier's ranking lists, which the rank board shows (the event's state stays the map road's answer).
    s.frontier = SampleFrontier();
    return s;
}

events::SampleTable EventRoad::Table() {
    return {support::sample::SampleEventGroups(), support::sample::SampleEventActStages()};
}

std::vector<std::uint8_t> EventRoad::StageList(const State& s) {
    wire::Writer w;
    // Each count is one byte, so either list can hold at most 255 rows. With no stages and no
    // unlocked groups the payload is 7 bytes: three single bytes and the clock.
    w.u8(0).u8(static_cast<std::uint8_t>(s.stages.size()));
    for (const events::Stage& st : s.stages) w.i32(st.stageId).u8(st.state).i32(st.time);
    w.u8(static_cast<std::uint8_t>(s.keyTimes.size()));
    for (const auto& [group, time] : s.keyTimes) w.u8(group).i32(time);
    w.u32(s.now);
    return w.bytes();
}

// Serves as the yardstick in OnUnlock as well, so a change to this layout also changes which
// requests the road accepts.
std::vector<std::uint8_t> EventRoad::UnlockRequest(std::uint8_t groupId, const TCommItemData& key) {
    wire::Writer w;
    w.u8(groupId).u8(key.itemKind).u8(key.itemRarity);
    for (const std::int32_t p : key.itemPraAy) w.i32(p);
    return w.bytes();
}

std::vector<ServerPeer::Reply> EventRoad::Answer(State& s, const wire::ClientFrame& f) {
    std::vector<ServerPeer::Reply> out;
    if (f.main == 16 && f.sub == 0)
        out = EventRoad_cpp::OnList(s, f);
    else if (f.main == 16 && f.sub == 2)
        out = EventRoad_cpp::OnUnlock(s, f);
    else if (f.main == 16 && f.sub == 3)
        out = EventRoad_cpp::OnEnter(s, f);
    // The frontier's requests.
    else if (f.main == 16 && f.sub == 20)
        out = EventRoad_cpp::OnFrontierState(s, f);
    else if (f.main == 16 && f.sub == 21)
        out = EventRoad_cpp::OnFrontierRanking(s, f);
    else
        roadwire::Fault(s, f, "is not the event road's");
    if (!out.empty()) ++s.asked[{f.main, f.sub}];
    return out;
}

void EventRoad::Install(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    // The frontier state (16,20) is not in this list although Answer handles it.
    // InstallFrontierState registers it separately, for a peer on which no other road answers it.
    for (const auto& [main, sub] : {std::pair<std::uint8_t, std::uint8_t>{16, 0}, {16, 2}, {16, 3}, {16, 21}})
        game.on(main, sub, [shared](const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            return Answer(shared->state, f);
        });
}

// ---- the frontier ----

EventRoad::State::Frontier EventRoad::SampleFrontier() {
    State::Frontier f;
    f.open = 1;
    f.actId = 1;
    f.point = 1250;
    f.rank = 12;
    f.rankSN = 7;
    // Every value follows from the rank: rank 1 is player 5001, "Pioneer A", card 2, level 59,
    // with 4700 points. The level is unsigned, so ranks have to stay below 60.
    const auto row = [](std::int32_t rank, std::u16string message) {
        TPlayerRank p;
        p.playerId = 5000 + rank;
        p.playerName = u"Pioneer " + std::u16string(1, static_cast<char16_t>(u'A' + (rank - 1) % 26));
        p.cardId = static_cast<std::uint16_t>(1 + rank % 3);
        p.playerLv = static_cast<std::uint16_t>(60 - rank);
        p.playerMessage = std::move(message);
        p.playerPoint = 5000 - 300 * rank;
        p.playerRank = rank;
        return p;
    };
    // The messages repeat in threes, long, empty and short, so the twelve rows hold four of each.
    for (std::int32_t rank = 1; rank <= 12; ++rank)
        f.top.push_back(row(rank, rank % 3 == 1 ? u"First across the frontier and still riding out past the last "
                                                  u"marker before dawn"
                                  : rank % 3 == 2 ? u""
                                                  : u"Onward"));
    // Five rows centred on rank 12, the player's own rank set above. Ranks 10 to 12 are in both
    // lists with the same players but not the same messages.
    for (std::int32_t rank = 10; rank <= 14; ++rank) f.around.push_back(row(rank, rank == 12 ? u"That is me" : u""));
    return f;
}

std::vector<std::uint8_t> EventRoad::RankingReply(const State::Frontier& f, std::uint8_t type) {
    // Any type other than 1 gives the rows around the player; OnFrontierRanking lets only 1 and 2
    // through.
    const std::vector<TPlayerRank>& rows = type == 1 ? f.top : f.around;
    wire::Writer w;
    w.u8(type).u8(0).i32(f.rankSN).u8(static_cast<std::uint8_t>(rows.size()));
    for (const TPlayerRank& p : rows)
        w.i32(p.playerId)
            .text(p.playerName)
            .u16(p.cardId)
            .u16(p.playerLv)
            .text(p.playerMessage)
            .i32(p.playerPoint)
            .i32(p.playerRank);
    return w.bytes();
}

void EventRoad::InstallFrontierState(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    game.on(16, 20, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return Answer(shared->state, f);
    });
}

}  // namespace peers
