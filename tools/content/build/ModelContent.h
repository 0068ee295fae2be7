#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The battle's stand-in models: a character body "CM{picID}" for each picture id and the weapons "WP{modelID}"
// (and the two pieces "WP{modelID × 10 + 1}", "WP{modelID × 10 + 2}" that a weapon for both hands uses), drawn as a
// few quads on a generated model sheet: a silhouette in a colour of its own, a shadow, two eyes and two mouths.
// Every body carries the parts the model controller looks up, the hand bones of every weapon type and the
// "EF" glow of its weapons.
namespace content {

inline constexpr std::string_view kModelBundle = "model/cm_sample.pkg";
// The base controller every model's override table wraps; its one state plays the clip the model replaces.
inline constexpr std::string_view kRuntimeControllerName = "RuntimeController";
inline constexpr std::string_view kRuntimeController =
    R"({"format":"controller/1","layers":[{"states":[{"name":"DefaultState1_1","clip":"DefaultState1_1"}]}]})";
// Hand bones "D_WpL{type:000}" / "D_WpR{type:000}" for the weapon types 0 to this less one.
inline constexpr int kModelWeaponTypes = 10;

// A clip the models play, by name: a looping one bobs the body, any other steps it forward and back.
struct ModelClip {
    std::string name;
    float seconds = 1.0f;
    bool loop = false;
};

struct ModelSet {
    std::vector<std::uint16_t> picIDs;
    std::vector<std::uint16_t> weaponModelIDs;
    std::vector<ModelClip> clips;
};

// The layout of a body and of a weapon piece, as JSON text.
std::string modelLayout(std::uint16_t picID);
// A weapon piece wears the material of the weapon model it belongs to.
std::string weaponLayout(std::int32_t modelID, std::int32_t weaponModelID);

// RGBA pixels, bottom row first, as a clamped texture asset.
engine::codec::Bytes sheetTexture(int width, int height, engine::codec::ByteView rgba);

// The clip as JSON text.
std::string clipText(const ModelClip& clip);

// Sheets, materials, layouts and clips of the set in one bundle.
engine::assets::BundleWriter sampleModelBundle(const ModelSet& set);

}  // namespace content
