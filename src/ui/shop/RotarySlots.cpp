/*
 * Maps between the entries of a prize list and the slots of the wheel, chooses the start button's
 * state and texts, and releases held currency values. The standard wheel uses entry and slot
 * numbers as equal, while an event wheel goes through EVENT_ENTRY_TO_SLOT, read forwards by
 * SlotOfEntry and backwards by CardOfSlot. A won prize's ids lead through EntryOf to an entry, and
 * from there through SlotOfEntry to its slot.
 */
#include "ui/shop/RotarySlots.h"

#include "data/GRoleStore.h"
#include "data/GRotaryWheel.h"

#include <algorithm>
#include <utility>

std::optional<RotarySlots::SlotCard> RotarySlots::CardOfSlot(std::uint16_t eventId,
                                                             const std::vector<TRotaryItemInfo>& items, int slot) {
    if (slot < 0 || slot >= PRIZE_COUNT) return std::nullopt;
    const int count = static_cast<int>(items.size());
    if (IsNormalized(eventId)) {
        if (slot >= count) return std::nullopt;
        return SlotCard{slot, items[slot]};
    }
    // The table holds each slot 0 to 7 once, so the search always hits. Slot 3 is found at index
    // 2, which gives entry 2 and group 3.
    const auto at = std::find(EVENT_ENTRY_TO_SLOT.begin(), EVENT_ENTRY_TO_SLOT.end(), slot);
    const int entry = static_cast<int>(at - EVENT_ENTRY_TO_SLOT.begin());
    if (entry >= count) return std::nullopt;
    // Entries 0, 1, 2-3 and 4-7 are the first, second, third and normal prizes.
    const std::uint8_t group = entry == 0 ? 1 : entry == 1 ? 2 : entry <= 3 ? 3 : 4;
    return SlotCard{entry, {group, items[entry].itemId}};
}

int RotarySlots::SlotOfEntry(std::uint16_t eventId, int entry) {
    if (entry < 0 || entry >= PRIZE_COUNT) return -1;
    return IsNormalized(eventId) ? entry : EVENT_ENTRY_TO_SLOT[entry];
}

int RotarySlots::EntryOf(const std::vector<TRotaryItemInfo>& items, std::uint8_t itemId, std::uint8_t groupId) {
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].itemId == itemId && items[k].groupId == groupId) return static_cast<int>(k);
    return -1;
}

bool RotarySlots::KeepWheelSize(std::vector<TRotaryItemInfo>& items) { return GRotaryWheel::CutToWheel(items); }

RotarySlots::EStartState RotarySlots::StartState(std::uint8_t current, std::uint8_t total, std::uint32_t nextSeconds,
                                                 double stampSecs, double nowSecs) {
    // Tested first, so used-up spins win over a wait time that has already passed.
    if (current >= total) return EStartState::AllUsed;
    return HasFreeRotary(current, total, nextSeconds, stampSecs, nowSecs) ? EStartState::Free : EStartState::Waiting;
}

const char* RotarySlots::StartSprite(EStartState state) {
    switch (state) {
        case EStartState::Free: return "UIw_67";
        case EStartState::Waiting: return "UIw_68";
        case EStartState::AllUsed: return "UIw_69";
    }
    return "UIw_69";
}

std::string RotarySlots::CountText(std::uint8_t current, std::uint8_t total) {
    // The test keeps the count from going below zero: 3 used of 5 gives "2/5", 6 of 5 gives "0/5".
    const int remaining = current < total ? total - current : 0;
    return std::to_string(remaining) + "/" + std::to_string(total);
}

// Each value is emptied before its change is retold, so code that asks for the held value during
// Retell finds none.
void RotaryHeldValues::UpdateCachedValue() {
    if (const auto crystals = std::exchange(mCrystal, std::nullopt))
        GRoleStore::Retell(ERoleField::Crystals, crystals->first, crystals->second);
    if (const auto coin = std::exchange(mCoin, std::nullopt)) GRoleStore::Retell(ERoleField::Coin, *coin);
    if (const auto ap = std::exchange(mAp, std::nullopt)) GRoleStore::Retell(ERoleField::NowAct, *ap);
}
