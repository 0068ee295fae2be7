#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The sample sounds: short generated WAV tones named as the game names sounds ("SE" + id), in the sound bundles
// the client downloads. The sounds the battle and its screens play ride in "sound/sound1.pkg"; each sample
// character's nine sounds (its id × 100 + 1 to 9) in "sound/sound{id}.pkg". No music is made: the game plays on
// silent without it.
namespace content {

// The sound ids the battle and the battle screen play.
inline const std::vector<std::int32_t> kSampleBattleSounds = {1, 4, 101, 108, 117, 118, 163, 407};

// A tone of its own pitch for every sound id, with short ramps at both ends.
engine::codec::Bytes SoundTone(std::int32_t soundID, float seconds);

// Bundle path -> bundle, for the characters 1 to characterCount.
std::map<std::string, engine::assets::BundleWriter> SoundBundles(int characterCount);

}  // namespace content
