#include "ui/tutorial/UI_NoviceTeaching.h"

FrameTask UI_NoviceTeaching::WaitForUiLoading(std::function<void()> onEnd, std::int32_t resetTo) {
    (void)resetTo;
    co_yield nullptr;
    if (onEnd) onEnd();
}
