/*
 * Records a Meet call without opening a screen: it keeps the items, counts the call, and starts a
 * frame task that yields once before running the callback. An empty callback is skipped.
 */
#include "ui/character/UI_Meet.h"

#include "app/FrameTaskManager.h"

namespace UI_Meet_StubsEntry_cpp {

FrameTask CallNextFrame(std::function<void()> callbackFunc) {
    co_yield nullptr;
    if (callbackFunc) callbackFunc();
}

}  // namespace UI_Meet_StubsEntry_cpp

void UI_Meet::Meet(EMeetType meetType, std::function<void()> callbackFunc, std::vector<TCommItemData> itemList) {
    engine::logf(engine::LogLevel::Info, "UI_Meet", "meet kind {}: {} items", int(meetType), itemList.size());
    mMeetItems = std::move(itemList);
    ++mMeetCount;
    FrameTaskManager::StartFrameTaskEx(UI_Meet_StubsEntry_cpp::CallNextFrame(std::move(callbackFunc)));
}
