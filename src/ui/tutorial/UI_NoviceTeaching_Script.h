#pragma once

#include "ui/tutorial/UI_NoviceTeaching.h"

#include <cstdint>
#include <span>
#include <string_view>

// The script's data: which function each hook runs at each script step, which tutorial each feature screen
// starts, and every script function by name. A function not written yet stands in its row with no body: a hook
// at its step answers false and a log line names it, so filling one in is a change of one row.

struct NoviceHookRow {
    std::int32_t step;
    std::string_view name;
    // The function gets the calling screen's values (else none).
    bool passList;
};

struct NoviceFeatureRow {
    std::int32_t id;
    // Bit of GData::mFirstTimeHintFlag set once the feature's tutorial was played.
    std::uint8_t bit;
    std::int32_t firstStep;
    std::string_view firstName;
};

struct NoviceScriptEntry {
    std::string_view name;
    UI_NoviceTeaching::StepFunction fn;
};

// CheckNovice's table (data 221 goes by name instead).
std::span<const NoviceHookRow> NoviceHookTable();
// CheckFirstTimeTeach's table.
std::span<const NoviceHookRow> NoviceFirstTimeTable();
// The feature tutorials that CheckFirstTimeTeachCompletion starts.
std::span<const NoviceFeatureRow> NoviceFeatureTable();
// Every script function by name.
std::span<const NoviceScriptEntry> NoviceScriptEntries();
// The feature tutorials' script functions by name; they take the place of the same names above.
std::span<const NoviceScriptEntry> NoviceFeatureScriptEntries();
