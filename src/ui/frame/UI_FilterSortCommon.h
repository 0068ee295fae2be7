#pragma once

#include "data/GFilterSortStore.h"
#include "data/TClientRecords.h"
#include "engine/core/Containers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The shared sort and filter pop-up of the lists. The store of every list's choice is GFilterSortStore; the
// pop-up's statics of the same names forward to it. The pop-up edits a copy of one entry: the filter pages and sort
// buttons its page kind offers, the filter keys in the order they were tapped; only a confirmation stores it and calls
// the list back. It is destroyed whenever it closes, so each opening builds its pages anew from the layout.
class UI_FilterSortCommon : public UISingleton<UI_FilterSortCommon> {
    ENGINE_COMPONENT(UI_FilterSortCommon, engine::Component)

public:
    // How a generated filter page lays out its buttons (both alike: two columns).
    enum class ESortKind_UI : std::uint8_t { Filter_ThreeInOne = 0, Filter_One = 1 };

    // One filter button; its object's name is its key.
    struct mUI_TextButton {
        engine::Ref<engine::SceneObject> rootObject;
        engine::Ref<engine::Label> contentLab;
        engine::Ref<engine::SceneObject> chooseSprite;
        void SetOjbect(engine::SceneObject* root);
    };
    // One page tab; its object's name is its page number.
    struct mUI_PagePanel {
        engine::Ref<engine::SceneObject> rootObject;
        engine::Ref<engine::Label> pageName;
        engine::Ref<engine::SceneObject> pagePanelObject;
        engine::Ref<engine::Sprite> pagePanelSprite;
        void SetObject(engine::SceneObject* root);
    };
    // One sort button; its object's name is its sort kind.
    struct mUI_SortButton {
        engine::Ref<engine::SceneObject> rootObject;
        engine::Ref<engine::Transform> rootTrans;
        engine::Ref<engine::Label> sortLab;
        engine::Ref<engine::Sprite> chooseSprite;
        engine::Ref<engine::SceneObject> BackSprite;
        engine::Ref<engine::BoxCollider> mColl;
        void SetObject(engine::SceneObject* root);
    };
    // A filter page a page kind offers: a layout page by name, or a generated one (empty name).
    struct TFilterPageOffer {
        std::string_view layoutPage;
        std::int32_t titleId = 0;
        bool uiText = false;
    };

    static constexpr float PAGE_LENGH = 160.0f;

    // Opens the pop-up on a copy of data for pageKind; lockFilter leaves only the sort kind to change. backFunc runs
    // after a confirmation.
    void Value_OpenUI(ESortPage pageKind, const TSortFilterDataSave& data, bool lockFilter,
                      std::function<void()> backFunc);
    // Flips the stored direction of pageKind and calls backFunc, showing nothing.
    void SortUpDownSwitch(ESortPage pageKind, std::function<void()> backFunc);

    // The sort kinds a page kind does not offer; every other kind from 1 to 14 is offered.
    static std::vector<std::uint8_t> Prepare_SortLockButtonSet(ESortPage pageKind);
    // The layout pages a page kind offers, in page order, and whether it adds the three generated pages.
    static std::vector<TFilterPageOffer> FilterPagesOf(ESortPage pageKind, bool& generated);
    static bool IsCollectVariant(ESortPage pageKind);

    void OnClick_FilterButton(engine::SceneObject* button);
    void OnDrag_FilterButton(engine::SceneObject* button, engine::Vec2 delta);
    void OnPress_FilterButton(engine::SceneObject* button, bool pressed);
    void OnClick_PageTab(engine::SceneObject* tab);
    void OnClick_SortButton(engine::SceneObject* button);
    void OnClick_AllChooseButton(engine::SceneObject* obj);
    void OnClick_OKButton(engine::SceneObject* obj);
    void OnClick_CloseButton(engine::SceneObject* obj);

    // For tests and the list screens' own checks.
    const TSortFilterDataSave& NowSaveData() const { return mNowSaveData; }
    const std::vector<mUI_PagePanel>& PageTabs() const { return mUI_PagePanelS; }
    const std::vector<engine::OrderedMap<std::uint16_t, mUI_TextButton>>& FilterButtons() const {
        return mButtonTouchS_Filter;
    }
    const engine::OrderedMap<std::uint8_t, mUI_SortButton>& SortButtons() const { return mButtonTouchS_Sort; }
    const std::vector<std::uint8_t>& LockedSortKinds() const { return lockSortButton; }
    std::uint8_t NowFilterNum() const { return mNowFilterNum; }
    engine::ScrollView* NowFilterScrollView() const { return mNowFilterScrollView.get(); }
    engine::Sprite* SortBackground() const { return mImgSortBg.get(); }

    // The store's, under the names the lists use.
    using SortStore = GFilterSortStore::SortStore;
    inline static bool& mIsDataLoaded = GFilterSortStore::mIsDataLoaded;
    inline static SortStore& mDic_FilterSortData = GFilterSortStore::mDic_FilterSortData;
    static TSortFilterDataSave& GetSortData(ESortPage pageKind, const TSortFilterDataSave& defaultData) {
        return GFilterSortStore::GetSortData(pageKind, defaultData);
    }
    static void SetSortData(ESortPage pageKind, const TSortFilterDataSave& setData) {
        GFilterSortStore::SetSortData(pageKind, setData);
    }
    static std::string GetSortdataSavePath() { return GFilterSortStore::GetSortdataSavePath(); }
    static std::string GetSortdataSavePath(std::uint32_t playerID) {
        return GFilterSortStore::GetSortdataSavePath(playerID);
    }
    static void SaveSortData() { GFilterSortStore::SaveSortData(); }
    static void LoadSortData() { GFilterSortStore::LoadSortData(); }
    static void ChkLoginPlayer() { GFilterSortStore::ChkLoginPlayer(); }
    static std::string EncodeSortData(const SortStore& store) { return GFilterSortStore::EncodeSortData(store); }
    static std::optional<SortStore> DecodeSortData(std::string_view text, std::string* dropped = nullptr) {
        return GFilterSortStore::DecodeSortData(text, dropped);
    }
    static void ResetStore() { GFilterSortStore::ResetStore(); }

protected:
    void onDestroy() override;
    void OnShow(bool isShow) override;
    void OnLoadComplete() override;

private:
    void Prepare_SortSet(ESortPage pageKind);
    void SetPagePanel(const std::u16string& pageName, engine::SceneObject* panelObject, bool isCollectChar);
    void Template_GetParameterByPanel(engine::SceneObject* panelObject, bool isCollectChar);
    engine::SceneObject* Template_CreatTextButtonPanel(const std::vector<std::u16string>& buttonString,
                                                       ESortKind_UI sortKind,
                                                       const std::vector<std::uint16_t>* buttonNum);
    void SelectPageTab(engine::SceneObject* tab, bool force);
    void PageTabChange(std::int32_t pageNum);
    engine::ScrollView* FindFilterScrollView() const;
    void Filter_SetData(std::vector<std::vector<std::uint16_t>>& lists);
    static void FilterButtonChooseSet(const mUI_TextButton& button, bool chosen);
    void Sort_SetData(std::uint8_t kind);
    void Sort_ButtonColorSet(const mUI_SortButton& button, const engine::Vec3& pos);
    void Sort_ButtonChoose(std::uint8_t kind);
    void Sort_ButtonChooseChange(std::uint8_t kind, bool chosen);
    void Confirm();

    engine::Vec3 cPanPos{0.0f, -70.0f, 0.0f};
    engine::Vec3 cSortBtnHidePos{2000.0f, 0.0f, 0.0f};
    engine::Vec3 cSortStartPos{};
    float cSortXGap = 0.0f;
    float cSortYGap = 0.0f;
    TSortFilterDataSave mNowSaveData;
    std::vector<std::uint8_t> lockSortButton;
    std::uint8_t mNowFilterNum = 0;
    bool mNowFilterLock = false;
    engine::Ref<engine::ScrollView> mNowFilterScrollView;
    ESortPage mNowPageKind = ESortPage::Test;
    std::function<void()> mBackFunc;
    std::vector<mUI_PagePanel> mUI_PagePanelS;
    std::vector<engine::OrderedMap<std::uint16_t, mUI_TextButton>> mButtonTouchS_Filter;
    engine::OrderedMap<std::uint8_t, mUI_SortButton> mButtonTouchS_Sort;
    engine::Ref<engine::SceneObject> mTarget_PageSeat;
    engine::Ref<engine::SceneObject> mTarget_PagePanelSeat;
    engine::Ref<engine::SceneObject> mTarget_SortSeat;
    engine::Ref<engine::Sprite> mImgSortBg;
    engine::Ref<engine::SceneObject> Template_TextButton;
    engine::Ref<engine::SceneObject> Template_PagePanel;
    engine::Ref<engine::SceneObject> Template_PageClone;
    engine::Ref<engine::SceneObject> mButton_Clear;
    engine::Ref<engine::SceneObject> mButton_Ok;
    engine::Ref<engine::SceneObject> mButton_No;
    engine::Ref<engine::SceneObject> mCharFilterPage, mWeaponFilterPage, mArmorFilterPage, mItemFilterPage,
        mWeaponFilterPage_Maker, mArmorFilterPage_Maker, mItemFilterPage_Maker, mBeadFilterPage;
};
