#pragma once

#include "data/TRotaryItemInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The roulette's rules apart from its screen: which prize of the server's list a slot shows, which slot a won
// prize stops on, what the start button shows, and the currency values held back while the wheel turns.
struct RotarySlots {
    static constexpr int PRIZE_COUNT = 8;
    static constexpr int INDEX_FIRST_PRIZE = 7;
    static constexpr int INDEX_SECOND_PRIZE = 1;
    static constexpr int INDEX_THIRD_PRIZE_1 = 3;
    static constexpr int INDEX_THIRD_PRIZE_2 = 5;
    static constexpr int INDEX_NORMAL_PRIZE_1 = 0;
    static constexpr int INDEX_NORMAL_PRIZE_2 = 2;
    static constexpr int INDEX_NORMAL_PRIZE_3 = 4;
    static constexpr int INDEX_NORMAL_PRIZE_4 = 6;
    // An event wheel's entry k of the list stands on this slot.
    static constexpr std::array<int, PRIZE_COUNT> EVENT_ENTRY_TO_SLOT = {
        INDEX_FIRST_PRIZE,    INDEX_SECOND_PRIZE,   INDEX_THIRD_PRIZE_1,  INDEX_THIRD_PRIZE_2,
        INDEX_NORMAL_PRIZE_1, INDEX_NORMAL_PRIZE_2, INDEX_NORMAL_PRIZE_3, INDEX_NORMAL_PRIZE_4};

    // Event ids 0 and 1 are the standard wheel; 2 and above event wheels.
    static bool IsNormalized(std::uint16_t eventId) { return eventId < 2; }

    // The entry a slot shows and the ids its card is looked up with: on the standard wheel entry s with its own
    // ids; on an event wheel the entry placed there, with the group fixed by its position (1 first prize, 2
    // second, 3 third, 4 normal). Nothing for a slot whose entry the list does not hold (an empty card).
    struct SlotCard {
        int entry = -1;
        TRotaryItemInfo lookup;
    };
    static std::optional<SlotCard> CardOfSlot(std::uint16_t eventId, const std::vector<TRotaryItemInfo>& items,
                                              int slot);

    // The slot entry k of the list stops on; -1 when k lies outside the wheel's eight slots.
    static int SlotOfEntry(std::uint16_t eventId, int entry);
    // The first entry with the item and group; -1 when the list has none.
    static int EntryOf(const std::vector<TRotaryItemInfo>& items, std::uint8_t itemId, std::uint8_t groupId);

    // A list of more than eight prizes keeps its first eight, since the wheel has no more slots; true when cut.
    static bool KeepWheelSize(std::vector<TRotaryItemInfo>& items);

    // The start button by the free-spin counters. stampSecs is when they were last written, nowSecs now, both in
    // the real-time seconds of the game's clock.
    enum class EStartState : std::uint8_t { Free, Waiting, AllUsed };
    static bool HasFreeRotary(std::uint8_t current, std::uint8_t total, std::uint32_t nextSeconds, double stampSecs,
                              double nowSecs) {
        return current < total && stampSecs + nextSeconds < nowSecs;
    }
    static EStartState StartState(std::uint8_t current, std::uint8_t total, std::uint32_t nextSeconds, double stampSecs,
                                  double nowSecs);
    static const char* StartSprite(EStartState state);
    // "remaining/allowed" on the free state's count label.
    static std::string CountText(std::uint8_t current, std::uint8_t total);
};

// The coins, crystals and action points the bars showed before the wheel's spin changed them: the store takes
// the server's values at once, and the bars go on showing these until the prize is acknowledged or the screen
// hides, so that the top bar does not tell the prize before the wheel stops. The first change of a value during
// the spin holds what was shown before it; later changes keep that.
class RotaryHeldValues {
public:
    void SaveCoinCache(std::uint32_t shownCoin) {
        if (!mCoin) mCoin = shownCoin;
    }
    void SaveCrystalCache(std::uint32_t shownFree, std::uint32_t shownPaid) {
        if (!mCrystal) mCrystal = {shownFree, shownPaid};
    }
    void SaveApCache(std::uint16_t shownAp) {
        if (!mAp) mAp = shownAp;
    }
    bool AnyHeld() const { return mCoin || mCrystal || mAp; }
    const std::optional<std::uint32_t>& Coin() const { return mCoin; }
    const std::optional<std::pair<std::uint32_t, std::uint32_t>>& Crystals() const { return mCrystal; }
    const std::optional<std::uint16_t>& Ap() const { return mAp; }
    // A coin count stored by force shows at once.
    void ForgetCoin() { mCoin.reset(); }
    void ForgetCrystals() { mCrystal.reset(); }

    // Crystals, then coins, then action points, each only when held: its change is told again from the value
    // held, so that the bars take the store's; nothing stays held.
    void UpdateCachedValue();

private:
    std::optional<std::uint32_t> mCoin;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> mCrystal;
    std::optional<std::uint16_t> mAp;
};
