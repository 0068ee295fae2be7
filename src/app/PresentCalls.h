#pragma once

#include <cstdint>

// The presentation services (present/) as the rules below them reach them. The services' own files set the calls
// when the program starts; in a program without them they stay unset and each call does nothing.
class PresentCalls {
public:
    // ---- the sound service (present/AudioSys.cpp): plays the sound once ----
    static void PlaySound(std::int32_t soundID) {
        if (sPlaySound) sPlaySound(soundID);
    }

    inline static void (*sPlaySound)(std::int32_t soundID) = nullptr;
};
