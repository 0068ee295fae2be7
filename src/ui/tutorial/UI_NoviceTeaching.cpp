#include "ui/tutorial/UI_NoviceTeaching.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "engine/runtime/Engine.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching_Script.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace UI_NoviceTeaching_cpp {

constexpr const char* kSender = "UI_NoviceTeaching";

using ValueList = UI_NoviceTeaching::ValueList;
using StepFunction = UI_NoviceTeaching::StepFunction;

const std::unordered_map<std::string_view, StepFunction>& Registry() {
    static const std::unordered_map<std::string_view, StepFunction> registry = [] {
        std::unordered_map<std::string_view, StepFunction> out;
        for (const NoviceScriptEntry& e : NoviceScriptEntries()) out.emplace(e.name, e.fn);
        for (const NoviceScriptEntry& e : NoviceFeatureScriptEntries()) out.insert_or_assign(e.name, e.fn);
        return out;
    }();
    return registry;
}

const NoviceHookRow* FindRow(std::span<const NoviceHookRow> table, std::int32_t step) {
    for (const NoviceHookRow& row : table)
        if (row.step == step) return &row;
    return nullptr;
}

// The current step's row of `table`, run with the caller's values where the row passes them on. A row whose
// function is not written does not take the moment: the calling screen goes on as outside the tutorial.
bool RunByTable(std::span<const NoviceHookRow> table, const ValueList& list, bool passList) {
    const NoviceHookRow* row = FindRow(table, UI_NoviceTeaching::mCurrentStep);
    if (!row) return false;
    const auto found = Registry().find(row->name);
    if (found == Registry().end() || !found->second) {
        engine::log(engine::LogLevel::Info, kSender,
                    fmt::format("step {} names {}, not written: the hook passes", row->step, row->name));
        return false;
    }
    static const ValueList kNone;
    UI_NoviceTeaching::RunScript(row->name, passList && row->passList ? list : kNone);
    return true;
}

// The feature's first function by its name, so that one not written yet is named in the log when it is due.
FrameTask WaitThenRun(std::string_view name) {
    co_yield UI_NoviceTeaching::WaitForUiLoading(nullptr, -1);
    UI_NoviceTeaching::RunScript(name, {});
}

[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&UI_NoviceTeaching::ResetState), true);

}  // namespace UI_NoviceTeaching_cpp

namespace UI_NoviceTeaching_ScreenCalls {

// The guided battle times its attack in the air by a model's flight.
[[maybe_unused]] const bool kScreenCallsSet = (
    ModelAnimController::sCheckNovice =
        [](std::int32_t id, std::int32_t step, const std::vector<std::any>& list) {
            return UI_NoviceTeaching::CheckNovice(id, step, list);
        },
    true);

}  // namespace UI_NoviceTeaching_ScreenCalls

bool UI_NoviceTeaching::ScreenCallsSet() { return UI_NoviceTeaching_ScreenCalls::kScreenCallsSet; }

void UI_NoviceTeaching::ResetState() {
    GNovicePlace::Reset();
    mCurrentTalkIndex = 0;
    mCurrentPictureIndex = 0;
    mNextStepFunction = nullptr;
}

// ---- data steps ----

void UI_NoviceTeaching::SetData(const TNoviceTeachData& data) {
    mCurrentData = data.Clone();
    mCurrentSubStep = -1;
}

void UI_NoviceTeaching::StartDataStep() {
    const auto count = static_cast<std::int32_t>(mCurrentData.stepData.size());
    if (mCurrentSubStep + 1 >= count) return;
    ++mCurrentSubStep;
    mCurrentTalkIndex = mCurrentData.stepData[static_cast<std::size_t>(mCurrentSubStep)].talkStartIdx;
    mCurrentPictureIndex = 0;
    if (IsExist()) Inst()->UpdateStepUiDisplay();
}

void UI_NoviceTeaching::NextDataStep() {
    const auto count = static_cast<std::int32_t>(mCurrentData.stepData.size());
    if (mCurrentSubStep >= 0 && mCurrentSubStep < count) {
        const TNoviceTeachStep& s = mCurrentData.stepData[static_cast<std::size_t>(mCurrentSubStep)];
        if (s.talkStartIdx <= mCurrentTalkIndex && mCurrentTalkIndex < s.talkEndIdx) {
            ++mCurrentTalkIndex;
            if (IsExist()) Inst()->UpdateStepUiDisplay();
            return;
        }
    }
    // Every shipped script function sets the next one before it starts a data step; a confirmation without one
    // is left alone rather than guessed at.
    if (!mNextStepFunction) {
        engine::log(engine::LogLevel::Warning, UI_NoviceTeaching_cpp::kSender,
                    fmt::format("talk confirmed at step {} with no next function", mCurrentStep));
        return;
    }
    mNextStepFunction({});
}

// ---- hooks ----

bool UI_NoviceTeaching::CheckNovice(std::int32_t id, std::int32_t step, const ValueList& list) {
    if (mScriptedCheckNovice) return mScriptedCheckNovice(id, step);
    if (!GData::mIsNovice || !GNovicePlace::Matches(id, step)) return false;
    constexpr std::int32_t kByName = 221;
    if (id == kByName) {
        RunScript(ScriptNameByStep(id, step), list);
        return true;
    }
    return UI_NoviceTeaching_cpp::RunByTable(NoviceHookTable(), list, true);
}

bool UI_NoviceTeaching::CheckFirstTimeTeachCompletion(std::int32_t id, const ValueList& list) {
    (void)list;
    mLastFirstTimeTeachCompletion = id;
    const NoviceFeatureRow* row = nullptr;
    for (const NoviceFeatureRow& r : NoviceFeatureTable())
        if (r.id == id) row = &r;
    if (!row) return true;
    // The record check keeps a second call from the same screen from restarting a tutorial that already runs.
    if (GFunction::GetNoviceFlagAtIdx(row->bit) || mCurrentData.id == id) return true;
    const auto found = GData::mNoviceTeachData.find(static_cast<std::uint16_t>(id));
    if (found == GData::mNoviceTeachData.end()) {
        // A data error, but the feature itself works without its tutorial: a warning, and the screen goes on.
        engine::log(engine::LogLevel::Warning, UI_NoviceTeaching_cpp::kSender,
                    fmt::format("no Guide record {}: its feature tutorial does not start", id));
        return true;
    }
    GData::mIsInFirstTime = true;
    SetData(found->second);
    mCurrentStep = row->firstStep;
    FrameTaskManager::StartFrameTaskEx(UI_NoviceTeaching_cpp::WaitThenRun(row->firstName));
    return false;
}

bool UI_NoviceTeaching::CheckFirstTimeTeach(std::int32_t id, std::int32_t step, const ValueList& list) {
    mLastFirstTimeTeach = {id, step};
    if (!GData::mIsInFirstTime || !GNovicePlace::Matches(id, step)) return false;
    return UI_NoviceTeaching_cpp::RunByTable(NoviceFirstTimeTable(), list, false);
}

// ---- script functions by name ----

std::string UI_NoviceTeaching::ScriptNameByStep(std::int32_t id, std::int32_t step) {
    // At least three digits after the sign, as the script names its functions: -1 gives "-001".
    const auto digits = [](std::int32_t v) {
        return v < 0 ? fmt::format("-{:03}", -static_cast<std::int64_t>(v)) : fmt::format("{:03}", v);
    };
    return "Step" + digits(id) + "_" + digits(step % 1000);
}

bool UI_NoviceTeaching::RunScript(std::string_view name, const ValueList& list) {
    const auto& registry = UI_NoviceTeaching_cpp::Registry();
    const auto found = registry.find(name);
    if (found == registry.end()) {
        engine::log(engine::LogLevel::Error, UI_NoviceTeaching_cpp::kSender,
                    fmt::format("no script function {}", name));
        return false;
    }
    if (!found->second) {
        engine::log(engine::LogLevel::Info, UI_NoviceTeaching_cpp::kSender,
                    fmt::format("{}: not written yet ({} values)", name, list.size()));
        return true;
    }
    found->second(list);
    return true;
}

// ---- start and progress ----

FrameTask UI_NoviceTeaching::WaitForUiLoading(StepFunction fn, std::int32_t newbieState) {
    if (newbieState != -1)
        engine::log(engine::LogLevel::Info, UI_NoviceTeaching_cpp::kSender,
                    fmt::format("SetNewbieState {}: not written yet", newbieState));
    Inst()->Show(true);
    // The script function never runs in the frame the task starts in: the screens it points at load meanwhile.
    do {
        co_yield nullptr;
        if (!IsExist()) co_return;
        // A layout that failed to load is not waited for in vain: the script goes on without its overlay.
        if (!Inst()->mIsInitialized && !Inst()->IsLoading()) {
            engine::log(engine::LogLevel::Error, UI_NoviceTeaching_cpp::kSender,
                        "the tutorial's layout did not load; the script goes on without it");
            break;
        }
    } while (!Inst()->mIsInitialized);
    if (fn) fn({});
}

void UI_NoviceTeaching::SendNoviceFlag(std::uint8_t flag, std::uint8_t flag2) {
    GData::mNoviceStep = flag;
    PacketData msg;
    msg.Push(flag);
    msg.Push(flag2);
    msg.SendMsg(7, 1, false);
}

void UI_NoviceTeaching::FinishNovice() {
    mCurrentData = {};
    mCurrentStep = 0;
    GData::mIsNovice = false;
    engine::log(engine::LogLevel::Info, UI_NoviceTeaching_cpp::kSender, "the tutorial has ended");
    if (UI_Home::IsExist()) UI_Home::Inst()->SetOnNoviceFinish();
    // Nothing is left for the overlay to show: it would only stand over the home for the rest of the run.
    CloseAndDestroy();
}
