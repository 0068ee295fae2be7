/*
 * Runs the affection level-up without showing anything: OpenUI records the call and runs the end
 * action after one yield.
 */
#include "ui/character/UI_LoveValUp.h"

#include "app/FrameTaskManager.h"

namespace UI_LoveValUp_StubsEntry_cpp {

// The action is taken by value, so the coroutine frame owns it across the yield.
FrameTask EndNextFrame(std::function<void()> endAction) {
    co_yield nullptr;
    if (endAction) endAction();
}

}  // namespace UI_LoveValUp_StubsEntry_cpp

void UI_LoveValUp::OpenUI(const std::vector<TKizunaShow>& showList, std::function<void()> endAction) {
    mLastShowList = showList;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, "UI_LoveValUp", "{} affection levels", showList.size());
    FrameTaskManager::StartFrameTaskEx(UI_LoveValUp_StubsEntry_cpp::EndNextFrame(std::move(endAction)));
}

void UI_LoveValUp::ClickNextStep() {
    IsCharLoading = false;
    CloseAndDestroy();
}
