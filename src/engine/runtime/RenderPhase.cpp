#include "engine/runtime/RenderPhase.h"

#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ItemRevisions.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/HierarchyClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UISystem.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace engine::runtime {

namespace {

// The panel space of a clip region from its world corners (bottom-left, top-left, top-right, bottom-right) and
// its rectangle in panel space.
Mat4 worldToPanel(const DrawCall::Clip& clip) {
    const Rect& r = clip.panelRect;
    if (!(r.width != 0.0f) || !(r.height != 0.0f)) return Mat4::zero();
    const Vec3 ex = (clip.corners[3] - clip.corners[0]) / r.width;
    const Vec3 ey = (clip.corners[1] - clip.corners[0]) / r.height;
    Vec3 ez = Vec3::cross(ex, ey).normalized();
    if (ez.sqrMagnitude() == 0.0f) ez = Vec3::forward;
    Mat4 panelToWorld;
    panelToWorld.setColumn(0, Vec4(ex, 0.0f));
    panelToWorld.setColumn(1, Vec4(ey, 0.0f));
    panelToWorld.setColumn(2, Vec4(ez, 0.0f));
    panelToWorld.setColumn(3, Vec4(clip.corners[0] - ex * r.xMin() - ey * r.yMin(), 1.0f));
    return panelToWorld.inverse();
}

render::LabelEffect effectOf(widgets::EffectStyle e) {
    switch (e) {
        case widgets::EffectStyle::Shadow: return render::LabelEffect::Shadow;
        case widgets::EffectStyle::Outline: return render::LabelEffect::Outline;
        case widgets::EffectStyle::Outline8: return render::LabelEffect::Outline8;
        default: return render::LabelEffect::None;
    }
}

void fill(render::DrawItem& item, const DrawCall& call) {
    const widgets::MaterialKey& key = call.material();
    item.kind = key.kind == widgets::DrawKind::Glyphs ? render::DrawKind::Glyphs : render::DrawKind::Triangles;
    item.texture = key.texture;
    item.alphaTexture = key.alphaTexture;
    // Every frame refills every item of a standing screen: sized once and written in place, the copy is a plain
    // loop instead of a capacity check and a call for each vertex.
    const auto& vertices = call.vertices();
    // Made with half again to spare, so that a batch that gains a few glyphs (a countdown turning from hours to
    // minutes) keeps its storage.
    const auto room = [](auto& list, std::size_t n) {
        if (list.capacity() < n) list.reserve(n + n / 2);
    };
    room(item.vertices, vertices.size());
    room(item.indices, call.indices().size());
    room(item.glyphs, call.glyphs().size());
    item.vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        item.vertices[i] = {vertices[i].pos, vertices[i].uv, vertices[i].color};
    item.indices.assign(call.indices().begin(), call.indices().end());
    const auto& glyphs = call.glyphs();
    item.glyphs.resize(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const widgets::GlyphQuad& g = glyphs[i];
        render::GlyphQuad& q = item.glyphs[i];
        q.codePoint = g.codePoint;
        for (int k = 0; k < 4; ++k) q.corners[static_cast<std::size_t>(k)] = g.corners[k];
        q.size = g.size;
        q.color = g.color;
        q.flags = static_cast<std::uint8_t>(g.flags & 15);  // bold, italic, underline, strike: the same bits
    }
    // The key's run is the running label the call holds alone (Label::materialKey).
    item.runOwner = key.run ? static_cast<const Label*>(key.run)->runOwner() : nullptr;
    item.runRevision = key.run ? call.runRevision() : 0;
    item.effect = effectOf(key.effect);
    item.effectColor = key.effectColor;
    item.effectDistance = key.effectDistance;
    // The call's own clip, then those of the clipping panels above its panel: content of a panel nested in a
    // scroll view stays inside the view even when it does not clip itself.
    item.clipCount = 0;
    auto addClip = [&item](const DrawCall::Clip& clip) {
        render::ClipRect& out = item.clips[item.clipCount++];
        out.worldToPanel = worldToPanel(clip);
        out.region = clip.panelRect;
        out.softness = clip.softness;
    };
    if (call.clip().enabled) addClip(call.clip());
    const Panel* own = call.panel();
    for (const Transform* t = own ? own->transform().parent() : nullptr;
         t && item.clipCount < render::DrawItem::kMaxClips; t = t->parent()) {
        const Panel* outer = t->object().getComponent<Panel>();
        if (outer && outer->isActiveAndEnabled() && outer->clips()) addClip(outer->worldClip());
    }
    item.sortingOrder = call.sortingOrder();
    item.renderQueue = call.renderQueue();
    item.order = call.index();
}

// What the clipping panels above a panel are now: each with its clip revision, and the hierarchy's clock while
// there are any (a panel put under others keeps its clips' revisions but may change which of them hold it).
std::uint64_t clipsKeyOf(const Panel* own) {
    std::uint64_t key = 0x9E3779B97F4A7C15ull;
    auto mix = [&key](std::uint64_t w) {
        key ^= w + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
        key *= 0xBF58476D1CE4E5B9ull;
        key ^= key >> 31;
    };
    bool any = false;
    for (const Transform* t = own ? own->transform().parent() : nullptr; t; t = t->parent()) {
        const Panel* outer = t->object().getComponent<Panel>();
        if (!outer || !outer->isActiveAndEnabled() || !outer->clips()) continue;
        mix(reinterpret_cast<std::uintptr_t>(outer));
        mix(outer->clipRevision());
        any = true;
    }
    if (any) mix(scene::hierarchyClock());
    return key;
}

}  // namespace

render::CameraView cameraView(const Camera& camera) {
    // The camera's own conversion, sampled at the origin and the three axes: exact for an orthographic view.
    const Vec3 o = camera.worldToScreenPoint(Vec3::zero);
    const Vec3 x = camera.worldToScreenPoint(Vec3::right) - o;
    const Vec3 y = camera.worldToScreenPoint(Vec3::up) - o;
    const Vec3 z = camera.worldToScreenPoint(Vec3::forward) - o;
    render::CameraView view;
    view.camera = &camera;
    view.pixelRect = camera.pixelRect();
    view.orthographicSize = view.pixelRect.height * 0.5f;  // one world unit of the view matrix is one pixel
    const Vec3 centre{view.pixelRect.x + view.pixelRect.width * 0.5f, view.pixelRect.y + view.pixelRect.height * 0.5f,
                      0.0f};
    view.worldToCamera.setColumn(0, Vec4(x, 0.0f));
    view.worldToCamera.setColumn(1, Vec4(y, 0.0f));
    view.worldToCamera.setColumn(2, Vec4(z, 0.0f));
    view.worldToCamera.setColumn(3, Vec4(o - centre, 1.0f));
    switch (camera.clearFlags) {
        case render::ClearFlags::Skybox:
        case render::ClearFlags::SolidColor: view.clear = render::ClearMode::SolidColor; break;
        case render::ClearFlags::Depth: view.clear = render::ClearMode::DepthOnly; break;
        case render::ClearFlags::Nothing: view.clear = render::ClearMode::Nothing; break;
    }
    view.background = camera.backgroundColor;
    return view;
}

namespace {

// An item of a camera's list with the keys of the draw-order rule.
struct Ranked {
    std::size_t index = 0;                   // into the item storage
    const render::DrawItem* kept = nullptr;  // an item kept elsewhere (a widget draw call's) instead
    int queue = 3000;
    int sorting = 0;
    // The panel, the sorting group, or the renderer on its own: creation order among them breaks ties, and the
    // items of one of them go by their inner order, then pre-order.
    std::uint64_t creation = 0;
    int inner = 0;
    const SceneObject* object = nullptr;  // for pre-order inside a sorting group
};

// Whether `a` comes before `b` in pre-order (both in one scene tree).
bool preOrderBefore(const SceneObject* a, const SceneObject* b) {
    constexpr std::size_t kDepth = 64;
    std::array<const SceneObject*, kDepth> pa{};
    std::array<const SceneObject*, kDepth> pb{};
    std::size_t na = 0;
    std::size_t nb = 0;
    for (const SceneObject* o = a; o && na < kDepth; o = o->parent()) pa[na++] = o;
    for (const SceneObject* o = b; o && nb < kDepth; o = o->parent()) pb[nb++] = o;
    // Walk down from the root while the chains agree.
    while (na > 0 && nb > 0 && pa[na - 1] == pb[nb - 1]) {
        --na;
        --nb;
    }
    if (na == 0) return nb > 0;  // a is an ancestor of b
    if (nb == 0) return false;
    return pa[na - 1]->transform().siblingIndex() < pb[nb - 1]->transform().siblingIndex();
}

bool drawsBefore(const Ranked& a, const Ranked& b) {
    const bool opaqueA = a.queue < 2500;
    const bool opaqueB = b.queue < 2500;
    if (opaqueA != opaqueB) return opaqueA;
    if (opaqueA) {
        return std::tie(a.queue, a.creation, a.inner) < std::tie(b.queue, b.creation, b.inner);
    }
    if (std::tie(a.sorting, a.queue, a.creation, a.inner) != std::tie(b.sorting, b.queue, b.creation, b.inner)) {
        return std::tie(a.sorting, a.queue, a.creation, a.inner) < std::tie(b.sorting, b.queue, b.creation, b.inner);
    }
    if (a.object != b.object && a.object && b.object) return preOrderBefore(a.object, b.object);
    return false;
}

// A stable sort whose merge buffer is kept by the caller, so that a frame's draw order costs no heap allocation
// once lists of its length have been sorted (std::stable_sort takes a new buffer every call).
template <class T, class Less>
void stableSortKept(std::vector<T>& v, std::vector<T>& buffer, Less less) {
    constexpr std::size_t kRun = 16;
    const std::size_t n = v.size();
    for (std::size_t lo = 0; lo < n; lo += kRun) {
        const std::size_t hi = std::min(lo + kRun, n);
        for (std::size_t i = lo + 1; i < hi; ++i) {
            T x = v[i];
            std::size_t j = i;
            for (; j > lo && less(x, v[j - 1]); --j) v[j] = v[j - 1];
            v[j] = x;
        }
    }
    if (n <= kRun) return;
    buffer.resize(n);
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            const auto at = [](std::vector<T>& w, std::size_t k) { return w.begin() + static_cast<std::ptrdiff_t>(k); };
            std::merge(at(v, lo), at(v, mid), at(v, mid), at(v, hi), at(buffer, lo), less);
        }
        v.swap(buffer);
    }
}

void quad(render::DrawItem& item, const Rect& r, Color32 color) {
    item.vertices.push_back({{r.x, r.y, 0.0f}, {0, 0}, color});
    item.vertices.push_back({{r.x, r.y + r.height, 0.0f}, {0, 1}, color});
    item.vertices.push_back({{r.x + r.width, r.y + r.height, 0.0f}, {1, 1}, color});
    item.vertices.push_back({{r.x + r.width, r.y, 0.0f}, {1, 0}, color});
    const auto base = static_cast<std::uint32_t>(item.vertices.size() - 4);
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) item.indices.push_back(base + k);
}

// Whether an overlay call paints what `item` was filled from `was`: the same rectangle, texture and tint, or the
// same glyphs.
bool sameOverlayCall(const render::Overlay::Call& call, const render::Overlay::Call& was,
                     const std::vector<render::GlyphQuad>& glyphs, const render::DrawItem& item) {
    if (call.glyphCount > 0) {
        return was.glyphCount == call.glyphCount && item.kind == render::DrawKind::Glyphs &&
               std::memcmp(item.glyphs.data(), glyphs.data() + call.firstGlyph,
                           call.glyphCount * sizeof(render::GlyphQuad)) == 0;
    }
    return was.glyphCount == 0 && call.screenRect == was.screenRect && call.texture == was.texture &&
           Color32(call.tint) == Color32(was.tint);
}

}  // namespace

struct FrameDrawer::Scratch {
    std::vector<DrawCall*> calls;
    std::vector<render::DrawItem> items;
    std::size_t used = 0;
    std::vector<Ranked> ranked;
    std::vector<Ranked> rankedBuffer;  // the sort's merge buffer
    std::vector<const render::DrawItem*> list;
    std::vector<ParticleState> particles;
    std::vector<render::DebugLine> lines;
    // The overlay's items of the last frame and the calls they were filled from, kept apart from the cameras' so
    // that an overlay call the same as last frame's hands its item over unchanged.
    std::vector<render::DrawItem> overlayItems;
    std::vector<render::Overlay::Call> overlayCalls;
};

// The texture a camera is rendering into, drawn by a rasteriser of its own. Its passes are held back while they
// are the ones that drew the picture the texture holds (the same views, the same item revisions and textures), and
// drawn only once one of them differs: a camera showing a figure that stands still draws nothing.
struct FrameDrawer::Target {
    render::Rasterizer raster;
    const Camera* camera = nullptr;
    std::shared_ptr<render::RenderTexture> texture;

    // Per camera drawing into a texture, what drew the picture it last handed over: per pass a word of its view,
    // then per item its revision and its textures' revisions.
    struct Drew {
        const Camera* camera = nullptr;
        std::vector<std::uint64_t> words;
        const render::Texture2D* into = nullptr;
        std::uint64_t revision = 0;  // the texture's once the picture was handed over
        bool known = false;          // `words` say what the picture is
        std::uint64_t used = 0;      // when it was last looked at, to forget cameras gone
    };
    std::vector<Drew> drews;
    std::size_t current = 0;  // the camera's, in drews
    std::uint64_t uses = 0;
    // What was handed over so far this frame, as Drew::words.
    std::vector<std::uint64_t> given;
    bool givenKnown = true;  // every item given had a revision
    bool drawing = false;    // this frame's picture is being drawn
    struct Held {
        render::CameraView view;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<Held> held;
    std::vector<const render::DrawItem*> heldItems;
    std::vector<std::uint64_t> heldRevisions;
};

namespace {

std::uint64_t viewWord(const render::CameraView& view) {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    };
    mix(view.worldToCamera.m.data(), sizeof view.worldToCamera.m);
    mix(&view.orthographicSize, sizeof view.orthographicSize);
    mix(&view.pixelRect, sizeof view.pixelRect);
    mix(&view.clear, sizeof view.clear);
    mix(&view.background, sizeof view.background);
    return h;
}

std::uint64_t revisionOf(const render::Texture2D* t) { return t ? t->revision() : 0; }

// A pixel of a target's picture, whose colours are premultiplied by alpha, as a texture holds it: straight, as every
// texture is, so that the widget showing it blends it over what lies behind like any other picture.
std::uint32_t straightPixel(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    std::uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<std::uint32_t>(255, (((p >> shift) & 0xFFu) * 255u + a / 2) / a) << shift;
    return out;
}

// Puts a row of a target's picture into a texture's row as straight alpha; answers the first and the last column
// it changed (last below first: none). A pixel left clear is all zero and an opaque one the same either way, so
// that runs of eight of these (most of a figure's picture) are compared and copied as they stand.
void putStraightRow(const std::uint32_t* from, std::uint32_t* to, int width, int& first, int& last) {
    first = width;
    last = -1;
    auto put = [&](int x, std::uint32_t p) {
        if (p == to[x]) return;
        to[x] = p;
        first = std::min(first, x);
        last = x;
    };
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // A fixed count of eight, which the compiler turns into a few wide operations.
        std::uint32_t all = 0xFFFFFFFFu, any = 0, differ = 0;
        for (int k = 0; k < 8; ++k) {
            all &= from[x + k];
            any |= from[x + k];
            differ |= from[x + k] ^ to[x + k];
        }
        const bool asTheyStand = (all >> 24) == 255 || any == 0;
        if (asTheyStand && differ == 0) continue;
        for (int k = 0; k < 8; ++k) put(x + k, asTheyStand ? from[x + k] : straightPixel(from[x + k]));
    }
    for (; x < width; ++x) put(x, straightPixel(from[x]));
}

}  // namespace

FrameDrawer::FrameDrawer(render::Backend& backend) : backend_(backend), scratch_(std::make_unique<Scratch>()) {}
FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::beginRender() { render::takeDebugLines(scratch_->lines); }

void FrameDrawer::drawCamera(Camera& camera) {
    if (!backend_.drawsFrames()) return;
    finishTarget();
    Scratch& s = *scratch_;
    const render::CameraView view = cameraView(camera);
    s.used = 0;
    s.ranked.clear();
    render::DrawContext context(camera, view, s.items, s.used, s.particles);

    widgets::system().drawList(camera, s.calls);
    // A call's item is filled again only when the call or the clips above it changed since it was last filled; an
    // item handed over as it was keeps its revision, and nothing downstream reads it again.
    const Panel* keyed = nullptr;
    std::uint64_t clipsKey = 0;
    UISystem::Stats& stats = widgets::system().mutableStats();
    const bool revisions = render::itemRevisionsUsed();
    for (DrawCall* call : s.calls) {
        if (call->panel() != keyed || !keyed) {
            keyed = call->panel();
            clipsKey = clipsKeyOf(keyed);
        }
        DrawCall::Drawn& drawn = call->drawn();
        render::DrawItem& item = drawn.item;
        if (!revisions || call->revision() == 0 || drawn.callRevision != call->revision() ||
            drawn.clipsKey != clipsKey) {
            fill(item, *call);
            drawn.callRevision = call->revision();
            drawn.clipsKey = clipsKey;
            item.revision = call->revision() == 0 ? 0 : render::nextDrawRevision();
            ++stats.itemFills;
        } else {
            item.sortingOrder = call->sortingOrder();
            item.renderQueue = call->renderQueue();
            item.order = call->index();
        }
        Ranked r;
        r.kept = &item;
        r.queue = call->renderQueue();
        r.sorting = call->sortingOrder();
        r.creation = call->panel() ? call->panel()->creationIndex() : 0;
        r.inner = call->index();
        s.ranked.push_back(r);
    }
    for (Renderer* renderer : render::renderers().all()) {
        if (!renderer->isActiveAndEnabled() || renderer->isMarkedForDestroy() ||
            !camera.seesLayer(renderer->object().layer())) {
            continue;
        }
        const std::size_t first = s.used;
        renderer->draw(context);
        if (s.used == first) continue;
        Ranked r;
        r.queue = renderer->renderQueue();
        const SortingGroup* group = renderer->outermostSortingGroup();
        const SortingGroup* nearest = renderer->sortingGroup();
        r.sorting = group ? group->sortingOrder : renderer->sortingOrder;
        r.creation = group ? group->drawCreationIndex() : renderer->drawCreationIndex();
        // Inside the unit a nested group stands for all of its renderers.
        r.inner = group ? (nearest == group ? renderer->sortingOrder : nearest->sortingOrder) : 0;
        r.object = group ? &renderer->object() : nullptr;
        for (std::size_t i = first; i < s.used; ++i) {
            render::DrawItem& item = s.items[i];
            item.sortingOrder = r.sorting;
            item.renderQueue = r.queue;
            item.order = r.inner;
            item.creation = r.creation;
            r.index = i;
            s.ranked.push_back(r);
        }
    }
    stableSortKept(s.ranked, s.rankedBuffer, drawsBefore);
    std::size_t lineItem = 0;
    if (!s.lines.empty()) {
        render::DrawItem& lines = context.add();
        lines.kind = render::DrawKind::Lines;
        for (const render::DebugLine& l : s.lines) {
            const Color32 c(l.color);
            lines.indices.push_back(static_cast<std::uint32_t>(lines.vertices.size()));
            lines.vertices.push_back({l.from, {}, c});
            lines.indices.push_back(static_cast<std::uint32_t>(lines.vertices.size()));
            lines.vertices.push_back({l.to, {}, c});
        }
        lineItem = s.used;
    }
    // Pointers are taken once the storage no longer grows.
    s.list.clear();
    for (const Ranked& r : s.ranked) s.list.push_back(r.kept ? r.kept : &s.items[r.index]);
    if (lineItem > 0) s.list.push_back(&s.items[lineItem - 1]);
    if (camera.targetTexture) {
        if (!target_) target_ = std::make_unique<Target>();
        Target& t = *target_;
        t.camera = &camera;
        t.texture = camera.targetTexture;
        t.given.clear();
        t.givenKnown = true;
        t.current = t.drews.size();
        for (std::size_t i = 0; i < t.drews.size(); ++i)
            if (t.drews[i].camera == &camera) t.current = i;
        if (t.current == t.drews.size()) {
            // A handful of cameras draw into textures; the one looked at longest ago makes room.
            constexpr std::size_t kRemembered = 16;
            if (t.drews.size() == kRemembered) {
                t.current = 0;
                for (std::size_t i = 1; i < t.drews.size(); ++i)
                    if (t.drews[i].used < t.drews[t.current].used) t.current = i;
                t.drews[t.current] = Target::Drew{};
            } else {
                t.drews.emplace_back();
            }
            t.drews[t.current].camera = &camera;
        }
        t.drews[t.current].used = ++t.uses;
        t.drawing = false;
        t.held.clear();
        t.heldItems.clear();
        t.heldRevisions.clear();
    }
    // What draws after the list (a figure in its camera's after-render event, a figure raised for an object) comes
    // through drawAfterList as a pass of its own, and a camera drawing into a texture hands over a new revision of
    // it: a backend keeping its picture sees either change and need not draw the whole view again.
    submit(camera, view, s.list);
}

void FrameDrawer::submit(Camera& camera, const render::CameraView& view,
                         std::span<const render::DrawItem* const> items) {
    if (!camera.targetTexture) {
        backend_.drawList(view, items);
    } else if (target_ && target_->camera == &camera) {
        Target& t = *target_;
        t.given.push_back(viewWord(view));
        for (const render::DrawItem* item : items) {
            if (!item) continue;
            t.givenKnown = t.givenKnown && item->revision != 0 && render::itemRevisionsUsed();
            t.given.push_back(item->revision);
            t.given.push_back(revisionOf(item->texture));
            t.given.push_back(revisionOf(item->alphaTexture));
        }
        if (!t.drawing) {
            const Target::Drew& drew = t.drews[t.current];
            const bool asBefore = t.givenKnown && drew.known && t.given.size() <= drew.words.size() &&
                                  std::equal(t.given.begin(), t.given.end(), drew.words.begin());
            if (asBefore) {
                t.held.push_back({view, t.heldItems.size(), 0});
                for (const render::DrawItem* item : items) {
                    if (!item) continue;
                    t.heldItems.push_back(item);
                    t.heldRevisions.push_back(item->revision);
                }
                t.held.back().count = t.heldItems.size() - t.held.back().first;
                return;
            }
            startTarget();
        }
        drawTargetPass(view, items);
    }
}

void FrameDrawer::drawTargetPass(const render::CameraView& view, std::span<const render::DrawItem* const> items) {
    Target& t = *target_;
    if (view.clear == render::ClearMode::SolidColor) t.raster.clear(view.pixelRect, Color32(view.background));
    t.raster.draw(view, items);
}

void FrameDrawer::startTarget() {
    Target& t = *target_;
    t.drawing = true;
    t.texture->countPicture();
    t.raster.begin(t.texture->width(), t.texture->height(), true);
    for (const Target::Held& h : t.held) {
        const std::span<const render::DrawItem* const> items(t.heldItems.data() + h.first, h.count);
        for (std::size_t k = 0; k < h.count; ++k) {
            // Held items stay where they were until the camera is done; one filled again meanwhile would draw what
            // it is now, so the picture is not taken as known.
            if (items[k]->revision != t.heldRevisions[h.first + k]) t.givenKnown = false;
        }
        drawTargetPass(h.view, items);
    }
    t.held.clear();
    t.heldItems.clear();
    t.heldRevisions.clear();
}

void FrameDrawer::drawAfterList(Camera& camera, std::span<const render::DrawItem* const> items) {
    if (!backend_.drawsFrames() || items.empty()) return;
    render::CameraView view = cameraView(camera);
    view.clear = render::ClearMode::Nothing;
    submit(camera, view, items);
}

void FrameDrawer::endCameras() {
    if (backend_.drawsFrames()) finishTarget();
}

void FrameDrawer::finishTarget() {
    if (!target_ || !target_->camera) return;
    Target& t = *target_;
    render::Texture2D* texture = t.texture->texture().get();
    Target::Drew& drew = t.drews[t.current];
    if (!t.drawing) {
        const bool unchanged = t.givenKnown && drew.known && t.given.size() == drew.words.size() && texture &&
                               texture == drew.into && texture->revision() == drew.revision;
        if (unchanged) {
            t.camera = nullptr;
            t.texture.reset();
            t.held.clear();
            t.heldItems.clear();
            t.heldRevisions.clear();
            return;
        }
        startTarget();
    }
    const render::Image& image = t.raster.image();
    if (texture && texture->width() == image.width && texture->height() == image.height) {
        // The picture's rows run from the top, the texture's from the bottom. A picture the same as the last one is
        // not handed over again, so the items showing it damage nothing; one that changed in part says where, so
        // that they damage only what shows of that part (a breathing figure moves little of its picture).
        const std::size_t row = static_cast<std::size_t>(image.width);
        const auto* picture = reinterpret_cast<const std::uint32_t*>(image.rgba.data());
        auto* out = reinterpret_cast<std::uint32_t*>(texture->rawData().data());
        render::TexelRect changed{image.width, image.height, 0, 0};
        for (int y = 0; y < image.height; ++y) {
            int first = 0, last = 0;
            putStraightRow(picture + static_cast<std::size_t>(y) * row,
                           out + static_cast<std::size_t>(image.height - 1 - y) * row, image.width, first, last);
            if (last < first) continue;
            const int texelRow = image.height - 1 - y;
            changed = {std::min(changed.x0, first), std::min(changed.y0, texelRow), std::max(changed.x1, last + 1),
                       std::max(changed.y1, texelRow + 1)};
        }
        if (!changed.empty()) texture->apply(changed);
    }
    drew.words.swap(t.given);
    drew.known = t.givenKnown && texture && texture->width() == image.width && texture->height() == image.height;
    drew.into = texture;
    drew.revision = texture ? texture->revision() : 0;
    t.camera = nullptr;
    t.texture.reset();
}

void FrameDrawer::drawOverlay(int width, int height) {
    const std::vector<render::Overlay::Call>& calls = render::overlay().calls();
    if (!backend_.drawsFrames()) return;
    finishTarget();
    if (calls.empty()) return;
    Scratch& s = *scratch_;
    s.list.clear();
    const render::CameraView view = render::CameraView::screenPixels(width, height);
    const std::vector<render::GlyphQuad>& glyphs = render::overlay().glyphs();
    // Items are reused from frame to frame and reset field by field, so that their storage keeps its capacity and
    // a steady overlay allocates nothing; a call the same as last frame's at its place keeps its item and revision,
    // so that a still overlay is neither filled nor read again.
    const bool revisions = render::itemRevisionsUsed();
    std::size_t used = 0;
    for (const render::Overlay::Call& call : calls) {
        if (call.glyphCount == 0 && (!(call.screenRect.width > 0.0f) || !(call.screenRect.height > 0.0f))) continue;
        if (used == s.overlayItems.size()) {
            s.overlayItems.emplace_back();
            s.overlayCalls.emplace_back();
        }
        render::DrawItem& item = s.overlayItems[used];
        render::Overlay::Call& was = s.overlayCalls[used];
        ++used;
        if (revisions && item.revision != 0 && sameOverlayCall(call, was, glyphs, item)) continue;
        was = call;
        item.blend = render::BlendMode::Alpha;
        item.texture = nullptr;
        item.alphaTexture = nullptr;
        item.vertices.clear();
        item.indices.clear();
        item.glyphs.clear();
        item.effect = render::LabelEffect::None;
        item.clipCount = 0;
        item.revision = revisions ? render::nextDrawRevision() : 0;
        if (call.glyphCount > 0) {
            item.kind = render::DrawKind::Glyphs;
            item.glyphs.assign(glyphs.begin() + call.firstGlyph, glyphs.begin() + call.firstGlyph + call.glyphCount);
            continue;
        }
        item.kind = render::DrawKind::Triangles;
        item.texture = call.texture;
        quad(item, call.screenRect, Color32(call.tint));
    }
    for (std::size_t i = 0; i < used; ++i) s.list.push_back(&s.overlayItems[i]);
    backend_.drawList(view, s.list);
}

std::function<void(Camera&)> makeCameraDrawHook(const std::shared_ptr<FrameDrawer>& drawer) {
    return [drawer](Camera& camera) { drawer->drawCamera(camera); };
}

std::function<void(Camera&, std::span<const render::DrawItem* const>)> makeAfterListHook(
    const std::shared_ptr<FrameDrawer>& drawer) {
    return [drawer](Camera& camera, std::span<const render::DrawItem* const> items) {
        drawer->drawAfterList(camera, items);
    };
}

}  // namespace engine::runtime
