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
    const auto span = static_cast<std::int64_t>(std::floor(nowUnix)) - static_cast<std::int64_t>(lastOnline);
    const std::int64_t days = span / UI_Friend_Card_cpp::kDay;
    if (days >= 1) {
        if (days > UI_Friend_Card_cpp::kLongAgoDays) return GFunction::GetCommStr(FriendTexts::LongAgo);
        return engine::text::format(u"{0}", days) + GFunction::GetCommStr(FriendTexts::DaysAgo);
    }
    const std::int64_t hours = span / UI_Friend_Card_cpp::kHour;
    if (hours >= 1) return engine::text::format(u"{0}", hours) + GFunction::GetCommStr(FriendTexts::HoursAgo);
    // A time ahead of the clock (a server clock running fast) shows its size without the sign.
    std::int64_t minutes = span / UI_Friend_Card_cpp::kMinute;
    if (minutes < 0) minutes = -minutes;
    if (minutes == 0) minutes = 1;
    return engine::text::format(u"{0}", minutes) + GFunction::GetCommStr(FriendTexts::MinutesAgo);
}

std::optional<float> UI_Friend::RunTextEndX(float width) {
    if (width < RUN_TEXT_MIN_WIDTH) return std::nullopt;
    return END_POS_X - width - UI_Friend_Card_cpp::kRunTextGap;
}
