#pragma once

#include "app/FrameTask.h"

#include <cstdint>
#include <string>
#include <vector>

// The download screen.
class UI_Downloading {
public:
    // One step of the data-loading bar for each table file.
    static constexpr float kLoadStep = 1.0f / 107.0f;

    // Shown under the progress text in debug builds while not empty.
    inline static std::u16string mDebugStr;
    // The data-loading bar, 0 to 1. Kept with the class rather than the screen object, because the table loaders
    // step it before and while the screen exists.
    inline static float mLoadProgress = 0.0f;

    // One table file loaded: the bar moves by one step until it is full.
    static void GoNext() {
        if (mLoadProgress >= 1.0f) return;
        mLoadProgress += kLoadStep;
        if (mLoadProgress > 1.0f) mLoadProgress = 1.0f;
    }
    // ---- the file download (until the screen lands, the state it shows) ----
    inline static bool mVisible = false;
    inline static std::int32_t mTitleTextID = 0;
    inline static std::int32_t mBgmID = 0;
    // The download bar, 0 to 1, and every value it was given since the screen was last shown.
    inline static float mDownloadProgress = 0.0f;
    inline static std::vector<float> mDownloadProgressLog;

    static bool Visible() { return mVisible; }
    // Resets the progress and the title, then shows the screen.
    static FrameTask ShowDownloading(std::int32_t titleTextID, std::int32_t bgmID) {
        mDownloadProgress = 0.0f;
        mDownloadProgressLog.clear();
        mTitleTextID = titleTextID;
        if (!mVisible) mBgmID = bgmID;
        mVisible = true;
        co_return;
    }
    // The download bar at a file's progress.
    static void GoNext(float progress) {
        mDownloadProgress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
        mDownloadProgressLog.push_back(mDownloadProgress);
    }
};
