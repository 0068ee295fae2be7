#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The sample sounds: short generated WAV tones named as the game names sounds ("SE" + id), in the sound bundles
// the client downloads. The sounds the battle and its screens play ride in "sound/sound1.pkg"; each sample
// character's ten sounds (its id × 100 + 0 to 9) in "sound/sound{id}.pkg". The music is a short phrase per music
// id, Ogg Vorbis, at the data path the client reads music from ("Music/BGM006.mp3": the client asks for the
// ".mp3" name and its decoder tells the encoding by the bytes).
namespace content {

// The sound ids the battle and the battle screen play.
inline const std::vector<std::int32_t> kSampleBattleSounds = {1, 4, 101, 108, 117, 118, 163, 407};

// The ranges of ids the other built screens play (their buttons, presentations and results) and the settings
// page's sample voice: each gets a shorter tone in the battle's bundle.
struct SoundRange {
    std::int32_t first;
    std::int32_t last;
};
inline constexpr SoundRange kSampleScreenSounds[] = {{1, 35},    {100, 125},   {160, 170},
                                                     {401, 425}, {1001, 1010}, {1000242, 1000242}};
// Characters past the sample's own that speak: the first run's tutorial card and the robbery tutorial's target.
// Their voices ride in the battle's bundle, which every player has.
inline constexpr std::int32_t kSampleOtherVoices[] = {29903, 29941};

// The music ids the built screens and the sample battles and stories play: the battles draw theirs from 1 to 20,
// the home, the stage clear, the presentations and the adventure board the rest up to kSampleMusicCount, and the
// gacha's draw and the prize wheels theirs past it.
inline constexpr std::int32_t kSampleMusicCount = 25;
inline constexpr std::int32_t kSampleScreenMusic[] = {31, 37};

// A tone of its own pitch for every sound id, with short ramps at both ends.
engine::codec::Bytes SoundTone(std::int32_t soundID, float seconds);

// A looping phrase of its own key for a music id: notes that each rise and fall to silence, so that the end
// joins the start without a click. Ogg Vorbis, mono.
engine::codec::Bytes MusicTrack(std::int32_t bgmID);

// Data path ("Music/BGM001.mp3") -> the track, for every sample music id.
const std::map<std::string, engine::codec::Bytes>& MusicFiles();

// Bundle path -> bundle, for the characters 1 to characterCount.
std::map<std::string, engine::assets::BundleWriter> SoundBundles(int characterCount);

}  // namespace content
