#include "engine/runtime/RenderPhase.h"

#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/UISystem.h"

#include <memory>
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
        case widgets::EffectStyle::Shadow:
            return render::LabelEffect::Shadow;
        case widgets::EffectStyle::Outline:
            return render::LabelEffect::Outline;
        case widgets::EffectStyle::Outline8:
            return render::LabelEffect::Outline8;
        default:
            return render::LabelEffect::None;
    }
}

void fill(render::DrawItem& item, const DrawCall& call) {
    const widgets::MaterialKey& key = call.material();
    item.kind = key.kind == widgets::DrawKind::Glyphs ? render::DrawKind::Glyphs : render::DrawKind::Triangles;
    item.texture = key.texture;
    item.alphaTexture = key.alphaTexture;
    item.vertices.clear();
    for (const widgets::Vertex& v : call.vertices()) item.vertices.push_back({v.pos, v.uv, v.color});
    item.indices.assign(call.indices().begin(), call.indices().end());
    item.glyphs.clear();
    for (const widgets::GlyphQuad& g : call.glyphs()) {
        render::GlyphQuad q;
        q.codePoint = g.codePoint;
        for (int k = 0; k < 4; ++k) q.corners[static_cast<std::size_t>(k)] = g.corners[k];
        q.size = g.size;
        q.color = g.color;
        q.flags = static_cast<std::uint8_t>(g.flags & 15);  // bold, italic, underline, strike: the same bits
        item.glyphs.push_back(q);
    }
    item.effect = effectOf(key.effect);
    item.effectColor = key.effectColor;
    item.effectDistance = key.effectDistance;
    item.clipCount = 0;
    if (call.clip().enabled) {
        item.clips[0].worldToPanel = worldToPanel(call.clip());
        item.clips[0].region = call.clip().panelRect;
        item.clips[0].softness = call.clip().softness;
        item.clipCount = 1;
    }
    item.sortingOrder = call.sortingOrder();
    item.renderQueue = call.renderQueue();
    item.order = call.index();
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
        case render::ClearFlags::SolidColor:
            view.clear = render::ClearMode::SolidColor;
            break;
        case render::ClearFlags::Depth:
            view.clear = render::ClearMode::DepthOnly;
            break;
        case render::ClearFlags::Nothing:
            view.clear = render::ClearMode::Nothing;
            break;
    }
    view.background = camera.backgroundColor;
    return view;
}

std::function<void(Camera&)> makeCameraDrawHook(render::Backend& backend) {
    // Kept between frames, so that a steady screen reuses the same storage.
    struct Scratch {
        std::vector<DrawCall*> calls;
        std::vector<render::DrawItem> items;
        std::vector<const render::DrawItem*> list;
    };
    auto scratch = std::make_shared<Scratch>();
    return [&backend, scratch](Camera& camera) {
        if (!backend.drawsFrames() || camera.targetTexture) return;
        widgets::system().drawList(camera, scratch->calls);
        if (scratch->items.size() < scratch->calls.size()) scratch->items.resize(scratch->calls.size());
        scratch->list.clear();
        for (std::size_t i = 0; i < scratch->calls.size(); ++i) {
            fill(scratch->items[i], *scratch->calls[i]);
            scratch->list.push_back(&scratch->items[i]);
        }
        backend.drawList(cameraView(camera), scratch->list);
    };
}

}  // namespace engine::runtime
