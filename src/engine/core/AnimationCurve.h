#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A curve through keys, cubic Hermite between neighbouring keys and flat outside them: before the first key it
// is the first value, after the last key the last value. No key gives 0, one key gives its value. An infinite
// tangent on either side of a segment holds the segment's start value (a step).
//
// Keys are kept sorted by time. Two keys may share a time (a jump): at that time the later key applies.
// Keys at a NaN or infinite time are refused (dropped by the constructors, -1 from addKey and moveKey).
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Zero slope at both ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;

    // Inserts after any keys with the same time and returns the new key's index.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe(time, value)); }
    // Replaces the key at `index` and re-sorts; returns the key's new index, or -1 (and no change) when refused.
    int moveKey(int index, const Keyframe& key);
    // False for a bad index.
    bool removeKey(int index);
    void clear() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
