/*
 * Turns components into draw items: meshes become triangles, lines become strips of segments, and
 * particles become camera-facing quads. A component gets a creation number in awake(), and
 * renderers also join the engine-wide set there, so startRenderers() has to run first. Each draw()
 * leaves early when it has no geometry, then takes a cleared item from the pooled DrawContext and
 * fills it with world-space vertices, using the texture, tint and blend that the base class
 * derives from the shared material. Authored quads and materials take effect in fieldsChanged(),
 * which converts them to the runtime mesh and shared material that draw() reads.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Error.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <string_view>

namespace engine {

ENGINE_FIELDS(Renderer, sortingOrder)
ENGINE_FIELDS(SortingGroup, sortingOrder)
ENGINE_FIELDS(LineRenderer, startColor, endColor, startWidth, endWidth)

void engineDeclareFields_(const MeshRenderer*, detail::FieldSink& sink) {
    sink.add<&MeshRenderer::quadSize_>("quadSize");
    sink.add<&MeshRenderer::quadPivot_>("quadPivot");
    sink.add<&MeshRenderer::uvRect_>("uvRect");
    sink.add<&MeshRenderer::materialAsset_>("material");
}
// The initializer exists for its side effect: it registers the fields during static
// initialization, and the bool itself is not read.
[[maybe_unused]] static const bool kMeshRendererFields = detail::registerFields<MeshRenderer>();
ENGINE_METHODS(MeshRenderer, fieldsChanged)

void engineDeclareFields_(const ParticleRenderer*, detail::FieldSink& sink) {
    sink.add<&ParticleRenderer::materialAsset_>("material");
}
[[maybe_unused]] static const bool kParticleRendererFields = detail::registerFields<ParticleRenderer>();
ENGINE_METHODS(ParticleRenderer, fieldsChanged)

namespace render {

// With three pooled items and used_ at 3, this grows the pool to four, returns index 3 and leaves
// used_ at 4. Growing the vector can move its items, so a returned reference holds only until the
// next add().
DrawItem& DrawContext::add() {
    if (used_ == pool_.size()) pool_.emplace_back();
    DrawItem& item = pool_[used_++];
    item.kind = DrawKind::Triangles;
    item.blend = BlendMode::Alpha;
    item.texture = nullptr;
    item.alphaTexture = nullptr;
    // clear() keeps the capacity, so a reused item normally fills without allocating. Every field
    // is reset because the slot may still hold another renderer's data.
    item.vertices.clear();
    item.indices.clear();
    item.lineWidth = 1.0f;
    item.glyphs.clear();
    item.effect = LabelEffect::None;
    item.clipCount = 0;
    return item;
}

void RendererSet::add(Renderer& r) { renderers_.push_back(&r); }

// Keeps the order of the remaining entries, and does nothing if the renderer is not in the list.
void RendererSet::remove(Renderer& r) { std::erase(renderers_, &r); }

namespace {
std::unique_ptr<RendererSet> g_renderers;
}  // namespace

RendererSet& renderers() {
    if (!g_renderers) throw Error("no engine is running");
    return *g_renderers;
}
// A new set starts with an empty list and a count of zero, so creation numbers begin again at 1.
void startRenderers() { g_renderers = std::make_unique<RendererSet>(); }
void stopRenderers() { g_renderers.reset(); }

}  // namespace render

// The copy shares the material but not its ownership flag, so its first material() call clones
// again. Its creation number stays 0 until its own awake().
Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), sharedMaterial(other.sharedMaterial) {}

void Renderer::awake() {
    render::RendererSet& set = render::renderers();
    drawCreation_ = set.nextCreationIndex();
    set.add(*this);
}

// Draws from the same count as the renderers but does not join their set.
void SortingGroup::awake() { drawCreation_ = render::renderers().nextCreationIndex(); }

void Renderer::onDestroy() {
    // Numbers start at 1, so 0 means awake() never ran and there is nothing to remove.
    if (drawCreation_ != 0) render::renderers().remove(*this);
}

render::Material& Renderer::material() {
    // Without a shared material there is nothing to clone, so a new one is made on a null shader.
    // Later calls return the same object, so references to it stay good while it remains the
    // shared material.
    if (!ownMaterial_ || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<render::Material>(*sharedMaterial)
                                        : std::make_shared<render::Material>(nullptr);
        ownMaterial_ = true;
    }
    return *sharedMaterial;
}

SortingGroup* Renderer::sortingGroup() const {
    return attached() ? object().getComponentInParent<SortingGroup>() : nullptr;
}

SortingGroup* Renderer::outermostSortingGroup() const {
    SortingGroup* outer = sortingGroup();
    while (outer) {
        // The search must resume at the parent, since it includes the object it starts on and
        // would otherwise find the same group forever.
        SceneObject* above = outer->object().parent();
        SortingGroup* next = above ? above->getComponentInParent<SortingGroup>() : nullptr;
        if (!next) break;
        outer = next;
    }
    return outer;
}

int Renderer::effectiveSortingOrder() const {
    const SortingGroup* g = outermostSortingGroup();
    return g ? g->sortingOrder : sortingOrder;
}

bool Renderer::isVisible() const {
    if (!attached() || !isActiveAndEnabled()) return false;
    // Only the layer mask is tested, not the view bounds, so an object outside the picture can
    // still count as visible.
    for (const Camera* c : render::cameras().all()) {
        if (c->isActiveAndEnabled() && c->seesLayer(object().layer())) return true;
    }
    return false;
}

const render::Texture2D* Renderer::mainTexture() const {
    return sharedMaterial ? sharedMaterial->texture("_MainTex").get() : nullptr;
}

Color32 Renderer::tint() const {
    return sharedMaterial ? Color32(sharedMaterial->color()) : Color32(255, 255, 255, 255);
}

render::BlendMode Renderer::blend() const {
    const render::Shader* s = sharedMaterial ? sharedMaterial->shader().get() : nullptr;
    // The shader's name wins over the queue: an additive shader stays additive even below 2500.
    // Without a material the queue is 3000, which gives Alpha.
    if (s && s->name().find("Additive") != std::string::npos) return render::BlendMode::Additive;
    return renderQueue() < 2500 ? render::BlendMode::Opaque : render::BlendMode::Alpha;
}

namespace {

Color32 times(Color32 a, Color32 b) {
    // Adding 127 rounds to nearest, so 255 leaves the other channel unchanged: 255 * 128 + 127 =
    // 32767, and dividing by 255 gives 128. The products are computed as int and cannot overflow.
    auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

void MeshRenderer::fieldsChanged() {
    if (materialAsset_) {
        // Shares the asset's material: the loaded asset stays alive while a renderer uses it.
        sharedMaterial = std::shared_ptr<render::Material>(materialAsset_.slot(), materialAsset_.get());
    }
    // The shared material now holds its own reference. A later call with no newly authored
    // material leaves that one in place.
    materialAsset_.reset();
    // A zero width or height means no authored quad, and any existing mesh is kept.
    if (quadSize_.x != 0.0f && quadSize_.y != 0.0f) {
        auto quad = std::make_shared<render::Mesh>();
        // The pivot lands on the local origin: size 2 by 4 with pivot 0.5, 0.5 spans -1 to 1 in x
        // and -2 to 2 in y.
        const float x0 = -quadPivot_.x * quadSize_.x;
        const float y0 = -quadPivot_.y * quadSize_.y;
        const float u0 = uvRect_.x;
        const float v0 = uvRect_.y;
        const float u1 = uvRect_.x + uvRect_.z;
        const float v1 = uvRect_.y + uvRect_.w;
        quad->vertices = {{{x0, y0, 0.0f}, {u0, v0}},
                          {{x0, y0 + quadSize_.y, 0.0f}, {u0, v1}},
                          {{x0 + quadSize_.x, y0 + quadSize_.y, 0.0f}, {u1, v1}},
                          {{x0 + quadSize_.x, y0, 0.0f}, {u1, v0}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        quad->indices = {0, 1, 2, 0, 2, 3};
        mesh = std::move(quad);
    }
}

void MeshRenderer::draw(render::DrawContext& context) const {
    if (!mesh || mesh->vertices.empty() || mesh->indices.size() < 3) return;
    render::DrawItem& item = context.add();
    item.texture = mainTexture();
    item.blend = blend();
    const Mat4 toWorld = transform().localToWorld();
    const Color32 t = tint();
    // Mesh coordinates span the material's part of its texture.
    const Rect uv = sharedMaterial ? sharedMaterial->textureRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    item.vertices.reserve(mesh->vertices.size());
    for (const render::Vertex& v : mesh->vertices)
        item.vertices.push_back({toWorld.multiplyPoint3x4(v.pos),
                                 {uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height},
                                 times(v.color, t)});
    const auto n = static_cast<std::uint32_t>(mesh->vertices.size());
    // Testing i + 2 drops an incomplete last triangle: seven indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        // A triangle naming a missing vertex is skipped whole, so the item never indexes past its
        // vertices.
        if (mesh->indices[i] >= n || mesh->indices[i + 1] >= n || mesh->indices[i + 2] >= n) continue;
        item.indices.insert(item.indices.end(), mesh->indices.begin() + static_cast<std::ptrdiff_t>(i),
                            mesh->indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
}

void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::setPosition(int index, const Vec3& worldPosition) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = worldPosition;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vec3::zero;
}

void LineRenderer::draw(render::DrawContext& context) const {
    // Two points are the least that make a segment, and this also keeps n - 1 below from being
    // zero.
    if (positions_.size() < 2) return;
    render::DrawItem& item = context.add();
    item.kind = render::DrawKind::Lines;
    item.texture = nullptr;
    // Lines are never opaque: a material in an opaque queue blends as Alpha here.
    item.blend = blend() == render::BlendMode::Additive ? render::BlendMode::Additive : render::BlendMode::Alpha;
    const Camera& cam = context.camera();
    // The width is in world units; the rasteriser takes pixels. One width for the strip: the mean of the two.
    const float pixelsPerUnit =
        cam.orthographicSize > 0.0f ? cam.pixelRect().height * 0.5f / cam.orthographicSize : 1.0f;
    // Half the view height in pixels covers orthographicSize units: 1080 pixels at size 5 is 108
    // per unit, so widths of 0.1 and 0.1 give 10.8 pixels.
    item.lineWidth = std::max(0.0f, (startWidth + endWidth) * 0.5f * pixelsPerUnit);
    const Color32 t = tint();
    const std::size_t n = positions_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Runs by point index, not by distance: three points get 0, 0.5 and 1 however they are
        // spaced.
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        item.vertices.push_back(
            {positions_[i], Vec2{}, times(Color32(Color::lerpUnclamped(startColor, endColor, f)), t)});
    }
    // Each segment is its own index pair, so three points give 0, 1, 1, 2.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        item.indices.push_back(static_cast<std::uint32_t>(i));
        item.indices.push_back(static_cast<std::uint32_t>(i + 1));
    }
}

void ParticleRenderer::fieldsChanged() {
    // Shares the asset's material, as a mesh renderer does: the loaded asset stays alive while it draws.
    if (materialAsset_) sharedMaterial = std::shared_ptr<render::Material>(materialAsset_.slot(), materialAsset_.get());
    materialAsset_.reset();
}

void ParticleRenderer::draw(render::DrawContext& context) const {
    const ParticleSystem* system = object().getComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    std::vector<ParticleState>& live = context.particleScratch();
    // The scratch list is sized first to give getParticles() room, then cut to the number it
    // returned. It is shared through the context, so its contents must be copied into the item
    // before another renderer reuses it.
    live.resize(static_cast<std::size_t>(system->particleCount()));
    live.resize(system->getParticles(live));
    if (live.empty()) return;
    render::DrawItem& item = context.add();
    item.kind = render::DrawKind::Particles;
    item.texture = mainTexture();
    item.blend = blend();
    // Quads face the camera: they lie in its right-up plane.
    const Vec3 right = context.camera().transform().right();
    const Vec3 up = context.camera().transform().up();
    const Color32 t = tint();
    for (const ParticleState& p : live) {
        const Vec3 r = right * (p.size * 0.5f);
        const Vec3 u = up * (p.size * 0.5f);
        // Indices count from this particle's first vertex: the second particle has base 4 and adds
        // 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(item.vertices.size());
        item.vertices.push_back({p.position - r - u, {0, 0}, t});
        item.vertices.push_back({p.position - r + u, {0, 1}, t});
        item.vertices.push_back({p.position + r + u, {1, 1}, t});
        item.vertices.push_back({p.position + r - u, {1, 0}, t});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) item.indices.push_back(base + k);
    }
}

}  // namespace engine
