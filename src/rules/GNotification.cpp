#include "rules/GNotification.h"

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int32_t FEAST_TEXT_COUNT = 10;
// One action point comes back every this many seconds.
constexpr double kApRecoverySeconds = 180.0;

using IdGetter = std::int32_t (*)();
using IdSetter = void (*)(std::int32_t);

void CancelRemembered(IdGetter get, IdSetter set) {
    const std::int32_t id = get();
    if (id == engine::device::NotificationService::kNoNotification) return;
    engine::device::device().notifications().cancel(id);
    set(engine::device::NotificationService::kNoNotification);
}

void Schedule(std::int64_t delaySeconds, const std::u16string& text, IdSetter remember) {
    remember(engine::device::device().notifications().schedule(
        delaySeconds, GFunction::GetCommStr(SystemTexts::NoticeTitle), text, text, ""));
}

}  // namespace

// The notice comes when the points are really full: the next point at its recovery time (real running time, as
// every recovery deadline), then one more every 180 s. A fixed four-hour minimum would tell a player who misses a
// few points about it long after they were back.
void GNotification::ScheduleNotification() {
    if (GPlayerPrefs::IsNotifyApOFF()) return;
    engine::log(engine::LogLevel::Info, "GNotification", "ScheduleNotification");
    const TRoleData& role = GData::mRoleData;
    if (role.nowAct >= role.maxAct) return;
    const std::u16string text = GFunction::GetCommStr(SystemTexts::NoticeApFull);
    if (text.empty()) return;
    const auto missing = static_cast<double>(role.maxAct - role.nowAct);
    const double now = GFunction::GetRealTimeTotalSecs();
    double seconds = missing * kApRecoverySeconds;
    if (role.actRecTime > now) seconds = (role.actRecTime - now) + (missing - 1.0) * kApRecoverySeconds;
    const auto delay = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds)));
    Schedule(delay, text, &GPlayerPrefs::AndroidNotifyID);
}

void GNotification::ScheduleFeastNotification() {
    if (GPlayerPrefs::IsNotifyRuthOFF()) return;
    engine::log(engine::LogLevel::Info, "GNotification", "ScheduleFeastNotification");
    if (GData::mDailyApInfoList.empty()) return;
    // Which of the ten wordings is cosmetic: the engine's generator, never the rules' one.
    const std::u16string text =
        GFunction::GetCommStr(SystemTexts::NoticeFeastFirst + engine::random().next(0, FEAST_TEXT_COUNT));
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    const TDailyApInfo* chosen = nullptr;
    for (const TDailyApInfo& feast : GData::mDailyApInfoList)
        if (feast.startHour > now.hour()) chosen = &feast;
    const bool nextDay = chosen == nullptr;
    if (nextDay) chosen = &GData::mDailyApInfoList.front();
    engine::DateTime target = now.date().addHours(chosen->startHour);
    if (nextDay) target = target.addDays(1);
    const auto delay = static_cast<std::int64_t>((target - now).totalSeconds());
    if (delay < 1 || text.empty()) return;
    Schedule(delay, text, &GPlayerPrefs::AndroidNotifyID_Feast);
}

// The finishing times of the search teams come with their own rules; until then no team is known to finish.
void GNotification::ScheduleSearchNotification() {
    if (GPlayerPrefs::IsNotifySearchOFF()) return;
    engine::log(engine::LogLevel::Info, "GNotification", "ScheduleSearchNotification: no search team to wait for");
}

void GNotification::CancelNotify() {
    CancelRemembered(&GPlayerPrefs::AndroidNotifyID, &GPlayerPrefs::AndroidNotifyID);
    CancelRemembered(&GPlayerPrefs::AndroidNotifyID_Feast, &GPlayerPrefs::AndroidNotifyID_Feast);
    CancelRemembered(&GPlayerPrefs::AndroidNotifyID_Search, &GPlayerPrefs::AndroidNotifyID_Search);
}
