#include "engine/core/Log.h"
#include "engine/l2d/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ItemRevisions.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

namespace engine::l2d {

struct Model::DrawScratch {
    // A deque, so that a second draw in one frame adds items without moving those the first one handed over (a
    // target texture's camera may still hold them).
    std::deque<render::DrawItem> items;
    std::vector<const render::DrawItem*> list;
    // What each draw of a frame (in call order) made, so that the same draw in the next frame, of a figure that
    // did not change, hands over the same items with their revisions instead of making them again.
    struct Made {
        std::size_t first = 0;
        std::size_t count = 0;
        std::uint64_t shape = 0;
        Mat4 matrix;
        Color color;
        std::array<const render::Texture2D*, Limits::kMaxTextures> textures{};
        bool valid = false;
    };
    std::vector<Made> made;
    // The vertices and indices of all drawables on each texture: no run of one texture holds more, so an item
    // made with that room never grows again, whichever drawables its run takes as the draw order moves.
    std::array<std::size_t, Limits::kMaxTextures> textureVertices{};
    std::array<std::size_t, Limits::kMaxTextures> textureIndices{};
    bool textureRoomKnown = false;
    std::int64_t frame = -1;
    std::size_t draws = 0;
    std::size_t used = 0;
};

Model::Model() = default;
Model::~Model() = default;

namespace figure_draw {

// The current frame's records; the slots keep their storage for the frames after.
struct Records {
    std::vector<DrawRecord> slots;
    std::size_t used = 0;
    std::int64_t frame = -1;
};

Records& records() {
    static Records current;
    static const bool hooked = (addResetHook([] { current = Records{}; }), true);
    (void)hooked;
    return current;
}

std::int64_t frameNow() {
    try {
        return clock().frameCount();
    } catch (const Error&) {
        return -1;  // no engine: one long frame
    }
}

DrawRecord& nextRecord() {
    Records& r = records();
    const std::int64_t frame = frameNow();
    if (frame != r.frame) {
        r.frame = frame;
        r.used = 0;
    }
    if (r.used == r.slots.size()) r.slots.emplace_back();
    return r.slots[r.used++];
}

// The camera a draw made now goes to, or null. Decided: in a camera's onPostRender a figure goes to that camera,
// over its list and in call order; in onRenderObject to the camera being rendered when its culling mask holds
// the drawing object's layer; anywhere else nowhere, so that a figure is never drawn twice or into a camera
// that does not show its layer.
Camera* target() {
    const render::DrawSite& site = render::cameras().drawSite();
    if (site.stage == render::DrawSite::Stage::PostRender) return site.camera;
    if (site.stage == render::DrawSite::Stage::RenderObject) {
        const Component* c = scene::world().renderingObject();
        if (c && site.camera->seesLayer(c->object().layer())) return site.camera;
    }
    return nullptr;
}

bool inRender() {
    const render::DrawSite& site = render::cameras().drawSite();
    return site.stage != render::DrawSite::Stage::None;
}

}  // namespace figure_draw

std::span<const DrawRecord> drawRecords() {
    figure_draw::Records& r = figure_draw::records();
    if (r.frame != figure_draw::frameNow()) return {};
    return std::span<const DrawRecord>(r.slots.data(), r.used);
}

void clearDrawRecords() { figure_draw::records().used = 0; }

void Model::draw() {
    if (released_) return;
    Camera* camera = figure_draw::target();
    if (!camera) {
        // In onRenderObject for a camera that does not see the object is normal; anywhere else it is a fault.
        if (!figure_draw::inRender() && !outsideDrawLogged_) {
            outsideDrawLogged_ = true;
            log(LogLevel::Warning, "l2d", "a figure drew outside a camera's render events; nothing is drawn");
        }
        return;
    }
    DrawRecord& record = figure_draw::nextRecord();
    record.model = this;
    record.matrix = matrix_;
    record.drawables.assign(drawList_.begin(), drawList_.end());
    record.baseColor = baseColor_;

    if (!scratch_) scratch_ = std::make_unique<DrawScratch>();
    DrawScratch& s = *scratch_;
    const std::int64_t frame = figure_draw::frameNow();
    if (frame != s.frame || frame < 0) {
        s.frame = frame;
        s.draws = 0;
        s.used = 0;
    }
    if (s.made.size() == s.draws) s.made.emplace_back();
    DrawScratch::Made& made = s.made[s.draws++];
    std::array<const render::Texture2D*, Limits::kMaxTextures> textures{};
    for (std::size_t i = 0; i < textures_.size() && i < textures.size(); ++i)
        textures[i] = texture(static_cast<int>(i));
    const bool same = render::itemRevisionsUsed() && made.valid && made.first == s.used &&
                      made.shape == shapeRevision_ && made.textures == textures &&
                      std::memcmp(&made.matrix, &matrix_, sizeof matrix_) == 0 &&
                      std::memcmp(&made.color, &baseColor_, sizeof baseColor_) == 0;
    if (!same) {
        made.textures = textures;
        makeDrawItems(s, made);
        // The later draws' items may be where these now are.
        for (std::size_t k = s.draws; k < s.made.size(); ++k) s.made[k].valid = false;
    }
    s.used = made.first + made.count;
    s.list.clear();
    for (std::size_t i = made.first; i < s.used; ++i) s.list.push_back(&s.items[i]);
    render::cameras().drawAfterList(*camera, s.list);
}

template <class Made>
void Model::makeDrawItems(DrawScratch& s, Made& made) {
    made.first = s.used;
    made.shape = shapeRevision_;
    made.matrix = matrix_;
    made.color = baseColor_;
    made.valid = true;
    std::size_t used = s.used;
    int runTexture = -1;
    render::DrawItem* item = nullptr;
    if (!s.textureRoomKnown) {
        for (const Drawable& d : drawables_) {
            if (d.texture < 0 || static_cast<std::size_t>(d.texture) >= Limits::kMaxTextures) continue;
            s.textureVertices[static_cast<std::size_t>(d.texture)] += d.current.size() / 2;
            s.textureIndices[static_cast<std::size_t>(d.texture)] += d.triangles.size();
        }
        s.textureRoomKnown = true;
    }
    for (int index : drawList_) {
        const Drawable& d = drawables_[static_cast<std::size_t>(index)];
        const render::Texture2D* tex = texture(d.texture);
        if (!tex) {
            const std::uint32_t bit = 1u << static_cast<unsigned>(d.texture);
            if (!(missingTextureLogged_ & bit)) {
                missingTextureLogged_ |= bit;
                logf(LogLevel::Warning, "l2d", "texture number {} has no texture; its drawables are not drawn",
                     d.texture);
            }
            runTexture = -1;
            continue;
        }
        // One item per run of drawables on the same texture.
        if (!item || d.texture != runTexture) {
            if (used == s.items.size()) s.items.emplace_back();
            item = &s.items[used++];
            item->vertices.clear();
            item->indices.clear();
            if (d.texture >= 0 && static_cast<std::size_t>(d.texture) < Limits::kMaxTextures) {
                item->vertices.reserve(s.textureVertices[static_cast<std::size_t>(d.texture)]);
                item->indices.reserve(s.textureIndices[static_cast<std::size_t>(d.texture)]);
            }
            item->texture = tex;
            item->kind = render::DrawKind::Triangles;
            item->revision = render::nextDrawRevision();
            runTexture = d.texture;
        }
        Color c = baseColor_;
        c.a *= d.currentOpacity;
        const Color32 tint(c);
        const auto base = static_cast<std::uint32_t>(item->vertices.size());
        const std::size_t n = d.current.size() / 2;
        for (std::size_t v = 0; v < n; ++v) {
            const Vec3 world = matrix_.multiplyPoint3x4({d.current[2 * v], d.current[2 * v + 1], 0.0f});
            item->vertices.push_back({world, {d.uvs[2 * v], d.uvs[2 * v + 1]}, tint});
        }
        for (std::uint32_t t : d.triangles) item->indices.push_back(base + t);
    }
    made.count = used - made.first;
}

}  // namespace engine::l2d
