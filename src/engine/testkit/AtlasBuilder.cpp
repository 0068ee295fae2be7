/*
 * Makes atlas fixtures out of plain-coloured pictures. sprite() collects them, build() packs them
 * into one texture, and BundleBuilder::add stores the result as two assets, the atlas JSON and its
 * pixels. A failed pack is recorded as a test failure and yields a default atlas.
 */
#include "engine/testkit/AtlasBuilder.h"

#include "engine/assets/TextureAsset.h"
#include "engine/testkit/BundleBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testkit {

AtlasBuilder& AtlasBuilder::sprite(std::string name, int width, int height, Vec4 border, std::optional<Color32> fill) {
    const std::size_t h = std::hash<std::string>{}(name);
    // Each channel is 64 plus 7 bits of the name's hash, so it lies between 64 and 191: hash bits
    // 0x7F give 127 + 64 = 191. Two names may share a colour, so pass a fill where a test must
    // tell pictures apart.
    const Color32 c =
        fill ? *fill
             : Color32(static_cast<std::uint8_t>(64 + (h & 0x7F)), static_cast<std::uint8_t>(64 + ((h >> 8) & 0x7F)),
                       static_cast<std::uint8_t>(64 + ((h >> 16) & 0x7F)), 255);
    widgets::AtlasPicture p;
    p.name = std::move(name);
    p.width = width;
    p.height = height;
    p.border = border;
    // The cast on the first factor makes the whole product a size_t; 32 x 32 gives 4096 bytes.
    p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = c.r;
        p.rgba[i + 1] = c.g;
        p.rgba[i + 2] = c.b;
        p.rgba[i + 3] = c.a;
    }
    pictures_.push_back(std::move(p));
    return *this;
}

widgets::PackedAtlas AtlasBuilder::build() const {
    std::string error;
    std::optional<widgets::PackedAtlas> packed = widgets::packAtlas(name_, textureName(), pictures_, error);
    if (!packed) {
        ADD_FAILURE() << "atlas " << name_ << ": " << error;
        return {};
    }
    return std::move(*packed);
}

AtlasBuilder atlas(std::string name, std::initializer_list<std::string> sprites) {
    AtlasBuilder b(std::move(name));
    for (const std::string& s : sprites) b.sprite(s);
    return b;
}

BundleBuilder& BundleBuilder::add(const AtlasBuilder& atlas) {
    widgets::PackedAtlas packed = atlas.build();
    // build() has already reported the failure, so nothing is added for an atlas of width 0.
    if (packed.width == 0) return *this;
    const std::string json = packed.atlas.text();
    addRaw(atlas.name(), assets::AssetKind::Atlas, codec::Bytes(json.begin(), json.end()));
    return addTexture(atlas.textureName(), packed.width, packed.height, 4, std::move(packed.pixels));
}

}  // namespace engine::testkit
