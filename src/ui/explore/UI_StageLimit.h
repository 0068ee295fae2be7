#pragma once

#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>

// The team limit pop-up of a stage. For now only what its callers need.
class UI_StageLimit : public UISingleton<UI_StageLimit> {
    ENGINE_COMPONENT(UI_StageLimit, engine::Component)

public:
    // The limits of the stage with the met and failed ones of the team (limitState as GFunction::CheckStageLimit
    // gives it).
    static void OpenStageLimit(std::int32_t stageID, const std::array<std::uint8_t, 6>& limitState);
    // Every limit of the stage.
    static void OpenStageAllLimit(std::int32_t stageID);

    std::int32_t mStageID = 0;
    std::array<std::uint8_t, 6> mLimitState{};
    bool mIsAll = false;
};
