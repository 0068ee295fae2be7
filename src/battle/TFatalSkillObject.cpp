/*
 * Plays a skill timeline: a list of timed events sorted once, then run as the clock passes their
 * start times. Preparing copies the targets, takes or builds the sorted list and works out when
 * the play may end. Update advances currentTimer and dispatches due events by type, LateUpdate
 * ends the play once StopDue agrees, and Recycle drops callbacks and model references before the
 * player is used again. currentEvnetPos ties these together: everything before it has run or been
 * jumped over.
 */
#include "present/TFatalSkillObject.h"

#include "present/ModelAnimController.h"
#include "present/SkillEffLists.h"

#include <algorithm>

namespace TFatalSkillObject_cpp {

// The types whose stop time counts from their start only (they start something that runs on by itself).
bool CountsByStart(std::int32_t eventType) {
    return eventType == 2 || eventType == 6 || eventType == 17 || eventType == 18 || eventType == 19;
}
// A battle play's initialisation also counts the weapon switches 10, 20 and 21 by their start.
bool CountsByStartInBattle(std::int32_t eventType) {
    return CountsByStart(eventType) || eventType == 10 || eventType == 20 || eventType == 21;
}

// Lets TargetsOf return a reference even when nothing matches; callers see an empty target list
// instead of a null.
const TSkillEffInfo kNoTargets{};

}  // namespace TFatalSkillObject_cpp

float TFatalSkillObject::PredictTotalTimeSpan(const TFatalSkillData& data) {
    float total = 0;
    for (const TFatalSkillEvent& e : data.eventAy)
        total =
            std::max(total, TFatalSkillObject_cpp::CountsByStart(e.eventType) ? e.startTime : e.startTime + e.timeSpan);
    return total;
}

// Equal start times fall back to the event id, so simultaneous events run in id order whatever
// their order in the table.
int TFatalSkillObject::SortByTime(const TFatalSkillEvent& a, const TFatalSkillEvent& b) {
    if (a.startTime != b.startTime) return a.startTime < b.startTime ? -1 : 1;
    if (a.eventId != b.eventId) return a.eventId < b.eventId ? -1 : 1;
    return 0;
}

void TFatalSkillObject::Initialize(const TFatalSkillData& data, ESkillAnimation animType,
                                   const TWeaponEffectData& weaponEffect, const std::vector<TSkillEffInfo>* infos,
                                   SharedEvents* cache) {
    // Assigned element-wise, so a recycled player reuses its storage.
    weaponEffectData.weaponId = weaponEffect.weaponId;
    weaponEffectData.data.assign(weaponEffect.data.begin(), weaponEffect.data.end());
    Prepare(data, animType, infos, cache, false);
}

// Leaves weaponEffectData as it stands, and sets isPreview, which Recycle clears again. The flag
// changes which targets an event finds and which models DoDisplayChar touches.
void TFatalSkillObject::InitializeForPreview(const TFatalSkillData& data, ESkillAnimation animType,
                                             const std::vector<TSkillEffInfo>* infos, SharedEvents* cache) {
    isPreview = true;
    Prepare(data, animType, infos, cache, true);
}

TFatalSkillObject::SharedEvents TFatalSkillObject::SortEvents(const TFatalSkillData& data) {
    auto sorted = std::make_shared<SortedEvents>();
    sorted->source = &data;
    // Address and count identify the source later on, not the contents: an entry edited in place
    // would still match, so its cached list has to be dropped by whoever edits it.
    sorted->sourceEvents = data.eventAy.data();
    sorted->sourceCount = data.eventAy.size();
    sorted->events.assign(data.eventAy.begin(), data.eventAy.end());
    // The sorted list can be shared between plays, so it carries no targets of its own; they come
    // from effectInfo through TargetsOf.
    for (TFatalSkillEvent& e : sorted->events) e.effectTargetInfo = {};
    std::stable_sort(sorted->events.begin(), sorted->events.end(),
                     [](const TFatalSkillEvent& a, const TFatalSkillEvent& b) { return SortByTime(a, b) < 0; });
    return sorted;
}

// Common part of both initialisations. It rewinds the timeline and leaves isStopped true, so
// preparing alone does not start a play. A null infos means no targets, and a null cache means the
// events are sorted for this play alone.
void TFatalSkillObject::Prepare(const TFatalSkillData& data, ESkillAnimation animType,
                                const std::vector<TSkillEffInfo>* infos, SharedEvents* cache, bool preview) {
    fatalSkillId = data.fatalSkillId;
    animationType = animType;
    isLoop = data.loop;
    currentTimer = 0;
    currentEvnetPos = 0;
    isStopped = true;
    // The play's own copy of the infos: the targets it hands on never reach the table record.
    if (infos)
        SkillEffLists::assign(effectInfo, *infos);
    else
        SkillEffLists::clear(effectInfo);

    const bool reusable = cache && *cache && (*cache)->source == &data &&
                          (*cache)->sourceEvents == data.eventAy.data() && (*cache)->sourceCount == data.eventAy.size();
    if (reusable) {
        eventList = *cache;
    } else {
        eventList = SortEvents(data);
        if (cache) *cache = eventList;
    }
    for (const TFatalSkillEvent& e : eventList->events) {
        const bool byStart = preview ? TFatalSkillObject_cpp::CountsByStart(e.eventType)
                                     : TFatalSkillObject_cpp::CountsByStartInBattle(e.eventType);
        // Works from planned times; Update raises the value again when events run late. A battle
        // event of type 10 at 1.0 with a span of 2.0 counts as 1.0 here, but once it has run
        // Update counts its span as well.
        stopTime = std::max(stopTime, byStart ? e.startTime : e.startTime + e.timeSpan);
    }
}

// The first entry with the event's skill wins. The reference points into effectInfo, so it holds
// only until that list changes.
const TSkillEffInfo& TFatalSkillObject::TargetsOf(std::size_t pos) const {
    const TFatalSkillEvent& e = EventAt(pos);
    // A battle event of skill 0 aims at nobody; a preview matches skill 0 as well.
    if (e.skillID != 0 || isPreview) {
        for (const TSkillEffInfo& info : effectInfo)
            if (info.skillID == e.skillID) return info;
    }
    return TFatalSkillObject_cpp::kNoTargets;
}

void TFatalSkillObject::Update(float deltaSeconds) {
    // The owner's model is gone: the timeline ends without a word.
    if (!mecaControllers[0]) {
        isStopped = true;
        return;
    }
    currentTimer += deltaSeconds;
    const std::size_t count = EventCount();
    // The list is sorted by start time, so the events that have run form a block at the front and
    // currentEvnetPos is the next one. A long frame runs several events in one pass, in order.
    for (std::size_t pos = static_cast<std::size_t>(std::max(currentEvnetPos, 0)); pos < count; ++pos) {
        const TFatalSkillEvent& e = EventAt(pos);
        if (e.startTime > currentTimer) continue;
        if (pos == 0) mecaControllers[0]->ResetAllDepth();
        // Has to move on before the event runs: a time jump inside it scans from this position and
        // overwrites it, and a later increment would skip one event more.
        ++currentEvnetPos;
        ProcessEventComand(pos);
        // The time it actually ran counts, not the planned start.
        stopTime = std::max(
            stopTime, TFatalSkillObject_cpp::CountsByStart(e.eventType) ? currentTimer : currentTimer + e.timeSpan);
        if (justJumped) {
            justJumped = false;
            // The loop's own increment follows, so pos lands exactly on currentEvnetPos, the first
            // event that was not jumped over.
            pos = static_cast<std::size_t>(currentEvnetPos) - 1;
        }
    }
}

bool TFatalSkillObject::StopDue() const {
    // The cap never cuts off events still to run.
    if (static_cast<std::size_t>(std::max(currentEvnetPos, 0)) < EventCount()) return false;
    // A cap of 0 or less, such as the -1 set by Recycle, means none. With all events run, stopTime
    // 5 and a cap of 3, the play ends as soon as the clock passes 3.
    return currentTimer > stopTime || (maximumPlayTime > 0 && currentTimer > maximumPlayTime);
}

// Belongs after Update in a frame, so that events due in it have run and raised stopTime before
// the end is tested.
void TFatalSkillObject::LateUpdate() {
    if (StopDue()) Stop(true);
}

// Releases the callbacks and model references, so that an idle player keeps nothing of its last
// play. needDash goes to true, which disables time jumps until a request clears it. Resetting
// eventList gives up only this player's share; a cache holding the list keeps it.
void TFatalSkillObject::Recycle() {
    type = ESkillAnimation::None;
    isPaused = false;
    isStopped = true;
    endAction = nullptr;
    endAction2 = nullptr;
    index = 0;
    primaryTarget = 0;
    targetStandIdx = 0;
    needDash = true;
    isFatal = false;
    movePos = {};
    startPos = {};
    targetDepth = 0;
    SkillEffLists::clear(effectInfo);
    PredictTime = 0;
    timer = 0;
    fatalSkillId = 0;
    isLoop = false;
    isPreview = false;
    eventList.reset();
    currentEvnetPos = 0;
    mecaControllers.fill(nullptr);
    mecaControllersByStand.fill(nullptr);
    embedLevel = 0;
    maximumPlayTime = -1;
    justJumped = false;
    weaponEffectData.weaponId = 0;
    weaponEffectData.data.clear();
}

// Gives 2 for animations that loop and 1 for those that play once, the same numbers
// DoSkillAnimation passes as wrap mode.
std::int32_t TFatalSkillObject::EndWrapMode(ESkillAnimation animType) {
    switch (animType) {
        case ESkillAnimation::Idle:
        case ESkillAnimation::Ready:
        case ESkillAnimation::Weak:
        case ESkillAnimation::Walk:
        case ESkillAnimation::BattleIdle:
        case ESkillAnimation::Explode: return 2;
        default: return 1;
    }
}

// Only an outermost play (embedLevel 0) reports its end; a nested one just stops. The actors are
// told before the end actions run, and isStopped is set last, so callbacks still see its earlier
// value. With doEndAction false the actors are told all the same.
void TFatalSkillObject::Stop(bool doEndAction) {
    if (embedLevel == 0) {
        const bool loops = EndWrapMode(animationType) == 2;
        for (const engine::Ref<ModelAnimController>& actor : mecaControllers)
            if (ModelAnimController* m = actor.get()) m->OnSkillAnimationEndEvent(animationType, loops);
        if (doEndAction) {
            if (endAction) endAction(index);
            if (endAction2) endAction2();
        }
    }
    isStopped = true;
}

// Types without a case do nothing, yet Update still counts them as run. Only effects (2) and
// weapon projectiles (17) need targets, which are looked up by position.
void TFatalSkillObject::ProcessEventComand(std::size_t pos) {
    const TFatalSkillEvent& e = EventAt(pos);
    switch (e.eventType) {
        case 1: DoSkillAnimation(e); break;
        case 2: DoPlayEffect(e, TargetsOf(pos)); break;
        case 3: DoMoveTo(e); break;
        case 4: DoAction(e); break;
        case 5: DoMoveAnimation(e); break;
        case 6: DoPlaySound(e); break;
        case 7: DoDisplayChar(e); break;
        case 8: DoFaceExpression(e); break;
        case 9: DoCameraShake(e); break;
        case 10: DoDisplayWeapon(e); break;
        case 11: DoCameraMove(e); break;
        case 13: DoFacing(e); break;
        case 14: DoConditionTimeJump(e); break;
        case 15: DoDisplayShadow(e); break;
        case 17: DoWeaponProjectile(e, TargetsOf(pos)); break;
        case 18: DoWeaponDepth(e); break;
        case 19: DoPartsDepth(e); break;
        case 20: DoDisplayWeaponEffect(e); break;
        case 21: DoSetWeaponAlpha(e); break;
        // 12 and 16 mark the editor's time axis and layers.
        default: break;
    }
}

// Null stands for both a number out of range and an empty stand. The sign is tested before the
// cast, since a negative number would turn into a huge index.
ModelAnimController* TFatalSkillObject::Stand(std::int32_t stand) const {
    return stand >= 0 && stand < static_cast<std::int32_t>(STAND_SLOTS)
               ? mecaControllersByStand[static_cast<std::size_t>(stand)].get()
               : nullptr;
}

// Appends the models a selector names and leaves out empty places, so the list holds no null but
// may stay empty. 0-11 is a stand, 12 the stands 6-11, 13 the stands 0-5, 14-18 are relative to
// primaryTarget, and from 100 on it is an actor slot.
void TFatalSkillObject::DetermineControllers(ControllerList& list, std::int32_t selector) const {
    const auto add = [&](std::int32_t stand) {
        if (ModelAnimController* m = Stand(stand)) list.push_back(m);
    };
    const std::int32_t target = primaryTarget;
    // The row pair {r, r + 3} of a side holding the target, and its column 0-2, 3-5, 6-8 or 9-11.
    const std::int32_t sideBase = target < 6 ? 0 : 6;
    // Target 10 gives sideBase 6, rowFront 7 and columnBase 9: its row is 7 and 10, its column 9
    // to 11, selector 17 picks 7 and selector 18 picks 10.
    const std::int32_t rowFront = sideBase + (target - sideBase) % 3;
    const std::int32_t columnBase = target / 3 * 3;
    if (selector >= 0 && selector <= 11) {
        add(selector);
    } else if (selector == 12 || selector == 13) {
        for (std::int32_t s = 0; s < 6; ++s) add((selector == 12 ? 6 : 0) + s);
    } else if (selector >= 14 && selector <= 18) {
        // A target past the last stand has no row or column, so the relative selectors choose
        // nobody.
        if (target >= 12) return;
        switch (selector) {
            case 14: add(target); break;
            case 15:
                add(rowFront);
                add(rowFront + 3);
                break;
            case 16:
                for (std::int32_t s = 0; s < 3; ++s) add(columnBase + s);
                break;
            // One stand of the row: the back one on the player's side, the front one on the enemies'.
            case 17: add(sideBase == 0 ? rowFront + 3 : rowFront); break;
            case 18: add(columnBase + 1); break;
            default: break;
        }
    } else if (selector >= 100 && selector < 100 + static_cast<std::int32_t>(ACTOR_SLOTS)) {
        if (ModelAnimController* m = mecaControllers[static_cast<std::size_t>(selector - 100)].get()) list.push_back(m);
    }
}

// Translates the table's ease index into the number stored in posEaseType; indexes 1 and 2, like
// unknown ones, give 1.
std::int32_t TFatalSkillObject::DetermineEaseType(std::int32_t index) {
    switch (index) {
        case 0: return 7;
        case 3: return 5;
        case 4: return 6;
        default: return 1;
    }
}

void TFatalSkillObject::DoSkillAnimation(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar))
        m->PlayAnimationClip(e.clipName.view(), 0.0f, e.clipStart, e.clipEnd, e.clipSpeed, e.loop ? 2 : 1, e.timeSpan);
}
