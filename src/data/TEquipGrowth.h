#pragma once

#include "data/TEquipReplies.h"
#include "data/TEquipment.h"
#include "engine/runtime/Engine.h"

#include <array>
#include <cstdint>

// What the equipment growth replies did to the bags once their handler applied them, for the page shown to play,
// and the choices those pages made that the handler reads while it applies one.

// What an equipment growth result did to the bags.
enum class EEqGrowthResult : std::uint8_t {
    // The server refused (or a read failed): nothing changed.
    Refused,
    // The card at that place has another id: nothing changed.
    Mismatch,
    // The card was updated.
    Applied,
};

// What one enhance reply did: the new level minus the stored one (0 when nothing was stored), and the piece's
// rarity and new level for the unlock effects.
struct TEqEnhanceOutcome {
    EEqGrowthResult result = EEqGrowthResult::Refused;
    std::int32_t change = 0;
    std::int32_t rareVal = 0;
    std::int32_t newLevel = 0;
};

// A forging applied: the id of the weapon the card replaced (the chosen base's when one was chosen) and the card
// made.
struct TEqForgeOutcome {
    EEqGrowthResult result = EEqGrowthResult::Refused;
    std::uint16_t oldWeaponID = 0;
    TWeaponData forged;
};

// A decoration applied: the decoration read and whether its socket was occupied, so that the keep/reject choice
// follows (the new and old values then wait in GEquipGrowthChoices).
struct TDecorationOutcome {
    EEqGrowthResult result = EEqGrowthResult::Refused;
    TPendingDecoration decoration;
    bool choice = false;
};

// A kept or rejected decoration applied: the server's result byte (0 kept, 1 rejected, 2 error; 255 cut short)
// and, when kept, the decoration.
struct TDecorationConfirmOutcome {
    EEqGrowthResult result = EEqGrowthResult::Refused;
    std::uint8_t answer = 255;
    TPendingDecoration decoration;
};

// A new attack order applied.
struct TReorderOutcome {
    EEqGrowthResult result = EEqGrowthResult::Refused;
};

// The forging page's chosen base weapon (its bag index, -1 for none) and the rolled decoration that waits for the
// player to keep or reject it, with its new and old bead and values. Held for the whole run, as the pages' choices
// are; cleared with the engine's reset hooks.
class GEquipGrowthChoices {
public:
    GEquipGrowthChoices() = delete;
    static void Reset() {
        mBaseWpIdx = -1;
        mPending = {};
        mNewDecoAy = {};
        mOldDecoAy = {};
    }

    inline static std::int32_t mBaseWpIdx = -1;
    inline static TPendingDecoration mPending{};
    inline static std::array<std::uint16_t, 3> mNewDecoAy{};
    inline static std::array<std::uint16_t, 3> mOldDecoAy{};

private:
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
