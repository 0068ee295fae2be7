#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

// The character meeting screen. For now only what its callers need; the screen fills it in later.
class UI_Meet : public UISingleton<UI_Meet> {
    ENGINE_COMPONENT(UI_Meet, engine::Component)

public:
    // Characters met for the first time, to be introduced when the screen opens.
    inline static std::vector<std::uint16_t> mNewChars;
    static void SetNewChar(std::uint16_t charId) { mNewChars.push_back(charId); }
};
