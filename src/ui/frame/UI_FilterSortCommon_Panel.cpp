/*
 * Turns a page kind into a set of tabs, filter buttons and sort buttons, and edits one private
 * sort and filter record through them. Value_OpenUI fills that record and shows the pop-up; OnShow
 * then has Prepare_SortSet build the pages, mark the stored choices and lay out the sort buttons.
 * Three lists run in parallel by page number: mUI_PagePanelS, mButtonTouchS_Filter and the
 * record's FilterData, so pages must be added to the first two together and in a fixed order.
 * Object names carry the data: a tab's name is its page number, a button's name its filter key or
 * sort kind. Confirm writes the record to the store and calls the list back; cancelling just
 * destroys the pop-up.
 */
#include "ui/frame/UI_FilterSortCommon.h"

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "app/TransformUtil.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/EventListener.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/SortTexts.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using FsLists = std::vector<std::vector<std::uint16_t>>;

// The kind that a reset goes to and that replaces a stored kind without a button.
constexpr std::uint8_t kFsDefaultSort = 1;
// This matches the layout measured in OnLoadComplete, where kind 5 opens the second row.
constexpr int kFsSortColumns = 4;

// Kinds a to b, both included.
std::vector<std::uint8_t> fsKinds(std::uint8_t a, std::uint8_t b) {
    std::vector<std::uint8_t> out;
    // The counter is an int, so the loop would end even for b = 255, where an 8-bit counter would
    // wrap to 0 and go on.
    for (int k = a; k <= b; ++k) out.push_back(static_cast<std::uint8_t>(k));
    return out;
}

std::vector<std::uint8_t> fsJoin(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    // The first list comes by value and is extended in place: fsJoin({3}, fsKinds(5, 14)) gives 3
    // and 5 to 14, which leaves 1, 2 and 4 on offer.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

engine::SceneObject* fsDirectChild(engine::SceneObject* root, std::string_view name) {
    // A null root gives null, so lookups can be chained without a check between them.
    if (!root) return nullptr;
    for (engine::SceneObject* child : TransformUtil::GetAllChild(root, false))
        if (child->name() == name) return child;
    return nullptr;
}

// A null object gives an empty name, which never equals a page number in PageTabChange.
std::string fsName(const engine::SceneObject* obj) { return obj ? obj->name() : std::string(); }

}  // namespace

// ---- the value records ----

void UI_FilterSortCommon::mUI_TextButton::SetOjbect(engine::SceneObject* root) {
    rootObject = root;
    contentLab = FindUnder<engine::Label>(root, "pageText");
    chooseSprite = SceneObjectUtil::FindChildSceneObjectByName(root, "ChooseSprite");
}

void UI_FilterSortCommon::mUI_PagePanel::SetObject(engine::SceneObject* root) {
    rootObject = root;
    pageName = FindUnder<engine::Label>(root, "pageText");
    pagePanelSprite = FindUnder<engine::Sprite>(root, "P1");
}

void UI_FilterSortCommon::mUI_SortButton::SetObject(engine::SceneObject* root) {
    // With no root the record stays empty; the users of rootTrans and mColl check them before use.
    if (!root) return;
    rootObject = root;
    rootTrans = &root->transform();
    sortLab = FindUnder<engine::Label>(root, "Label");
    chooseSprite = FindUnder<engine::Sprite>(root, "Background");
    BackSprite = SceneObjectUtil::FindChildSceneObjectByName(root, "BackSprite");
    mColl = root->getComponent<engine::BoxCollider>();
    // Label and background are made white here and not changed on a choice; the chosen kind is
    // shown by BackSprite, which Sort_ButtonChooseChange switches.
    if (engine::Label* l = sortLab.get()) l->setColor(engine::Color::white);
    if (engine::Sprite* s = chooseSprite.get()) s->setColor(engine::Color::white);
    if (engine::BoxCollider* c = mColl.get()) c->setEnabled(true);
}

// ---- what each page kind offers ----

std::vector<std::uint8_t> UI_FilterSortCommon::Prepare_SortLockButtonSet(ESortPage pageKind) {
    // The lists name what is withheld, not what is offered. Bag_Weapon_Nomal withholds 5 to 8 and
    // 10 to 14, so 1, 2, 3, 4 and 9 remain. Kind 1, the default, is withheld for Test alone. A new
    // page kind without a case here would offer every sort button.
    switch (pageKind) {
        case ESortPage::Test: return {1, 2, 3, 4, 6};
        case ESortPage::Bag_Character_Nomal:
        case ESortPage::Bag_Character_Strengthen1:
        case ESortPage::Bag_Character_Strengthen2:
        case ESortPage::Bag_Character_Evolution:
        case ESortPage::Bag_Character_Designation:
        case ESortPage::Bag_Character_Infirmary:
        case ESortPage::Store_Shop:
        case ESortPage::Store_Prestige: return {6, 9, 10, 11, 12};
        case ESortPage::Bag_Weapon_Nomal:
        case ESortPage::Bag_Weapon_Designation:
        case ESortPage::Bag_Weapon_Designation_Filter:
        case ESortPage::Bag_Weapon_Enhance: return fsJoin({5, 6, 7, 8}, fsKinds(10, 14));
        case ESortPage::Bag_Armor_Nomal:
        case ESortPage::Bag_Armor_Designation:
        case ESortPage::Bag_Armor_Designation_Filter:
        case ESortPage::Bag_Armor_SpeedWear:
        case ESortPage::Bag_Armor_Enhance: return fsJoin({4, 6, 7, 8}, fsKinds(10, 14));
        case ESortPage::Bag_Other_Nomal:
        case ESortPage::Bag_Other_Designation:
        case ESortPage::Bag_Other_Designation_Filter:
        case ESortPage::Bag_Bead: return fsKinds(4, 14);
        case ESortPage::Bag_Weapon_Maker: return fsJoin({3}, fsKinds(5, 14));
        case ESortPage::Bag_Armor_Maker: return fsJoin({3, 4}, fsKinds(6, 14));
        case ESortPage::Bag_Other_Maker:
        case ESortPage::Rob_Weapon:
        case ESortPage::Rob_Armor:
        case ESortPage::Rob_Other:
        case ESortPage::Store_Exchange: return fsKinds(3, 14);
        case ESortPage::Friend: return {3, 6, 9, 10};
        case ESortPage::Character_Collect: return fsKinds(2, 14);
        case ESortPage::Bag_Character_GeneUnlock:
        case ESortPage::Bag_Character_PotentialTable: return {2, 6, 9, 10, 11, 12};
    }
    return {};
}

bool UI_FilterSortCommon::IsCollectVariant(ESortPage pageKind) {
    // These kinds use the character page without its rarity part; SetPagePanel and
    // Template_GetParameterByPanel do the hiding.
    return pageKind == ESortPage::Character_Collect || pageKind == ESortPage::Bag_Character_GeneUnlock ||
           pageKind == ESortPage::Bag_Character_PotentialTable;
}

std::vector<UI_FilterSortCommon::TFilterPageOffer> UI_FilterSortCommon::FilterPagesOf(ESortPage pageKind,
                                                                                      bool& generated) {
    // The flag is written on every call, so the caller's earlier value does not matter. The three
    // kinds named here get four pages: the layout page as page 0 and the generated ones as 1 to 3.
    generated = pageKind == ESortPage::Test || pageKind == ESortPage::Bag_Character_Nomal ||
                pageKind == ESortPage::Character_Collect;
    // Stored filter lists are matched to pages by position, so changing the order of the pages
    // would apply a saved list to the wrong page.
    switch (pageKind) {
        case ESortPage::Test:
        case ESortPage::Bag_Character_Nomal:
        case ESortPage::Bag_Character_Strengthen1:
        case ESortPage::Bag_Character_Strengthen2:
        case ESortPage::Bag_Character_Evolution:
        case ESortPage::Bag_Character_Designation:
        case ESortPage::Bag_Character_Infirmary:
        case ESortPage::Friend:
        case ESortPage::Bag_Character_GeneUnlock:
        case ESortPage::Bag_Character_PotentialTable: return {{"CharFilter", SortTexts::FilterCharTitle}};
        case ESortPage::Character_Collect: return {{"CharFilter", BagTexts::BagKind1}};
        case ESortPage::Bag_Weapon_Nomal:
        case ESortPage::Bag_Weapon_Designation:
        case ESortPage::Bag_Weapon_Designation_Filter:
        case ESortPage::Bag_Weapon_Enhance:
        case ESortPage::Rob_Weapon: return {{"WeaponFilter", BagTexts::BagKind2}};
        case ESortPage::Bag_Armor_Nomal:
        case ESortPage::Bag_Armor_Designation:
        case ESortPage::Bag_Armor_Designation_Filter:
        case ESortPage::Bag_Armor_SpeedWear:
        case ESortPage::Bag_Armor_Enhance:
        case ESortPage::Rob_Armor: return {{"ArmorFilter", BagTexts::BagKind3}};
        case ESortPage::Bag_Other_Nomal:
        case ESortPage::Bag_Other_Designation:
        case ESortPage::Bag_Other_Designation_Filter:
        case ESortPage::Rob_Other: return {{"ItemFilter", SortTexts::FilterItemTitle}};
        case ESortPage::Bag_Weapon_Maker: return {{"LabWeaponFilter", BagTexts::BagKind2}};
        case ESortPage::Bag_Armor_Maker: return {{"LabArmorFilter", BagTexts::BagKind3}};
        case ESortPage::Bag_Other_Maker: return {{"LabItemFilter", SortTexts::FilterItemTitle}};
        // The true marks a title that Prepare_SortSet reads with GetUIStr; the other titles go
        // through GetCommStr.
        case ESortPage::Bag_Bead: return {{"BeadFilter", SortTexts::FilterBeadTitle, true}};
        // With no page on offer the pop-up has no tabs and serves for sorting only.
        case ESortPage::Store_Shop:
        case ESortPage::Store_Prestige:
        case ESortPage::Store_Exchange: return {};
    }
    return {};
}

// ---- opening ----

void UI_FilterSortCommon::Value_OpenUI(ESortPage pageKind, const TSortFilterDataSave& data, bool lockFilter,
                                       std::function<void()> backFunc) {
    // A private copy: neither the caller's record nor the store changes before the player confirms.
    mNowSaveData = data.copy();
    // The lock is checked in OnClick_FilterButton and in the reset. Tabs and sort buttons still
    // work under it.
    mNowFilterLock = lockFilter;
    mNowPageKind = pageKind;
    mBackFunc = std::move(backFunc);
    // Showing comes last because OnShow works from the page kind and the record set above.
    Show(true);
}

void UI_FilterSortCommon::OnLoadComplete() {
    mTarget_PagePanelSeat = FindInLayout("PagePanelS");
    mTarget_PageSeat = FindInLayout("TopPageS");
    mTarget_SortSeat = FindInLayout("SortButtonSeat");
    mImgSortBg = FindInLayout<engine::Sprite>("Sort/window_bak1");
    Template_PageClone = FindInLayout("Templates/TopPage");
    Template_TextButton = FindInLayout("Templates/TextButton");
    Template_PagePanel = FindInLayout("Templates/PagePanel");
    mButton_Clear = FindInLayout("OtherButton/BAll");
    mButton_Ok = FindInLayout("OtherButton/BOk");
    mButton_No = FindInLayout("OtherButton/BCancel");
    // Handlers are passed by name here, so a renamed handler must be changed in this call and in
    // the ENGINE_METHODS list at the end as well.
    AddBtnEvent(mButton_Clear.get(), "OnClick_AllChooseButton", 0);
    AddBtnEvent(mButton_Ok.get(), "OnClick_OKButton", 0);
    AddBtnEvent(mButton_No.get(), "OnClick_CloseButton", 0);

    for (engine::SceneObject* child : TransformUtil::GetAllChild(mTarget_SortSeat, false)) {
        // The sort kind is read from the object's name, so renaming a button in the layout changes
        // what it sorts by.
        const auto number = static_cast<std::uint8_t>(StringUtil::ToInt(child->name()));
        // Of two children with the same number the first is kept; the second gets neither a record
        // nor a click handler.
        if (mButtonTouchS_Sort.contains(number)) continue;
        mUI_SortButton button;
        button.SetObject(child);
        mButtonTouchS_Sort.emplace(number, std::move(button));
        AddBtnEvent(child, "OnClick_SortButton", 0);
    }
    auto posOf = [this](std::uint8_t kind) -> engine::Vec3 {
        const auto it = mButtonTouchS_Sort.find(kind);
        // A missing button counts as standing at the origin, so the measuring below still gets a
        // value.
        if (it == mButtonTouchS_Sort.end() || !it->second.rootTrans) return {};
        return it->second.rootTrans->localPosition();
    };
    // The grid is measured from the layout: kind 1 gives the start, kind 2 the step to the right
    // and kind 5 the step to the next row. It must be read here, before Sort_SetData moves the
    // buttons.
    cSortStartPos = posOf(1);
    cSortXGap = posOf(2).x - cSortStartPos.x;
    cSortYGap = posOf(5).y - cSortStartPos.y;

    engine::SceneObject* seat = mTarget_PagePanelSeat.get();
    mCharFilterPage = fsDirectChild(seat, "CharFilter");
    mWeaponFilterPage = fsDirectChild(seat, "WeaponFilter");
    mArmorFilterPage = fsDirectChild(seat, "ArmorFilter");
    mItemFilterPage = fsDirectChild(seat, "ItemFilter");
    mWeaponFilterPage_Maker = fsDirectChild(seat, "LabWeaponFilter");
    mArmorFilterPage_Maker = fsDirectChild(seat, "LabArmorFilter");
    mItemFilterPage_Maker = fsDirectChild(seat, "LabItemFilter");
    mBeadFilterPage = fsDirectChild(seat, "BeadFilter");
}

void UI_FilterSortCommon::OnShow(bool isShow) {
    if (isShow) Prepare_SortSet(mNowPageKind);
}

void UI_FilterSortCommon::Prepare_SortSet(ESortPage pageKind) {
    bool generated = false;
    const bool collect = IsCollectVariant(pageKind);
    // The layout pages go first, so they take the lowest page numbers and the generated ones
    // follow.
    for (const TFilterPageOffer& offer : FilterPagesOf(pageKind, generated)) {
        const std::u16string title =
            offer.uiText ? GFunction::GetUIStr(offer.titleId) : GFunction::GetCommStr(offer.titleId);
        SetPagePanel(title, fsDirectChild(mTarget_PagePanelSeat.get(), offer.layoutPage), collect);
    }
    if (generated) {
        std::vector<std::u16string> captions;
        // The captions are made in the order of mBirthPlaceList, because the button at place i
        // takes its key from place i of that list.
        for (const std::uint16_t id : GData::mBirthPlaceList) captions.push_back(GFunction::GetCityNameStr(id));
        engine::SceneObject* birth =
            Template_CreatTextButtonPanel(captions, ESortKind_UI::Filter_ThreeInOne, &GData::mBirthPlaceList);
        // Illustrators and voices have no list of ids, so their keys are positions in GData's
        // lists: the third name has key 2. A saved key thus depends on the order of those lists.
        engine::SceneObject* illustrators =
            Template_CreatTextButtonPanel(GData::mIllustratorList, ESortKind_UI::Filter_One, nullptr);
        engine::SceneObject* voices =
            Template_CreatTextButtonPanel(GData::mVocalList, ESortKind_UI::Filter_One, nullptr);
        SetPagePanel(GFunction::GetCommStr(CharacterTexts::Birthplace), birth, false);
        SetPagePanel(GFunction::GetCommStr(CharacterTexts::Illustrator), illustrators, false);
        SetPagePanel(GFunction::GetCommStr(CharacterTexts::Voice), voices, false);
    }
    // Page 0 is the current number already; the tab is chosen anyway so that its page shows.
    if (!mUI_PagePanelS.empty()) SelectPageTab(mUI_PagePanelS[0].rootObject.get(), true);
    // The marks can be set only now, when the button maps of all pages exist. The record's own
    // list is passed, so missing pages are added to it.
    Filter_SetData(mNowSaveData.FilterData);
    Sort_SetData(mNowSaveData.SortKind);
}

void UI_FilterSortCommon::SetPagePanel(const std::u16string& pageName, engine::SceneObject* panelObject,
                                       bool isCollectChar) {
    const std::size_t n = mUI_PagePanelS.size();
    // The heading goes here and the buttons with keys 11 to 19 go in the call below; both are
    // needed to remove the rarity part.
    if (isCollectChar)
        if (engine::SceneObject* rare = fsDirectChild(panelObject, "Rare")) rare->setActive(false);
    // This adds the page's button map and the end of the method adds its tab. One of each per call
    // keeps both lists at the same page number.
    Template_GetParameterByPanel(panelObject, isCollectChar);

    mUI_PagePanel tab;
    engine::SceneObject* templ = Template_PageClone.get();
    // Without a tab template the page is still recorded, with an empty tab, so the numbers of the
    // pages after it do not shift.
    engine::SceneObject* copy = templ ? engine::scene::instantiate(*templ, mTarget_PageSeat.get()) : nullptr;
    if (copy) {
        // Tabs stand in a row 160 units apart: the third one, n = 2, is at x = 320.
        copy->transform().setLocalPosition({static_cast<float>(n) * PAGE_LENGH, 0.0f, 0.0f});
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // SelectPageTab reads the page number back from this name, and PageTabChange compares
        // against it.
        copy->setName(std::to_string(n));
        copy->setActive(true);
        tab.SetObject(copy);
        if (engine::Label* l = tab.pageName.get()) l->setText(pageName);
        AddBtnEvent(copy, "OnClick_PageTab", 0);
    }
    tab.pagePanelObject = panelObject;
    mUI_PagePanelS.push_back(std::move(tab));
}

void UI_FilterSortCommon::Template_GetParameterByPanel(engine::SceneObject* panelObject, bool isCollectChar) {
    // The map is added before any button is looked at, so a page without buttons still takes its
    // place. The reference stays valid because nothing else is added to the outer list in this
    // method.
    engine::OrderedMap<std::uint16_t, mUI_TextButton>& page = mButtonTouchS_Filter.emplace_back();
    engine::SceneObject* seat = fsDirectChild(panelObject, "ButtonSeat");
    const engine::Ref<UI_FilterSortCommon> self(this);
    for (engine::SceneObject* child : TransformUtil::GetAllChild(seat, false)) {
        const std::uint16_t key = StringUtil::ToUshort(child->name());
        // The collection has no rarity filter.
        if (isCollectChar && key >= 11 && key <= 19) {
            // A skipped button is not put in the map either, so a stored key from 11 to 19 marks
            // nothing on this page.
            child->setActive(false);
            continue;
        }
        mUI_TextButton button;
        button.SetOjbect(child);
        // When two children share a key, the later one takes the entry and is the one that shows
        // the mark.
        page.insert_or_assign(key, std::move(button));
        AddBtnEvent(child, "OnClick_FilterButton", 0);
        engine::EventListener& listener = engine::EventListener::get(*child);
        // Drags and presses that start on a button are handed on to the page's scroll view, so the
        // list can be scrolled from on top of its buttons.
        listener.onDrag = [self](engine::SceneObject* obj, engine::Vec2 d) {
            if (UI_FilterSortCommon* p = self.get()) p->OnDrag_FilterButton(obj, d);
        };
        listener.onPress = [self](engine::SceneObject* obj, bool pressed) {
            if (UI_FilterSortCommon* p = self.get()) p->OnPress_FilterButton(obj, pressed);
        };
    }
}

engine::SceneObject* UI_FilterSortCommon::Template_CreatTextButtonPanel(const std::vector<std::u16string>& buttonString,
                                                                        ESortKind_UI sortKind,
                                                                        const std::vector<std::uint16_t>* buttonNum) {
    (void)sortKind;  // both layouts place their buttons alike
    engine::SceneObject* templ = Template_PagePanel.get();
    engine::SceneObject* page = templ ? engine::scene::instantiate(*templ, mTarget_PagePanelSeat.get()) : nullptr;
    // A null result is still passed to SetPagePanel, which records the tab with no page behind it.
    if (!page) return nullptr;
    engine::SceneObject* seat = fsDirectChild(page, "ButtonSeat");
    engine::SceneObject* buttonTempl = Template_TextButton.get();
    // If the seat or the button template is missing, the page is made without buttons.
    for (std::size_t i = 0; i < buttonString.size() && seat && buttonTempl; ++i) {
        engine::SceneObject* button = engine::scene::instantiate(*buttonTempl, seat);
        // The id is used where the list has one, otherwise the position. The name set from it is
        // what Template_GetParameterByPanel later turns into the filter key.
        const std::size_t key = buttonNum && i < buttonNum->size() ? (*buttonNum)[i] : i;
        button->setName(std::to_string(key));
        button->setActive(true);
        if (engine::Label* l = FindUnder<engine::Label>(button, "pageText")) l->setText(buttonString[i]);
        button->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // Two columns at x = -155 and 140, with rows going down by 80 from y = 150. For i = 3 the
        // column is 1 and the row is 1, so the button stands at (140, 70).
        button->transform().setLocalPosition(
            {static_cast<float>(i % 2) * 295.0f - 155.0f, 150.0f - static_cast<float>(i / 2) * 80.0f, 0.0f});
    }
    page->transform().setLocalPosition(cPanPos);
    page->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    page->setName("Generated_" + std::to_string(mUI_PagePanelS.size()));
    // The page stays hidden until PageTabChange selects it, so the generated pages do not lie over
    // page 0.
    page->setActive(false);
    return page;
}

// ---- tabs ----

void UI_FilterSortCommon::OnClick_PageTab(engine::SceneObject* tab) { SelectPageTab(tab, false); }

void UI_FilterSortCommon::SelectPageTab(engine::SceneObject* tab, bool force) {
    const std::int32_t n = StringUtil::ToInt(fsName(tab));
    // A tap on the tab already open changes nothing. The opening forces the change, because
    // mNowFilterNum starts at 0 and page 0 would otherwise count as shown.
    if (force || n != mNowFilterNum) PageTabChange(n);
}

void UI_FilterSortCommon::PageTabChange(std::int32_t pageNum) {
    const std::string wanted = std::to_string(pageNum);
    // The loop visits every tab, so the old page is hidden and the new one shown in the same pass.
    // If no name matches, all pages are hidden and mNowFilterNum keeps its value.
    for (std::size_t i = 0; i < mUI_PagePanelS.size(); ++i) {
        const mUI_PagePanel& tab = mUI_PagePanelS[i];
        const bool active = fsName(tab.rootObject.get()) == wanted;
        SceneObjectUtil::SetGobjActive(tab.pagePanelObject, active);
        SelTab(tab.pagePanelSprite.get(), tab.pageName.get(), active);
        if (active) mNowFilterNum = static_cast<std::uint8_t>(i);
    }
    // Looked up again after each change, since drags and presses must go to the view of the page
    // now open.
    mNowFilterScrollView = FindFilterScrollView();
}

engine::ScrollView* UI_FilterSortCommon::FindFilterScrollView() const {
    // This is the case for page kinds without filter pages, and it also guards the index used
    // below.
    if (mNowFilterNum >= mUI_PagePanelS.size()) return nullptr;
    engine::SceneObject* touch = fsDirectChild(mUI_PagePanelS[mNowFilterNum].pagePanelObject.get(), "Touch");
    engine::DragScrollView* drag = touch ? touch->getComponent<engine::DragScrollView>() : nullptr;
    if (!drag) return nullptr;
    if (engine::ScrollView* view = drag->scrollView.get()) return view;
    // Not started yet (its page was hidden until now): the scroll view it will find is the nearest one above.
    for (engine::Transform* t = touch->transform().parent(); t; t = t->parent())
        if (engine::ScrollView* view = t->object().getComponent<engine::ScrollView>()) return view;
    return nullptr;
}

// ---- filter buttons ----

void UI_FilterSortCommon::OnClick_FilterButton(engine::SceneObject* button) {
    if (mNowFilterLock || !button || mNowFilterNum >= mButtonTouchS_Filter.size()) return;
    // The record may hold fewer lists than there are pages. The resize has to come before the
    // reference below is taken, because growing the outer list can move its elements.
    if (mNowFilterNum >= mNowSaveData.FilterData.size()) mNowSaveData.FilterData.resize(mNowFilterNum + 1u);
    const std::uint16_t key = StringUtil::ToUshort(button->name());
    std::vector<std::uint16_t>& list = mNowSaveData.FilterData[mNowFilterNum];
    const auto& page = mButtonTouchS_Filter[mNowFilterNum];
    const auto found = page.find(key);
    const auto at = std::find(list.begin(), list.end(), key);
    // The list keeps the order of the taps.
    if (at == list.end()) {
        list.push_back(key);
        if (found != page.end()) FilterButtonChooseSet(found->second, true);
    } else {
        // A second tap on a key takes it out, and tapping it once more puts it at the end: 3, 5, 8
        // becomes 3, 8 and then 3, 8, 5.
        list.erase(at);
        if (found != page.end()) FilterButtonChooseSet(found->second, false);
    }
}

void UI_FilterSortCommon::OnDrag_FilterButton(engine::SceneObject*, engine::Vec2 delta) {
    if (engine::ScrollView* view = mNowFilterScrollView.get()) view->drag(delta);
}

void UI_FilterSortCommon::OnPress_FilterButton(engine::SceneObject*, bool pressed) {
    engine::ScrollView* view = mNowFilterScrollView.get();
    // A press is passed on only while the view is enabled and its object is active in the scene.
    if (view && view->enabled() && view->object().activeInHierarchy()) view->press(pressed);
}

void UI_FilterSortCommon::FilterButtonChooseSet(const mUI_TextButton& button, bool chosen) {
    SceneObjectUtil::SetGobjActive(button.chooseSprite, chosen);
}

void UI_FilterSortCommon::Filter_SetData(FsLists& lists) {
    for (std::size_t i = 0; i < mButtonTouchS_Filter.size(); ++i) {
        // All marks are cleared first, so the outcome depends on the lists alone and not on what
        // was marked before.
        for (const auto& [key, button] : mButtonTouchS_Filter[i]) FilterButtonChooseSet(button, false);
        if (i < lists.size()) {
            // Keys no button carries stay in the list, unmarked.
            for (const std::uint16_t key : lists[i]) {
                const auto found = mButtonTouchS_Filter[i].find(key);
                if (found != mButtonTouchS_Filter[i].end()) FilterButtonChooseSet(found->second, true);
            }
        } else {
            // One empty list is added for each page the record lacks: with one stored list and
            // four pages, i = 1, 2 and 3 each add one. Lists beyond the last page are left as they
            // are.
            lists.emplace_back();
        }
    }
}

// ---- sort buttons ----

void UI_FilterSortCommon::Sort_SetData(std::uint8_t kind) {
    // The result is kept in the member because Sort_ButtonChoose checks later taps and resets
    // against it.
    lockSortButton = Prepare_SortLockButtonSet(mNowPageKind);
    // Counts the offered buttons alone, so they close up with no gap where a withheld one would
    // stand.
    int n = 0;
    for (const auto& [number, button] : mButtonTouchS_Sort) {
        if (std::find(lockSortButton.begin(), lockSortButton.end(), number) != lockSortButton.end()) {
            // A withheld button is moved far to the right rather than switched off; its object
            // stays active.
            Sort_ButtonColorSet(button, cSortBtnHidePos);
            continue;
        }
        // The button with n = 5 goes to column 5 % 4 = 1 and row 5 / 4 = 1, the second place in
        // the second row.
        Sort_ButtonColorSet(button,
                            {cSortStartPos.x + cSortXGap * static_cast<float>(n % kFsSortColumns),
                             cSortStartPos.y + cSortYGap * static_cast<float>(n / kFsSortColumns), cSortStartPos.z});
        ++n;
    }
    for (const auto& [number, button] : mButtonTouchS_Sort) Sort_ButtonChooseChange(number, false);
    // The background grows with the rows: five offered buttons give 5 / 4 + 1 = 2 rows. The
    // absolute value is taken because the row step is negative when rows run downwards.
    if (engine::Sprite* bg = mImgSortBg.get())
        bg->setHeight(
            static_cast<int>(cSortStartPos.y + std::abs(cSortYGap) * static_cast<float>(n / kFsSortColumns + 1)));
    // A stored kind without a button becomes the default; one whose button is not offered keeps it.
    if (!mButtonTouchS_Sort.contains(kind)) {
        mNowSaveData.SortKind = kFsDefaultSort;
        kind = kFsDefaultSort;
    }
    // For a stored kind that is not on offer, the mark is set on a button standing at the hiding
    // place, so none of the visible buttons looks chosen.
    Sort_ButtonChooseChange(kind, true);
}

void UI_FilterSortCommon::Sort_ButtonColorSet(const mUI_SortButton& button, const engine::Vec3& pos) {
    if (engine::Transform* t = button.rootTrans.get()) t->setLocalPosition(pos);
}

void UI_FilterSortCommon::Sort_ButtonChooseChange(std::uint8_t kind, bool chosen) {
    const auto it = mButtonTouchS_Sort.find(kind);
    if (it != mButtonTouchS_Sort.end()) SceneObjectUtil::SetGobjActive(it->second.BackSprite, chosen);
}

void UI_FilterSortCommon::OnClick_SortButton(engine::SceneObject* button) {
    const auto kind = static_cast<std::uint8_t>(StringUtil::ToInt(fsName(button)));
    if (kind != mNowSaveData.SortKind) Sort_ButtonChoose(kind);
}

void UI_FilterSortCommon::Sort_ButtonChoose(std::uint8_t kind) {
    // Returning before anything is touched keeps the old kind and its mark; the reset relies on
    // this.
    if (std::find(lockSortButton.begin(), lockSortButton.end(), kind) != lockSortButton.end()) return;
    // The old mark must go before SortKind is overwritten, as that field is the record of which
    // button carries it.
    Sort_ButtonChooseChange(mNowSaveData.SortKind, false);
    mNowSaveData.SortKind = kind;
    Sort_ButtonChooseChange(kind, true);
}

// ---- reset, confirm, cancel ----

void UI_FilterSortCommon::OnClick_AllChooseButton(engine::SceneObject*) {
    // The whole record is replaced below, so the filter lists and the sort kind are saved first:
    // the lists are put back under a lock, the kind so that its mark can be moved.
    const FsLists kept = mNowSaveData.FilterData;
    const std::uint8_t previousKind = mNowSaveData.SortKind;
    // Under a lock the marks stay, to match the lists that are put back afterwards.
    if (!mNowFilterLock)
        for (const auto& page : mButtonTouchS_Filter)
            for (const auto& [key, button] : page) FilterButtonChooseSet(button, false);
    mNowSaveData = TSortFilterDataSave::FromFilterNum(static_cast<std::uint8_t>(mUI_PagePanelS.size()));
    if (mNowFilterLock) mNowSaveData.FilterData = kept;
    // The highlight is moved from the previous kind; where Default is not offered the previous kind stays.
    mNowSaveData.SortKind = previousKind;
    if (previousKind != kFsDefaultSort) Sort_ButtonChoose(kFsDefaultSort);
}

void UI_FilterSortCommon::Confirm() {
    // The store is written first, so a list that reads its choice in the callback gets the new
    // one.
    SetSortData(mNowPageKind, mNowSaveData);
    // The call runs on a local copy, so the function being run stays alive even if the callback
    // replaces mBackFunc or has the pop-up destroyed.
    const std::function<void()> back = mBackFunc;
    if (back) back();
    // Closing is the last step; no member is used after it.
    CloseAndDestroy();
}

void UI_FilterSortCommon::OnClick_OKButton(engine::SceneObject*) { Confirm(); }

// The edited copy goes with the pop-up: the store is not written and mBackFunc is not called.
void UI_FilterSortCommon::OnClick_CloseButton(engine::SceneObject*) { CloseAndDestroy(); }

void UI_FilterSortCommon::SortUpDownSwitch(ESortPage pageKind, std::function<void()> backFunc) {
    // The result is a reference, so the record is copied before it is changed, and the flip below
    // reads the old direction from it before Confirm writes the store.
    const TSortFilterDataSave& stored = GetSortData(pageKind, TSortFilterDataSave{0, false, {}});
    mNowSaveData = stored;
    mNowPageKind = pageKind;
    mBackFunc = std::move(backFunc);
    mNowSaveData.SortHTOL = !stored.SortHTOL;
    // The same path as the OK button: the flipped record is stored, the list is called back and
    // the component is destroyed, though no page was built.
    Confirm();
}

void UI_FilterSortCommon::onDestroy() {
    UISingleton<UI_FilterSortCommon>::onDestroy();
    // The records refer to scene objects of this pop-up, so tabs, filter buttons and sort buttons
    // are dropped together when it goes.
    StringUtil::ClearEX(mUI_PagePanelS);
    mButtonTouchS_Filter.clear();
    StringUtil::ClearEX(mButtonTouchS_Sort);
}

// The click handlers given to AddBtnEvent as text are listed here. Drag and press are missing from
// the list because they are bound through lambdas.
ENGINE_METHODS(UI_FilterSortCommon, OnClick_FilterButton, OnClick_PageTab, OnClick_SortButton, OnClick_AllChooseButton,
               OnClick_OKButton, OnClick_CloseButton)
