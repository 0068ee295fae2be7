#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class SortingGroup;
struct ParticleState;

namespace render {

struct CameraView;

// Where a renderer puts what it draws for one camera: items taken from storage that the render phase keeps
// between frames, so a steady scene allocates nothing.
class DrawContext {
public:
    DrawContext(const Camera& camera, const CameraView& view, std::vector<DrawItem>& pool, std::size_t& used,
                std::vector<ParticleState>& particles)
        : camera_(camera), view_(view), pool_(pool), used_(used), particles_(particles) {}

    const Camera& camera() const { return camera_; }
    const CameraView& view() const { return view_; }
    // A cleared item at the end of the list.
    DrawItem& add();
    std::vector<ParticleState>& particleScratch() { return particles_; }

private:
    const Camera& camera_;
    const CameraView& view_;
    std::vector<DrawItem>& pool_;
    std::size_t& used_;
    std::vector<ParticleState>& particles_;
};

}  // namespace render

// Base of the renderers. Headless it keeps what a backend reads; when a backend draws, the render phase asks each
// renderer a camera sees for its items. Authored field: "sortingOrder".
//
// Materials: `sharedMaterial` may be shared by many renderers; material() makes this renderer its own copy on first
// use, so that a change through it touches only this renderer (the copy then replaces the shared one here).
class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)

public:
    Renderer() = default;
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer&) = delete;

    int sortingOrder = 0;
    std::shared_ptr<render::Material> sharedMaterial;

    render::Material& material();
    bool hasOwnMaterial() const { return ownMaterial_; }

    // The nearest sorting group on the object or an ancestor; null when the renderer sorts on its own.
    SortingGroup* sortingGroup() const;
    // The outermost of the groups above it: the unit it sorts with among everything else. A group nested in
    // it (a model's weapon) orders its renderers only inside that unit.
    SortingGroup* outermostSortingGroup() const;
    // The order the draw list sorts it by: the outermost group's when it has one, else its own.
    int effectiveSortingOrder() const;
    // The material's render queue; 3000 (transparent) without a material.
    int renderQueue() const { return sharedMaterial ? sharedMaterial->renderQueue() : 3000; }
    // Enabled, on an active object, and in the culling mask of an enabled camera.
    bool isVisible() const;
    // A count shared with the widget panels: the last tie-break of the draw order.
    std::uint64_t drawCreationIndex() const { return drawCreation_; }

    // Appends this renderer's items for the camera (in world space); the render phase sorts them.
    virtual void draw(render::DrawContext&) const {}

protected:
    void awake() override;
    void onDestroy() override;

    // The material's "_MainTex" and colour, for the items a renderer makes.
    const render::Texture2D* mainTexture() const;
    Color32 tint() const;
    render::BlendMode blend() const;

private:
    std::uint64_t drawCreation_ = 0;
    bool ownMaterial_ = false;
};

namespace render {

// Geometry in a mesh renderer's local space: vertices with texture coordinates and colours, three indices per
// triangle.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace render

// A body part of a model. Without a mesh it draws nothing; with one, its triangles under the object's world
// transform, the material's texture, and vertex colours times the material's colour.
//
// Authored fields: "quadSize" [w, h] makes the mesh one quad in the object's x-y plane, placed by "quadPivot"
// [x, y] (fractions of the size; the centre by default) and showing "uvRect" [x, y, w, h] (fractions of the
// material's texture rect; all of it by default); "material" names a Material asset, which becomes the shared
// material.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)

public:
    std::shared_ptr<const render::Mesh> mesh;

    void draw(render::DrawContext& context) const override;
    // Takes up the authored quad and material.
    void fieldsChanged();

private:
    Vec2 quadSize_;
    Vec2 quadPivot_{0.5f, 0.5f};
    Vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
    AssetRef<render::Material> materialAsset_;
};

// A strip of segments through world positions, its colour and width running from the start values to the end
// values. The width is in world units.
class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, Renderer)

public:
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startWidth = 0.1f;
    float endWidth = 0.1f;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows or shrinks the list; new positions are at the origin.
    void setPositionCount(int count);
    // Out-of-range indexes are ignored.
    void setPosition(int index, const Vec3& worldPosition);
    Vec3 getPosition(int index) const;

    void draw(render::DrawContext& context) const override;

private:
    std::vector<Vec3> positions_;
};

namespace render {

// The renderers of one engine, for the render phase.
class RendererSet {
public:
    void add(Renderer& r);
    void remove(Renderer& r);
    const std::vector<Renderer*>& all() const { return renderers_; }
    // Renderers and widget panels share this count, so that creation breaks ties between them.
    std::uint64_t nextCreationIndex() { return ++counter_; }

private:
    std::vector<Renderer*> renderers_;
    std::uint64_t counter_ = 0;
};

// The running engine's; throws engine::Error when none runs.
RendererSet& renderers();
void startRenderers();
void stopRenderers();

}  // namespace render
}  // namespace engine
