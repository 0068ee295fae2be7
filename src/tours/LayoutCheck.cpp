#include "tours/LayoutCheck.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PopupList.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UiReach.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

namespace tours {

namespace LayoutCheck_cpp {

// Screen pixels, y up.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return right - left <= kHair || top - bottom <= kHair; }
    Box cut(const Box& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    bool holds(const Box& o) const {
        return o.left >= left - kHair && o.right <= right + kHair && o.bottom >= bottom - kHair && o.top <= top + kHair;
    }
    // Less than this (a pixel or two of an outline) is no overlap a person sees.
    static constexpr float kHair = 2.0f;
};

Box unbounded() { return {-1e9f, -1e9f, 1e9f, 1e9f}; }

Box screenBox(const engine::Camera& cam, const engine::Transform& t, const engine::Rect& local) {
    const std::array<engine::Vec3, 4> corners = {engine::Vec3{local.x, local.y, 0},
                                                 engine::Vec3{local.x, local.y + local.height, 0},
                                                 engine::Vec3{local.x + local.width, local.y + local.height, 0},
                                                 engine::Vec3{local.x + local.width, local.y, 0}};
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec3& c : corners) {
        const engine::Vec3 s = cam.worldToScreenPoint(t.transformPoint(c));
        b.left = std::min(b.left, s.x);
        b.right = std::max(b.right, s.x);
        b.bottom = std::min(b.bottom, s.y);
        b.top = std::max(b.top, s.y);
    }
    return b;
}

// Where a label's glyphs print inside its box: by its alignment across and by its pivot's vertical part down.
engine::Rect printedRect(const engine::Label& label) {
    const engine::Rect r = label.localRect();
    const engine::Vec2 printed = label.printedSize();
    const float w = std::min(r.width, printed.x);
    const float h = std::min(r.height, printed.y);
    float x = r.x;
    if (label.alignment() == engine::TextAlignment::Right) x = r.x + r.width - w;
    if (label.alignment() == engine::TextAlignment::Center) x = r.x + (r.width - w) / 2.0f;
    const float py = label.pivotOffset().y;
    const float y = py > 0.75f ? r.y + r.height - h : py > 0.25f ? r.y + (r.height - h) / 2.0f : r.y;
    return {x, y, w, h};
}

// A widget a person sees: enabled, not transparent, drawn by a panel.
bool drawn(const engine::Widget& w) { return w.enabled() && w.panel() && w.effectiveAlpha() > 0.01f; }

// Takes a touch: an enabled collider with something that answers a click.
bool pressable(const engine::SceneObject& o) {
    const auto* collider = o.getComponent<engine::Collider>();
    if (!collider || !collider->isActiveAndEnabled()) return false;
    return o.getComponent<engine::ButtonColor>() || o.getComponent<engine::EventTrigger>() ||
           o.getComponent<engine::ButtonMessage>() || o.getComponent<engine::ButtonSound>() ||
           o.getComponent<engine::Toggle>() || o.getComponent<engine::EventListener>() ||
           o.getComponent<engine::InputField>() || o.getComponent<engine::PopupList>();
}

struct Item {
    const engine::SceneObject* object;
    std::string path;
    Box seen;                   // the part on screen, inside every clip above it
    Box whole;                  // unclipped
    const engine::Panel* clip;  // the nearest clipping panel above it, or null
    std::optional<engine::widgets::UIKey> key;
};

struct Scan {
    std::vector<Item> labels;   // shown, with a text: the box is where the text prints
    std::vector<Item> empties;  // shown labels with no text
    std::vector<Item> presses;  // shown pressable widgets
    std::vector<Item> covers;   // shown pictures that hide what lies beneath them (half opaque or more)
    std::vector<Item> rows;     // labels and pressables in a clipping panel, shown or clipped away
    std::vector<const engine::ScrollView*> dragged;  // views a drag or the wheel reaches
    std::vector<Item> bars;
    std::vector<std::string> faceless;  // pressables with neither label nor icon
};

bool underAny(const engine::SceneObject& o, std::span<engine::SceneObject* const> roots) {
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (std::find(roots.begin(), roots.end(), at) != roots.end()) return true;
    return false;
}

// A label or picture shown below `o` (its own widget left out unless it is a picture drawn as one: a plate stretched
// by slicing is a button's face, not what tells it apart).
bool hasFace(const engine::SceneObject& o, bool self) {
    if (!o.activeInHierarchy()) return false;
    if (const auto* label = o.getComponent<engine::Label>(); label && drawn(*label)) {
        const std::u16string text = label->strippedText();
        if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c > u' '; })) return true;
    }
    if (const auto* sprite = o.getComponent<engine::Sprite>(); sprite && drawn(*sprite) && sprite->hasSprite()) {
        if (!self || (sprite->type() != engine::SpriteType::Sliced && sprite->type() != engine::SpriteType::Tiled))
            return true;
    }
    if (const auto* tex = o.getComponent<engine::TextureWidget>(); tex && drawn(*tex) && (!self || tex->mainTexture))
        return true;
    return std::any_of(o.children().begin(), o.children().end(),
                       [](const engine::SceneObject* c) { return hasFace(*c, false); });
}

void walk(engine::SceneObject& o, const std::string& parentPath, Box clip, const engine::Panel* clipPanel,
          std::span<engine::SceneObject* const> bars, Scan& scan) {
    if (!o.activeInHierarchy()) return;
    const std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
    const engine::Camera* cam = engine::widgets::eventCameraFor(o);
    if (const auto* panel = o.getComponent<engine::Panel>();
        panel && panel->isActiveAndEnabled() && panel->clips() && cam) {
        const engine::Vec4 r = panel->finalClipRegion();
        clip = clip.cut(screenBox(*cam, o.transform(), {r.x - r.z / 2, r.y - r.w / 2, r.z, r.w}));
        clipPanel = panel;
    }
    if (cam) {
        const Box screen = [&] {
            const engine::Rect px = cam->pixelRect();
            return Box{px.x, px.y, px.x + px.width, px.y + px.height};
        }();
        const Box view = clip.cut(screen);
        const auto item = [&](const engine::Rect& local) {
            const Box whole = screenBox(*cam, o.transform(), local);
            return Item{&o, path, whole.cut(view), whole, clipPanel, engine::widgets::uiKey(o)};
        };
        const auto* widget = o.getComponent<engine::Widget>();
        const bool isBar = std::find(bars.begin(), bars.end(), &o) != bars.end();
        if (const auto* label = o.getComponent<engine::Label>(); label && drawn(*label)) {
            const std::u16string text = label->strippedText();
            const bool blank = std::none_of(text.begin(), text.end(), [](char16_t c) { return c > u' '; });
            Item it = item(blank ? label->localRect() : printedRect(*label));
            if (clipPanel && !blank) scan.rows.push_back(it);
            if (!it.seen.empty()) {
                if (blank) {
                    // An empty label shows nothing, and a label the code fills later often waits empty; it is a
                    // fault where the plate it sits on shows with nothing on it at all (a name plate, a banner),
                    // not where the plate tells itself by another text or an icon. A field to type in may be empty.
                    const engine::SceneObject* plate = o.parent();
                    const auto* face = plate ? plate->getComponent<engine::Widget>() : nullptr;
                    if (face && drawn(*face) && !plate->getComponent<engine::InputField>() && !hasFace(*plate, true))
                        scan.empties.push_back(it);
                } else {
                    if (label->processedLength() < label->text().size())
                        scan.faceless.push_back(fmt::format("{}: text cut by its box: \"{}\" shows as \"{}\"", path,
                                                            engine::text::toUtf8(label->text()),
                                                            engine::text::toUtf8(label->processedText())));
                    scan.labels.push_back(std::move(it));
                }
            }
        } else if (widget && drawn(*widget) && widget->effectiveAlpha() >= 0.5f) {
            Item it = item(widget->localRect());
            if (!it.seen.empty()) scan.covers.push_back(it);
        }
        if (isBar && widget && drawn(*widget)) scan.bars.push_back(item(widget->localRect()));
        if (pressable(o)) {
            const auto* box = o.getComponent<engine::BoxCollider>();
            const engine::Rect local = box      ? engine::Rect{box->center.x - box->size.x / 2,
                                                          box->center.y - box->size.y / 2, box->size.x, box->size.y}
                                       : widget ? widget->localRect()
                                                : engine::Rect{};
            Item it = item(local);
            // A touch zone with no face of its own (an invisible catcher, a full-screen backdrop) is no button a
            // person looks for; only a drawn button must say what it is.
            const bool face = widget && drawn(*widget) && !o.getComponent<engine::InputField>();
            const engine::Rect px = cam->pixelRect();
            const float w = it.whole.right - it.whole.left;
            const float h = it.whole.top - it.whole.bottom;
            // The dim around a pop-up, cut into strips along the screen's edges that close it on a touch, is its
            // backdrop too: see-through, lying on an edge and running the screen's width or height. An opaque
            // strip there is a bar a person reads, and must say what it is.
            const bool onEdge = it.whole.left <= px.x + Box::kHair || it.whole.bottom <= px.y + Box::kHair ||
                                it.whole.right >= px.x + px.width - Box::kHair ||
                                it.whole.top >= px.y + px.height - Box::kHair;
            const bool dimStrip =
                face && widget->effectiveAlpha() < 0.9f && onEdge && (w >= 0.9f * px.width || h >= 0.9f * px.height);
            const bool backdrop = w * h >= 0.8f * px.width * px.height || dimStrip;
            if (clipPanel) scan.rows.push_back(it);
            if (!it.seen.empty() && face && !backdrop) {
                if (!hasFace(o, true))
                    scan.faceless.push_back(fmt::format("{}: a button with neither label nor icon", path));
                scan.presses.push_back(std::move(it));
            }
        }
        if (const auto* collider = o.getComponent<engine::Collider>(); collider && collider->isActiveAndEnabled()) {
            if (const auto* drag = o.getComponent<engine::DragScrollView>()) {
                const engine::ScrollView* sv = drag->scrollView.get();
                if (!sv) sv = o.getComponentInParent<engine::ScrollView>();
                if (sv) scan.dragged.push_back(sv);
            }
            if (const auto* sv = o.getComponent<engine::ScrollView>()) scan.dragged.push_back(sv);
        }
    }
    for (engine::SceneObject* c : o.children()) walk(*c, path, clip, clipPanel, bars, scan);
}

bool overlaps(const Box& a, const Box& b) { return !a.cut(b).empty(); }

bool below(const Item& a, const Item& b) { return a.key && b.key && *a.key < *b.key; }

// Whether a shown picture drawn between the two hides the lower one where they meet: a pop-up's board over the
// page behind it.
bool hiddenBetween(const Item& lower, const Item& upper, const Box& where, const Scan& scan) {
    return std::any_of(scan.covers.begin(), scan.covers.end(),
                       [&](const Item& c) { return below(lower, c) && below(c, upper) && c.seen.holds(where); });
}

}  // namespace LayoutCheck_cpp

std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* at = object.parent(); at; at = at->parent()) path = at->name() + "/" + path;
    return path;
}

std::vector<LayoutFinding> checkLayout(std::span<engine::SceneObject* const> bars) {
    LayoutCheck_cpp::Scan scan;
    for (engine::SceneObject* root : engine::widgets::sceneRoots())
        LayoutCheck_cpp::walk(*root, "", LayoutCheck_cpp::unbounded(), nullptr, bars, scan);
    std::vector<LayoutFinding> out;
    const auto add = [&](const std::string& path, std::string what) { out.push_back({path, std::move(what)}); };

    // Under a bar: a label or a button of a page drawn beneath the bar where they meet. The bar's own parts (its
    // title, its back button) are drawn over it and are the bar.
    for (const LayoutCheck_cpp::Item& bar : scan.bars) {
        for (const auto* items : {&scan.labels, &scan.presses}) {
            for (const LayoutCheck_cpp::Item& it : *items) {
                if (LayoutCheck_cpp::underAny(*it.object, bars) || !LayoutCheck_cpp::below(it, bar) ||
                    !LayoutCheck_cpp::overlaps(it.seen, bar.seen))
                    continue;
                add(it.path, fmt::format("lies under {}", bar.path));
            }
        }
    }
    // Two labels over each other, unless one is a copy of the other (a shadow, a glow: the same text) or a picture
    // drawn between them hides the lower one there (a pop-up over its page).
    for (std::size_t a = 0; a < scan.labels.size(); ++a) {
        for (std::size_t b = a + 1; b < scan.labels.size(); ++b) {
            const LayoutCheck_cpp::Item& x = scan.labels[a];
            const LayoutCheck_cpp::Item& y = scan.labels[b];
            const LayoutCheck_cpp::Box where = x.seen.cut(y.seen);
            if (where.empty()) continue;
            const auto* lx = x.object->getComponent<engine::Label>();
            const auto* ly = y.object->getComponent<engine::Label>();
            if (lx->strippedText() == ly->strippedText()) continue;
            const bool xLower = LayoutCheck_cpp::below(x, y);
            if (LayoutCheck_cpp::hiddenBetween(xLower ? x : y, xLower ? y : x, where, scan)) continue;
            add(x.path, fmt::format("overlaps the label {}", y.path));
        }
    }
    for (const std::string& f : scan.faceless) {
        const std::size_t colon = f.find(": ");
        add(f.substr(0, colon), f.substr(colon + 2));
    }
    for (const LayoutCheck_cpp::Item& it : scan.empties)
        add(it.path, "an empty label on a plate that shows nothing else");
    // A list whose rows pass its bottom edge must scroll: a view that moves up and down and that a drag or the
    // wheel reaches.
    std::vector<const engine::Panel*> told;
    for (const LayoutCheck_cpp::Item& row : scan.rows) {
        if (std::find(told.begin(), told.end(), row.clip) != told.end()) continue;
        const engine::SceneObject& list = row.clip->object();
        const engine::Camera* cam = engine::widgets::eventCameraFor(list);
        const engine::Vec4 r = row.clip->finalClipRegion();
        const LayoutCheck_cpp::Box edge =
            LayoutCheck_cpp::screenBox(*cam, list.transform(), {r.x - r.z / 2, r.y - r.w / 2, r.z, r.w});
        if (row.whole.bottom >= edge.bottom - LayoutCheck_cpp::Box::kHair || row.whole.right <= edge.left ||
            row.whole.left >= edge.right)
            continue;
        const auto* sv = list.getComponent<engine::ScrollView>();
        const bool scrolls = sv && sv->isActiveAndEnabled() && sv->movement != engine::ScrollMovement::Horizontal &&
                             std::find(scan.dragged.begin(), scan.dragged.end(), sv) != scan.dragged.end();
        if (scrolls) continue;
        told.push_back(row.clip);
        add(pathOf(list), fmt::format("its rows pass its bottom edge ({} among them) and it cannot be scrolled{}",
                                      row.path, sv ? " by drag or wheel" : ""));
    }
    return out;
}

bool pathMatches(std::string_view pattern, std::string_view path) {
    bool below = false;
    if (pattern.ends_with("/**")) {
        pattern.remove_suffix(3);
        below = true;
    }
    while (true) {
        const std::size_t ps = pattern.find('/');
        const std::size_t qs = path.find('/');
        const std::string_view p = pattern.substr(0, ps);
        if (p != "*" && p != path.substr(0, qs)) return false;
        if (ps == std::string_view::npos) return qs == std::string_view::npos || below;
        if (qs == std::string_view::npos) return false;
        pattern.remove_prefix(ps + 1);
        path.remove_prefix(qs + 1);
    }
}

std::vector<LayoutFinding> notAllowed(std::vector<LayoutFinding> findings, std::span<const LayoutAllowance> allowed) {
    // An allowance names the path's last parts, from a screen's root down, whatever holds the screen.
    const auto names = [](std::string_view pattern, std::string_view path) {
        for (std::size_t at = 0;; ++at) {
            if (pathMatches(pattern, path.substr(at))) return true;
            at = path.find('/', at);
            if (at == std::string_view::npos) return false;
        }
    };
    std::erase_if(findings, [&](const LayoutFinding& f) {
        return std::any_of(allowed.begin(), allowed.end(),
                           [&](const LayoutAllowance& a) { return names(a.path, f.path); });
    });
    return findings;
}

}  // namespace tours
