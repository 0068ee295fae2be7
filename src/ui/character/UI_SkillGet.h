#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

// The skill-acquired presentation. Only what the stage result calls; the screen is built later.
class UI_SkillGet : public UISingleton<UI_SkillGet> {
    ENGINE_COMPONENT(UI_SkillGet, engine::Component)

public:
    // ---- all-clear skill (ui/character/UI_SkillGet_StubsEntry.cpp) ----
    // Presents the skill; its touch returns to the map. Not built yet: the skill is noted and the way back to the
    // map starts at once, as the touch would.
    static void OpenSkillGet(const TCommItemData& skillData);
    inline static TCommItemData mLastSkill;
    inline static int mOpenCount = 0;
};
