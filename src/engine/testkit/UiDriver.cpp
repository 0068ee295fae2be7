#include "engine/testkit/UiDriver.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UIRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace engine::testkit {

namespace {

std::vector<std::string_view> segments(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) out.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

std::vector<SceneObject*> sceneRoots() {
    std::vector<SceneObject*> out;
    for (Scene* s : scene::scenes().loaded()) {
        for (SceneObject* r : s->roots()) out.push_back(r);
    }
    return out;
}

std::string listNames(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (const SceneObject* o : objects) out += (out.empty() ? "" : ", ") + o->name();
    return out.empty() ? "(none)" : out;
}

template <class T>
T* need(const UiDriver& ui, std::string_view path, const char* what) {
    SceneObject* o = ui.find(path);
    if (!o) return nullptr;
    T* c = o->getComponent<T>();
    if (!c) ADD_FAILURE() << "UiDriver: " << path << " has no " << what;
    return c;
}

// The event camera (highest depth first) that sees the object's layer.
Camera* cameraFor(const SceneObject& o) {
    Camera* best = nullptr;
    for (Camera* c : render::cameras().all()) {
        if (!c->isActiveAndEnabled() || !c->seesLayer(o.layer())) continue;
        const EventCamera* e = c->object().getComponent<EventCamera>();
        if (!e || !e->isActiveAndEnabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

void dumpTree(std::ostringstream& out, const SceneObject& o, int indent) {
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << o.name();
    if (!o.activeSelf()) out << " [inactive]";
    for (const Component* c : o.components()) {
        out << " " << c->typeName();
        if (!c->enabled()) out << "(off)";
        if (const auto* l = dynamic_cast<const Label*>(c)) out << "\"" << text::toUtf8(l->text()) << "\"";
        if (const auto* s = dynamic_cast<const Sprite*>(c)) out << "<" << s->spriteName() << ">";
        if (const auto* w = dynamic_cast<const Widget*>(c)) {
            out << "{" << w->width() << "x" << w->height() << " d" << w->depth() << " a" << w->alpha() << "}";
        }
    }
    out << "\n";
    for (const SceneObject* child : o.children()) dumpTree(out, *child, indent + 1);
}

}  // namespace

UiDriver::UiDriver(TestEngine& engine, SceneObject* root) : t_(engine), root_(root) {}

SceneObject* UiDriver::find(std::string_view path) const {
    const std::vector<std::string_view> parts = segments(path);
    if (parts.empty()) {
        if (!root_) ADD_FAILURE() << "UiDriver: an empty path needs a root";
        return root_;
    }
    std::vector<SceneObject*> level = root_ ? root_->children() : sceneRoots();
    SceneObject* at = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto it =
            std::find_if(level.begin(), level.end(), [&](const SceneObject* o) { return o->name() == parts[i]; });
        if (it == level.end()) {
            ADD_FAILURE() << "UiDriver: no \"" << parts[i] << "\" in " << path << "; found there: " << listNames(level);
            return nullptr;
        }
        at = *it;
        level = at->children();
    }
    return at;
}

std::u16string UiDriver::text(std::string_view path) const {
    const Label* l = need<Label>(*this, path, "Label");
    return l ? l->text() : std::u16string();
}

std::u16string UiDriver::plainText(std::string_view path) const {
    const Label* l = need<Label>(*this, path, "Label");
    return l ? l->strippedText() : std::u16string();
}

std::vector<markup::Run> UiDriver::runs(std::string_view path) const {
    const Label* l = need<Label>(*this, path, "Label");
    return l ? l->runs() : std::vector<markup::Run>();
}

Color UiDriver::color(std::string_view path) const {
    const Widget* w = need<Widget>(*this, path, "widget");
    return w ? w->color() : Color();
}

float UiDriver::alpha(std::string_view path) const {
    const Widget* w = need<Widget>(*this, path, "widget");
    return w ? w->effectiveAlpha() : 0.0f;
}

std::string UiDriver::sprite(std::string_view path) const {
    const Sprite* s = need<Sprite>(*this, path, "Sprite");
    return s ? s->spriteName() : std::string();
}

float UiDriver::fill(std::string_view path) const {
    const Sprite* s = need<Sprite>(*this, path, "Sprite");
    return s ? s->fillAmount() : 0.0f;
}

std::string UiDriver::texture(std::string_view path) const {
    const TextureWidget* w = need<TextureWidget>(*this, path, "TextureWidget");
    const render::Texture2D* tex = w ? w->mainTexture.get() : nullptr;
    return tex ? tex->name() : std::string();
}

bool UiDriver::active(std::string_view path) const {
    const SceneObject* o = find(path);
    return o && o->activeInHierarchy();
}

bool UiDriver::activeSelf(std::string_view path) const {
    const SceneObject* o = find(path);
    return o && o->activeSelf();
}

bool UiDriver::visible(std::string_view path) const {
    const SceneObject* o = find(path);
    if (!o || !o->activeInHierarchy()) return false;
    const Widget* w = o->getComponent<Widget>();
    if (!w) return true;
    if (!w->enabled() || w->effectiveAlpha() <= 0.0f) return false;
    const Rect r = w->localRect();
    const Vec3 centre = o->transform().transformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    return Panel::isInsideClipping(*o, centre);
}

void UiDriver::click(std::string_view path) const {
    if (SceneObject* o = find(path)) widgets::eventSystem().simulateClick(*o);
}

bool UiDriver::screenPoint(std::string_view path, Vec2& out) const {
    const SceneObject* o = find(path);
    if (!o) return false;
    const BoxCollider* box = o->getComponent<BoxCollider>();
    const Vec3 world = o->transform().transformPoint(box ? box->center : Vec3{});
    const Camera* cam = cameraFor(*o);
    if (!cam) {
        ADD_FAILURE() << "UiDriver: no event camera sees " << path;
        return false;
    }
    const Vec3 s = cam->worldToScreenPoint(world);
    out = {s.x, s.y};
    return true;
}

bool UiDriver::tap(std::string_view path) const {
    SceneObject* o = find(path);
    Vec2 at;
    if (!o || !screenPoint(path, at)) return false;
    SceneObject* receiver = receiverAt(at.x, at.y);
    if (receiver != o) {
        ADD_FAILURE() << "UiDriver: a tap on " << path << " at (" << at.x << ", " << at.y << ") would reach "
                      << (receiver ? receiver->name() : std::string("nothing"));
        return false;
    }
    t_.input().tap(at);
    t_.step(2);
    return true;
}

SceneObject* UiDriver::receiverAt(float x, float y) const {
    const std::optional<widgets::PointerHit> hit = widgets::eventSystem().hitTest({x, y});
    return hit ? hit->object : nullptr;
}

std::string UiDriver::dump(const SceneObject* root) const {
    std::ostringstream out;
    if (root) {
        dumpTree(out, *root, 0);
    } else if (root_) {
        dumpTree(out, *root_, 0);
    } else {
        for (const SceneObject* r : sceneRoots()) dumpTree(out, *r, 0);
    }
    return out.str();
}

}  // namespace engine::testkit
