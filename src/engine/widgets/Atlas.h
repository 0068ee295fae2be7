#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/codec/JsonFwd.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One picture of an atlas. The rect is in texture pixels from the top-left corner of the image (as packers
// write it); border and padding are pixel widths in the order left, bottom, right, top. Padding is the
// transparent margin the packer trimmed away: the sprite is drawn inset by it.
struct AtlasSprite {
    std::string name;
    Rect rect;
    Vec4 border;
    Vec4 padding;
};

// Kind 7: a texture name and its sprites, as JSON
//   {"format": "atlas/1", "texture": "ui/ui_at01_tex", "size": [w, h],
//    "sprites": [{"name": "btn_022", "rect": [x, y, w, h], "border": [l, b, r, t], "padding": [l, b, r, t]}]}
// The texture is looked up by name through the asset resolver on first use.
class Atlas {
public:
    static constexpr std::string_view kFormat = "atlas/1";

    // Null with the reason for text that is not an atlas; bad sprite entries are skipped with a warning.
    static std::shared_ptr<Atlas> parse(std::string_view name, std::string_view json, std::string& error);

    Atlas() = default;
    Atlas(std::string name, std::string textureName, int textureWidth, int textureHeight);

    const std::string& name() const { return name_; }
    const std::string& textureName() const { return textureName_; }
    int textureWidth() const;
    int textureHeight() const;

    // Null for an unknown name.
    const AtlasSprite* sprite(std::string_view name) const;
    // A widget asked to draw a name the atlas lacks: one warning per name, however often it is drawn.
    void reportMissing(std::string_view spriteName) const;
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }
    void addSprite(AtlasSprite sprite);
    // A number no other atlas, and no other state of this one's sprites, has had: while it stands, an entry found
    // in it stays where it was (a copy of the atlas takes a number of its own).
    std::uint64_t revision() const { return revision_.value; }

    // The texture, resolved by name the first time it is asked for (null when nothing has that name).
    const render::Texture2D* texture() const;
    void setTexture(AssetRef<render::Texture2D> texture);

    codec::Json toJson() const;
    std::string text() const;

private:
    std::string name_;
    std::string textureName_;
    int width_ = 0;
    int height_ = 0;
    std::vector<AtlasSprite> sprites_;
    // The places in sprites_ in the order of their names: every sprite drawn looks its picture up each time it is
    // built, which a walk of an atlas of a thousand pictures made the larger part of a list's frame.
    std::vector<std::uint32_t> byName_;
    struct Revision {
        std::uint64_t value = next();
        Revision() = default;
        Revision(const Revision&) : value(next()) {}
        Revision& operator=(const Revision&) {
            value = next();
            return *this;
        }
        static std::uint64_t next();
    };
    Revision revision_;
    mutable AssetRef<render::Texture2D> texture_;
    mutable bool resolved_ = false;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

// Kind 8: a font as JSON {"format": "font/1", "name": "Main", "atlas": "ui/font_atlas"}. Metrics always follow
// the label metric rule; the glyph atlas is only for drawing.
class FontAsset {
public:
    static constexpr std::string_view kFormat = "font/1";
    static std::shared_ptr<FontAsset> parse(std::string_view name, std::string_view json, std::string& error);

    std::string name;
    std::string glyphAtlas;
};

}  // namespace engine
