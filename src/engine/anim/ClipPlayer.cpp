/*
 * Plays animation clips on a scene object by moving a time in each clip's state, posing the object
 * there and firing the events passed on the way. bind turns the names in clips into entries of
 * states_ on first use, and addClip puts in clips handed over directly. play picks the state that
 * runs; the animation phase, joined in awake, then moves it through advance. Stored times are not
 * wrapped: wrapped folds them into the clip for posing, and fireEvents cuts a step into cycles.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationPhase.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

ENGINE_FIELDS(ClipPlayer, clips)

namespace {

// A bound on the loops one step fires events for, whatever the delta.
constexpr int kMaxSegments = 10;

bool looping(WrapMode w) { return w == WrapMode::Loop || w == WrapMode::PingPong; }

// The clip time of `time` seconds within cycle `k` (its start at k × len).
float inCycle(WrapMode wrap, float len, float k, float u) {
    // fmod keeps the sign, so without fabs cycle -1 would give -1 and not count as odd.
    if (wrap == WrapMode::PingPong && std::fmod(std::fabs(k), 2.0f) == 1.0f) return len - u;
    return u;
}

// With a length of 2, time 2.5 lies 0.5 into cycle 1: Loop gives 0.5, PingPong 1.5. Time -0.5 lies
// 1.5 into cycle -1, so reversed play below zero folds the same way.
float wrapped(WrapMode wrap, float len, float time) {
    if (len <= 0.0f) return 0.0f;
    if (!looping(wrap)) return std::clamp(time, 0.0f, len);
    const float k = std::floor(time / len);
    return inCycle(wrap, len, k, std::clamp(time - k * len, 0.0f, len));
}

}  // namespace

float ClipState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time / len : 1.0f;
}

// bound_ stays empty in the copy, so the listed names are resolved afresh. Clips added directly
// are not in that list and would be lost, so they are added again here, with default time and
// speed.
ClipPlayer::ClipPlayer(const ClipPlayer& other) : Component(other), clips(other.clips) {
    for (const ClipState& s : other.states_)
        if (s.direct) addClip(s.clip);
}

// Comparing the whole list with bound_ lets callers edit clips at any time. New names get a state;
// states that exist keep their time, speed and playing flag.
void ClipPlayer::bind() const {
    if (bound_ == clips) return;
    for (const std::string& name : clips) {
        if (name.empty()) continue;
        auto same = [&](const ClipState& s) { return s.name == name; };
        if (std::any_of(states_.begin(), states_.end(), same)) continue;
        ClipState s;
        s.name = name;
        s.clip = assets::resolve(name, assets::AssetKind::AnimationClip).as<AnimationClip>();
        states_.push_back(std::move(s));
    }
    bound_ = clips;
}

void ClipPlayer::addClip(AssetRef<AnimationClip> clip) {
    if (!clip) return;
    bind();
    ClipState s;
    s.name = clip->name();
    s.clip = std::move(clip);
    s.direct = true;
    for (ClipState& old : states_) {
        if (old.name == s.name) {
            // The whole state is replaced, so a clip playing under this name stops and its speed
            // goes back to 1.
            old = std::move(s);
            return;
        }
    }
    states_.push_back(std::move(s));
}

// The pointer goes into states_, so it holds only until a clip or name is added.
ClipState* ClipPlayer::state(std::string_view name) {
    bind();
    for (ClipState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const ClipState* ClipPlayer::state(std::string_view name) const {
    bind();
    for (const ClipState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

float ClipPlayer::clipLength(std::string_view name) const {
    const ClipState* s = state(name);
    return s ? s->length() : 0.0f;
}

bool ClipPlayer::play(std::string_view name, bool reverse) {
    ClipState* target = state(name);
    // Checked before any state is touched, so a failed play leaves the current clip running.
    if (!target || !target->clip) {
        logf(LogLevel::Warning, typeName(), "no clip {}", name);
        return false;
    }
    for (ClipState& s : states_) s.playing = false;
    target->playing = true;
    target->reverse = reverse;
    target->time = reverse ? target->length() : 0.0f;
    // Lets fireEvents tell the first step after play from a later one that begins on a cycle
    // boundary.
    target->origin = target->time;
    // Kept when the clip stops, so sample can still pose it; after stop that is at time 0.
    last_ = target->name;
    if (attached()) {
        pose(*target);
        fireEvents(*target, target->time, target->time, true);
    }
    return true;
}

void ClipPlayer::stop() {
    for (ClipState& s : states_) {
        s.playing = false;
        s.time = 0.0f;
    }
}

void ClipPlayer::stop(std::string_view name) {
    if (ClipState* s = state(name)) {
        s->playing = false;
        s->time = 0.0f;
    }
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->playing;
}

void ClipPlayer::sample() {
    if (!attached()) return;
    for (const ClipState& s : states_) {
        if (s.playing || s.name == last_) pose(s);
    }
}

void ClipPlayer::pose(const ClipState& s) {
    if (const AnimationClip* clip = s.clip.get()) clip->sample(object(), wrapped(clip->wrap(), clip->length(), s.time));
}

void ClipPlayer::fireEvents(const ClipState& s, float before, float after, bool atStart) {
    const AnimationClip* clip = s.clip.get();
    if (!clip || clip->events().empty()) return;
    const WrapMode wrap = clip->wrap();
    const float len = clip->length();
    if (!looping(wrap) || len <= 0.0f) {
        const float a = std::clamp(before, 0.0f, std::max(len, 0.0f));
        const float b = std::clamp(after, 0.0f, std::max(len, 0.0f));
        if (a != b || atStart) clip->fireEvents(object(), a, b, atStart);
        return;
    }
    if (before == after) {
        if (atStart) clip->fireEvents(object(), wrapped(wrap, len, before), wrapped(wrap, len, before), true);
        return;
    }
    // Walk the passed time cycle by cycle. A cycle entered on its boundary owns the events at that boundary,
    // except at the time play started, where they fired already.
    const bool forward = after > before;
    float cur = before;
    // Each pass covers the part of the step inside one cycle. With a length of 2, a step from 1.5
    // to 4.5 gives 1.5 to 2, 0 to 2 and 0 to 0.5 for Loop; PingPong runs the middle one from 2 to
    // 0. Cycles past kMaxSegments fire nothing, though time still moves the full step.
    for (int n = 0; n < kMaxSegments && (forward ? cur < after : cur > after); ++n) {
        // Going backward, a boundary belongs to the cycle below it: with a length of 2, time 4
        // gives k = 1, where floor would give 2 and an empty segment.
        const float k = forward ? std::floor(cur / len) : std::ceil(cur / len) - 1.0f;
        const float end = forward ? std::min(after, (k + 1.0f) * len) : std::max(after, k * len);
        const float u0 = std::clamp(cur - k * len, 0.0f, len);
        const float u1 = std::clamp(end - k * len, 0.0f, len);
        const bool onBoundary = forward ? u0 == 0.0f : u0 == len;
        // With a length of 2, a step that ends at exactly 2 leaves the new cycle's start events to
        // the next step, which begins onBoundary and so includes them.
        const bool inclusive = n > 0 || (n == 0 && atStart) || (onBoundary && cur != s.origin);
        clip->fireEvents(object(), inCycle(wrap, len, k, u0), inCycle(wrap, len, k, u1), inclusive);
        if (end == cur) break;
        cur = end;
    }
}

void ClipPlayer::advance(float delta) {
    if (!attached()) return;
    bind();
    for (ClipState& s : states_) {
        if (!s.playing) continue;
        const AnimationClip* clip = s.clip.get();
        if (!clip) {
            s.playing = false;
            continue;
        }
        const float len = clip->length();
        const float before = s.time;
        const float rate = s.reverse ? -s.speed : s.speed;
        float after = before + delta * rate;
        // An infinite or NaN time would spoil each later step, so this one is dropped and time
        // stays put.
        if (!std::isfinite(after)) after = before;
        bool ended = false;
        if (!looping(clip->wrap()) || len <= 0.0f) {
            after = std::clamp(after, 0.0f, std::max(len, 0.0f));
            // The sign of rate decides, not reverse alone: a reversed clip with a negative speed
            // runs forward and ends at len. A clip without length ends in its first step, even if
            // its wrap mode loops.
            ended = rate >= 0.0f ? after >= len : after <= 0.0f;
        }
        s.time = after;
        pose(s);
        fireEvents(s, before, after, false);
        if (ended && clip->wrap() != WrapMode::ClampForever) s.playing = false;
    }
}

void ClipPlayer::awake() {
    // The cast relies on the phase handing back the component registered here, which is a
    // ClipPlayer.
    animationPhase().add(*this, [](Component& c, float delta) { static_cast<ClipPlayer&>(c).advance(delta); });
}

}  // namespace engine::anim
