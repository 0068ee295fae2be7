#pragma once

#include "app/FrameTaskManager.h"
#include "data/GStageListPlaces.h"
#include "data/TCommItemData.h"
#include "data/TStageReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

// The stage list of one city of the area map, opened as the city's page once the server has listed the city's
// stages. The stage ids become entries (which are shown and in which order), drawn in a window of at most five
// boxes that are refilled while the list scrolls; a tap on a box explains its lock, or leads to the helper choice
// and the team setting of the stage.
class UI_ExploreList : public UISingleton<UI_ExploreList> {
    ENGINE_COMPONENT(UI_ExploreList, engine::Component)

public:
    static constexpr int kBoxCount = 5;
    static constexpr float kBoxTopY = 353.0f;
    static constexpr float kSlideX = 800.0f;
    // The list's window: its 1000 units of height stand between the title strip's foot (y 477) and the bottom
    // bar's top (y -535), so that no box is ever drawn or dragged beneath either of them.
    static constexpr float kClipCentreY = -30.0f;
    static constexpr float kClipWidth = 720.0f;
    static constexpr float kClipHeight = 1000.0f;
    static constexpr int kDropColumns = 4;
    static constexpr float kDropSpacingX = 140.0f;
    static constexpr float kDropSpacingY = 185.0f;

    // One listed stage.
    struct TExplorData {
        std::int32_t stageId = 0;
        std::int32_t boxkind = 0;          // 0 progress pips, 1 collection items
        std::int32_t mainpicturekind = 0;  // the stage kind
        std::u16string MissionName;        // a main story's name and story text joined by '@'
        std::int32_t TimeLeft = 0;
        std::int32_t Level = 0;
        std::uint16_t CostAP = 0;
        std::int32_t CostItem = 0;
        std::int32_t stageRePlay = 0;
        std::int32_t stageNextPlay = 0;
        std::int32_t stageCharID = 0;
        std::uint8_t StageCond = 0;
        std::uint8_t Event = 0;
        std::uint8_t TopTipSprite = 0;  // 0 new, 1 cleared, 2 not yet available
        std::uint8_t S_reward = 0;
        std::uint8_t S_rewardLevel = 0;
        std::uint8_t State = 0;
        std::uint8_t ProgressCount = 0;
        std::u16string MainSprite;
        bool isDropItem = false;
        std::array<std::int32_t, 7> StageDouble{1, 1, 1, 1, 1, 1, 1};
    };

    // One of the five progress parts of a box: a pip, or a collection item's slot.
    struct TProgress {
        engine::Ref<engine::SceneObject> aProgress, aReward, gCard;
        engine::Ref<engine::Sprite> progressS, gRewardS, rewardS, rarityS, infiniteS;
        engine::Ref<engine::Label> itemL;
        engine::Ref<engine::TextureWidget> charPicTex;

        TProgress() = default;
        // The parts of slot idx (1 to 5) under the box's progress object.
        TProgress(engine::SceneObject* parent, int idx);
        void SetProgressData(const TExplorData& data, int idx) const;
        void SetRewardData(const TExplorData& data, int idx) const;
        void SetInfiniteData(std::int32_t stageId) const;
        void ClearReference();
    };

    // One of the recycled boxes: its object and the widgets its fill writes, found by their names.
    struct TExplorListBox {
        engine::Ref<engine::SceneObject> stageBox;
        engine::Ref<engine::Label> timeL, stageNameL, stageLvL, costAPL, storyTextL, lblNum;
        engine::Ref<engine::SceneObject> stageMask, rewardSkill, chestS, sProgress, dropItem, noContinue, stageInfoBtn;
        engine::Ref<engine::Sprite> costResS, getS, rewardCrystalS, clearS, rarityS, stageEventS, doubleEff;
        engine::Ref<engine::TextureWidget> charPicTex;
        engine::Ref<engine::ButtonScale> mBtnScale;
        std::array<TProgress, 5> progressData;
        std::int32_t dataIdx = -1;
        // The box's one bonus-mark cycle; a refill, a recycle, a rebuild or the close stops it.
        FrameTaskManager::FrameTaskExPtr mDoubleEffTask;

        TExplorListBox() = default;
        explicit TExplorListBox(engine::SceneObject* box);
        void SetStageData(const TExplorData& data, bool isMask) const;
        void SetProgress(const TExplorData& data) const;
        void SetStagePic(const TExplorData& data) const;
        void SetBouns(bool isBouns) const;
        void SetRewardNum(const TCommItemData& item) const;
        bool ChkStageMask() const;
        void SetDoubleKind(int kind) const;
        void StopDoubleEff();
        void ClearReference();
    };

    // ---- entry points of the area map and the handlers ----
    void ShowExploreList() { Show(true); }
    static void CloseExploreList();
    // Slides the boxes out and rebuilds the list; the argument is not read.
    void ReLoadExploreList();
    void ReLoadExploreList(const std::vector<std::int32_t>&) { ReLoadExploreList(); }
    void UpdateList();
    // Forgets the saved row and scroll position, so that the list opens at its top.
    static void ResetListSaveState();
    void ReciveActStage();
    // The event stage list's times have just arrived: the countdown of activity stages runs from now.
    static void NoteActStageTimes();
    // Seconds of the real clock when the event stage times arrived; below 0 before any.
    inline static double& mActStageTimeReceived = GActStageTimes::mReceived;

    // ---- entries ----
    void SetExploreList();
    void SetStageItemBouns();
    void FilterExploreList();
    void SortStageList();
    std::uint8_t ChkStageCond(std::uint8_t aCond, std::int32_t stageId) const;
    void SetStageBouns(TExplorData& data) const;
    bool ChkDouble(const TExplorData& data) const;
    bool ChkStageItemBouns(const TExplorData& data) const;
    bool ChkStageDouble(const TExplorData& data) const;

    // ---- taps ----
    void B_Stage(engine::SceneObject* box);
    void B_DropItem(engine::SceneObject* box);
    void B_StageInfo(engine::SceneObject* box);
    void B_CloseDropItem(engine::SceneObject* = nullptr);
    void GoToStage();
    // The lock message of a stage, empty when it has none.
    std::u16string StageLockText(std::int32_t stageId) const;
    void ChkStage(std::int32_t stageId);

    static std::u16string SwitchTimeFormat(std::int64_t aTime);

    // ---- the window ----
    void SetStageListObj();
    void UpdateObjList();
    // Fills box objIdx of the window from entry dataIdx; an index past the entries hides the box.
    void SetStageListData(TExplorListBox& nextObj, std::int32_t dataIdx, std::int32_t objIdx);
    void ShowDropItem(std::span<const TCommItemData> commData);
    void B_OpenDropItemInfo(engine::SceneObject* aObj);
    void SaveListState();
    void SetSaveListState();
    // The row the window shows at its top for a clip offset, clamped to the rows there are.
    static std::int32_t RowForOffset(float clipOffsetY, std::int32_t entries);

    const std::vector<TExplorData>& Entries() const { return mExplorListData; }
    const std::vector<TExplorListBox>& Boxes() const { return mExplorListBox; }
    bool Sliding() const { return mListFrameTask != nullptr; }

    std::vector<TExplorData> mExplorListData;
    std::vector<TExplorListBox> mExplorListBox;
    tsl::ordered_map<std::int32_t, std::uint16_t> mCharacterStageListData;
    tsl::ordered_map<std::int32_t, std::int32_t> mStageCondData;
    std::vector<std::int32_t> mStageKindBouns, mStageIdBouns;
    std::int32_t mCityId = 0;
    std::int32_t mStageId = 0;
    std::uint8_t mBackEvent = 0;
    std::int32_t mStageBoxIdx = 0, mNowDataIdx = 0, mLastListIdx = 0, mObjListIdx = 0;
    float mChkDragClipOffset = 0.0f;
    bool mIsDragUp = false;
    float mMoveSpacing = 230.0f;

    inline static std::int32_t& mNowStageIdx = GExploreListPlace::mNowStageIdx;
    inline static engine::Vec2& mNowStagePanelOffset = GExploreListPlace::mNowStagePanelOffset;
    inline static engine::Vec2& mNowStageListY = GExploreListPlace::mNowStageListY;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    FrameTask ListMoveTween(std::uint8_t backEvent, bool isIn);
    void ResetExploreList();
    void ClearReference();
    void StartSlide(std::uint8_t backEvent, bool isIn);
    const TExplorData* EntryOf(std::int32_t stageId) const;
    bool ChkStageMask(const engine::SceneObject* box) const;
    void UpdateActTime();

    engine::Ref<engine::SceneObject> mListObject, mBottomObj, mDropItem, mDropItemSample, mDropItemListParent,
        mDropItemCloseBtn;
    engine::Ref<engine::Panel> mListPanel;
    engine::Ref<engine::ScrollView> mScrollView;
    // A drop list item: its object and the item it shows.
    struct TDropItem {
        engine::Ref<engine::SceneObject> mObj;
        TCommItemData commItemData;
    };
    std::vector<TDropItem> mDropItemList;
    FrameTaskManager::FrameTaskExPtr mListFrameTask;
    ReplyFollow<UI_ExploreList, TStageListStored> mStageListFollow{
        this, [](UI_ExploreList& s, const TStageListStored&) { s.ReLoadExploreList(); }, EFollowWhen::Shown};
};
