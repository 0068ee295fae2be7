/*
 * Turns a JSON clip document into keyframe curves and timed events, then applies them to a tree of
 * scene objects. Parsing checks the document and builds the whole clip, or returns null with the
 * reason in the error text. Sampling evaluates each curve at one time and writes the value to the
 * object at the curve's path, as its active state, a transform axis or a component field. Events
 * are sent separately, for the span of time the caller says has passed. Neither step consults the
 * wrap mode or the length, so the caller turns playing time into clip time first.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/assets/AssetKind.h"
#include "engine/codec/Json.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <limits>

namespace engine::anim {

namespace {

namespace AnimationClip_cpp {
bool finite(float v) { return std::isfinite(v); }
}  // namespace AnimationClip_cpp

// An empty name counts as "once", while an unknown one gives no value, which makes the parse fail
// instead of falling back to a default.
std::optional<WrapMode> wrapFromName(std::string_view s) {
    if (s == "once" || s.empty()) return WrapMode::Once;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingpong") return WrapMode::PingPong;
    if (s == "clampForever") return WrapMode::ClampForever;
    if (s == "default") return WrapMode::Default;
    return std::nullopt;
}

// The integer test stands before the general number test, which integers would pass too: 3 arrives
// as an int, 3.0 as a float. Null, arrays and objects give a default MethodArg.
MethodArg argFromJson(const codec::Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return static_cast<int>(j.get<std::int64_t>());
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    return {};
}

// Returns false with the error set at the first malformed key. A curve whose keys are missing or
// not an array is accepted and keeps its default, keyless curve.
bool readCurve(const codec::Json& c, ClipCurve& out, std::string& error) {
    if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
        error = "a curve without a property";
        return false;
    }
    out.property = c["property"].get<std::string>();
    if (auto p = c.find("path"); p != c.end() && p->is_string()) out.path = p->get<std::string>();
    if (auto i = c.find("interp"); i != c.end() && i->is_string()) out.step = i->get<std::string>() == "step";
    auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array()) return true;
    std::vector<Keyframe> frames;
    std::vector<bool> linear;
    for (const auto& k : *keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            error = "a key of " + out.property + " is not [t, v] or [t, v, in, out]";
            return false;
        }
        for (const auto& n : k) {
            if (!n.is_number()) {
                error = "a key of " + out.property + " holds a non-number";
                return false;
            }
        }
        Keyframe f(k[0].get<float>(), k[1].get<float>());
        if (k.size() == 4) {
            f.inTangent = k[2].get<float>();
            f.outTangent = k[3].get<float>();
        }
        // Infinite tangents mark a stepped key, which holds its value until the next one. They
        // replace tangents given in the file as well.
        if (out.step) f.inTangent = f.outTangent = std::numeric_limits<float>::infinity();
        frames.push_back(f);
        // Runs parallel to the frames, one flag a key. Stepped keys stay out, or the slope pass
        // below would overwrite their infinite tangents.
        linear.push_back(k.size() == 2 && !out.step);
    }
    // [t, v] keys are linear: each tangent is the slope of the segment on its side.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!linear[i]) continue;
        auto slope = [&](std::size_t a, std::size_t b) {
            // Two keys at the same time would divide by zero, so their slope is 0.
            const float dt = frames[b].time - frames[a].time;
            return dt > 0.0f ? (frames[b].value - frames[a].value) / dt : 0.0f;
        };
        // For the keys [0,0], [2,10], [3,10] the middle one gets an in tangent of 10/2 = 5 and an
        // out tangent of 0. The first key's in tangent and the last key's out tangent have no
        // segment and keep their defaults.
        if (i > 0) frames[i].inTangent = slope(i - 1, i);
        if (i + 1 < frames.size()) frames[i].outTangent = slope(i, i + 1);
    }
    out.curve = AnimationCurve(std::move(frames));
    return true;
}

// "transform.localPosition.x" → the component index 0..2 of one of the three local vectors.
bool writeTransform(Transform& t, std::string_view prop, float v) {
    // False means the name is not one of the transform's nine axes and nothing was written, so the
    // caller goes on to look for a component.
    constexpr std::string_view kPrefix = "transform.";
    if (prop.substr(0, kPrefix.size()) != kPrefix) return false;
    prop.remove_prefix(kPrefix.size());
    const auto dot = prop.rfind('.');
    // Exactly one character must follow the last dot: "localPosition.x" has its dot at 13 and a
    // size of 15.
    if (dot == std::string_view::npos || dot + 2 != prop.size()) return false;
    const char axis = prop.back();
    const int i = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
    if (i < 0) return false;
    const std::string_view which = prop.substr(0, dot);
    // Works on a copy of the current vector, so the other two axes keep their values and separate
    // x, y and z curves add up.
    auto set = [&](Vec3 vec) {
        (i == 0 ? vec.x : i == 1 ? vec.y : vec.z) = v;
        return vec;
    };
    if (which == "localPosition") {
        t.setLocalPosition(set(t.localPosition()));
    } else if (which == "localScale") {
        t.setLocalScale(set(t.localScale()));
    } else if (which == "localEulerAngles") {
        t.setLocalEulerAngles(set(t.localEulerAngles()));
    } else {
        return false;
    }
    return true;
}

namespace AnimationClip_cpp {
// Tries the object's active state, then its transform, then a component named before the first
// dot. A name that matches nothing is ignored without an error.
void write(SceneObject& target, const std::string& prop, float v) {
    if (prop == "active") {
        target.setActive(v > 0.5f);
        return;
    }
    if (writeTransform(target.transform(), prop, v)) return;
    const auto dot = prop.find('.');
    if (dot == std::string::npos) return;
    const std::string_view typeName = std::string_view(prop).substr(0, dot);
    const std::string_view field = std::string_view(prop).substr(dot + 1);
    const ComponentType* type = registry::findType(typeName);
    if (!type) return;
    Component* c = target.getComponent(*type);
    if (!c) return;
    // Goes through setEnabled, and so is handled before the lookup of plain fields, which are
    // written straight to memory.
    if (field == "enabled") {
        c->setEnabled(v > 0.5f);
        return;
    }
    // Looked up by the full "Type.field" name. The write below treats the address as a float, so
    // only float fields may be registered as animatable.
    if (const FieldInfo* info = fields::findAnimatable(prop)) {
        *static_cast<float*>(info->address(*c)) = v;
        // Widgets rebuild what depends on the field.
        if (c->componentType().findMethod("fieldsChanged")) invokeMethod(*c, "fieldsChanged");
    }
}
}  // namespace AnimationClip_cpp

// Registration is a side effect of initializing this constant, before any clip is loaded through
// its asset kind.
const bool kClipKindRegistered = assets::registerKind<AnimationClip>(
    assets::AssetKind::AnimationClip, [](std::string_view name, codec::ByteView bytes, std::string& error) {
        return AnimationClip::parse(name, codec::asText(bytes), error);
    });

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::parse(std::string_view name, std::string_view json, std::string& error) {
    (void)kClipKindRegistered;
    auto doc = codec::parseJson(json);
    if (!doc || !doc->is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    const codec::Json& d = *doc;
    if (auto f = d.find("format"); f == d.end() || !f->is_string() || f->get<std::string>() != kFormat) {
        error = "not a clip/1 document";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::string(name);
    // A name inside the document wins over the one passed in.
    if (auto n = d.find("name"); n != d.end() && n->is_string()) clip->name_ = n->get<std::string>();
    if (auto l = d.find("length"); l != d.end()) {
        if (!l->is_number() || !AnimationClip_cpp::finite(l->get<float>()) || l->get<float>() < 0.0f) {
            error = "the length is not a number of seconds";
            return nullptr;
        }
        clip->length_ = l->get<float>();
    }
    if (auto w = d.find("wrap"); w != d.end()) {
        // A wrap that is not a string ends up as no mode too, and is refused like an unknown name.
        auto mode = w->is_string() ? wrapFromName(w->get<std::string>()) : std::nullopt;
        if (!mode) {
            error = "unknown wrap mode";
            return nullptr;
        }
        clip->wrap_ = *mode;
    }
    if (auto cs = d.find("curves"); cs != d.end() && cs->is_array()) {
        for (const auto& c : *cs) {
            ClipCurve curve;
            // One bad curve rejects the whole clip; the error text was set by readCurve.
            if (!readCurve(c, curve, error)) return nullptr;
            clip->curves_.push_back(std::move(curve));
        }
    }
    if (auto es = d.find("events"); es != d.end() && es->is_array()) {
        for (const auto& e : *es) {
            if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("time") ||
                !e["time"].is_number()) {
                error = "an event without time or method";
                return nullptr;
            }
            ClipEvent ev;
            ev.time = e["time"].get<float>();
            ev.method = e["method"].get<std::string>();
            if (auto a = e.find("arg"); a != e.end()) ev.arg = argFromJson(*a);
            clip->events_.push_back(std::move(ev));
        }
    }
    return clip;
}

void AnimationClip::sample(SceneObject& root, float time) const {
    for (const ClipCurve& c : curves_) {
        // A path that leads to no object skips its curve only. Curves are written in file order,
        // so the later of two on the same property wins.
        Transform* t = root.transform().find(c.path);
        if (!t) continue;
        AnimationClip_cpp::write(t->object(), c.property, c.curve.evaluate(time));
    }
}

// The start is left out unless inclusiveStart is set, and the end is always included. Steps 0 to
// 0.5 and 0.5 to 1 thus fire an event at 0.5 once, in the first step; an event at 0 needs
// inclusiveStart. Playing backwards mirrors this. A span across a loop's end has to come as two
// calls, and events go out in file order, not sorted by time.
void AnimationClip::fireEvents(SceneObject& root, float from, float to, bool inclusiveStart) const {
    const bool forward = to >= from;
    for (const ClipEvent& e : events_) {
        const bool hit = forward ? ((inclusiveStart ? e.time >= from : e.time > from) && e.time <= to)
                                 : ((inclusiveStart ? e.time <= from : e.time < from) && e.time >= to);
        if (hit) root.sendMessage(e.method, e.arg);
    }
}

}  // namespace engine::anim
