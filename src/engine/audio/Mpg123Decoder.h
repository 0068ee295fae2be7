#pragma once

#include "engine/audio/AudioSystem.h"

#include <memory>

namespace engine::audio {

// Decodes MPEG audio (the music and sound files of the content: layer 3, and layers 1 and 2) through libmpg123
// into 32-bit float frames. Null when the bytes are not MPEG audio it can read.
std::unique_ptr<StreamDecoder> openMpegDecoder(codec::ByteView bytes);

// The factory an engine uses for streamed clips: MPEG (or an unknown type whose bytes decode as MPEG).
std::unique_ptr<StreamDecoder> openStreamDecoder(const AudioClip& clip);

}  // namespace engine::audio
