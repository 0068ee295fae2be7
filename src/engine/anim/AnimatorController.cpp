/*
 * Turns controller JSON into parameters and layers, refusing a document with a reason as soon as
 * something required is missing or inconsistent. The parser is registered for its asset kind
 * during static initialisation, and each layer is checked while it is read, so transitions in a
 * parsed controller name states that exist. The override table is separate: it maps original clip
 * names to replacements and leaves the controller untouched.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/assets/AssetKind.h"
#include "engine/codec/Json.h"

namespace engine::anim {

namespace {

// A missing member and one of another type both give an empty string, so callers need only one
// test for required names.
std::string str(const codec::Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Matching is exact and case-sensitive; an unknown word makes parse() refuse the document.
std::optional<ParamType> paramType(std::string_view s) {
    if (s == "trigger") return ParamType::Trigger;
    if (s == "bool") return ParamType::Bool;
    if (s == "int") return ParamType::Int;
    if (s == "float") return ParamType::Float;
    return std::nullopt;
}

std::optional<ConditionMode> conditionMode(std::string_view s) {
    // An absent mode reads as empty and so means If, which lets a trigger condition give just its
    // parameter.
    if (s == "if" || s == "true" || s.empty()) return ConditionMode::If;
    if (s == "ifNot" || s == "false") return ConditionMode::IfNot;
    if (s == "greater") return ConditionMode::Greater;
    if (s == "less") return ConditionMode::Less;
    if (s == "equals") return ConditionMode::Equals;
    return std::nullopt;
}

// Booleans become 1 or 0, so a bool parameter may have true as its default. A value of any other
// non-numeric type gives the fallback.
float number(const codec::Json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    return it->is_number() ? it->get<float>() : fallback;
}

// States are read before the default and the transitions, because both are checked by looking
// names up in out.states.
bool readLayer(const codec::Json& l, ControllerLayer& out, std::string& error) {
    out.name = str(l, "name");
    out.defaultState = str(l, "default");
    if (auto ss = l.find("states"); ss != l.end() && ss->is_array()) {
        for (const auto& s : *ss) {
            if (!s.is_object() || str(s, "name").empty()) {
                error = "a state without a name";
                return false;
            }
            out.states.push_back({str(s, "name"), str(s, "clip"), number(s, "speed", 1.0f)});
        }
    }
    if (out.states.empty()) {
        error = "a layer without states";
        return false;
    }
    // The first authored state is the default when none is named.
    if (out.defaultState.empty()) out.defaultState = out.states.front().name;
    if (!out.state(out.defaultState)) {
        error = "default state " + out.defaultState + " is not a state of its layer";
        return false;
    }
    if (auto ts = l.find("transitions"); ts != l.end() && ts->is_array()) {
        for (const auto& t : *ts) {
            ControllerTransition tr;
            tr.from = str(t, "from");
            tr.to = str(t, "to");
            // The wildcard is accepted as a source without a lookup; the target must be a state of
            // this same layer.
            if (!out.state(tr.to) || (tr.from != "*" && !out.state(tr.from))) {
                error = "a transition between unknown states " + tr.from + " -> " + tr.to;
                return false;
            }
            // An exit time that isn't a number is ignored, leaving the transition without a time
            // requirement.
            if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) tr.exitTime = e->get<float>();
            if (auto cs = t.find("conditions"); cs != t.end() && cs->is_array()) {
                for (const auto& c : *cs) {
                    auto mode = conditionMode(str(c, "mode"));
                    if (!c.is_object() || !mode || str(c, "parameter").empty()) {
                        error = "a malformed transition condition";
                        return false;
                    }
                    // A missing threshold is 0; only Greater, Less and Equals compare against it.
                    tr.conditions.push_back({str(c, "parameter"), *mode, number(c, "threshold", 0.0f)});
                }
            }
            out.transitions.push_back(std::move(tr));
        }
    }
    return true;
}

const bool kControllerKindRegistered = assets::registerKind<AnimatorController>(
    assets::AssetKind::AnimatorController, [](std::string_view name, codec::ByteView bytes, std::string& error) {
        return AnimatorController::parse(name, codec::asText(bytes), error);
    });

}  // namespace

// Returns the first state of that name, so a later duplicate can't be reached. The pointer leads
// into the states vector and stays valid only while that vector is unchanged; Animator keeps such
// pointers in its layers.
const ControllerState* ControllerLayer::state(std::string_view stateName) const {
    for (const ControllerState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view name, std::string_view json,
                                                              std::string& error) {
    (void)kControllerKindRegistered;
    auto doc = codec::parseJson(json);
    if (!doc || !doc->is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    const codec::Json& d = *doc;
    if (str(d, "format") != kFormat) {
        error = "not a controller/1 document";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::string(name);
    if (auto ps = d.find("parameters"); ps != d.end() && ps->is_array()) {
        for (const auto& p : *ps) {
            // The object test comes first, so an entry that isn't an object ends up with no type
            // and is refused below.
            auto type = p.is_object() ? paramType(str(p, "type")) : std::nullopt;
            if (!type || str(p, "name").empty()) {
                error = "a malformed parameter";
                return nullptr;
            }
            c->parameters_.push_back({str(p, "name"), *type, number(p, "default", 0.0f)});
        }
    }
    // A missing or non-array "layers" isn't refused here; it leaves the list empty and fails the
    // check after the loop.
    if (auto ls = d.find("layers"); ls != d.end() && ls->is_array()) {
        for (const auto& l : *ls) {
            ControllerLayer layer;
            if (!l.is_object() || !readLayer(l, layer, error)) {
                // readLayer() gives its own reason; the general one covers an entry that isn't an
                // object.
                if (error.empty()) error = "a malformed layer";
                return nullptr;
            }
            c->layers_.push_back(std::move(layer));
        }
    }
    if (c->layers_.empty()) {
        error = "a controller without layers";
        return nullptr;
    }
    return c;
}

// Replaces an earlier override of the same name. An Animator looks clips up when it enters a
// state, so a layer keeps the clip it is playing until its next entry.
void OverrideController::set(const std::string& originalClipName, AssetRef<AnimationClip> clip) {
    if (!clip) {
        overrides_.erase(originalClipName);
        return;
    }
    overrides_[originalClipName] = std::move(clip);
}

// A null result tells Animator::bind() to fall back to the original clip name.
AssetRef<AnimationClip> OverrideController::get(const std::string& originalClipName) const {
    auto it = overrides_.find(originalClipName);
    return it != overrides_.end() ? it->second : AssetRef<AnimationClip>();
}

}  // namespace engine::anim
