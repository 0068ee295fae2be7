#pragma once

#include "engine/codec/Bytes.h"

#include <map>
#include <string>

// The sample videos: a few seconds of moving colour over a tone, Ogg Theora with Vorbis sound, named as the
// screens ask for them (the names keep the game's ".mp4"; the player tells the format by the bytes).
namespace content {

struct SampleClipSize {
    int width;
    int height;
    int fps;
    int frames;
};
inline constexpr SampleClipSize kLogoClip{640, 360, 15, 45};
inline constexpr SampleClipSize kEventClip{320, 180, 15, 30};

// The logo's clip, shipped in the data folder at this path.
inline constexpr const char* kLogoClipPath = "video/tarvo.mp4";

// A clip of the given size whose colours turn with the frame and whose tone is `toneHz`; the same bytes every run.
engine::codec::Bytes SampleClip(const SampleClipSize& size, float toneHz);

// The logo's clip, and the event videos served from the data server ("Video/evtvideo_1.mp4" …), made once a
// process.
const engine::codec::Bytes& LogoClip();
const std::map<std::string, engine::codec::Bytes>& EventClips();

}  // namespace content
