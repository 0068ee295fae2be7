#pragma once

#include "engine/codec/Bytes.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace engine::testkit {

// Headless loudness for sources whose clips carry no samples, and a look at what plays.
struct AudioProbe {
    static void setLevel(AudioSource& source, float level);
    // One level per frame from the next frame on; the last one holds.
    static void setLevel(AudioSource& source, std::vector<float> perFrame);
    // The names of the objects whose sources are playing, in the order the sources were made.
    static std::vector<std::string> playing();
};

// A 16-bit WAV clip whose samples alternate +loudness and -loudness, so that its mean absolute value is the
// loudness (to the 16-bit step).
codec::Bytes wavOfLoudness(float loudness, float seconds, int frequency = 8000, int channels = 1);

}  // namespace engine::testkit
