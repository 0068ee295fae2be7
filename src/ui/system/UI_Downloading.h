#pragma once

#include <string>

// The download screen.
class UI_Downloading {
public:
    // Shown under the progress text in debug builds while not empty.
    inline static std::u16string mDebugStr;
};
