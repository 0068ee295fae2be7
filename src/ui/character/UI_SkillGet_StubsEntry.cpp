/*
 * Records the won skill and counts the call, then starts the task that opens the map.
 */
#include "ui/character/UI_SkillGet.h"

#include "app/FrameTaskManager.h"
#include "stage/GStageMgr.h"

void UI_SkillGet::OpenSkillGet(const TCommItemData& skillData) {
    mLastSkill = skillData;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, "UI_SkillGet", "skill kind {}", skillData.itemKind);
    FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true));
}
