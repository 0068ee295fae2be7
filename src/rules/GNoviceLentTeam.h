#pragma once

#include <cstdint>

// The team and item the tutorial lends a novice. They live in the local bag only (the server never keeps them), so
// the player data's handler and the battle's preloading put them back; a second add of a slot's card is refused by
// the bag and stays single. The team is the current one (BattleCounts::teamIdx); none is written when that team
// does not exist (logged).
class GNoviceLentTeam {
public:
    GNoviceLentTeam() = delete;
    // One lent card, at its team slot (from 0) and bag place slot + 1.
    static void PresetMember(std::uint8_t slot, std::uint16_t charId);
    // The whole lent team, and the lent item as the bag's only item.
    static void Preset();
    static void RemoveMember(std::uint8_t slot);
    // The whole lent team out again, and the item bag emptied.
    static void Remove();
};
