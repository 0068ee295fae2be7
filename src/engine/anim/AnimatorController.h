#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetRef.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::anim {

enum class ParamType : std::uint8_t { Trigger, Bool, Int, Float };

struct ControllerParam {
    std::string name;
    ParamType type = ParamType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers as 0 or 1
};

struct ControllerState {
    std::string name;
    std::string clip;  // clip resource name; empty for a state without motion
    float speed = 1.0f;
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct ControllerTransition {
    std::string from;  // "*" for any state
    std::string to;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;  // normalised
};

struct ControllerLayer {
    std::string name;
    std::string defaultState;
    std::vector<ControllerState> states;
    std::vector<ControllerTransition> transitions;

    const ControllerState* state(std::string_view stateName) const;
};

// Kind 5: a "controller/1" JSON document: parameters and layers of states with hard-cut transitions.
class AnimatorController {
public:
    static constexpr std::string_view kFormat = "controller/1";

    // Null with the reason in `error` for malformed text, another format, no layer, a layer whose default state
    // is not one of its states, or a transition to an unknown state.
    static std::shared_ptr<AnimatorController> parse(std::string_view name, std::string_view json, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<ControllerParam>& parameters() const { return parameters_; }
    const std::vector<ControllerLayer>& layers() const { return layers_; }
    const ControllerLayer* layer(int index) const {
        return index >= 0 && index < static_cast<int>(layers_.size()) ? &layers_[static_cast<std::size_t>(index)]
                                                                      : nullptr;
    }

    // For code-built controllers (tests, tools).
    void setName(std::string n) { name_ = std::move(n); }
    void addParameter(ControllerParam p) { parameters_.push_back(std::move(p)); }
    void addLayer(ControllerLayer l) { layers_.push_back(std::move(l)); }

private:
    std::string name_;
    std::vector<ControllerParam> parameters_;
    std::vector<ControllerLayer> layers_;
};

// A controller whose clips are swapped by original clip name; the base stays shared and unchanged.
class OverrideController {
public:
    explicit OverrideController(AssetRef<AnimatorController> base) : base_(std::move(base)) {}

    const AssetRef<AnimatorController>& base() const { return base_; }
    // A null clip removes the override of that name.
    void set(const std::string& originalClipName, AssetRef<AnimationClip> clip);
    // The override of that clip name; null when there is none.
    AssetRef<AnimationClip> get(const std::string& originalClipName) const;
    std::size_t count() const { return overrides_.size(); }

private:
    AssetRef<AnimatorController> base_;
    std::unordered_map<std::string, AssetRef<AnimationClip>> overrides_;
};

}  // namespace engine::anim
