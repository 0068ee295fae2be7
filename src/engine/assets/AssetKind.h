#pragma once

#include "engine/codec/Bytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine::assets {

// The kind codes written in bundles. Fixed: packers write these numbers.
enum class AssetKind : std::uint8_t {
    None = 0,
    TextAsset = 1,
    Texture2D = 2,
    AudioClip = 3,
    AnimationClip = 4,
    AnimatorController = 5,
    Prefab = 6,
    Atlas = 7,
    Font = 8,
    Material = 9,
};

// "Texture2D" for AssetKind::Texture2D; empty for None and codes without a name.
std::string_view kindName(AssetKind kind);
// By name as layouts and bundle.json write it ("Prefab"), or by its number as text ("6").
std::optional<AssetKind> kindFromName(std::string_view name);

// Turns an entry's payload into its object, or gives null and says why in `error`. The bytes were read for this
// decode alone: an object that keeps them as they are (a text asset) takes them instead of copying.
using Decoder = std::function<std::shared_ptr<void>(std::string_view name, codec::Bytes& bytes, std::string& error)>;

struct KindInfo {
    AssetKind kind = AssetKind::None;
    // The C++ type of the objects it decodes into.
    const std::type_info* type = nullptr;
    Decoder decode;
};

// Registers (or replaces) the decoder of a kind. TextAsset, Texture2D and Prefab are built in; the modules that
// bring the other kinds register theirs at static initialisation, from a source file that the program links
// anyway (the one with the type's own methods), through registerKind<T>.
bool registerKind(AssetKind kind, const std::type_info& type, Decoder decode);

template <class T, class F>
bool registerKind(AssetKind kind, F decode) {
    return registerKind(
        kind, typeid(T),
        [decode](std::string_view name, codec::Bytes& bytes, std::string& error) -> std::shared_ptr<void> {
            return decode(name, codec::ByteView(bytes), error);
        });
}

// Null for a kind nobody registered.
const KindInfo* kindInfo(AssetKind kind);
// The kind whose objects have that type; None when there is none.
AssetKind kindOfType(const std::type_info& type);

}  // namespace engine::assets
