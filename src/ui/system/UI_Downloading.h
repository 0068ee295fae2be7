#pragma once

#include "app/FrameTask.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The download screen. Its bars and title are statics, because the table loaders and the download step them
// before and while the screen exists.
class UI_Downloading : public UISingleton<UI_Downloading> {
    ENGINE_COMPONENT(UI_Downloading, engine::Component)

public:
    // One step of the data-loading bar for each table file.
    static constexpr float kLoadStep = 1.0f / 107.0f;

    // The characters shown after the pick-up ones, in this order.
    inline static const std::vector<std::int32_t> DEFAULT_SHOW_CHARAY = {10002, 10001, 10022, 10023,
                                                                         10024, 10017, 10016, 10005};

    // Shown under the progress text in debug builds while not empty.
    inline static std::u16string mDebugStr;
    // The data-loading bar, 0 to 1.
    inline static float mLoadProgress = 0.0f;

    // One table file loaded: the bar moves by one step until it is full.
    static void GoNext() {
        if (mLoadProgress >= 1.0f) return;
        mLoadProgress += kLoadStep;
        if (mLoadProgress > 1.0f) mLoadProgress = 1.0f;
    }

    // The screen is shown (kept with the class, so that it reads false once the screen is gone).
    inline static bool mVisible = false;
    inline static std::int32_t mTitleTextID = 0;
    // The music the screen plays: the one asked for when it was first shown.
    inline static std::int32_t mBgmID = 0;
    // The download bar, 0 to 1, and every value it was given since the screen was last shown.
    inline static float mDownloadProgress = 0.0f;
    inline static std::vector<float> mDownloadProgressLog;

    static bool Visible() { return mVisible; }
    // Creates the screen when missing, resets both bars, sets the title; when the screen is not shown yet, keeps
    // bgmID as its music and loads the first character of its list; then shows it.
    static FrameTask ShowDownloading(std::int32_t titleTextID, std::int32_t bgmID);
    // Builds the screen's character list once per screen instance.
    static FrameTask UpdateCharAy();
    // The download bar at a file's progress.
    static void GoNext(float progress) {
        mDownloadProgress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
        mDownloadProgressLog.push_back(mDownloadProgress);
    }

    // The characters this screen instance shows; empty until UpdateCharAy has built it.
    const std::vector<std::int32_t>& ShowCharList() const { return mShowCharList; }
    bool IsCharListBuilt() const { return mIsCharListBuilt; }
    // The character loaded on the screen; 0 for none.
    std::int32_t LoadedCharID() const { return mLoadedCharID; }

    void Show(bool isShow) override;

    // Back to the values at start.
    static void ResetStatics();

protected:
    void onDestroy() override;

private:
    std::vector<std::int32_t> mShowCharList;
    bool mIsCharListBuilt = false;
    std::int32_t mLoadedCharID = 0;
};
