#pragma once

#include "engine/core/Log.h"

#include <functional>

// The chapter title card. For now only what its callers need: the card is not built, so its end action runs at
// once.
class UI_Chapter {
public:
    static void OpenUI(const std::function<void()>& endFunc) {
        engine::log(engine::LogLevel::Info, "UI_Chapter", "OpenUI");
        if (endFunc) endFunc();
    }
};
