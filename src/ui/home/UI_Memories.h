#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/THomeData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <deque>
#include <stack>
#include <string>
#include <vector>

// The memories screen: the stories of main-story chapters the player's progress has passed, and of events whose
// date has come, played again. Three pages of its own inside the one level-A page (the kind menu, the chapters of
// a kind, a strip of chapter banners with the centred chapter's episodes) with its own back stack, which it lends to
// the bottom bar's back button while it is deeper than the menu. It reads only static data and sends nothing.
class UI_Memories : public UISingleton<UI_Memories> {
    ENGINE_COMPONENT(UI_Memories, engine::Component)

public:
    enum class EMemoryPage : std::uint8_t { None = 0, Menu = 1, Chapter = 2, Episode = 3 };

    static constexpr float kEpisodeOutX = -600.0f;
    static constexpr float kSlideSecs = 0.1f;
    static constexpr float kBannerGap = 750.0f;
    static constexpr float kChapterTop = 480.0f;
    static constexpr float kChapterGap = 155.0f;
    static constexpr float kEpisodeTop = -20.0f;
    static constexpr float kEpisodeGap = 90.0f;

    struct TBanner {
        engine::Ref<engine::SceneObject> obj;
        void SetBanner(std::uint8_t chapterID, int posIdx);
        static std::u16string GetTitle(std::uint8_t chapterID);
        void SetActive(bool isActive);
    };
    struct TEpisode {
        engine::Ref<engine::SceneObject> obj;
        void SetEpisode(const TEpisodeData& episode, int posIdx);
        static std::u16string GetTitle(std::uint8_t chapterID, std::uint8_t episodeID);
        void SetActive(bool isActive);
    };

    // Called by the story player at the end of every memory story: the episode's next story, or the screen again.
    void OnAvgEnd();

    // Widget handlers.
    void OpenMainStory(engine::SceneObject* obj);
    void OpenEventStory(engine::SceneObject* obj);
    void OnClickChapter(engine::SceneObject* obj);
    void OnClickEpisode(engine::SceneObject* obj);
    void B_LeftChapter();
    void B_RightChapter();
    void OnBannerDraging();
    void OnBannerStopped();
    void OnBannerCenter(engine::SceneObject* centeredObject);
    void OnBannerFinished();

    // Pages.
    void OpenPage(EMemoryPage p);
    void BackPage();
    void SetPage();
    void CloseChapter();
    void CloseEpisode();
    void ShowUI(bool isShow);

    // Queries.
    std::uint8_t GetChapterID() const;
    int GetChapterCount() const { return static_cast<int>(IDList().size()); }
    engine::SceneObject* CurrentBannerObject() const;
    std::vector<TEpisodeData> GetEpisodeList() const;
    TEpisodeData GetEpisodeData(int episodeID) const;
    void SetAVGList(std::uint8_t episodeid);
    int EpisodeNum() const;
    const std::vector<std::uint8_t>& IDList() const { return mIsEvent ? mEventIDList : mStoryIDList; }
    bool HasLeftChapter() const { return mCurChapterIdx != 0; }
    bool HasRightChapter() const { return mCurChapterIdx < GetChapterCount() - 1; }
    void HideArrowButton();
    // This screen's bit order: k = 0 is the highest bit of the 16 (the shared GetBit0_n counts from the lowest).
    static int GetBit0_15(int ushortData, int bitIdx);
    static std::u16string GetMemoryStr(std::uint16_t StrID);
    // The story ids of an episode in playing order: its mask from the highest bit down.
    static std::vector<std::uint16_t> EpisodeStories(const TEpisodeData& d);

    // The chapters listed for a story progress at a server time, in table order of the store's chapters; the
    // running episode count is 32 bits wide.
    static void ListChapters(std::int32_t storyProgress, const engine::DateTime& now,
                             std::vector<std::uint8_t>& storyIDs, std::vector<std::uint8_t>& eventIDs);

    // For tests.
    EMemoryPage Page() const { return mMemoryPage; }
    const std::vector<std::uint8_t>& StoryIDs() const { return mStoryIDList; }
    const std::vector<std::uint8_t>& EventIDs() const { return mEventIDList; }
    const std::vector<std::uint16_t>& EpisodeAVGList() const { return mEpisodeAVGList; }
    const std::vector<TEpisode>& Episodes() const { return mEpisodeList; }
    const std::vector<TBanner>& Banners() const { return mBannerList; }
    const std::vector<engine::Ref<engine::TextureWidget>>& Chapters() const { return mChapterList; }
    std::uint8_t CurChapterIdx() const { return mCurChapterIdx; }
    bool IsDraging() const { return mIsDraging; }
    std::size_t BackDepth() const { return mBeforePage.size(); }

protected:
    void OnLoadComplete() override;
    void onDestroy() override;

private:
    void SetChapterID();
    void DeployChapter();
    void LoadChapter(std::uint8_t chapterID, int posIdx);
    void SetChapterObj(engine::SceneObject* obj);
    void RecycleChapter();
    void DeployBannner();
    void LoadBanner(std::uint8_t chapterID, int posIdx);
    void SetBannerObj(engine::SceneObject* obj);
    void RecyclBanner();
    void CenterBannerView();
    void DeployEpisode();
    void LoadEpisode(const TEpisodeData& episode, int posIdx);
    void RecycleEpisode();
    FrameTask MoveOut();
    void MoveIn();
    void OnlyMoveOut();
    void PlayFirstStory();

    bool mIsDraging = false;
    bool mIsEvent = false;
    bool mIsChange = false;
    bool mNotFirst = false;
    std::uint8_t mCurChapterIdx = 0;
    int mTargetIdx = 0;
    EMemoryPage mMemoryPage = EMemoryPage::Menu;
    EMemoryPage mBackPage = EMemoryPage::None;
    std::stack<EMemoryPage, std::vector<EMemoryPage>> mBeforePage;
    std::vector<std::uint8_t> mEventIDList;
    std::vector<std::uint8_t> mStoryIDList;
    std::vector<std::uint16_t> mEpisodeAVGList;
    std::vector<TEpisode> mEpisodeList;
    std::vector<TBanner> mBannerList;
    std::vector<engine::Ref<engine::TextureWidget>> mChapterList;
    std::deque<engine::Ref<engine::SceneObject>> mEpisodeObjQueue;
    std::deque<engine::Ref<engine::SceneObject>> mBannerObjQueue;
    std::deque<engine::Ref<engine::SceneObject>> mChapterObjQueue;
    engine::Ref<engine::SceneObject> mEpisodeTemplate;
    engine::Ref<engine::SceneObject> mBannerTemplate;
    engine::Ref<engine::SceneObject> mChapterTemplate;
    engine::Ref<engine::SceneObject> mRightBtn;
    engine::Ref<engine::SceneObject> mLeftBtn;
    engine::Ref<engine::SceneObject> mTypePage;
    engine::Ref<engine::SceneObject> mChapterPage;
    engine::Ref<engine::SceneObject> mEpisodePage;
    engine::Ref<engine::ScrollView> mBannerScrollView;
    engine::Ref<engine::ScrollView> mEpisodeScrollView;
    engine::Ref<engine::ScrollView> mChapterScrollView;
    engine::Ref<engine::CenterOnChild> mBannerCenter;
    FrameTaskManager::FrameTaskExPtr mMoveFrameTask;
};
