#pragma once

#include <cstdint>

// The tabs of the bag screen.
enum class E_BagKind : std::int32_t {
    CharacterBag = 0,
    EquipmentBag_Atk = 1,
    EquipmentBag_Def = 2,
    OtherItemBag = 3,
    BeadIteamBag = 4,
};

// Where each tab of the bag was scrolled to, kept while the bag is closed so that it opens where it was left; a
// change of what a tab lists (a card gone, an item used up) sends that tab back to its top.
class GBagScroll {
public:
    GBagScroll() = delete;
    // The place kept for a tab; nullptr for a kind that is no tab.
    static float* Seat(E_BagKind kind) {
        switch (kind) {
            case E_BagKind::CharacterBag: return &Static_PanelMoveSeat_Character;
            case E_BagKind::EquipmentBag_Atk: return &Static_PanelMoveSeat_Weapon;
            case E_BagKind::EquipmentBag_Def: return &Static_PanelMoveSeat_Armor;
            case E_BagKind::OtherItemBag: return &Static_PanelMoveSeat_Other;
            case E_BagKind::BeadIteamBag: return &Static_PanelMoveSeat_Bead;
        }
        return nullptr;
    }
    static void ToTop(E_BagKind kind) {
        if (float* seat = Seat(kind)) *seat = 0.0f;
    }
    static void Reset() {
        Static_PanelMoveSeat_Character = Static_PanelMoveSeat_Weapon = Static_PanelMoveSeat_Armor =
            Static_PanelMoveSeat_Other = Static_PanelMoveSeat_Bead = 0.0f;
    }

    inline static float Static_PanelMoveSeat_Character = 0.0f;
    inline static float Static_PanelMoveSeat_Weapon = 0.0f;
    inline static float Static_PanelMoveSeat_Armor = 0.0f;
    inline static float Static_PanelMoveSeat_Other = 0.0f;
    inline static float Static_PanelMoveSeat_Bead = 0.0f;
};
