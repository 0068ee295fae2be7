#include "ui/system/UI_Downloading.h"

FrameTask UI_Downloading::ShowDownloading(std::int32_t titleTextID, std::int32_t bgmID) {
    UI_Downloading* screen = Inst();
    mLoadProgress = 0.0f;
    mDownloadProgress = 0.0f;
    mDownloadProgressLog.clear();
    mTitleTextID = titleTextID;
    if (!screen->UISingleton::Visible()) {
        mBgmID = bgmID;
        const std::vector<std::int32_t>& chars = screen->mShowCharList;
        screen->mLoadedCharID = chars.empty() ? 0 : chars.front();
    }
    screen->Show(true);
    co_return;
}

FrameTask UI_Downloading::UpdateCharAy() {
    UI_Downloading* screen = Inst();
    if (!screen->mIsCharListBuilt) {
        screen->mShowCharList = DEFAULT_SHOW_CHARAY;
        screen->mIsCharListBuilt = true;
    }
    co_return;
}

void UI_Downloading::Show(bool isShow) {
    UISingleton::Show(isShow);
    mVisible = isShow;
}

void UI_Downloading::onDestroy() {
    // A screen destroyed without closing (the engine ending) no longer counts as shown; a successor already
    // made in its place keeps its state.
    if (mInst.get() == this) mVisible = false;
    UISingleton::onDestroy();
}

void UI_Downloading::ResetStatics() {
    mDebugStr.clear();
    mLoadProgress = 0.0f;
    mVisible = false;
    mTitleTextID = 0;
    mBgmID = 0;
    mDownloadProgress = 0.0f;
    mDownloadProgressLog.clear();
}
