// The entry points other screens open the bag through, and the set-up each runs when the bag shows: the mode, the
// sort-and-filter page, the visible tabs and the bag that opens.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"

#include <algorithm>
#include <string>
#include <utility>

// ---- entry points ----

void UI_Bag2::Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage openPage) {
    mPort.mCharInfoOpenPage = openPage;
    mBagKind = E_BagKind::CharacterBag;
    // Every entry point here stores its arguments and its task before calling Show(true), so the
    // set-up finds them in place when the bag shows. Keep Show as the last call when adding
    // another.
    mOutTaskIndex = SetUpTask::NomalBag;
    Show(true);
}

void UI_Bag2::Value_OpenNomalBag_WAO() {
    // With this kind Do_NomalBag_WAO shows tabs 2 to 5, where Do_NomalBag would show only 2 and 3.
    mBagKind = E_BagKind::EquipmentBag_Atk;
    mOutTaskIndex = SetUpTask::NomalBag_WAO;
    Show(true);
}

void UI_Bag2::Value_SearchTeamBag(TSearchTeam teamData, std::int32_t searchTeamIdx, SearchTeamCallbackEvt backFunc) {
    (void)teamData;
    mPort.mSetSearchTeamNum = searchTeamIdx;
    mPort.mSearchTeamCallback = std::move(backFunc);
    // Reset on each opening, so a value left by an earlier team search does not carry over.
    mPort.mIsChkFrontRow = false;
    mOutTaskIndex = SetUpTask::SearchTeamSettingBag;
    Show(true);
}

void UI_Bag2::Value_BattleItemSetting(const std::vector<TBattleItemData>& battleItemList, std::uint8_t chooseItem) {
    mPort.mBattleItem = battleItemList;
    mPort.mChooseMember = chooseItem;
    // A slot number past the end of the list gives an empty item instead of an out-of-range read:
    // with three entries, chooseItem 2 takes the last and chooseItem 3 takes the default.
    Get_BattleItem = chooseItem < battleItemList.size() ? battleItemList[chooseItem] : TBattleItemData{};
    // Every stack of an item another slot carries is in use, whichever stack that slot took.
    mSelection.mSelectIndex.clear();
    for (std::size_t i = 0; i < battleItemList.size(); ++i) {
        // The slot being set is left out, so its own item is marked only if another slot carries
        // the same ItemId.
        if (i == chooseItem) continue;
        const TItemData carried = GFunction::FindItemByIndex(battleItemList[i].bagIndex);
        // The whole bag is scanned for each other slot, matching on ItemId and storing Index. If
        // another slot carries the stack at index 12 and the bag holds the same item at 12 and 15,
        // both indices go in. The search before the push keeps each index single when two slots
        // carry the same item.
        for (const TItemData& held : GData::PlayerItemBag)
            if (held.ItemId == carried.ItemId &&
                std::find(mSelection.mSelectIndex.begin(), mSelection.mSelectIndex.end(), held.Index) ==
                    mSelection.mSelectIndex.end())
                mSelection.mSelectIndex.push_back(held.Index);
    }
    mOutTaskIndex = SetUpTask::SelectBattleItemBag;
    Show(true);
}

void UI_Bag2::Value_WeaponSetBag(TCharacterData character, std::int32_t weaponindex,
                                 std::function<void()> backFunction) {
    (void)backFunction;
    Get_SaveWeaponData = TWeaponData{};
    // Only character.Index is used from the argument: the record is looked up again, so changes
    // the caller made to its own object and did not store have no effect here.
    mPort.mPort_Character = GFunction::FindCharacterByIndex(character.Index).Copy();
    mPort.mPort_Weapon = GFunction::FindWeaponByIndex(weaponindex);
    mOutTaskIndex = SetUpTask::SelectWeaponBag;
    Show(true);
}

void UI_Bag2::Value_ArmorSetBag(TCharacterData character, std::int32_t armorindex, std::uint8_t armorkind,
                                std::function<void()> backFunction) {
    (void)backFunction;
    mPort.mPort_Character = GFunction::FindCharacterByIndex(character.Index).Copy();
    mPort.mPort_Armor = GFunction::FindEquipmentByIndex(armorindex);
    // Do_SelectArmorBag passes this on as the one filter value of the armor page.
    mPort.mPort_ArmorKind = armorkind;
    mOutTaskIndex = SetUpTask::SelectArmorBag;
    Show(true);
}

void UI_Bag2::Value_SpeedWear(TCharacterData character) {
    // Unlike the weapon and armor entry points, this takes the character as handed in, without a
    // fresh lookup by Index. Unstored changes in the argument therefore reach the set-up, which
    // reads wpType from this copy.
    mPort.mPort_Character = character.Copy();
    mSaveCharData = mPort.mPort_Character.Copy();
    mOutTaskIndex = SetUpTask::SpeedWearBag;
    Show(true);
}

void UI_Bag2::Value_Strengthen_Character1(std::int32_t mainIndex) {
    mBagKind = E_BagKind::CharacterBag;
    // Do_Strengthen_Character1 sets neither the kind nor the state, so both must be set here. The
    // same holds for Strengthen2.
    mBagState = E_BagState::Strengthen1;
    Get_SelectIndex = mainIndex;
    mOutTaskIndex = SetUpTask::Strengthen_Character1;
    Show(true);
}

void UI_Bag2::Value_Strengthen_Character2(std::int32_t mainIndex, const std::vector<std::int32_t>& memberS) {
    mBagKind = E_BagKind::CharacterBag;
    mBagState = E_BagState::Strengthen2;
    Get_SelectIndex = mainIndex;
    // Copied before emptying: the caller may hand in the list itself.
    const std::vector<std::int32_t> members = memberS;
    Get_SelectIndexS.clear();
    Get_SelectIndexS.insert(Get_SelectIndexS.end(), members.begin(), members.end());
    mOutTaskIndex = SetUpTask::Strengthen_Character2;
    Show(true);
}

void UI_Bag2::Value_Evolution_Character(std::int32_t memberIndex) {
    mBagKind = E_BagKind::CharacterBag;
    mBagState = E_BagState::Evolution;
    Get_SelectIndex = memberIndex;
    mOutTaskIndex = SetUpTask::Evolution;
    Show(true);
}

void UI_Bag2::Value_GeneUnlock_Character(std::int32_t memberIndex) {
    mBagKind = E_BagKind::CharacterBag;
    mBagState = E_BagState::GeneUnlock;
    Get_SelectIndex = memberIndex;
    mOutTaskIndex = SetUpTask::GeneUnlock;
    Show(true);
}

void UI_Bag2::Value_PotentialTable_Character() {
    mBagKind = E_BagKind::CharacterBag;
    mBagState = E_BagState::PotentialTable;
    mOutTaskIndex = SetUpTask::PotentialTable;
    Show(true);
}

void UI_Bag2::Value_Sell_Character() {
    mSellKind = static_cast<std::int32_t>(E_BagKind::CharacterBag);
    mBagKind = E_BagKind::CharacterBag;
    mBagState = E_BagState::Sell;
    mOutTaskIndex = SetUpTask::SellCharacter;
    Show(true);
}

void UI_Bag2::Value_Sell_WAO(E_BagKind bagkind) {
    mSellKind = static_cast<std::int32_t>(bagkind);
    // Do_SellWAO picks its sort page and tab from mBagKind, not from mSellKind, so both have to be
    // given the same kind.
    mBagKind = bagkind;
    mBagState = E_BagState::Sell;
    mOutTaskIndex = SetUpTask::SellWAO;
    engine::logf(engine::LogLevel::Info, "UI_Bag2", "Value_Sell_WAO {}", mSellKind);
    Show(true);
}

void UI_Bag2::Value_ReStartBag() {
    // The sale's reply may come after the bag closed or while another page hides it: showing it then would put
    // a bag on screen outside the page stack.
    if (!Visible() || !IsLoaded()) {
        // Leaving before mOutTaskIndex is written keeps the task of the last real opening in
        // place.
        LogAction("Value_ReStartBag: not shown, nothing to rebuild");
        return;
    }
    LogAction("Value_ReStartBag");
    mOutTaskIndex = SetUpTask::ReStartBag;
    Show(true);
}

void UI_Bag2::Value_Equip_Select(std::int32_t wpIdx, std::int32_t arIdx, E_BagState bagState) {
    mBagKind = E_BagKind::EquipmentBag_Atk;
    mBagState = bagState;
    // An index of -1 means none, and a weapon wins over an armor. (12, -1) and (12, 7) both select
    // weapon 12; (-1, 7) selects armor 7 and switches the kind to EquipmentBag_Def; (-1, -1)
    // selects nothing and stays on the weapon kind. At most one of the two indices is left set.
    if (wpIdx != -1) {
        EqSelWpIdx = wpIdx;
        EqSelArIdx = -1;
    } else if (arIdx == -1) {
        EqSelWpIdx = -1;
        EqSelArIdx = -1;
    } else {
        mBagKind = E_BagKind::EquipmentBag_Def;
        EqSelArIdx = arIdx;
        EqSelWpIdx = -1;
    }
    mOutTaskIndex = SetUpTask::EqSelectWA;
    Show(true);
}

void UI_Bag2::Value_ReOrder(std::int32_t wpIdx) {
    mBagKind = E_BagKind::EquipmentBag_Atk;
    mBagState = E_BagState::WpReorder;
    EqSelWpIdx = wpIdx;
    // Value_Forging uses this same task. Do_WpRecastW does not touch mBagState, so the state set
    // above is what tells reordering and forging apart.
    mOutTaskIndex = SetUpTask::WpRecastW;
    Show(true);
}

void UI_Bag2::Value_Forging(std::int32_t wpIdx) {
    mBagKind = E_BagKind::EquipmentBag_Atk;
    mBagState = E_BagState::WpForging;
    EqSelWpIdx = wpIdx;
    mOutTaskIndex = SetUpTask::WpRecastW;
    Show(true);
}

void UI_Bag2::Value_Morale() {
    mSaveCharData = TCharacterData{};
    mOutTaskIndex = SetUpTask::Morale;
    Show(true);
}

void UI_Bag2::Value_Decoration(std::int32_t beadIdx) {
    // Do_BeadSelect sets only the page and the tab, so the kind and the state have to come from
    // here.
    mBagKind = E_BagKind::BeadIteamBag;
    mBagState = E_BagState::BeadSelect;
    ItemSelBeadIdx = beadIdx;
    mOutTaskIndex = SetUpTask::BeadSelect;
    Show(true);
}

// ---- set-ups ----

void UI_Bag2::Do_NomalBag(E_BagKind bagKind) {
    switch (bagKind) {
        // The numbers name the top tabs: 2 is the weapon tab, 3 armor, 4 other items and 5 beads,
        // matching the P2 to P5 names in Do_SellWAO.
        case E_BagKind::CharacterBag: TopPageS_OpenMultipleNoChoose({1}); break;
        case E_BagKind::EquipmentBag_Atk: TopPageS_OpenMultipleNoChoose({2, 3}); break;
        case E_BagKind::EquipmentBag_Def: TopPageS_OpenMultipleNoChoose({3, 2}); break;
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: TopPageS_OpenMultipleNoChoose({4, 5}); break;
        // A kind not listed shows no tabs, yet OpenNomalBag still runs with it.
        default: TopPageS_OpenMultipleNoChoose({}); break;
    }
    OpenNomalBag(bagKind);
}

void UI_Bag2::Do_NomalBag_WAO(E_BagKind bagKind) {
    switch (bagKind) {
        case E_BagKind::CharacterBag: TopPageS_OpenMultipleNoChoose({1}); break;
        case E_BagKind::EquipmentBag_Atk: TopPageS_OpenMultipleNoChoose({2, 3, 4, 5}); break;
        case E_BagKind::EquipmentBag_Def: TopPageS_OpenMultipleNoChoose({3, 2}); break;
        case E_BagKind::OtherItemBag: TopPageS_OpenMultipleNoChoose({4}); break;
        default: TopPageS_OpenMultipleNoChoose({}); break;
    }
    OpenNomalBag(bagKind);
}

void UI_Bag2::Do_BattleSettingBag() {
    mSaveCharData = TCharacterData{};
    mBagState = E_BagState::CharBattleSetting;
    mList.mBagSortPage = ESortPage::Bag_Character_Nomal;
    TopPageS_OpenMultipleNoChoose({1});
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}

// Opens a bag narrowed to the single value v in the first filter group. The caller must set
// mList.mBagSortPage first, because the page is read from there. The narrowed filter is written to
// that page's saved data, so it outlasts this opening.
void UI_Bag2::OpenDesignated(E_BagKind bagKind, std::uint16_t v) {
    TSortFilterDataSave& d = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
    std::vector<std::vector<std::uint16_t>>& groups = d.FilterData;
    // A page without saved filters has no groups, and groups[0] below needs one to exist.
    if (groups.empty()) groups.emplace_back();
    // Only the first group is replaced; later ones keep the player's saved choices. With v = 4,
    // {{3, 5}, {2}} becomes {{4}, {2}}, while {{4}, {2}} is left as it is.
    if (groups[0].size() != 1 || groups[0][0] != v) groups[0].assign(1, v);
    UI_FilterSortCommon::SetSortData(mList.mBagSortPage, d);
    // Read again after the store, so the bag opens on the entry as saved and not through the
    // reference taken before it.
    const TSortFilterDataSave& stored = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
    OpenBagChooseFilter_New(bagKind, mList.mBagSortPage, stored, true);
}

void UI_Bag2::Do_SelectWeaponBag() {
    Get_SaveWeaponData = TWeaponData{};
    // Comes from the character Value_WeaponSetBag looked up, so that entry point has to run before
    // this set-up.
    const std::uint16_t v = mPort.mPort_Character.BattleData().occuType;
    mBagState = E_BagState::WAO_BattleChoose;
    mList.mBagSortPage = ESortPage::Bag_Weapon_Designation;
    TopPageS_OpenMultipleNoChoose({2});
    OpenDesignated(E_BagKind::EquipmentBag_Atk, v);
}

void UI_Bag2::Do_SelectArmorBag() {
    Get_SaveArmorData = TArmorData{};
    mBagState = E_BagState::WAO_BattleChoose;
    mList.mBagSortPage = ESortPage::Bag_Armor_Designation;
    TopPageS_OpenMultipleNoChoose({3});
    OpenDesignated(E_BagKind::EquipmentBag_Def, mPort.mPort_ArmorKind);
}

void UI_Bag2::Do_SelectBattleItemBag() {
    mBagState = E_BagState::WAO_BattleChoose;
    mList.mBagSortPage = ESortPage::Bag_Other_Designation;
    TopPageS_OpenMultipleNoChoose({4});
    // The filter value is fixed, whichever battle slot is being set.
    OpenDesignated(E_BagKind::OtherItemBag, 1);
}

void UI_Bag2::Do_Strengthen_Character1() {
    mList.mBagSortPage = ESortPage::Bag_Character_Strengthen1;
    TopPageS_OpenMultipleNoChoose({1});
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}

void UI_Bag2::Do_Strengthen_Character2() {
    mList.mBagSortPage = ESortPage::Bag_Character_Strengthen2;
    TopPageS_OpenMultipleNoChoose({1});
    OpenBagOnLast_New(E_BagKind::CharacterBag);
    Info_SelectCount_Open();
}

void UI_Bag2::Do_Evolution() {
    mList.mBagSortPage = ESortPage::Bag_Character_Evolution;
    TopPageS_OpenMultipleNoChoose({1});
    // Repeats what Value_Evolution_Character already set, so this set-up does not depend on the
    // state it finds.
    mBagState = E_BagState::Evolution;
    mBagKind = E_BagKind::CharacterBag;
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}

void UI_Bag2::Do_SpeedWearBag() {
    mBagState = E_BagState::SpeedWear;
    mList.mBagSortPage = ESortPage::Bag_Weapon_Designation;
    TopPageS_OpenMultipleNoChoose({2, 3});
    // Integer division drops the last digit: a wpType of 23 gives 2, as does anything from 20 to
    // 29. The value goes into the same saved page Do_SelectWeaponBag uses, so each of the two
    // overwrites the other's first filter group.
    const std::uint16_t v = static_cast<std::uint16_t>(mPort.mPort_Character.BattleData().wpType / 10);
    OpenDesignated(E_BagKind::EquipmentBag_Atk, v);
    Info_SpeedWear_Open();
}

void UI_Bag2::Do_SellCharacter() {
    mList.mBagSortPage = ESortPage::Bag_Character_Designation;
    TopPageS_OpenMultipleNoChoose({1});
    // Value_BattleItemSetting fills this same list with item indices already in use. Without the
    // clear, those or an earlier selection would still be there when the sale opens.
    mSelection.mSelectIndex.clear();
    mBagState = E_BagState::Sell;
    mBagKind = E_BagKind::CharacterBag;
    // The saved filter is used as it stands, where OpenDesignated would force one value into it.
    const TSortFilterDataSave& d = UI_FilterSortCommon::GetSortData(mList.mBagSortPage, TSortFilterDataSave{});
    OpenBagChooseFilter_New(E_BagKind::CharacterBag, mList.mBagSortPage, d, true);
}

void UI_Bag2::Do_SellWAO() {
    std::string tab;
    // Each kind pairs its sort page with its tab name, and the two must stay matched. Any kind not
    // listed, the weapon kind included, falls to the weapon page and P2.
    switch (mBagKind) {
        case E_BagKind::EquipmentBag_Def:
            mList.mBagSortPage = ESortPage::Bag_Armor_Designation_Filter;
            tab = "P3";
            break;
        case E_BagKind::OtherItemBag:
            mList.mBagSortPage = ESortPage::Bag_Other_Designation_Filter;
            tab = "P4";
            break;
        case E_BagKind::BeadIteamBag:
            mList.mBagSortPage = ESortPage::Bag_Bead;
            tab = "P5";
            break;
        default:
            mList.mBagSortPage = ESortPage::Bag_Weapon_Designation_Filter;
            tab = "P2";
            break;
    }
    mSelection.mSelectIndex.clear();
    // Emptied along with the indices, so no count from an earlier selection outlives the entry it
    // belonged to.
    mSelection.mSelectIndex_Count.clear();
    mBagState = E_BagState::Sell;
    TopPageS_OpenMultipleNoChoose({2, 3, 4, 5});
    // A missing tab bar or a tab name that is not found both end as a null choice, with no
    // dereference on the way.
    engine::Transform* found = mTabs.TopPageS ? mTabs.TopPageS->transform().find(tab) : nullptr;
    // Choosing the tab takes the place of a direct open call here, so the page, the state and the
    // emptied selection must all be ready before it.
    TopPages_Choose(found ? &found->object() : nullptr);
}

void UI_Bag2::Do_EqSelectWA() {
    // Everything but the weapon kind is treated as armor. Value_Equip_Select leaves one of those
    // two kinds, and the weapon one when neither index is given.
    if (mBagKind == E_BagKind::EquipmentBag_Atk) {
        mList.mBagSortPage = ESortPage::Bag_Weapon_Enhance;
        // No open call follows, unlike in the set-ups that use TopPageS_OpenMultipleNoChoose and
        // then open a bag or choose a tab themselves. Do_WpRecastW and Do_BeadSelect work the same
        // way.
        TopPageS_OpenMultiple({2, 3});
    } else {
        mList.mBagSortPage = ESortPage::Bag_Armor_Enhance;
        TopPageS_OpenMultiple({3, 2});
    }
}

void UI_Bag2::Do_WpRecastW() {
    mList.mBagSortPage = ESortPage::Bag_Weapon_Enhance;
    TopPageS_OpenMultiple({2});
}

void UI_Bag2::Do_SearchTeamSettingBag() {
    // Value_SearchTeamBag sets no state, so it is set here; the kind is handed straight to the
    // open call below.
    mBagState = E_BagState::CharSeachTeamSetting;
    mList.mBagSortPage = ESortPage::Bag_Character_Nomal;
    TopPageS_OpenMultipleNoChoose({1});
    OpenSearchSelect();
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}

void UI_Bag2::Do_Morale() {
    // Value_Morale empties this too; clearing it again means the set-up starts with no saved
    // character even if one was stored in between.
    mSaveCharData = TCharacterData{};
    mBagState = E_BagState::Morale;
    TopPageS_OpenMultipleNoChoose({1});
    mList.mBagSortPage = ESortPage::Bag_Character_Nomal;
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}

void UI_Bag2::Do_BeadSelect() {
    mList.mBagSortPage = ESortPage::Bag_Bead;
    TopPageS_OpenMultiple({5});
}

void UI_Bag2::Do_GeneUnlock() {
    mList.mBagSortPage = ESortPage::Bag_Character_GeneUnlock;
    TopPageS_OpenMultipleNoChoose({1});
    mBagState = E_BagState::GeneUnlock;
    mBagKind = E_BagKind::CharacterBag;
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}

void UI_Bag2::Do_PotentialTable() {
    mList.mBagSortPage = ESortPage::Bag_Character_PotentialTable;
    TopPageS_OpenMultipleNoChoose({1});
    mBagState = E_BagState::PotentialTable;
    mBagKind = E_BagKind::CharacterBag;
    OpenBagOnLast_New(E_BagKind::CharacterBag);
}
