#pragma once

#include "app/FrameTask.h"
#include "data/GStageListPlaces.h"
#include "data/TBattleModeData.h"
#include "data/TCommItemData.h"
#include "data/TOfferReplies.h"
#include "data/TStageData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The event stage square: the open event groups as a list of banners, then the stages of the chosen group. A group
// may sit behind a key that opens it for some minutes. Which group was chosen and where each list stood is kept
// for the whole run, so that a battle or a reopening lands the player where they left. Both lists draw any number
// of entries through at most seven pooled rows, recycled as the panel scrolls.
class UI_EventSquare : public UISingleton<UI_EventSquare> {
    ENGINE_COMPONENT(UI_EventSquare, engine::Component)

public:
    enum class EShowPage : std::uint8_t { NONE = 0, BANNER_LIST = 1, STAGE_LIST = 2 };

    static constexpr int SHOW_BOX_COUNT = 7;
    static constexpr float BANNER_SPACING = 180.0f;
    static constexpr float STAGE_SPACING = 230.0f;
    static constexpr float BANNERLIST_ORI_POSITION_Y = 385.0f;
    static constexpr float LIST_TWEEN_ENTER_POSITION_X = 0.0f;
    static constexpr float LIST_TWEEN_OUT_POSITION_X = 1000.0f;
    static constexpr int DROP_ITEMS_PER_ROW = 4;
    static constexpr float DROP_ITEM_STEP_X = 140.0f;
    static constexpr float DROP_ITEM_STEP_Y = -185.0f;
    static constexpr std::int32_t DROP_DETAIL_DEPTH = 200;
    static constexpr std::size_t BOUNS_KINDS = 7;

    // A list's remembered state; copied on read and written back whole.
    using TListIndexData = TEventListPlace;

    struct TBanner {
        engine::Ref<engine::SceneObject> bannerObj;
        engine::Ref<engine::TextureWidget> bannerImg;
        engine::Ref<engine::Label> eventTime;
        engine::Ref<engine::Label> unlockTime;
        engine::Ref<engine::Sprite> keyLockSpr;
        engine::Ref<engine::Sprite> isNewSpr;
        bool keyState = false;
        explicit TBanner(engine::SceneObject* obj);
    };

    struct TProgress {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::Label> rewardItem;
        engine::Ref<engine::Sprite> ProgressBox;
        engine::Ref<engine::Sprite> infinityS;
        void SetProgress(int progressState);
        void SetInfinity(bool isClear);
        void SetReward(const TCommItemData& itemData, std::int32_t stageState, int idx);
    };

    struct TEventStageData {
        std::array<std::int32_t, BOUNS_KINDS> StageDouble{};
        float openTime = 0.0f;
    };

    struct TStageBox {
        engine::Ref<engine::SceneObject> stageBox;
        engine::Ref<engine::Label> stageName, stageTime, stageLv;
        engine::Ref<engine::Sprite> topTip;
        engine::Ref<engine::SceneObject> stageDropItem;
        engine::Ref<engine::Label> stageAPCost;
        engine::Ref<engine::SceneObject> stageRewardGet, stageClearReward, stageSkillReward;
        engine::Ref<engine::Sprite> stageCrystalReward;
        engine::Ref<engine::SceneObject> stageItemCost;
        engine::Ref<engine::Sprite> stageItemCostSpr;
        engine::Ref<engine::Label> stageItemCostNum;
        std::int32_t mDoubleEffIdx = 0;
        engine::Ref<engine::Sprite> doubleEff;
        engine::Ref<engine::Sprite> charRarity;
        engine::Ref<engine::Label> storyTextL;
        engine::Ref<engine::TextureWidget> charPicTex;
        engine::Ref<engine::Sprite> stageIcon;
        engine::Ref<engine::Label> lblNum;
        engine::Ref<engine::SceneObject> progressType;
        std::int32_t progressLength = 0;
        std::vector<TProgress> stageProgress;
        // Pips an earlier stage of the row showed, hidden until a refill needs them again.
        std::vector<TProgress> spareProgress;
        engine::Ref<engine::SceneObject> progressParent, rewardItemParent;
        engine::Ref<engine::SceneObject> stageMask, noContinue, stageInfoBtn;
        // The row's one bonus icon cycle: a refill ends the old one before it starts another.
        FrameTaskManager::FrameTaskExPtr mDoubleEffTask;

        explicit TStageBox(engine::SceneObject* obj);
        void SetStageData(const TStageData& data, bool isMask);
        void SetClear(std::int32_t stageId, bool isReward, std::int32_t stageState, const TCommItemData& clearReward);
        void SetStageProgress(std::int32_t stageId, bool isReward, std::int32_t stageState, const TStageData& data);
        void SetStagePic(std::int32_t stageId);
        void SetRewardNum(const TCommItemData& item);
        void SetBouns(bool isBouns);
        void SetDoubleKind(int kind);
        void SetStageTime(double time);
        void ClearReference();
    };

    struct TDropItem {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::SceneObject> gCard;
        engine::Ref<engine::Sprite> rarityS;
        engine::Ref<engine::TextureWidget> charPicTex;
        engine::Ref<engine::Sprite> rewardS;
        engine::Ref<engine::SceneObject> gRewardS;
        TCommItemData commItemData{0, 0, {}};
        explicit TDropItem(engine::SceneObject* obj);
    };

    // ---- entry points ----
    // groupId > 0: the stage page of the last chosen group (titled by groupId); else the banner page.
    void OpenEventSquare(std::uint8_t groupId);
    void OpenStageList(std::uint8_t groupId);
    // Slides the current list out, then rebuilds the banner page from the groups.
    void ResetBannerList();
    // Forgets the chosen group and the saved stage-list state of the stage's group.
    static void ResetListIndexState(std::int32_t stageId);
    void ResetGroupList(std::uint8_t groupId);
    // The server let the stage in: slide out, then enter it.
    void ReciveActStage(std::int32_t stageId);
    void ShowUI(EShowPage page, bool blackEff);
    void BackPage();

    // ---- rules ----
    // Whether the group is open by its time window at `now` (fixed server-local time).
    static bool CheckGroupTime(const TActStageGroupData& group, engine::DateTime now);
    static bool CheckGroupTime(const TActStageGroupData& group);
    static engine::DateTime GetKeyCloseTime(const TActStageGroupData& group);
    static bool CheckKeyTime(const TActStageGroupData& group);
    static void SendServerUnlockKey(const TActStageGroupData& group);
    static void GoToActStage(std::int32_t stageId);
    // The entry index to show at the top and the step wanted for a clip offset, trunc toward zero and clamped.
    static int StepOfClip(float oriClip, float clipY, float spacing, int count);

    // ---- handlers ----
    void B_ClickBanner(engine::SceneObject* obj);
    void B_StageClick(engine::SceneObject* obj);
    void B_DropItem(engine::SceneObject* obj);
    void B_StageInfo(engine::SceneObject* obj);
    void B_OpenDropItemInfo(engine::SceneObject* obj);
    void B_CloseDropItem(engine::SceneObject* obj = nullptr);

    // ---- lists ----
    void SetData();
    void SetUI();
    void BannerPage(bool localMove);
    void StagePage(bool localMove);
    void SetBannerListObj();
    void SetBannerListData(TBanner& row, int dataIdx, int objIdx);
    void SetStageListData(TStageBox& row, int dataIdx, int objIdx);
    void UpdateObjList(EShowPage setPage);
    void TrackScroll();
    FrameTask ListMoveTween(bool isEnter, std::function<void()> outCallback);
    void ShowDropItem(const std::vector<TCommItemData>& items);
    void GoToStage(std::int32_t stageId);
    void ClearBannerList();
    static void ClearStageBoxList();
    void ClearDropItemList();

    // The chosen group's saved stage-list state (found by group id); null when it has none.
    static TListIndexData* ChosenStageState();

    // ---- state ----
    EShowPage mNowPage = EShowPage::NONE;
    std::vector<TActStageGroupData> mBannerDataList;
    std::vector<TBanner> mBannerList;
    std::map<std::int32_t, TEventStageData> mEventStageDataDic;
    std::vector<std::int32_t> mStageKindBouns, mStageIdBouns;
    engine::Ref<engine::SceneObject> mBannerParent, mStageListParent, mBannerSample, mStageBoxSample;
    engine::Ref<engine::Panel> mBannerPanel, mStagePanel;
    engine::Ref<engine::ScrollView> mBannerScrollView, mStageScrollView;
    engine::Ref<engine::SceneObject> mDropItem, mDropItemSample, mDropItemListParent, mDropItemCloseBtn;
    std::vector<TDropItem> mDropItemList;

    engine::Ref<engine::Panel> mNowUpdatePanel;
    int mNowUpdateListCount = 0;
    int mListIdx = 0;
    int mNowDataIdx = 0;
    int mLastListIdx = 0;
    int mObjListIdx = 0;
    float mMoveSpacing = 190.0f;
    float mOriClipOffset = 0.0f;
    float mNowClipOffset = 0.0f;
    float mChkDragClipOffset = 0.0f;
    bool mIsDragUp = false;
    bool mIsUpdateList = true;
    // Row refills since the screen was made, for the list tests and the benchmark.
    int mRefillCount = 0;

    inline static TListIndexData& mBannerIdxData = GEventListPlaces::mBannerIdxData;
    inline static std::vector<TListIndexData>& mNowStageIdxList = GEventListPlaces::mNowStageIdxList;
    static std::vector<TStageBox> mStageBoxList;
    // What the message handlers' tests read: the resets asked, the stage let in, the group opened.
    inline static std::int32_t& mLastResetStage = GEventListPlaces::mLastResetStage;
    inline static int& mResetCount = GEventListPlaces::mResetCount;
    std::int32_t mEnteredStage = 0;
    std::uint8_t mOpenGroup = 0;

    static void ResetStatics();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void SetStageBouns(std::int32_t stageId);
    void SetStageItemBouns();
    bool ChkStageItemBouns(std::int32_t stageId) const;
    bool ChkDouble(std::int32_t stageId) const;
    bool ChkStageDouble(std::int32_t stageId) const;
    void GoToStageList(int rowIdx, int idx);
    void SaveStageListState(std::uint8_t groupId);
    void StartSlide(bool isEnter, std::function<void()> outCallback);
    static void ResetEntryOf(std::uint8_t groupId);
    const TActStageGroupData* ChosenGroup() const;

    ReplyFollow<UI_EventSquare, TActStageEntered> mEnteredFollow{
        this, [](UI_EventSquare& s, const TActStageEntered& entered) { s.ReciveActStage(entered.stageId); },
        EFollowWhen::Shown};
    ReplyFollow<UI_EventSquare, TEventBannersStored> mBannersFollow{
        this, [](UI_EventSquare& s, const TEventBannersStored&) { s.ResetBannerList(); }, EFollowWhen::Shown};
};
