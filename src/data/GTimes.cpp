// The running clocks and the duration texts.

#include "data/GTimes.h"

#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"

// Real running time comes from the engine's monotonic real clock, which keeps counting through pauses, time
// scale 0 and time spent in the background, rather than from the device's wall clock minus the start-up stamp:
// a player who sets the device clock forward must not get action points, energies or request throttles early.
// Decided once for the whole game: every recovery deadline (action points included, which some screens describe
// as counting on the game clock) is stored and read in these seconds.
double GTimes::GetRealTimeTotalSecs() { return engine::clock().realtimeSinceStartup(); }

bool GTimes::ChkTimeOut(double countStartSec, double checkTime) {
    if (countStartSec <= 0.0) return true;
    if (GData::mGameSec <= countStartSec) return false;
    return GData::mGameSec - countStartSec > checkTime;
}

bool GTimes::ChkTimeOut(float& aTime, float deltaTime, float checkTime) {
    const float sum = aTime + deltaTime;
    if (sum >= checkTime) {
        aTime = 0.0f;
        return true;
    }
    aTime = sum;
    return false;
}

std::u16string GTimes::GetFullTime(std::uint32_t timeSec) {
    return engine::text::format(u"{0}:{1:D2}:{2:D2}", timeSec / 3600, timeSec % 3600 / 60, timeSec % 60);
}
