#pragma once

// The points at which a stage save can be cut off, for the tables of kills during a save.

#include "stage/GStageMgr.h"

#include <optional>

namespace stage_test {

// A point of the save (none: the save runs whole) and whether the resume then finds the new save.
struct TSaveStop {
    const char* name;
    std::optional<GStageMgr::ESaveStep> stop;
    bool newSave;
};

// A save that stops at the row's point, as a kill there would leave it.
inline void SaveStoppingAt(const TSaveStop& row) {
    GStageMgr::mSaveStopsAt = [&row](GStageMgr::ESaveStep at) { return row.stop && at == *row.stop; };
    GStageMgr::ChkSaveStage();
    GStageMgr::mSaveStopsAt = nullptr;
}

}  // namespace stage_test
