#pragma once

#include "data/GBagScroll.h"
#include "data/TBagReplies.h"
#include "data/TCharacterData.h"
#include "data/TEquipment.h"
#include "data/TItem.h"
#include "data/TSearchTeamReplies.h"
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
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class PacketData;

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
    static constexpr float m4In_High = 155.0f;
    // Cells in the grid: six rows of four.
    static constexpr std::int32_t BOX_COUNT = 24;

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
        engine::Ref<engine::SceneObject> objRoot;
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

    // ---- the screen's panels, each keeping its own widgets and state: its bind() finds them below the layout root
    // (or the info group, InfoS) and wires its buttons to the screen's handlers (ui/bag/UI_Bag2.cpp) ----
    // The shared details pop-up of an entry (ui/bag/UI_Bag2_Dialogs.cpp).
    struct DetailsPanel {
        engine::Ref<engine::SceneObject> Info_Details;
        engine::Ref<engine::SceneObject> Details_CloneTemplate;
        void bind(engine::SceneObject* root, UI_Bag2& screen);
    };
    // The sale panel: the chosen count against 99 and what the chosen entries sell for (ui/bag/UI_Bag2_Dialogs.cpp).
    struct SellPanel {
        engine::Ref<engine::SceneObject> Info_SellObjectA;
        engine::Ref<engine::SceneObject> SellObjectA_YesButton;
        std::vector<engine::Ref<engine::Label>> SellObjectA_MoneyS;
        engine::Ref<engine::Label> SellObjectA_SelectCountLabel;
        void bind(engine::SceneObject* infos, UI_Bag2& screen);
    };
    // The sale's confirmation: the chosen members, the sums and the warnings (ui/bag/UI_Bag2_Dialogs.cpp).
    struct SellConfirmPanel {
        engine::Ref<engine::SceneObject> Info_SellObjectB;
        std::vector<engine::Ref<engine::SceneObject>> SellObjectB_MemberS;
        std::vector<engine::Ref<engine::Label>> SellObjectB_MoneyS;
        engine::Ref<engine::SceneObject> SellObjectB_NoButton;
        engine::Ref<engine::SceneObject> SellObjectB_OkButton;
        engine::Ref<engine::Label> SellObjectB_CharWearText;
        engine::Ref<engine::Label> SellObjectB_3StartUpText;
        void bind(engine::SceneObject* infos, UI_Bag2& screen);
    };
    // The count pop-up of an item being sold: the item, its count and what it sells for (ui/bag/UI_Bag2_Dialogs.cpp).
    struct ItemQuantityPanel {
        engine::Ref<engine::SceneObject> Info_ItemQuantity;
        engine::Ref<engine::SceneObject> ItemQuantity_CharacterFrame;
        engine::Ref<engine::Label> ItemQuantity_Count_Lable;
        std::vector<engine::Ref<engine::Label>> ItemQuantity_MoneyS;
        std::uint16_t mItemQuantity_Count = 0;
        TItemData mItemQuantity_SelectItem{};
        std::uint8_t mItemQuantity_NowKind = 0;
        void bind(engine::SceneObject* root, UI_Bag2& screen);
    };
    // The quick-wear frame: a slot for each piece and its OK (ui/bag/UI_Bag2_Slots.cpp).
    struct SpeedWearPanel {
        engine::Ref<engine::SceneObject> Info_SpeedWear;
        engine::Ref<engine::SceneObject> SpeedWear_EquipBox;
        std::vector<engine::Ref<engine::SceneObject>> SpeedWear_EquipFrame;
        engine::Ref<engine::SceneObject> SpeedWear_OkButton;
        void bind(engine::SceneObject* root);
    };
    // The chosen-count counter of the choosing modes (ui/bag/UI_Bag2_Dialogs.cpp).
    struct SelectCountPanel {
        engine::Ref<engine::SceneObject> Info_SelectCount;
        engine::Ref<engine::Label> mSelectCount_NowCount;
        engine::Ref<engine::SceneObject> mSelectCount_OkButton;
        void bind(engine::SceneObject* infos);
    };
    // The search team's member slots, the slot being filled and their OK (ui/bag/UI_Bag2_Slots.cpp).
    struct SearchSelectPanel {
        engine::Ref<engine::SceneObject> mSearchSelect;
        engine::Ref<engine::SceneObject> mMemberSelect;
        engine::Ref<engine::SceneObject> mSelectOk;
        std::array<TCard, 5> mSearchTeamMember{};
        void bind(engine::SceneObject* infos, UI_Bag2& screen);
    };
    // The bead list: its recycled rows, its scroll and the beads it shows (ui/bag/UI_Bag2_Beads.cpp).
    struct BeadListPanel {
        static constexpr std::int32_t BEAD_LIST_OBJ_COUNT = 10;
        engine::Ref<engine::SceneObject> mBeadListObj;
        engine::Ref<engine::SceneObject> mBeadScrollBarObj;
        engine::Ref<engine::Panel> mPanBeadList;
        engine::Ref<engine::ScrollView> mBeadListScrollView;
        engine::Ref<engine::Transform> mTransBeadListButtom;
        float cBeadTopY = 0.0f;
        float cBeadGapY = 0.0f;
        float cOriClipY = 0.0f;
        std::array<TBeadListItem, BEAD_LIST_OBJ_COUNT> mBeadItemObjListAy{};
        std::int32_t mBeadDataCount = 0;
        float mNowClipY = 0.0f;
        float mLastClipY = 0.0f;
        std::int32_t mNowBeadDataIdx = 0;
        std::int32_t mLastBeadDataIdx = 0;
        std::int32_t mNowCenterBeadObjIdx = 0;
        std::int32_t mBeadUpdateCnt = 0;
        // Rows filled with a bead since the layout loaded, for tests: a scroll refills only the rows it passed.
        std::int64_t mBeadRowFills = 0;
        std::int32_t mBeadDIdx = 0;
        std::int32_t mBeadOIdx = 0;
        float mBeadObjY = 0.0f;
        // The rows, their handlers and the list's measures; the screen's bead mode binds it when the layout loads.
        void bind(engine::SceneObject* root, UI_Bag2& screen);
    };
    DetailsPanel mDetailsPanel;
    SellPanel mSellPanel;
    SellConfirmPanel mSellConfirmPanel;
    ItemQuantityPanel mItemQuantityPanel;
    SpeedWearPanel mSpeedWearPanel;
    SelectCountPanel mSelectCountPanel;
    SearchSelectPanel mSearchSelectPanel;
    BeadListPanel mBeadListPanel;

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
    inline static float& Static_PanelMoveSeat_Character = GBagScroll::Static_PanelMoveSeat_Character;
    inline static float& Static_PanelMoveSeat_Weapon = GBagScroll::Static_PanelMoveSeat_Weapon;
    inline static float& Static_PanelMoveSeat_Armor = GBagScroll::Static_PanelMoveSeat_Armor;
    inline static float& Static_PanelMoveSeat_Other = GBagScroll::Static_PanelMoveSeat_Other;
    inline static float& Static_PanelMoveSeat_Bead = GBagScroll::Static_PanelMoveSeat_Bead;
    inline static std::int32_t Static_OpenCount_Character = 0;
    // Loaded pictures by id, per bag kind; created on first use and kept for the run.
    inline static std::optional<TextureCache> mDic_CharTexture2D_Save;
    inline static std::optional<TextureCache> mDic_WeaponTexture2D_Save;
    inline static std::optional<TextureCache> mDic_EquipmentTexture2D_Save;
    inline static std::optional<TextureCache> mDic_ItemTexture2D_Save;

    // The bag opens at its top next time; a kind above 4 changes nothing.
    static void Static_BagHighReset(E_BagKind bagkind) { GBagScroll::ToTop(bagkind); }
    // The remembered scroll of a bag kind; 0 for a kind above 4.
    static float BagHigh(E_BagKind bagkind);
    // Program start again, for tests: results, worked-on indexes, scrolls and picture caches.
    static void ResetStatics();

    // ---- entry points: the page that opens the bag calls one of them, then reads the results above ----
    // Browses the character bag; openPage is the character screen's page a card's details open on.
    void Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage openPage);
    // Browses the weapons, with the armour, item and bead tabs.
    void Value_OpenNomalBag_WAO();
    // Picks up to five members of search team searchTeamIdx (teamData is not read); backFunc hears the reply.
    void Value_SearchTeamBag(TSearchTeam teamData, std::int32_t searchTeamIdx, SearchTeamCallbackEvt backFunc);
    // Picks the item of battle-item slot chooseItem into Get_BattleItem; items other slots carry are masked.
    void Value_BattleItemSetting(const std::vector<TBattleItemData>& battleItemList, std::uint8_t chooseItem);
    // Picks a weapon for the slot of the owned card character names; weaponindex is the weapon it wears now.
    void Value_WeaponSetBag(TCharacterData character, std::int32_t weaponindex, std::function<void()> backFunction);
    // Picks an armour piece of armorkind (1-5) for the card's slot; armorindex is the piece it wears now.
    void Value_ArmorSetBag(TCharacterData character, std::int32_t armorindex, std::uint8_t armorkind,
                           std::function<void()> backFunction);
    // Quick wear: pieces for every slot of character at once, taken over with the frame's OK.
    void Value_SpeedWear(TCharacterData character);
    // Picks the card to strengthen into Get_SelectIndex; mainIndex is the one chosen so far.
    void Value_Strengthen_Character1(std::int32_t mainIndex);
    // Picks up to 99 material cards into Get_SelectIndexS, starting from memberS (the same list object stays).
    void Value_Strengthen_Character2(std::int32_t mainIndex, const std::vector<std::int32_t>& memberS);
    // Picks the base card of a star-up into Get_SelectIndex.
    void Value_Evolution_Character(std::int32_t memberIndex);
    // Picks the card of a gene unlock into Get_SelectIndex.
    void Value_GeneUnlock_Character(std::int32_t memberIndex);
    // Picks the character whose potential table opens.
    void Value_PotentialTable_Character();
    // Opens the bag in selling mode on the character tab.
    void Value_Sell_Character();
    // Opens the bag in selling mode on the weapon, armour, item or bead tab.
    void Value_Sell_WAO(E_BagKind bagkind);
    // The sale went through: a bag on screen is rebuilt in its mode; a hidden or closed one is left alone.
    void Value_ReStartBag();
    // Picks the piece to enhance (EqEnhance) or decorate (EqDecoration); wpIdx or arIdx is the one chosen so far.
    void Value_Equip_Select(std::int32_t wpIdx, std::int32_t arIdx, E_BagState bagState);
    // Picks the weapon whose skills are reordered; wpIdx is the one chosen so far.
    void Value_ReOrder(std::int32_t wpIdx);
    // Picks the base weapon to forge; wpIdx is the one chosen so far.
    void Value_Forging(std::int32_t wpIdx);
    // Picks the character for the home interaction.
    void Value_Morale();
    // Picks the bead to decorate with from the bead list; beadIdx is the one chosen so far.
    void Value_Decoration(std::int32_t beadIdx);
    // The tab the selling mode opened on; -1 when it is not selling.
    std::int32_t mSellKind = -1;
    // The server took the chosen search-team members: the caller hears of it and the bag's page closes.
    void RecieveSetSearchTeam();
    // The sale of the chosen entries (5,31) and the members of the search team (8,13).
    void SendServerSell();
    // The two requests as sent; no request for a bag kind above 4.
    std::shared_ptr<PacketData> SellRequest() const;
    std::shared_ptr<PacketData> SearchTeamRequest() const;
    // The last search team sent, until its reply: the reply's handler writes it into the store on success.
    using TSentSearchTeam = ::TSentSearchTeam;
    inline static std::optional<TSentSearchTeam>& mSentSearchTeam = TSearchTeamSent::mSent;
    static void ApplySentSearchTeam() { TSearchTeamSent::Apply(); }
    static void ForgetSentSearchTeam() { TSearchTeamSent::Forget(); }

    // ---- choosing a team member (ui/bag/UI_Bag2_StubsFormation.cpp) ----
    // Empties the chosen character (Index -1), remembers the team, the slot being filled and whether the front
    // slot of that row holds a card, and shows the character bag for choosing; the choice is left in
    // Get_SaveCharData when the bag's page closes.
    void Value_BattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                std::function<void()> backFunction);
    // The explore team has no choosing mode: nothing happens.
    void Value_ExploreBattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                       std::function<void()> backFunction);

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

    // ---- tabs and header texts ----
    // Shows the tabs "P" + id at the tab slots, left to right; 0 is no tab. None is chosen.
    void TopPageS_OpenMultipleNoChoose(const std::vector<std::uint8_t>& ids);
    // The same, then the first id's tab is chosen.
    void TopPageS_OpenMultiple(const std::vector<std::uint8_t>& ids);
    // The tap on a tab: marks it and, where the mode lets the tabs switch bags, opens the tab's bag.
    void TopPages_Choose(engine::SceneObject* AA);
    // One white tab with Text in the first slot instead of the bag tabs.
    void TopPageS_OneShow(const std::u16string& Text);
    void UI_SortKindTextUpdate();
    static std::u16string CardSortIdToString(std::uint16_t k, bool highToLow);
    void UI_MemberCountTextUpdate();
    void OnClick_AddBagButton(engine::SceneObject* obj);

    // ---- taps and long taps on the grid ----
    void Onclick_Box(engine::SceneObject* obj);
    void LongOnclick_Box(engine::SceneObject* obj);
    void OnPress_Box(engine::SceneObject* obj, bool pressed);
    // The card index of the entry at a list position of the bag on screen; -1 outside the list.
    std::int32_t EntryIndex(std::int32_t pos) const;
    // The hold-and-slide selection: one position, every position between two (ascending), or a cell's position.
    bool OnBoxDragSelect(std::int32_t selIdx, bool isAdd);
    void OnBoxDragSelect(std::int32_t selIdx1, std::int32_t selIdx2, bool isAdd);
    bool OnBoxDragSelect(engine::SceneObject* cell, bool isAdd);
    // Strengthen2's material toggle: isAdd none toggles, true only adds, false only removes. True when it changed.
    bool ChangeMaterial(std::int32_t pos, engine::SceneObject* cell, std::optional<bool> isAdd);

    // ---- dialogs ----
    void Info_Details_Close(engine::SceneObject* obj);
    // The shared details pop-up of the entry at objectIndex; userindex -1 shows no wearer. backFunc may be empty.
    void Info_Details_Print(std::int32_t objectIndex, std::int32_t userindex, std::function<void()> backFunc);
    // The character page on the card at list position index, stepping through the bag's characters.
    void OpenCharDetail(std::int32_t index);
    void Info_SortFilter_Open(engine::SceneObject* obj);
    void BtnHighLowSortClick(engine::SceneObject* obj);
    // The saved order and filter of the bag's sort page (a page without one gets the default), copied in force.
    TSortFilterDataSave& GetNowFilterSortData();
    // Takes the saved order and filter anew and rebuilds what is on screen: the bead list, else the grid at its top.
    void Info_SortFilter_Do();
    void OpenTipFrame(const std::u16string& contentA);
    void CloseTipFrame(engine::SceneObject* obj);
    void ClickSearchSelectOK(engine::SceneObject* obj);
    // The sale panel: chosen count against 99 and the sums.
    void Info_SellObjectA_MoneyUpdate();
    void Onclick_SellObjectA_YesButton(engine::SceneObject* obj);
    void Info_SellObjectB_Open();
    // What the chosen entries sell for: coins, then the three exchange currencies; one element per label.
    std::vector<std::int64_t> SaleSums(std::size_t labels) const;
    std::int32_t SaleChosenCount() const;
    void Open_Info_ItemQuantity(const TItemData& itemA, std::uint8_t openKind);
    void Info_ItemQuantity_MoneyUpdate();
    void OnClick_ItemQuantity_Add_Reduce(engine::SceneObject* button);
    void LongOnClick_ItemQuantity_Add_Reduce(engine::SceneObject* button, std::int32_t doCount);
    void OnClick_YesNo_Button(engine::SceneObject* button);
    void Info_SelectCount_Open();
    void SelectCount_ChangeCount(std::int32_t Now, std::int32_t Max);
    void Onclick_SelectCount(engine::SceneObject* obj);

    // ---- the bead list ----
    void SetBeadList();
    void ResetBeadList();
    void UpdateBeadList();
    void SetBeadListData(std::int32_t objIdx, std::int32_t dataIdx);
    void ClickBeadListObj(engine::SceneObject* clickedObj);
    void LongClickBeadListObj(engine::SceneObject* clickedObj);

    // ---- search-team member slots ----
    void OpenSearchSelect();
    void SelectMemeber(std::int32_t memberIdx);
    void ClickSearchMemeber(engine::SceneObject* card);
    void ChkMemberFieldState();

    // ---- quick wear ----
    void Info_SpeedWear_Open();
    void SetHeadBox(std::uint8_t kind, engine::SceneObject* slot, std::int32_t bagIndex);
    void OnClick_SpeedWear(std::int32_t Objectindex);
    void OnClick_SpeedWear_TakeOutEquipt(engine::SceneObject* slot);
    void OnClick_SpeedWearOkButton(engine::SceneObject* obj);

    // What the bag last told the strengthening screen (0 main card chosen, 1 materials chosen; -1 nothing) and
    // whether it told the star-up screen to go back to its main page.
    inline static std::int32_t mStrengthenBack = -1;
    inline static bool mStarUpBackMain = false;

    // ---- state (public for the modes' code and the tests) ----
    E_BagKind mBagKind = E_BagKind::CharacterBag;
    E_BagState mBagState = E_BagState::Normal;

    bool mCheckSavePage = false;
    // What the next showing sets the bag up for (mOutTaskIndex): one task per entry point, each named for the set-up
    // it runs; 0 runs none.
    struct SetUpTask {
        static constexpr std::uint16_t BattleSettingBag = 1;
        static constexpr std::uint16_t NomalBag = 2;
        static constexpr std::uint16_t SelectWeaponBag = 3;
        static constexpr std::uint16_t SelectArmorBag = 4;
        static constexpr std::uint16_t SelectBattleItemBag = 5;
        static constexpr std::uint16_t Strengthen_Character1 = 6;
        static constexpr std::uint16_t Strengthen_Character2 = 7;
        static constexpr std::uint16_t Evolution = 8;
        static constexpr std::uint16_t SpeedWearBag = 9;
        static constexpr std::uint16_t NomalBag_WAO = 10;
        static constexpr std::uint16_t SellCharacter = 11;
        static constexpr std::uint16_t SellWAO = 12;
        static constexpr std::uint16_t ReStartBag = 13;
        static constexpr std::uint16_t EqSelectWA = 14;
        static constexpr std::uint16_t WpRecastW = 15;
        static constexpr std::uint16_t SearchTeamSettingBag = 16;
        static constexpr std::uint16_t Morale = 18;
        static constexpr std::uint16_t BeadSelect = 19;
        static constexpr std::uint16_t GeneUnlock = 20;
        static constexpr std::uint16_t PotentialTable = 21;
    };
    std::uint16_t mOutTaskIndex = 0;

    // Layout references.
    engine::Ref<engine::SceneObject> InfoS;
    engine::Ref<engine::SceneObject> Info_SetEquipmentFrame;
    engine::Ref<engine::SceneObject> Info_TipFrame;

    // The grid's and the header's widgets and the hold-and-slide selection's state, as the panels below keep them.
    const engine::Ref<engine::ScrollView>& DragBox_ScrollView() const { return mGrid.DragBox_ScrollView; }
    const engine::Ref<engine::SceneObject>& DragBox_ObjectBoxSeat() const { return mGrid.DragBox_ObjectBoxSeat; }
    const engine::Ref<engine::SceneObject>& ObjCardFrame() const { return mGrid.mObjCardFrame; }
    const std::vector<engine::Ref<engine::SceneObject>>& BoxObject() const { return mGrid.mBoxObject; }
    const std::vector<mBox4in1>& BoxUIObejct() const { return mGrid.mBoxUIObejct; }
    double UpdateBoxStartTime() const { return mGrid.mUpdateBoxStartTime; }
    const engine::Ref<engine::SceneObject>& TopPageS() const { return mTabs.TopPageS; }
    const engine::Ref<engine::Label>& LblSortText() const { return mTabs.mLblSortText; }
    const engine::Ref<engine::Sprite>& ImgSort() const { return mTabs.mImgSort; }
    const engine::Ref<engine::SceneObject>& QuantityObj() const { return mTabs.mQuantityObj; }
    const engine::Ref<engine::Label>& LblQuantity() const { return mTabs.mLblQuantity; }
    const engine::Ref<engine::Label>& LblQuantityTitle() const { return mTabs.mLblQuantityTitle; }
    // The lists as the grid shows them, their order and filter, and what the opener handed over; for tests, which
    // also set them up.
    std::vector<TCharacterData>& CharacterBag() { return mList.mCharacterBag; }
    std::vector<TWeaponData>& EquipWeaponBag() { return mList.mEquipWeaponBag; }
    std::vector<TArmorData>& EquipDefBag() { return mList.mEquipDefBag; }
    std::vector<TItemData>& OtherBag() { return mList.mOtherBag; }
    std::uint16_t& SortKind() { return mList.mCardSort; }
    bool& SortHighToLow() { return mList.mCardSort_HTOL; }
    ESortPage& BagSortPage() { return mList.mBagSortPage; }
    std::vector<std::vector<std::uint16_t>>* CardFilter() const { return mList.mCardFilter_new; }
    TCharacterData& Port_Character() { return mPort.mPort_Character; }
    const TCharacterData& Port_Character() const { return mPort.mPort_Character; }
    TWeaponData& Port_Weapon() { return mPort.mPort_Weapon; }
    const TArmorData& Port_Armor() const { return mPort.mPort_Armor; }
    std::uint8_t Port_ArmorKind() const { return mPort.mPort_ArmorKind; }
    std::int32_t ChooseLineUp() const { return mPort.mChooseLineUp; }
    bool ChooseFrontRow() const { return mPort.mChooseFrontRow; }
    UI_CharacterInfomation::EInfoPage CharInfoOpenPage() const { return mPort.mCharInfoOpenPage; }
    std::int32_t& SetSearchTeamNum() { return mPort.mSetSearchTeamNum; }
    std::int32_t& NowSelectMemberIdx() { return mPort.mNowSelectMemberIdx; }
    std::vector<std::int32_t>& SelectIndex() { return mSelection.mSelectIndex; }
    std::map<std::int32_t, std::int32_t>& SelectIndex_Count() { return mSelection.mSelectIndex_Count; }
    const std::vector<std::int32_t>& BattleMember() const { return mSelection.mBattleMember; }
    std::vector<std::int32_t>& BattleMemberAll() { return mSelection.mBattleMemberAll; }
    bool IsDragSelect() const { return mDragSelect.mIsDragSelect; }
    double DragSelectStartTime() const { return mDragSelect.mDragSelectStartTime; }
    std::int32_t DragStartSelIdx() const { return mDragSelect.mDragStartSelIdx; }

    // The set-up task a show ran last (0: none), for tests.
    std::uint16_t LastSetUpTask() const { return mLastSetUpTask; }
    // Grid passes since the layout loaded, for the benchmark.
    std::int64_t SeatPasses() const { return mGrid.mSeatPasses; }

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
    void StepBeadList();
    // The bead a row shows: -1 for an empty row or an object that is not a row.
    std::int32_t BeadOfRow(engine::SceneObject* clickedObj) const;
    bool DragSelectAt(std::int32_t pos, engine::SceneObject* cell, bool isAdd, bool checkList);
    void StepDragSelect();
    void CloseChooser();
    void ChooseTeamMember(std::int32_t tapped);
    void ChooseSearchMember(std::int32_t pos);
    void ChooseForSlot(std::int32_t pos);
    // The slot choice of a weapon (kind Weapon, slot 0) or armour piece (its armour kind as slot).
    void AskSlotChange(std::int32_t slot, std::int32_t piece, std::int32_t wearer, std::int32_t inSlot,
                       std::uint32_t unbindCost, EBagType kind);
    void ToggleSale(std::int32_t pos, engine::SceneObject* cell);
    void ShowItemQuantityCount();
    std::uint16_t ItemQuantityMax() const;
    // The grid cell (number) showing a card index or a list position; -1 when none does.
    std::int32_t CellShowing(std::int32_t cardIndex) const;
    std::int32_t CellShowingPosition(std::int32_t pos) const;
    void OpenBagBeadSelectFilter(E_BagKind bagKind, const TSortFilterDataSave& data);
    void TellStrengthenBack(std::int32_t backState);
    void TellStarUpBackMain();
    void TellGeneUnlockCard(std::int32_t cardIndex);
    void OpenPotentialOf(const TCharacterData& card);
    // Forces group 0 of the page's remembered filter to hold v alone, then opens bagKind with it at the top.
    void OpenDesignated(E_BagKind bagKind, std::uint16_t v);
    void BindBeadList();
    void TakeBattleMembers();
    mBox4in1 BindBox(engine::SceneObject* cell) const;
    float& PanelMoveSeat(E_BagKind kind, bool& known) const;

    inline static TCharacterData mSaveCharData{};
    std::uint16_t mLastSetUpTask = 0;

    // The grid (ui/bag/UI_Bag2_Grid.cpp): the card frame, the seat the 24 cells ride on with its scroll, the
    // cells and their widgets, the drag panel, the cell template, whether the grid may scroll yet, the refresh
    // pause after a jump, and what the last seat pass saw. bind() finds them and binds the drag panel's drag to
    // the screen's handler.
    struct GridPanel {
        // The four-in-one grid's measures: the seat's rest height, a cell's width and the rows, and the drag box.
        static constexpr float m4In_PanHeight = -37.0f;
        static constexpr float m4In_Weigh = 155.0f;
        static constexpr float m4In_Rows = 6.0f;
        static constexpr float C_DragBoxSizeY = 780.0f;
        engine::Ref<engine::SceneObject> mObjCardFrame;
        engine::Ref<engine::SceneObject> DragBox_ObjectBoxSeat;
        engine::Ref<engine::ScrollView> DragBox_ScrollView;
        std::vector<engine::Ref<engine::SceneObject>> mBoxObject;
        std::vector<mBox4in1> mBoxUIObejct;
        engine::Ref<engine::SceneObject> DragBox_DragObject;
        engine::Ref<engine::SceneObject> TemplateObject;
        engine::Ref<engine::SceneObject> m4In_TemplateBox;
        bool mCanScroll = false;
        double mUpdateBoxStartTime = 0.0;
        std::int64_t mSeatPasses = 0;
        // The content position the last pass saw; a move without a drag (the spring back at an end) needs a pass
        // too.
        float mLastPassSeatY = 0.0f;
        // The last pass moved a cell: cells a jump left out of place are caught up in the next frame.
        bool mLastPassMoved = false;
        void bind(engine::SceneObject* root, UI_Bag2& screen);
    };
    GridPanel mGrid;

    // The header (ui/bag/UI_Bag2_Tabs.cpp): the tabs with their places, the tab that shows one text, the sort
    // and filter buttons, and the member count with its add button, found when first shown. bind() finds the
    // tabs and buttons and binds them to the screen's handlers.
    struct TabsPanel {
        engine::Ref<engine::SceneObject> TopPageS;
        engine::Ref<engine::SceneObject> TopPageS_Change;
        std::array<engine::Vec3, 5> PagePos{engine::Vec3{-258.0f, 0.0f, 0.0f}, engine::Vec3{-86.0f, 0.0f, 0.0f},
                                            engine::Vec3{86.0f, 0.0f, 0.0f}, engine::Vec3{258.0f, 0.0f, 0.0f},
                                            engine::Vec3{433.0f, 0.0f, 0.0f}};
        engine::Ref<engine::SceneObject> FilterSortButton;
        engine::Ref<engine::Label> mLblSortText;
        engine::Ref<engine::Sprite> mImgSort;
        engine::Ref<engine::SceneObject> mQuantityObj;
        engine::Ref<engine::Label> mLblQuantity;
        engine::Ref<engine::Label> mLblQuantityTitle;
        engine::Ref<engine::Collider> mQuantityCollider;
        engine::Ref<engine::SceneObject> mImgQuantityPlus;
        void bind(engine::SceneObject* root, UI_Bag2& screen);
    };
    TabsPanel mTabs;

    // The hold-and-slide selection over the grid (ui/bag/UI_Bag2_Drag.cpp): whether it adds or removes, how
    // many cells it passed, the cell under the finger before and now, the position it started on, whether it is
    // under way and when the hold began.
    struct DragSelectPanel {
        bool mIsAdd = false;
        std::int32_t mIsDragSelCount = 0;
        engine::Ref<engine::SceneObject> mTempHitObj;
        engine::Ref<engine::SceneObject> mHitObj;
        std::int32_t mDragStartSelIdx = -1;
        bool mIsDragSelect = false;
        double mDragSelectStartTime = 0.0;
    };
    DragSelectPanel mDragSelect;

    // The list the grid shows (ui/bag/UI_Bag2_List.cpp): the characters, weapons, armour and items of the bag kind
    // on screen after filter and sort, how the cells are laid out, the sort page whose order and filter are in
    // force, the order, and the filter groups. The groups in force are the list's own or, after
    // OpenBagOnLast_New, the page's remembered record's.
    struct ListPanel {
        BoxSort mBoxSortKind = BoxSort::FourIn;
        ESortPage mBagSortPage = ESortPage::Test;
        std::uint16_t mCardSort = 0;
        bool mCardSort_HTOL = false;
        std::vector<std::vector<std::uint16_t>> mOwnFilter;
        std::vector<std::vector<std::uint16_t>>* mCardFilter_new = &mOwnFilter;
        std::vector<TCharacterData> mCharacterBag;
        std::vector<TWeaponData> mEquipWeaponBag;
        std::vector<TArmorData> mEquipDefBag;
        std::vector<TItemData> mOtherBag;
    };
    ListPanel mList;

    // What the opener of a choosing mode handed over (ui/bag/UI_Bag2_Modes.cpp): the card being dressed with its
    // weapon or armour piece and kind and what to call after the change, the team and slot a member is chosen for
    // (battle team, search team, battle items), the character page's page a card's details open on, and the
    // search team's reply.
    struct PortPanel {
        TCharacterData mPort_Character{};
        TWeaponData mPort_Weapon{};
        TArmorData mPort_Armor{};
        std::uint8_t mPort_ArmorKind = 0;
        std::function<void()> mSetEquipmentFunction;
        TBattleTeam mBattleSettingTeam{};
        std::vector<TBattleItemData> mBattleItem;
        std::uint8_t mChooseMember = 0;
        bool mIsChkFrontRow = false;
        TBattleTeam mChooseTeam{};
        std::int32_t mChooseLineUp = -1;
        bool mChooseFrontRow = false;
        UI_CharacterInfomation::EInfoPage mCharInfoOpenPage = UI_CharacterInfomation::EInfoPage::File;
        SearchTeamCallbackEvt mSearchTeamCallback;
        std::int32_t mSetSearchTeamNum = 0;
        std::int32_t mNowSelectMemberIdx = 0;
    };
    PortPanel mPort;

    // What the player has chosen (ui/bag/UI_Bag2_Taps.cpp): the entries picked, the cards of the team being set and
    // of every team, and the items picked with their counts and the order they were picked in.
    struct SelectionPanel {
        std::vector<std::int32_t> mSelectIndex;
        std::vector<std::int32_t> mBattleMember;
        std::vector<std::int32_t> mBattleMemberAll;
        std::map<std::int32_t, std::int32_t> mSelectIndex_Count;
        // The keys of mSelectIndex_Count in the order they were chosen: the sale request lists the items so.
        std::vector<std::int32_t> mSelectIndex_CountOrder;
    };
    SelectionPanel mSelection;
    ReplyFollow<UI_Bag2, TSearchMembersTaken> mSearchMembersFollow{
        this, [](UI_Bag2& s, const TSearchMembersTaken&) { s.RecieveSetSearchTeam(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Bag2, TBagSold> mSoldFollow{this, [](UI_Bag2& s, const TBagSold&) { s.Value_ReStartBag(); }};
};
