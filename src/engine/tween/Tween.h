#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine::tween {

class TweenSystem;
class Sequence;
struct Value;

// The callables a tween keeps. They hold their captures inside the tween's record (a weak reference and a few
// values fit), so that starting a tween costs no heap allocation; a larger capture goes to the heap.
using Callback = InplaceFunction<void(), 48>;
using Getter = InplaceFunction<Value(), 48>;
// A setter holds the most: a label's number run keeps its text's prefix, suffix and storage.
using Setter = InplaceFunction<void(const Value&), 112>;

// Up to four channels: a float uses x, a Vec2 x and y, a Vec3 x, y and z, a colour all four (r, g, b, a).
struct Value {
    float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

template <class T>
concept Tweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <Tweenable T>
Value toValue(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return {{v, 0.0f, 0.0f, 0.0f}};
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {{v.x, v.y, 0.0f, 0.0f}};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {{v.x, v.y, v.z, 0.0f}};
    } else {
        return {{v.r, v.g, v.b, v.a}};
    }
}

template <Tweenable T>
T fromValue(const Value& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.c[0];
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {v.c[0], v.c[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {v.c[0], v.c[1], v.c[2]};
    } else {
        return {v.c[0], v.c[1], v.c[2], v.c[3]};
    }
}

// The handle of a tween (or a sequence). It is a small value: copies name the same tween, and a handle whose
// tween has ended (or that never named one) answers "not active" and ignores every call.
//
// The settings chain: `tween::to(get, set, end, 1.0f).delay(0.5f).ease(Ease::Linear).onComplete(done)`. They take
// effect when the tween next steps, so they are set right after creation.
class Tween {
public:
    Tween() = default;

    // The start value. By default it is read when the tween starts running, after its delay; from() gives it, and
    // startAtCall() reads it now.
    Tween& from(float v) { return fromValue(toValue(v)); }
    Tween& from(const Vec2& v) { return fromValue(toValue(v)); }
    Tween& from(const Vec3& v) { return fromValue(toValue(v)); }
    Tween& from(const Color& v) { return fromValue(toValue(v)); }
    Tween& startAtCall();
    Tween& delay(float seconds);
    // A number as the data writes it (see easeFromNumber), an ease, or a curve over [0, 1] in place of the ease.
    Tween& ease(int number);
    Tween& ease(Ease ease);
    Tween& ease(AnimationCurve curve);
    Tween& flashes(int halfWaves);
    // Runs after each write of the value.
    Tween& onUpdate(Callback f);
    // Runs once when the end is reached (or on complete()); never after kill().
    Tween& onComplete(Callback f);
    // On real (unscaled) time instead of the game's scaled time.
    Tween& unscaled(bool on = true);
    // Tags the tween with an object or component: killAll/pauseAll/playAll find it by that, and it ends silently
    // (no callbacks) at its next step once the target has died.
    template <class T>
    Tween& target(const Ref<T>& ref) {
        return targetRef(ref);
    }
    Tween& target(const Object& object) { return targetRef(Ref<Object>(const_cast<Object*>(&object))); }
    // Ends silently at its next step once `holder` has expired (for targets that are not scene objects, such as
    // materials).
    Tween& holder(std::weak_ptr<const void> holder);

    // Stops without completing: no callback. With complete = true it jumps to the end and completes instead.
    void kill(bool complete = false);
    // Writes the end value, runs onUpdate and onComplete, and ends.
    void complete();
    void pause();
    // Resumes a paused tween.
    void play();
    // Active and not paused.
    bool isPlaying() const;
    // Not yet ended (completed or killed).
    bool isActive() const;
    bool isPaused() const;
    // Progress in [0, 1], the delay excluded; 1 for an ended tween.
    float elapsedFraction() const;
    // Moves to progress p (clamped to [0, 1]) and writes that value at once; 1 completes.
    void gotoFraction(float p);
    float duration() const;

    bool operator==(const Tween& other) const { return slot_ == other.slot_ && gen_ == other.gen_; }

protected:
    friend class TweenSystem;
    friend Tween toValues(Getter, Setter, const Value&, float, int);
    friend Sequence sequence();
    Tween(std::uint32_t slot, std::uint32_t gen) : slot_(slot), gen_(gen) {}
    Tween& fromValue(const Value& v);
    Tween& targetRef(const detail::RefBase& ref);

    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;  // 0: no tween
};

// Tweens played one after another or side by side, itself a tween handle. The tweens given to it leave the
// library's own stepping: the sequence steps them, on its own clock, each from its place on the sequence's
// time line (its delay counts inside that place). It completes when its time line has run out.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the time line so far.
    Sequence& append(Tween t);
    // At the start of the last tween appended (or joined), side by side with it.
    Sequence& join(Tween t);
    Sequence& insert(float atSeconds, Tween t);
    Sequence& appendInterval(float seconds);

private:
    friend class TweenSystem;
    friend Sequence sequence();
    Sequence(std::uint32_t slot, std::uint32_t gen) : Tween(slot, gen) {}
};

// A tween of a value from its start to `end` over `seconds`, through a getter and a setter. The getter is called
// for the start value (unless from() gives it), the setter after each step, with the exact end value last.
Tween toValues(Getter getter, Setter setter, const Value& end, float seconds, int channels);

template <Tweenable T, class Get, class Set>
Tween to(Get getter, Set setter, const T& end, float seconds) {
    return toValues([g = std::move(getter)]() -> Value { return toValue<T>(g()); },
                    [s = std::move(setter)](const Value& v) { s(fromValue<T>(v)); }, toValue(end), seconds,
                    std::is_same_v<T, float>  ? 1
                    : std::is_same_v<T, Vec2> ? 2
                    : std::is_same_v<T, Vec3> ? 3
                                              : 4);
}

// An empty sequence, to be filled right away.
Sequence sequence();

// Every tween tagged with that target (an object or a component), in creation order; returns how many.
int killAll(const detail::RefBase& target, bool complete = false);
int pauseAll(const detail::RefBase& target);
int playAll(const detail::RefBase& target);
inline int killAll(const Object& target, bool complete = false) {
    return killAll(Ref<Object>(const_cast<Object*>(&target)), complete);
}
inline int pauseAll(const Object& target) { return pauseAll(Ref<Object>(const_cast<Object*>(&target))); }
inline int playAll(const Object& target) { return playAll(Ref<Object>(const_cast<Object*>(&target))); }

// Tweens not yet ended, sequences and the tweens inside them included.
int activeCount();

}  // namespace engine::tween
