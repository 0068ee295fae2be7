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

// A widget that draws one texture, or a material (the colour/alpha combine: "_MainTex" and "_AlphaTex").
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
};

}  // namespace engine
