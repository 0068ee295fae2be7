// What the bag tells about an entry: whether the mode lets it be chosen (the mask), its state text, the hint on
// choosable entries, and the handling of locked entries.

#include "app/GConst.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqMachining.h"

#include <algorithm>
#include <string>

namespace UI_Bag2_State_cpp {

// Longest wearer name shown as a state text, counted in char16_t units.
constexpr std::int32_t NAME_LENGTH = 4;

// Effect id that IsRange accepts as long reach, whether it comes from the weapon or from a skill.
constexpr std::uint16_t kLongRangeEffect = 60;

// Counts the five teams from 0, as ChkIsInSearchTeam expects, whereas SearchTeamText and
// SearchTeamTest use the displayed numbers from 1.
bool InAnySearchTeam(std::int32_t index) {
    for (std::int32_t t = 0; t < 5; ++t)
        if (GFunction::ChkIsInSearchTeam(t, index)) return true;
    return false;
}

bool Holds(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Expects the displayed number, so a caller that holds a team index from 0 adds 1 first.
std::u16string SearchTeamText(std::int32_t team) {
    return GFunction::GetCommStr(BagTexts::SearchTeam) + engine::text::toUtf16(std::to_string(team));
}

// The first search team (1 to 5) holding the card, skipping one; none when there is none.
std::optional<std::u16string> SearchTeamTest(std::int32_t index, std::int32_t skip = 0) {
    // Since t starts at 1, the default skip of 0 leaves no team out. A skip of 3 tests the indexes
    // 0, 1, 3 and 4.
    for (std::int32_t t = 1; t <= 5; ++t)
        if (t != skip && GFunction::ChkIsInSearchTeam(t - 1, index)) return SearchTeamText(t);
    return std::nullopt;
}

std::u16string WearerName(std::int32_t userIndex) {
    std::u16string name = GFunction::FindCharacterByIndex(userIndex).Name();
    // Only longer names are resized, because resize would pad a shorter one with null characters.
    if (name.size() > static_cast<std::size_t>(UI_Bag2_State_cpp::NAME_LENGTH))
        name.resize(UI_Bag2_State_cpp::NAME_LENGTH);
    return name;
}

std::optional<std::u16string> Comm(std::int32_t id) { return GFunction::GetCommStr(id); }

}  // namespace UI_Bag2_State_cpp

// ---- masks ----

bool UI_Bag2::Box_CheckBoxMask(std::int32_t indexA) const {
    using UI_Bag2_State_cpp::Holds;
    using UI_Bag2_State_cpp::InAnySearchTeam;
    // True means the entry cannot be chosen. A position outside the bag counts as unmasked, so
    // callers that go on to index the list need a valid position of their own.
    if (indexA < 0 || indexA >= BagCount()) return false;
    const auto at = static_cast<std::size_t>(indexA);
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            const TCharacterData& e = mList.mCharacterBag[at];
            const TBattleCharData row = e.BattleData();
            switch (mBagState) {
                // A member of a search team cannot join a battle team; the search-team setting
                // below applies the same rule the other way round.
                case E_BagState::CharBattleSetting: return InAnySearchTeam(e.Index);
                case E_BagState::CharSeachTeamSetting: {
                    // The team being set is left out, so its own saved members stay choosable and
                    // can be moved between slots.
                    for (std::int32_t t = 0; t < 5; ++t)
                        if (t != mPort.mSetSearchTeamNum && GFunction::ChkIsInSearchTeam(t, e.Index)) return true;
                    if (Holds(mSelection.mBattleMemberAll, e.Index)) return true;
                    const std::size_t slot = static_cast<std::size_t>(mPort.mNowSelectMemberIdx);
                    // Only the card in the selected slot is masked. Cards in the other slots stay
                    // open, which lets ChooseSearchMember move them here.
                    return slot < mSearchSelectPanel.mSearchTeamMember.size() &&
                           mSearchSelectPanel.mSearchTeamMember[slot].cardIndex == e.Index;
                }
                case E_BagState::Strengthen1: return e.Index == Get_SelectIndex;
                case E_BagState::Strengthen2:
                    // canSell equal to 1 means the card may not be given away, as the NotSellable
                    // text for the same test shows. Such a card is still accepted as material when
                    // it is the same character as the card being strengthened.
                    return Holds(mSelection.mBattleMemberAll, e.Index) || e.Lock ||
                           (row.canSell == 1 && !GFunction::IsSameChar(Get_SelectIndex, row)) ||
                           InAnySearchTeam(e.Index);
                case E_BagState::Evolution:
                    // Cards without an entry in mCharExceedDic have no evolution and are masked
                    // along with the card already chosen.
                    return e.Index == Get_SelectIndex || GData::mCharExceedDic.count(e.CardID) == 0;
                // Masks a rarity greater than the number of entries in LV_MAX: if the table held
                // 5, rarity 5 would stay open and 6 would be masked.
                case E_BagState::GeneUnlock: return row.rareVal > GConst::LV_MAX.size();
                case E_BagState::Sell:
                    // The same bars as for strengthening material, but without the exception for
                    // the same character.
                    return Holds(mSelection.mBattleMemberAll, e.Index) || e.Lock || row.canSell == 1 ||
                           InAnySearchTeam(e.Index);
                default: return false;
            }
        }
        case E_BagKind::EquipmentBag_Atk: {
            const TWeaponData& e = mList.mEquipWeaponBag[at];
            switch (mBagState) {
                // A piece worn by anyone is masked, except the one handed over in mPort_Weapon,
                // which stays open although it is worn.
                case E_BagState::WAO_BattleChoose: return e.User_Index != -1 && e.Index != mPort.mPort_Weapon.Index;
                case E_BagState::Sell: return e.Lock || e.User_Index != -1;
                // Level 9 can still be enhanced and level 10 cannot, which is the same limit as
                // the level >= 10 test behind the EnhanceAtMax text.
                case E_BagState::EqEnhance: return e.Level > 9 || e.Index == EqSelWpIdx;
                case E_BagState::WpRecast:
                case E_BagState::WpReorder: return e.Index == EqSelWpIdx;
                case E_BagState::EqDecoration:
                    // Decoration needs rarity 3 and level 6 at least. Box_CheckBoxForSelect
                    // repeats these limits to name the reason, so the two must change together.
                    return e.Index == EqSelWpIdx || e.WeaponData().rareVal < 3 || e.Level <= 5;
                case E_BagState::WpForging:
                    // A weapon must be a known forging base and also pass the level check. The
                    // state texts test the same conditions in the same order.
                    return e.Index == EqSelWpIdx || GData::mForgingBaseWpDic.count(e.EquipmentID) == 0 ||
                           !GFunction::ChkBaseWPForgingLV(e.EquipmentID);
                default: return false;
            }
        }
        case E_BagKind::EquipmentBag_Def: {
            const TArmorData& e = mList.mEquipDefBag[at];
            switch (mBagState) {
                case E_BagState::WAO_BattleChoose: return e.User_Index != -1 && e.Index != mPort.mPort_Armor.Index;
                case E_BagState::Sell: return e.Lock || e.User_Index != -1;
                case E_BagState::EqEnhance: return e.Level > 9 || e.Index == EqSelArIdx;
                case E_BagState::EqDecoration:
                    return e.Index == EqSelArIdx || e.ArmorData().rareVal < 3 || e.Level <= 5;
                default: return false;
            }
        }
        case E_BagKind::OtherItemBag:
            // Items already picked to be carried are masked; in the other modes this bag masks
            // nothing.
            return mBagState == E_BagState::WAO_BattleChoose &&
                   Holds(mSelection.mSelectIndex, mList.mOtherBag[at].Index);
        case E_BagKind::BeadIteamBag: {
            if (mBagState != E_BagState::BeadSelect) return false;
            // Beads are read from mOtherBag, the same list that serves the other items.
            const TItemData& e = mList.mOtherBag[at];
            return e.Index == ItemSelBeadIdx || !UI_EqMachining::CheckBeadSetKind(GFunction::GetBeadSetKind(e.ItemId));
        }
    }
    return false;
}

// Gives a hint in two cases only, a weapon during forging and a card during evolution. It does not
// test the mask itself, so the caller decides whether the entry is choosable.
std::optional<std::u16string> UI_Bag2::Box_ChkUnMaskMsg(std::int32_t index) const {
    if (index < 0 || index >= BagCount()) return std::nullopt;
    const auto at = static_cast<std::size_t>(index);
    if (mBagKind == E_BagKind::EquipmentBag_Atk && mBagState == E_BagState::WpForging &&
        GFunction::ChkBaseWPForgingItem(mList.mEquipWeaponBag[at].EquipmentID))
        return GFunction::GetCommStr(BagTexts::ForgingItem);
    if (mBagKind == E_BagKind::CharacterBag && mBagState == E_BagState::Evolution &&
        GFunction::ChkCharEvoItem(mList.mCharacterBag[at].CardID))
        return GFunction::GetCommStr(BagTexts::EvolutionItem);
    return std::nullopt;
}

bool UI_Bag2::IsRange(std::int32_t charIdx) const {
    // Without the front-row check every card counts as in range, and no lookups are made.
    if (!mPort.mIsChkFrontRow) return true;
    const TCharacterData c = GFunction::FindCharacterByIndex(charIdx);
    const TWeaponData w = GFunction::FindWeaponByIndex(c.EquipmentIndex[0]);
    const TBattleCharData row = GFunction::GetBattleCharData(c.CardID);
    // When no equipped weapon is found its EquipmentID is 0, and the card's default weapon wpID is
    // judged instead.
    const TWeapon weapon = GFunction::GetWeaponData(w.EquipmentID != 0 ? w.EquipmentID : row.wpID);
    // Any one of three things is enough: an attack range of 2 or more, the long-range effect on
    // the weapon, or the same effect among the card's skills.
    if (row.atkRange >= 2) return true;
    for (const TEquipEft& eft : weapon.equipEft)
        if (eft.skillEftID == UI_Bag2_State_cpp::kLongRangeEffect) return true;
    return CheckCharSkill(charIdx, UI_Bag2_State_cpp::kLongRangeEffect);
}

// ---- state texts ----

std::optional<std::u16string> UI_Bag2::Box_CheckBoxForSelect(std::int32_t Index) const {
    // One text at most is returned, so the order of the tests in each mode is the order of
    // priority. No value means that the cell shows no state text.
    if (Index < 0 || Index >= BagCount()) return std::nullopt;
    const auto at = static_cast<std::size_t>(Index);
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            const TCharacterData& e = mList.mCharacterBag[at];
            const std::int32_t idx = e.Index;
            const bool inTeam = UI_Bag2_State_cpp::Holds(mSelection.mBattleMemberAll, idx);
            switch (mBagState) {
                case E_BagState::Normal:
                    if (inTeam) return UI_Bag2_State_cpp::Comm(BagTexts::InBattleTeam);
                    return UI_Bag2_State_cpp::SearchTeamTest(idx);
                case E_BagState::CharBattleSetting:
                    // Search team comes first, then range, then battle team: a card that is out of
                    // range and also in the edited team reads OutOfRange.
                    if (auto t = UI_Bag2_State_cpp::SearchTeamTest(idx)) return t;
                    if (!IsRange(idx)) return UI_Bag2_State_cpp::Comm(BagTexts::OutOfRange);
                    // Looks at the team being edited and not at mBattleMemberAll, so a card found
                    // only in the latter gets no text in this mode.
                    if (std::find(mPort.mBattleSettingTeam.charIdx.begin(), mPort.mBattleSettingTeam.charIdx.end(),
                                  idx) != mPort.mBattleSettingTeam.charIdx.end())
                        return UI_Bag2_State_cpp::Comm(BagTexts::InBattleTeam);
                    return std::nullopt;
                case E_BagState::CharSeachTeamSetting:
                    if (inTeam) return UI_Bag2_State_cpp::Comm(BagTexts::InBattleTeam);
                    // The port counts teams from 0 and SearchTeamTest from 1, so index 2 skips
                    // team 3. The edited team is skipped because its saved members may differ from
                    // the slots on screen, which the loop below reads instead.
                    if (auto t = UI_Bag2_State_cpp::SearchTeamTest(idx, mPort.mSetSearchTeamNum + 1)) return t;
                    for (const TCard& slot : mSearchSelectPanel.mSearchTeamMember)
                        if (slot.cardIndex == idx)
                            return UI_Bag2_State_cpp::SearchTeamText(mPort.mSetSearchTeamNum + 1);
                    return std::nullopt;
                case E_BagState::Strengthen1:
                    if (idx == Get_SelectIndex) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    if (inTeam) return UI_Bag2_State_cpp::Comm(BagTexts::InBattleTeam);
                    return UI_Bag2_State_cpp::SearchTeamTest(idx);
                case E_BagState::Strengthen2: {
                    // Tested first, so a card picked as material reads Chosen even if another text
                    // would apply to it.
                    if (UI_Bag2_State_cpp::Holds(Get_SelectIndexS, idx))
                        return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    const TBattleCharData row = e.BattleData();
                    if (row.canSell == 1 && !GFunction::IsSameChar(Get_SelectIndex, row))
                        return UI_Bag2_State_cpp::Comm(BagTexts::NotSellable);
                    if (inTeam) return UI_Bag2_State_cpp::Comm(BagTexts::InBattleTeam);
                    if (auto t = UI_Bag2_State_cpp::SearchTeamTest(idx)) return t;
                    const TBattleCharData mainRow = GFunction::FindCharacterByIndex(Get_SelectIndex).BattleData();
                    // The rank-up hint goes to cards of the same character as the main card.
                    // Otherwise the common rank-up card must fit the main character's original
                    // rarity: with originRare 4, COMM_RANK_UP_4 gets the hint and COMM_RANK_UP_5
                    // does not.
                    bool hint = row.npcID == mainRow.npcID;
                    if (!hint) {
                        const std::uint8_t origin = GFunction::GetCardCollectInfo(mainRow.npcID).originRare;
                        hint = (origin == 5 && e.CardID == GConst::COMM_RANK_UP_5) ||
                               (origin == 4 && e.CardID == GConst::COMM_RANK_UP_4);
                    }
                    // This text comes from the UI string table through GetUIStr, while the other
                    // texts here use GetCommStr, so the id cannot go through Comm.
                    if (hint) return GFunction::GetUIStr(BagTexts::UiRankUpHint);
                    return std::nullopt;
                }
                case E_BagState::Evolution:
                    if (idx == Get_SelectIndex) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    // The same test as in the mask, so a card barred for want of an evolution also
                    // shows why.
                    if (GData::mCharExceedDic.count(e.CardID) == 0)
                        return UI_Bag2_State_cpp::Comm(BagTexts::NoEvolution);
                    return UI_Bag2_State_cpp::SearchTeamTest(idx);
                case E_BagState::GeneUnlock:
                    if (idx == Get_SelectIndex) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    return UI_Bag2_State_cpp::SearchTeamTest(idx);
                case E_BagState::Sell:
                    if (inTeam) return UI_Bag2_State_cpp::Comm(BagTexts::InBattleTeam);
                    // Comes before the Chosen test: a card that cannot be sold shows that reason
                    // even if its index is in the selection.
                    if (e.BattleData().canSell == 1) return UI_Bag2_State_cpp::Comm(BagTexts::NotSellable);
                    if (UI_Bag2_State_cpp::Holds(mSelection.mSelectIndex, idx))
                        return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    return UI_Bag2_State_cpp::SearchTeamTest(idx);
                default: return std::nullopt;
            }
        }
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def: {
            // Weapons and armour share the switch below, so the fields it needs are first read
            // from whichever list the bag shows.
            const bool weapon = mBagKind == E_BagKind::EquipmentBag_Atk;
            const std::int32_t idx = weapon ? mList.mEquipWeaponBag[at].Index : mList.mEquipDefBag[at].Index;
            const std::int32_t user = weapon ? mList.mEquipWeaponBag[at].User_Index : mList.mEquipDefBag[at].User_Index;
            const std::uint8_t level = weapon ? mList.mEquipWeaponBag[at].Level : mList.mEquipDefBag[at].Level;
            const std::uint8_t rarity =
                weapon ? mList.mEquipWeaponBag[at].WeaponData().rareVal : mList.mEquipDefBag[at].ArmorData().rareVal;
            const std::int32_t workedOn = weapon ? EqSelWpIdx : EqSelArIdx;
            const bool worn = user != -1;
            // Empty for a piece nobody wears, so the branches that end in returning wearer show
            // either the name or no text at all.
            const std::optional<std::u16string> wearer =
                worn ? std::optional<std::u16string>(UI_Bag2_State_cpp::WearerName(user)) : std::nullopt;
            const auto& outfit = Get_SaveCharData().EquipmentIndex;
            switch (mBagState) {
                case E_BagState::SpeedWear: {
                    const bool picked =
                        weapon ? idx == outfit[0] : std::find(outfit.begin() + 1, outfit.end(), idx) != outfit.end();
                    if (picked) return UI_Bag2_State_cpp::Comm(BagTexts::WornNow);
                    // Names a wearer only when it is another character. A piece this character
                    // wears but which is no longer picked shows nothing.
                    if (worn && user != mPort.mPort_Character.Index) return wearer;
                    return std::nullopt;
                }
                case E_BagState::Sell:
                    // A worn piece cannot be sold, so the wearer's name takes precedence over
                    // Chosen.
                    if (worn) return wearer;
                    if (UI_Bag2_State_cpp::Holds(mSelection.mSelectIndex, idx))
                        return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    return std::nullopt;
                case E_BagState::EqEnhance:
                    if (idx == workedOn) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    if (level >= 10) return UI_Bag2_State_cpp::Comm(BagTexts::EnhanceAtMax);
                    return wearer;
                case E_BagState::WpRecast:
                case E_BagState::WpReorder:
                    if (weapon && idx == workedOn) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    return wearer;
                case E_BagState::EqDecoration:
                    if (idx == workedOn) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    // Rarity is reported before level: a piece of rarity 2 and level 3 reads as
                    // too low in rarity, and the level text appears only from rarity 3 up.
                    if (rarity <= 2) return UI_Bag2_State_cpp::Comm(BagTexts::DecorationRarityTooLow);
                    if (level <= 5) return UI_Bag2_State_cpp::Comm(BagTexts::DecorationLevelTooLow);
                    return wearer;
                case E_BagState::WpForging:
                    if (!weapon) return wearer;
                    if (idx == workedOn) return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
                    // The missing base is reported before the level check, so Locked appears only
                    // on weapons that do have a forging entry.
                    if (GData::mForgingBaseWpDic.count(mList.mEquipWeaponBag[at].EquipmentID) == 0)
                        return UI_Bag2_State_cpp::Comm(BagTexts::NotForgingBase);
                    if (!GFunction::ChkBaseWPForgingLV(mList.mEquipWeaponBag[at].EquipmentID))
                        return UI_Bag2_State_cpp::Comm(CommonTexts::Locked);
                    return wearer;
                case E_BagState::WAO_BattleChoose:
                    if (!worn) return std::nullopt;
                    // The piece handed over in the port reads WornNow instead of its wearer's
                    // name; it is also the one worn piece the mask leaves open.
                    if (idx == (weapon ? mPort.mPort_Weapon.Index : mPort.mPort_Armor.Index))
                        return UI_Bag2_State_cpp::Comm(BagTexts::WornNow);
                    return wearer;
                default: return wearer;
            }
        }
        case E_BagKind::OtherItemBag: {
            const std::int32_t idx = mList.mOtherBag[at].Index;
            // Items for sale are kept in mSelectIndex_Count, keyed by item index, whereas cards
            // and equipment for sale are looked up in the plain list mSelectIndex.
            if (mBagState == E_BagState::Sell && mSelection.mSelectIndex_Count.count(idx) != 0)
                return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
            // Carried items are looked up in mSelectIndex, the list by which the mask bars them
            // from a second pick.
            if (mBagState == E_BagState::WAO_BattleChoose && UI_Bag2_State_cpp::Holds(mSelection.mSelectIndex, idx))
                return UI_Bag2_State_cpp::Comm(BagTexts::ChosenToCarry);
            return std::nullopt;
        }
        case E_BagKind::BeadIteamBag: {
            const std::int32_t idx = mList.mOtherBag[at].Index;
            if (mBagState == E_BagState::Sell && mSelection.mSelectIndex_Count.count(idx) != 0)
                return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
            // Only the bead chosen at present gets a text. One barred because its kind does not
            // fit is masked without a reason shown.
            if (mBagState == E_BagState::BeadSelect && idx == ItemSelBeadIdx)
                return UI_Bag2_State_cpp::Comm(BagTexts::Chosen);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// ---- locks ----

void UI_Bag2::UpdateCardLock(std::int32_t boxindex) {
    // The bag lists keep their own copy of each entry, so the lock flag is fetched again from the
    // owned data before the cell is drawn.
    if (boxindex >= 0 && boxindex < BagCount()) {
        const auto at = static_cast<std::size_t>(boxindex);
        switch (mBagKind) {
            case E_BagKind::CharacterBag: {
                const TCharacterData owned = GFunction::FindCharacterByIndex(mList.mCharacterBag[at].Index);
                // A CardID of 0 means the card was not found, and the old flag is then kept. The
                // weapon and armour branches test EquipmentID in the same way.
                if (owned.CardID != 0) mList.mCharacterBag[at].Lock = owned.Lock;
                break;
            }
            case E_BagKind::EquipmentBag_Atk: {
                const TWeaponData owned = GFunction::FindWeaponByIndex(mList.mEquipWeaponBag[at].Index);
                if (owned.EquipmentID != 0) mList.mEquipWeaponBag[at].Lock = owned.Lock;
                break;
            }
            case E_BagKind::EquipmentBag_Def: {
                const TArmorData owned = GFunction::FindEquipmentByIndex(mList.mEquipDefBag[at].Index);
                if (owned.EquipmentID != 0) mList.mEquipDefBag[at].Lock = owned.Lock;
                break;
            }
            default: break;
        }
    }
    for (const engine::Ref<engine::SceneObject>& ref : mGrid.mBoxObject) {
        engine::SceneObject* cell = ref.get();
        // Cells carry the list position they show as their name. If no cell shows this entry, only
        // the list is updated.
        if (cell && StringUtil::ToInt(cell->name()) == boxindex) {
            Box_UpdateBoxDataP(cell);
            return;
        }
    }
}

// Drops entries from the selection that have been locked since they were picked.
void UI_Bag2::SelectDataRemoveLock() {
    // Asks the owned data and not the bag's copies, so the result does not depend on
    // UpdateCardLock having run. Kinds without a lock answer false and keep their selection.
    auto locked = [&](std::int32_t idx) {
        switch (mBagKind) {
            case E_BagKind::CharacterBag: return GFunction::FindCharacterByIndex(idx).Lock;
            case E_BagKind::EquipmentBag_Atk: return GFunction::FindWeaponByIndex(idx).Lock;
            case E_BagKind::EquipmentBag_Def: return GFunction::FindEquipmentByIndex(idx).Lock;
            default: return false;
        }
    };
    const std::size_t before = mSelection.mSelectIndex.size();
    mSelection.mSelectIndex.erase(
        std::remove_if(mSelection.mSelectIndex.begin(), mSelection.mSelectIndex.end(), locked),
        mSelection.mSelectIndex.end());
    // remove_if keeps the remaining picks in order, so a change in size is enough to tell whether
    // the grid needs redrawing.
    if (mSelection.mSelectIndex.size() != before) Box_UpdateDataAllBox();
}

// Reads the selection as character indexes, so it is meant for the character bag. The result holds
// card ids, not owned indexes.
std::vector<std::uint16_t> UI_Bag2::GetLockedEquipCharListInSelection() const {
    std::vector<std::uint16_t> list;
    for (const std::int32_t idx : mSelection.mSelectIndex) {
        const TCharacterData c = GFunction::FindCharacterByIndex(idx);
        for (std::size_t s = 0; s < c.EquipmentIndex.size(); ++s) {
            const std::int32_t piece = c.EquipmentIndex[s];
            // Both 0 and -1 count as an empty slot here.
            if (piece < 1) continue;
            const bool isLocked =
                s == 0 ? GFunction::FindWeaponByIndex(piece).Lock : GFunction::FindEquipmentByIndex(piece).Lock;
            // Each card id is listed once, even if two selected copies of the card wear locked
            // pieces. One locked piece is enough, so the search through that card's slots stops
            // there.
            if (isLocked && std::find(list.begin(), list.end(), c.CardID) == list.end()) {
                list.push_back(c.CardID);
                break;
            }
        }
    }
    return list;
}

std::u16string UI_Bag2::GetLockedEquipCharMsg(const std::vector<std::uint16_t>& charList) {
    std::u16string text;
    for (const std::uint16_t id : charList) {
        // The separator is added only once the text has content, so it never leads: three names
        // give A、B、C, and an empty list gives an empty text.
        if (!text.empty()) text += u"、";
        text += GFunction::GetCharName(id, false);
    }
    return text;
}

// Keeps the order of the list on screen and passes each Index on as it stands, so an entry of -2
// or below, which is not a card, would be included too.
std::vector<std::int32_t> UI_Bag2::GetCharacterBagIndexList() const {
    std::vector<std::int32_t> list;
    list.reserve(mList.mCharacterBag.size());
    for (const TCharacterData& c : mList.mCharacterBag) list.push_back(c.Index);
    return list;
}
