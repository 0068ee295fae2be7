/*
 * Runs the fatal skill timelines frame by frame. PlayFatalSkill puts a timeline in a waiting
 * buffer, update moves it to the playing list and steps it, and lateUpdate steps it again and then
 * drops the stopped ones. Stopping a timeline only sets its flag, so the lists keep their shape
 * while they are being walked. The model in slot 0 of mecaControllers owns the timeline, and stop,
 * pause and resume find timelines by that owner.
 */
#include "battle/FatalSkillSys.h"
#include "battle/BattleScreenCalls.h"

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "engine/time/FrameClock.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"

#include <algorithm>
#include <array>

namespace FatalSkillSys_cpp {

// clang-format off
constexpr std::array<std::u16string_view, 22> kEventTypeLabels{
    u"無      ", u"必殺動作", u"特效    ", u"移動    ", u"一般動作(不要用)", u"位移動作(不要用)", u"音效    ",
    u"人物顯示", u"表情    ", u"畫面震動", u"武器顯示", u"攝影機  ", u"時間軸  ", u"轉身    ", u"跳過事件",
    u"影子顯示", u"圖層", u"去去武器走", u"武器深度", u"部件深度", u"武器特效開關", u"武器透明度",
};
// clang-format on

bool OwnedBy(const TFatalSkillObject& t, const ModelAnimController& model) {
    // Compares addresses, so it asks for this very model object; a timeline with an empty slot 0
    // belongs to none.
    return t.mecaControllers[0].get() == &model;
}

// Pauses or resumes the playing timelines the model owns, with the models their timelines move besides the owner.
void PauseOwnedBy(const std::vector<std::shared_ptr<TFatalSkillObject>>& playing, ModelAnimController& model,
                  bool paused) {
    for (const auto& t : playing) {
        if (!OwnedBy(*t, model)) continue;
        t->isPaused = paused;
        // Starts at 1 because slot 0 is the owner, whose own animation is not paused or resumed
        // here.
        for (std::size_t i = 1; i < t->mecaControllers.size(); ++i) {
            ModelAnimController* m = t->mecaControllers[i].get();
            if (!m) continue;
            if (paused)
                m->Pause(true);
            else
                m->PauseOff(true);
        }
    }
}

// The model binds and stops its timelines' objects through the calls set here.
[[maybe_unused]] const bool kModelCallsSet =
    (ModelAnimController::sSetupFatalObjControllerReference = &FatalSkillSys::SetupFatalObjControllerReference,
     ModelAnimController::sStopAllByModelAnim = &FatalSkillSys::StopAllByModelAnim, true);

}  // namespace FatalSkillSys_cpp

// Reading the flag also makes a linker take this file from a static library, and with it the
// initializer that sets the model's calls.
bool FatalSkillSys::ModelCallsSet() { return FatalSkillSys_cpp::kModelCallsSet; }

// Only drops the list entries; the models are not stopped, which is why Release does that
// beforehand.
void FatalSkillSys::Initialize() {
    mAddingBuffer.clear();
    mCurrentPlayingList.clear();
}

// Ends the owner's other timelines at the same embedLevel or above before queuing this one: a
// start at level 1 stops levels 1 and 2 but leaves 0 running. Without an owner nothing is stopped,
// and the next update marks the timeline itself as stopped.
void FatalSkillSys::PlayFatalSkill(std::shared_ptr<TFatalSkillObject> timeline) {
    if (!timeline) return;
    if (ModelAnimController* owner = timeline->mecaControllers[0].get())
        StopAllByModelAnim(*owner, timeline->embedLevel);
    // Clears the flag left from an earlier run; otherwise update would skip the timeline and
    // lateUpdate would drop it.
    timeline->isStopped = false;
    timeline->Reset();
    mAddingBuffer.push_back(std::move(timeline));
}

// Covers the buffer as well, so a timeline still waiting there does not start later. As only flags
// change, a timeline's step may call this while update walks the list.
void FatalSkillSys::StopAllByModelAnim(ModelAnimController& model, std::int32_t level) {
    if (!IsExist()) return;
    FatalSkillSys* self = Inst();
    for (auto* list : {&self->mAddingBuffer, &self->mCurrentPlayingList})
        for (const auto& t : *list)
            if (FatalSkillSys_cpp::OwnedBy(*t, model) && t->embedLevel >= level) t->isStopped = true;
}

// Reaches playing timelines only, not those still in the buffer.
void FatalSkillSys::PuaseAllByModelAnim(ModelAnimController& model) {
    if (!IsExist()) return;
    FatalSkillSys_cpp::PauseOwnedBy(Inst()->mCurrentPlayingList, model, true);
}

// The timeline's pause is a flag and not a count, so one resume clears it after two pauses.
void FatalSkillSys::ResumeAllByModelAnim(ModelAnimController& model) {
    if (!IsExist()) return;
    FatalSkillSys_cpp::PauseOwnedBy(Inst()->mCurrentPlayingList, model, false);
}

void FatalSkillSys::Release() {
    BattleLog::call("FatalSkillSys::Release");
    if (!IsExist()) return;
    FatalSkillSys* self = Inst();
    // A model's stop reaches back into the lists: walk a copy.
    const std::vector<std::shared_ptr<TFatalSkillObject>> playing = self->mCurrentPlayingList;
    // Stops every actor in the playing timelines, not just the owners. Timelines still in the
    // buffer are dropped without this.
    for (const auto& t : playing)
        for (const engine::Ref<ModelAnimController>& actor : t->mecaControllers)
            if (ModelAnimController* m = actor.get()) m->StopAnimation();
    self->Initialize();
    // Destroys the instance that self points to, so self must not be used after this.
    DestroyInst();
}

bool FatalSkillSys::IsStopped(const TFatalSkillObject& timeline) { return timeline.isStopped; }

// The labels cover 0 to 21; -1 or 22 gives the error text. The view points at literals and stays
// valid.
std::u16string_view FatalSkillSys::EventTypeStr(std::int32_t eventType) {
    const auto& labels = FatalSkillSys_cpp::kEventTypeLabels;
    if (eventType < 0 || eventType >= static_cast<std::int32_t>(labels.size())) return u"錯誤    ";
    return labels[static_cast<std::size_t>(eventType)];
}

// Makes the model the owner and fills the table by stand. A model whose stand is outside the table
// is still the owner.
void FatalSkillSys::SetupFatalObjControllerReference(TFatalSkillObject& timeline, ModelAnimController& model) {
    timeline.mecaControllers[0] = &model;
    if (model.StandPosIdx() < TFatalSkillObject::STAND_SLOTS)
        timeline.mecaControllersByStand[model.StandPosIdx()] = &model;
    if (!BattleScreenCalls::IsExist()) return;
    // Runs after the model's own entry, so the battle's model for the same stand replaces it.
    // Empty references are skipped and leave the slot as it was.
    for (const auto& [stand, m] : BattleSys::mMecaCtrlDic)
        if (stand < TFatalSkillObject::STAND_SLOTS && m.get()) timeline.mecaControllersByStand[stand] = m.get();
}

void FatalSkillSys::update() {
    // Merged before stepping, so a timeline queued since the last update takes its first step in
    // this frame.
    for (auto& t : mAddingBuffer) mCurrentPlayingList.push_back(std::move(t));
    mAddingBuffer.clear();
    const float delta = engine::clock().delta();
    // A timeline's step may queue another one; index the list so the step sees a stable range.
    for (std::size_t i = 0; i < mCurrentPlayingList.size(); ++i) {
        // The copied pointer keeps the timeline alive through its own step.
        const std::shared_ptr<TFatalSkillObject> t = mCurrentPlayingList[i];
        if (!t->mecaControllers[0])
            t->isStopped = true;
        else if (!t->isStopped && !t->isPaused)
            t->Update(delta);
    }
}

// Expects update to have run in the same frame; a timeline stopped there gets no late step and is
// removed below.
void FatalSkillSys::lateUpdate() {
    for (std::size_t i = 0; i < mCurrentPlayingList.size(); ++i) {
        const std::shared_ptr<TFatalSkillObject> t = mCurrentPlayingList[i];
        if (!t->mecaControllers[0])
            t->isStopped = true;
        else if (!t->isStopped && !t->isPaused)
            t->LateUpdate();
    }
    // Removal waits until the loop is done, since erasing inside it would shift the indexes.
    // Paused timelines stay in the list.
    std::erase_if(mCurrentPlayingList, [](const std::shared_ptr<TFatalSkillObject>& t) { return IsStopped(*t); });
}
