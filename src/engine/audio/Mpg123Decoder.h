#pragma once

#include "engine/audio/AudioSystem.h"

#include <memory>

namespace engine::audio {

// Decodes MPEG audio (the music and sound files of the content: layer 3, and layers 1 and 2) through libmpg123
// into 32-bit float frames. Null when the bytes are not MPEG audio it can read.
std::unique_ptr<StreamDecoder> openMpegDecoder(codec::ByteView bytes);

}  // namespace engine::audio
