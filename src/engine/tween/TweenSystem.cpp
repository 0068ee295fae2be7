#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine::tween {

namespace {

constexpr std::string_view kSender = "Tween";

TweenSystem* running() { return hasEngine() ? &system() : nullptr; }

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// About 31 years: far beyond any tween, and safe to add up.
constexpr std::int64_t kMaxMicros = std::int64_t{1} << 50;

}  // namespace

// ---- the pool ----

TweenSystem::Record* TweenSystem::find(std::uint32_t slot, std::uint32_t gen) {
    if (gen == 0 || slot >= records_.size()) return nullptr;
    Record& r = records_[slot];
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
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    ++r.gen;
    if (r.gen == 0) ++r.gen;
    r.serial = nextSerial_++;
    r.state = State::Active;
    return slot;
}

void TweenSystem::end(std::uint32_t slot) {
    Record& r = records_[slot];
    if (r.state != State::Active) return;
    r.state = State::Ended;
    ended_.push_back(slot);
}

void TweenSystem::clear() {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        r.get = nullptr;
        r.set = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.state = State::Free;
    }
    order_.clear();
    ended_.clear();
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Record& r : records_) n += r.state == State::Active ? 1 : 0;
    return n;
}

// ---- stepping ----

std::int64_t TweenSystem::micros(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    const double us = std::round(static_cast<double>(seconds) * 1e6);
    return us >= static_cast<double>(kMaxMicros) ? kMaxMicros : static_cast<std::int64_t>(us);
}

bool TweenSystem::targetDead(const Record& r) const {
    if (r.hasTarget && !detail::SlotTable::lookup(r.targetSlot, r.targetGen)) return true;
    return r.hasHolder && r.holder.expired();
}

void TweenSystem::run() {
    const std::int64_t scaled = clock_.scaledDeltaMicros();
    const std::int64_t unscaledDelta = clock_.unscaledDeltaMicros();
    // Tweens created by a callback are appended past this count and wait for the next frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = order_[i];
        const Record& r = records_[slot];
        if (r.state != State::Active || r.inSequence || r.paused) continue;
        runGuarded(slot, r.unscaled ? unscaledDelta : scaled);
    }
    std::erase_if(order_, [this](std::uint32_t s) {
        const Record& r = records_[s];
        return r.state != State::Active || r.inSequence;
    });
    for (std::uint32_t slot : ended_) {
        Record& r = records_[slot];
        if (r.state != State::Ended) continue;
        // Dropping the callables lets go of what they captured.
        r.get = nullptr;
        r.set = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.holder.reset();
        r.items.clear();
        r.curve.clear();
        r.state = State::Free;
        free_.push_back(slot);
    }
    ended_.clear();
}

void TweenSystem::runGuarded(std::uint32_t slot, std::int64_t delta) {
    try {
        advance(slot, delta);
    } catch (const std::exception& e) {
        logf(LogLevel::Error, kSender, "tween failed: {}", e.what());
        killNow(slot);
    } catch (...) {
        log(LogLevel::Error, kSender, "tween failed");
        killNow(slot);
    }
}

void TweenSystem::advance(std::uint32_t slot, std::int64_t delta) {
    Record& r = records_[slot];
    if (r.state != State::Active) return;
    // Choice: a tween whose target died ends silently, with no callback.
    if (targetDead(r)) {
        killNow(slot);
        return;
    }
    r.elapsed = std::min(kMaxMicros, r.elapsed + std::max<std::int64_t>(0, delta));
    if (r.isSequence) {
        stepSequence(slot);
    } else {
        applyValue(slot);
    }
}

void TweenSystem::applyValue(std::uint32_t slot) {
    Record* r = &records_[slot];
    if (r->elapsed < r->delay) return;
    const std::uint32_t gen = r->gen;
    auto stillHere = [&] { return records_[slot].gen == gen && records_[slot].state == State::Active; };
    if (!r->started) {
        r->started = true;
        if (!r->hasStart && r->get) {
            const Value v = r->get();
            if (!stillHere()) return;
            r->start = v;
        }
    }
    const std::int64_t run = r->elapsed - r->delay;
    const float p = run >= r->duration ? 1.0f
                                       : static_cast<float>(static_cast<double>(run) / static_cast<double>(r->duration));
    if (p >= 1.0f) {
        finish(slot);
        return;
    }
    const float e = r->useCurve ? r->curve.evaluate(p) : evaluate(r->ease, p, r->flashes);
    Value v;
    for (int c = 0; c < r->channels; ++c) v.c[c] = r->start.c[c] + (r->end.c[c] - r->start.c[c]) * e;
    if (r->set) r->set(v);
    if (!stillHere()) return;
    if (r->onUpdate) r->onUpdate();
}

void TweenSystem::finish(std::uint32_t slot) {
    Record& r = records_[slot];
    const std::uint32_t gen = r.gen;
    auto stillHere = [&] { return records_[slot].gen == gen && records_[slot].state == State::Active; };
    if (r.set) r.set(r.end);
    if (!stillHere()) return;
    if (r.onUpdate) r.onUpdate();
    if (!stillHere()) return;
    // Ended before the callback, so that it runs once whatever the callback does with the handle.
    end(slot);
    if (auto done = std::move(records_[slot].onComplete)) done();
}

std::int64_t TweenSystem::span(const Record& r) const {
    return r.isSequence ? sequenceLength(r) : r.delay + r.duration;
}

std::int64_t TweenSystem::sequenceLength(const Record& r) const {
    std::int64_t len = r.cursor;
    for (const Item& item : r.items) {
        if (const Record* child = find(item.slot, item.gen)) len = std::max(len, item.start + span(*child));
    }
    return len;
}

void TweenSystem::stepSequence(std::uint32_t slot) {
    const std::uint32_t gen = records_[slot].gen;
    auto stillHere = [&] { return records_[slot].gen == gen && records_[slot].state == State::Active; };
    const std::int64_t length = sequenceLength(records_[slot]);
    // By index: a callback may add to the time line.
    for (std::size_t i = 0; i < records_[slot].items.size(); ++i) {
        const Item item = records_[slot].items[i];
        Record* child = find(item.slot, item.gen);
        if (!child || child->state != State::Active || child->paused) continue;
        const std::int64_t local = records_[slot].elapsed - item.start;
        if (local < 0) continue;
        if (targetDead(*child)) {
            killNow(item.slot);
            continue;
        }
        child->elapsed = local;
        if (child->isSequence) {
            stepSequence(item.slot);
        } else {
            applyValue(item.slot);
        }
        if (!stillHere()) return;
    }
    Record& r = records_[slot];
    if (r.elapsed < length) return;
    for (const Item& item : r.items) {
        const Record* child = find(item.slot, item.gen);
        if (child && child->state == State::Active) return;  // a paused tween holds the sequence
    }
    if (r.onUpdate) r.onUpdate();
    if (!stillHere()) return;
    end(slot);
    if (auto done = std::move(records_[slot].onComplete)) done();
}

void TweenSystem::completeNow(std::uint32_t slot) {
    Record& r = records_[slot];
    if (r.state != State::Active) return;
    if (!r.isSequence) {
        r.started = true;
        finish(slot);
        return;
    }
    const std::uint32_t gen = r.gen;
    for (std::size_t i = 0; i < records_[slot].items.size(); ++i) {
        const Item item = records_[slot].items[i];
        if (Record* child = find(item.slot, item.gen); child && child->state == State::Active) completeNow(item.slot);
        if (records_[slot].gen != gen || records_[slot].state != State::Active) return;
    }
    end(slot);
    if (auto done = std::move(records_[slot].onComplete)) done();
}

void TweenSystem::killNow(std::uint32_t slot) {
    Record& r = records_[slot];
    if (r.state != State::Active) return;
    end(slot);
    if (!r.isSequence) return;
    for (const Item& item : records_[slot].items) {
        if (find(item.slot, item.gen)) killNow(item.slot);
    }
}

void TweenSystem::gotoFraction(std::uint32_t slot, float p) {
    Record& r = records_[slot];
    if (r.state != State::Active) return;
    p = std::clamp(finiteOr(p, 0.0f), 0.0f, 1.0f);
    if (r.isSequence) {
        r.elapsed = std::llround(static_cast<double>(p) * static_cast<double>(sequenceLength(r)));
        stepSequence(slot);
        return;
    }
    if (p >= 1.0f) {
        completeNow(slot);
        return;
    }
    r.elapsed = r.delay + std::llround(static_cast<double>(p) * static_cast<double>(r.duration));
    applyValue(slot);
}

// ---- creation ----

Tween toValues(std::function<Value()> getter, std::function<void(const Value&)> setter, const Value& end,
               float seconds, int channels) {
    TweenSystem* s = running();
    if (!s) return {};
    const std::uint32_t slot = s->acquire();
    TweenSystem::Record& r = s->at(slot);
    r.get = std::move(getter);
    r.set = std::move(setter);
    r.end = end;
    r.channels = static_cast<std::uint8_t>(std::clamp(channels, 1, 4));
    r.duration = TweenSystem::micros(seconds);
    r.delay = 0;
    r.elapsed = 0;
    r.ease = kDefaultEase;
    r.flashes = kDefaultFlashes;
    r.paused = r.unscaled = r.started = r.hasStart = r.inSequence = r.isSequence = false;
    r.hasTarget = r.hasHolder = r.useCurve = false;
    r.start = Value{};
    r.cursor = r.lastStart = 0;
    s->order_.push_back(slot);
    return Tween(slot, r.gen);
}

Sequence sequence() {
    Tween t = toValues(nullptr, nullptr, Value{}, 0.0f, 1);
    if (t.gen_ == 0) return {};
    system().at(t.slot_).isSequence = true;
    return Sequence(t.slot_, t.gen_);
}

int killAll(const detail::RefBase& target, bool complete) {
    TweenSystem* s = running();
    if (!s) return 0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> hits;
    for (std::uint32_t i = 0; i < s->records_.size(); ++i) {
        if (s->tagged(s->records_[i], target)) hits.emplace_back(s->records_[i].serial, i);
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
    for (Record& r : records_) {
        if (!tagged(r, target)) continue;
        r.paused = paused;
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
