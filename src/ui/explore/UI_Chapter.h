#pragma once

#include "app/FrameTaskManager.h"
#include "engine/core/Log.h"
#include "ui/frame/QuickLoadingEff.h"

#include <functional>
#include <utility>

// The chapter title card. For now only what its callers need: the card itself is not built, so it behaves as a
// card that closes at once: the short loading indicator goes and the end action runs in the next frame (never
// inside the caller's own step).
class UI_Chapter {
public:
    static void OpenUI(std::function<void()> endFunc) {
        engine::log(engine::LogLevel::Info, "UI_Chapter", "OpenUI");
        QuickLoadingEff::LoadingEnd();
        FrameTaskManager::StartFrameTaskEx(RunEndLater(std::move(endFunc)));
    }

private:
    static FrameTask RunEndLater(std::function<void()> endFunc) {
        co_yield nullptr;
        if (endFunc) endFunc();
    }
};
