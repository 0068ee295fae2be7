// The bag's list: filtering by the page's choice, the modes' adjustments, the sort and the entries each mode puts
// first.

#include "app/GConst.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "packet/RecordFields.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/common/CardSkills.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace UI_Bag2_List_cpp {

// Turns the player's bags into the list on screen, working on copies in mList while the records in
// GData stay untouched. FilterCard_New refills the list for mBagKind from the chosen groups and
// ends with SpecialFix, which adapts it to mBagState. CardSort then orders the result and lets
// TopData and TopBoxSpecial pull certain entries to the front. The order matters: a new filtering
// loses the earlier sort, and an entry moved to the front later stands before those moved earlier.
constexpr std::uint8_t kBeadKind = 8;

// Whole-record equality, field by field; arrays compare by content, so copies of a card equal their source.
template <class R>
bool SameRecord(const R& a, const R& b) {
    return forEachRecordField<R>([&](auto field) {
        using F = decltype(field);
        return a.*F::member == b.*F::member;
    });
}

// Moves the first record equal to entry to the front. Calls in a row reverse their order: moving B
// and then C in A B C gives C B A. A record that the filter has dropped isn't found, and the list
// stays as it is.
template <class R>
void MoveToFront(std::vector<R>& list, const R& entry) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const R& e) { return SameRecord(e, entry); });
    if (at == list.end()) return;
    R moved = *at;
    list.erase(at);
    list.insert(list.begin(), std::move(moved));
}

// The same move, picked by a test instead of full equality; of several matches just the first
// moves.
template <class R, class Pred>
void MoveFirstToFront(std::vector<R>& list, Pred pred) {
    const auto at = std::find_if(list.begin(), list.end(), pred);
    if (at == list.end()) return;
    R moved = *at;
    list.erase(at);
    list.insert(list.begin(), std::move(moved));
}

// value is wider than the group's numbers, so a negative or very large one isn't found, where a
// narrowed one could wrap into a match.
bool Holds(const std::vector<std::uint16_t>& group, std::int32_t value) {
    return std::find(group.begin(), group.end(), value) != group.end();
}

// Sort keys per entry, compared lexicographically ascending: a descending key is stored negated.
using Keys = std::array<std::int64_t, 4>;

// keys[i] belongs to list[i], so positions are sorted first and the records move once afterwards.
// keys needs one entry per record. Records with equal keys come out in no fixed order, as
// std::sort isn't stable.
template <class R>
void SortByKeys(std::vector<R>& list, const std::vector<Keys>& keys) {
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<R> sorted;
    sorted.reserve(list.size());
    for (const std::size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

// Kinds 1 and 3 run the other way round from every other kind: high to low puts the smallest serial first.
std::int64_t SerialKey(std::uint32_t sn, bool highToLow) {
    // Widened before the minus, as negating a uint32_t would wrap. Serials 5 and 9 keep their
    // values for high to low, so 5 leads; the other way they become -5 and -9, and 9 leads.
    return highToLow ? static_cast<std::int64_t>(sn) : -static_cast<std::int64_t>(sn);
}
// High to low, 10 and 30 become -10 and -30, so 30 comes first.
std::int64_t FirstKey(std::int64_t value, bool highToLow) { return highToLow ? -value : value; }

// An unknown kind returns false before anything is touched, so the list keeps its order.
bool SortCharacters(std::vector<TCharacterData>& list, std::int32_t kind, bool htol) {
    const bool known = kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 ||
                       kind == 8 || kind == 13 || kind == 14;
    if (!known) return false;
    std::vector<Keys> keys;
    keys.reserve(list.size());
    for (const TCharacterData& c : list) {
        const TBattleCharData row = GFunction::GetBattleCharData(c.CardID);
        auto stat = [&](std::uint8_t statKind) {
            return static_cast<std::int64_t>(GFunction::GetCharData(statKind, row, c.Level, c.Rank));
        };
        Keys k{};
        switch (kind) {
            case 1:
            case 3: k = {SerialKey(c.SN, htol), 0, 0, 0}; break;
            case 14:
                k = {FirstKey(c.Rank, htol), FirstKey(row.npcID, htol), FirstKey(row.rareVal, htol),
                     FirstKey(c.Level, htol)};
                break;
            default: {
                std::int64_t v = 0;
                switch (kind) {
                    case 2: v = row.rareVal; break;
                    // Sort kinds and stat numbers differ: 4, 5, 6 and 7 read stats 1, 2, 3 and 0,
                    // as Box_SortTextControl does.
                    case 4: v = stat(1); break;
                    case 5: v = stat(2); break;
                    // No stat is defined for this kind: every card gives 0 and the card id orders the list.
                    case 6: v = stat(3); break;
                    case 7: v = stat(0); break;
                    case 8: v = c.Level; break;
                    case 13: v = GFunction::GetCharBattleVal(c); break;
                    default: break;
                }
                // The card id breaks ties upwards in both directions. By level, high to low, cards
                // (40, id 300), (40, id 200) and (10, id 100) get the keys (-40, 300), (-40, 200)
                // and (-10, 100), so the ids come out as 200, 300, 100.
                k = {FirstKey(v, htol), c.CardID, 0, 0};
            }
        }
        keys.push_back(k);
    }
    SortByKeys(list, keys);
    return true;
}

// valueKind is the sort number under which value() counts, 4 for weapons and 5 for armour. A
// weapon list asked for sort 5 is therefore refused and keeps its order.
template <class R, class Rarity, class Value>
bool SortEquipment(std::vector<R>& list, std::int32_t kind, bool htol, std::int32_t valueKind, Rarity rarity,
                   Value value) {
    if (kind != 1 && kind != 2 && kind != 3 && kind != 9 && kind != valueKind) return false;
    std::vector<Keys> keys;
    keys.reserve(list.size());
    for (const R& e : list) {
        if (kind == 1 || kind == 3) {
            keys.push_back({SerialKey(e.SN, htol), 0, 0, 0});
            continue;
        }
        const std::int64_t v = kind == 2 ? rarity(e) : kind == 9 ? std::int64_t{e.Level} : value(e);
        keys.push_back({FirstKey(v, htol), e.EquipmentID, 0, 0});
    }
    SortByKeys(list, keys);
    return true;
}

// Items of equal rarity are ordered by ItemId, ascending whichever way the rarity runs.
bool SortItems(std::vector<TItemData>& list, std::int32_t kind, bool htol) {
    if (kind != 1 && kind != 2 && kind != 3) return false;
    std::vector<Keys> keys;
    keys.reserve(list.size());
    for (const TItemData& e : list)
        keys.push_back(kind == 2 ? Keys{FirstKey(e.Rarity2(), htol), e.ItemId, 0, 0}
                                 : Keys{SerialKey(e.SN, htol), 0, 0, 0});
    SortByKeys(list, keys);
    return true;
}

// Erasing at i and inserting at 0 leaves everything after i in place, so the loop misses nothing.
// With B and D worn, A B C D becomes D B A C.
template <class R>
void MoveWornToFront(std::vector<R>& list) {
    // Each worn piece goes to the front when it is reached: they end reversed, ahead of the rest.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].User_Index == -1) continue;
        R moved = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        list.insert(list.begin(), std::move(moved));
    }
}

// Changes the list's copy, so the piece no longer counts as worn in MoveWornToFront. An index that
// isn't in the filtered list changes nothing.
template <class R>
void MarkNotWorn(std::vector<R>& list, std::int32_t index) {
    for (R& e : list)
        if (e.Index == index) {
            e.User_Index = -1;
            return;
        }
}

}  // namespace UI_Bag2_List_cpp

// ---- filtering ----

std::int32_t UI_Bag2::BagCount() const {
    // Counts the filtered list, placeholder included, not what the player owns. The grid checks
    // positions against it before indexing, so each kind must name the same list here as there.
    switch (mBagKind) {
        case E_BagKind::CharacterBag: return static_cast<std::int32_t>(mList.mCharacterBag.size());
        case E_BagKind::EquipmentBag_Atk: return static_cast<std::int32_t>(mList.mEquipWeaponBag.size());
        case E_BagKind::EquipmentBag_Def: return static_cast<std::int32_t>(mList.mEquipDefBag.size());
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: return static_cast<std::int32_t>(mList.mOtherBag.size());
    }
    return 0;
}

// Replaces the current kind's list with the owned entries that pass the groups. Group 0 means
// something different in each bag, and an empty group restricts nothing. The result follows the
// order of the player's bag until CardSort runs.
void UI_Bag2::FilterCard_New(const std::vector<std::vector<std::uint16_t>>& FilterList) {
    using UI_Bag2_List_cpp::Holds;
    using UI_Bag2_List_cpp::kBeadKind;
    const std::vector<std::uint16_t> none;
    const std::vector<std::uint16_t>& group0 = FilterList.empty() ? none : FilterList[0];
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            mList.mCharacterBag.clear();
            std::vector<std::uint16_t> classes, rarities, weapons;
            // Group 0 packs three choices into one range: up to 10 a class, 11 to 20 a rarity plus
            // 10, above 20 a weapon type plus 20. {1, 15, 23} asks for class 1, rarity 5 and
            // weapon type 3.
            for (const std::uint16_t v : group0) {
                if (v <= 10)
                    classes.push_back(v);
                else if (v <= 20)
                    rarities.push_back(static_cast<std::uint16_t>(v - 10));
                else
                    weapons.push_back(static_cast<std::uint16_t>(v - 20));
            }
            for (const TCharacterData& c : GData::PlayerCharacterBag) {
                if (group0.empty()) {
                    mList.mCharacterBag.push_back(c);
                    continue;
                }
                const TBattleCharData row = c.BattleData();
                // Rarities above 6 count as 6, so choosing 6 includes them.
                const std::int32_t rarity = std::min<std::int32_t>(row.rareVal, 6);
                // Within one choice any listed value will do, but all three choices must be met.
                // wpType is compared by its tens: 34 counts as 3.
                if (!classes.empty() && !Holds(classes, row.occuType)) continue;
                if (!rarities.empty() && !Holds(rarities, rarity)) continue;
                if (!weapons.empty() && !Holds(weapons, row.wpType / 10)) continue;
                mList.mCharacterBag.push_back(c);
            }
            // Groups 1 to 3 narrow the list unless empty or complete; later groups have no meaning here.
            auto narrow = [&](auto keep) {
                // Collected first, because erasing during the walk would invalidate it. Erasing
                // the first equal record is right even with duplicates, since equal records get
                // the same answer from keep.
                std::vector<TCharacterData> drop;
                for (const TCharacterData& c : mList.mCharacterBag)
                    if (!keep(c)) drop.push_back(c);
                for (const TCharacterData& c : drop)
                    mList.mCharacterBag.erase(
                        std::find_if(mList.mCharacterBag.begin(), mList.mCharacterBag.end(),
                                     [&](const auto& e) { return UI_Bag2_List_cpp::SameRecord(e, c); }));
            };
            if (FilterList.size() > 1) {
                const std::vector<std::uint16_t>& births = FilterList[1];
                if (!births.empty() && births.size() != GData::mBirthPlaceList.size())
                    narrow([&](const TCharacterData& c) {
                        const TCardCollectInfo info = GFunction::GetCardCollectInfo(c.BattleData().npcID);
                        // A card without collection data, npcId 0, stays in the list whatever
                        // birthplaces are chosen.
                        return info.npcId == 0 || Holds(births, info.birth);
                    });
            }
            // A position outside the name list (a record saved against an older list) names nobody and is passed
            // over; a group naming nobody at all restricts nothing rather than emptying the bag.
            auto names = [](const std::vector<std::uint16_t>& group, const std::vector<std::u16string>& list) {
                std::vector<std::u16string> chosen;
                for (const std::uint16_t at : group)
                    if (at < list.size()) chosen.push_back(list[at]);
                return chosen;
            };
            if (FilterList.size() > 2) {
                const std::vector<std::uint16_t>& group = FilterList[2];
                if (!group.empty() && group.size() != GData::mIllustratorList.size()) {
                    const std::vector<std::u16string> chosen = names(group, GData::mIllustratorList);
                    if (!chosen.empty())
                        narrow([&](const TCharacterData& c) {
                            const std::u16string name(c.StringData().illustName.view());
                            return std::find(chosen.begin(), chosen.end(), name) != chosen.end();
                        });
                }
            }
            if (FilterList.size() > 3) {
                const std::vector<std::uint16_t>& group = FilterList[3];
                if (!group.empty() && group.size() != GData::mVocalList.size()) {
                    const std::vector<std::u16string> chosen = names(group, GData::mVocalList);
                    if (!chosen.empty())
                        narrow([&](const TCharacterData& c) {
                            const std::u16string name(c.StringData().vocalName.view());
                            return std::find(chosen.begin(), chosen.end(), name) != chosen.end();
                        });
                }
            }
            break;
        }
        case E_BagKind::EquipmentBag_Atk:
            mList.mEquipWeaponBag.clear();
            for (const TWeaponData& w : GData::PlayerWeaponBag)
                if (group0.empty() || Holds(group0, w.WeaponData().occuType)) mList.mEquipWeaponBag.push_back(w);
            break;
        case E_BagKind::EquipmentBag_Def:
            mList.mEquipDefBag.clear();
            for (const TArmorData& a : GData::PlayerEquipmentBag)
                if (group0.empty() || Holds(group0, a.ArmorData().armorKind)) mList.mEquipDefBag.push_back(a);
            break;
        case E_BagKind::OtherItemBag:
            mList.mOtherBag.clear();
            for (const TItemData& item : GData::PlayerItemBag) {
                const std::uint8_t kind = item.KindItem();
                // Beads sit in the same player bag but have their own page, so they are left out
                // here even when no group is chosen.
                if (kind != kBeadKind && (group0.empty() || Holds(group0, kind))) mList.mOtherBag.push_back(item);
            }
            break;
        case E_BagKind::BeadIteamBag: {
            mList.mOtherBag.clear();
            bool anyRarity = false, anyKind = false;
            for (const std::uint16_t v : group0) {
                // Noted in advance so that choosing rarities alone doesn't rule out every kind,
                // and the other way round.
                anyRarity = anyRarity || (v >= 1 && v <= 6);
                anyKind = anyKind || (v >= 10 && v <= 16);
            }
            for (const TItemData& item : GData::PlayerItemBag) {
                if (item.KindItem() != kBeadKind) continue;
                if (group0.empty()) {
                    mList.mOtherBag.push_back(item);
                    continue;
                }
                const TBeadItem bead = GFunction::GetBeadItem(item.ItemId);
                // A row with another id means the bead wasn't found, and it is dropped. Without a
                // choice this check isn't reached.
                if (bead.itemID != item.ItemId) continue;
                const bool rarityOk = !anyRarity || Holds(group0, bead.rareVal);
                bool kindOk = !anyKind;
                // Values 10 to 16 stand for bits 0 to 6 of beadKind, so 12 tests bit 2. One
                // matching bit is enough.
                for (const std::uint16_t v : group0)
                    if (v >= 10 && v <= 16 && GFunction::GetBit0_15(bead.beadKind, v - 10) == 1) kindOk = true;
                if (rarityOk && kindOk) mList.mOtherBag.push_back(item);
            }
            break;
        }
    }
    // Needed after each refill, because the refill has thrown away the placeholder and the changed
    // wearer marks.
    SpecialFix();
}

std::vector<std::int32_t> UI_Bag2::GetSkillList(std::int32_t skillID) { return CardSkills::SkillList(skillID); }

std::vector<TEquipEft> UI_Bag2::GetSkillEftList(std::uint16_t skillID) { return CardSkills::SkillEftList(skillID); }

bool UI_Bag2::CheckCharSkill(std::int32_t charIdx, std::uint16_t eftID) const {
    // Stops at the first effect with this id. Only skillID is read from each unlock entry, so its
    // other fields have no say in the answer.
    const TBattleCharData row = GFunction::FindCharacterByIndex(charIdx).BattleData();
    for (const TSkillUnlock& skill : row.charSkill)
        for (const TEquipEft& eft : GetSkillEftList(skill.skillID))
            if (eft.skillEftID == eftID) return true;
    return false;
}

// ---- sorting ----

void UI_Bag2::CardSort(std::int32_t SortKind, bool isHighToLow) {
    // The special card is taken out before sorting, as it stands for no real card, and goes back
    // in front afterwards. An unknown SortKind leaves the order alone, but the later steps still
    // run.
    std::optional<TCharacterData> placeholder;
    if (mBagKind == E_BagKind::CharacterBag) {
        const auto at = std::find_if(mList.mCharacterBag.begin(), mList.mCharacterBag.end(),
                                     [](const TCharacterData& c) { return c.Index == -2; });
        if (at != mList.mCharacterBag.end()) {
            placeholder = *at;
            mList.mCharacterBag.erase(at);
        }
    }
    switch (mBagKind) {
        case E_BagKind::CharacterBag:
            UI_Bag2_List_cpp::SortCharacters(mList.mCharacterBag, SortKind, isHighToLow);
            break;
        case E_BagKind::EquipmentBag_Atk:
            UI_Bag2_List_cpp::SortEquipment(
                mList.mEquipWeaponBag, SortKind, isHighToLow, 4,
                [](const TWeaponData& w) { return std::int64_t{w.WeaponData().rareVal}; },
                [](const TWeaponData& w) { return std::int64_t{w.NowAtk()}; });
            break;
        case E_BagKind::EquipmentBag_Def:
            UI_Bag2_List_cpp::SortEquipment(
                mList.mEquipDefBag, SortKind, isHighToLow, 5,
                [](const TArmorData& a) { return std::int64_t{a.ArmorData().rareVal}; },
                [](const TArmorData& a) { return std::int64_t{a.NowDef()}; });
            break;
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: UI_Bag2_List_cpp::SortItems(mList.mOtherBag, SortKind, isHighToLow); break;
    }
    if (placeholder) mList.mCharacterBag.insert(mList.mCharacterBag.begin(), *placeholder);
    // Depends on the stored mCardSort, not on SortKind, so a caller has to set it before the call.
    if (mList.mCardSort == 1) TopData();
    // Last on purpose: TopData may have put cards before the placeholder, and the item placeholder
    // was sorted in with the rest.
    TopBoxSpecial();
}

// ---- special entries ----

void UI_Bag2::SpecialFix() {
    using UI_Bag2_List_cpp::MarkNotWorn;
    using UI_Bag2_List_cpp::SameRecord;
    // Adds a placeholder, removes entries that don't suit the mode, or corrects who wears what.
    // Modes without a case keep the filtered list.
    switch (mBagState) {
        case E_BagState::CharSeachTeamSetting:
            if (mBagKind == E_BagKind::CharacterBag) {
                // Index -2 is how the grid, CardSort and TopBoxSpecial recognise the placeholder.
                // It can go in at the back, since sorting brings it to the front.
                TCharacterData placeholder{};
                placeholder.Index = -2;
                mList.mCharacterBag.push_back(placeholder);
            }
            break;
        case E_BagState::WAO_BattleChoose: {
            if (mBagKind == E_BagKind::OtherItemBag) {
                TItemData placeholder{};
                placeholder.Index = -2;
                mList.mOtherBag.push_back(placeholder);
                break;
            }
            const TCharacterData owner = GFunction::FindCharacterByIndex(mPort.mPort_Character.Index);
            // Brings the list in line with the piece in the port, which can differ from what owner
            // has in that slot. If the slot holds 12 and the port shows 30, entry 12 loses its
            // wearer and entry 30 moves to the front with the port's character as wearer.
            auto slotRule = [&](auto& list, const auto& slotPiece, std::size_t slot) {
                if (slot >= owner.EquipmentIndex.size()) return;
                const std::int32_t worn = owner.EquipmentIndex[slot];
                if (worn != -1 && worn != slotPiece.Index) MarkNotWorn(list, worn);
                if (slotPiece.Index == -1) return;
                // Needs full equality, so a port piece that the filter removed, or that differs in
                // some field, isn't put in front.
                const auto at =
                    std::find_if(list.begin(), list.end(), [&](const auto& e) { return SameRecord(e, slotPiece); });
                if (at == list.end()) return;
                list.erase(at);
                auto copy = slotPiece;
                copy.User_Index = mPort.mPort_Character.Index;
                list.insert(list.begin(), copy);
            };
            if (mBagKind == E_BagKind::EquipmentBag_Atk) slotRule(mList.mEquipWeaponBag, mPort.mPort_Weapon, 0);
            if (mBagKind == E_BagKind::EquipmentBag_Def)
                slotRule(mList.mEquipDefBag, mPort.mPort_Armor, mPort.mPort_ArmorKind);
            break;
        }
        case E_BagState::Strengthen2:
            // Takes the card being strengthened out of its own list of choices. -1 means none is
            // chosen.
            if (Get_SelectIndex != -1) {
                const TCharacterData chosen = GFunction::FindCharacterByIndex(Get_SelectIndex);
                const auto at = std::find_if(mList.mCharacterBag.begin(), mList.mCharacterBag.end(),
                                             [&](const TCharacterData& c) { return SameRecord(c, chosen); });
                if (at != mList.mCharacterBag.end()) mList.mCharacterBag.erase(at);
            }
            break;
        case E_BagState::GeneUnlock:
        case E_BagState::Morale:
        case E_BagState::PotentialTable: {
            // The kept cards go into a new vector that replaces the list, so nothing is erased
            // during the walk and BagCount shrinks accordingly.
            std::vector<TCharacterData> kept;
            for (const TCharacterData& c : mList.mCharacterBag) {
                const TBattleCharData row = c.BattleData();
                bool keep = false;
                if (mBagState == E_BagState::GeneUnlock) keep = GFunction::ChkCardIsGeneUnlock(c.CardID, c.Level);
                if (mBagState == E_BagState::Morale) keep = row.npcID != 10001 && row.race != 9;
                if (mBagState == E_BagState::PotentialTable)
                    keep = GFunction::CheckCharPotential(c.Index) &&
                           GFunction::CheckPotentialData(row.potentialGroupID) &&
                           row.rareVal >= GConst::POTENTIAL_NEED_RARITY;
                if (keep) kept.push_back(c.Copy());
            }
            mList.mCharacterBag = std::move(kept);
            break;
        }
        case E_BagState::SpeedWear:
            if (mBagKind == E_BagKind::EquipmentBag_Atk) {
                // The weapon comes from slot 0 of the port's character, while armour below reads
                // slots 1 onwards from Get_SaveCharData. Marked as not worn, these pieces aren't
                // pulled to the front by TopData like those others wear.
                const std::int32_t worn =
                    GFunction::FindCharacterByIndex(mPort.mPort_Character.Index).EquipmentIndex[0];
                if (worn != -1) MarkNotWorn(mList.mEquipWeaponBag, worn);
            }
            if (mBagKind == E_BagKind::EquipmentBag_Def)
                for (std::size_t s = 1; s < Get_SaveCharData().EquipmentIndex.size(); ++s)
                    MarkNotWorn(mList.mEquipDefBag, Get_SaveCharData().EquipmentIndex[s]);
            break;
        case E_BagState::BeadSelect: {
            std::vector<TItemData> kept;
            for (const TItemData& item : mList.mOtherBag)
                if (UI_EqMachining::CheckBeadSetKind(GFunction::GetBeadSetKind(item.ItemId))) kept.push_back(item);
            mList.mOtherBag = std::move(kept);
            // Taken after the filtering, so the count matches the new list.
            mBeadListPanel.mBeadDataCount = static_cast<std::int32_t>(mList.mOtherBag.size());
            break;
        }
        default: break;
    }
}

// Works by repeated moves to the front, so what should lead has to move last. Groups and their
// members are therefore handled in the reverse of the order they end up in.
void UI_Bag2::TopData() {
    using UI_Bag2_List_cpp::MoveFirstToFront;
    using UI_Bag2_List_cpp::MoveToFront;
    using UI_Bag2_List_cpp::SameRecord;
    if (mList.mCardSort != 1) return;
    // Empty slots and cards missing from the list are skipped. Walking backwards keeps the slot
    // order: slots 7, -1, 3 note 7 and 3, move 3 and then 7, and the list begins 7, 3.
    auto membersFirst = [&](const auto& slots) {
        std::vector<TCharacterData> noted;
        for (const std::int32_t idx : slots) {
            if (idx == -1) continue;
            const TCharacterData owned = GFunction::FindCharacterByIndex(idx);
            if (std::any_of(mList.mCharacterBag.begin(), mList.mCharacterBag.end(),
                            [&](const TCharacterData& c) { return SameRecord(c, owned); }))
                noted.push_back(owned);
        }
        for (auto it = noted.rbegin(); it != noted.rend(); ++it) MoveToFront(mList.mCharacterBag, *it);
    };
    // In these modes the piece being worked on leads, and worn pieces get no special place.
    const bool workedOnWeapon = mBagState == E_BagState::EqEnhance || mBagState == E_BagState::WpRecast ||
                                mBagState == E_BagState::EqDecoration || mBagState == E_BagState::WpForging ||
                                mBagState == E_BagState::WpReorder;
    const bool workedOnArmor = mBagState == E_BagState::EqEnhance || mBagState == E_BagState::EqDecoration;
    switch (mBagKind) {
        case E_BagKind::CharacterBag:
            if (mBagState == E_BagState::Strengthen2) {
                // Three groups move in turn, so the list ends up as cards with the target's npcID,
                // then rank-up cards, then exp cards, then the rest. A card in two groups stays
                // with the one moved later.
                const TCharacterData target = GFunction::FindCharacterByIndex(Get_SelectIndex);
                const std::uint16_t npc = target.BattleData().npcID;
                const std::uint8_t origin = GFunction::GetCardCollectInfo(npc).originRare;
                auto rarity = [](const TCharacterData& c) { return GFunction::GetBattleCharData(c.CardID).rareVal; };
                std::vector<TCharacterData> exp;
                for (const TCharacterData& c : mList.mCharacterBag)
                    if (GFunction::ChkExpCard(c.CardID)) exp.push_back(c);
                // Sorted in reverse of the final order: with rarities 3 and 5, the 3 moves first
                // and the 5 then passes it, so the rarest leads.
                std::sort(exp.begin(), exp.end(), [&](const TCharacterData& a, const TCharacterData& b) {
                    return rarity(a) != rarity(b) ? rarity(a) < rarity(b) : a.CardID < b.CardID;
                });
                for (const TCharacterData& c : exp) MoveToFront(mList.mCharacterBag, c);
                // The target's original rarity picks the card id. Values other than 4 and 5 give
                // -1, and no card is moved.
                const std::int32_t rankUp = origin == 4   ? GConst::COMM_RANK_UP_4
                                            : origin == 5 ? GConst::COMM_RANK_UP_5
                                                          : -1;
                std::vector<TCharacterData> ranks;
                for (const TCharacterData& c : mList.mCharacterBag)
                    if (rankUp != -1 && c.CardID == rankUp) ranks.push_back(c);
                for (const TCharacterData& c : ranks) MoveToFront(mList.mCharacterBag, c);
                std::vector<TCharacterData> same;
                for (const TCharacterData& c : mList.mCharacterBag)
                    if (c.BattleData().npcID == npc) same.push_back(c);
                // Opposite to the exp cards: rarities 5 and 4 move in that order, so the lowest
                // leads. At equal rarity the higher CardID ends up first.
                std::sort(same.begin(), same.end(), [&](const TCharacterData& a, const TCharacterData& b) {
                    return rarity(a) != rarity(b) ? rarity(a) > rarity(b) : a.CardID < b.CardID;
                });
                for (const TCharacterData& c : same) MoveToFront(mList.mCharacterBag, c);
            } else if (mBagState == E_BagState::CharBattleSetting) {
                membersFirst(mPort.mBattleSettingTeam.charIdx);
            } else {
                const std::size_t use = GData::mRoleData.BattleTeamUse;
                // The team number is checked against the array before use; out of range, the cards
                // stay as sorted.
                if (use < GData::BattleTeam.size()) membersFirst(GData::BattleTeam[use].charIdx);
            }
            break;
        case E_BagKind::EquipmentBag_Atk:
            if (workedOnWeapon) {
                // -1 means that no piece is chosen, and the list stays as sorted.
                if (EqSelWpIdx != -1)
                    MoveFirstToFront(mList.mEquipWeaponBag, [](const TWeaponData& w) { return w.Index == EqSelWpIdx; });
            } else {
                UI_Bag2_List_cpp::MoveWornToFront(mList.mEquipWeaponBag);
            }
            break;
        case E_BagKind::EquipmentBag_Def:
            if (workedOnArmor) {
                if (EqSelArIdx != -1)
                    MoveFirstToFront(mList.mEquipDefBag, [](const TArmorData& a) { return a.Index == EqSelArIdx; });
            } else {
                UI_Bag2_List_cpp::MoveWornToFront(mList.mEquipDefBag);
            }
            break;
        case E_BagKind::OtherItemBag: break;
        case E_BagKind::BeadIteamBag:
            if (mBagState == E_BagState::BeadSelect && ItemSelBeadIdx != -1) {
                // Copied first, because MoveToFront changes the list and would upset a loop
                // running over it.
                std::vector<TItemData> chosen;
                for (const TItemData& item : mList.mOtherBag)
                    if (item.Index == ItemSelBeadIdx) chosen.push_back(item);
                for (const TItemData& item : chosen) MoveToFront(mList.mOtherBag, item);
            }
            break;
    }
}

// Runs in each sort, whatever its kind, so the placeholder is the first cell in both modes.
// Without a match nothing moves.
void UI_Bag2::TopBoxSpecial() {
    using UI_Bag2_List_cpp::MoveFirstToFront;
    if (mBagKind == E_BagKind::OtherItemBag && mBagState == E_BagState::WAO_BattleChoose)
        MoveFirstToFront(mList.mOtherBag, [](const TItemData& item) { return item.Index == -2; });
    if (mBagKind == E_BagKind::CharacterBag && mBagState == E_BagState::CharSeachTeamSetting)
        MoveFirstToFront(mList.mCharacterBag, [](const TCharacterData& c) { return c.Index == -2; });
}
