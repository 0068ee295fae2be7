#pragma once

// What the equipment pages' tests start from and look at: an owned weapon or armour piece in the client's bags,
// with the table row it names; whether a widget takes presses.

#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"

#include <string>

#include <array>
#include <cstdint>

namespace bag_test {

struct OwnedPiece {
    std::uint8_t kind = 2;  // 2 a weapon, 3 armour (also its bag order)
    std::uint16_t id = 0;
    std::uint8_t rare = 0;
    std::uint8_t level = 0;
    std::uint8_t place = 0;
    std::array<std::uint16_t, 8> able{};
    std::uint8_t order = 0;    // a weapon's attack order
    std::uint8_t setKind = 0;  // a weapon's profession, an armour's kind
    std::uint16_t base = 0;    // a weapon's attack, an armour's defence
};

// Puts the piece in its bag and its row in the table; returns its card index.
inline std::int32_t Own(const OwnedPiece& p) {
    const std::int32_t index = GFunction::GetCardIndex(p.kind, p.place);
    const auto fill = [&](auto& card) {
        card.EquipmentID = p.id;
        card.Level = p.level;
        card.BagOrder = p.kind;
        card.BagIndex = p.place;
        card.Index = index;
        card.AddAble = p.able;
    };
    if (p.kind == 2) {
        TWeapon row;
        row.weaponID = p.id;
        row.occuType = p.setKind;
        row.rareVal = p.rare;
        row.baseAtk = p.base;
        GData::mWeaponDic.insert_or_assign(p.id, row);
        TWeaponData w;
        fill(w);
        w.AtkOrderVal = p.order;
        GData::PlayerWeaponBag.push_back(w);
    } else {
        TArmor row;
        row.armorID = p.id;
        row.armorKind = p.setKind;
        row.rareVal = p.rare;
        row.baseDef = p.base;
        GData::mArmorDic.insert_or_assign(p.id, row);
        TArmorData a;
        fill(a);
        GData::PlayerEquipmentBag.push_back(a);
    }
    return index;
}

// Whether the widget at path has a collider switched on.
inline bool Enabled(engine::testkit::UiDriver ui, const std::string& path) {
    const auto* box = ui.find(path)->getComponent<engine::BoxCollider>();
    return box && box->enabled();
}

}  // namespace bag_test
