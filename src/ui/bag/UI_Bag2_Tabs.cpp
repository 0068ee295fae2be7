// The tabs over the grid and the header: the sort text, the direction arrow and the bag's count against its
// capacity, which doubles as the enlargement button.

#include "app/SceneObjectUtil.h"
#include "app/TransformUtil.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/SortTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_Store.h"

#include <string>

namespace UI_Bag2_Tabs_cpp {

// Searches depth first, the object itself before its children, and returns the first match in
// child order. With several labels below one tab the earliest in the tree wins; a null root simply
// gives null.
template <class C>
C* FirstInTree(engine::SceneObject* root) {
    if (!root) return nullptr;
    if (C* own = root->getComponent<C>()) return own;
    for (engine::SceneObject* child : root->children())
        if (C* found = FirstInTree<C>(child)) return found;
    return nullptr;
}

// The bag's count against its capacity; empty for the bags without one.
std::u16string CountText(E_BagKind kind) {
    // Count and capacity are joined without clamping: 37 entries with room for 100 read "37/100",
    // and 120 entries would read "120/100".
    auto text = [](std::size_t n, std::int32_t max) {
        return engine::text::toUtf16(std::to_string(n) + "/" + std::to_string(max));
    };
    switch (kind) {
        case E_BagKind::CharacterBag: return text(GData::PlayerCharacterBag.size(), GData::PlayerCharacterBagCountMax);
        case E_BagKind::EquipmentBag_Atk: return text(GData::PlayerWeaponBag.size(), GData::PlayerWeaponBagCountMax);
        case E_BagKind::EquipmentBag_Def:
            return text(GData::PlayerEquipmentBag.size(), GData::PlayerEquipmentBagCountMax);
        default: return u"";
    }
}

}  // namespace UI_Bag2_Tabs_cpp

// Shows the tabs named by ids, packed without gaps and in the order given. For {2, 0, 3}, P2 gets
// PagePos[0] and P3 gets PagePos[1]: a zero or an id without a tab uses up no position. Once the
// positions run out, the remaining tabs are not activated.
void UI_Bag2::TopPageS_OpenMultipleNoChoose(const std::vector<std::uint8_t>& ids) {
    TransformUtil::SetChildActive(mTabs.TopPageS, false);
    engine::Transform* tabs = mTabs.TopPageS ? &mTabs.TopPageS->transform() : nullptr;
    std::size_t slot = 0;
    for (const std::uint8_t id : ids) {
        if (id == 0) continue;
        engine::Transform* tab = tabs ? tabs->find("P" + std::to_string(id)) : nullptr;
        if (!tab || slot >= mTabs.PagePos.size()) continue;
        tab->object().setActive(true);
        // slot advances only for a tab that was really placed, which is what keeps the row free of
        // gaps.
        tab->setLocalPosition(mTabs.PagePos[slot++]);
    }
}

// Opens the tabs and chooses the one of the first id. Choosing does more than highlight:
// TopPages_Choose acts on mBagState and may switch and reopen the bag, so the state has to be set
// before this call. An empty list leaves no tab chosen and the bag as it is.
void UI_Bag2::TopPageS_OpenMultiple(const std::vector<std::uint8_t>& ids) {
    TopPageS_OpenMultipleNoChoose(ids);
    if (ids.empty()) return;
    engine::Transform* tab =
        mTabs.TopPageS ? mTabs.TopPageS->transform().find("P" + std::to_string(ids.front())) : nullptr;
    TopPages_Choose(tab ? &tab->object() : nullptr);
}

// Replaces the row by a single tab with a free caption in the first position. It does not go
// through TopPages_Choose, so the bag is neither switched nor reopened.
void UI_Bag2::TopPageS_OneShow(const std::u16string& Text) {
    TransformUtil::SetChildActive(mTabs.TopPageS, false);
    engine::SceneObject* change = mTabs.TopPageS_Change.get();
    if (!change) return;
    change->setActive(true);
    change->transform().setLocalPosition(mTabs.PagePos[0]);
    if (engine::Label* label = UI_Bag2_Tabs_cpp::FirstInTree<engine::Label>(change)) {
        label->setText(Text);
        label->setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void UI_Bag2::TopPages_Choose(engine::SceneObject* AA) {
    using UI_Bag2_Tabs_cpp::FirstInTree;
    // All active tabs are reset before the chosen one is highlighted, since that one is normally
    // among them and would otherwise lose its highlight again. Inactive tabs are passed over.
    if (engine::SceneObject* tabs = mTabs.TopPageS.get())
        for (engine::SceneObject* tab : tabs->children())
            if (tab->activeSelf())
                UIWidgetOps::SelTab(FirstInTree<engine::Sprite>(tab), FirstInTree<engine::Label>(tab), false);
    if (AA) UIWidgetOps::SelTab(FirstInTree<engine::Sprite>(AA), FirstInTree<engine::Label>(AA), true);
    // From here on the tab is known only by its object name, "P1" to "P5". Without a tab the name
    // is empty and matches none of them, so each state falls into its branch for other names.
    const std::string name = AA ? AA->name() : std::string();

    // Switches to kind with page when it is not the bag shown; false when it is.
    auto switchTo = [this](E_BagKind kind, ESortPage page) {
        if (kind == mBagKind) return false;
        // The grid returns to its top, because the old scroll height belonged to a different list.
        Box_SetBrowseHeigh(0.0f);
        mBagKind = kind;
        mList.mBagSortPage = page;
        return true;
    };
    // Reads kind and page when it is called, so it must run after switchTo. The states that use it
    // also call it when the kind did not change, which filters the same bag afresh.
    auto reopen = [this] {
        const TSortFilterDataSave& d = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
        OpenBagChooseFilter_New(mBagKind, mList.mBagSortPage, d, true);
    };

    switch (mBagState) {
        case E_BagState::Normal: {
            E_BagKind kind;
            ESortPage page;
            if (name == "P1")
                kind = E_BagKind::CharacterBag, page = ESortPage::Bag_Character_Nomal;
            else if (name == "P2")
                kind = E_BagKind::EquipmentBag_Atk, page = ESortPage::Bag_Weapon_Nomal;
            else if (name == "P3")
                kind = E_BagKind::EquipmentBag_Def, page = ESortPage::Bag_Armor_Nomal;
            else if (name == "P4")
                kind = E_BagKind::OtherItemBag, page = ESortPage::Bag_Other_Nomal;
            else if (name == "P5")
                kind = E_BagKind::BeadIteamBag, page = ESortPage::Bag_Bead;
            else
                return;
            // A tap on the tab already shown ends here, so the list is not rebuilt and the scroll
            // position survives.
            if (kind == mBagKind) return;
            Box_SetBrowseHeigh(0.0f);
            mBagState = E_BagState::Normal;
            mList.mBagSortPage = page;
            OpenBagOnLast_New(kind);
            return;
        }
        case E_BagState::Sell: {
            // The hint is first set to the general text; only the last branch, for any tab other
            // than P2 to P5, replaces it with the one for cards.
            engine::Label* right = FindUnder<engine::Label>(mSellPanel.Info_SellObjectA.get(), "L_Right");
            if (right) right->setText(GFunction::GetCommStr(BagTexts::SellHint));
            if (name == "P2") {
                // Switching empties the selection that the new kind uses: mSelectIndex for weapons
                // and armour, mSelectIndex_Count for items and beads. Indices are looked up per
                // bag, so a 5 picked among the weapons would otherwise mark the armour piece with
                // index 5.
                if (switchTo(E_BagKind::EquipmentBag_Atk, ESortPage::Bag_Weapon_Designation_Filter))
                    mSelection.mSelectIndex.clear();
            } else if (name == "P3") {
                if (switchTo(E_BagKind::EquipmentBag_Def, ESortPage::Bag_Armor_Designation_Filter))
                    mSelection.mSelectIndex.clear();
            } else if (name == "P4") {
                if (switchTo(E_BagKind::OtherItemBag, ESortPage::Bag_Other_Designation_Filter))
                    mSelection.mSelectIndex_Count.clear();
            } else if (name == "P5") {
                if (switchTo(E_BagKind::BeadIteamBag, ESortPage::Bag_Bead)) mSelection.mSelectIndex_Count.clear();
            } else if (right) {
                right->setText(GFunction::GetCommStr(BagTexts::SellHintCards));
            }
            reopen();
            // Recomputed after the switch, since the selection it depends on may just have been
            // emptied.
            Info_SellObjectA_MoneyUpdate();
            return;
        }
        // These five modes share the same weapon and armour pages. A tab other than P2 or P3 keeps
        // the current kind and only reopens it.
        case E_BagState::EqEnhance:
        case E_BagState::WpRecast:
        case E_BagState::EqDecoration:
        case E_BagState::WpForging:
        case E_BagState::WpReorder:
            if (name == "P2")
                switchTo(E_BagKind::EquipmentBag_Atk, ESortPage::Bag_Weapon_Enhance);
            else if (name == "P3")
                switchTo(E_BagKind::EquipmentBag_Def, ESortPage::Bag_Armor_Enhance);
            reopen();
            return;
        // Beads are opened through their own filter call instead of reopen, with the sort data of
        // whichever page is current after the switch.
        case E_BagState::BeadSelect: {
            if (name == "P5" && switchTo(E_BagKind::BeadIteamBag, ESortPage::Bag_Bead))
                mSelection.mSelectIndex_Count.clear();
            const TSortFilterDataSave& d = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
            OpenBagBeadSelectFilter(mBagKind, d);
            return;
        }
        case E_BagState::SpeedWear:
            // The armour tab opens the armour pieces under the quick-wear page of its own, the weapon tab the
            // weapons under the page the set-up narrowed to the character's class; each at its top.
            if (name == "P2")
                switchTo(E_BagKind::EquipmentBag_Atk, ESortPage::Bag_Weapon_Designation);
            else if (name == "P3")
                switchTo(E_BagKind::EquipmentBag_Def, ESortPage::Bag_Armor_SpeedWear);
            else
                return;
            reopen();
            return;
        // In the remaining states a tab changes its highlight and nothing else.
        default: return;
    }
}

// Brings name, direction text and arrow in line with mCardSort and mCardSort_HTOL. Each widget is
// tested on its own, so a layout lacking one still gets the others updated.
void UI_Bag2::UI_SortKindTextUpdate() {
    if (engine::Label* order = FindUnder<engine::Label>(LayoutRoot(), "Order_1"))
        order->setText(CardSortIdToString(mList.mCardSort, mList.mCardSort_HTOL));
    if (engine::Label* label = mTabs.mLblSortText.get())
        label->setText(GFunction::GetUIStr(mList.mCardSort_HTOL ? SortTexts::UiHighToLow : SortTexts::UiLowToHigh));
    // One picture serves both directions: it is flipped for high to low and reset to unflipped for
    // low to high.
    if (engine::Sprite* arrow = mTabs.mImgSort.get())
        arrow->setFlip(mList.mCardSort_HTOL ? engine::SpriteFlip::Vertically : engine::SpriteFlip::Nothing);
}

// Kind 1 has a text without direction; kinds 2 to 14 get their name followed by one. Kind 5 from
// high to low gives text SortKindBase + 5 plus SortDescending, while kind 3 takes its own pair of
// direction texts. For 0 or 15 the result is empty.
std::u16string UI_Bag2::CardSortIdToString(std::uint16_t k, bool highToLow) {
    if (k == 1) return GFunction::GetCommStr(SortTexts::SortDefault);
    if (k < 2 || k > 14) return u"";
    const std::int32_t direction = highToLow ? (k == 3 ? SortTexts::SortDescending3 : SortTexts::SortDescending)
                                             : (k == 3 ? SortTexts::SortAscending3 : SortTexts::SortAscending);
    return GFunction::GetCommStr(SortTexts::SortKindBase + k) + GFunction::GetCommStr(direction);
}

void UI_Bag2::UI_MemberCountTextUpdate() {
    const std::u16string title = GFunction::GetCommStr(
        mBagKind == E_BagKind::CharacterBag ? BagTexts::MemberCountCards : BagTexts::MemberCountOther);
    // The widgets are looked up and the click handler attached only while mQuantityObj is unset;
    // later calls go straight to the update. If the layout has no counter, the method leaves
    // without touching a label, and the next call searches again.
    if (!mTabs.mQuantityObj) {
        mTabs.mQuantityObj = FindUnder(LayoutRoot(), "Quantity");
        engine::SceneObject* quantity = mTabs.mQuantityObj.get();
        if (!quantity) return;
        if (engine::SceneObject* o = FindUnder(quantity, "Quantity_1"))
            mTabs.mLblQuantity = o->getComponent<engine::Label>();
        // The title label has the same name as the object that holds it, so the direct children
        // are compared by name instead of searching the tree by that name.
        for (engine::SceneObject* child : quantity->children())
            if (child->name() == "Quantity") mTabs.mLblQuantityTitle = child->getComponent<engine::Label>();
        mTabs.mQuantityCollider = quantity->getComponent<engine::Collider>();
        mTabs.mImgQuantityPlus = FindUnder(quantity, "Sprite");
        // The handler keeps a reference it checks at each click rather than a bare this, so a
        // click after the page is gone does nothing.
        engine::Ref<UI_Bag2> self(this);
        engine::EventListener::get(*quantity).onClick = [self](engine::SceneObject* obj) {
            if (UI_Bag2* live = self.get()) live->OnClick_AddBagButton(obj);
        };
    }
    engine::Label* count = mTabs.mLblQuantity.get();
    switch (mBagKind) {
        case E_BagKind::CharacterBag:
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def:
            // Object, collider and plus sign are switched on again here, because a visit to the
            // item or bead bag hides the whole counter.
            if (engine::SceneObject* o = mTabs.mQuantityObj.get()) o->setActive(true);
            if (engine::Collider* c = mTabs.mQuantityCollider.get()) c->setEnabled(true);
            if (engine::SceneObject* o = mTabs.mImgQuantityPlus.get()) o->setActive(true);
            if (count) count->setText(UI_Bag2_Tabs_cpp::CountText(mBagKind));
            break;
        // These two bags have no capacity to show or enlarge. Hiding the object also takes away
        // the button that leads to OnClick_AddBagButton.
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag:
            if (engine::SceneObject* o = mTabs.mQuantityObj.get()) o->setActive(false);
            if (count) count->setText(u"");
            break;
        default:
            if (count) count->setText(u"");
            break;
    }
    if (engine::Label* label = mTabs.mLblQuantityTitle.get()) label->setText(title);
}

// Armour and weapons have their own enlargement; every other kind that gets past the first check
// buys the one for characters.
void UI_Bag2::OnClick_AddBagButton(engine::SceneObject*) {
    if (mBagKind == E_BagKind::OtherItemBag) return;
    const EProductType product = mBagKind == E_BagKind::EquipmentBag_Def   ? EProductType::EquipExpand
                                 : mBagKind == E_BagKind::EquipmentBag_Atk ? EProductType::WeaponExpand
                                                                           : EProductType::CharExpand;
    engine::Ref<UI_Bag2> self(this);
    UI_Store::BuyProduct(
        product,
        [self] {
            // Runs when the purchase reports back, perhaps after a tab change, so it reads the
            // kind now on show and writes that bag's count. The new capacity must already be in
            // GData for the text to change.
            UI_Bag2* live = self.get();
            if (!live) return;
            if (engine::Label* label = FindUnder<engine::Label>(live->LayoutRoot(), "Quantity_1"))
                label->setText(UI_Bag2_Tabs_cpp::CountText(live->mBagKind));
        },
        nullptr);
}
