/*
 * Keeps the pool of tween records and steps them once a frame. toValues takes a slot, fills it and
 * lists it in order_; run() walks that list and moves each record's clock on, inline for the plain
 * case and otherwise through advance to applyValue or stepSequence. A record that finishes or is
 * killed becomes Ended, and the cleanup in run() makes it Free, so its slot is not reused while
 * the phase's callbacks run. Getters, setters and callbacks may end their own tween, so generation
 * and state are checked again before a step goes on after calling them.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine::tween {

namespace {

constexpr std::string_view kTweenSystemSender = "Tween";

// One per engine, like the widget system: the engine starts and stops it.
std::unique_ptr<TweenSystem> g_system;

TweenSystem* running() { return g_system.get(); }

// Needed before a clamp, because std::clamp passes NaN through.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// About 31 years: far beyond any tween, and safe to add up.
constexpr std::int64_t kMaxMicros = std::int64_t{1} << 50;

}  // namespace

void startSystem(const FrameClock& clock) { g_system = std::make_unique<TweenSystem>(clock); }

void stopSystem() {
    // Cleared while g_system is still set, so that a captured object whose destructor uses a tween
    // handle still finds the system, and in it a record already marked Free.
    if (g_system) g_system->clear();
    g_system.reset();
}

bool hasSystem() { return g_system != nullptr; }

TweenSystem& system() {
    if (!g_system) throw Error("no engine is running");
    return *g_system;
}

// ---- the pool ----

TweenSystem::Record* TweenSystem::find(std::uint32_t slot, std::uint32_t gen) {
    // Generation 0 is the empty handle, and the slot check keeps at() inside the chunks made so
    // far. An Ended record is still found, so callers that need a running tween test for Active
    // themselves.
    if (gen == 0 || slot >= count_) return nullptr;
    Record& r = at(slot);
    return r.gen == gen && r.state != State::Free ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::find(std::uint32_t slot, std::uint32_t gen) const {
    return const_cast<TweenSystem*>(this)->find(slot, gen);
}

std::uint32_t TweenSystem::acquire() {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = count_++;
        if (slot / kChunk >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
        // A record ends at most once a phase, so the list of those ended has room for all of them from here on: the
        // first frame in which more of them end together than ever before does not allocate.
        if (ended_.capacity() < count_) ended_.reserve(std::max<std::size_t>(count_, 2 * ended_.capacity()));
    }
    Record& r = at(slot);
    // A new generation makes old handles to this slot stale: after reuse, a handle with generation
    // 1 no longer matches a record with generation 2. On wrapping round, 0 is skipped because it
    // means no tween.
    ++r.gen;
    if (r.gen == 0) ++r.gen;
    // Slots are reused, so their order says nothing about age; the serial does.
    cold(slot).serial = nextSerial_++;
    r.state = State::Active;
    return slot;
}

void TweenSystem::end(std::uint32_t slot) {
    Record& r = at(slot);
    // A second end is ignored, so a slot enters ended_ once. The callables stay in place here,
    // since one of them may be the very code that is running.
    if (r.state != State::Active) return;
    r.state = State::Ended;
    ended_.push_back(slot);
    listChanged_ = true;
}

void TweenSystem::clear() {
    for (std::uint32_t i = 0; i < count_; ++i) {
        at(i).state = State::Free;
        setter(i) = nullptr;
        cold(i) = Cold{};
    }
    order_.clear();
    ended_.clear();
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (std::uint32_t i = 0; i < count_; ++i) n += at(i).state == State::Active ? 1 : 0;
    return n;
}

// ---- stepping ----

void TweenSystem::setDuration(Record& r, std::int64_t us) {
    r.duration = us;
    // The 0 for an empty duration is not multiplied with: both stepping paths compare the run with
    // the duration first.
    r.invDuration = us > 0 ? static_cast<float>(1.0 / static_cast<double>(us)) : 0.0f;
}

std::int64_t TweenSystem::micros(float seconds) {
    // Written as a negated test so that NaN, which fails each comparison, gives 0 as well.
    if (!(seconds > 0.0f)) return 0;
    const double us = std::round(static_cast<double>(seconds) * 1e6);
    // Compared before the cast, since converting a double too large for the integer is undefined.
    // A time of 0.5 s gives 500000.
    return us >= static_cast<double>(kMaxMicros) ? kMaxMicros : static_cast<std::int64_t>(us);
}

bool TweenSystem::targetDead(std::uint32_t slot) const {
    const Record& r = at(slot);
    if (r.hasTarget && !detail::SlotTable::lookup(r.targetSlot, r.targetGen)) return true;
    return r.hasHolder && cold(slot).holder.expired();
}

void TweenSystem::run() {
    const std::int64_t scaled = clock_.scaledDeltaMicros();
    const std::int64_t unscaledDelta = clock_.unscaledDeltaMicros();
    // Tweens created by a callback are appended past this count and wait for the next frame.
    const std::size_t count = order_.size();
    std::size_t i = 0;
    while (i < count) {
        // The try stands outside the inner loop, and i outside both, so a failure at index 4 ends
        // that tween and the walk goes on at 5.
        try {
            for (; i < count; ++i) {
                const std::uint32_t slot = order_[i];
                Record& r = at(slot);
                // Ended records and those placed in a sequence stay listed until the cleanup
                // below, so they are passed over here.
                if (r.state != State::Active || r.inSequence || r.paused) continue;
                const std::int64_t delta = std::max<std::int64_t>(0, r.unscaled ? unscaledDelta : scaled);
                // The common step inline: a started tween in its run, with nothing to call but its setter.
                if (!r.isSequence && r.started && !r.hasUpdate && !r.hasHolder && !r.useCurve &&
                    (!r.hasTarget || detail::SlotTable::lookup(r.targetSlot, r.targetGen))) {
                    // Time since the delay ended. With a delay of 500000, 740000 elapsed and a
                    // delta of 10000 it is 250000, a quarter of a 1000000 run. The delay and the
                    // end are left to advance, which adds the delta itself, so elapsed changes
                    // only once the range test has passed.
                    const std::int64_t run = r.elapsed + delta - r.delay;
                    if (run >= 0 && run < r.duration) {
                        r.elapsed += delta;
                        const float e = evaluate(r.ease, static_cast<float>(run) * r.invDuration, r.flashes);
                        Value v;
                        for (int c = 0; c < r.channels; ++c) {
                            v.c[c] = r.start.c[c] + (r.end.c[c] - r.start.c[c]) * e;
                        }
                        if (const Setter& set = setter(slot)) set(v);
                        continue;
                    }
                }
                advance(slot, delta);
            }
        } catch (const std::exception& e) {
            logf(LogLevel::Error, kTweenSystemSender, "tween failed: {}", e.what());
            // The slot is that of the listed tween: when a tween inside a sequence throws, the
            // whole sequence is killed with it.
            killNow(order_[i++]);
        } catch (...) {
            log(LogLevel::Error, kTweenSystemSender, "tween failed");
            killNow(order_[i++]);
        }
    }
    if (!listChanged_) return;
    listChanged_ = false;
    // This must come before the slots are freed. A slot still listed here and then reused would be
    // listed twice, and its new tween would step twice a frame.
    std::erase_if(order_, [this](std::uint32_t s) {
        const Record& r = at(s);
        return r.state != State::Active || r.inSequence;
    });
    for (std::uint32_t slot : ended_) {
        Record& r = at(slot);
        if (r.state != State::Ended) continue;
        // Dropping the callables lets go of what they captured.
        setter(slot) = nullptr;
        Cold& c = cold(slot);
        c.get = nullptr;
        c.onUpdate = nullptr;
        c.onComplete = nullptr;
        c.holder.reset();
        c.items.clear();
        c.curve.clear();
        r.state = State::Free;
        free_.push_back(slot);
    }
    ended_.clear();
}

void TweenSystem::advance(std::uint32_t slot, std::int64_t delta) {
    Record& r = at(slot);
    if (r.state != State::Active) return;
    // Choice: a tween whose target died ends silently, with no callback.
    if (targetDead(slot)) {
        killNow(slot);
        return;
    }
    r.elapsed = std::min(kMaxMicros, r.elapsed + delta);
    if (r.isSequence) {
        stepSequence(slot);
    } else {
        applyValue(slot);
    }
}

void TweenSystem::applyValue(std::uint32_t slot) {
    Record* r = &at(slot);
    // Callers set elapsed beforehand. Nothing is read or written during the delay.
    if (r->elapsed < r->delay) return;
    const std::uint32_t gen = r->gen;
    auto stillHere = [&] { return at(slot).gen == gen && at(slot).state == State::Active; };
    if (!r->started) {
        // Set before the getter is called, so a getter that moves its own tween with gotoFraction
        // is not called again from there.
        r->started = true;
        if (!r->hasStart && cold(slot).get) {
            const Value v = cold(slot).get();
            if (!stillHere()) return;
            r->start = v;
        }
    }
    const std::int64_t run = r->elapsed - r->delay;
    // A zero duration gives 1 at once. The product can also round up to 1 just before the end,
    // which the next test treats as the end.
    const float p = run >= r->duration ? 1.0f : static_cast<float>(run) * r->invDuration;
    if (p >= 1.0f) {
        // finish writes the stored end value without the ease, so a curve that does not end at 1
        // still lands exactly on it.
        finish(slot);
        return;
    }
    const float e = r->useCurve ? cold(slot).curve.evaluate(p) : evaluate(r->ease, p, r->flashes);
    Value v;
    // Halfway from 10 to 20 gives 15. Channels not in use stay 0.
    for (int c = 0; c < r->channels; ++c) v.c[c] = r->start.c[c] + (r->end.c[c] - r->start.c[c]) * e;
    if (const Setter& set = setter(slot)) set(v);
    if (!r->hasUpdate || !stillHere()) return;
    if (const auto& update = cold(slot).onUpdate) update();
}

void TweenSystem::finish(std::uint32_t slot) {
    Record& r = at(slot);
    const std::uint32_t gen = r.gen;
    auto stillHere = [&] { return at(slot).gen == gen && at(slot).state == State::Active; };
    if (const Setter& set = setter(slot)) set(r.end);
    if (!stillHere()) return;
    if (r.hasUpdate && cold(slot).onUpdate) cold(slot).onUpdate();
    if (!stillHere()) return;
    // Ended before the callback, so that it runs once whatever the callback does with the handle.
    end(slot);
    if (auto done = std::move(cold(slot).onComplete)) done();
}

std::int64_t TweenSystem::span(std::uint32_t slot) const {
    const Record& r = at(slot);
    // Recurses through nested sequences, whose length depends on their own tweens.
    return r.isSequence ? sequenceLength(slot) : r.delay + r.duration;
}

std::int64_t TweenSystem::sequenceLength(std::uint32_t slot) const {
    const Cold& c = cold(slot);
    // The cursor covers appended and joined tweens even after their records are gone, while an
    // inserted one counts as long as its record is found. A 1 s tween appended at 0 and another
    // inserted at 1.5 s give 2500000.
    std::int64_t len = c.cursor;
    for (const Item& item : c.items) {
        if (find(item.slot, item.gen)) len = std::max(len, item.start + span(item.slot));
    }
    return len;
}

void TweenSystem::stepSequence(std::uint32_t slot) {
    const std::uint32_t gen = at(slot).gen;
    auto stillHere = [&] { return at(slot).gen == gen && at(slot).state == State::Active; };
    // Measured before the tweens step. One that a callback adds meanwhile still holds the sequence
    // if it is active at the check below.
    const std::int64_t length = sequenceLength(slot);
    // By index: a callback may add to the time line.
    for (std::size_t i = 0; i < cold(slot).items.size(); ++i) {
        // Copied, because a callback that adds a tween can reallocate the vector.
        const Item item = cold(slot).items[i];
        Record* child = find(item.slot, item.gen);
        // A paused tween keeps its time while the sequence's clock runs on, so after play() it
        // jumps to the sequence's current place.
        if (!child || child->state != State::Active || child->paused) continue;
        const std::int64_t local = at(slot).elapsed - item.start;
        if (local < 0) continue;
        if (targetDead(item.slot)) {
            killNow(item.slot);
            continue;
        }
        // Set from the sequence's clock, not added up, so the tween's own unscaled flag has no
        // effect here. With a second tween appended at 1000000 and the clock stepping from 990000
        // to 1010000, the first finishes and the second starts at 10000 in the same step.
        child->elapsed = local;
        if (child->isSequence) {
            stepSequence(item.slot);
        } else {
            applyValue(item.slot);
        }
        if (!stillHere()) return;
    }
    if (at(slot).elapsed < length) return;
    for (const Item& item : cold(slot).items) {
        const Record* child = find(item.slot, item.gen);
        if (child && child->state == State::Active) return;  // a paused tween holds the sequence
    }
    // A sequence writes no value itself, so its onUpdate runs here, on the completing step.
    if (at(slot).hasUpdate && cold(slot).onUpdate) cold(slot).onUpdate();
    if (!stillHere()) return;
    end(slot);
    if (auto done = std::move(cold(slot).onComplete)) done();
}

void TweenSystem::completeNow(std::uint32_t slot) {
    Record& r = at(slot);
    if (r.state != State::Active) return;
    if (!r.isSequence) {
        // The getter is not called and the delay is ignored: finish needs the end value alone.
        r.started = true;
        finish(slot);
        return;
    }
    const std::uint32_t gen = r.gen;
    // Completes the tweens in the order they were added, whatever their start times, with paused
    // and unstarted ones included. Their callbacks run before the sequence's own.
    for (std::size_t i = 0; i < cold(slot).items.size(); ++i) {
        const Item item = cold(slot).items[i];
        if (Record* child = find(item.slot, item.gen); child && child->state == State::Active) completeNow(item.slot);
        if (at(slot).gen != gen || at(slot).state != State::Active) return;
    }
    end(slot);
    if (auto done = std::move(cold(slot).onComplete)) done();
}

void TweenSystem::killNow(std::uint32_t slot) {
    Record& r = at(slot);
    if (r.state != State::Active) return;
    end(slot);
    if (!r.isSequence) return;
    // No callback runs in this loop, so the items can be walked by reference, unlike in
    // stepSequence.
    for (const Item& item : cold(slot).items) {
        if (find(item.slot, item.gen)) killNow(item.slot);
    }
}

void TweenSystem::gotoFraction(std::uint32_t slot, float p) {
    Record& r = at(slot);
    if (r.state != State::Active) return;
    p = std::clamp(finiteOr(p, 0.0f), 0.0f, 1.0f);
    if (r.isSequence) {
        // Going back does not revive tweens that have ended, and leaves those that start later as
        // they are.
        r.elapsed = std::llround(static_cast<double>(p) * static_cast<double>(sequenceLength(slot)));
        stepSequence(slot);
        return;
    }
    if (p >= 1.0f) {
        completeNow(slot);
        return;
    }
    // The delay is skipped: with a delay of 500000 and a duration of 2000000, p = 0.25 sets
    // elapsed to 1000000.
    r.elapsed = r.delay + std::llround(static_cast<double>(p) * static_cast<double>(r.duration));
    applyValue(slot);
}

// ---- creation ----

Tween toValues(Getter getter, Setter setter, const Value& end, float seconds, int channels) {
    TweenSystem* s = running();
    if (!s) return {};
    const std::uint32_t slot = s->acquire();
    TweenSystem::Record& r = s->at(slot);
    TweenSystem::Cold& c = s->cold(slot);
    c.get = std::move(getter);
    s->setter(slot) = std::move(setter);
    r.end = end;
    r.channels = static_cast<std::uint8_t>(std::clamp(channels, 1, 4));
    s->setDuration(r, TweenSystem::micros(seconds));
    r.delay = 0;
    r.elapsed = 0;
    r.ease = kDefaultEase;
    r.flashes = kDefaultFlashes;
    // A reused record still holds the last tween's fields, so a field added to Record needs its
    // reset here too.
    r.paused = r.unscaled = r.started = r.hasStart = r.inSequence = r.isSequence = false;
    r.hasTarget = r.hasHolder = r.useCurve = r.hasUpdate = false;
    r.start = Value{};
    c.cursor = c.lastStart = 0;
    s->order_.push_back(slot);
    return Tween(slot, r.gen);
}

Sequence sequence() {
    // Made as a tween of no length and then flagged. Left empty, it completes on its first step.
    Tween t = toValues(nullptr, nullptr, Value{}, 0.0f, 1);
    if (t.gen_ == 0) return {};
    system().at(t.slot_).isSequence = true;
    return Sequence(t.slot_, t.gen_);
}

int killAll(const detail::RefBase& target, bool complete) {
    TweenSystem* s = running();
    if (!s) return 0;
    // Gathered first, because completing runs callbacks that may create or end tweens. A hit that
    // has ended by its turn is passed over, yet still counts in the result.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> hits;
    for (std::uint32_t i = 0; i < s->count_; ++i) {
        if (s->tagged(s->at(i), target)) hits.emplace_back(s->cold(i).serial, i);
    }
    std::sort(hits.begin(), hits.end());
    for (const auto& hit : hits) {
        if (complete) {
            s->completeNow(hit.second);
        } else {
            s->killNow(hit.second);
        }
    }
    return static_cast<int>(hits.size());
}

int pauseAll(const detail::RefBase& target) {
    TweenSystem* s = running();
    return s ? s->setPausedAll(target, true) : 0;
}

int playAll(const detail::RefBase& target) {
    TweenSystem* s = running();
    return s ? s->setPausedAll(target, false) : 0;
}

int TweenSystem::setPausedAll(const detail::RefBase& target, bool paused) {
    int n = 0;
    for (std::uint32_t i = 0; i < count_; ++i) {
        Record& r = at(i);
        if (!tagged(r, target)) continue;
        r.paused = paused;
        // Counts each match, also one already in the wanted state.
        ++n;
    }
    return n;
}

bool TweenSystem::tagged(const Record& r, const detail::RefBase& target) {
    return r.state == State::Active && r.hasTarget && r.targetSlot == target.slot() &&
           r.targetGen == target.generation();
}

int activeCount() {
    TweenSystem* s = running();
    return s ? s->activeCount() : 0;
}

}  // namespace engine::tween
