#pragma once

#include "app/FrameTask.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <utility>

// The tutorial guide overlay. For now only what its callers need.
class UI_NoviceTeaching : public UISingleton<UI_NoviceTeaching> {
    ENGINE_COMPONENT(UI_NoviceTeaching, engine::Component)

public:
    // What EscBack answers until the tutorial steps exist.
    bool mEscBackResult = false;
    // The back key during the tutorial; true when the tutorial took it.
    bool EscBack() { return mEscBackResult; }

    // Waits for the screens being loaded (one frame for now), then runs onEnd. resetTo: the tutorial step to go
    // back to; unused until the steps exist.
    static FrameTask WaitForUiLoading(std::function<void()> onEnd, std::int32_t resetTo);
    // The tutorial's first step: the new player names the character. The later steps fill the rest in.
    static void Step200_000();
    // True when the tutorial is finished (the novice step counter is above 7). Otherwise the tutorial counts as
    // running and, with toContinue, resumes at the player's step (once its steps exist); false.
    static bool CheckNoviceCompletion(bool toContinue);
    // How far the tutorial has come within step group `group` towards `step`; 0 until the steps exist.
    static std::int32_t CheckStep(std::int32_t group, std::int32_t step) {
        return mScriptedCheckStep ? mScriptedCheckStep(group, step) : 0;
    }
    // The hook screens call at fixed moments; true when the tutorial took the step. Not in the tutorial until the
    // steps exist.
    // The step the first-time teaching of a group stands at (0: not reached); the tutorial fills it in later.
    static std::int32_t CheckFirstTimeTeachStep(std::int32_t group, std::int32_t step) {
        (void)group;
        (void)step;
        return mFirstTimeTeachStep;
    }
    // Runs a first-time teaching step.
    static void CheckFirstTimeTeach(std::int32_t group, std::int32_t step) { mLastFirstTimeTeach = {group, step}; }
    inline static std::int32_t mFirstTimeTeachStep = 0;
    inline static std::pair<std::int32_t, std::int32_t> mLastFirstTimeTeach{0, 0};
    static bool CheckNovice(std::int32_t id, std::int32_t step) {
        return mScriptedCheckNovice ? mScriptedCheckNovice(id, step) : false;
    }
    // Until the steps exist a test scripts what the two hooks answer (unset: not in the tutorial).
    inline static std::function<bool(std::int32_t, std::int32_t)> mScriptedCheckNovice;
    inline static std::function<std::int32_t(std::int32_t, std::int32_t)> mScriptedCheckStep;
    // The tutorial step running now (tutorial group × 1000 + step); the steps set it once they exist.
    inline static std::int32_t mCurrentStep = 0;
    void SetFreeMoney() { LogAction("SetFreeMoney"); }
    // Puts the tutorial's own members into the team being set up.
    static void PresetNoviceTeamMemberData() {
        engine::log(engine::LogLevel::Info, "UI_NoviceTeaching", "PresetNoviceTeamMemberData");
    }
};
