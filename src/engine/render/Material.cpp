#include "engine/render/Material.h"

#include <utility>

namespace engine::render {

Material::Material(std::shared_ptr<const Shader> shader)
    : shader_(std::move(shader)), renderQueue_(shader_ ? shader_->renderQueue() : Shader::kTransparentQueue) {
    if (shader_) name_ = shader_->name();
}

void Material::setTexture(int propertyId, AssetRef<Texture2D> texture) {
    if (texture)
        textures_.insert_or_assign(propertyId, std::move(texture));
    else
        textures_.erase(propertyId);
}

void Material::setTexture(std::string_view property, AssetRef<Texture2D> texture) {
    setTexture(Shader::propertyId(property), std::move(texture));
}

AssetRef<Texture2D> Material::texture(int propertyId) const {
    const auto it = textures_.find(propertyId);
    return it == textures_.end() ? AssetRef<Texture2D>() : it->second;
}

AssetRef<Texture2D> Material::texture(std::string_view property) const { return texture(Shader::propertyId(property)); }

void Material::setColor(std::string_view property, Color color) {
    colors_.insert_or_assign(Shader::propertyId(property), color);
}

Color Material::color(std::string_view property) const {
    const auto it = colors_.find(Shader::propertyId(property));
    return it == colors_.end() ? Color::white : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    floats_.insert_or_assign(Shader::propertyId(property), value);
}

float Material::getFloat(std::string_view property) const {
    const auto it = floats_.find(Shader::propertyId(property));
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine::render
