/*
 * Turns handle calls into changes of one pooled record, named by slot and generation. Most
 * settings are written to the record or to the cold part beside it and picked up by the next step;
 * complete, gotoFraction and a completing kill act at once and may run callbacks before they
 * return. The sequence calls work out a start time in microseconds from two marks, cursor and
 * lastStart, and hand it to place, which moves a tween onto the sequence's time line.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

// Every handle call goes through the running engine's library; with none, or once the tween has ended, the call
// does nothing.
#define TWEEN_RECORD_OR(fallback)      \
    if (!hasSystem()) return fallback; \
    TweenSystem& sys = system();       \
    auto* rec = sys.find(slot_, gen_); \
    if (!rec || rec->state != TweenSystem::State::Active) return fallback

Tween& Tween::fromValue(const Value& v) {
    TWEEN_RECORD_OR(*this);
    rec->start = v;
    rec->hasStart = true;
    return *this;
}

Tween& Tween::startAtCall() {
    TWEEN_RECORD_OR(*this);
    // The hasStart flag set below keeps applyValue from calling the getter again after the delay.
    // Without a getter the start is still open.
    if (const auto& get = sys.cold(slot_).get) {
        const Value v = get();
        // The getter may have ended the tween.
        if (auto* again = sys.find(slot_, gen_)) {
            again->start = v;
            again->hasStart = true;
        }
    }
    return *this;
}

Tween& Tween::delay(float seconds) {
    TWEEN_RECORD_OR(*this);
    rec->delay = TweenSystem::micros(seconds);
    return *this;
}

Tween& Tween::ease(int number) { return ease(easeFromNumber(number)); }

Tween& Tween::ease(Ease e) {
    TWEEN_RECORD_OR(*this);
    rec->ease = e == Ease::Unset ? kDefaultEase : e;
    // A curve given earlier stays stored but is no longer read: the last ease call decides.
    rec->useCurve = false;
    return *this;
}

Tween& Tween::ease(AnimationCurve curve) {
    TWEEN_RECORD_OR(*this);
    sys.cold(slot_).curve = std::move(curve);
    rec->useCurve = true;
    return *this;
}

Tween& Tween::flashes(int halfWaves) {
    TWEEN_RECORD_OR(*this);
    rec->flashes = halfWaves;
    return *this;
}

Tween& Tween::onUpdate(Callback f) {
    TWEEN_RECORD_OR(*this);
    // Mirrors whether a callback is set, so that run() can pick its short path without reading the
    // cold part. It is taken before f is moved from.
    rec->hasUpdate = static_cast<bool>(f);
    sys.cold(slot_).onUpdate = std::move(f);
    return *this;
}

Tween& Tween::onComplete(Callback f) {
    TWEEN_RECORD_OR(*this);
    sys.cold(slot_).onComplete = std::move(f);
    return *this;
}

Tween& Tween::unscaled(bool on) {
    TWEEN_RECORD_OR(*this);
    rec->unscaled = on;
    return *this;
}

Tween& Tween::targetRef(const detail::RefBase& ref) {
    TWEEN_RECORD_OR(*this);
    rec->hasTarget = true;
    // Slot and generation are kept instead of a pointer, so the tag does not keep the target
    // alive.
    rec->targetSlot = ref.slot();
    rec->targetGen = ref.generation();
    return *this;
}

Tween& Tween::holder(std::weak_ptr<const void> h) {
    TWEEN_RECORD_OR(*this);
    sys.cold(slot_).holder = std::move(h);
    rec->hasHolder = true;
    return *this;
}

void Tween::kill(bool complete) {
    TWEEN_RECORD_OR();
    if (complete) {
        sys.completeNow(slot_);
    } else {
        sys.killNow(slot_);
    }
}

void Tween::complete() { kill(true); }

void Tween::pause() {
    TWEEN_RECORD_OR();
    rec->paused = true;
}

void Tween::play() {
    TWEEN_RECORD_OR();
    rec->paused = false;
}

bool Tween::isPlaying() const {
    TWEEN_RECORD_OR(false);
    return !rec->paused;
}

bool Tween::isActive() const {
    TWEEN_RECORD_OR(false);
    return true;
}

bool Tween::isPaused() const {
    TWEEN_RECORD_OR(false);
    return rec->paused;
}

float Tween::elapsedFraction() const {
    TWEEN_RECORD_OR(1.0f);
    auto fraction = [](std::int64_t part, std::int64_t whole) {
        // An active tween of no length, or an empty sequence, answers 0 instead of dividing by
        // zero.
        if (whole <= 0) return 0.0f;
        return std::clamp(static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)), 0.0f, 1.0f);
    };
    if (rec->isSequence) return fraction(rec->elapsed, sys.sequenceLength(slot_));
    // With a delay of 500000, a duration of 1000000 and 750000 elapsed this gives 0.25. During the
    // delay the part is negative and clamps to 0.
    return fraction(rec->elapsed - rec->delay, rec->duration);
}

void Tween::gotoFraction(float p) {
    TWEEN_RECORD_OR();
    sys.gotoFraction(slot_, p);
}

float Tween::duration() const {
    TWEEN_RECORD_OR(0.0f);
    const std::int64_t us = rec->isSequence ? sys.sequenceLength(slot_) : rec->duration;
    return static_cast<float>(static_cast<double>(us) / 1e6);
}

void TweenSystem::place(std::uint32_t seqSlot, std::uint32_t seqGen, const Tween& t, std::int64_t start,
                        bool moveCursor) {
    Record* seq = find(seqSlot, seqGen);
    Record* child = find(t.slot_, t.gen_);
    if (!seq || !child || seq == child || seq->state != State::Active || child->state != State::Active) return;
    if (child->inSequence) return;  // a tween sits on one time line only
    child->inSequence = true;
    // The child is still listed in order_: the next phase's cleanup takes it off, and until then
    // run() skips it by inSequence.
    listChanged_ = true;
    child->elapsed = 0;
    Cold& c = cold(seqSlot);
    c.items.push_back({t.slot_, t.gen_, start});
    c.lastStart = start;
    // The cursor does not move back. After a 2 s tween appended at 0, joining a 1 s one leaves it
    // at 2000000, and joining a 3 s one moves it to 3000000.
    if (moveCursor) c.cursor = std::max(c.cursor, start + span(t.slot_));
}

Sequence& Sequence::append(Tween t) {
    TWEEN_RECORD_OR(*this);
    sys.place(slot_, gen_, t, sys.cold(slot_).cursor, true);
    return *this;
}

Sequence& Sequence::join(Tween t) {
    TWEEN_RECORD_OR(*this);
    sys.place(slot_, gen_, t, sys.cold(slot_).lastStart, true);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween t) {
    TWEEN_RECORD_OR(*this);
    const std::int64_t at = TweenSystem::micros(atSeconds);
    const std::int64_t lastStart = sys.cold(slot_).lastStart;
    sys.place(slot_, gen_, t, at, false);
    // An insert is no anchor for a following join.
    sys.cold(slot_).lastStart = lastStart;
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    TWEEN_RECORD_OR(*this);
    // The cursor also counts in sequenceLength, so a trailing interval delays completion.
    // lastStart stays, so a following join still lines up with the last tween and not with the
    // gap.
    sys.cold(slot_).cursor += TweenSystem::micros(seconds);
    return *this;
}

#undef TWEEN_RECORD_OR

}  // namespace engine::tween
