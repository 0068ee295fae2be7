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
    // The first-run tutorial's last step, as far as its screens exist: the tutorial no longer runs and the home
    // lets go of what it held back (its menus, the room's character).
    static void FinishNovice();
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
    // A feature's first opening starts its first-time teaching once; the tutorial fills it in later.
    static void CheckFirstTimeTeachCompletion(std::int32_t featureId) { mLastFirstTimeTeachCompletion = featureId; }
    inline static std::int32_t mLastFirstTimeTeachCompletion = 0;
    static bool CheckNovice(std::int32_t id, std::int32_t step) {
        return mScriptedCheckNovice ? mScriptedCheckNovice(id, step) : false;
    }
    // The SP a hit gives while the tutorial prescribes it; -1 for none. Until the steps exist a test scripts it.
    static std::int32_t GetNoviceAddSpHit() { return mScriptedNoviceAddSpHit ? mScriptedNoviceAddSpHit() : -1; }
    inline static std::function<std::int32_t()> mScriptedNoviceAddSpHit;
    // Until the steps exist a test scripts what the two hooks answer (unset: not in the tutorial).
    inline static std::function<bool(std::int32_t, std::int32_t)> mScriptedCheckNovice;
    inline static std::function<std::int32_t(std::int32_t, std::int32_t)> mScriptedCheckStep;
    // The scripted tutorial battles keep the fighters they guard from falling: an HP below 1 goes back to 1.
    // CheckLockHp guards the fighters that the running tutorial step names; CheckLockHpFirstTime guards my
    // members (0-5) while the first-time teaching of data 214 runs. Until the steps exist a test scripts which
    // fighters a step names and whether that teaching runs (unset: none, and it does not).
    static void CheckLockHp(std::uint8_t idx);
    static void CheckLockHpFirstTime(std::uint8_t idx);
    inline static std::function<bool(std::uint8_t)> mScriptedLockHp;
    inline static std::function<bool()> mScriptedFirstTimeLockHp;
    // The tutorial step running now (tutorial group × 1000 + step); the steps set it once they exist.
    inline static std::int32_t mCurrentStep = 0;
    void SetFreeMoney() { LogAction("SetFreeMoney"); }
    // The tutorial battle's item has been used (its item slot then shows none left).
    bool mIsItemUsed = false;
    // Puts the tutorial's own members into the team being set up.
    static void PresetNoviceTeamMemberData() {
        engine::log(engine::LogLevel::Info, "UI_NoviceTeaching", "PresetNoviceTeamMemberData");
    }
};
