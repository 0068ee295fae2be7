// The store's start values and its run-time initialisation.

#include "app/StringUtil.h"
#include "data/GDataRecords.h"
#include "data/GPlayerPrefs.h"
#include "data/GRandomSeed.h"
#include "engine/text/Culture.h"
#include "engine/time/WallClock.h"

namespace GData_Store_cpp {

// The text search compares as the store's compare options say.
[[maybe_unused]] const bool kStringCallsSet = (
    StringUtil::sCompareInfo = [] { return GData::mCompareInfo; }, true);

}  // namespace GData_Store_cpp

bool GData::StringCallsSet() { return GData_Store_cpp::kStringCallsSet; }

void GData::InitData() {
    // Class initialisation runs before any engine exists, so the clock-made start values are set here.
    const engine::DateTime now = engine::wallClock().utcNow();
    mRandomSeed.seed(GRandomSeed::ForStart(now.ticks()));
    mNextFirstWeekBonusTime = now;

    for (TMoneyEvent& evt : mMoneyEvtDataAy) evt = TMoneyEvent{};
    for (auto& list : mChatDataListAy) list.clear();
    for (TMission& m : mMissionAy) m = TMission{};
    for (TMission& m : mTimeMissionAy) m = TMission{};
    for (TMission& m : mDailyMissionAy) m = TMission{};
    for (TMission& m : mWeeklyMissionAy) m = TMission{};
    mCompareInfo = &engine::text::equals;
    mVideoWatchLogDic = GPlayerPrefs::GetVideoWatchLog().value_or(engine::OrderedMap<std::u16string, std::uint8_t>{});
}

// Each field of the lists gets a freshly made start value: assigning {} to a container would keep its storage,
// and an emptied store would still hold every table's arrays.
void GData::ResetStore() {
#define GDATA_RESET(type, name, ...) name = decltype(name){__VA_ARGS__};
    GDATA_FIELDS(GDATA_RESET)
#undef GDATA_RESET
}
