#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

// What currentState() reports of a layer.
struct StateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool isName(std::string_view n) const { return !name.empty() && name == n; }
};

// Plays a controller's states on its object: one state per layer, hard cuts, clip events. Authored fields:
// "controller" (asset), "speed". It advances in the animation phase of the frame, after the routines and before
// the late updates, so a trigger set in an update or a routine step acts in the same frame and a late update sees
// the advanced pose.
class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component)

public:
    Animator() = default;
    Animator(const Animator& other);

    // Assigning a controller, or an override table, resets every layer to its default state at time 0.
    void setController(AssetRef<AnimatorController> controller);
    void setOverride(std::shared_ptr<OverrideController> table);
    // The controller in use: the override table's base when one is set.
    const AssetRef<AnimatorController>& controller() const;
    const std::shared_ptr<OverrideController>& overrideTable() const { return override_; }

    // Enters the state at once; an unknown state or layer changes nothing (a warning).
    void play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    StateInfo currentState(int layer = 0) const;
    // The clip bound to the current state of the layer (null for none).
    AssetRef<AnimationClip> currentClip(int layer = 0) const;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;

    float speed = 1.0f;

    // One step of `delta` seconds: time, pose, events, then transitions. The animation phase calls it with the
    // scaled delta.
    void advance(float delta);

protected:
    // Joins the animation phase.
    void awake() override;

private:
    struct Layer {
        const ControllerState* state = nullptr;
        AssetRef<AnimationClip> clip;
        float time = 0.0f;  // normalised
        bool fresh = true;  // events at the start time still due
    };
    struct Param {
        std::string name;
        ParamType type = ParamType::Trigger;
        float value = 0.0f;
    };

    void reset();
    void enter(std::size_t layer, const ControllerState* state, float normalizedTime);
    AssetRef<AnimationClip> bind(const std::string& clipName) const;
    Param* param(std::string_view name);
    const Param* param(std::string_view name) const;
    bool matches(const ControllerTransition& t, const Layer& l) const;
    void poseAndEvents(Layer& l, float before);

    AssetRef<AnimatorController> controller_;
    std::shared_ptr<OverrideController> override_;
    std::vector<Layer> layers_;
    std::vector<Param> params_;
    bool bound_ = false;  // layers_ built for the current controller
};

}  // namespace engine::anim
