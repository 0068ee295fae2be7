#pragma once

#include "data/TEquipment.h"
#include "data/TFatalSkillData.h"
#include "data/TSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ModelAnimController;
class WeaponItem;
namespace engine {
class SceneObject;
}

// One skill timeline of a model: the events of a timeline table entry, played against the fighters it names. The
// owner makes one per play, fills the play's fields, and steps it once a frame until it stops.
class TFatalSkillObject {
public:
    // The effect request's names and target list get their room once, here: a kept timeline then plays every
    // effect event without allocating.
    TFatalSkillObject();
    // The spellings below alias other fields: a copy would alias the source.
    TFatalSkillObject(const TFatalSkillObject&) = delete;
    TFatalSkillObject& operator=(const TFatalSkillObject&) = delete;

    // The length of a timeline without playing it: the latest start of the events that only start something
    // (effects 2, weapon moves 17 and the types 6, 18, 19) and the latest end of every other event; 0 without
    // events.
    static float PredictTotalTimeSpan(const TFatalSkillData& data);

    // The developer tools' skill editor screen, while one runs: its camera shakes before the battle screen's.
    inline static engine::Ref<engine::SceneObject> sEditorObject;

    ESkillAnimation type = ESkillAnimation::None;
    bool isPaused = false;
    bool isStopped = true;
    std::function<void(std::uint8_t)> endAction;
    std::function<void()> endAction2;
    std::uint8_t index = 0;
    std::uint8_t primaryTarget = 0;
    std::int32_t targetStandIdx = 0;
    bool needDash = true;
    bool isFatal = false;
    engine::Vec3 movePos{};
    engine::Vec3 startPos{};
    std::int32_t targetDepth = 0;
    std::vector<TSkillEffInfo> effectInfo;
    // The time after which the timeline may stop, which is also its predicted length; and how far it has run.
    float PredictTime = 0;
    float timer = 0;

    // ---- the timeline player (battle/TFatalSkillObject.cpp) ----
    static constexpr std::size_t ACTOR_SLOTS = 6;
    static constexpr std::size_t STAND_SLOTS = 12;

    // The events of one timeline in play order (start time, then id), made once and shared by every play of it.
    struct SortedEvents {
        const TFatalSkillData* source = nullptr;
        const TFatalSkillEvent* sourceEvents = nullptr;
        std::size_t sourceCount = 0;
        std::vector<TFatalSkillEvent> events;
    };
    using SharedEvents = std::shared_ptr<const SortedEvents>;
    // The events of a timeline in play order, as its plays share them.
    static SharedEvents SortEvents(const TFatalSkillData& data);

    ESkillAnimation& animationType = type;
    float& stopTime = PredictTime;
    float& currentTimer = timer;
    std::int32_t fatalSkillId = 0;
    // The timeline's loop flag; no rule reads it.
    bool isLoop = false;
    bool isPreview = false;
    // The sorted events shared with every other play of the same timeline.
    SharedEvents eventList;
    // Count of events run: the position in eventList of the next one.
    std::int32_t currentEvnetPos = 0;
    // Actors by actor index (0: the model that plays the animation); battle models by stand 0-11.
    std::array<engine::Ref<ModelAnimController>, ACTOR_SLOTS> mecaControllers{};
    std::array<engine::Ref<ModelAnimController>, STAND_SLOTS> mecaControllersByStand{};
    // 0 for a model's own timeline; a higher level ends without end event or callbacks.
    std::int32_t embedLevel = 0;
    // A cap on the play time in seconds once every event has run; 0 or below: none.
    float maximumPlayTime = -1;
    bool justJumped = false;
    TWeaponEffectData weaponEffectData{};

    // Prepares a battle play. infos (null: none) give each event of a matching non-zero skill its targets. cache
    // (may be null) keeps the sorted events between plays of the same timeline, so a repeat allocates nothing.
    void Initialize(const TFatalSkillData& data, ESkillAnimation animType, const TWeaponEffectData& weaponEffect,
                    const std::vector<TSkillEffInfo>* infos, SharedEvents* cache = nullptr);
    // The same for a preview: infos match every event (skill 0 too); the stop time counts fewer types by start.
    void InitializeForPreview(const TFatalSkillData& data, ESkillAnimation animType,
                              const std::vector<TSkillEffInfo>* infos, SharedEvents* cache = nullptr);
    void Reset() {
        currentTimer = 0;
        currentEvnetPos = 0;
    }
    // Negative when a plays before b.
    static int SortByTime(const TFatalSkillEvent& a, const TFatalSkillEvent& b);
    // The frame step: runs every event that has fallen due, in list order.
    void Update(float deltaSeconds);
    // The stop test once every event has run.
    void LateUpdate();
    // Whether the stop test would stop the timeline now: every event has run and the stop time (or the cap) passed.
    bool StopDue() const;
    // Back to the state of a new player for another play, keeping the storage it has grown.
    void Recycle();
    // Ends the timeline: at level 0 every actor gets the end event and, with doEndAction, the end actions run.
    void Stop(bool doEndAction);
    void ProcessEventComand(std::size_t pos);
    // The models an event acts on; no selector names more than the twelve stands, so it never allocates.
    struct ControllerList {
        std::array<ModelAnimController*, STAND_SLOTS> items{};
        std::size_t count = 0;
        void push_back(ModelAnimController* m) {
            if (count < items.size()) items[count++] = m;
        }
        ModelAnimController* const* begin() const { return items.data(); }
        ModelAnimController* const* end() const { return items.data() + count; }
        bool empty() const { return count == 0; }
        std::size_t size() const { return count; }
        ModelAnimController* operator[](std::size_t i) const { return items[i]; }
    };
    // Appends the models a selector names (0-11 a stand, 12 enemies, 13 players, 14-18 by the primary target,
    // 100-105 an actor).
    void DetermineControllers(ControllerList& list, std::int32_t selector) const;
    ControllerList Controllers(std::int32_t selector) const {
        ControllerList list;
        DetermineControllers(list, selector);
        return list;
    }
    // The tween ease kind of a timeline ease index.
    static std::int32_t DetermineEaseType(std::int32_t index);
    // The wrap mode (1 once, 2 loop) of the end event of an animation type.
    static std::int32_t EndWrapMode(ESkillAnimation animType);
    std::size_t EventCount() const { return eventList ? eventList->events.size() : 0; }
    const TFatalSkillEvent& EventAt(std::size_t pos) const { return eventList->events[pos]; }
    // The targets of the event at pos for this play.
    const TSkillEffInfo& TargetsOf(std::size_t pos) const;

    // ---- event handlers ----
    void DoSkillAnimation(const TFatalSkillEvent& e);
    // battle/TFatalSkillObject_Char.cpp
    void DoAction(const TFatalSkillEvent& e);
    void DoMoveAnimation(const TFatalSkillEvent& e);
    void DoPlaySound(const TFatalSkillEvent& e);
    void DoDisplayChar(const TFatalSkillEvent& e);
    void DoFaceExpression(const TFatalSkillEvent& e);
    void DoCameraShake(const TFatalSkillEvent& e);
    void DoCameraMove(const TFatalSkillEvent& e);
    void DoFacing(const TFatalSkillEvent& e);
    void DoConditionTimeJump(const TFatalSkillEvent& e);
    void DoDisplayShadow(const TFatalSkillEvent& e);
    void DoPartsDepth(const TFatalSkillEvent& e);
    // battle/TFatalSkillObject_Weapon.cpp
    void DoDisplayWeapon(const TFatalSkillEvent& e);
    void DoWeaponDepth(const TFatalSkillEvent& e);
    void DoDisplayWeaponEffect(const TFatalSkillEvent& e);
    void DoSetWeaponAlpha(const TFatalSkillEvent& e);
    // Throws copies of a selected model's weapon: one, or one per target stand, by the end kind.
    void DoWeaponProjectile(const TFatalSkillEvent& e, const TSkillEffInfo& targets);
    // battle/TFatalSkillObject_Effect.cpp
    void DoPlayEffect(const TFatalSkillEvent& e, const TSkillEffInfo& targets);
    // battle/TFatalSkillObject_Move.cpp
    void DoMoveTo(const TFatalSkillEvent& e);

private:
    void Prepare(const TFatalSkillData& data, ESkillAnimation animType, const std::vector<TSkillEffInfo>* infos,
                 SharedEvents* cache, bool preview);
    ModelAnimController* Stand(std::int32_t stand) const;
    // One thrown copy of the held weapon (null when its model is not loaded), flying to endPos.
    WeaponItem* ThrowCopy(const TFatalSkillEvent& e, ModelAnimController& thrower, const engine::SceneObject& held,
                          std::int32_t modelID, const engine::Vec3& endPos);

    // The effect request an effect event fills: kept, so that its names and target list keep their buffers.
    TEffectPlayInfo mEffectPlay;
};
