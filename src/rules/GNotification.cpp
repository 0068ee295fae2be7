#include "rules/GNotification.h"

#include "app/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace {

using IdGetter = std::int32_t (*)();
using IdSetter = void (*)(std::int32_t);

void CancelRemembered(IdGetter get, IdSetter set) {
    const std::int32_t id = get();
    if (id == engine::device::NotificationService::kNoNotification) return;
    engine::device::device().notifications().cancel(id);
    set(engine::device::NotificationService::kNoNotification);
}

}  // namespace

// The due times and texts come from the player's action points, the feast table and the search teams, none of
// which is held yet: each schedule finds nothing to schedule and keeps no id.
void GNotification::ScheduleNotification() {
    if (GPlayerPrefs::IsNotifyApOFF()) return;
    engine::log(engine::LogLevel::Info, "GNotification", "ScheduleNotification");
}

void GNotification::ScheduleFeastNotification() {
    if (GPlayerPrefs::IsNotifyRuthOFF()) return;
    engine::log(engine::LogLevel::Info, "GNotification", "ScheduleFeastNotification");
}

void GNotification::ScheduleSearchNotification() {
    if (GPlayerPrefs::IsNotifySearchOFF()) return;
    engine::log(engine::LogLevel::Info, "GNotification", "ScheduleSearchNotification");
}

void GNotification::CancelNotify() {
    CancelRemembered(&GPlayerPrefs::AndroidNotifyID, &GPlayerPrefs::AndroidNotifyID);
    CancelRemembered(&GPlayerPrefs::AndroidNotifyID_Feast, &GPlayerPrefs::AndroidNotifyID_Feast);
    CancelRemembered(&GPlayerPrefs::AndroidNotifyID_Search, &GPlayerPrefs::AndroidNotifyID_Search);
}
