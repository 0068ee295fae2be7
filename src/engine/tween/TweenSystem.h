#pragma once

#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class FrameClock;
}

namespace engine::tween {

// The library's state in the running engine: a pool of tween records and the tween phase of the frame.
//
// Records are pooled: an ended record goes back to the pool at the end of the next tween phase and is reused by a
// later tween, so that a steady number of running tweens steps without touching the heap. Records live in
// fixed-size chunks, so that a callback creating tweens never moves the record being stepped, and the fields a
// step reads come first in each record.
class TweenSystem {
public:
    explicit TweenSystem(const FrameClock& clock) : clock_(clock) {}
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween phase: every tween not inside a sequence steps once, in creation order. Tweens created during the
    // phase take their first step in the next frame's phase. An exception escaping a tween's getter, setter or
    // callback is logged and ends that tween.
    void run();
    // Drops every tween without callbacks (the engine's end).
    void clear();

    // Tweens not yet ended, sequences and the tweens inside them included.
    int activeCount() const;
    // Records held, ended ones waiting for reuse included (for the benchmark's pool check).
    std::size_t poolSize() const { return count_; }

private:
    friend class Tween;
    friend class Sequence;
    friend Tween toValues(Getter, Setter, const Value&, float, int);
    friend Sequence sequence();
    friend int killAll(const detail::RefBase&, bool);
    friend int pauseAll(const detail::RefBase&);
    friend int playAll(const detail::RefBase&);

    enum class State : std::uint8_t { Free, Active, Ended };
    static constexpr std::uint32_t kChunk = 256;

    // Times are whole microseconds, like the engine's clocks, so that summed frame deltas meet a duration
    // exactly.
    struct Item {
        std::uint32_t slot = 0;
        std::uint32_t gen = 0;
        std::int64_t start = 0;
    };

    // What every step reads, kept small and together so that thousands of running tweens stay in the cache.
    struct Record {
        std::int64_t elapsed = 0;
        std::int64_t delay = 0;
        std::int64_t duration = 0;
        float invDuration = 0.0f;  // 1 / duration, in microseconds
        std::uint32_t gen = 0;
        State state = State::Free;
        bool paused = false;
        bool unscaled = false;
        bool started = false;   // the run-start value has been taken
        bool hasStart = false;  // given by from() or read at the call
        bool inSequence = false;
        bool isSequence = false;
        bool hasTarget = false;
        bool hasHolder = false;
        bool useCurve = false;
        bool hasUpdate = false;
        std::uint8_t channels = 1;
        Ease ease = kDefaultEase;
        int flashes = kDefaultFlashes;
        std::uint32_t targetSlot = 0;
        std::uint32_t targetGen = 0;
        Value start;
        Value end;
    };
    // The rest of a tween, beside its record under the same slot.
    struct Cold {
        std::uint64_t serial = 0;  // creation order
        Getter get;
        Callback onUpdate;
        Callback onComplete;
        AnimationCurve curve;
        std::weak_ptr<const void> holder;
        // Sequences: the tweens on the time line, in the order they were added, and where the next append goes.
        std::vector<Item> items;
        std::int64_t cursor = 0;
        std::int64_t lastStart = 0;
    };
    struct Chunk {
        Record records[kChunk];
        Setter setters[kChunk];
        Cold cold[kChunk];
    };

    // The record a handle names while it is not yet back in the pool; null otherwise.
    Record* find(std::uint32_t slot, std::uint32_t gen);
    const Record* find(std::uint32_t slot, std::uint32_t gen) const;
    std::uint32_t acquire();
    Record& at(std::uint32_t slot) { return chunks_[slot / kChunk]->records[slot % kChunk]; }
    const Record& at(std::uint32_t slot) const { return chunks_[slot / kChunk]->records[slot % kChunk]; }
    Setter& setter(std::uint32_t slot) { return chunks_[slot / kChunk]->setters[slot % kChunk]; }
    Cold& cold(std::uint32_t slot) { return chunks_[slot / kChunk]->cold[slot % kChunk]; }
    const Cold& cold(std::uint32_t slot) const { return chunks_[slot / kChunk]->cold[slot % kChunk]; }
    void setDuration(Record& r, std::int64_t micros);

    // One step of `delta` (≥ 0) microseconds (a sequence steps its tweens).
    void advance(std::uint32_t slot, std::int64_t delta);
    // Writes the value at the record's elapsed time, completing it at the end.
    void applyValue(std::uint32_t slot);
    void stepSequence(std::uint32_t slot);
    std::int64_t sequenceLength(std::uint32_t slot) const;
    // The time a tween takes on a sequence's time line: its delay and duration.
    std::int64_t span(std::uint32_t slot) const;
    // Puts a tween on a sequence's time line at `start`.
    void place(std::uint32_t seqSlot, std::uint32_t seqGen, const Tween& t, std::int64_t start, bool moveCursor);
    bool targetDead(std::uint32_t slot) const;
    // Ends with the end value, onUpdate and onComplete.
    void finish(std::uint32_t slot);
    void completeNow(std::uint32_t slot);
    void killNow(std::uint32_t slot);
    void end(std::uint32_t slot);
    void gotoFraction(std::uint32_t slot, float p);
    // Seconds as whole microseconds; negative and non-finite times are 0.
    static std::int64_t micros(float seconds);
    static bool tagged(const Record& r, const detail::RefBase& target);
    int setPausedAll(const detail::RefBase& target, bool paused);

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t count_ = 0;   // records made so far
    bool listChanged_ = false;  // a record ended or went into a sequence since the last phase
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // records stepped by the phase, in creation order
    std::vector<std::uint32_t> ended_;  // ended since the last phase, to go back to the pool
    std::uint64_t nextSerial_ = 1;
};

// The running engine's tween library, made and dropped with the engine; system() throws engine::Error when there
// is none.
void startSystem(const FrameClock& clock);
void stopSystem();
bool hasSystem();
TweenSystem& system();

}  // namespace engine::tween
