#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::anim {

// Default is what a clip does without a wrap of its own: it plays once.
enum class WrapMode : std::uint8_t { Once, Loop, PingPong, ClampForever, Default };

// One animated value: a target below the animated object, a property and its keys.
struct ClipCurve {
    std::string path;      // relative to the animated object; "" is the object itself
    std::string property;  // "active", "transform.localPosition.x", "Type.enabled", "Type.field"
    AnimationCurve curve;
    bool step = false;  // discrete: the value of the last key at or before the time
};

struct ClipEvent {
    float time = 0.0f;
    std::string method;
    MethodArg arg;
};

// Kind 4: a "clip/1" JSON document. Sampling writes every curve's value; missing targets are skipped silently.
class AnimationClip {
public:
    static constexpr std::string_view kFormat = "clip/1";

    // Null with the reason in `error` for malformed text, another format or a negative or non-finite length.
    static std::shared_ptr<AnimationClip> parse(std::string_view name, std::string_view json, std::string& error);

    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once)
        : name_(std::move(name)), length_(length), wrap_(wrap) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrap() const { return wrap_; }
    bool looping() const { return wrap_ == WrapMode::Loop || wrap_ == WrapMode::PingPong; }
    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<ClipEvent>& events() const { return events_; }
    void addCurve(ClipCurve curve) { curves_.push_back(std::move(curve)); }
    void addEvent(ClipEvent event) { events_.push_back(std::move(event)); }

    // Writes every curve at clip time `time` (already wrapped by the caller) onto `root`'s subtree.
    void sample(SceneObject& root, float time) const;
    // Calls the events whose time lies in (from, to] — or [from, to] when `inclusiveStart` — on every component
    // of `root`, in authored order. Playing backward, pass from > to.
    void fireEvents(SceneObject& root, float from, float to, bool inclusiveStart) const;

private:
    std::string name_;
    float length_ = 0.0f;
    WrapMode wrap_ = WrapMode::Once;
    std::vector<ClipCurve> curves_;
    std::vector<ClipEvent> events_;
};

}  // namespace engine::anim
