#pragma once

#include "app/FrameTaskManager.h"
#include "data/TBattleCharData.h"
#include "data/TClientRecords.h"
#include "data/THomeData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One of the grid's reusable icons.
struct TCollectionIcon {
    engine::Ref<engine::SceneObject> rootObj;
    engine::Ref<engine::Label> sortTextLabel;
    std::int32_t currentIndex = -1;
    engine::Ref<engine::Sprite> professionSprite;
    engine::Ref<engine::TextureWidget> mainTexture;
    engine::Ref<engine::BoxCollider> rootBtn;
    engine::Ref<engine::SceneObject> mask;
    // The head picture's load, so that a refill stops the load of the entry the icon showed before.
    FrameTaskManager::FrameTaskExPtr picTask;

    TCollectionIcon() = default;
    explicit TCollectionIcon(engine::SceneObject* obj);
};

// The character collection: one entry per character of the collection display table, in a grid of four columns
// that the sort and filter screen narrows and orders. Collected characters show plain, the others darkened; a tap
// opens the character page's collection view with every rarity of that character. However long the list, the grid
// draws it with 24 icons, each keeping the list indices of its place modulo 24 while the player scrolls.
class UI_CharacterCollect : public UISingleton<UI_CharacterCollect> {
    ENGINE_COMPONENT(UI_CharacterCollect, engine::Component)

public:
    static constexpr float ICON_CELL_HEIGHT = 155.0f;
    static constexpr float ICON_CELL_WIDTH = 155.0f;
    static constexpr std::int32_t ICON_NUM_PER_ROW = 4;
    static constexpr std::int32_t ICON_ROW_COUNT = 6;
    static constexpr std::int32_t ICON_COUNT = 24;
    static constexpr std::int32_t STAR_ICON_NUM = 5;
    static constexpr std::int32_t SCROLL_FILTER_TYPE_BIRTH = 1;
    static constexpr std::int32_t SCROLL_FILTER_TYPE_ILLUSTRATOR = 2;
    static constexpr std::int32_t SCROLL_FILTER_TYPE_VOCAL = 3;

    // The page opens at its top with every class shown; the bottom bar's collection button calls this first.
    static void ResetState();

    void OnOpenFilterBthClick();
    void OnOkFilterBthClick();
    void OnCardIconClick(engine::SceneObject* obj);

    // The sort's name: texts 120000 + Kind and 120101 (high to low) or 120102 for kinds 2 to 12, 120001 for 1.
    static std::u16string CardSortIdToString(std::uint8_t Kind, bool HS);
    static std::int32_t GetCharData(std::uint8_t GetKind, const TBattleCharData& CharData, std::int32_t Level,
                                    std::uint8_t breakCount);

    void UpdateInfoData();
    void ApplyFilter();
    void SetupScrollView();
    void UpdateIconPos(bool forceUpdate);

    inline static float mScrollPosSave = 0.0f;
    inline static std::array<bool, 6> mCurrentClassFilterState{};

    // ---- read by tests and the unattended players ----
    const std::vector<TCardCollectDisplayInfo>& FullList() const { return mCardCollectFullList; }
    const std::vector<TCardCollectDisplayInfo>& FilteredList() const { return mCardCollectFilteredList; }
    const std::array<TCollectionIcon, ICON_COUNT>& Icons() const { return mCardIconAy; }
    const TSortFilterDataSave& SortData() const { return mSortData; }
    std::int32_t CurrentRowCount() const { return mCurrentRowCount; }
    std::int32_t CurrentStartRow() const { return mCurrentStartRow; }
    float TopOffset() const { return mTopOffset; }
    bool IsInitialized() const { return mIsInitialized; }
    engine::ScrollView* IconScrollView() const;
    engine::Panel* SlidePanel() const;
    // Icons filled since the layout loaded: a scroll of one row fills four.
    int IconFills() const { return mIconFills; }

    void update() override;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void UpdateIcon(TCollectionIcon& icon, std::int32_t i);
    void ShowHead(TCollectionIcon& icon, std::uint16_t charId);
    FrameTask SettleScrollView(engine::Ref<UI_CharacterCollect> self);

    std::int32_t mCurrentRowCount = 0;
    float mTopOffset = 0.0f;
    std::int32_t mCurrentStartRow = -1;
    bool mIsInitialized = false;
    TSortFilterDataSave mSortData{1, false, {}};
    engine::Ref<engine::SceneObject> mOpenFilterBtn;
    engine::Ref<engine::SceneObject> mQuantityRoot;
    engine::Ref<engine::Label> mQuantityLabel1;
    engine::Ref<engine::Label> mQuantityLabel2;
    engine::Ref<engine::Label> mFilterTypeLabel;
    engine::Ref<engine::Label> mFilterNameLabel;
    std::array<TCollectionIcon, ICON_COUNT> mCardIconAy{};
    engine::Ref<engine::SceneObject> mScrollStartObject;
    engine::Ref<engine::SceneObject> mScrollEndObject;
    engine::Ref<engine::ScrollView> mIconScrollView;
    engine::Ref<engine::Panel> mSlidePanel;
    std::vector<TCardCollectDisplayInfo> mCardCollectFullList;
    std::vector<TCardCollectDisplayInfo> mCardCollectFilteredList;
    int mIconFills = 0;
};
