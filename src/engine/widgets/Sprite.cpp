#include "engine/widgets/Sprite.h"

namespace engine {

bool Sprite::hasSprite() const { return false; }

}  // namespace engine
