#pragma once

#include "engine/widgets/Widget.h"

#include <string>

namespace engine {

// A widget that draws one named sprite of an atlas. The name is kept as given, also when no atlas holds it.
class Sprite : public Widget {
    ENGINE_COMPONENT(Sprite, Widget)

public:
    std::string spriteName;

    // Whether the atlas holds spriteName; with no atlas set, no name resolves and nothing is drawn.
    bool hasSprite() const;
};

}  // namespace engine
