/*
 * Turns twelve slot counts and twelve chances into lookups from a column or a roll to a prize
 * group, and checks the typed text such numbers are entered as. SetLists fills the tables that
 * both lookups read, and the constructor runs it with the defaults. A group found by GroupForRoll
 * can go on to FirstSlotOfGroup, which finds a slot only after Shuffle has filled the order.
 * CheckSettings reports on its input and stores nothing in the wheel.
 */
#include "ui/shop/RotaryExhibitionPrizes.h"

#include <algorithm>
#include <climits>

// Stores the lists unchecked. The default chances 1, 50, 100, 250 give running totals 1, 51, 151,
// 401 and so on up to 10000.
void RotaryExhibitionPrizes::SetLists(const Counts& nums, const Counts& rates) {
    mNumListAy = nums;
    mRateListAy = rates;
    int running = 0;
    for (int g = 0; g < PRIZE_COUNT; ++g) {
        mColumnInfoAy[g] = {nums[g], rates[g]};
        running += rates[g];
        mFinalRateAy[g] = running;
    }
}

// With counts 2, 1, ... columns 0 and 1 give group 0 and column 2 gives group 1. A group with
// count 0 leaves the sum unchanged and so owns no column.
int RotaryExhibitionPrizes::ColumnIndexToPrizeGroup(int columnIdx) const {
    int running = 0;
    for (int g = 0; g < PRIZE_COUNT; ++g) {
        running += mColumnInfoAy[g].GroupCount;
        if (running > columnIdx) return g;
    }
    return -1;
}

// With the default chances a roll of 51 gives group 1 and 52 gives group 2. A group with chance 0
// repeats the total before it, so no roll from 1 up picks it.
int RotaryExhibitionPrizes::GroupForRoll(int r) const {
    for (int g = 0; g < PRIZE_COUNT; ++g)
        if (mFinalRateAy[g] >= r) return g;
    return -1;
}

int RotaryExhibitionPrizes::FirstSlotOfGroup(int group) const {
    if (group < 0) return -1;
    for (int slot = 0; slot < static_cast<int>(mScatterList.size()); ++slot)
        if (ColumnIndexToPrizeGroup(mScatterList[slot]) == group) return slot;
    return -1;
}

void RotaryExhibitionPrizes::Shuffle(engine::RandomSource& random) {
    mScatterList.clear();
    mScatterList.reserve(PRIZE_COUNT);
    std::array<bool, PRIZE_COUNT> seen{};
    while (static_cast<int>(mScatterList.size()) < PRIZE_COUNT) {
        const int v = random.next(0, PRIZE_COUNT);
        // Repeats are drawn again, so the number of draws varies; the range test comes first
        // because v indexes seen.
        if (v < 0 || v >= PRIZE_COUNT || seen[v]) continue;
        seen[v] = true;
        mScatterList.push_back(v);
    }
}

std::optional<int> RotaryExhibitionPrizes::ParseInput(std::u16string_view text) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // One past INT_MAX is let through here because "-2147483648" needs it; the unsigned form
        // fails the range test below. Stopping this early also keeps value from overflowing on
        // long input.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

RotaryExhibitionPrizes::SettingsCheck RotaryExhibitionPrizes::CheckSettings(
    const std::array<std::u16string_view, PRIZE_COUNT>& numTexts,
    const std::array<std::u16string_view, PRIZE_COUNT>& rateTexts) {
    SettingsCheck check;
    bool negativeCount = false;
    bool negativeRate = false;
    // Totals are summed wide so that huge inputs cannot wrap round to a right-looking total.
    long long countTotal = 0;
    long long rateTotal = 0;
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        const std::optional<int> count = ParseInput(numTexts[i]);
        if (count) {
            countTotal += *count;
            check.nums[i] = *count;
            negativeCount = negativeCount || *count < 0;
        }
        // Unreadable text leaves the count at 0 and lands here too. The group's chance is then not
        // added, so the other groups must make up the 10000 alone.
        if (check.nums[i] < 1) continue;
        if (const std::optional<int> rate = ParseInput(rateTexts[i])) {
            rateTotal += *rate;
            check.rates[i] = *rate;
            negativeRate = negativeRate || *rate < 0;
        }
    }
    // The clamped totals are only reported; the verdicts below use the wide sums.
    check.countTotal = static_cast<int>(std::clamp<long long>(countTotal, INT_MIN, INT_MAX));
    check.rateTotal = static_cast<int>(std::clamp<long long>(rateTotal, INT_MIN, INT_MAX));
    // The sign flag matters because counts of 13 and -1 also add up to 12.
    check.countRight = countTotal == PRIZE_COUNT && !negativeCount;
    check.rateRight = rateTotal == RATE_TOTAL && !negativeRate;
    return check;
}
