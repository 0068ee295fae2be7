#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Widget.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class SpriteType : std::uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillDirection : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class SpriteFlip : std::uint8_t { Nothing, Horizontally, Vertically, Both };

// A widget that draws one named sprite of an atlas. The name is kept as given, also when no atlas holds it;
// then nothing is drawn.
//
// Filled sprites: horizontal fills from the left (invert: from the right), vertical from the bottom (invert: from
// the top); radial90 sweeps about the bottom-left corner from the top edge clockwise, radial180 about the bottom
// centre from the left over the top, radial360 about the centre from the top clockwise; invert sweeps the other
// way.
//
// Layout fields ("type" names the component, so the sprite type is "spriteType"): "atlas" (asset), "sprite",
// "spriteType" ("simple", "sliced", "tiled", "filled"), "fillDirection"
// ("horizontal", "vertical", "radial90", "radial180", "radial360"), "fillAmount", "invert", "flip" ("nothing",
// "horizontally", "vertically", "both"), plus the widget's.
class Sprite : public Widget {
    ENGINE_COMPONENT(Sprite, Widget)

public:
    const AssetRef<Atlas>& atlas() const { return atlas_; }
    void setAtlas(AssetRef<Atlas> atlas);
    const std::string& spriteName() const { return spriteName_; }
    // Unchanged names cost nothing; a new one reuses the room of the old.
    void setSpriteName(std::string_view name);

    SpriteType type() const { return type_; }
    void setType(SpriteType type);
    FillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection direction);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number is ignored.
    void setFillAmount(float amount);
    bool invert() const { return invert_; }
    void setInvert(bool invert);
    SpriteFlip flip() const { return flip_; }
    void setFlip(SpriteFlip flip);

    // Whether the atlas holds spriteName; with no atlas set, no name resolves and nothing is drawn.
    bool hasSprite() const;
    // The atlas entry drawn, or null.
    const AtlasSprite* atlasSprite() const;
    // Sizes the widget to the sprite's pixel rect with its padding.
    void makePixelPerfect();

    void fieldsChanged() override;
    widgets::MaterialKey materialKey() const override;
    void fillGeometry(widgets::GeometryBuffer& out, float alpha) const override;

private:
    AssetRef<Atlas> atlas_;
    std::string spriteName_;
    // The entry found last and the atlas revision it was found in: a sprite laid again each frame (a fading icon)
    // takes it without a search while both stand and it still bears the name.
    mutable const AtlasSprite* found_ = nullptr;
    mutable std::uint64_t foundIn_ = 0;
    // The name last looked up there and not found (an icon whose picture the atlas lacks, laid again as it fades):
    // not searched for again while the revision stands, and reported missing once.
    mutable std::string missed_;
    mutable bool missReported_ = false;
    SpriteType type_ = SpriteType::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
    SpriteFlip flip_ = SpriteFlip::Nothing;
};

}  // namespace engine
