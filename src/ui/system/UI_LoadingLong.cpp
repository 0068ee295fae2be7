#include "ui/system/UI_LoadingLong.h"

#include "res/MMS.h"

#include <algorithm>

void UI_LoadingLong::OpenUI(bool isShow) {
    UI_LoadingLong* ui = Inst();
    ui->mOpenCalls.push_back(isShow);
    ui->mIsLoading = isShow;
    ui->mIsShow = isShow;
    if (isShow) ui->mBarValue = 0.0f;
}

void UI_LoadingLong::update() {
    if (mNeedNum <= 0) return;
    const float left = static_cast<float>(MMS::mNeeded) / static_cast<float>(mNeedNum);
    mBarValue = std::clamp(1.0f - left, 0.0f, 1.0f);
}
