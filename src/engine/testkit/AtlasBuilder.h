#pragma once

#include "engine/core/Math.h"
#include "engine/widgets/AtlasPacker.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine::testkit {

// An atlas fixture: named pictures of plain colour packed into one texture, written by BundleBuilder::add as
// the atlas (kind 7) and its texture "<name>_tex" (kind 2, RGBA32):
//   BundleBuilder(dir).add(atlas("ui/ui_at01", {"btn_022", "UI_032"})).write();
class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}

    // A picture of w x h pixels (32 x 32 by default) in a colour made from its name, unless given.
    AtlasBuilder& sprite(std::string name, int width = 32, int height = 32, Vec4 border = {},
                         std::optional<Color32> fill = std::nullopt);

    const std::string& name() const { return name_; }
    std::string textureName() const { return name_ + "_tex"; }
    // Fails the test when the pictures do not pack.
    widgets::PackedAtlas build() const;

private:
    std::string name_;
    std::vector<widgets::AtlasPicture> pictures_;
};

AtlasBuilder atlas(std::string name, std::initializer_list<std::string> sprites);

}  // namespace engine::testkit
