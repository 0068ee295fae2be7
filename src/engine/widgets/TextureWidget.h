#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Routine.h"
#include "engine/widgets/Widget.h"

#include <memory>
#include <string>

namespace engine {

// A widget that draws one texture, or a material (the colour/alpha combine: "_MainTex" and "_AlphaTex"). The
// texture fields stay plain, for the game's picture loader; the layout phase notices when they change.
// Layout fields: "texture" (an asset), "uvRect" ([x, y, w, h]).
class TextureWidget : public Widget {
    ENGINE_COMPONENT(TextureWidget, Widget)

public:
    AssetRef<render::Texture2D> mainTexture;
    std::shared_ptr<render::Material> material;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // width x height of the main texture; 0 when there is none.
    long long pixelCount() const;

    // For the game's picture loader: the picture last asked for, and its running load.
    std::string wantedName;
    RoutineHandle pendingLoad;

    // The texture drawn for colour, and the one for alpha in the combine mode (null otherwise).
    const render::Texture2D* colorTexture() const;
    const render::Texture2D* alphaTexture() const;

    widgets::MaterialKey materialKey() const override;
    void fillGeometry(widgets::GeometryBuffer& out, float alpha) const override;
    bool pollChanges() override;
    bool polls() const override { return true; }

    void fieldsChanged() override;

private:
    Vec4 authoredUv_;

    struct Seen {
        const render::Texture2D* color = nullptr;
        const render::Texture2D* alpha = nullptr;
        const render::Material* material = nullptr;
        Rect uv;
    };
    Seen seen_;
};

}  // namespace engine
