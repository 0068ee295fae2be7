// The player card's texts that the friend screen's pop-up and the friend list's rows share.

#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/social/UI_Friend.h"

#include <cmath>

namespace UI_Friend_Card_cpp {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kLongAgoDays = 30;
constexpr float kRunTextGap = 20.0f;

}  // namespace UI_Friend_Card_cpp

std::u16string UI_Friend::LastOnlineStr(double nowUnix, std::uint32_t lastOnline) {
    std::u16string out;
    WriteLastOnline(out, nowUnix, lastOnline);
    return out;
}

// Uses the largest whole unit, rounded down: 5400 seconds show as 1 hour, 172800 as 2 days.
void UI_Friend::WriteLastOnline(std::u16string& out, double nowUnix, std::uint32_t lastOnline) {
    // Both sides are widened to 64 bits, so a login later than the clock gives a negative span
    // instead of wrapping.
    const auto span = static_cast<std::int64_t>(std::floor(nowUnix)) - static_cast<std::int64_t>(lastOnline);
    const std::int64_t days = span / UI_Friend_Card_cpp::kDay;
    if (days >= 1) {
        // Day 30 still shows its number; from 31 full days on the fixed text replaces it.
        if (days > UI_Friend_Card_cpp::kLongAgoDays) {
            GFunction::WriteCommStr(out, FriendTexts::LongAgo);
            return;
        }
        engine::text::formatInto(out, u"{0}{1}", days, GFunction::CommStrView(FriendTexts::DaysAgo));
        return;
    }
    const std::int64_t hours = span / UI_Friend_Card_cpp::kHour;
    if (hours >= 1) {
        engine::text::formatInto(out, u"{0}{1}", hours, GFunction::CommStrView(FriendTexts::HoursAgo));
        return;
    }
    // A time ahead of the clock (a server clock running fast) shows its size without the sign.
    std::int64_t minutes = span / UI_Friend_Card_cpp::kMinute;
    if (minutes < 0) minutes = -minutes;
    // Less than a minute either way shows as 1, never 0.
    if (minutes == 0) minutes = 1;
    engine::text::formatInto(out, u"{0}{1}", minutes, GFunction::CommStrView(FriendTexts::MinutesAgo));
}

// Gives the x at which a running text ends, its full width plus a gap of 20 left of END_POS_X; a
// text narrower than the minimum gets none.
std::optional<float> UI_Friend::RunTextEndX(float width) {
    if (width < RUN_TEXT_MIN_WIDTH) return std::nullopt;
    return END_POS_X - width - UI_Friend_Card_cpp::kRunTextGap;
}
