/*
 * Builds the equipment content of a sample player and the rules the server side judges it by, both
 * from the same sample tables. The tables pass through the client's global store, which is emptied
 * before and after, so the rules are the only thing carried on. Those rules then decide which
 * pieces and beads are added to the login data, so they must be made first. The wallet is filled
 * separately, from the player's role.
 */
#include "support/peers/SampleEquipment.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TEquipment.h"
#include "data/TItem.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace peers {

namespace {

// The first piece id of a rarity, 0 when the set has none.
template <class Row>
std::uint16_t FirstOf(const std::map<std::uint16_t, Row>& pieces, std::uint8_t rarity) {
    // The map is ordered by id, so the first match is the lowest id of that rarity.
    for (const auto& [id, row] : pieces)
        if (row.rarity == rarity) return id;
    return 0;
}

}  // namespace

void LoadSampleTable(const support::sample::TableFiles& tables, std::string_view name) {
    const auto it = tables.find(name);
    PacketData pd;
    if (it != tables.end()) pd.PushBytes(it->second);
    // A missing table is caught before the loader is called, so it ends in the same exception as
    // one the loader rejects.
    if (it == tables.end() || !GData::LoadDataFile(name, pd))
        throw std::runtime_error("the sample table " + std::string(name) + " does not load");
}

equip::Rules SampleEquipmentRules(const support::sample::Scale& scale) {
    const support::sample::TableFiles tables = support::sample::sampleTables(scale);
    // Starts from an empty store so that rows loaded earlier in this process do not mix with the
    // sample set's.
    GData::ResetStore();
    LoadSampleTable(tables, GConst::FILE_NAME_EQUIP_DATA);
    LoadSampleTable(tables, GConst::FILE_NAME_EQUIPPRICE_DATA);
    LoadSampleTable(tables, GConst::FILE_NAME_ITEM_DATA);
    equip::Rules rules;
    rules.enhancePrice = GData::mEqEnhancePriceAy;
    rules.decorationPrice = GData::mEqDecorationPriceAy;
    for (const auto& [id, w] : GData::mWeaponDic) rules.weapons[w.weaponID] = {w.rareVal, w.occuType};
    for (const auto& [id, a] : GData::mArmorDic) rules.armor[a.armorID] = {a.rareVal, a.armorKind};
    for (const auto& [id, b] : GData::mBeadItemDic)
        rules.beads[b.itemID] = {
            b.setKind, {b.effGrp0[0], b.effGrp0[1], b.effGrp0[2]}, {b.effGrp1[0], b.effGrp1[1], b.effGrp1[2]}};
    for (const auto& [id, item] : GData::mItemDic) rules.takeMax[item.itemID] = item.takeMax;
    // Emptied only once everything needed has been read into the rules.
    GData::ResetStore();
    return rules;
}

void AddSampleEquipment(LoginData& d, const equip::Rules& rules) {
    const auto add = [](LoginData::Bag<LoginData::EquipCard>& bag, const auto& pieces, std::uint32_t sn,
                        std::uint16_t bead) {
        if (bag.orders.empty()) bag.orders.emplace_back();
        std::vector<LoginData::EquipCard>& first = bag.orders.front();
        for (std::uint8_t rarity = 2; rarity <= 5; ++rarity) {
            const std::uint16_t id = FirstOf(pieces, rarity);
            if (id == 0) continue;
            for (const std::uint8_t level : kSampleEquipLevels) {
                // The slot is the bag's current size, so new pieces follow those already there.
                // Serials advance only for pieces added: with all four rarities present, the five
                // levels give 20 weapons numbered 9600 to 9619, and armour likewise from 9700, so
                // the two ranges stay apart.
                LoginData::EquipCard c{static_cast<std::uint8_t>(first.size()), id, sn++, level, {}, 0, {}, 0};
                if (rarity >= 3 && level >= 9 && bead != 0) c.abilities = {bead, 1, 1, 0, 0, 0};
                first.push_back(c);
            }
        }
    };
    // With no beads in the rules this is 0, and the pieces are added with empty sockets.
    const std::uint16_t bead = rules.beads.empty() ? 0 : rules.beads.begin()->first;
    add(d.weaponBag, rules.weapons, 9600u, bead);
    add(d.armorBag, rules.armor, 9700u, bead);

    if (d.itemBag.orders.empty()) d.itemBag.orders.emplace_back();
    std::vector<LoginData::ItemCard>& items = d.itemBag.orders.front();
    std::uint32_t sn = 9800u;
    for (const auto& entry : rules.beads) {
        const auto id = entry.first;
        // A bead the bag already holds keeps its own stack and count, and uses up no serial, so
        // there is never a second stack of it.
        const bool held = std::any_of(items.begin(), items.end(), [id](const auto& i) { return i.id == id; });
        if (!held) items.push_back({static_cast<std::uint8_t>(items.size()), id, sn++, kSampleEquipCount});
    }
}

equip::Wallet SampleWallet(const LoginData::Role& role) {
    equip::Wallet w;
    w.coins = role.coin;
    w.crystals = role.freeGem;
    w.stones = role.stones;
    w.blessTickets = role.blessTickets;
    w.reorderTickets = role.reorderTickets;
    return w;
}

}  // namespace peers
