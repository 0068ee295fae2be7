#pragma once

#include "engine/core/Random.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// One prize of the exhibition wheel: how many of the 12 slots show it and its chance in basis points.
struct TRotaryColumnInfo {
    int GroupCount = 1;
    int ItemRate = 0;
};

// The exhibition wheel's prizes and draws, apart from its screen: 12 prize groups (group 0 the first prize), 12
// columns shown by the 12 slots in a shuffled order, and a draw by the groups' chances.
class RotaryExhibitionPrizes {
public:
    static constexpr int PRIZE_COUNT = 12;
    static constexpr int RATE_TOTAL = 10000;
    using Counts = std::array<int, PRIZE_COUNT>;

    static constexpr Counts DEFAULT_NUMS = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static constexpr Counts DEFAULT_RATES = {1, 50, 100, 250, 500, 700, 900, 1100, 1300, 1500, 1700, 1899};

    RotaryExhibitionPrizes() { SetLists(DEFAULT_NUMS, DEFAULT_RATES); }

    // Takes new lists and rebuilds the column infos and the running totals of the chances.
    void SetLists(const Counts& nums, const Counts& rates);
    const Counts& NumList() const { return mNumListAy; }
    const Counts& RateList() const { return mRateListAy; }
    const Counts& FinalRates() const { return mFinalRateAy; }

    // The group whose running slot count first exceeds the column; -1 when none does.
    int ColumnIndexToPrizeGroup(int columnIdx) const;
    // The first group whose running chance reaches r; -1 when none does.
    int GroupForRoll(int r) const;
    // The lowest slot whose column belongs to the group; -1 when no slot shows it.
    int FirstSlotOfGroup(int group) const;

    // A new order of the columns on the slots: values 0..11 drawn until each has come once.
    void Shuffle(engine::RandomSource& random);
    const std::vector<int>& ScatterList() const { return mScatterList; }

    // A roll over 1..10000 inclusive, so that every group's chance is its share of the 10000 (a roll of 1..9999
    // would give the last group one basis point less than its setting).
    static int DrawRoll(engine::RandomSource& random) { return random.next(1, RATE_TOTAL + 1); }

    // What the settings panel's inputs amount to. A group with a count below 1 keeps the chance 0 whatever its
    // input says; a negative count or chance makes its total wrong, so that nothing is applied.
    struct SettingsCheck {
        int countTotal = 0;
        int rateTotal = 0;
        bool countRight = false;
        bool rateRight = false;
        Counts nums{};
        Counts rates{};
        bool Applicable() const { return countRight && rateRight; }
    };
    static SettingsCheck CheckSettings(const std::array<std::u16string_view, PRIZE_COUNT>& numTexts,
                                       const std::array<std::u16string_view, PRIZE_COUNT>& rateTexts);
    // A whole number as a settings input holds it: optional blanks around an optional sign and digits.
    static std::optional<int> ParseInput(std::u16string_view text);

private:
    Counts mNumListAy = DEFAULT_NUMS;
    Counts mRateListAy = DEFAULT_RATES;
    std::array<TRotaryColumnInfo, PRIZE_COUNT> mColumnInfoAy{};
    Counts mFinalRateAy{};
    std::vector<int> mScatterList;
};
