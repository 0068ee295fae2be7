#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

// The banner that tells a mission is done. For now it keeps the missions it was asked to show; the screen draws
// them later.
class UI_MissionHint : public UISingleton<UI_MissionHint> {
    ENGINE_COMPONENT(UI_MissionHint, engine::Component)

public:
    static void AddMissionHint(std::uint16_t missionID) { Inst()->mHints.push_back(missionID); }

    std::vector<std::uint16_t> mHints;
};
