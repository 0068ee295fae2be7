#include "engine/widgets/TextureWidget.h"

namespace engine {

long long TextureWidget::pixelCount() const {
    const render::Texture2D* texture = mainTexture.get();
    return texture ? static_cast<long long>(texture->width()) * texture->height() : 0;
}

}  // namespace engine
