#pragma once

#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What a lucky bag holds, as reward icons under a short text: a preview, or in select mode the choice of one item.
// Up to ten items stand in fixed arrangements; more scroll in four columns drawn by a pool of 20 icons. The data is
// class-wide, set before the window shows.
class UI_LuckyBagContent : public UISingleton<UI_LuckyBagContent> {
    ENGINE_COMPONENT(UI_LuckyBagContent, engine::Component)

public:
    using Action = std::function<void()>;
    static constexpr std::size_t ICON_COUNT = 20;
    static constexpr std::size_t ARRANGED_MAX = 10;
    static constexpr float ROW_HEIGHT = 174.0f;
    static constexpr std::int32_t COLUMNS = 4;

    // ---- class-wide ----
    inline static std::int32_t mBagType = 0;
    inline static std::uint16_t mCount = 0;
    inline static bool mIsSelectMode = false;
    inline static std::int32_t mCurrentSelectIdx = -1;
    inline static Action mCallback;
    inline static std::vector<TCommItemData> mBagContentList;
    // The bag's own content position of each listed item (empty items are left out of the list).
    inline static std::vector<std::int32_t> mBagContentPos;

    static void SetData(std::uint16_t type, const std::vector<TCommItemData>& bagContent);
    static void SetData(std::uint16_t type, const std::array<TCommItemData, 10>& bagContent) {
        SetData(type, std::vector<TCommItemData>(bagContent.begin(), bagContent.end()));
    }
    static void SetData(std::uint16_t type, const std::vector<TCommItemData>& bagContent, bool isSelectMode,
                        Action callBack);
    static void SetDataLuckyChar(const std::vector<TCommItemData>& bagContent, std::uint16_t count);
    // The picked item's position in the bag as given (its empty slots counted), -1 for none: what a claim names.
    static std::int32_t CurrentSelecteIdx();

    void OnClickOkBtn(engine::SceneObject* = nullptr);
    void OnClickCloseBtn(engine::SceneObject* = nullptr);
    void OnClickIconBtn(engine::SceneObject* btn);
    void update() override;

    // ---- read by tests ----
    std::int32_t CurrentStartIndex() const { return mCurrentStartIndex; }
    engine::SceneObject* PoolIcon(std::size_t i) const { return mIconObjectAy[i].rootObject.get(); }
    std::int32_t PoolIndex(std::size_t i) const { return mIconObjectAy[i].currentIndex; }
    engine::Vec3 IconPosition(std::size_t n, std::size_t k) const { return mIconPositionAy[n - 1][k - 1]; }
    // Icon refills since the window showed.
    int mRefills = 0;
    void UpdateScrollObject(bool forceUpdate);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    struct TIconObject {
        engine::Ref<engine::SceneObject> rootObject;
        std::int32_t currentIndex = -1;
        engine::Ref<engine::SceneObject> selectFrame;
        void SetSelectState(bool isSelected) const;
    };

    void UpdateSettlementDisplay();
    void UpdateSelectionDisplay();
    void FillIcon(TIconObject& icon, std::size_t i);
    static void SetAll(std::uint16_t type, const std::vector<TCommItemData>& bagContent);

    std::array<std::vector<engine::Vec3>, ARRANGED_MAX> mIconPositionAy;
    std::array<TIconObject, ICON_COUNT> mIconObjectAy;
    engine::Ref<engine::SceneObject> mSettlementRoot, mScrollEnd, mBackPanel, mOkBtn, mCancelBtn, mScrollBar;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::Label> mSubLabel;
    std::int32_t mCurrentStartIndex = 0;
    bool mScrollDragging = false;
};
