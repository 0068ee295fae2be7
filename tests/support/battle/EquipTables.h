#pragma once

#include <cstdint>

namespace battlerig {

// A card with every kind of equipment source, for the battle set-up's tests. Card kCard (level curves flat: HP
// 1000, attack 100, defence 50, critical 7, resists 1-6, weight 9, rarity 1, occupation 2) with its own weapon
// kTableWeapon (order 3, 1; base attack 999; defence + 7); weapon kWeapon (order 2, 3; base attack 40; attack + 5,
// then hidden buff 23 at 4) and armour kArmor (base defence 20; hidden buff 91 at 1), both growing to 150 % at
// level 2; bead kBead (first effects: HP + value 1, critical + value 2). In the bag: the weapon at kOwnWeaponIdx
// (level 2, order value 5, bead at 20 / 30 in socket 0) and the armour at kOwnArmorIdx (level 2, bead at 11 / 12
// in socket 1).
struct EquipTables {
    static constexpr std::uint16_t kCard = 77;
    static constexpr std::uint16_t kWeapon = 500;
    static constexpr std::uint16_t kTableWeapon = 501;
    static constexpr std::uint16_t kArmor = 600;
    static constexpr std::uint16_t kBead = 900;
    static constexpr std::int32_t kOwnWeaponIdx = 1000;
    static constexpr std::int32_t kOwnArmorIdx = 2000;

    // Into the store, which the caller has reset.
    static void Add();
};

}  // namespace battlerig
