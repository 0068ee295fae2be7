/*
 * Steps each layer of a controller through its current state: it moves the normalised time,
 * samples the clip, fires the events passed and then tries the transitions. Layers and parameters
 * are built from the controller on first use or when one is assigned, and all layers share the one
 * parameter list. Entering a state binds its clip, and a single pose-and-events routine serves
 * normal steps, fresh entries and direct play requests.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationPhase.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

ENGINE_FIELDS(Animator, controller_, speed)

Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), controller_(other.controller_), override_(other.override_) {}

// Drops any override table, so clip names go straight to the asset lookup again.
void Animator::setController(AssetRef<AnimatorController> controller) {
    controller_ = std::move(controller);
    override_.reset();
    reset();
}

// A null table also leaves the animator without a controller, not with the previous one.
void Animator::setOverride(std::shared_ptr<OverrideController> table) {
    override_ = std::move(table);
    controller_ = override_ ? override_->base() : AssetRef<AnimatorController>();
    reset();
}

const AssetRef<AnimatorController>& Animator::controller() const { return controller_; }

// Rebuilds the runtime state from the controller. Parameter values set earlier are lost and return
// to the controller's defaults.
void Animator::reset() {
    layers_.clear();
    params_.clear();
    // Set before the null check, so an animator without a controller doesn't rebuild on every call
    // that tests the flag.
    bound_ = true;
    const AnimatorController* c = controller_.get();
    if (!c) return;
    for (const ControllerParam& p : c->parameters()) params_.push_back({p.name, p.type, p.defaultValue});
    // All layers must exist before the loop, because enter() indexes into layers_.
    layers_.resize(c->layers().size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const ControllerLayer& l = c->layers()[i];
        enter(i, l.state(l.defaultState), 0.0f);
    }
}

// An override for the name wins; without one the name is resolved as an animation clip asset. An
// empty name means a state without motion.
AssetRef<AnimationClip> Animator::bind(const std::string& clipName) const {
    if (clipName.empty()) return {};
    if (override_) {
        if (auto o = override_->get(clipName)) return o;
    }
    return assets::resolve(clipName, assets::AssetKind::AnimationClip).as<AnimationClip>();
}

// Switches state and binds its clip but writes no pose; callers that need one at once follow with
// poseAndEvents(). The fresh flag lets events lying exactly at the start time fire once.
void Animator::enter(std::size_t layer, const ControllerState* state, float normalizedTime) {
    Layer& l = layers_[layer];
    l.state = state;
    l.clip = state ? bind(state->clip) : AssetRef<AnimationClip>();
    l.time = normalizedTime;
    l.fresh = true;
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    if (!bound_) reset();
    const AnimatorController* c = controller_.get();
    const ControllerLayer* cl = c ? c->layer(layer) : nullptr;
    const ControllerState* s = cl ? cl->state(stateName) : nullptr;
    if (!s) {
        logf(LogLevel::Warning, typeName(), "no state {} in layer {}", stateName, layer);
        return;
    }
    // The cast is sound because a state was found, which means layer() accepted the index as
    // non-negative and in range.
    enter(static_cast<std::size_t>(layer), s, normalizedTime);
    // With the previous and current time equal, only events exactly at the start time can fire.
    // When not attached, the pose waits for a later advance().
    if (attached()) poseAndEvents(layers_[static_cast<std::size_t>(layer)], normalizedTime);
}

// Until the layers are built, or for a layer out of range, this gives the default StateInfo, whose
// empty name matches nothing in isName().
StateInfo Animator::currentState(int layer) const {
    StateInfo info;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (!l.state) return info;
    info.name = l.state->name;
    info.normalizedTime = l.time;
    info.length = l.clip ? l.clip->length() : 0.0f;
    info.speed = l.state->speed;
    return info;
}

AssetRef<AnimationClip> Animator::currentClip(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return layers_[static_cast<std::size_t>(layer)].clip;
}

Animator::Param* Animator::param(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::param(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::setTrigger(std::string_view name) {
    if (!bound_) reset();
    if (Param* p = param(name)) p->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
    if (Param* p = param(name)) p->value = 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
    if (!bound_) reset();
    if (Param* p = param(name)) p->value = value ? 1.0f : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
    if (!bound_) reset();
    // Every parameter type is stored as a float, so whole numbers are exact only up to 16777216 in
    // magnitude.
    if (Param* p = param(name)) p->value = static_cast<float>(value);
}
void Animator::setFloat(std::string_view name, float value) {
    if (!bound_) reset();
    if (Param* p = param(name)) p->value = value;
}
bool Animator::getBool(std::string_view name) const {
    const Param* p = param(name);
    return p && p->value != 0.0f;
}
float Animator::getFloat(std::string_view name) const {
    const Param* p = param(name);
    return p ? p->value : 0.0f;
}

// A transition is taken only if its source, its exit time and all of its conditions hold.
bool Animator::matches(const ControllerTransition& t, const Layer& l) const {
    if (t.from != "*" && (!l.state || t.from != l.state->name)) return false;
    // Without this, an unconditional wildcard transition would re-enter its own target again and
    // again.
    if (t.from == "*" && l.state && l.state->name == t.to && t.conditions.empty()) return false;
    // Time keeps growing across loops, so an exit time of 1.5 on a looping clip means halfway
    // through the second pass.
    if (t.exitTime && l.time < *t.exitTime) return false;
    for (const TransitionCondition& c : t.conditions) {
        const Param* p = param(c.parameter);
        if (!p) return false;
        switch (c.mode) {
            case ConditionMode::If:
                if (p->value == 0.0f) return false;
                break;
            case ConditionMode::IfNot:
                if (p->value != 0.0f) return false;
                break;
            case ConditionMode::Greater:
                if (!(p->value > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(p->value < c.threshold)) return false;
                break;
            case ConditionMode::Equals:
                if (p->value != c.threshold) return false;
                break;
        }
    }
    return true;
}

void Animator::poseAndEvents(Layer& l, float before) {
    const AnimationClip* clip = l.clip.get();
    if (!clip) return;
    const float len = clip->length();
    // Looping clips repeat from the fractional part (a ping-pong clip runs back on every odd pass); the others
    // hold their last pose past 1.
    auto clipTime = [&](float nt) {
        if (!clip->looping()) return std::clamp(nt, 0.0f, 1.0f) * len;
        const float pass = std::floor(nt);
        const float u = nt - pass;
        // For a 2 second ping-pong clip at 1.25, the pass is 1 and the fraction 0.25; the pass is
        // odd, so the clip time is 0.75 * 2 = 1.5 seconds.
        const bool back = clip->wrap() == WrapMode::PingPong && std::fmod(pass, 2.0f) == 1.0f;
        return (back ? 1.0f - u : u) * len;
    };
    clip->sample(object(), clipTime(l.time));
    // Events: whole loops passed fire each event once per loop.
    if (clip->events().empty()) return;
    const bool inclusive = std::exchange(l.fresh, false);
    // Clips that don't loop, and time running backward, need one range only; fireEvents() handles
    // from > to.
    if (!clip->looping() || l.time < before) {
        clip->fireEvents(object(), clipTime(before), clipTime(l.time), inclusive);
        return;
    }
    const float startLoop = std::floor(before);
    const float endLoop = std::floor(l.time);
    if (startLoop == endLoop) {
        clip->fireEvents(object(), clipTime(before), clipTime(l.time), inclusive);
        return;
    }
    // Several loops may end within one step. For a Loop clip of 2 seconds going from 0.5 to 2.25,
    // this fires (1, 2], then one full pass [0, 2], then [0, 0.5]. Later passes include their
    // start, since an event at 0 is due again in each.
    clip->fireEvents(object(), clipTime(before), len, inclusive);
    const float full = std::min(endLoop - startLoop - 1.0f, 8.0f);  // a bound, whatever the delta
    for (float i = 0.0f; i < full; i += 1.0f) clip->fireEvents(object(), 0.0f, len, true);
    clip->fireEvents(object(), 0.0f, clipTime(l.time), true);
}

void Animator::advance(float delta) {
    if (!bound_) reset();
    if (!attached()) return;
    const AnimatorController* c = controller_.get();
    if (!c) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (!l.state) continue;
        const float before = l.time;
        const float len = l.clip ? l.clip->length() : 0.0f;
        const float rate = speed * l.state->speed;
        if (len <= 0.0f) {
            // With no length to divide by, the state counts as finished at once when running
            // forward, so exit times up to 1 are met.
            l.time = rate >= 0.0f ? 1.0f : 0.0f;
        } else {
            // Delta is in seconds and time in clip lengths: 0.1 s at rate 1 on a 4 s clip adds
            // 0.025. Playing backward stops at 0.
            l.time = std::max(0.0f, l.time + delta * rate / len);
        }
        poseAndEvents(l, before);
        const ControllerLayer* cl = c->layer(static_cast<int>(i));
        if (!cl) continue;
        // Transitions are tried in authored order and the first match wins, with at most one per
        // layer in a step.
        for (const ControllerTransition& t : cl->transitions) {
            if (!matches(t, l)) continue;
            for (const TransitionCondition& cond : t.conditions) {
                Param* p = param(cond.parameter);
                // Only triggers named by the transition taken are consumed. Parameters are shared,
                // so later layers in this same step no longer see them.
                if (p && p->type == ParamType::Trigger) p->value = 0.0f;
            }
            enter(i, cl->state(t.to), 0.0f);
            // Poses the new state in the same step, so the old state's pose isn't what the late
            // updates see.
            poseAndEvents(l, 0.0f);
            break;
        }
    }
}

void Animator::awake() {
    // The cast holds because the function is registered together with this very Animator.
    animationPhase().add(*this, [](Component& c, float delta) { static_cast<Animator&>(c).advance(delta); });
}

}  // namespace engine::anim
