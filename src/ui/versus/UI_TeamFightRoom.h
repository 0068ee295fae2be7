#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The team-fight room. For now only what its callers need.
class UI_TeamFightRoom : public UISingleton<UI_TeamFightRoom> {
    ENGINE_COMPONENT(UI_TeamFightRoom, engine::Component)

public:
    // The member of that room slot shows its (new) leader.
    void UpdateCharObj(std::int32_t memberIdx) {
        mLastUpdated = memberIdx;
        LogAction("UpdateCharObj");
    }
    std::int32_t LastUpdated() const { return mLastUpdated; }

private:
    std::int32_t mLastUpdated = -1;
};
