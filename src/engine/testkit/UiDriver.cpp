/*
 * Lets a test read and press UI objects by path. Lookups by path go through find, which fails the
 * test on a miss; need also fetches a component, and the getters turn its null into an empty value
 * so that the test can go on. click hands the event straight to the object, while tap first asks
 * whether a press would reach it and then sends input through the test engine's frames.
 */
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
#include "engine/widgets/UiReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace engine::testkit {

namespace {

// A missing object gives null without a message of its own, because find has already failed the
// test; one wrong path thus gives one failure. Callers must handle the null.
template <class T>
T* need(const UiDriver& ui, std::string_view path, const char* what) {
    SceneObject* o = ui.find(path);
    if (!o) return nullptr;
    T* c = o->getComponent<T>();
    if (!c) ADD_FAILURE() << "UiDriver: " << path << " has no " << what;
    return c;
}

// Writes one line per object, indented two spaces a level, and goes into inactive children too.
// The casts are independent checks, so a component that is both a Sprite and a Widget prints its
// picture name and its size, depth and alpha.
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

// Neither argument is owned, so both must outlive the driver. The root may be null; dump then
// covers all scene roots.
UiDriver::UiDriver(TestEngine& engine, SceneObject* root) : t_(engine), root_(root) {}

SceneObject* UiDriver::find(std::string_view path) const {
    std::string miss;
    SceneObject* o = widgets::findPath(path, root_, &miss);
    if (!o) ADD_FAILURE() << "UiDriver: " << path << ": " << miss;
    return o;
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
    // An empty name can mean a missing widget or a widget with no texture; only the first fails
    // the test.
    const render::Texture2D* tex = w ? w->mainTexture.get() : nullptr;
    return tex ? tex->name() : std::string();
}

// A missing path fails the test besides returning false, so this cannot be used to check that an
// object does not exist.
bool UiDriver::active(std::string_view path) const {
    const SceneObject* o = find(path);
    return o && o->activeInHierarchy();
}

bool UiDriver::activeSelf(std::string_view path) const {
    const SceneObject* o = find(path);
    return o && o->activeSelf();
}

// An active object without a widget counts as visible. With one, it must be enabled, have some
// effective alpha and have its centre inside the clipping; a widget cut by a clip edge still
// counts while its centre is inside.
bool UiDriver::visible(std::string_view path) const {
    const SceneObject* o = find(path);
    if (!o || !o->activeInHierarchy()) return false;
    const Widget* w = o->getComponent<Widget>();
    if (!w) return true;
    if (!w->enabled() || w->effectiveAlpha() <= 0.0f) return false;
    const Rect r = w->localRect();
    // The centre is worked out in the widget's local space and then transformed: x -50 with width
    // 100 gives a local x of 0.
    const Vec3 centre = o->transform().transformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    return Panel::isInsideClipping(*o, centre);
}

void UiDriver::click(std::string_view path) const {
    // Unlike tap, this makes no reach check and steps no frames.
    if (SceneObject* o = find(path)) widgets::eventSystem().simulateClick(*o);
}

bool UiDriver::screenPoint(std::string_view path, Vec2& out) const {
    SceneObject* o = find(path);
    if (!o) return false;
    // Checked before a point is asked for; on failure `out` keeps its old value.
    if (!widgets::eventCameraFor(*o)) {
        ADD_FAILURE() << "UiDriver: no event camera sees " << path;
        return false;
    }
    out = widgets::pressPoint(*o).screen;
    return true;
}

bool UiDriver::tap(std::string_view path) const {
    SceneObject* o = find(path);
    if (!o) return false;
    const widgets::PressPoint p = widgets::pressPoint(*o);
    // Stops before any input is sent, and the message names the object that would take the press
    // instead, when there is one.
    if (p.reach != widgets::Reach::Pressable) {
        ADD_FAILURE() << "UiDriver: a tap on " << path << " at (" << p.screen.x << ", " << p.screen.y
                      << ") cannot reach it: " << widgets::reachName(p.reach)
                      << (p.receiver ? " (it would reach " + p.receiver->name() + ")" : std::string());
        return false;
    }
    t_.input().tap(p.screen);
    // Two frames run before tap returns, so the clock and the network move on as well.
    t_.step(2);
    return true;
}

// Null means that nothing was hit; unlike a failed find, that does not fail the test.
SceneObject* UiDriver::receiverAt(float x, float y) const {
    const std::optional<widgets::PointerHit> hit = widgets::eventSystem().hitTest({x, y});
    return hit ? hit->object : nullptr;
}

// The argument wins over the driver's own root, and with neither set every scene root is printed
// in turn.
std::string UiDriver::dump(const SceneObject* root) const {
    std::ostringstream out;
    if (root) {
        dumpTree(out, *root, 0);
    } else if (root_) {
        dumpTree(out, *root_, 0);
    } else {
        for (const SceneObject* r : widgets::sceneRoots()) dumpTree(out, *r, 0);
    }
    return out.str();
}

}  // namespace engine::testkit
