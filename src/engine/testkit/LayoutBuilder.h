#pragma once

#include "engine/codec/Json.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small DSL that writes the same "layout/1" JSON as hand-written layouts, so that tests go through the real
// loader and state only what matters to them:
//   auto box = testkit::Layout("UI_MsgBox").add(component("Panel").set("depth", 200))
//       .child("B_Ok", component("Button").delegate("onClick", "~UI_MsgBox", "BtnOkClick"),
//              child("Label", component("Label").set("text", "OK")));
// Modules add their own helpers that return LayoutComponent (label(), sprite(), ...).
namespace engine::testkit {

// One component: its type and properties, in the order given.
class LayoutComponent {
public:
    explicit LayoutComponent(std::string type);

    // Any property, exactly as the layout should hold it.
    LayoutComponent& set(const std::string& key, codec::Json value);
    LayoutComponent& enabled(bool on) { return set("enabled", on); }
    LayoutComponent& vec(const std::string& key, const Vec2& v);
    LayoutComponent& vec(const std::string& key, const Vec3& v);
    LayoutComponent& vec(const std::string& key, const Vec4& v);
    // As "RRGGBBAA".
    LayoutComponent& color(const std::string& key, const Color& c);
    LayoutComponent& curve(const std::string& key, const AnimationCurve& curve);
    // {"ref": path, "component": type}; path relative to the layout root, "" for the root.
    LayoutComponent& ref(const std::string& key, std::string path, std::string component = {});
    // Appends to the list under `key`.
    LayoutComponent& refs(const std::string& key, std::string path, std::string component = {});
    // {"asset": name, "kind": kind}.
    LayoutComponent& asset(const std::string& key, std::string name, std::string kind = {});
    // Appends {"target", "method", "arg"} to the delegate list under `key`; a null arg is left out.
    LayoutComponent& delegate(const std::string& key, std::string target, std::string method,
                              codec::Json arg = nullptr);

    const codec::Json& json() const { return json_; }

    // Another component that goes onto the same object right after this one (a widget's collider).
    LayoutComponent& also(LayoutComponent other);
    const std::vector<LayoutComponent>& companions() const { return companions_; }

private:
    codec::Json json_;
    std::vector<LayoutComponent> companions_;
};

inline LayoutComponent component(std::string type) { return LayoutComponent(std::move(type)); }

// A widget component (Sprite, Label, TextureWidget) with the widget's own properties.
class WidgetComponent : public LayoutComponent {
public:
    using LayoutComponent::color;
    using LayoutComponent::LayoutComponent;

    WidgetComponent& size(int width, int height);
    WidgetComponent& depth(int depth);
    WidgetComponent& color(const Color& c);
    WidgetComponent& alpha(float a);
    // "center", "topLeft", ...
    WidgetComponent& pivot(std::string pivot);
    // Any other property, keeping the chain a widget's.
    WidgetComponent& with(const std::string& key, codec::Json value);
};

// The sample UI atlas that layouts name by default.
inline constexpr const char* kDefaultAtlas = "ui/ui_at01";

// A Sprite of the named picture.
WidgetComponent sprite(std::string spriteName, std::string atlas = kDefaultAtlas);
// A Label with its text and font size.
WidgetComponent label(std::u16string text, int fontSize);
// A TextureWidget, with a texture asset when one is named.
WidgetComponent textureWidget(std::string textureAsset = {});
// A Panel of that depth.
LayoutComponent panel(int depth);

// One object with its components and children.
class LayoutObject {
public:
    explicit LayoutObject(std::string name) : name_(std::move(name)) {}

    LayoutObject& active(bool on);
    LayoutObject& layer(int layer);
    LayoutObject& layer(std::string name);
    LayoutObject& pos(const Vec3& p);
    LayoutObject& rot(const Vec3& eulerDegrees);
    LayoutObject& scale(const Vec3& s);
    LayoutObject& tag(std::string tag);
    // Any other key of the object, as the layout should hold it (for tests of the loader's warnings).
    LayoutObject& extra(const std::string& key, codec::Json value);

    LayoutObject& add(LayoutComponent c);
    // A Panel of that depth on this object.
    LayoutObject& panel(int depth) { return add(testkit::panel(depth)); }
    LayoutObject& child(LayoutObject c);
    // A child with components and grandchildren in one go.
    template <class... Parts>
    LayoutObject& child(std::string name, Parts&&... parts);

    const std::string& name() const { return name_; }
    codec::Json json() const;

private:
    void addPart(LayoutComponent c) { add(std::move(c)); }
    void addPart(LayoutObject o) { child(std::move(o)); }
    template <class... Parts>
    friend LayoutObject child(std::string name, Parts&&... parts);

    std::string name_;
    codec::Json fields_ = codec::Json::object();
    std::vector<codec::Json> components_;
    std::vector<LayoutObject> children_;
};

template <class... Parts>
LayoutObject child(std::string name, Parts&&... parts) {
    LayoutObject o(std::move(name));
    (o.addPart(std::forward<Parts>(parts)), ...);
    return o;
}

template <class... Parts>
LayoutObject& LayoutObject::child(std::string name, Parts&&... parts) {
    return child(testkit::child(std::move(name), std::forward<Parts>(parts)...));
}

// A whole layout: its root object and the asset name it goes into a bundle under. The root is named after the
// last segment of the asset name ("ui/UI_MsgBox" gives a root "UI_MsgBox").
class Layout : public LayoutObject {
public:
    explicit Layout(std::string assetName);

    // The object setters again, so that a chain keeps its Layout.
    Layout& active(bool on) { return self(LayoutObject::active(on)); }
    Layout& layer(int layer) { return self(LayoutObject::layer(layer)); }
    Layout& layer(std::string name) { return self(LayoutObject::layer(std::move(name))); }
    Layout& pos(const Vec3& p) { return self(LayoutObject::pos(p)); }
    Layout& rot(const Vec3& e) { return self(LayoutObject::rot(e)); }
    Layout& scale(const Vec3& s) { return self(LayoutObject::scale(s)); }
    Layout& tag(std::string tag) { return self(LayoutObject::tag(std::move(tag))); }
    Layout& extra(const std::string& key, codec::Json value) {
        return self(LayoutObject::extra(key, std::move(value)));
    }
    Layout& add(LayoutComponent c) { return self(LayoutObject::add(std::move(c))); }
    Layout& panel(int depth) { return self(LayoutObject::panel(depth)); }
    template <class... Parts>
    Layout& child(Parts&&... parts) {
        return self(LayoutObject::child(std::forward<Parts>(parts)...));
    }

    const std::string& assetName() const { return assetName_; }
    // The layout/1 document.
    codec::Json document() const;
    std::string text() const;

private:
    Layout& self(LayoutObject&) { return *this; }

    std::string assetName_;
};

}  // namespace engine::testkit
