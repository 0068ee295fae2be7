#include "ui/home/UI_Home.h"

void UI_Home::SetSweetPointEf(bool on, const engine::Vec3& position) {
    mSweetPointEfShown = on;
    mSweetPointEfPosition = on ? position : engine::Vec3{};
}

FrameTask UI_Home::DoSkinshipStartFrameTask() {
    LogAction("DoSkinshipStartFrameTask");
    co_return;
}
