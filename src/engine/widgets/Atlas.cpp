/*
 * Turns atlas and font JSON into objects for the asset system, and atlases back into JSON. Both
 * parsers share one check of the document's shape and format; Atlas::parse then passes each valid
 * sprite to addSprite. That method keeps sprites_ in the order of insertion and byName_ as an
 * index sorted by name, which the lookup by name searches. The texture is resolved lazily, and
 * supplies the width or height when the atlas has none of its own.
 */
#include "engine/widgets/Atlas.h"

#include "engine/assets/Assets.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

constexpr std::string_view kAtlasSender = "Atlas";

bool readFour(const codec::Json& v, float out[4]) {
    if (!v.is_array() || v.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
        // Tested after the conversion to float, so that a number which becomes infinite in that
        // type is refused too.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// The JSON object of a document in `format`; nullopt with the reason otherwise.
std::optional<codec::Json> document(std::string_view json, std::string_view format, std::string& error) {
    // Drops a leading UTF-8 byte order mark, which is not part of the JSON text.
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);
    std::optional<codec::Json> doc = codec::parseJson(json);
    if (!doc || !doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // The format must match exactly, so an atlas document handed to the font parser is refused.
    // The tests run left to right: the value is read as a string only after it is known to be
    // present and to be one.
    if (auto f = doc->find("format"); f == doc->end() || !f->is_string() || f->get<std::string>() != format) {
        error = "not a " + std::string(format) + " document";
        return std::nullopt;
    }
    return doc;
}

codec::Json four(float a, float b, float c, float d) {
    return codec::Json::array({codec::jsonFloat(a), codec::jsonFloat(b), codec::jsonFloat(c), codec::jsonFloat(d)});
}

// Initialising this constant registers the loader as a side effect, before parse is needed; the
// registered function hands the asset's bytes to parse as text.
const bool kAtlasKind = assets::registerKind<Atlas>(
    assets::AssetKind::Atlas, [](std::string_view name, codec::ByteView bytes, std::string& error) {
        return Atlas::parse(name, codec::asText(bytes), error);
    });
const bool kFontKind = assets::registerKind<FontAsset>(
    assets::AssetKind::Font, [](std::string_view name, codec::ByteView bytes, std::string& error) {
        return FontAsset::parse(name, codec::asText(bytes), error);
    });

}  // namespace

Atlas::Atlas(std::string name, std::string textureName, int textureWidth, int textureHeight)
    : name_(std::move(name)), textureName_(std::move(textureName)), width_(textureWidth), height_(textureHeight) {}

std::shared_ptr<Atlas> Atlas::parse(std::string_view name, std::string_view json, std::string& error) {
    (void)kAtlasKind;
    const std::optional<codec::Json> doc = document(json, kFormat, error);
    if (!doc) return nullptr;
    const codec::Json& d = *doc;
    auto atlas = std::make_shared<Atlas>();
    atlas->name_ = std::string(name);
    if (auto t = d.find("texture"); t != d.end() && t->is_string()) atlas->textureName_ = t->get<std::string>();
    // A missing or malformed size does not fail the atlas: both numbers stay 0, and textureWidth
    // and textureHeight then ask the texture.
    if (auto s = d.find("size"); s != d.end()) {
        if (s->is_array() && s->size() == 2 && (*s)[0].is_number_integer() && (*s)[1].is_number_integer() &&
            (*s)[0].get<int>() > 0 && (*s)[1].get<int>() > 0) {
            atlas->width_ = (*s)[0].get<int>();
            atlas->height_ = (*s)[1].get<int>();
        } else {
            logf(LogLevel::Warning, kAtlasSender, "{}: \"size\" must be two positive whole numbers", name);
        }
    }
    if (auto list = d.find("sprites"); list != d.end() && list->is_array()) {
        for (const codec::Json& e : *list) {
            AtlasSprite sp;
            float r[4] = {};
            float b[4] = {};
            float p[4] = {};
            auto n = e.is_object() ? e.find("name") : e.end();
            // The order of these tests matters: n is read only after the entry is known to be an
            // object with a name, and e["rect"] only after contains, since indexing a const object
            // requires the key to exist. A width or height of zero passes; a negative one does
            // not.
            if (!e.is_object() || n == e.end() || !n->is_string() || !e.contains("rect") || !readFour(e["rect"], r) ||
                r[2] < 0 || r[3] < 0) {
                logf(LogLevel::Warning, kAtlasSender, "{}: a sprite without a name and a rect [x, y, w, h] skipped",
                     name);
                continue;
            }
            if (e.contains("border") && !readFour(e["border"], b)) {
                logf(LogLevel::Warning, kAtlasSender, "{}: {}: bad border ignored", name, n->get<std::string>());
            }
            if (e.contains("padding") && !readFour(e["padding"], p)) {
                logf(LogLevel::Warning, kAtlasSender, "{}: {}: bad padding ignored", name, n->get<std::string>());
            }
            sp.name = n->get<std::string>();
            sp.rect = {r[0], r[1], r[2], r[3]};
            sp.border = {b[0], b[1], b[2], b[3]};
            sp.padding = {p[0], p[1], p[2], p[3]};
            // A name that occurs twice in the list ends up as one sprite, with the values of the
            // later entry in the place of the earlier one.
            atlas->addSprite(std::move(sp));
        }
    }
    return atlas;
}

namespace Atlas_cpp {
// The first place in `order` (places in sprites, sorted by name) whose name is not below `name`.
std::vector<std::uint32_t>::const_iterator firstAtOrAfter(const std::vector<std::uint32_t>& order,
                                                          const std::vector<AtlasSprite>& sprites,
                                                          std::string_view name) {
    // The search compares names through the index. With sprites stored as "b", "a", order is {1,
    // 0}: looking for "b" gives the entry holding 0, and looking for "c" gives the end. Callers
    // must still compare the name, since the entry found may be a greater one.
    return std::lower_bound(order.begin(), order.end(), name,
                            [&](std::uint32_t i, std::string_view n) { return std::string_view(sprites[i].name) < n; });
}
}  // namespace Atlas_cpp

std::uint64_t Atlas::Revision::next() {
    // One counter serves all atlases, which keeps the numbers distinct between them. Relaxed
    // ordering is enough because fetch_add is atomic by itself and no other data is published
    // through the counter.
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

void Atlas::addSprite(AtlasSprite sprite) {
    // Renewed for replacements as well as additions: the first changes an entry in place, the
    // second can move the whole vector, so a pointer obtained from sprite() has to be looked up
    // again in both cases.
    revision_.value = Revision::next();
    const auto at = Atlas_cpp::firstAtOrAfter(byName_, sprites_, sprite.name);
    if (at != byName_.end() && sprites_[*at].name == sprite.name) {
        sprites_[*at] = std::move(sprite);
        return;
    }
    // Must come before the push_back, while the vector's size still equals the place the new
    // sprite will take: with two sprites stored, the index gets 2. Inserting at the position found
    // keeps the index sorted.
    byName_.insert(at, static_cast<std::uint32_t>(sprites_.size()));
    sprites_.push_back(std::move(sprite));
}

const AtlasSprite* Atlas::sprite(std::string_view name) const {
    const auto at = Atlas_cpp::firstAtOrAfter(byName_, sprites_, name);
    return at != byName_.end() && sprites_[*at].name == name ? &sprites_[*at] : nullptr;
}

void Atlas::reportMissing(std::string_view spriteName) const {
    // The set's transparent comparator lets the view be looked up without building a string, so a
    // repeated miss costs just the search.
    if (reportedMissing_.contains(spriteName)) return;
    reportedMissing_.emplace(spriteName);
    logf(LogLevel::Warning, kAtlasSender, "{}: no sprite {}", name_, spriteName);
}

const render::Texture2D* Atlas::texture() const {
    // With no engine yet, resolved_ stays false and a later call can still do the lookup. Once
    // tried, the lookup is not repeated even when it found nothing, which also limits the warning
    // to one.
    if (!resolved_ && !textureName_.empty() && hasEngine()) {
        resolved_ = true;
        texture_ = assets::resolve(textureName_, assets::AssetKind::Texture2D).as<render::Texture2D>();
        if (!texture_) logf(LogLevel::Warning, kAtlasSender, "{}: no texture {}", name_, textureName_);
    }
    return texture_.get();
}

void Atlas::setTexture(AssetRef<render::Texture2D> texture) {
    texture_ = std::move(texture);
    // Set for a null reference too, so texture() does not go on to look up textureName_ in place
    // of what was given here.
    resolved_ = true;
}

int Atlas::textureWidth() const {
    if (width_ > 0) return width_;
    const render::Texture2D* t = texture();
    return t ? t->width() : 0;
}

int Atlas::textureHeight() const {
    if (height_ > 0) return height_;
    const render::Texture2D* t = texture();
    return t ? t->height() : 0;
}

codec::Json Atlas::toJson() const {
    codec::Json d = {{"format", std::string(kFormat)}, {"texture", textureName_}};
    // Unknown sizes, zero borders and zero paddings are left out; parse gives the same zeros for
    // absent keys, so they survive a round trip.
    if (width_ > 0 && height_ > 0) d["size"] = codec::Json::array({width_, height_});
    codec::Json list = codec::Json::array();
    for (const AtlasSprite& s : sprites_) {
        codec::Json e = {{"name", s.name}, {"rect", four(s.rect.x, s.rect.y, s.rect.width, s.rect.height)}};
        if (!exactlyEqual(s.border, Vec4::zero)) e["border"] = four(s.border.x, s.border.y, s.border.z, s.border.w);
        if (!exactlyEqual(s.padding, Vec4::zero)) {
            e["padding"] = four(s.padding.x, s.padding.y, s.padding.z, s.padding.w);
        }
        list.push_back(std::move(e));
    }
    d["sprites"] = std::move(list);
    return d;
}

std::string Atlas::text() const { return codec::dumpJson(toJson()); }

std::shared_ptr<FontAsset> FontAsset::parse(std::string_view name, std::string_view json, std::string& error) {
    (void)kFontKind;
    const std::optional<codec::Json> doc = document(json, kFormat, error);
    if (!doc) return nullptr;
    const codec::Json& d = *doc;
    auto font = std::make_shared<FontAsset>();
    font->name = std::string(name);
    // The document's own name wins over the asset name, which serves as the fallback.
    if (auto n = d.find("name"); n != d.end() && n->is_string()) font->name = n->get<std::string>();
    if (auto a = d.find("atlas"); a != d.end() && a->is_string()) font->glyphAtlas = a->get<std::string>();
    return font;
}

}  // namespace engine
