#pragma once

#include "app/FrameTask.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// What a story script is played for.
enum class EAvgType : std::uint8_t { StageStory = 1 };

// The story player. Its name lets it survive a full UI clear. For now only what its callers need.
class UI_AvgMode : public UISingleton<UI_AvgMode> {
    ENGINE_COMPONENT(UI_AvgMode, engine::Component)

public:
    // A story scene is playing.
    bool IsPlaying = false;

    // ---- stage stories (ui/home/UI_AvgMode_StubsEntry.cpp) ----
    // Plays a story script. No script player exists yet: the story is logged and, for a stage story, the stage
    // goes on a frame later as it would when the story ends.
    static FrameTask PlayAvg(std::uint16_t avgID, EAvgType avgType, bool isPlayChapter);
    inline static std::uint16_t mLastAvgID = 0;
    inline static int mPlayAvgCount = 0;
};
