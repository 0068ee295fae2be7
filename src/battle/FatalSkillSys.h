#pragma once

#include "app/ComponentSingleton.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ModelAnimController;
class TFatalSkillObject;

// The scene-wide player of skill timelines handed to it, and the binding of a timeline to the battle's models.
// A model steps the timeline of its own plays itself; the manager steps those given to PlayFatalSkill.
class FatalSkillSys : public ComponentSingleton<FatalSkillSys> {
    ENGINE_COMPONENT(FatalSkillSys, engine::Component)

public:
    // clang-format off
    static constexpr std::int32_t EVENT_TYPE_ANIMATION = 1;
    static constexpr std::int32_t EVENT_TYPE_EFFECT = 2;
    static constexpr std::int32_t EVENT_TYPE_MOVETO = 3;
    static constexpr std::int32_t EVENT_TYPE_ACTION = 4;
    static constexpr std::int32_t EVENT_TYPE_MOVEANIMATION = 5;
    static constexpr std::int32_t EVENT_TYPE_SOUND = 6;
    static constexpr std::int32_t EVENT_TYPE_DISPLAY = 7;
    static constexpr std::int32_t EVENT_TYPE_FACE = 8;
    static constexpr std::int32_t EVENT_TYPE_CAMERA_SHAKE = 9;
    static constexpr std::int32_t EVENT_TYPE_DISPLAY_WEAPON = 10;
    static constexpr std::int32_t EVENT_TYPE_CAMERA_MOVE = 11;
    static constexpr std::int32_t EVENT_TYPE_TIMEPAUSE = 12;
    static constexpr std::int32_t EVENT_TYPE_FACING = 13;
    static constexpr std::int32_t EVENT_TYPE_CONDITION_TIME_JUMP = 14;
    static constexpr std::int32_t EVENT_TYPE_DISPLAY_SHADOW = 15;
    static constexpr std::int32_t EVENT_SET_DEPTH = 16;
    static constexpr std::int32_t EVENT_TYPE_MOVE_WEAPON = 17;
    static constexpr std::int32_t EVENT_TYPE_SET_WEAPON_DEPTH = 18;
    static constexpr std::int32_t EVENT_TYPE_SET_PARTS_DEPTH = 19;
    static constexpr std::int32_t EVENT_TYPE_DISPLAY_WEAPON_EFFECT = 20;
    static constexpr std::int32_t EVENT_TYPE_SET_WEAPON_ALPHA = 21;
    // clang-format on
    // The first actor selector: 100 + n names actor n of a timeline.
    static constexpr std::int32_t RESERVED_ACTOR_NUM = 100;

    FatalSkillSys() = default;
    FatalSkillSys(const FatalSkillSys&) = delete;
    FatalSkillSys& operator=(const FatalSkillSys&) = delete;

    // Both lists empty.
    void Initialize();
    // Stops the owner's timelines at this one's level or deeper and queues it; it plays from the next frame.
    void PlayFatalSkill(std::shared_ptr<TFatalSkillObject> timeline);
    // Marks stopped, without end events or callbacks, every queued or playing timeline of model at level or deeper.
    static void StopAllByModelAnim(ModelAnimController& model, std::int32_t level);
    // Pauses or resumes the playing timelines of model and the other actors of each (not model itself).
    static void PuaseAllByModelAnim(ModelAnimController& model);
    static void ResumeAllByModelAnim(ModelAnimController& model);
    // Stops every actor's animation of every playing timeline, empties the lists and destroys the manager; the next
    // access makes a fresh one.
    static void Release();
    static bool IsStopped(const TFatalSkillObject& timeline);
    // The editor label of an event type; "錯誤    " for a value that is none.
    static std::u16string_view EventTypeStr(std::int32_t eventType);
    std::int32_t GetObjectCount() const { return static_cast<std::int32_t>(mCurrentPlayingList.size()); }
    std::int32_t GetObjectCount2() const { return static_cast<std::int32_t>(mAddingBuffer.size()); }
    // Actor 0 becomes the model, and the stand slots the battle's models (the battle's table over the model's own).
    static void SetupFatalObjControllerReference(TFatalSkillObject& timeline, ModelAnimController& model);
    // Sets the model's calls on this system (present/ModelAnimController.h; its own file does it when the program
    // starts); true.
    static bool ModelCallsSet();

    void update() override;
    void lateUpdate() override;

protected:
    void Init() override { Initialize(); }

private:
    std::vector<std::shared_ptr<TFatalSkillObject>> mAddingBuffer;
    std::vector<std::shared_ptr<TFatalSkillObject>> mCurrentPlayingList;
};

// Whatever includes the system links the file that sets the model's calls on it.
inline const bool kFatalSkillSysModelCallsLinked = FatalSkillSys::ModelCallsSet();
