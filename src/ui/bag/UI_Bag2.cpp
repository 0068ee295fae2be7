/*
 * Runs the bag screen: it binds the layout's widgets into panels, opens the bag in the mode named
 * by mOutTaskIndex, and rebuilds what is shown whenever the filter or the order changes.
 * OnLoadComplete does the binding, and OnShow then runs the opening task. The openers set the
 * kind, filter and order in mList, and BagCreate turns these into filtered, sorted and seated
 * boxes; it follows the filter pointer unchecked, so an opener must have set that first. Scroll
 * heights, sort records and picture caches live outside the screen, so a bag opened later can take
 * them up again.
 */
#include "ui/bag/UI_Bag2.h"

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "app/TransformUtil.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "res/RMSPreLoadMgr.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetFind.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace UI_Bag2_cpp {

// The "Text" labels of the direct children of holder, in child order.
std::vector<engine::Ref<engine::Label>> ChildTextLabels(engine::SceneObject* holder) {
    // A child without a "Text" label is skipped, so an index counts the labels found and not the
    // children: with three children of which the second has no label, labels[1] belongs to the
    // third. A null holder gives an empty list.
    std::vector<engine::Ref<engine::Label>> labels;
    if (!holder) return labels;
    for (engine::SceneObject* child : holder->children())
        if (engine::Label* label = FindUnder<engine::Label>(child, "Text")) labels.emplace_back(label);
    return labels;
}

// The tutorial scripts and steps that wait for the bag to open, asked in this order.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kNoviceOpenings{
    {{203, 309}, {204, 408}, {204, 417}, {205, 514}}};

}  // namespace UI_Bag2_cpp

// ---- values that outlive the screen ----

float& UI_Bag2::PanelMoveSeat(E_BagKind kind, bool& known) const {
    // The caller gets a reference even for a kind that has no seat, and this static stands in for
    // it. It is zeroed again on each such call, so a value written through an earlier reference is
    // not read back as a height. Check known before storing anything through the result.
    static float none = 0.0f;
    float* seat = GBagScroll::Seat(kind);
    known = seat != nullptr;
    if (seat) return *seat;
    none = 0.0f;
    return none;
}

// The reading side of PanelMoveSeat: a kind without a seat opens at height 0.
float UI_Bag2::BagHigh(E_BagKind bagkind) {
    const float* seat = GBagScroll::Seat(bagkind);
    return seat ? *seat : 0.0f;
}

// Puts back the values that are shared between openings of the bag, so that a choice or a scroll
// height from before does not show up in the next one.
void UI_Bag2::ResetStatics() {
    mSaveCharData = TCharacterData{};
    Get_SaveWeaponData = TWeaponData{};
    Get_SaveArmorData = TArmorData{};
    Get_BattleItem = TBattleItemData{};
    Get_SelectIndex = -1;
    // Emptied, never replaced: holders of the list keep seeing the one list.
    Get_SelectIndexS.clear();
    EqSelWpIdx = EqSelArIdx = ItemSelBeadIdx = -1;
    GBagScroll::Reset();
    Static_OpenCount_Character = 0;
    // The caches are dropped whole, not just emptied; Texture2DSet creates one again when it has a
    // picture to store.
    mDic_CharTexture2D_Save.reset();
    mDic_WeaponTexture2D_Save.reset();
    mDic_EquipmentTexture2D_Save.reset();
    mDic_ItemTexture2D_Save.reset();
}

// ---- the screen cycle ----

void UI_Bag2::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mCheckSavePage = false;
    // InfoS is found before the panels because the count, search and both sell panels look for
    // their frames under it and not under the root.
    InfoS = FindUnder(root, "InfoS");
    engine::SceneObject* infos = InfoS.get();
    mGrid.bind(root, *this);
    // The lists stay empty until a bag opens.
    mList.mBoxSortKind = BoxSort::FourIn;
    mList.mCharacterBag.clear();
    mList.mEquipWeaponBag.clear();
    mList.mEquipDefBag.clear();
    mList.mOtherBag.clear();
    mTabs.bind(root, *this);
    Info_TipFrame = FindUnder(root, "TipFrame");
    BindClick(FindUnder(Info_TipFrame.get(), "YesButton"), &UI_Bag2::CloseTipFrame);
    mDetailsPanel.bind(root, *this);
    Info_SetEquipmentFrame = FindUnder(root, "SetEquipmentFrame");
    mSpeedWearPanel.bind(root);
    mItemQuantityPanel.bind(root, *this);
    mSelectCountPanel.bind(infos);
    mSearchSelectPanel.bind(infos, *this);
    mSellPanel.bind(infos, *this);
    mSellConfirmPanel.bind(infos, *this);
    TakeBattleMembers();
    mBeadListPanel.mBeadScrollBarObj = FindUnder(root, "BeadSlideBar");
    // The bead rows are bound here only if mBagState is already BeadSelect when the layout
    // finishes loading. In the other modes the bead scroll bar is hidden instead.
    if (mBagState == E_BagState::BeadSelect) {
        BindBeadList();
    } else if (engine::SceneObject* bar = mBeadListPanel.mBeadScrollBarObj.get()) {
        bar->setActive(false);
    }
    TransformUtil::SetChildActive(InfoS, false);
}

void UI_Bag2::GridPanel::bind(engine::SceneObject* root, UI_Bag2& screen) {
    // Cleared first because the loop below appends: binding twice would otherwise list the same
    // boxes two times. With no seat in the layout the list stays empty.
    mBoxObject.clear();
    mObjCardFrame = FindUnder(root, "CardFrame");
    DragBox_ObjectBoxSeat = FindUnder(mObjCardFrame.get(), "CardAllObjectSeat");
    if (engine::SceneObject* seat = DragBox_ObjectBoxSeat.get()) {
        DragBox_ScrollView = seat->getComponent<engine::ScrollView>();
        for (engine::SceneObject* child : seat->children()) mBoxObject.emplace_back(child);
    }
    DragBox_DragObject = FindUnder(root, "DragPanel");
    screen.BindDrag(DragBox_DragObject.get(), &UI_Bag2::Box_DragEvent_BosSeatUpdate);
    TemplateObject = FindUnder(root, "TemplateObject");
    m4In_TemplateBox = FindUnder(TemplateObject.get(), "m4In_Object");
}

void UI_Bag2::TabsPanel::bind(engine::SceneObject* root, UI_Bag2& screen) {
    TopPageS = FindUnder(root, "TopPageS");
    TopPageS_Change = FindUnder(TopPageS.get(), "P0");
    // P0 lies among the tabs but gets no click handler, so a press on it chooses no page; it is
    // held apart in TopPageS_Change.
    if (engine::SceneObject* tabs = TopPageS.get())
        for (engine::SceneObject* tab : tabs->children())
            if (tab->name() != "P0") screen.BindClick(tab, &UI_Bag2::TopPages_Choose);
    FilterSortButton = FindUnder(root, "FilterSortButton");
    screen.BindClick(FilterSortButton.get(), &UI_Bag2::Info_SortFilter_Open);
    engine::SceneObject* sortButton = FindUnder(root, "B_Sort");
    mLblSortText = FindUnder<engine::Label>(sortButton, "L_Sort");
    mImgSort = FindUnder<engine::Sprite>(sortButton, "S_Sort");
    // This handler is bound by its name as text, which has to match the entry in ENGINE_METHODS at
    // the end of the file. Renaming the method means changing both places.
    if (sortButton) screen.AddBtnEvent(sortButton, "BtnHighLowSortClick", 0);
}

void UI_Bag2::DetailsPanel::bind(engine::SceneObject* root, UI_Bag2& screen) {
    Info_Details = FindUnder(root, "Info_Details");
    Details_CloneTemplate = FindUnder(Info_Details.get(), "ObjectTemplate");
    screen.BindClick(FindUnder(Info_Details.get(), "CloseButton"), &UI_Bag2::Info_Details_Close);
    screen.BindClick(FindUnder(Info_Details.get(), "Maskbak"), &UI_Bag2::Info_Details_Close);
}

void UI_Bag2::SpeedWearPanel::bind(engine::SceneObject* root) {
    Info_SpeedWear = FindUnder(root, "SpeedEquipFrame");
    SpeedWear_EquipBox = FindUnder(Info_SpeedWear.get(), "EquipBox");
    SpeedWear_EquipFrame.clear();
    // The frames are named "0" to "5". One that is missing is still stored, as an empty reference,
    // so that frame i stays at index i.
    for (std::int32_t i = 0; i < 6; ++i)
        SpeedWear_EquipFrame.emplace_back(FindUnder(SpeedWear_EquipBox.get(), std::to_string(i)));
    SpeedWear_OkButton = FindUnder(Info_SpeedWear.get(), "B_Ok");
}

void UI_Bag2::ItemQuantityPanel::bind(engine::SceneObject* root, UI_Bag2& screen) {
    Info_ItemQuantity = FindUnder(root, "ItemQuantityInfo");
    ItemQuantity_CharacterFrame = FindUnder(Info_ItemQuantity.get(), "CharacterFrame");
    ItemQuantity_Count_Lable = FindUnder<engine::Label>(Info_ItemQuantity.get(), "ItemCount");
    ItemQuantity_MoneyS = UI_Bag2_cpp::ChildTextLabels(FindUnder(Info_ItemQuantity.get(), "MoneyS"));
    // The long-press handlers keep a Ref and ask it again at each call, so a press reported after
    // the screen has gone does nothing.
    const engine::Ref<UI_Bag2> self(&screen);
    for (const char* name : {"AddButton", "ReduceButton"}) {
        engine::SceneObject* button = FindUnder(Info_ItemQuantity.get(), name);
        screen.BindClick(button, &UI_Bag2::OnClick_ItemQuantity_Add_Reduce);
        // The long-press lookup takes the object by reference, so a missing button has to be
        // skipped before it.
        if (!button) continue;
        if (Com_LongClick* hold = G_EventLongClick::Get(*button))
            hold->onLongClick_Continued = [self](engine::SceneObject* obj, int doCount) {
                if (UI_Bag2* live = self.get()) live->LongOnClick_ItemQuantity_Add_Reduce(obj, doCount);
            };
    }
    for (const char* name : {"YesButton", "NoButton"})
        screen.BindClick(FindUnder(Info_ItemQuantity.get(), name), &UI_Bag2::OnClick_YesNo_Button);
}

void UI_Bag2::SelectCountPanel::bind(engine::SceneObject* infos) {
    // The lookup goes by the exact text, so the spelling here has to stay the same as the object's
    // name in the layout.
    Info_SelectCount = FindUnder(infos, "SelectedCound");
    mSelectCount_NowCount = FindUnder<engine::Label>(Info_SelectCount.get(), "Num_1");
    mSelectCount_OkButton = FindUnder(Info_SelectCount.get(), "B_Ok");
}

void UI_Bag2::SearchSelectPanel::bind(engine::SceneObject* infos, UI_Bag2& screen) {
    mSearchSelect = FindUnder(infos, "SelectedSearchTeam");
    mSelectOk = FindUnder(mSearchSelect.get(), "B_Ok");
    mMemberSelect = FindUnder(infos, "Select");
    if (engine::SceneObject* ok = mSelectOk.get()) screen.AddBtnEvent(ok, "ClickSearchSelectOK", 0);
}

void UI_Bag2::SellPanel::bind(engine::SceneObject* infos, UI_Bag2& screen) {
    Info_SellObjectA = FindUnder(infos, "SellInfoA");
    SellObjectA_YesButton = FindUnder(Info_SellObjectA.get(), "YesButton");
    SellObjectA_SelectCountLabel = FindUnder<engine::Label>(Info_SellObjectA.get(), "L_Select");
    SellObjectA_MoneyS = UI_Bag2_cpp::ChildTextLabels(FindUnder(Info_SellObjectA.get(), "MoneyS"));
    screen.BindClick(SellObjectA_YesButton.get(), &UI_Bag2::Onclick_SellObjectA_YesButton);
}

void UI_Bag2::SellConfirmPanel::bind(engine::SceneObject* infos, UI_Bag2& screen) {
    Info_SellObjectB = FindUnder(infos, "SellInfoB");
    // Emptied before the loop appends the children, so a second bind does not double the members.
    SellObjectB_MemberS.clear();
    if (engine::SceneObject* members = FindUnder(Info_SellObjectB.get(), "AllMember"))
        for (engine::SceneObject* child : members->children()) SellObjectB_MemberS.emplace_back(child);
    SellObjectB_MoneyS = UI_Bag2_cpp::ChildTextLabels(FindUnder(Info_SellObjectB.get(), "MoneyS"));
    SellObjectB_NoButton = FindUnder(Info_SellObjectB.get(), "NoButton");
    SellObjectB_OkButton = FindUnder(Info_SellObjectB.get(), "YesButton");
    SellObjectB_CharWearText = FindUnder<engine::Label>(Info_SellObjectB.get(), "CharacterText");
    SellObjectB_3StartUpText = FindUnder<engine::Label>(Info_SellObjectB.get(), "RarityTip");
    const engine::Ref<UI_Bag2> self(&screen);
    if (engine::SceneObject* yes = SellObjectB_OkButton.get())
        engine::EventListener::get(*yes).onClick = [self](engine::SceneObject*) {
            if (UI_Bag2* live = self.get()) live->SendServerSell();
        };
    // Declining needs nothing but the frame, so this handler holds a Ref to that and not to the
    // screen. It just hides the frame and leaves the selection as it was.
    if (engine::SceneObject* no = SellObjectB_NoButton.get()) {
        engine::Ref<engine::SceneObject> sellB = Info_SellObjectB;
        engine::EventListener::get(*no).onClick = [sellB](engine::SceneObject*) {
            if (engine::SceneObject* frame = sellB.get()) frame->setActive(false);
        };
    }
}

// Fills two lists: the members of the team in use, and the members of every team without repeats.
// Empty places, marked -1, are left out of both. With teams {3, 7, -1} and {7, 9, -1} and team 1
// in use, mBattleMember becomes 7, 9 and mBattleMemberAll becomes 3, 7, 9, in the order first met.
void UI_Bag2::TakeBattleMembers() {
    mSelection.mBattleMember.clear();
    // The team number is held as an unsigned size, so a negative one would turn huge and fail the
    // range check too. The first list then stays empty, while the second is still filled.
    const std::size_t use = GData::mRoleData.BattleTeamUse;
    if (use < GData::BattleTeam.size())
        for (const std::int32_t idx : GData::BattleTeam[use].charIdx)
            if (idx != -1) mSelection.mBattleMember.push_back(idx);
    mSelection.mBattleMemberAll.clear();
    for (const TBattleTeam& team : GData::BattleTeam)
        for (const std::int32_t idx : team.charIdx)
            if (idx != -1 && std::find(mSelection.mBattleMemberAll.begin(), mSelection.mBattleMemberAll.end(), idx) ==
                                 mSelection.mBattleMemberAll.end())
                mSelection.mBattleMemberAll.push_back(idx);
}

void UI_Bag2::BindBeadList() { mBeadListPanel.bind(LayoutRoot(), *this); }

// Fills the fixed array of bead rows: G_0 to G_4 come from the layout, and the rows from G_5 on
// are copies of G_0 made here. Each call makes new copies, so it should run once for a loaded
// layout.
void UI_Bag2::BeadListPanel::bind(engine::SceneObject* root, UI_Bag2& screen) {
    mBeadListObj = FindUnder(root, "BeadList");
    engine::SceneObject* list = mBeadListObj.get();
    if (!list) return;
    engine::SceneObject* first = nullptr;
    for (std::int32_t j = 0; j < BeadListPanel::BEAD_LIST_OBJ_COUNT; ++j) {
        TBeadListItem& row = mBeadItemObjListAy[static_cast<std::size_t>(j)];
        // Reset before the lookup, so a row whose object is missing ends up empty instead of
        // keeping references from an earlier bind.
        row = TBeadListItem{};
        const std::string name = "G_" + std::to_string(j);
        engine::SceneObject* obj = nullptr;
        if (j < 5) {
            obj = FindUnder(list, name);
            if (j == 0) first = obj;
        } else if (first) {
            // Without G_0 there is nothing to copy, and the later rows stay empty. The copies are
            // renamed to continue the numbering, and they start at the origin, on top of one
            // another, until something places them.
            obj = engine::scene::instantiate(*first, list, false);
            obj->setName(name);
            obj->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        }
        if (!obj) continue;
        row.objRoot = obj;
        row.transRoot = &obj->transform();
        row.imgRare = FindUnder<engine::Sprite>(obj, "RaritySprite");
        row.lblCount = FindUnder<engine::Label>(obj, "Count");
        row.imgMainTexture = FindUnder<engine::TextureWidget>(obj, "MainPicture");
        row.objMask = FindUnder(obj, "MaskObject");
        row.lblMask = FindUnder<engine::Label>(row.objMask.get(), "StateBarText");
        row.lblBeadName = FindUnder<engine::Label>(obj, "L_Name");
        row.lblBeadEffStr = FindUnder<engine::Label>(obj, "L_Info");
    }
    // Bound once every row exists, so that no copy starts out with row 0's handlers.
    engine::Ref<UI_Bag2> self(&screen);
    // Clicks and long presses go to separate screen methods, both through the Ref, so neither
    // reaches a screen that is gone.
    for (const TBeadListItem& row : mBeadItemObjListAy) {
        engine::SceneObject* obj = row.objRoot.get();
        if (!obj) continue;
        engine::EventListener::get(*obj).onClick = [self](engine::SceneObject* tapped) {
            if (UI_Bag2* live = self.get()) live->ClickBeadListObj(tapped);
        };
        if (Com_LongClick* hold = G_EventLongClick::Get(*obj))
            hold->onLongClick = [self](engine::SceneObject* held) {
                if (UI_Bag2* live = self.get()) live->LongClickBeadListObj(held);
            };
    }
    mPanBeadList = list->getComponent<engine::Panel>();
    mBeadListScrollView = list->getComponent<engine::ScrollView>();
    if (engine::SceneObject* end = FindUnder(list, "endobj")) mTransBeadListButtom = &end->transform();
    engine::Transform* row0 = mBeadItemObjListAy[0].transRoot.get();
    engine::Transform* row1 = mBeadItemObjListAy[1].transRoot.get();
    // The list's geometry is measured from the layout rather than fixed in code. With row 0 at y =
    // 120 and row 1 at y = -10 the gap is 130, positive because rows run downward. If a row or the
    // panel is missing, the value that depends on it keeps what it had.
    if (row0) cBeadTopY = row0->localPosition().y;
    if (row0 && row1) cBeadGapY = row0->localPosition().y - row1->localPosition().y;
    if (engine::Panel* panel = mPanBeadList.get()) cOriClipY = panel->clipOffset().y;
}

void UI_Bag2::OnShow(bool isShow) {
    if (!isShow) return;
    RunSetUpTask();
    // The tutorial is told after the set-up task, because its steps wait for a bag that is already
    // open.
    if (GData::mIsNovice) ReportOpeningToTutorial();
}

void UI_Bag2::RunSetUpTask() {
    // Zeroed up front and set again after the switch, so a task number that matches no case leaves
    // 0 here. While a task's own method is running it also still reads 0.
    mLastSetUpTask = 0;
    switch (mOutTaskIndex) {
        case SetUpTask::BattleSettingBag: Do_BattleSettingBag(); break;
        case SetUpTask::NomalBag: Do_NomalBag(mBagKind); break;
        case SetUpTask::SelectWeaponBag: Do_SelectWeaponBag(); break;
        case SetUpTask::SelectArmorBag: Do_SelectArmorBag(); break;
        case SetUpTask::SelectBattleItemBag: Do_SelectBattleItemBag(); break;
        case SetUpTask::Strengthen_Character1: Do_Strengthen_Character1(); break;
        case SetUpTask::Strengthen_Character2: Do_Strengthen_Character2(); break;
        case SetUpTask::Evolution: Do_Evolution(); break;
        case SetUpTask::SpeedWearBag: Do_SpeedWearBag(); break;
        // This mode opens on the weapon bag whatever mBagKind holds, unlike NomalBag, which uses
        // the kind set beforehand.
        case SetUpTask::NomalBag_WAO: Do_NomalBag_WAO(E_BagKind::EquipmentBag_Atk); break;
        case SetUpTask::SellCharacter: Do_SellCharacter(); break;
        case SetUpTask::SellWAO: Do_SellWAO(); break;
        case SetUpTask::ReStartBag: ReStartBag(); break;
        case SetUpTask::EqSelectWA: Do_EqSelectWA(); break;
        case SetUpTask::WpRecastW: Do_WpRecastW(); break;
        case SetUpTask::SearchTeamSettingBag: Do_SearchTeamSettingBag(); break;
        case SetUpTask::Morale: Do_Morale(); break;
        case SetUpTask::BeadSelect: Do_BeadSelect(); break;
        case SetUpTask::GeneUnlock: Do_GeneUnlock(); break;
        case SetUpTask::PotentialTable: Do_PotentialTable(); break;
        default: return;
    }
    mLastSetUpTask = mOutTaskIndex;
}

void UI_Bag2::ReportOpeningToTutorial() {
    // Stops at the first pair the tutorial accepts, so one opening of the bag answers no more than
    // one waiting step.
    for (const auto& [id, step] : UI_Bag2_cpp::kNoviceOpenings)
        if (UI_NoviceTeaching::CheckNovice(id, step)) return;
}

void UI_Bag2::onDestroy() {
    // The height is saved before the teardown, since it is read from the seat object's transform.
    if (mCheckSavePage) SaveBagState();
    UISingleton<UI_Bag2>::onDestroy();
    mSellPanel.SellObjectA_MoneyS.clear();
    mSellConfirmPanel.SellObjectB_MemberS.clear();
    mSellConfirmPanel.SellObjectB_MoneyS.clear();
    mSpeedWearPanel.SpeedWear_EquipFrame.clear();
    mGrid.mBoxObject.clear();
    mGrid.mBoxUIObejct.clear();
    mList.mCharacterBag.clear();
    mList.mEquipWeaponBag.clear();
    mList.mEquipDefBag.clear();
    mList.mOtherBag.clear();
    // The search team's cards are blanked in place rather than removed, so the number of places
    // stays the same.
    for (TCard& card : mSearchSelectPanel.mSearchTeamMember) card = TCard{};
}

// ---- opening and rebuilding ----

void UI_Bag2::OpenNomalBag(E_BagKind BagKind) {
    // The sort page has to be chosen before OpenBagOnLast_New, which uses it to look up the
    // remembered filter and order. A kind outside these cases keeps the page set earlier.
    mBagState = E_BagState::Normal;
    switch (BagKind) {
        case E_BagKind::CharacterBag: mList.mBagSortPage = ESortPage::Bag_Character_Nomal; break;
        case E_BagKind::EquipmentBag_Atk: mList.mBagSortPage = ESortPage::Bag_Weapon_Nomal; break;
        case E_BagKind::EquipmentBag_Def: mList.mBagSortPage = ESortPage::Bag_Armor_Nomal; break;
        case E_BagKind::OtherItemBag: mList.mBagSortPage = ESortPage::Bag_Other_Nomal; break;
        case E_BagKind::BeadIteamBag: mList.mBagSortPage = ESortPage::Bag_Bead; break;
    }
    OpenBagOnLast_New(BagKind);
}

void UI_Bag2::OpenBagOnLast_New(E_BagKind BagKind) {
    mBagKind = BagKind;
    // The page's own record: a filter change made here is what the page remembers.
    TSortFilterDataSave& remembered = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
    mList.mCardFilter_new = &remembered.FilterData;
    // The filter is shared with the record through the pointer, but the order and its direction
    // are copies: changing them in mList does not change what the page remembers.
    mList.mCardSort = remembered.SortKind;
    mList.mCardSort_HTOL = remembered.SortHTOL;
    // Opens at the height SaveBagState stored for this kind, where OpenBagChooseFilter_New and
    // ReStartBag start from 0.
    Box_SetBrowseHeigh(BagHigh(BagKind));
    mBagKind = BagKind;
    UI_SortKindTextUpdate();
    BagCreate();
}

void UI_Bag2::OpenBagChooseFilter_New(E_BagKind BagKind, ESortPage SortPageKind, const TSortFilterDataSave& data,
                                      bool SetSortKind) {
    (void)SortPageKind;
    mBagKind = BagKind;
    // The caller's filter is copied into the screen and the pointer aimed at that copy. It
    // therefore stays valid after data is gone, and the page's remembered filter is not touched.
    mList.mOwnFilter = data.FilterData;
    mList.mCardFilter_new = &mList.mOwnFilter;
    // When SetSortKind is false, the order and direction already in mList stay in force and just
    // the filter changes.
    if (SetSortKind) {
        mList.mCardSort = data.SortKind;
        mList.mCardSort_HTOL = data.SortHTOL;
    }
    Box_SetBrowseHeigh(0.0f);
    UI_SortKindTextUpdate();
    BagCreate();
}

// Rebuilds with whatever filter and order are already in mList. One of the openers that set
// mCardFilter_new must have run before.
void UI_Bag2::OpenBag(E_BagKind BagKind) {
    mBagKind = BagKind;
    UI_SortKindTextUpdate();
    BagCreate();
}

// The steps build on one another: the filter picks the cards, the sort orders what is left, the
// boxes are then seated, and the card data goes into them last. Filling them earlier would show
// cards from before the new order.
void UI_Bag2::BagCreate() {
    Box_CreatTemplateBox();
    FilterCard_New(*mList.mCardFilter_new);
    CardSort(mList.mCardSort, mList.mCardSort_HTOL);
    Box_SetStartAndEndObject(-1.0f, -1.0f, true);
    for (std::int32_t i = 0; i < 10; ++i) Box_UpdateBoxSeat();
    Box_UpdateDataAllBox();
    UI_MemberCountTextUpdate();
}

void UI_Bag2::ReStartBag() {
    // In sell mode a restart also drops the chosen cards together with their counts. The money is
    // worked out after that, so it reflects the emptied selection.
    if (mBagState == E_BagState::Sell) {
        mSelection.mSelectIndex.clear();
        mSelection.mSelectIndex_Count.clear();
        TransformUtil::SetChildActive(InfoS, false);
        Info_SellObjectA_MoneyUpdate();
    }
    Box_SetBrowseHeigh(0.0f);
    OpenBag(mBagKind);
}

// Stores the seat's current y as the height for this kind: left at y = 240, the same bag opens at
// 240 again through OpenBagOnLast_New. A kind without a seat stores nothing, and a missing seat
// object leaves the old height alone.
void UI_Bag2::SaveBagState() {
    engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get();
    if (!seat) return;
    bool known = false;
    float& remembered = PanelMoveSeat(mBagKind, known);
    if (known) remembered = seat->transform().localPosition().y;
}

void UI_Bag2::CloseBag() {
    // Closing saves the height but does not clear the flag, so onDestroy saves it once more if the
    // flag is still set then.
    if (mCheckSavePage) SaveBagState();
}

// ---- card pictures ----

FrameTask UI_Bag2::Texture2DSet(std::string resName, std::uint16_t charId, engine::Ref<engine::TextureWidget> uiTex,
                                E_BagKind bagKind) {
    // Loads a card's picture, puts it on the widget if that still wants it, and remembers it in
    // the cache of its bag kind. The arguments are taken by value because the task may pause for
    // the load and go on after the caller's own variables are gone.
    auto request = std::make_shared<ResObj>();
    if (engine::AssetRef<> preloaded = RMSPreLoadMgr::GetResObj(resName)) {
        request->loadedObj = preloaded;
    } else {
        // The task pauses only here; a preloaded picture is put on the widget without waiting.
        co_yield RMS::Inst()->LoadEx(resName, request, nullptr, nullptr);
    }
    engine::TextureWidget* widget = uiTex.get();
    // During the load the box may have been scrolled on to another card, or destroyed. If it asked
    // for picture A and now wants B, the late A is dropped, and it is not cached either.
    if (widget && widget->wantedName == resName) {
        const engine::AssetRef<engine::render::Texture2D> texture = request->loadedObj.as<engine::render::Texture2D>();
        widget->mainTexture = texture;
        widget->setAlpha(1.0f);
        std::optional<TextureCache>* cache = nullptr;
        switch (bagKind) {
            case E_BagKind::CharacterBag: cache = &mDic_CharTexture2D_Save; break;
            case E_BagKind::EquipmentBag_Atk: cache = &mDic_WeaponTexture2D_Save; break;
            case E_BagKind::EquipmentBag_Def: cache = &mDic_EquipmentTexture2D_Save; break;
            case E_BagKind::OtherItemBag:
            case E_BagKind::BeadIteamBag: cache = &mDic_ItemTexture2D_Save; break;
        }
        // A load that yielded nothing is not remembered: caching it would blank that picture for the whole run.
        if (cache && texture) {
            // The cache may not exist yet, or not since ResetStatics dropped it. An entry already
            // stored under this id is kept, not replaced.
            if (!cache->has_value()) cache->emplace();
            (*cache)->try_emplace(charId, texture);
        }
    }
    // Reached whether the picture was used or dropped, so the request is let go in both cases.
    request->DelObj();
}

// ---- handlers of the dialogs that come with the modes ----

void UI_Bag2::Info_Details_Close(engine::SceneObject*) {
    if (engine::SceneObject* details = mDetailsPanel.Info_Details.get()) details->setActive(false);
}
void UI_Bag2::CloseTipFrame(engine::SceneObject*) {
    if (engine::SceneObject* tip = Info_TipFrame.get()) tip->setActive(false);
}

// ---- sort and filter ----

TSortFilterDataSave& UI_Bag2::GetNowFilterSortData() {
    // Makes the current page's record the list's filter and order again, in place of a filter of
    // the screen's own in mOwnFilter. The reference returned is the record itself and not a copy.
    TSortFilterDataSave& saved = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
    mList.mCardSort = saved.SortKind;
    mList.mCardSort_HTOL = saved.SortHTOL;
    mList.mCardFilter_new = &saved.FilterData;
    return saved;
}

void UI_Bag2::Info_SortFilter_Open(engine::SceneObject*) {
    // A slot's own choice narrows to what fits the slot: only the order may change there.
    const bool lockFilter = mList.mBagSortPage == ESortPage::Bag_Weapon_Designation ||
                            mList.mBagSortPage == ESortPage::Bag_Armor_Designation ||
                            mList.mBagSortPage == ESortPage::Bag_Other_Designation;
    // The list is pointed at the page's record as soon as the dialog opens, before anything is
    // chosen in it.
    const TSortFilterDataSave& data = GetNowFilterSortData();
    engine::Ref<UI_Bag2> self(this);
    // The rebuild waits for the dialog's callback. That may come after the bag has been closed, so
    // it goes through the Ref and does nothing once the screen is gone.
    UI_FilterSortCommon::Inst()->Value_OpenUI(mList.mBagSortPage, data, lockFilter, [self] {
        if (UI_Bag2* live = self.get()) live->Info_SortFilter_Do();
    });
}

// Nothing is flipped in mList here: the switch is asked for by page, and Info_SortFilter_Do then
// reads the order back from that page's record.
void UI_Bag2::BtnHighLowSortClick(engine::SceneObject*) {
    engine::Ref<UI_Bag2> self(this);
    UI_FilterSortCommon::Inst()->SortUpDownSwitch(mList.mBagSortPage, [self] {
        if (UI_Bag2* live = self.get()) live->Info_SortFilter_Do();
    });
}

void UI_Bag2::Info_SortFilter_Do() {
    // Called for what it sets, not for its result: mList must hold the newly chosen filter and
    // order before anything is rebuilt from it.
    GetNowFilterSortData();
    // In the bead choice the grid has not been built, so this branch refreshes the bead list and
    // returns before the grid steps.
    if (mBagState == E_BagState::BeadSelect) {
        UI_SortKindTextUpdate();
        SetBeadList();
        return;
    }
    // The old height belonged to the old list, so the new one starts from 0. The rest follows
    // BagCreate, but without creating the template boxes or updating the member count.
    Box_SetBrowseHeigh(0.0f);
    UI_SortKindTextUpdate();
    FilterCard_New(*mList.mCardFilter_new);
    CardSort(mList.mCardSort, mList.mCardSort_HTOL);
    Box_SetStartAndEndObject(-1.0f, -1.0f, false);
    for (std::int32_t i = 0; i < 10; ++i) Box_UpdateBoxSeat();
    Box_UpdateDataAllBox();
}

// The bead choice shows the bead list instead of the grid; the grid is not built.
void UI_Bag2::OpenBagBeadSelectFilter(E_BagKind bagKind, const TSortFilterDataSave& data) {
    // The filter is copied as in OpenBagChooseFilter_New, but here the order is taken from data in
    // every case. mBagState is not set here: it has to be BeadSelect already, or a later sort or
    // filter change would rebuild the grid instead of the bead list.
    mBagKind = bagKind;
    mList.mOwnFilter = data.FilterData;
    mList.mCardFilter_new = &mList.mOwnFilter;
    mList.mCardSort = data.SortKind;
    mList.mCardSort_HTOL = data.SortHTOL;
    UI_MemberCountTextUpdate();
    UI_SortKindTextUpdate();
    SetBeadList();
}

// Lists the handlers that AddBtnEvent reaches by name. Another method bound that way has to be
// added here too, while those passed to BindClick as member pointers need no entry.
ENGINE_METHODS(UI_Bag2, BtnHighLowSortClick, ClickSearchSelectOK)
