#pragma once

// The device's local notifications: action points full, the daily feast times, the first finished search team.
class GNotification {
public:
    static void ScheduleNotification();
    static void ScheduleFeastNotification();
    static void ScheduleSearchNotification();
    // Cancels the remembered notifications and forgets their ids.
    static void CancelNotify();
    static void Init() { CancelNotify(); }
};
