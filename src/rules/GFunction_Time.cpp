// The three clocks (game clock, real running time, server time), their conversions and the duration texts.

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/text/Decimal.h"
#include "engine/time/FrameClock.h"
#include "engine/time/WallClock.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/StageTexts.h"

#include <algorithm>
#include <cmath>

namespace {

const engine::DateTime kUnixEpoch = engine::DateTime::fromUnixSeconds(0);

// A unit's name for a format that sets its own blanks around it. The same names follow a number directly
// elsewhere, so a text may carry a blank of its own, which would show doubled here.
std::u16string UnitName(std::int32_t id) {
    std::u16string name = GFunction::GetCommStr(id);
    const std::size_t first = name.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    return name.substr(first, name.find_last_not_of(u' ') - first + 1);
}

// The platform's weekday with Sunday counted as the seventh day of the week.
int WeekdayMondayFirst(engine::DateTime now) {
    const int w = now.dayOfWeek();
    return w == 0 ? 7 : w;
}

// Year and month of the month before / after the one given.
void PreviousMonth(int& year, int& month) {
    if (--month < 1) {
        month = 12;
        --year;
    }
}
void NextMonth(int& year, int& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

}  // namespace

void GFunction::UpdateGameSec(float deltaTime) {
    GData::mGameSec += static_cast<double>(deltaTime);
    GData::mGameMSec = static_cast<std::int64_t>(GData::mGameSec * 1000.0);
    CheckClientHeart(false);
    CheckClientHeart(true);
}

// The game clock counts the frame's unscaled delta. Reply waits and their 5-second time-out run on it, and a
// battle pause sets the time scale to 0: on the scaled delta a request sent from a paused battle (or while the
// app is paused but still stepping) would wait for ever. The figures' user clock and the story player's advance
// read the same clock, and neither is meant to follow the time scale.
void GFunction::UpdateGameSec() { UpdateGameSec(engine::clock().unscaledDelta()); }

engine::DateTime GFunction::GetFixedServerUtcTime() {
    return engine::wallClock().utcNow() + GData::mServerClientTimeGap;
}

engine::DateTime GFunction::GetFixedServerLocalTime() {
    return GetFixedServerUtcTime().addSeconds(GDefine::TIME_ZONE_OFFSET_TO_UTC);
}

double GFunction::GetUtcNowFixedServerUnix() { return (GetFixedServerUtcTime() - kUnixEpoch).totalSeconds(); }

double GFunction::GetUtcNowTimeUnix() { return (engine::wallClock().utcNow() - kUnixEpoch).totalSeconds(); }

void GFunction::SetServerClientTimeGap(double serverUnixSecs) {
    GData::mServerClientTimeGap = UnixTimeToSystemDateTime(serverUnixSecs) - engine::wallClock().utcNow();
}

engine::DateTime GFunction::UnixTimeToSystemDateTime(double secondsPassed) {
    return kUnixEpoch.addSeconds(secondsPassed).withKind(engine::DateTimeKind::Unspecified);
}

engine::DateTime GFunction::UtcUnixTimeToLocalDateTime(double secondsPassed) {
    return kUnixEpoch.withKind(engine::DateTimeKind::Utc).addSeconds(secondsPassed).toLocal();
}

engine::DateTime GFunction::UtcTimeToLocalTime(engine::DateTime time) {
    return time.addSeconds(GDefine::TIME_ZONE_OFFSET_TO_UTC);
}

double GFunction::GetDateTimeUnix(engine::DateTime dateTime) { return (dateTime - kUnixEpoch).totalSeconds(); }

bool GFunction::ChkTimeOver(const TDate& dTime) {
    const engine::DateTime now = engine::wallClock().localNow();
    const std::int64_t nowKey =
        static_cast<std::int64_t>(now.year() - 2000) * 1'000'000 + now.month() * 10'000 + now.day() * 100 + now.hour();
    const std::int64_t dateKey =
        static_cast<std::int64_t>(dTime.Year) * 1'000'000 + dTime.Month * 10'000 + dTime.Day * 100 + dTime.Hour;
    return nowKey >= dateKey;
}

// A date that is not on the calendar (month 0 from an empty table cell) is never reached.
bool GFunction::ChkTimeOver(const TDateCustom& cusTime) {
    const auto when =
        engine::DateTime::tryMake(2000 + cusTime.Year, cusTime.Month, cusTime.Day, cusTime.Hour, cusTime.Minute, 0);
    if (!when) return false;
    return engine::wallClock().localNow().ticks() >= when->ticks();
}

std::int32_t GFunction::GetDayFromWeek(std::int32_t week, engine::DateTime now) {
    const int d = now.day() + week - WeekdayMondayFirst(now);
    int year = now.year();
    int month = now.month();
    const int daysNow = engine::DateTime::daysInMonth(year, month);
    if (d < 1) {
        PreviousMonth(year, month);
        return engine::DateTime::daysInMonth(year, month) + d;
    }
    if (d > daysNow) return d - daysNow;
    return d;
}

engine::DateTime GFunction::GetDayTimeFromWeek(engine::DateTime weekTime, engine::DateTime now) {
    int d = now.day() + weekTime.day() - WeekdayMondayFirst(now);
    int year = now.year();
    int month = now.month();
    const int daysNow = engine::DateTime::daysInMonth(year, month);
    if (d < 1) {
        PreviousMonth(year, month);
        d += engine::DateTime::daysInMonth(year, month);
    } else if (d > daysNow) {
        NextMonth(year, month);
        d -= daysNow;
    }
    const auto when = engine::DateTime::tryMake(year, month, d, weekTime.hour(), weekTime.minute(), weekTime.second());
    return when.value_or(engine::DateTime::minValue());
}

std::u16string GFunction::GetExtraTime(std::uint32_t timeSec) {
    std::u16string text;
    AppendExtraTime(text, timeSec, GetExtraTimeUnits());
    return text;
}

GFunction::TimeUnitNames GFunction::GetExtraTimeUnits() {
    return {UnitName(CommonTexts::Days), UnitName(CommonTexts::SpanHours), UnitName(CommonTexts::Minutes),
            UnitName(CommonTexts::SpanSeconds)};
}

void GFunction::AppendExtraTime(std::u16string& out, std::uint32_t timeSec, const TimeUnitNames& units) {
    const auto part = [&out, &units](std::uint32_t value, std::size_t unit) {
        engine::text::appendDecimal(out, value);
        out.push_back(u' ');
        out.append(units[unit]);
    };
    // The larger unit and the next one below it; under a minute the seconds alone.
    constexpr std::uint32_t kSpan[] = {86400, 3600, 60};
    for (std::size_t unit = 0; unit < 3; ++unit) {
        if (timeSec < kSpan[unit]) continue;
        part(timeSec / kSpan[unit], unit);
        out.push_back(u' ');
        part(unit == 0 ? timeSec % 86400 / 3600 : unit == 1 ? timeSec % 3600 / 60 : timeSec % 60, unit + 1);
        return;
    }
    part(timeSec, 3);
}

std::u16string GFunction::GetExpireTimeString(std::uint32_t timeSec) {
    std::u16string text;
    WriteExpireTimeString(text, timeSec);
    return text;
}

void GFunction::WriteExpireTimeString(std::u16string& out, std::uint32_t timeSec) {
    if (timeSec == 0) return WriteCommStr(out, CommonTexts::TimeLeftExpired);
    if (timeSec < 60) return WriteCommStr(out, CommonTexts::UnderAMinuteLeft);
    if (timeSec < 3600) return WriteFormatCommStr(out, CommonTexts::MinutesLeft, timeSec / 60);
    if (timeSec < 86400) return WriteFormatCommStr(out, CommonTexts::HoursLeft, timeSec / 3600);
    WriteFormatCommStr(out, CommonTexts::DaysLeft, timeSec / 86400);
}

// Exactly one day still reads as 24 hours; a negative span as 0 minutes.
std::u16string GFunction::SwitchTimeFormat(std::int64_t aTime) {
    std::int64_t number = 0;
    std::int32_t unit = 0;
    if (aTime >= 86401) {
        number = aTime / 86400;
        unit = CommonTexts::Days;
    } else if (aTime <= 3600) {
        number = std::max<std::int64_t>(aTime / 60, 0);
        unit = CommonTexts::Minutes;
    } else {
        number = aTime / 3600;
        unit = CommonTexts::Hours;
    }
    return GetCommStr(StageTexts::TimeLeftHead) + engine::text::format(u"{0}", number) + GetCommStr(unit);
}
