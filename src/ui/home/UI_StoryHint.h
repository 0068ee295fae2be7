#pragma once

#include "ui/frame/UISingleton.h"

#include <cstddef>
#include <functional>

// The story unlock hints. Only what the battle finish screen calls; the screen is built later.
class UI_StoryHint : public UISingleton<UI_StoryHint> {
    ENGINE_COMPONENT(UI_StoryHint, engine::Component)

public:
    // ---- unlock hints (ui/home/UI_StoryHint_StubsEntry.cpp) ----
    // Takes over the pending hints (the store's list is emptied) and shows them.
    static void Value_OpenMsg(std::function<void()> backFunction);
    inline static int mOpenCount = 0;
    inline static std::size_t mLastHintCount = 0;
};
