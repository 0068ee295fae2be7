/*
 * Draws one quad whose colour texture comes from the material if it has one and otherwise from
 * mainTexture. The material key and the change check both go through colorTexture() and
 * alphaTexture(), so they agree on that choice. pollChanges() compares it with the copy in seen_,
 * which is how writes to the plain public fields get noticed.
 */
#include "engine/widgets/TextureWidget.h"

#include "engine/core/Fields.h"

namespace engine {

void engineDeclareFields_(const TextureWidget*, detail::FieldSink& sink) {
    sink.add<&TextureWidget::mainTexture>("texture");
    sink.add<&TextureWidget::authoredUv_>("uvRect");
}
[[maybe_unused]] static const bool kTextureWidgetFields = detail::registerFields<TextureWidget>();

void TextureWidget::fieldsChanged() {
    // Zero width and height count as not authored and leave uvRect as it is; {0, 0, 0.5, 1}
    // replaces it.
    if (authoredUv_.z != 0.0f || authoredUv_.w != 0.0f)
        uvRect = {authoredUv_.x, authoredUv_.y, authoredUv_.z, authoredUv_.w};
    // Cleared so that a later call without a newly authored rectangle does not overwrite a uvRect
    // set by code.
    authoredUv_ = {};
    Widget::fieldsChanged();
}

long long TextureWidget::pixelCount() const {
    const render::Texture2D* texture = mainTexture.get();
    // The cast comes before the multiplication, so the product is computed in long long.
    return texture ? static_cast<long long>(texture->width()) * texture->height() : 0;
}

const render::Texture2D* TextureWidget::colorTexture() const {
    if (material) {
        if (const render::Texture2D* t = material->texture("_MainTex").get()) return t;
    }
    return mainTexture.get();
}

const render::Texture2D* TextureWidget::alphaTexture() const {
    return material ? material->texture("_AlphaTex").get() : nullptr;
}

widgets::MaterialKey TextureWidget::materialKey() const {
    widgets::MaterialKey key;
    key.texture = colorTexture();
    key.alphaTexture = alphaTexture();
    key.shader = material ? material->shader().get() : nullptr;
    return key;
}

void TextureWidget::fillGeometry(widgets::GeometryBuffer& out, float alpha) const {
    if (!colorTexture()) return;
    const Rect r = localRect();
    const Color32 c(color().withAlpha(alpha));
    const Rect& uv = uvRect;
    out.addQuad({{r.x, r.y, 0.0f}, {uv.x, uv.y}, c}, {{r.x, r.y + r.height, 0.0f}, {uv.x, uv.y + uv.height}, c},
                {{r.x + r.width, r.y + r.height, 0.0f}, {uv.x + uv.width, uv.y + uv.height}, c},
                {{r.x + r.width, r.y, 0.0f}, {uv.x + uv.width, uv.y}, c});
}

bool TextureWidget::pollChanges() {
    const Seen now{colorTexture(), alphaTexture(), material.get(), uvRect};
    // Textures are compared as resolved: a new mainTexture behind a material's own "_MainTex"
    // reports no change.
    if (now.color == seen_.color && now.alpha == seen_.alpha && now.material == seen_.material && now.uv == seen_.uv) {
        return false;
    }
    seen_ = now;
    return true;
}

}  // namespace engine
