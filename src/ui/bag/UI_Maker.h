#pragma once

#include "app/FrameTask.h"
#include "data/GData.h"
#include "data/TBagReplies.h"
#include "data/TCraftData.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The crafting screen: the recipes of one product kind (weapons, armour, other items) that the laboratory level
// allows, filtered and sorted by the player's saved choice for that tab, in five recycled rows; a row opens the
// confirmation panel, which sends (5,32) after a short loading effect. The product of a success goes to the reward
// pop-up.
//
// It opens from the laboratory's sub-menu at home (its fifth button), beside the enhance and machining screens that
// also work on the player's equipment: no menu of the game names an opener of its own for it.
class UI_Maker : public UISingleton<UI_Maker> {
    ENGINE_COMPONENT(UI_Maker, engine::Component)

public:
    static constexpr std::int32_t BoxLengh = 220;
    static constexpr std::int32_t BoxHeigh = 220;
    static constexpr std::int32_t BoxCount = 5;
    static constexpr std::int32_t PanelHeigh = 750;
    static constexpr std::size_t kMaterials = 6;
    using FilterList = std::vector<std::vector<std::uint16_t>>;

    // A material cell of a row, or a material row of the confirmation panel.
    struct TMaterialCell {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::TextureWidget> mainPicture;
        engine::Ref<engine::Label> countText;  // rows: "CountText"
        engine::Ref<engine::Label> nameText;   // panel: "L_Name"
        engine::Ref<engine::Label> numText;    // panel: "L_Num"
        engine::Ref<engine::Sprite> rarity;
        engine::Ref<engine::Sprite> type;
    };
    // The product parts that a row and the confirmation panel share.
    struct TProductParts {
        engine::Ref<engine::TextureWidget> mainTexture;
        engine::Ref<engine::Sprite> mainRarity;
        engine::Ref<engine::Label> name;
        engine::Ref<engine::Label> money;
        engine::Ref<engine::Sprite> cardType;
    };
    struct TRow {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::SceneObject> content;
        engine::Ref<engine::SceneObject> cardObject;
        engine::Ref<engine::SceneObject> mask;
        TProductParts product;
        std::array<TMaterialCell, kMaterials> materials;
    };

    // ---- the screen's state ----
    std::int32_t PlayerMakerLevel = 0;
    bool Check_SelectCanMake = false;
    std::uint8_t mTaskNum = 0;
    E_BagKind mBagKind = E_BagKind::EquipmentBag_Atk;
    TMakerData ItemQuantity_SelectItem{};
    std::uint16_t itemQuantity_Count = 1;
    std::uint8_t mItemQuantity_NowKind = 1;
    std::vector<TMakerData> mWeaponData, mArmorData, mOtherData;
    FilterList mFilter_Weapon, mFilter_Armor, mFilter_Other;
    std::uint8_t mSort_Weapon = 1, mSort_Armor = 1, mSort_Other = 1;
    bool mSort_Weapon_HS = true, mSort_Armor_HS = true, mSort_Other_HS = true;

    UI_Maker();

    // ---- entry points ----
    void Value_OpenMaker();
    void Open_MakerList(E_BagKind kind);
    bool Check_CanMake(const TMakerData& data, std::int32_t itemCount, bool skipPriceChk) const;
    static TMakerData FindMakerById(std::uint16_t Id, E_BagKind kind);
    static FilterList MakeOneFilter(const std::vector<std::uint16_t>& filterData,
                                    const std::vector<std::uint16_t>& starFilterData);
    // The smallest held ÷ needed over the materials; 0 without materials. A material needing none sets no cap.
    static std::int32_t Check_CanMakeMinCount(const TMakerData& data);
    // (5,32) for units of the recipe's product on the tab of kind.
    static std::shared_ptr<PacketData> BuildMakerRequest(const TMakerData& data, E_BagKind kind, std::uint16_t units);

    // ---- the reply ----
    void Value_PlayAni();
    void Value_Reset();

    // ---- handlers ----
    void OnClick_TopPage(engine::SceneObject* obj);
    void OnClick_CanDoButton(engine::SceneObject* obj = nullptr);
    void OnClick_FilterSortOpen(engine::SceneObject* obj = nullptr);
    void OnClick_Head(engine::SceneObject* obj);
    void BtnHelpClick(engine::SceneObject* obj = nullptr);
    void OnClick_Box(engine::SceneObject* obj);
    void OnClick_ItemQuantity_Add_Reduce(engine::SceneObject* obj);
    void LongOnClick_ItemQuantity_Add_Reduce(engine::SceneObject* obj, std::int32_t n);
    void OnClick_CheckInfo_Yes(engine::SceneObject* obj = nullptr);
    void OnClick_CheckInfo_No(engine::SceneObject* obj = nullptr);
    void Box_DragEvent_BosSeatUpdate(engine::SceneObject* obj, engine::Vec2 delta);
    void BoxSeatUpdate(std::int32_t direction, engine::SceneObject* row);

    // "[FF5858]" for an amount short of what is needed, else "[D2FEFE]".
    static std::u16string ShortfallPrefix(bool shortOf);

    // ---- reads for the tests and the tour ----
    const std::vector<TMakerData>& ShownList() const;
    const std::vector<TRow>& Rows() const { return mList.mRows; }
    bool IsSending() const { return mConfirm.mSending; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    struct TTab {
        std::vector<TMakerData>* shown;
        FilterList* filter;
        std::uint8_t* sort;
        bool* sortHS;
        ESortPage page;
    };
    TTab Tab(E_BagKind kind);
    TTab Tab(E_BagKind kind) const { return const_cast<UI_Maker*>(this)->Tab(kind); }
    static const std::vector<TMakerData>& Source(E_BagKind kind);
    static std::int32_t KindValue(const TMakerData& data, E_BagKind kind);

    void FilterCard();
    void CardSort();
    void ReSetPanelHeigh();
    void Box_SetStartAndEndObject();
    void CreateRows();
    TRow BindRow(engine::SceneObject* obj) const;
    void BoxDataUpdate(const TRow& row);
    void FillProduct(const TProductParts& parts, const TMakerData& data, std::u16string_view name) const;
    std::u16string ProductName(std::uint16_t id) const;
    void NameShownList();
    std::u16string_view ShownName(std::int32_t index) const;
    void ShowRowsInView();
    void BoxDataMaterialUpdate(const TRow& row, const TMakerData& data) const;
    void TopPageColorControl(std::int32_t selected);
    const TRow* RowOf(const engine::SceneObject* obj) const;
    void ReadSortSettings(E_BagKind kind);

    void Info_CheckInfo_Open(std::int32_t index);
    void CheckInfo_MaterialUpdate(const TMakerData& data);
    void ShowQuantity();
    void ShowTotalPrice();
    bool CheckBagFull() const;
    void OpenBagFull();
    FrameTask SendServer(std::uint16_t Id, std::uint16_t itemCount);

    // The recipe list (ui/bag/UI_Maker.cpp): the five rows, their template and the marker's, the first and last row
    // in the seat, the seat with its panel, scroll and drag box, the empty list's tip, the shown list's names and
    // where the seat last stood. bind() finds them in the screen's layout and binds the drag box to the screen's
    // handler.
    struct ListPanel {
        std::vector<TRow> mRows;
        engine::Ref<engine::SceneObject> mRowTemplate, mMarkerTemplate, mStart, mEnd;
        engine::Ref<engine::SceneObject> mCardAllObjectSeat, mDragPanel, mNoMakerTip;
        engine::Ref<engine::Panel> mPanel;
        engine::Ref<engine::ScrollView> mScrollView;
        // The shown list's product names, in its order: a scroll refills a row every frame, and a name looked up
        // from the text table is a new string each time.
        std::vector<std::u16string> mShownNames;
        float mLastPanelY = 0.0f;
        void bind(UI_Maker& screen);
    };
    ListPanel mList;

    // The tabs and the buttons over the list (ui/bag/UI_Maker.cpp): the switch of what can be made with its tick,
    // the tabs, the filter and sort button and the help. bind() finds them in the screen's layout and binds them to
    // the screen's handlers.
    struct TopPanel {
        engine::Ref<engine::SceneObject> mCanMake, mCanMakeSprite, mTopPageS, mFilterSortButton, mHelp;
        void bind(UI_Maker& screen);
    };
    TopPanel mTop;

    // The confirmation panel (ui/bag/UI_Maker_Confirm.cpp): its frame and loading effect, the product and its
    // materials, the quantity with its buttons, whether a request is out, and the answer that ends it. bind() finds
    // them in the screen's layout and binds the buttons to the screen's handlers; the answer is followed from the
    // screen's construction.
    struct ConfirmPanel {
        explicit ConfirmPanel(UI_Maker* screen);
        engine::Ref<engine::SceneObject> mInfoS, mLoading, mMakerInfo;
        engine::Ref<engine::Label> mLoadLabel, mAbleText, mItemCount;
        engine::Ref<engine::Sprite> mLoadSprite;
        engine::Ref<engine::SceneObject> mBtnOk, mBtnClose, mAddButton, mReduceButton;
        TProductParts mInfoProduct;
        std::array<TMaterialCell, kMaterials> mInfoMaterials;
        bool mSending = false;
        ReplyFollow<UI_Maker, TMakerAnswer> mAnswerFollow;
        void bind(UI_Maker& screen);
    };
    ConfirmPanel mConfirm{this};
};
