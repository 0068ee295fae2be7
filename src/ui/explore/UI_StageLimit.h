#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>

// The restrictions a stage puts on the team that enters it, as a dialog over the page: every restriction of the
// stage, or only those the chosen team breaks.
class UI_StageLimit : public UISingleton<UI_StageLimit> {
    ENGINE_COMPONENT(UI_StageLimit, engine::Component)

public:
    // The broken restrictions (limitState as GFunction::CheckStageLimit gives it).
    static void OpenStageLimit(std::int32_t stageID, const std::array<std::uint8_t, 6>& limitState);
    // Every restriction of the stage.
    static void OpenStageAllLimit(std::int32_t stageID);
    void B_Close(engine::SceneObject* = nullptr);

    // The dialog's text, one restriction a line, without a line break after the last.
    static std::u16string AllLimitText(std::int32_t stageID);
    static std::u16string BrokenLimitText(std::int32_t stageID, const std::array<std::uint8_t, 6>& limitState);

    std::int32_t mStageID = 0;
    std::array<std::uint8_t, 6> mLimitState{};
    bool mIsShowAllLimit = true;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::Label> mInfoLabel;
    engine::Ref<engine::SceneObject> mCloseBtn;
};
