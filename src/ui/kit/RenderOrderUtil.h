#pragma once

#include "data/TSkill.h"
#include "engine/Forward.h"

// Sorts UI pictures and effects that are put into the 2D battle field among its fighters, by the rule the field
// sorts its own objects with: a layer offset minus the height in fortieths (rounded down) minus 10000.
class RenderOrderUtil {
public:
    RenderOrderUtil() = delete;

    // rLayer - floor(targetY * 40) - 10000.
    static int SortingOrderFor(ERenderLayer rLayer, float targetY);

    // The order on the renderers of the object, its children and its grandchildren (deeper ones keep theirs).
    static void ModifyRenderOrder(engine::SceneObject* gObj, ERenderLayer rLayer, float targetY);
    static void ModifyRenderOrder(engine::SceneObject* gObj, int sOrder);
    // The panel's sorting order; nothing for a null panel.
    static void ModifyRenderOrder(engine::Panel* tPanel, ERenderLayer rLayer, float targetY);
};
