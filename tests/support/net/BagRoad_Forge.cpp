/*
 * Answers the weapon forging request (5,25) and prepares the sample data to exercise it. OnForge
 * checks the request against the bags and the rows in State, then takes materials and coins and
 * turns the base weapon into the forged one in place. SampleForging fills such a State from the
 * sample tables, passing through the static GData store, which it clears before and after.
 * AddSampleForging then uses that same State to stock a login with weapons that can be forged,
 * lack one material, or need a higher laboratory level. The State handed to AddForging is shared
 * with the handler, so scripted results can be queued while it runs.
 */
#include "support/net/BagRoad_Forge.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TEquipment.h"
#include "packet/PacketData.h"
#include "support/net/WireCodec.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace peers::forge {

namespace {

using Reply = ServerPeer::Reply;

namespace BagRoad_Forge_cpp {
std::string Pos(LoginData::BagPos at) { return fmt::format("{}/{}", at.first, at.second); }

Reply Answer(std::uint8_t result) { return {5, 25, wire::Writer().u8(result).bytes()}; }
}  // namespace BagRoad_Forge_cpp

// Each check comes before the first change, so a refusal leaves weapon, stacks and coins
// untouched. On success the replies run in a fixed order: materials, coins, then the forged
// weapon.
std::vector<Reply> OnForge(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return std::vector<Reply>{BagRoad_Forge_cpp::Answer(0)};
    };
    const auto asked = readRequest(frame.payload);
    if (!asked) return refuse(fmt::format("{} bytes are no forging request", frame.payload.size()));
    LoginData::EquipCard* weapon = bags.Weapon(asked->base);
    if (!weapon || weapon->id != asked->baseId)
        return refuse(fmt::format("no weapon {} at {}", asked->baseId, BagRoad_Forge_cpp::Pos(asked->base)));
    // Rows are keyed by the forged weapon, and the row must also name the base the client holds.
    // Otherwise any weapon could be turned into any listed one.
    const auto found = s.rows.find(asked->mainId);
    if (found == s.rows.end() || found->second.baseId != asked->baseId)
        return refuse(fmt::format("weapon {} is not forged from {}", asked->mainId, asked->baseId));
    const Row& row = found->second;
    if (row.labLevel > s.labLevel)
        return refuse(
            fmt::format("weapon {} needs level {}, the laboratory is {}", asked->mainId, row.labLevel, s.labLevel));
    // Bound by reference so that the subtraction further down writes back to the purse itself,
    // whether coinsOf supplies it or the bags do.
    std::uint32_t& coins = s.coinsOf ? s.coinsOf(bags) : bags.coins;
    if (coins < row.price) return refuse(fmt::format("{} coins held, {} asked", coins, row.price));
    // Unused material places have id 0 and are dropped while the order is kept. A row of (11, 3),
    // (0, 0), (12, 2) needs two materials, and the request must name 11 before 12.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> needs;
    for (const auto& m : row.materials)
        if (m.first != 0) needs.push_back(m);
    if (asked->materials.size() != needs.size())
        return refuse(fmt::format("{} materials named, the row has {}", asked->materials.size(), needs.size()));
    // Pointers into the bags, collected during the checks. They stay valid while only counts
    // change, which is why nothing is erased until the last count has been taken.
    std::vector<LoginData::ItemCard*> stacks;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const Material& m = asked->materials[i];
        LoginData::ItemCard* stack = bags.Item(m.at);
        if (m.id != needs[i].first || !stack || stack->id != m.id || stack->count < needs[i].second)
            return refuse(
                fmt::format("material {} at {}: {} needed", m.id, BagRoad_Forge_cpp::Pos(m.at), needs[i].second));
        stacks.push_back(stack);
    }
    // A scripted result is used up only by a request that passed the checks. It replaces the
    // forging: nothing is spent and the weapon stays as it was.
    if (!s.scripted.empty()) {
        const std::uint8_t result = s.scripted.front();
        s.scripted.pop_front();
        road.Note(frame, true, fmt::format("weapon {} answered {} as scripted", asked->mainId, result));
        return {BagRoad_Forge_cpp::Answer(result)};
    }

    std::vector<Reply> out;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const Material& m = asked->materials[i];
        LoginData::ItemCard& stack = *stacks[i];
        stack.count = static_cast<std::uint16_t>(stack.count - needs[i].second);
        // An emptied stack is reported as removed and a reduced one with its new record. It stays
        // in the bag with count 0 until the erase below.
        if (stack.count == 0) {
            out.push_back({5, 13, wire::Writer().u8(m.at.first).u8(m.at.second).u16(m.id).bytes()});
            continue;
        }
        out.push_back({5, 14, bagwire::itemRecord(m.at, stack)});
    }
    // Emptied stacks leave after every count is taken: an erase moves the stacks behind it.
    for (auto& order : bags.items.orders)
        std::erase_if(order, [](const LoginData::ItemCard& c) { return c.count == 0; });
    coins -= row.price;
    out.push_back({3, 0, wire::Writer().u16(5).u32(coins).bytes()});
    // Only the id changes, so the weapon keeps its place and its other fields. The record below
    // must be built after this to show the new id.
    weapon->id = asked->mainId;
    // The answer carries the forged card as a card record does, without the record's kind.
    std::vector<std::uint8_t> record = bagwire::weaponRecord(asked->base.first, *weapon);
    // The first byte of the record is overwritten with the success result, so the client reads 1
    // where a refusal has 0.
    record[0] = 1;
    out.push_back({5, 25, std::move(record)});
    road.Note(frame, true,
              fmt::format("weapon {} at {} forged into {} with {} materials for {} coins", asked->baseId,
                          BagRoad_Forge_cpp::Pos(asked->base), asked->mainId, needs.size(), row.price));
    return out;
}

// Throws both for a table missing from the files and for one that does not parse, so a sample
// never goes on with part of its data.
void Load(const support::sample::TableFiles& tables, std::string_view name) {
    const auto it = tables.find(name);
    PacketData pd;
    if (it != tables.end()) pd.PushBytes(it->second);
    if (it == tables.end() || !GData::LoadDataFile(name, pd))
        throw std::runtime_error("the sample table " + std::string(name) + " does not load");
}

}  // namespace

// Gives nothing when the material list cannot be read or when bytes are left after it. Ids, places
// and counts are not judged here.
std::optional<Request> readRequest(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    Request q;
    q.base.first = r.u8();
    q.base.second = r.u8();
    q.baseId = r.u16();
    q.mainId = r.u16();
    auto materials = bagwire::readMaterials(r);
    if (!materials || r.remaining() != 0) return std::nullopt;
    q.materials = std::move(*materials);
    return q;
}

// A null state is replaced by a default one, so the handler can dereference it without a test.
void AddForging(BagRoad& road, std::shared_ptr<State> state) {
    if (!state) state = std::make_shared<State>();
    road.Handle(5, 25, [state](BagRoad& r, BagRoad::Bags& bags, const wire::ClientFrame& f) {
        return OnForge(*state, r, bags, f);
    });
}

State SampleForging(const support::sample::Scale& scale, std::uint8_t labLevel) {
    const support::sample::TableFiles tables = support::sample::sampleTables(scale);
    // The store is static and shared, so whatever a caller had loaded there is lost. Clearing it
    // first keeps older rows out of this sample.
    GData::ResetStore();
    Load(tables, GConst::FILE_NAME_EQUIP_DATA);
    Load(tables, GConst::FILE_NAME_FORGING_DATA);
    State s;
    s.labLevel = labLevel;
    for (const auto& entry : GData::mForgingDataDic) {
        const TForgingData& f = entry.second;
        Row row{f.baseWpID, f.labLv, f.forgPrice, {}};
        for (std::size_t i = 0; i < row.materials.size(); ++i)
            row.materials[i] = {f.materialAy[i].matID, f.materialAy[i].matNum};
        // Values are copied out of the store, so the rows remain usable after the reset at the
        // end.
        s.rows[f.mainWpID] = row;
    }
    for (const auto& entry : GData::mWeaponDic)
        if (entry.second.WeaponKind_L() == 2) s.dualWeapons.insert(entry.second.weaponID);
    GData::ResetStore();
    return s;
}

// Returns the base weapon id of each case, or 0 where no row fits. Rows using an item from
// keepAway are passed over for the ready and short cases, so the counts of those items are left
// alone.
SampleWeapons AddSampleForging(LoginData& d, const State& state, const std::set<std::uint16_t>& keepAway) {
    SampleWeapons out;
    const auto itemsOf = [](const Row& row) {
        std::set<std::uint16_t> ids;
        for (const auto& m : row.materials)
            if (m.first != 0) ids.insert(m.first);
        return ids;
    };
    const auto keptAway = [&](const Row& row) {
        for (const std::uint16_t id : itemsOf(row))
            if (keepAway.contains(id)) return true;
        return false;
    };
    // The ready row: of a dual base weapon when there is one.
    const Row* ready = nullptr;
    // The first pass accepts dual bases only, the second the others. Once ready is set, later rows
    // are skipped, so the lowest forged id of the preferred group wins.
    for (const bool dual : {true, false}) {
        for (const auto& [main, row] : state.rows)
            if (!ready && row.labLevel <= state.labLevel && state.dualWeapons.contains(row.baseId) == dual &&
                !itemsOf(row).empty() && !keptAway(row))
                ready = &row;
    }
    // The short one has a material the ready one does not use: one short of that one, the rest held in full.
    const Row* shortRow = nullptr;
    std::uint16_t shortItem = 0;
    const Row* lockedRow = nullptr;
    for (const auto& entry : state.rows) {
        const Row& row = entry.second;
        if (&row == ready) continue;
        if (!lockedRow && row.labLevel > state.labLevel) lockedRow = &row;
        // The locked row is picked before this line, since it needs neither a ready row nor a look
        // at its materials.
        if (shortRow || !ready || row.labLevel > state.labLevel || keptAway(row)) continue;
        // The ids are sorted, so the lowest one the ready row does not use is chosen. Sharing it
        // would make the ready weapon fall short too.
        for (const std::uint16_t id : itemsOf(row))
            if (!shortRow && !itemsOf(*ready).contains(id)) {
                shortRow = &row;
                shortItem = id;
            }
    }

    if (d.weaponBag.orders.empty()) d.weaponBag.orders.emplace_back();
    if (d.itemBag.orders.empty()) d.itemBag.orders.emplace_back();
    std::vector<LoginData::EquipCard>& weapons = d.weaponBag.orders.front();
    std::vector<LoginData::ItemCard>& items = d.itemBag.orders.front();
    std::uint32_t sn = 9900u;
    // The index is the bag's size before the push, which makes it the next place. The serial
    // counter is shared with the items below, so cards added here do not repeat one another's.
    const auto addWeapon = [&](const Row* row) -> std::uint16_t {
        if (!row) return 0;
        weapons.push_back(
            {static_cast<std::uint8_t>(weapons.size()), row->baseId, sn++, kSampleForgeLevel, {}, 0, {}, 0});
        return row->baseId;
    };
    std::map<std::uint16_t, std::uint16_t> counts;
    const auto need = [&](const Row* row) {
        if (!row) return;
        // Takes the larger need, not the sum: if one row wants 3 of an item and the other 5, 5 are
        // held. That covers either forging, not both in turn. The short item is left out and set
        // below.
        for (const auto& m : row->materials)
            if (m.first != 0 && m.first != shortItem) counts[m.first] = std::max(counts[m.first], m.second);
    };
    need(ready);
    need(shortRow);
    // One fewer than needed: a need of 4 leaves 3, and a need of 1 leaves 0, which means no stack
    // at all.
    if (shortRow)
        for (const auto& m : shortRow->materials)
            if (m.first == shortItem) counts[m.first] = static_cast<std::uint16_t>(m.second - 1);
    for (const auto& entry : counts) {
        // Plain copies: a structured binding cannot be captured by every compiler.
        const std::uint16_t id = entry.first, count = entry.second;
        const auto held = std::find_if(items.begin(), items.end(), [id](const auto& i) { return i.id == id; });
        if (held != items.end()) {
            // An existing stack is set to the exact count, not raised by it, since spare items
            // would spoil the short case. A count of 0 is cleared by the erase below.
            held->count = count;
            continue;
        }
        if (count == 0) continue;
        std::uint8_t index = 0;
        // Takes one past the highest index in use, because the indexes may have gaps: 0, 1 and 4
        // give 5. An empty bag starts at 0.
        for (const LoginData::ItemCard& i : items) index = std::max(index, static_cast<std::uint8_t>(i.index + 1));
        items.push_back({index, id, sn++, count});
    }
    std::erase_if(items, [](const LoginData::ItemCard& i) { return i.count == 0; });
    out.ready = addWeapon(ready);
    out.shortOne = addWeapon(shortRow);
    out.locked = addWeapon(lockedRow);
    // The login has to show the level the server checks with, or the locked row would not be
    // locked for both sides. Coins are added to those already held.
    d.laboratoryLevel = state.labLevel;
    d.role.coin += kSampleForgeCoins;
    return out;
}

}  // namespace peers::forge

namespace peers {

// The caller gets no handle on this state, so it cannot script results or add rows later;
// AddForging serves for that.
void AddWeaponForging(BagRoad& road) { forge::AddForging(road, std::make_shared<forge::State>()); }

}  // namespace peers
