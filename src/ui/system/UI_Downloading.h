#pragma once

#include "app/FrameTask.h"
#include "app/LoadProgress.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "rules/texts/SystemTexts.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The download screen of the start-up: a title with the percentage and a bar that glides towards the progress
// reported, over characters the player can page through while waiting (the pick-up list of the maintenance
// service, then eight fixed ones).
//
// The progress and the character list are class-wide: the table loaders and the download report before and
// while the screen exists, and the sound download that the player starts later shows a new screen after the
// start-up's one was destroyed, which must still have its characters.
class UI_Downloading : public UISingleton<UI_Downloading> {
    ENGINE_COMPONENT(UI_Downloading, engine::Component)

public:
    // True once this file has set its calls in app/ScreenCalls.h (the resource download shows its progress here).
    static bool ScreenCallsSet();
    // The title text ids of the file download and of the table load.
    static constexpr std::int32_t DLTITLE_STRID_OFFSET = SystemTexts::DownloadTitle;
    // One step of the table load for each of its files.
    static constexpr float kLoadStep = LoadProgress::kLoadStep;
    // Past this fill the arrows stop working for the rest of the opening.
    static constexpr float ARROW_LOCK_FILL = 0.95f;
    // The characters shown after the pick-up ones, in this order.
    inline static const std::vector<std::uint16_t> DEFAULT_SHOW_CHARAY = {10002, 10001, 10022, 10023,
                                                                          10024, 10017, 10016, 10005};

    // Shown under the progress text in debug builds while not empty.
    inline static std::u16string& mDebugStr = LoadProgress::mDebugStr;
    // The progress reported, 0 to 1.
    inline static float& mNowProgress = LoadProgress::mNowProgress;
    // The name the table loaders' tests know the progress by.
    inline static float& mLoadProgress = mNowProgress;
    // Every fraction the download reported since the screen was last opened.
    inline static std::vector<float> mDownloadProgressLog;
    // The music the screen plays: the one asked for when it was opened.
    inline static std::int32_t mBgmID = 0;

    static bool Visible() { return ExistAndVisible(); }
    // Opens the screen with a title and its music; a second opening while it shows changes the title and starts
    // the progress again, without another character load or music.
    static FrameTask ShowDownloading(std::int32_t titleTextID, std::int32_t bgmID);
    // Builds the character list once: the pick-up ids that have a figure, then the defaults.
    static FrameTask UpdateCharAy();
    // The progress at a fraction (the file download).
    static void GoNext(float progressNum);
    // One step of the table load, never past 1.
    static void GoNext();
    // The glide of a shown bar towards the progress reported; the table loaders' step hook.
    static void SetAddVal();

    static const std::vector<std::uint16_t>& ShowCharList() { return mShowCharList; }
    static bool IsCharListBuilt() { return mIsCharListBuilt; }
    std::int32_t NowShowCharIdx() const { return mNowShowCharIdx; }
    const std::u16string& NowTitleStr() const { return mNowTitleStr; }
    float AddVal() const { return mAddVal; }
    bool IsLocked() const { return mLock; }
    // The character loaded for the figure view; 0 for none.
    std::uint16_t LoadedCharID() const { return mLoadedCharID; }

    void SetChar();
    void BtnRightClick();
    void BtnLeftClick();

    // Back to the values at start.
    static void ResetStatics();

    engine::Ref<engine::Sprite> mProgressBar;
    engine::Ref<engine::Label> mProgressLabel;
    engine::Ref<engine::Label> mNameLabel;
    engine::Ref<engine::Label> mInfoLabel;
    engine::Ref<engine::ScrollView> mInfoView;
    engine::Ref<engine::TextureWidget> mFigure;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    // The pick-up ids that have a figure, then the defaults; nothing when the list is there already.
    static void BuildCharList(const std::vector<std::string>& pickUps);
    void ResetForm();
    void Turn(int step);
    FrameTask LoadChar();
    // Loads the character with touch into the figure view of the screen, once its package is here.
    FrameTask ShowFigure(std::uint16_t charID);

    inline static std::vector<std::uint16_t> mShowCharList;
    inline static bool mIsCharListBuilt = false;

    std::int32_t mNowShowCharIdx = 0;
    std::u16string mNowTitleStr;
    float mAddVal = 0.0f;
    bool mLock = false;
    std::uint16_t mLoadedCharID = 0;
};

// Whatever includes this screen links the file that sets its calls, and so gets them set.
inline const bool kUI_DownloadingScreenCallsLinked = UI_Downloading::ScreenCallsSet();
