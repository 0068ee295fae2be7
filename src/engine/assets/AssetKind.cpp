/*
 * Maps asset kinds to their names, C++ types and decoders. One table with a slot for each code
 * holds types and decoders; it is filled with the built-in ones on first use, and registerKind
 * adds or replaces entries. Names come from a separate fixed list, so a kind can have a name
 * without a decoder, or a decoder without a name.
 */
#include "engine/assets/AssetKind.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/Material.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine::assets {

namespace {

// Indexed by the enum's value, so the order must match AssetKind.
constexpr std::array<std::string_view, 10> kNames = {
    "",       "TextAsset", "Texture2D", "AudioClip", "AnimationClip", "AnimatorController",
    "Prefab", "Atlas",     "Font",      "Material"};

struct Kinds {
    // A kind is one byte, so 256 slots cover each possible code and indexing needs no range check.
    std::array<KindInfo, 256> byCode;

    Kinds() {
        // Built in here rather than by registrars of their own, which a static library would leave out.
        set(AssetKind::TextAsset, typeid(TextAsset),
            [](std::string_view name, codec::Bytes& bytes, std::string&) -> std::shared_ptr<void> {
                return std::make_shared<TextAsset>(std::string(name), std::move(bytes));
            });
        set(AssetKind::Prefab, typeid(Prefab),
            [](std::string_view name, codec::Bytes& bytes, std::string& error) -> std::shared_ptr<void> {
                return Prefab::parse(name, codec::asText(bytes), error);
            });
        set(AssetKind::Texture2D, textureType(), [](std::string_view name, codec::Bytes& bytes, std::string& error) {
            return decodeTexture(name, bytes, error);
        });
        set(AssetKind::Material, typeid(render::Material),
            [](std::string_view name, codec::Bytes& bytes, std::string& error) -> std::shared_ptr<void> {
                return render::Material::parse(name, codec::asText(bytes), error);
            });
    }

    void set(AssetKind kind, const std::type_info& type, Decoder decode) {
        byCode[static_cast<std::size_t>(kind)] = KindInfo{kind, &type, std::move(decode)};
    }
};

// A function static is built on first use, so registrations made during static initialisation of
// other source files find the table ready, whatever their order.
Kinds& kinds() {
    static Kinds k;
    return k;
}

}  // namespace

std::string_view kindName(AssetKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<AssetKind> kindFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<AssetKind>(i);
    }
    unsigned code = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The whole text must be a number from 1 to 255: "6" gives Prefab and "200" a kind without a
    // name, while "0", "256" and "6x" give nothing.
    if (ec == std::errc() && end == name.data() + name.size() && code >= 1 && code <= 255) {
        return static_cast<AssetKind>(code);
    }
    return std::nullopt;
}

bool registerKind(AssetKind kind, const std::type_info& type, Decoder decode) {
    if (kind == AssetKind::None || !decode) return false;
    kinds().set(kind, type, std::move(decode));
    return true;
}

const KindInfo* kindInfo(AssetKind kind) {
    const KindInfo& info = kinds().byCode[static_cast<std::size_t>(kind)];
    // A non-null type marks a registered slot. The pointer goes into the static table, so
    // registering the kind again changes what it shows.
    return info.type ? &info : nullptr;
}

// Goes through the codes in rising order, so the lowest code wins when two kinds share a type.
AssetKind kindOfType(const std::type_info& type) {
    for (const KindInfo& info : kinds().byCode) {
        if (info.type && *info.type == type) return info.kind;
    }
    return AssetKind::None;
}

}  // namespace engine::assets
