#pragma once

#include "engine/audio/AudioSystem.h"

#include <memory>

namespace engine::audio {

// Decodes Ogg Vorbis through libvorbisfile into 32-bit float frames. Null when the bytes are not an Ogg Vorbis
// stream it can read. A chained stream plays while its links keep the first link's channels and rate.
std::unique_ptr<StreamDecoder> openVorbisDecoder(codec::ByteView bytes);

}  // namespace engine::audio
