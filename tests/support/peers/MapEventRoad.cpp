/*
 * Plays the server for a map stage with board events by hooking its handlers into a battle road.
 * The builders encode an event's type and fields as raw bytes, which the stage start splices into
 * the battle road's own accepted answer while noting the serial. A later clear is accepted only
 * with that stage and serial, so a start has to come first. Handlers and getters share the
 * recorded requests under one mutex.
 */
#include "support/peers/MapEventRoad.h"

#include "support/peers/StoreRoad.h"

#include <cstddef>

namespace peers {

namespace MapEventRoad_cpp {

// The supplies' refill is product 1 of the store's purchase (14,14).
constexpr std::uint16_t kRefillProduct = 1;

void PutItem(wire::Writer& w, const MapEventItem& item) {
    w.u8(item.kind).u8(item.rarity).i32(item.value1).i32(item.value2);
}

// The cell stays out of the body because the stage start writes x and y itself ahead of the raw
// bytes.
MapEvent Event(std::uint8_t x, std::uint8_t y, const wire::Writer& w) { return {x, y, w.bytes()}; }

// Little-endian reads that remember a read past the end.
class Take {
public:
    explicit Take(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t u8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(Read(4)); }
    // Bytes left over count against a payload just as missing ones do.
    bool WholeAndRead() const { return !failed_ && at_ == bytes_.size(); }

private:
    // A read that does not fit takes nothing and gives 0, and the failure sticks, so a caller can
    // read all its fields and test once at the end. The subtraction cannot wrap, as at_ never
    // passes the size. The bytes 2C 01 read as a u16 give 0x2C | 0x01 << 8 = 300.
    std::uint64_t Read(std::size_t n) {
        if (failed_ || bytes_.size() - at_ < n) {
            failed_ = true;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += n;
        return v;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace MapEventRoad_cpp

namespace mapevents {

MapEvent RewardBox(std::uint8_t x, std::uint8_t y, std::uint8_t look, MapEventItem item) {
    wire::Writer w;
    w.u8(4).u8(look);
    MapEventRoad_cpp::PutItem(w, item);
    return MapEventRoad_cpp::Event(x, y, w);
}

MapEvent Monster(std::uint8_t x, std::uint8_t y, std::uint16_t charID, std::uint8_t npcType, std::uint16_t battleID,
                 std::uint8_t moveRange) {
    wire::Writer w;
    w.u8(5).u16(charID).u8(npcType).u16(battleID).u8(moveRange);
    return MapEventRoad_cpp::Event(x, y, w);
}

MapEvent Chance(std::uint8_t x, std::uint8_t y, std::uint16_t chance, std::uint8_t kind, MapEventItem item) {
    wire::Writer w;
    w.u8(7).u16(chance).u8(kind);
    MapEventRoad_cpp::PutItem(w, item);
    return MapEventRoad_cpp::Event(x, y, w);
}

MapEvent Choice(std::uint8_t x, std::uint8_t y, std::uint16_t choice, std::array<MapEventItem, 2> options) {
    wire::Writer w;
    w.u8(8).u16(choice);
    // An option's text number is its place counted from 1, so swapping two options also swaps the
    // texts their items go with.
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Each option: its text, whether it adds (0) or takes away, and its item.
        w.u16(static_cast<std::uint16_t>(i + 1)).u8(0);
        MapEventRoad_cpp::PutItem(w, options[i]);
    }
    return MapEventRoad_cpp::Event(x, y, w);
}

// The bodies take 12, 7, 14 and 29 bytes; with two cell bytes each and the count byte in front,
// the list sent is 71 bytes.
std::vector<MapEvent> SampleEvents() {
    using Map = support::sample::SampleMapStage;
    return {
        RewardBox(2, 0, 1, {1, 0, 1, 1}),
        Monster(5, 4, Map::kNpcCharacter, 0, Map::kBattle, 1),
        Chance(3, 3, 1, 1, {4, 0, 0, 5}),
        Choice(4, 4, 1, {MapEventItem{4, 0, 1, 5}, MapEventItem{1, 0, 1, 1}}),
    };
}

}  // namespace mapevents

// The shortest payload accepted is 11 bytes: two u32 and three zero counts. Past the end each read
// gives 0, so a cut payload still ends its loops and is turned away by the one check after them.
std::optional<MapStageClear> readMapStageClear(std::span<const std::uint8_t> payload) {
    MapEventRoad_cpp::Take in(payload);
    MapStageClear c;
    c.stage = in.u32();
    c.serial = in.u32();
    for (std::uint8_t n = in.u8(); n > 0; --n) {
        // Read in its own statement, since C++ does not fix the order in which a call's arguments
        // are evaluated and x has to be taken before y.
        const std::uint8_t x = in.u8();
        c.picked.emplace_back(x, in.u8());
    }
    for (std::uint8_t n = in.u8(); n > 0; --n) c.events.push_back(in.u16());
    for (std::uint8_t n = in.u8(); n > 0; --n) {
        std::array<std::uint8_t, 3> m{};
        for (std::uint8_t& v : m) v = in.u8();
        c.members.push_back(m);
    }
    if (!in.WholeAndRead()) return std::nullopt;
    return c;
}

// The handlers capture this, so the road has to stay alive and in place while the battle road can
// still call them.
MapEventRoad::MapEventRoad(BattleRoad& battles, std::vector<MapEvent> events, std::int32_t mapStage)
    : battles_(battles), events_(std::move(events)), mapStage_(mapStage) {
    battles_.AddAnswer(7, 6, [this](const wire::ClientFrame& f) { return OnStageStart(f); });
    battles_.AddAnswer(7, 7, [this](const wire::ClientFrame& f) { return OnUseItem(f); });
    battles_.AddAnswer(7, 9, [this](const wire::ClientFrame& f) { return OnStageClear(f); });
    battles_.AddAnswer(8, 12, [this](const wire::ClientFrame& f) { return OnDuel(f); });
    // The refill is bought where it is used: no record of it is listed.
    store::Product refill;
    refill.id = MapEventRoad_cpp::kRefillProduct;
    refill.judge = [this](const wire::ClientFrame& f, BagRoad::Bags*) { return OnPurchase(f); };
    battles_.Products().Register(std::move(refill), false);
}

std::vector<ServerPeer::Reply> MapEventRoad::OnStageStart(const wire::ClientFrame& frame) {
    std::vector<ServerPeer::Reply> replies = battles_.OnStageStart(frame);
    for (ServerPeer::Reply& reply : replies) {
        // The battle road's accepted map stage start: result, stage, serial, kind 1 and an empty list.
        wire::Reader r(reply.payload);
        const std::uint8_t result = r.u8();
        const std::int32_t stage = r.i32();
        const auto serial = static_cast<std::uint32_t>(r.i32());
        // Nine bytes are read by now, and the two left are the kind and the zero count. Refusals
        // and starts of other stages go out as the battle road wrote them.
        if (r.failed() || result != 0 || stage != mapStage_ || r.remaining() != 2) continue;
        std::lock_guard lock(mutex_);
        serial_ = serial;
        // The zero count goes, so that the list's own count takes its place: with the sample
        // events 11 bytes become 10 + 71 = 81. That count is one byte, so the road can list at
        // most 255 events.
        reply.payload.pop_back();
        wire::Writer list;
        list.u8(static_cast<std::uint8_t>(events_.size()));
        for (const MapEvent& e : events_) list.u8(e.x).u8(e.y).raw(e.body);
        reply.payload.insert(reply.payload.end(), list.bytes().begin(), list.bytes().end());
    }
    return replies;
}

std::vector<ServerPeer::Reply> MapEventRoad::OnUseItem(const wire::ClientFrame& frame) {
    std::lock_guard lock(mutex_);
    // Kept before it is judged, so refused uses show up in ItemUses too.
    itemUses_.push_back(frame.payload);
    // Bag order, bag index, item id and a zero word.
    const bool ok = frame.payload.size() == 8 && !refuseItems_;
    return {{7, 7, wire::Writer().u8(ok ? 0 : 1).bytes()}};
}

std::vector<ServerPeer::Reply> MapEventRoad::OnStageClear(const wire::ClientFrame& frame) {
    // Other stages carry no board items: answered cleared, as the plain stage road answers them.
    MapEventRoad_cpp::Take head(frame.payload);
    if (head.u32() != static_cast<std::uint32_t>(mapStage_)) return {{7, 9, wire::Writer().u8(0x81).u16(0).bytes()}};
    const std::optional<MapStageClear> clear = readMapStageClear(frame.payload);
    std::lock_guard lock(mutex_);
    // An unreadable clear fails before it is dereferenced, and serial_ is empty until a start has
    // been accepted, so a clear sent earlier fails as well.
    const bool ok =
        clear && serial_ && clear->stage == static_cast<std::uint32_t>(mapStage_) && clear->serial == *serial_;
    // An unreadable clear is kept as an empty one marked false, so a test can still see that it
    // arrived.
    clears_.emplace_back(clear.value_or(MapStageClear{}), ok);
    // The stage's new state, cleared with its all-clear bit, and no crusade boss; a clear it cannot take is
    // answered as not cleared.
    return {{7, 9, wire::Writer().u8(ok ? 0x81 : 0).u16(0).bytes()}};
}

std::vector<ServerPeer::Reply> MapEventRoad::OnDuel(const wire::ClientFrame& frame) {
    std::lock_guard lock(mutex_);
    duels_.push_back(frame.payload);
    return {{8, 12, wire::Writer().u8(0).bytes()}};
}

std::vector<ServerPeer::Reply> MapEventRoad::OnPurchase(const wire::ClientFrame& frame) {
    MapEventRoad_cpp::Take in(frame.payload);
    const std::uint16_t product = in.u16();
    const std::uint32_t count = in.u32();
    if (product != MapEventRoad_cpp::kRefillProduct) return {};
    // One refill is sold per request, so the payload has to be exactly 01 00 01 00 00 00. A count
    // of 2 or a trailing byte gets result 1 and leaves the sales count alone.
    const bool ok = in.WholeAndRead() && count == 1;
    std::lock_guard lock(mutex_);
    if (ok) ++refills_;
    return {{14, 14, wire::Writer().u8(ok ? 0 : 1).u16(MapEventRoad_cpp::kRefillProduct).bytes()}};
}

void MapEventRoad::RefuseItemUse(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseItems_ = refuse;
}

int MapEventRoad::RefillsSold() const {
    std::lock_guard lock(mutex_);
    return refills_;
}

// The copy is made under the lock, so a test can walk it while handlers go on adding clears.
std::vector<std::pair<MapStageClear, bool>> MapEventRoad::Clears() const {
    std::lock_guard lock(mutex_);
    return clears_;
}

std::vector<std::vector<std::uint8_t>> MapEventRoad::ItemUses() const {
    std::lock_guard lock(mutex_);
    return itemUses_;
}

std::vector<std::vector<std::uint8_t>> MapEventRoad::DuelRequests() const {
    std::lock_guard lock(mutex_);
    return duels_;
}

std::optional<std::uint32_t> MapEventRoad::StageSerial() const {
    std::lock_guard lock(mutex_);
    return serial_;
}

}  // namespace peers
