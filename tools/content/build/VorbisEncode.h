#pragma once

#include "engine/codec/Bytes.h"

#include <span>

namespace content {

// Ogg Vorbis of interleaved float samples, the same bytes every run (a fixed stream serial; the encoder draws no
// random numbers). Empty when the encoder refuses the channel count or rate.
engine::codec::Bytes EncodeVorbis(int channels, int rate, std::span<const float> samples, float quality = 0.4f);

}  // namespace content
