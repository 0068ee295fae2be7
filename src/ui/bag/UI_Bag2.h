#pragma once

#include "data/TCharacterData.h"
#include "data/TEquipment.h"
#include "data/TItem.h"
#include "data/TTeamData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture2D.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/frame/UISingleton.h"
#include "ui/frame/UI_FilterSortCommon.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The tabs of the bag screen.
enum class E_BagKind : std::int32_t {
    CharacterBag = 0,
    EquipmentBag_Atk = 1,
    EquipmentBag_Def = 2,
    OtherItemBag = 3,
    BeadIteamBag = 4,
};

// The bag screen: the player's characters, weapons, armour, items and beads as a recycled grid of four columns,
// and the chooser that the other screens open when something owned is to be picked. Each use is a mode
// (E_BagState) set up by an entry point; the choice goes back through the static results below.
//
// A refresh runs filter, mode adjustments, sort, special entries first, then the grid. The grid keeps 24 cell
// objects; a cell's name is the list position it shows, so handlers find their entry from the object alone.
class UI_Bag2 : public UISingleton<UI_Bag2> {
    ENGINE_COMPONENT(UI_Bag2, engine::Component)

public:
    enum class E_BagState : std::int32_t {
        Normal = 0,
        ChooseSingle = 1,
        ChoosePlural = 2,
        CharBattleSetting = 3,
        CharSeachTeamSetting = 4,
        WAO_BattleChoose = 5,
        Strengthen1 = 6,
        Strengthen2 = 7,
        Evolution = 8,
        GeneUnlock = 9,
        SpeedWear = 10,
        Sell = 11,
        EqEnhance = 12,
        WpRecast = 13,
        EqDecoration = 14,
        WpForging = 15,
        Infirmary = 16,
        Morale = 17,
        WpReorder = 18,
        BeadSelect = 19,
        PotentialTable = 20,
    };
    enum class BoxSort : std::int32_t { FourIn = 0 };

    static constexpr std::int32_t SELL_MAX_COUNT = 99;
    static constexpr std::int32_t NAME_LENGTH = 4;
    static constexpr std::string_view BREAK_NO_HINT_PIC = "UIp_094a";
    static constexpr std::string_view BREAK_HINT_PIC = "UIp_094b";
    static constexpr std::string_view BREAK_FULL_HINT_PIC = "UIp_095b";
    static constexpr float DRAG_SELECT_TRIG_TIME = 0.3f;
    static constexpr float DRAG_AUTOSCROLL_UP = 0.75f;
    static constexpr float DRAG_AUTOSCROLL_DN = 0.25f;
    static constexpr float DRAG_AUTOSCROLL_SPEED = 0.1f;
    static constexpr std::int32_t BEAD_LIST_OBJ_COUNT = 10;
    static constexpr std::int32_t BEAD_OBJ_TOP_OFFSET = 2;
    static constexpr std::int32_t BEAD_OBJ_BOTTOM_OFFSET = 8;
    static constexpr float m4In_PanHeight = -37.0f;
    static constexpr float m4In_High = 155.0f;
    static constexpr float m4In_Weigh = 155.0f;
    static constexpr float m4In_Rows = 6.0f;
    static constexpr float C_DragBoxSizeY = 780.0f;
    // Cells in the grid: six rows of four.
    static constexpr std::int32_t BOX_COUNT = 24;
    // The page of the character screen the bag opens details on: its file page.
    static constexpr std::int32_t INFO_PAGE_FILE = 1;

    // One grid cell's widgets.
    struct mBox4in1 {
        std::int32_t index = 0;
        engine::Ref<engine::SceneObject> rootObject;
        engine::Ref<engine::Sprite> rarFrame;
        engine::Ref<engine::Label> sortText;
        engine::Ref<engine::Sprite> lockSprite;
        engine::Ref<engine::Sprite> jobSprite;
        engine::Ref<engine::SceneObject> objReform1;
        engine::Ref<engine::SceneObject> objReform2;
        engine::Ref<engine::Sprite> typeSprite;
        engine::Ref<engine::SceneObject> countObject;
        engine::Ref<engine::Label> countText;
        engine::Ref<engine::TextureWidget> mainCharTexture;
        engine::Ref<engine::Sprite> breakMaxLvHint;
        engine::Ref<engine::SceneObject> stateBarObject;
        engine::Ref<engine::Label> stateBarLab;
        engine::Ref<engine::Sprite> maskSprite;
        engine::Ref<engine::Label> maskLab;
        engine::Ref<engine::Sprite> selectSprite;
        engine::Ref<engine::SceneObject> unMaskObj;
        engine::Ref<engine::Label> lblUnMaskMsg;
        engine::Ref<engine::SceneObject> specialRootObject;
        engine::Ref<engine::Sprite> specialSpriteObject;
        engine::Ref<engine::Label> specialTextObject;
        engine::Ref<engine::Sprite> mLiftingIcon;
        engine::Ref<engine::DragScrollView> dragScrollView;
    };
    // One search-team member slot.
    struct TCard {
        std::int32_t cardIndex = -1;
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::TextureWidget> cardTexture;
        engine::Ref<engine::Sprite> cardRarity;
        engine::Ref<engine::Sprite> cardProfession;
        TCard() = default;
        explicit TCard(engine::SceneObject* card);
        void SetCard(std::int32_t idx);
        void SetCardNull();
    };
    // One row of the bead list.
    struct TBeadListItem {
        engine::Ref<engine::Transform> transRoot;
        engine::Ref<engine::Sprite> imgRare;
        engine::Ref<engine::Label> lblCount;
        engine::Ref<engine::TextureWidget> imgMainTexture;
        engine::Ref<engine::SceneObject> objMask;
        engine::Ref<engine::Label> lblMask;
        engine::Ref<engine::Label> lblBeadName;
        engine::Ref<engine::Label> lblBeadEffStr;
        std::int32_t dataIdx = -1;
    };
    using SearchTeamCallbackEvt = std::function<void(std::int32_t)>;
    using TextureCache = std::unordered_map<std::uint16_t, engine::AssetRef<engine::render::Texture2D>>;

    // ---- results and values that outlive the screen ----
    static TCharacterData& Get_SaveCharData() { return mSaveCharData; }
    inline static TWeaponData Get_SaveWeaponData{};
    inline static TArmorData Get_SaveArmorData{};
    inline static TBattleItemData Get_BattleItem{};
    inline static std::int32_t Get_SelectIndex = -1;
    // One list for the whole run: callers may keep a reference to it.
    inline static std::vector<std::int32_t> Get_SelectIndexS{};
    inline static std::int32_t EqSelWpIdx = -1;
    inline static std::int32_t EqSelArIdx = -1;
    inline static std::int32_t ItemSelBeadIdx = -1;
    inline static float Static_PanelMoveSeat_Character = 0.0f;
    inline static float Static_PanelMoveSeat_Weapon = 0.0f;
    inline static float Static_PanelMoveSeat_Armor = 0.0f;
    inline static float Static_PanelMoveSeat_Other = 0.0f;
    inline static float Static_PanelMoveSeat_Bead = 0.0f;
    inline static std::int32_t Static_OpenCount_Character = 0;
    // Loaded pictures by id, per bag kind; created on first use and kept for the run.
    inline static std::optional<TextureCache> mDic_CharTexture2D_Save;
    inline static std::optional<TextureCache> mDic_WeaponTexture2D_Save;
    inline static std::optional<TextureCache> mDic_EquipmentTexture2D_Save;
    inline static std::optional<TextureCache> mDic_ItemTexture2D_Save;

    // The bag opens at its top next time; a kind above 4 changes nothing.
    static void Static_BagHighReset(E_BagKind bagkind);
    // The remembered scroll of a bag kind; 0 for a kind above 4.
    static float BagHigh(E_BagKind bagkind);
    // Program start again, for tests: results, worked-on indexes, scrolls and picture caches.
    static void ResetStatics();

    // ---- entry points ----
    // Browses the character bag; openPage is the character screen's page its details open on.
    void Value_OpenNomalBag_Character(std::int32_t openPage);
    // Browses the weapons, with the armour, item and bead tabs.
    void Value_OpenNomalBag_WAO();
    // Opens the bag in selling mode on the weapon, armour or item tab.
    void Value_Sell_WAO(E_BagKind bagkind);
    // Opens the bag in selling mode on the character tab.
    void Value_Sell_Character();
    // The tab the selling mode opened on; -1 when it is not selling.
    std::int32_t mSellKind = -1;
    void Value_ReStartBag() {
        mRestartPending = true;
        LogAction("Value_ReStartBag");
    }
    bool RestartPending() const { return mRestartPending; }
    // The server took the chosen search-team members.
    void RecieveSetSearchTeam() { LogAction("RecieveSetSearchTeam"); }

    // ---- choosing a team member (ui/bag/UI_Bag2_StubsFormation.cpp) ----
    // Empties the chosen character (Index -1), remembers the team, the slot being filled and whether the front
    // slot of that row holds a card, and shows the character bag for choosing; the choice is left in
    // Get_SaveCharData when the bag's page closes.
    void Value_BattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                std::function<void()> backFunction);
    // The explore team has no choosing mode: nothing happens.
    void Value_ExploreBattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                       std::function<void()> backFunction);
    TBattleTeam mChooseTeam{};
    std::int32_t mChooseLineUp = -1;
    bool mChooseFrontRow = false;

    // ---- opening and rebuilding ----
    void OpenNomalBag(E_BagKind BagKind);
    void OpenBagOnLast_New(E_BagKind BagKind);
    void OpenBagChooseFilter_New(E_BagKind BagKind, ESortPage SortPageKind, const TSortFilterDataSave& data,
                                 bool SetSortKind);
    void OpenBag(E_BagKind BagKind);
    void OpenBag_New(E_BagKind BagKind) { OpenBag(BagKind); }
    void BagCreate();
    void ReStartBag();
    void SaveBagState();
    void CloseBag();

    // ---- the list ----
    void FilterCard_New(const std::vector<std::vector<std::uint16_t>>& FilterList);
    void CardSort(std::int32_t SortKind, bool isHighToLow);
    void SpecialFix();
    void TopData();
    void TopBoxSpecial();
    bool CheckCharSkill(std::int32_t charIdx, std::uint16_t eftID) const;
    static std::vector<TEquipEft> GetSkillEftList(std::uint16_t skillID);
    static std::vector<std::int32_t> GetSkillList(std::int32_t skillID);
    // Entries in the list of the bag kind on screen.
    std::int32_t BagCount() const;

    // ---- the grid ----
    void Box_CreatTemplateBox();
    void Box_SetStartAndEndObject(float Start, float End, bool isForce);
    void Box_SetBrowseHeigh(float Heigh);
    void Box_UpdateBoxSeat();
    void Box_SeatUpdateAll();
    void Box_UpdateDataAllBox();
    void Box_UpdateBoxDataP(engine::SceneObject* boxObject);
    void Box_UpdateBoxDataP(std::int32_t boxIdx);
    void Box_DragEvent_BosSeatUpdate(engine::SceneObject* obj, engine::Vec2 delta);
    void EnableBoxDragScrollView(bool isEnable);
    void Box_BoxSetActive(engine::SceneObject* Box, bool Swi);
    mBox4in1 Box_BoxUISearch(engine::SceneObject* rootObject) const;
    std::int32_t Box_BoxUISearchIndex(engine::SceneObject* rootObject) const;

    // ---- cells ----
    std::u16string Box_SortTextControl(std::int32_t BoxIndex) const;
    void Box_StateBarKindPrint(const mBox4in1& r);
    bool Box_ChouseFrameControl(std::int32_t indexA) const;
    void Box_LiftingIcon(const mBox4in1& r);
    void Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex, E_BagKind bagKind);
    static FrameTask Texture2DSet(std::string resName, std::uint16_t charId, engine::Ref<engine::TextureWidget> uiTex,
                                  E_BagKind bagKind);

    // ---- masks, state texts, locks ----
    bool Box_CheckBoxMask(std::int32_t indexA) const;
    std::optional<std::u16string> Box_ChkUnMaskMsg(std::int32_t index) const;
    bool IsRange(std::int32_t charIdx) const;
    std::optional<std::u16string> Box_CheckBoxForSelect(std::int32_t Index) const;
    void UpdateCardLock(std::int32_t boxindex);
    void SelectDataRemoveLock();
    std::vector<std::uint16_t> GetLockedEquipCharListInSelection() const;
    static std::u16string GetLockedEquipCharMsg(const std::vector<std::uint16_t>& charList);
    std::vector<std::int32_t> GetCharacterBagIndexList() const;

    // Button handlers whose dialogs come with the modes.
    void Info_Details_Close(engine::SceneObject* obj);
    void Info_SortFilter_Open(engine::SceneObject* obj);
    void BtnHighLowSortClick(engine::SceneObject* obj);
    void CloseTipFrame(engine::SceneObject* obj);
    void ClickSearchSelectOK(engine::SceneObject* obj);
    void Onclick_Box(engine::SceneObject* obj);
    void LongOnclick_Box(engine::SceneObject* obj);
    void OnPress_Box(engine::SceneObject* obj, bool pressed);

    // ---- state (public for the modes' code and the tests) ----
    std::array<engine::Vec3, 5> PagePos{engine::Vec3{-258.0f, 0.0f, 0.0f}, engine::Vec3{-86.0f, 0.0f, 0.0f},
                                        engine::Vec3{86.0f, 0.0f, 0.0f}, engine::Vec3{258.0f, 0.0f, 0.0f},
                                        engine::Vec3{433.0f, 0.0f, 0.0f}};
    SearchTeamCallbackEvt mSearchTeamCallback;
    E_BagKind mBagKind = E_BagKind::CharacterBag;
    BoxSort mBoxSortKind = BoxSort::FourIn;
    E_BagState mBagState = E_BagState::Normal;
    ESortPage mBagSortPage = ESortPage::Test;
    std::uint16_t mCardSort = 0;
    bool mCardSort_HTOL = false;
    // The filter groups in force; after OpenBagOnLast_New the page's remembered record's own list.
    std::vector<std::vector<std::uint16_t>>* mCardFilter_new = &mOwnFilter;
    std::vector<TCharacterData> mCharacterBag;
    std::vector<TWeaponData> mEquipWeaponBag;
    std::vector<TArmorData> mEquipDefBag;
    std::vector<TItemData> mOtherBag;

    std::vector<std::int32_t> mSelectIndex;
    std::vector<std::int32_t> mBattleMember;
    std::vector<std::int32_t> mBattleMemberAll;
    std::int32_t mSetSearchTeamNum = 0;
    std::int32_t mNowSelectMemberIdx = 0;
    std::map<std::int32_t, std::int32_t> mSelectIndex_Count;
    std::function<void()> mSetEquipmentFunction;
    std::uint16_t mItemQuantity_Count = 0;
    TItemData mItemQuantity_SelectItem{};
    std::uint8_t mItemQuantity_NowKind = 0;
    bool mCheckSavePage = false;
    bool mIsChkFrontRow = false;
    TCharacterData mPort_Character{};
    TWeaponData mPort_Weapon{};
    TArmorData mPort_Armor{};
    std::uint8_t mPort_ArmorKind = 0;
    TBattleTeam mBattleSettingTeam{};
    std::array<TBattleItemData, 6> mBattleItem{};
    std::uint8_t mChooseMember = 0;
    std::int32_t mCharInfoOpenPage = INFO_PAGE_FILE;
    std::uint16_t mOutTaskIndex = 0;
    std::array<TCard, 5> mSearchTeamMember{};
    std::int32_t mBeadDataCount = 0;
    bool mIsDragSelect = false;
    bool mCanScroll = false;
    double mDragSelectStartTime = 0.0;
    double mUpdateBoxStartTime = 0.0;
    std::array<TBeadListItem, BEAD_LIST_OBJ_COUNT> mBeadItemObjListAy{};

    // Layout references.
    engine::Ref<engine::SceneObject> InfoS;
    engine::Ref<engine::SceneObject> DragBox_DragObject;
    engine::Ref<engine::ScrollView> DragBox_ScrollView;
    engine::Ref<engine::SceneObject> DragBox_ObjectBoxSeat;
    engine::Ref<engine::SceneObject> mObjCardFrame;
    std::vector<engine::Ref<engine::SceneObject>> mBoxObject;
    std::vector<mBox4in1> mBoxUIObejct;
    engine::Ref<engine::SceneObject> m4In_TemplateBox;
    engine::Ref<engine::SceneObject> TemplateObject;
    engine::Ref<engine::SceneObject> TopPageS;
    engine::Ref<engine::SceneObject> TopPageS_Change;
    engine::Ref<engine::SceneObject> Info_Details;
    engine::Ref<engine::SceneObject> Details_CloneTemplate;
    engine::Ref<engine::SceneObject> Info_SetEquipmentFrame;
    engine::Ref<engine::SceneObject> Info_ItemQuantity;
    engine::Ref<engine::SceneObject> ItemQuantity_CharacterFrame;
    engine::Ref<engine::Label> ItemQuantity_Count_Lable;
    std::vector<engine::Ref<engine::Label>> ItemQuantity_MoneyS;
    engine::Ref<engine::SceneObject> Info_SpeedWear;
    engine::Ref<engine::SceneObject> SpeedWear_EquipBox;
    std::vector<engine::Ref<engine::SceneObject>> SpeedWear_EquipFrame;
    engine::Ref<engine::SceneObject> SpeedWear_OkButton;
    engine::Ref<engine::SceneObject> FilterSortButton;
    engine::Ref<engine::SceneObject> Info_TipFrame;
    engine::Ref<engine::Label> mLblSortText;
    engine::Ref<engine::Sprite> mImgSort;
    engine::Ref<engine::SceneObject> Info_SelectCount;
    engine::Ref<engine::Label> mSelectCount_NowCount;
    engine::Ref<engine::SceneObject> mSelectCount_OkButton;
    engine::Ref<engine::SceneObject> mSearchSelect;
    engine::Ref<engine::SceneObject> mMemberSelect;
    engine::Ref<engine::SceneObject> mSelectOk;
    engine::Ref<engine::SceneObject> Info_SellObjectA;
    engine::Ref<engine::SceneObject> SellObjectA_YesButton;
    std::vector<engine::Ref<engine::Label>> SellObjectA_MoneyS;
    engine::Ref<engine::Label> SellObjectA_SelectCountLabel;
    engine::Ref<engine::SceneObject> Info_SellObjectB;
    std::vector<engine::Ref<engine::SceneObject>> SellObjectB_MemberS;
    std::vector<engine::Ref<engine::Label>> SellObjectB_MoneyS;
    engine::Ref<engine::SceneObject> SellObjectB_NoButton;
    engine::Ref<engine::SceneObject> SellObjectB_OkButton;
    engine::Ref<engine::Label> SellObjectB_CharWearText;
    engine::Ref<engine::Label> SellObjectB_3StartUpText;
    engine::Ref<engine::SceneObject> mBeadListObj;
    engine::Ref<engine::SceneObject> mBeadScrollBarObj;
    engine::Ref<engine::Panel> mPanBeadList;
    engine::Ref<engine::ScrollView> mBeadListScrollView;
    engine::Ref<engine::Transform> mTransBeadListButtom;
    float cBeadTopY = 0.0f;
    float cBeadGapY = 0.0f;
    float cOriClipY = 0.0f;

    // The set-up task a show ran last (0: none), for tests.
    std::uint16_t LastSetUpTask() const { return mLastSetUpTask; }
    // Grid passes since the layout loaded, for the benchmark.
    std::int64_t SeatPasses() const { return mSeatPasses; }

    void update() override;

protected:
    void onDestroy() override;
    void OnShow(bool isShow) override;
    void OnLoadComplete() override;

private:
    void RunSetUpTask();
    void ReportOpeningToTutorial();
    // The set-ups of the modes; the browse set-ups open their bag, the others wait for their modes.
    void Do_BattleSettingBag();
    void Do_SearchTeamSettingBag();
    void Do_NomalBag(E_BagKind bagKind);
    void Do_NomalBag_WAO(E_BagKind bagKind);
    void Do_SelectArmorBag();
    void Do_SelectWeaponBag();
    void Do_SelectBattleItemBag();
    void Do_SpeedWearBag();
    void Do_Strengthen_Character1();
    void Do_Strengthen_Character2();
    void Do_Evolution();
    void Do_GeneUnlock();
    void Do_PotentialTable();
    void Do_SellCharacter();
    void Do_SellWAO();
    void Do_EqSelectWA();
    void Do_WpRecastW();
    void Do_Morale();
    void Do_BeadSelect();
    void UI_SortKindTextUpdate();
    // Shows the tabs "P" + id at the tab slots, left to right; 0 is no tab.
    void TopPageS_OpenMultipleNoChoose(const std::vector<std::uint8_t>& ids);
    void UI_MemberCountTextUpdate();
    void BindBeadList();
    void TakeBattleMembers();
    mBox4in1 BindBox(engine::SceneObject* cell) const;
    float& PanelMoveSeat(E_BagKind kind, bool& known) const;

    inline static TCharacterData mSaveCharData{};
    std::vector<std::vector<std::uint16_t>> mOwnFilter;
    bool mRestartPending = false;
    std::uint16_t mLastSetUpTask = 0;
    std::int64_t mSeatPasses = 0;
    // The content position the last pass saw; a move without a drag (the spring back at an end) needs a pass too.
    float mLastPassSeatY = 0.0f;
    // The last pass moved a cell: cells a jump left out of place are caught up in the next frame.
    bool mLastPassMoved = false;
};
