/*
 * Turns an atlas entry into textured quads and fans in the widget's local rectangle. The setters
 * store a value and call markChanged only when it differs. fillGeometry finds the entry through
 * atlasSprite, insets the rectangle by the sprite's padding, picks a builder by sprite type and
 * finally mirrors the texture coordinates for a flip. The builders start from one Patch, a
 * position rectangle paired with its texture rectangle. The lookup is cached in mutable members,
 * so const calls write to the object.
 */
#include "engine/widgets/Sprite.h"

#include "engine/core/Fields.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <>
struct FieldEnum<SpriteType> {
    static std::span<const EnumName> names() {
        // The numbers are the enumerator values of SpriteType, so reordering the enum means
        // changing this table too.
        static constexpr EnumName kNames[] = {{"simple", 0}, {"sliced", 1}, {"tiled", 2}, {"filled", 3}};
        return kNames;
    }
};
template <>
struct FieldEnum<FillDirection> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {
            {"horizontal", 0}, {"vertical", 1}, {"radial90", 2}, {"radial180", 3}, {"radial360", 4}};
        return kNames;
    }
};
template <>
struct FieldEnum<SpriteFlip> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"nothing", 0}, {"horizontally", 1}, {"vertically", 2}, {"both", 3}};
        return kNames;
    }
};

void engineDeclareFields_(const Sprite*, detail::FieldSink& sink) {
    sink.add<&Sprite::atlas_>("atlas");
    sink.add<&Sprite::spriteName_>("sprite");
    sink.add<&Sprite::type_>("spriteType");
    sink.add<&Sprite::fillDirection_>("fillDirection");
    sink.add<&Sprite::fillAmount_>("fillAmount");
    sink.add<&Sprite::invert_>("invert");
    sink.add<&Sprite::flip_>("flip");
}
// Registration happens as a side effect of initialising this otherwise unread constant.
[[maybe_unused]] static const bool kSpriteFields = detail::registerFields<Sprite>();

void Sprite::fieldsChanged() {
    // Declared fields are bound to the members, not to the setters, so the 0..1 range is enforced
    // here too. NaN or infinity becomes 1, a full sprite, where setFillAmount would keep the old
    // value.
    fillAmount_ = std::isfinite(fillAmount_) ? mathf::clamp01(fillAmount_) : 1.0f;
    Widget::fieldsChanged();
}

void Sprite::setAtlas(AssetRef<Atlas> atlas) {
    if (atlas == atlas_) return;
    atlas_ = std::move(atlas);
    markChanged();
}

void Sprite::setSpriteName(std::string_view name) {
    if (name == spriteName_) return;
    spriteName_.assign(name);
    markChanged();
}

void Sprite::setType(SpriteType type) {
    if (type == type_) return;
    type_ = type;
    markChanged();
}

void Sprite::setFillDirection(FillDirection direction) {
    if (direction == fillDirection_) return;
    fillDirection_ = direction;
    markChanged();
}

void Sprite::setFillAmount(float amount) {
    if (!std::isfinite(amount)) return;
    // Clamping comes before the comparison, so 1.5 on a full sprite counts as no change.
    amount = mathf::clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    markChanged();
}

void Sprite::setInvert(bool invert) {
    if (invert == invert_) return;
    invert_ = invert;
    markChanged();
}

void Sprite::setFlip(SpriteFlip flip) {
    if (flip == flip_) return;
    flip_ = flip;
    markChanged();
}

const AtlasSprite* Sprite::atlasSprite() const {
    const Atlas* a = atlas_.get();
    if (!a) return nullptr;
    // A stored answer, hit or miss, counts only while the revision matches. This test has to come
    // before found_ is read, because the pointer was obtained from the entries of that revision.
    if (foundIn_ == a->revision()) {
        if (found_ && found_->name == spriteName_) return found_;
        if (!found_ && missed_ == spriteName_) return nullptr;
    }
    found_ = a->sprite(spriteName_);
    foundIn_ = a->revision();
    if (!found_) {
        missed_.assign(spriteName_);
        missReported_ = false;
    }
    return found_;
}

bool Sprite::hasSprite() const { return atlasSprite() != nullptr; }

void Sprite::makePixelPerfect() {
    const AtlasSprite* s = atlasSprite();
    if (!s) return;
    // Padding is part of the size: a rect 60 wide with 2 on the left and 2 on the right gives 64.
    setSize(mathf::roundToInt(s->rect.width + s->padding.x + s->padding.z),
            mathf::roundToInt(s->rect.height + s->padding.y + s->padding.w));
}

widgets::MaterialKey Sprite::materialKey() const {
    widgets::MaterialKey key;
    if (const Atlas* a = atlas_.get()) {
        key.texture = a->texture();
        key.source = a;
    }
    return key;
}

namespace {

using widgets::GeometryBuffer;
using widgets::Vertex;

// A rectangle of positions with its texture rectangle; u0/v0 belong to the left/bottom edge.
struct Patch {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

void addPatch(GeometryBuffer& out, const Patch& p, Color32 c) {
    // Empty and reversed rectangles produce nothing, which lets sliced pass zero-width borders
    // without a check of its own.
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
    out.addQuad({{p.x0, p.y0, 0.0f}, {p.u0, p.v0}, c}, {{p.x0, p.y1, 0.0f}, {p.u0, p.v1}, c},
                {{p.x1, p.y1, 0.0f}, {p.u1, p.v1}, c}, {{p.x1, p.y0, 0.0f}, {p.u1, p.v0}, c});
}

// The fractions apply alike to position and texture, so a cut shape shows the matching part of the
// picture.
Vertex lerpVertex(const Patch& p, float fx, float fy, Color32 c) {
    return {{p.x0 + (p.x1 - p.x0) * fx, p.y0 + (p.y1 - p.y0) * fy, 0.0f},
            {p.u0 + (p.u1 - p.u0) * fx, p.v0 + (p.v1 - p.v0) * fy},
            c};
}

// Cuts the patch into a 3 by 3 grid: corners keep the border's pixel size while the edges and
// centre stretch.
void sliced(GeometryBuffer& out, const Patch& d, const AtlasSprite& s, float texW, float texH, Color32 c) {
    float l = s.border.x, b = s.border.y, r = s.border.z, t = s.border.w;
    const float w = d.x1 - d.x0;
    const float h = d.y1 - d.y0;
    // Borders wider than the widget shrink together, so the corners never overlap.
    if (l + r > w && l + r > 0.0f) {
        // With borders of 20 and 30 in a width of 25, k is 0.5 and they become 10 and 15, leaving
        // a middle column of no width.
        const float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > h && b + t > 0.0f) {
        const float k = h / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {d.x0, d.x0 + l, d.x1 - r, d.x1};
    const float ys[4] = {d.y0, d.y0 + b, d.y1 - t, d.y1};
    // The texture cuts use the unshrunk borders, so a shrunken corner shows its whole picture
    // squeezed rather than cropped.
    const float us[4] = {d.u0, d.u0 + s.border.x / texW, d.u1 - s.border.z / texW, d.u1};
    const float vs[4] = {d.v0, d.v0 + s.border.y / texH, d.v1 - s.border.w / texH, d.v1};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            addPatch(out, {xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1]}, c);
        }
    }
}

void tiled(GeometryBuffer& out, const Patch& d, float tileW, float tileH, Color32 c) {
    // Sizes below 1 draw nothing, which also keeps the divisions by tile size away from zero.
    if (tileW < 1.0f || tileH < 1.0f) return;
    // Bounds the work: rows are laid from the bottom, each from the left, and whatever lies past
    // the 4096th tile stays uncovered.
    constexpr int kMaxTiles = 4096;
    int tiles = 0;
    for (float y = d.y0; y < d.y1 && tiles < kMaxTiles; y += tileH) {
        const float y1 = std::fmin(y + tileH, d.y1);
        const float fy = (y1 - y) / tileH;
        for (float x = d.x0; x < d.x1 && tiles < kMaxTiles; x += tileW, ++tiles) {
            const float x1 = std::fmin(x + tileW, d.x1);
            // The last column is cut to fit, as is the last row: with tiles 40 wide across 100,
            // the third spans 80 to 100, fx is 0.5 and it takes the left half of the texture.
            const float fx = (x1 - x) / tileW;
            addPatch(out, {x, y, x1, y1, d.u0, d.v0, d.u0 + (d.u1 - d.u0) * fx, d.v0 + (d.v1 - d.v0) * fy}, c);
        }
    }
}

// One quadrant of a radial fill: the unit square with the pivot at (0, 0), swept from its `a` edge towards its
// `b` edge by amount * 90 degrees; point(u, v) = pivot + v * a + u * b in the patch's fractions.
void radialQuadrant(GeometryBuffer& out, const Patch& d, Vec2 pivot, Vec2 a, Vec2 b, float amount, Color32 c) {
    if (amount <= 0.0f) return;
    auto at = [&](float u, float v) {
        const Vec2 f = pivot + a * v + b * u;
        return lerpVertex(d, f.x, f.y, c);
    };
    Vertex pts[4];
    int n = 0;
    pts[n++] = at(0.0f, 0.0f);
    pts[n++] = at(0.0f, 1.0f);
    if (amount >= 1.0f) {
        pts[n++] = at(1.0f, 1.0f);
        pts[n++] = at(1.0f, 0.0f);
    } else {
        // Up to 45 degrees the sweep line meets the v = 1 edge; beyond that it passes the corner
        // and meets the u = 1 edge. An amount of 0.25 is 22.5 degrees and ends at (0.41, 1); 0.75
        // adds the corner and ends at (1, 0.41).
        const float angle = amount * 1.5707964f;
        if (angle <= 0.7853982f) {
            pts[n++] = at(std::tan(angle), 1.0f);
        } else {
            pts[n++] = at(1.0f, 1.0f);
            pts[n++] = at(1.0f, std::tan(1.5707964f - angle));
        }
    }
    // Keep the winding of the quads (clockwise on screen) whatever the quadrant's orientation.
    const float cross = a.x * b.y - a.y * b.x;
    // The pivot stays first as the fan's centre and only the rim is reversed. With a = (0, 1) and
    // b = (1, 0) cross is -1 and the order stands; swapping the two gives 1.
    if (cross > 0.0f) std::reverse(pts + 1, pts + n);
    out.addFan(pts, n);
}

void filled(GeometryBuffer& out, const Patch& d, FillDirection dir, float amount, bool invert, Color32 c) {
    if (amount <= 0.0f) return;
    switch (dir) {
        case FillDirection::Horizontal: {
            Patch p = d;
            if (!invert) {
                // Position and texture are cut by the same fraction, so the picture is revealed
                // rather than squeezed.
                p.x1 = d.x0 + (d.x1 - d.x0) * amount;
                p.u1 = d.u0 + (d.u1 - d.u0) * amount;
            } else {
                p.x0 = d.x1 - (d.x1 - d.x0) * amount;
                p.u0 = d.u1 - (d.u1 - d.u0) * amount;
            }
            addPatch(out, p, c);
            return;
        }
        case FillDirection::Vertical: {
            Patch p = d;
            if (!invert) {
                p.y1 = d.y0 + (d.y1 - d.y0) * amount;
                p.v1 = d.v0 + (d.v1 - d.v0) * amount;
            } else {
                p.y0 = d.y1 - (d.y1 - d.y0) * amount;
                p.v0 = d.v1 - (d.v1 - d.v0) * amount;
            }
            addPatch(out, p, c);
            return;
        }
        case FillDirection::Radial90:
            if (!invert) {
                radialQuadrant(out, d, {0, 0}, {0, 1}, {1, 0}, amount, c);
            } else {
                radialQuadrant(out, d, {0, 0}, {1, 0}, {0, 1}, amount, c);
            }
            return;
        case FillDirection::Radial180: {
            // Each quadrant takes one unit of f: at amount 0.75, f is 1.5, so the first is full
            // and the second is swept by half.
            const float f = amount * 2.0f;
            if (!invert) {
                radialQuadrant(out, d, {0.5f, 0}, {-0.5f, 0}, {0, 1}, mathf::clamp01(f), c);
                radialQuadrant(out, d, {0.5f, 0}, {0, 1}, {0.5f, 0}, mathf::clamp01(f - 1.0f), c);
            } else {
                radialQuadrant(out, d, {0.5f, 0}, {0.5f, 0}, {0, 1}, mathf::clamp01(f), c);
                radialQuadrant(out, d, {0.5f, 0}, {0, 1}, {-0.5f, 0}, mathf::clamp01(f - 1.0f), c);
            }
            return;
        }
        case FillDirection::Radial360: {
            const float f = amount * 4.0f;
            const Vec2 centre{0.5f, 0.5f};
            const Vec2 up{0, 0.5f}, down{0, -0.5f}, left{-0.5f, 0}, right{0.5f, 0};
            // Neighbouring entries bound a quadrant, and the repeated last one closes the circle.
            // At amount 0.6, f is 2.4: two full quadrants, one at 0.4 and one empty.
            const Vec2 cw[5] = {up, right, down, left, up};
            const Vec2 ccw[5] = {up, left, down, right, up};
            const Vec2* axes = invert ? ccw : cw;
            for (int q = 0; q < 4; ++q) {
                radialQuadrant(out, d, centre, axes[q], axes[q + 1], mathf::clamp01(f - static_cast<float>(q)), c);
            }
            return;
        }
    }
}

}  // namespace

void Sprite::fillGeometry(widgets::GeometryBuffer& out, float alpha) const {
    const AtlasSprite* s = atlasSprite();
    if (!s) {
        if (atlas_ && !spriteName_.empty() && !missReported_) atlas_->reportMissing(spriteName_);
        // Stays set until atlasSprite records another miss, so a sprite drawn every frame does not
        // repeat the report.
        missReported_ = true;
        return;
    }
    const Atlas& a = *atlas_;
    // At least 1, since the texture sizes are divisors below.
    const float texW = static_cast<float>(std::max(a.textureWidth(), 1));
    const float texH = static_cast<float>(std::max(a.textureHeight(), 1));
    const Rect r = localRect();
    Patch d{r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1};
    const float fullW = s->rect.width + s->padding.x + s->padding.z;
    const float fullH = s->rect.height + s->padding.y + s->padding.w;
    if (fullW > 0.0f && fullH > 0.0f) {
        // Padding scales with the widget: a rect 80 wide with 10 on each side, drawn 200 wide, has
        // kx = 2 and insets of 20.
        const float kx = r.width / fullW;
        const float ky = r.height / fullH;
        d.x0 += s->padding.x * kx;
        d.x1 -= s->padding.z * kx;
        d.y0 += s->padding.y * ky;
        d.y1 -= s->padding.w * ky;
    }
    // Texture rows run bottom-up while atlas rects count from the image's top.
    d.u0 = s->rect.x / texW;
    d.u1 = (s->rect.x + s->rect.width) / texW;
    // A rect 64 high at the top of a 256 high texture gets v1 = 1 and v0 = 0.75.
    d.v1 = 1.0f - s->rect.y / texH;
    d.v0 = 1.0f - (s->rect.y + s->rect.height) / texH;
    const Color32 c(color().withAlpha(alpha));
    // The buffer may already hold other geometry, and the flip below must touch only the vertices
    // added from here on.
    const std::size_t first = out.vertices.size();
    switch (type_) {
        case SpriteType::Simple: addPatch(out, d, c); break;
        case SpriteType::Sliced: sliced(out, d, *s, texW, texH, c); break;
        case SpriteType::Tiled: tiled(out, d, s->rect.width, s->rect.height, c); break;
        case SpriteType::Filled: filled(out, d, fillDirection_, fillAmount_, invert_, c); break;
    }
    const bool fx = flip_ == SpriteFlip::Horizontally || flip_ == SpriteFlip::Both;
    const bool fy = flip_ == SpriteFlip::Vertically || flip_ == SpriteFlip::Both;
    if (fx || fy) {
        for (std::size_t i = first; i < out.vertices.size(); ++i) {
            Vec2& uv = out.vertices[i].uv;
            // Mirrors within the sprite's own range, so u0 and u1 trade places. Positions stay, so
            // a fill still grows from the same side while its picture is mirrored.
            if (fx) uv.x = d.u0 + d.u1 - uv.x;
            if (fy) uv.y = d.v0 + d.v1 - uv.y;
        }
    }
}

}  // namespace engine
