#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::render {

// A shader with its property values: textures by slot, colours and floats, and a render queue that defaults to
// the shader's. Properties are keyed by Shader::propertyId; the name forms intern the name. A copy has its own
// values. Main thread.
//
// Kind 9 (".mat.json"): {"format": "material/1", "shader": "Unlit/Transparent Colored", "queue": 3000,
//   "texture": {"asset": "CM1_sheet", "rect": [x, y, w, h]}, "color": "RRGGBBAA"}; every key but the format may be
// left out. The texture is looked up through the asset resolver when the material loads; the rect (texture pixels
// from the picture's top-left corner, as atlases count) is the part of it that the material's meshes map onto.
class Material {
public:
    // A material without a shader draws with nothing; render queue 3000.
    explicit Material(std::shared_ptr<const Shader> shader);

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    // A null texture empties the slot. A texture that is unloaded later reads null.
    void setTexture(int propertyId, AssetRef<Texture2D> texture);
    void setTexture(std::string_view property, AssetRef<Texture2D> texture);
    AssetRef<Texture2D> texture(int propertyId) const;
    AssetRef<Texture2D> texture(std::string_view property) const;
    bool hasTexture(int propertyId) const { return static_cast<bool>(texture(propertyId)); }

    // "_Color"; white until set.
    void setColor(Color color) { setColor("_Color", color); }
    Color color() const { return color("_Color"); }
    void setColor(std::string_view property, Color color);
    Color color(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property) const;

    // The part of the main texture that mesh coordinates 0..1 span, in texture coordinates (y up); the whole
    // texture until set.
    const Rect& textureRect() const { return textureRect_; }
    void setTextureRect(const Rect& rect) { textureRect_ = rect; }

    static constexpr std::string_view kFormat = "material/1";
    // Null with the reason in `error` for text that is not a material.
    static std::shared_ptr<Material> parse(std::string_view name, std::string_view json, std::string& error);

private:
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    int renderQueue_;
    std::unordered_map<int, AssetRef<Texture2D>> textures_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, float> floats_;
    Rect textureRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::render
