/*
 * Holds property values in maps keyed by interned ids, and builds materials from JSON text. The
 * overloads taking a name turn it into an id first, so a texture set by name is found again by id.
 * Parsing fills a new material key by key and hands it out only once each key it reads has passed
 * its check; a failure sets the error and returns null, so no half-filled material gets out.
 */
#include "engine/render/Material.h"

#include "engine/assets/Assets.h"
#include "engine/codec/Json.h"

#include <utility>

namespace engine::render {

namespace Material_cpp {

// The result must be tested before `out` is used: a rect of four numbers with a zero or negative
// size is refused, yet has already been written to `out`. Only the size is checked; x and y may be
// negative.
bool readRect(const codec::Json& v, Rect& out) {
    if (!v.is_array() || v.size() != 4) return false;
    float f[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) return false;
        f[i] = v[i].get<float>();
    }
    out = {f[0], f[1], f[2], f[3]};
    return out.width > 0.0f && out.height > 0.0f;
}

}  // namespace Material_cpp

// The parameter has been moved from by the time the queue is chosen, so the queue is read through
// shader_. This relies on shader_ being declared before renderQueue_ in the class.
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

// An unset float reads 0, the same as one set to 0.
float Material::getFloat(std::string_view property) const {
    const auto it = floats_.find(Shader::propertyId(property));
    return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<Material> Material::parse(std::string_view name, std::string_view json, std::string& error) {
    const std::optional<codec::Json> doc = codec::parseJson(json);
    if (!doc || !doc->is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    const codec::Json& d = *doc;
    if (auto f = d.find("format"); f == d.end() || !f->is_string() || f->get_ref<const std::string&>() != kFormat) {
        error = "not a material/1 document";
        return nullptr;
    }
    std::shared_ptr<const Shader> shader;
    if (auto s = d.find("shader"); s != d.end()) {
        // The lookup happens inside the condition, and only for a string. An unknown name is an
        // error, while a missing key leaves the pointer null and gives a material without a
        // shader.
        if (!s->is_string() || !(shader = Shader::find(s->get_ref<const std::string&>()))) {
            error = "an unknown shader " + s->dump();
            return nullptr;
        }
    }
    auto m = std::make_shared<Material>(std::move(shader));
    m->setName(std::string(name));
    // Read after construction, so that the document's queue replaces the one the constructor took
    // from the shader.
    if (auto q = d.find("queue"); q != d.end()) {
        if (!q->is_number_integer()) {
            error = "\"queue\" must be a whole number";
            return nullptr;
        }
        m->setRenderQueue(q->get<int>());
    }
    if (auto c = d.find("color"); c != d.end()) {
        Color color;
        if (!c->is_string() || !Color::fromHex(c->get_ref<const std::string&>(), color)) {
            error = "\"color\" must be \"RRGGBBAA\"";
            return nullptr;
        }
        m->setColor(color);
    }
    if (auto t = d.find("texture"); t != d.end()) {
        auto asset = t->is_object() ? t->find("asset") : t->end();
        if (!t->is_object() || asset == t->end() || !asset->is_string()) {
            error = "\"texture\" must be {\"asset\": \"name\", \"rect\": [x, y, w, h]}";
            return nullptr;
        }
        AssetRef<Texture2D> texture =
            assets::resolve(asset->get_ref<const std::string&>(), assets::AssetKind::Texture2D).as<Texture2D>();
        if (!texture) {
            error = "no texture " + asset->get<std::string>();
            return nullptr;
        }
        if (auto r = t->find("rect"); r != t->end()) {
            Rect px;
            if (!Material_cpp::readRect(*r, px)) {
                error = "\"rect\" must be [x, y, w, h] with a positive size";
                return nullptr;
            }
            // Atlas rects count rows from the picture's top; texture coordinates from its bottom.
            const float w = static_cast<float>(texture->width());
            const float h = static_cast<float>(texture->height());
            // Example: in a texture 128 wide and 256 high, the rect [32, 64, 64, 64] gives x =
            // 0.25, y = 1 - 128/256 = 0.5, width 0.5 and height 0.25.
            m->setTextureRect({px.x / w, 1.0f - (px.y + px.height) / h, px.width / w, px.height / h});
        }
        // Moved only here, since the rect above still needs the texture's width and height.
        m->setTexture("_MainTex", std::move(texture));
    }
    return m;
}

}  // namespace engine::render
