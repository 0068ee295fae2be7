/*
 * Assembles a layout document as a JSON tree through chained setters. A LayoutComponent holds one
 * JSON object plus companions; add() puts that JSON, then the companions', into a LayoutObject,
 * and child() takes whole objects. Both take their argument by value, so later changes to the
 * caller's copy do not reach the parent. json() walks the tree, and Layout wraps the root with a
 * format name. Setters overwrite a key, except refs() and delegate(), which append.
 */
#include "engine/testkit/LayoutBuilder.h"

#include "engine/assets/Prefab.h"
#include "engine/text/Utf.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::testkit {

namespace {

codec::Json floats(std::initializer_list<float> values) {
    codec::Json a = codec::Json::array();
    for (float v : values) a.push_back(codec::jsonFloat(v));
    return a;
}

// Channels outside 0 to 1 are clamped, and NaN becomes 0 because fmax returns its other operand.
// 0.5 gives 127.5, which rounds to 128.
int byte(float channel) { return static_cast<int>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f)); }

}  // namespace

LayoutComponent::LayoutComponent(std::string type) { json_["type"] = std::move(type); }

LayoutComponent& LayoutComponent::set(const std::string& key, codec::Json value) {
    json_[key] = std::move(value);
    return *this;
}

LayoutComponent& LayoutComponent::vec(const std::string& key, const Vec2& v) { return set(key, floats({v.x, v.y})); }
LayoutComponent& LayoutComponent::vec(const std::string& key, const Vec3& v) {
    return set(key, floats({v.x, v.y, v.z}));
}
LayoutComponent& LayoutComponent::vec(const std::string& key, const Vec4& v) {
    return set(key, floats({v.x, v.y, v.z, v.w}));
}

LayoutComponent& LayoutComponent::color(const std::string& key, const Color& c) {
    // Eight hex digits in r, g, b, a order: (1, 0.5, 0, 1) becomes FF8000FF.
    return set(key, fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}

LayoutComponent& LayoutComponent::curve(const std::string& key, const AnimationCurve& curve) {
    codec::Json keys = codec::Json::array();
    // Position alone tells the four numbers of a key apart, so their order is part of the format.
    for (const Keyframe& k : curve.keys()) keys.push_back(floats({k.time, k.value, k.inTangent, k.outTangent}));
    return set(key, std::move(keys));
}

namespace {
codec::Json refJson(std::string path, std::string component) {
    codec::Json r = {{"ref", std::move(path)}};
    if (!component.empty()) r["component"] = std::move(component);
    return r;
}
}  // namespace

LayoutComponent& LayoutComponent::ref(const std::string& key, std::string path, std::string component) {
    return set(key, refJson(std::move(path), std::move(component)));
}

LayoutComponent& LayoutComponent::refs(const std::string& key, std::string path, std::string component) {
    // A key that is missing or holds something else becomes a new array first, so refs() after
    // ref() on the same key drops the single reference.
    if (!json_.contains(key) || !json_[key].is_array()) json_[key] = codec::Json::array();
    json_[key].push_back(refJson(std::move(path), std::move(component)));
    return *this;
}

LayoutComponent& LayoutComponent::asset(const std::string& key, std::string name, std::string kind) {
    codec::Json a = {{"asset", std::move(name)}};
    if (!kind.empty()) a["kind"] = std::move(kind);
    return set(key, std::move(a));
}

LayoutComponent& LayoutComponent::delegate(const std::string& key, std::string target, std::string method,
                                           codec::Json arg) {
    if (!json_.contains(key) || !json_[key].is_array()) json_[key] = codec::Json::array();
    codec::Json d = {{"target", std::move(target)}, {"method", std::move(method)}};
    // A null arg leaves the key out, so a JSON null cannot be passed as an argument this way.
    if (!arg.is_null()) d["arg"] = std::move(arg);
    json_[key].push_back(std::move(d));
    return *this;
}

LayoutObject& LayoutObject::active(bool on) { return extra("active", on); }
// Both overloads write the same key, so the later call wins, whether number or name.
LayoutObject& LayoutObject::layer(int layer) { return extra("layer", layer); }
LayoutObject& LayoutObject::layer(std::string name) { return extra("layer", std::move(name)); }
LayoutObject& LayoutObject::pos(const Vec3& p) { return extra("pos", floats({p.x, p.y, p.z})); }
LayoutObject& LayoutObject::rot(const Vec3& e) { return extra("rot", floats({e.x, e.y, e.z})); }
LayoutObject& LayoutObject::scale(const Vec3& s) { return extra("scale", floats({s.x, s.y, s.z})); }
LayoutObject& LayoutObject::tag(std::string tag) { return extra("tag", std::move(tag)); }

LayoutObject& LayoutObject::extra(const std::string& key, codec::Json value) {
    fields_[key] = std::move(value);
    return *this;
}

LayoutObject& LayoutObject::add(LayoutComponent c) {
    components_.push_back(c.json());
    // Recursive, so nested companions follow their owner: A with B, where B has C, is added as A,
    // B, C.
    for (const LayoutComponent& other : c.companions()) add(other);
    return *this;
}

LayoutComponent& LayoutComponent::also(LayoutComponent other) {
    companions_.push_back(std::move(other));
    return *this;
}

// Does the work of set() but returns WidgetComponent&, so that size(), depth() and the other
// widget setters can still follow in a chain.
WidgetComponent& WidgetComponent::with(const std::string& key, codec::Json value) {
    set(key, std::move(value));
    return *this;
}
WidgetComponent& WidgetComponent::size(int width, int height) {
    return with("size", codec::Json::array({width, height}));
}
WidgetComponent& WidgetComponent::depth(int depth) { return with("depth", depth); }
// The qualified call picks the base's two-argument color(), which writes the hex string.
WidgetComponent& WidgetComponent::color(const Color& c) {
    LayoutComponent::color("color", c);
    return *this;
}
WidgetComponent& WidgetComponent::alpha(float a) { return with("alpha", codec::jsonFloat(a)); }
WidgetComponent& WidgetComponent::pivot(std::string pivot) { return with("pivot", std::move(pivot)); }

WidgetComponent sprite(std::string spriteName, std::string atlas) {
    // Filled in separate statements because set() and asset() return LayoutComponent&, while the
    // widget type must be kept for the return.
    WidgetComponent c("Sprite");
    if (!atlas.empty()) c.asset("atlas", std::move(atlas), "Atlas");
    c.set("sprite", std::move(spriteName));
    return c;
}

WidgetComponent label(std::u16string text, int fontSize) {
    WidgetComponent c("Label");
    c.set("text", text::toUtf8(text));
    c.set("fontSize", fontSize);
    return c;
}

WidgetComponent textureWidget(std::string textureAsset) {
    WidgetComponent c("TextureWidget");
    if (!textureAsset.empty()) c.asset("texture", std::move(textureAsset), "Texture2D");
    return c;
}

LayoutComponent panel(int depth) {
    LayoutComponent c("Panel");
    c.set("depth", depth);
    return c;
}

LayoutObject& LayoutObject::child(LayoutObject c) {
    children_.push_back(std::move(c));
    return *this;
}

codec::Json LayoutObject::json() const {
    codec::Json o = {{"name", name_}};
    // An extra called name replaces the object's name here. Components and children are assigned
    // afterwards and, when not empty, win over an extra with the same key.
    for (auto it = fields_.begin(); it != fields_.end(); ++it) o[it.key()] = it.value();
    if (!components_.empty()) o["components"] = components_;
    if (!children_.empty()) {
        codec::Json kids = codec::Json::array();
        for (const LayoutObject& c : children_) kids.push_back(c.json());
        o["children"] = std::move(kids);
    }
    return o;
}

// The root is named after the part behind the last slash: ui/panels/Main gives Main, and a name
// without a slash is used whole. The base is initialised before assetName_, so the name is read
// before the string is moved from.
Layout::Layout(std::string assetName)
    : LayoutObject(assetName.substr(assetName.rfind('/') == std::string::npos ? 0 : assetName.rfind('/') + 1)),
      assetName_(std::move(assetName)) {}

codec::Json Layout::document() const { return {{"format", std::string(assets::Prefab::kFormat)}, {"root", json()}}; }

std::string Layout::text() const { return codec::dumpJson(document()); }

}  // namespace engine::testkit
