/*
 * Keeps keyframes sorted by time and interpolates between them. The factories and the list
 * constructor pass through the vector constructor, which filters and sorts; addKey, moveKey and
 * removeKey preserve that order. evaluate depends on it to binary-search the segment it blends.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
// A key at a NaN or infinite time would break the ordering that evaluation searches.
bool badTime(const Keyframe& k) { return !std::isfinite(k.time); }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::erase_if(keys_, badTime);
    // Stable, so keys sharing a time stay in the order given, as with addKey.
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; with slope 0 the keys form a jump.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (std::isnan(time) || time < first.time) return first.value;
    if (time >= last.time) return last.value;

    // The segment [k0, k1) holding `time`: k1 is the first key strictly after it, so k1.time > k0.time.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // Must precede the blend: at s = 0 the tangent weights are 0, and 0 times infinity is NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. For
    // easeInOut(0, 0, 2, 10) at 0.5: dt = 2, s = 0.25, h01 = 0.15625, result 1.5625.
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::addKey(const Keyframe& key) {
    if (badTime(key)) return -1;
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, earlier);
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::moveKey(int index, const Keyframe& key) {
    // The time is tested before removal, so a refused key leaves the old one in place.
    if (badTime(key) || !removeKey(index)) return -1;
    return addKey(key);
}

bool AnimationCurve::removeKey(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

}  // namespace engine
